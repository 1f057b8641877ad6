// Grabs the main window with a carbon atom and its results to a PNG, for a look by eye:
//   captura_ventanas <file.png> [program folder]
// The engines of the program folder compute; when the one for IND leaves no results, a
// stand-in engine writes a few sample lines instead. Messages go to standard error.
#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPixmap>
#include <QTest>

#include "arranque.h"
#include "atomo.h"
#include "caja_numerica.h"
#include "fakes_nucleo.h"
#include "frmsplash.h"
#include "idioma_prueba.h"
#include "ventana_principal.h"

namespace {

void motorDeMuestra() noexcept {
    quorvex::prueba::escribeBytes(
        QStringLiteral("Res"),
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
    const QString carpeta = QDir(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral(QUORVEX_PROGRAM_DIR)).absolutePath();
    QDir::setCurrent(carpeta);

    quorvex::EstadoWorkbench estado;
    estado.carpetaPrograma = carpeta;
    quorvex::BasisBuilderNulo bases;
    quorvex::ResolutorCargador motores({carpeta});
    quorvex::prueba::ResolutorFalso muestra;
    muestra.motores[{QStringLiteral("Tovin"), QStringLiteral("Tovin")}] = &motorDeMuestra;
    quorvex::prueba::UiFalsa dialogos;
    quorvex::PuertosNucleo puertos;
    puertos.motores = &motores;
    quorvex::Nucleo nucleo(estado, puertos, bases);
    quorvex::MDI ventana(nucleo, &dialogos);

    quorvex::Main(nucleo);
    if (ventana.codigoSalida() != 0 || !ventana.splash()) return 1;
    ventana.splash()->fraMainFrame_Click();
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
    for (const auto& m : dialogos.mensajes) std::fprintf(stderr, "message: %s\n", qPrintable(m.texto));

    const QList<QMdiSubWindow*> hijas = ventana.area()->subWindowList(QMdiArea::CreationOrder);
    if (hijas.size() > 1) hijas.last()->move(atomo->frameGeometry().right() + 8, 0);
    QTest::qWait(1200);  // one clock tick
    return ventana.grab().save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
