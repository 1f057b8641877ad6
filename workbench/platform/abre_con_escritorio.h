#pragma once

#include <functional>

#include <QString>

class QUrl;

namespace quorvex {

// Opens a file with the desktop's handler for its type, without waiting for it; false
// when the desktop could not start one.
bool abreConEscritorio(const QString& ruta);

// Hands a web address to the desktop's browser without waiting for it. `sinNavegador` runs
// once, from the event loop, when no browser could be started: on X11 desktops through
// xdg-open, when it is not on PATH (and the toolkit knows no other browser) or when it ends
// with a failure, as it does when it finds no browser; elsewhere when the desktop refuses
// the address.
void abreEnNavegador(const QUrl& direccion, std::function<void()> sinNavegador);

}  // namespace quorvex
