#pragma once

#include <QString>

namespace quorvex {

// Opens a file with the desktop's handler for its type, without waiting for it; false
// when the desktop could not start one.
bool abreConEscritorio(const QString& ruta);

}  // namespace quorvex
