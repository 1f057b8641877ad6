#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include "carpeta_programa.h"
#include "ventana_principal.h"

int main(int argc, char* argv[]) {
    const QString directorioInicio = QDir::currentPath();
    QApplication app(argc, argv);

    const auto carpeta = quorvex::carpetaProgramaDelEntorno(directorioInicio, QApplication::applicationDirPath());
    if (!carpeta.ok) {
        std::fprintf(stderr, "%s\n", carpeta.error.toLocal8Bit().constData());
        QMessageBox::critical(nullptr, QString::fromLatin1(quorvex::kTituloPrincipal), carpeta.error);
        return 1;
    }
    // The engines open their files by bare name in the current directory.
    QDir::setCurrent(carpeta.carpeta);

    auto ventana = quorvex::creaVentanaPrincipal();
    ventana->showMaximized();
    return app.exec();
}
