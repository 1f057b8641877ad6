// The language file: the start-up read (language list, running language, slots and help
// path), the message lookup and the language-table editor's reader.
#include <cstddef>
#include <cstdint>

#include "carpeta_fuzz.h"
#include "estado_workbench.h"
#include "idiomas.h"
#include "tabla_idiomas.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    using namespace quorvex;
    fuzz::escribe("idioma.lng", datos, tamano);
    const QString archivo = QStringLiteral("idioma.lng");

    EstadoWorkbench estado;
    estado.rutaIdioma = archivo;
    if (inicia_idiomas(estado).ok) mensaje(estado, 1);
    QStringList secciones;
    lee_secciones(archivo, secciones);
    if (!secciones.isEmpty()) lee_mensaje(archivo, secciones.last(), QStringLiteral("75"));
    leeTablaIdiomas(archivo);
    return 0;
}
