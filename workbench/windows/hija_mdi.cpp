/*
 * Lets a child window close after its own question, or without it once cierraSinPreguntar has run.
 */
#include "hija_mdi.h"

#include <QCloseEvent>
#include <QWidget>

namespace quorvex {

void HijaMDI::cierraSinPreguntar() {
    m_sinPreguntar = true;
    ventana()->close();
}

bool HijaMDI::admiteCierre(QCloseEvent* evento) {
    if (m_sinPreguntar || preguntaCierre()) return true;
    evento->ignore();
    return false;
}

}  // namespace quorvex
