#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include "arranque.h"
#include "carpeta_programa.h"
#include "estado_workbench.h"
#include "nucleo.h"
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

    quorvex::EstadoWorkbench estado;
    estado.carpetaPrograma = carpeta.carpeta;
    quorvex::BasisBuilderNulo bases;
    quorvex::ResolutorCargador motores(quorvex::ResolutorCargador::carpetasPorDefecto(carpeta.carpeta));
    quorvex::AbridorAyudaEscritorio ayuda;
    quorvex::PuertosNucleo puertos;
    puertos.motores = &motores;
    puertos.ayuda = &ayuda;
    quorvex::Nucleo nucleo(estado, puertos, bases);
    quorvex::MDI ventana(nucleo);  // wires the window ports into the core

    quorvex::Main(nucleo);
    if (ventana.codigoSalida() != 0) return ventana.codigoSalida();
    return app.exec();
}
