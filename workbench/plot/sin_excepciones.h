#pragma once

#include <exception>

#include <QString>

#include "puerto_mensajes.h"

namespace quorvex {

// Runs a window's handler so that no exception leaves it: a failure is shown as a
// message and the window goes on.
template <typename F>
void sinExcepciones(PuertoMensajes& mensajes, F&& f) noexcept {
    try {
        f();
    } catch (const std::exception& e) {
        try {
            mensajes.avisa(QString::fromLocal8Bit(e.what()));
        } catch (...) {}
    } catch (...) {}
}

}  // namespace quorvex
