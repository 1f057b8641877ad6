#pragma once

#include <QIcon>

namespace quorvex {

// The program's own icon: a nucleus with three electron orbits, drawn at the sizes window
// frames, task bars and title bars ask for. The same icon object every time.
const QIcon& iconoPrograma();

}  // namespace quorvex
