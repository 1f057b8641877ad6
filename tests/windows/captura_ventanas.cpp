// Grabs the main window with a carbon atom and its results to a PNG, for a look by eye:
//   captura_ventanas <file.png> [program folder] [dibujo|menu|arreglo|opciones] [seconds]
// The engines of the program folder compute; when the one for IND leaves no results, a
// stand-in engine writes a few sample lines instead. Messages go to standard error.
// "dibujo" adds the total radial distribution of carbon by Slater's rules (R 0 to 5);
// "menu" chooses Hartree-Fock and pops up the result-matrix menu, "arreglo" the 2p
// arrangement popup, "opciones" the Hartree-Fock options dialog (left open), "ayuda" the
// atomic-data table and the help window. With [seconds] the
// windows stay on screen that long after the grab, for a screenshot of the whole screen.
#include <cstdio>

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "arranque.h"
#include "atomo.h"
#include "caja_numerica.h"
#include "fakes_nucleo.h"
#include "frmsplash.h"
#include "hijos_ventana.h"
#include "idioma_prueba.h"
#include "puertos_mdi.h"
#include "ventana_ayuda.h"
#include "ventana_principal.h"

namespace {

void motorDeMuestra() noexcept {
    quorvex::prueba::escribeBytes(QStringLiteral("Res"),
                                  "  ORBITAL      N    L    OCUPACION     ENERGIA (hartree)\r\n"
                                  "    1s         1    0        2          -18.000000\r\n"
                                  "    2s         2    0        2           -4.500000\r\n"
                                  "    2p         2    1        2           -4.500000\r\n"
                                  "\r\n  ENERGIA TOTAL                       -54.000000\r\n");
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: captura_ventanas <file.png> [program folder]\n");
        return 2;
    }
    const QString carpeta =
        QDir(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(QUORVEX_PROGRAM_DIR)).absolutePath();
    QDir::setCurrent(carpeta);

    quorvex::EstadoWorkbench estado;
    estado.carpetaPrograma = carpeta;
    quorvex::ConstructorBasesNulo bases;
    quorvex::ResolutorCargador motores({carpeta});
    quorvex::prueba::ResolutorFalso muestra;
    muestra.motores[{QStringLiteral("Tovin"), QStringLiteral("Tovin")}] = &motorDeMuestra;
    quorvex::prueba::UiFalsa dialogos;
    quorvex::PuertosNucleo puertos;
    puertos.motores = &motores;
    quorvex::AbridorAyudaVentana ayuda;
    puertos.ayuda = &ayuda;
    quorvex::Nucleo nucleo(estado, puertos, bases);
    quorvex::MDI ventana(nucleo);
    quorvex::PuertosMDI puertosVentana(ventana, estado, &dialogos);
    puertosVentana.conecta(nucleo.puertos);

    quorvex::Main(nucleo);
    if (ventana.codigoSalida() != 0 || !quorvex::prueba::ventanaEnPantalla<quorvex::frmSplash>()) return 1;
    quorvex::prueba::ventanaEnPantalla<quorvex::frmSplash>()->fraMainFrame_Click();
    ventana.setGeometry(0, 0, 1280, 780);

    ventana.mnuAtomo_Click();
    quorvex::Atomo* atomo = ventana.atomo();
    atomo->cajaZ()->setText(QStringLiteral("6"));
    for (int k = 1; k <= 3; ++k) atomo->caja(k)->setText(QStringLiteral("2"));
    ventana.accion(QStringLiteral("mnuCalcAtomo"))->trigger();
    if (estado.numResultados == 0) {
        std::fprintf(stderr, "the engine left no results; using the sample engine\n");
        nucleo.puertos.motores = &muestra;
        ventana.accion(QStringLiteral("mnuCalcAtomo"))->trigger();
    }

    const QString escena = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    const QList<QMdiSubWindow*> hijas =
        quorvex::prueba::hijo<QMdiArea>(ventana, "areaHijas")->subWindowList(QMdiArea::CreationOrder);
    if (hijas.size() > 1) hijas.last()->move(atomo->frameGeometry().right() + 8, 0);
    if (escena == QStringLiteral("dibujo")) {
        nucleo.puertos.motores = &motores;
        atomo->eligeMetodo(2);
        dialogos.rminimo = 0;
        dialogos.rmaximo = 5;
        ventana.accion(QStringLiteral("mnuFDRT"))->trigger();
        const QList<QMdiSubWindow*> todas =
            quorvex::prueba::hijo<QMdiArea>(ventana, "areaHijas")->subWindowList(QMdiArea::CreationOrder);
        if (todas.size() > hijas.size()) todas.last()->setGeometry(380, 300, 720, 420);
    }
    if (escena == QStringLiteral("ayuda")) {
        ventana.accion(QStringLiteral("mnuContenido"))->trigger();
        quorvex::prueba::hijo<QMdiArea>(ventana, "areaHijas")
            ->subWindowList(QMdiArea::CreationOrder)
            .last()
            ->setGeometry(0, 300, 760, 460);
        ventana.accion(QStringLiteral("mnuprogram"))->trigger();
        if (ayuda.ventana()) ayuda.ventana()->setGeometry(720, 40, 550, 740);
    }
    for (const auto& m : dialogos.mensajes) std::fprintf(stderr, "message: %s\n", qPrintable(m.texto));
    QTest::qWait(1200);  // one clock tick
    if (escena == QStringLiteral("menu")) {
        atomo->eligeMetodo(5);
        ventana.accion(QStringLiteral("mnux"))->trigger();
        ventana.accion(QStringLiteral("mnuj"))->trigger();
        QMenu* menu = ventana.accion(QStringLiteral("mnuresultados"))->menu();
        menu->popup(ventana.mapToGlobal(QPoint(200, 40)));
        QTest::qWait(300);
    }
    if (escena == QStringLiteral("opciones")) {
        // The modal dialog stays open: the screen is for an outside screenshot.
        atomo->eligeMetodo(5);
        QTimer::singleShot(0, atomo, [atomo] { atomo->cmdOpciones_Click(); });
    }
    if (escena == QStringLiteral("arreglo")) {
        atomo->eligeMetodo(5);
        QCursor::setPos(quorvex::prueba::hijo<QPushButton>(atomo, "btconfig", 3)->mapToGlobal(QPoint(0, 20)));
        atomo->btconfig_Click(3);
        QTest::qWait(300);
    }
    const bool guardada = ventana.grab().save(QString::fromLocal8Bit(argv[1]));
    if (argc > 4) QTest::qWait(QString::fromLocal8Bit(argv[4]).toInt() * 1000);
    return guardada ? 0 : 1;
}
