#pragma once

#include <QString>

namespace quorvex {

enum class IconoMensaje { ninguno, informacion, error, exclamacion };
// siNoPorDefectoNo: Yes and No with No as the default button, for a question whose Yes
// cannot be undone (Enter then answers No).
enum class BotonesMensaje { aceptar, siNo, siNoCancelar, siNoPorDefectoNo };
enum class RespuestaMensaje { aceptar, si, no, cancelar };

// How the core shows a message box: the windows implement it, tests replace it.
class PuertoMensajes {
public:
    virtual ~PuertoMensajes() = default;
    virtual RespuestaMensaje muestraMensaje(const QString& texto, const QString& titulo, IconoMensaje icono,
                                            BotonesMensaje botones) = 0;

    // A plain message: OK only, no icon, no title.
    void avisa(const QString& texto) {
        muestraMensaje(texto, QString(), IconoMensaje::ninguno, BotonesMensaje::aceptar);
    }
};

// A menu text used as a title, caption or label: a single "&" is dropped, "&&" gives "&".
QString quitaAcelerador(const QString& texto);

}  // namespace quorvex
