#include "ventana_principal.h"

#include <QMdiArea>

namespace quorvex {

std::unique_ptr<QMainWindow> creaVentanaPrincipal() {
    auto ventana = std::make_unique<QMainWindow>();
    ventana->setWindowTitle(QString::fromLatin1(kTituloPrincipal));
    ventana->setCentralWidget(new QMdiArea(ventana.get()));
    return ventana;
}

}  // namespace quorvex
