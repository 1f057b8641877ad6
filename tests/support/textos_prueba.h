#pragma once

#include <QString>

#include "idioma_prueba.h"
#include "idiomas.h"
#include "textos_idioma.h"

namespace quorvex::prueba {

// The failure texts of the layers below the windows, from the test language file's
// [Español] section ("T<k>" and its placeholders), for a test that has no core alive to
// install them.
class TextosDePrueba {
private:
    textos::Instalada m_instalada{
        [](int clave) { return lee_mensaje(rutaIdiomaPrueba(), QStringLiteral("Español"), QString::number(clave)); }};
};

}  // namespace quorvex::prueba
