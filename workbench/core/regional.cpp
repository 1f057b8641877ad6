/*
 * Sets number conventions process-wide, separately for the C library and Qt, and picks the help
 * file.
 */
#include "regional.h"

#include <clocale>

#include <QLocale>

namespace quorvex {

void conf_regional() {
    std::setlocale(LC_NUMERIC, "C");
    QLocale::setDefault(QLocale::c());
}

QString archivo_ayuda(const EstadoWorkbench& estado, int tipo) { return tipo == 1 ? estado.appHelpFile : QString(); }

}  // namespace quorvex
