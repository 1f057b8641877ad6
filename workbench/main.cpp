/*
 * Starts the desktop program: finds the program folder, makes it the current directory, joins the
 * core to its engine, help and basis-builder ports, then opens the window and enters the event
 * loop. The parts hold references to one another as locals of main, so their order of construction
 * matters and they must outlive the event loop.
 */
#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QMessageBox>

#include "archivo_texto.h"
#include "arranque.h"
#include "carpeta_programa.h"
#include "codigos_corredor.h"
#include "constructor_bases.h"
#include "corredor_procesos.h"
#include "estado_workbench.h"
#include "icono.h"
#include "nucleo.h"
#include "puertos_mdi.h"
#include "ventana_ayuda.h"
#include "ventana_principal.h"

namespace {

// The basis builders' messages go to the window port the core holds when they are shown.
class MensajesDeLaVentana : public quorvex::PuertoMensajes {
public:
    explicit MensajesDeLaVentana(const quorvex::PuertosNucleo& puertos) : m_puertos(puertos) {}
    quorvex::RespuestaMensaje muestraMensaje(const QString& texto, const QString& titulo, quorvex::IconoMensaje icono,
                                             quorvex::BotonesMensaje botones) override {
        // Without a window port nothing is shown and the caller gets aceptar, whichever buttons it
        // asked for.
        if (!m_puertos.ui) return quorvex::RespuestaMensaje::aceptar;
        return m_puertos.ui->muestraMensaje(texto, titulo, icono, botones);
    }

private:
    const quorvex::PuertosNucleo& m_puertos;
};

}  // namespace

int main(int argc, char* argv[]) {
    quorvex::ignoraSenalTamanoArchivo();
    // Taken here because setCurrent below replaces the current directory.
    const QString directorioInicio = QDir::currentPath();
    QApplication app(argc, argv);
    app.setWindowIcon(quorvex::iconoPrograma());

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
    // The core's constructor needs a basis builder before the working one can exist: that one
    // needs mensajes, which needs nucleo.puertos. ponPuerto swaps it in below.
    quorvex::ConstructorBasesNulo sinBases;
    // Every engine call runs in the engine runner beside the executable.
    quorvex::CorredorProcesos motores(
        quorvex::carpetasMotores(carpeta.carpeta),
        QDir(QApplication::applicationDirPath()).absoluteFilePath(QString::fromLatin1(quorvex::corredor::kPrograma)));
    quorvex::AbridorAyudaVentana ayuda;
    quorvex::PuertosNucleo puertos;
    puertos.motores = &motores;
    puertos.ayuda = &ayuda;
    quorvex::Nucleo nucleo(estado, puertos, sinBases);
    // Bound to nucleo.puertos, the same object conecta receives further down, and not to the local
    // puertos.
    MensajesDeLaVentana mensajes(nucleo.puertos);
    quorvex::ConstructorBases bases(estado, mensajes);
    nucleo.reconstruccion.ponPuerto(bases);
    quorvex::MDI ventana(nucleo);
    quorvex::PuertosMDI puertosVentana(ventana, estado);
    puertosVentana.conecta(nucleo.puertos);

    quorvex::Main(nucleo);
    // An exit code set during startup ends the program before the event loop begins.
    if (ventana.codigoSalida() != 0) return ventana.codigoSalida();
    return app.exec();
}
