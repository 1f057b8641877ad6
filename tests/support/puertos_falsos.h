#pragma once

#include <deque>
#include <functional>
#include <vector>

#include <QString>

#include "puerto_mensajes.h"

namespace quorvex::prueba {

struct MensajeMostrado {
    QString texto;
    QString titulo;
    IconoMensaje icono;
    BotonesMensaje botones;
};

// Records every message box and answers from a script (OK when the script is empty).
template <typename Base>
class MensajesRegistrados : public Base {
public:
    RespuestaMensaje muestraMensaje(const QString& texto, const QString& titulo, IconoMensaje icono,
                                    BotonesMensaje botones) override {
        mensajes.push_back({texto, titulo, icono, botones});
        if (alMostrar) alMostrar();
        if (respuestas.empty()) return RespuestaMensaje::aceptar;
        const RespuestaMensaje r = respuestas.front();
        respuestas.pop_front();
        return r;
    }

    std::vector<MensajeMostrado> mensajes;
    std::deque<RespuestaMensaje> respuestas;
    // Called while each message shows, to see what stands behind it.
    std::function<void()> alMostrar;
};

using PuertoMensajesFalso = MensajesRegistrados<PuertoMensajes>;

}  // namespace quorvex::prueba
