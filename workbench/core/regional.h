#pragma once

#include <QString>

#include "estado_workbench.h"

namespace quorvex {

// Makes the process's own number conventions use "." as decimal separator and "," for
// thousands (C numeric locale, Qt's default locale C). The user's and the system's
// settings are never touched. Call it after the QApplication exists, whose construction
// sets the C locale from the environment.
void conf_regional();

// The help file of kind `tipo`: the running language's help for kind 1, else "".
QString archivo_ayuda(const EstadoWorkbench& estado, int tipo);

}  // namespace quorvex
