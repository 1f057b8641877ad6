#include <QElapsedTimer>
#include <QPushButton>

#include "carpeta_programa.h"
#include "corredor_procesos.h"
#include "dialogo_progreso.h"
#include "entorno_ventanas.h"
#include "metodos.h"
#include "sanitizador.h"

namespace quorvex {
namespace {

const QString kCorredor = QStringLiteral(QUORVEX_RUNNER);
const QString kFallidos = QStringLiteral(QUORVEX_FALLIDOS_DIR);

// The main window with the shipped language file in `idioma`, and every method's engine
// one of the test engines run through the engine runner.
class Progreso : public prueba::Ventanas, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        prueba::escribeBytes(en.archivo(QStringLiteral("idioma.lng")), prueba::idiomaEnviado(GetParam()));
        arranca();
        nuevoAtomo();
        en.nucleo.puertos.motores = &corredor;
    }
    void motor(const char* nombre) {
        for (int opcion = 1; opcion <= kOpcionesMetodo; ++opcion)
            en.nucleo.tablaMotores.motor(opcion) = {QString::fromLatin1(nombre), QString::fromLatin1(nombre)};
    }

    CorredorProcesos corredor{{kFallidos}, kCorredor};
};

// A run that lasts shows the progress dialog over the frame, modal, with what runs, the
// elapsed time and the ceiling, while Tarea is off; Cancel stops it: the status bar says
// so, no window opens, nothing is reported, the folder is free and its results empty.
TEST_P(Progreso, elDialogoMuestraLaCorridaYCancelarLaDetiene) {
    motor("FallidoBUCLE");
    QStringList lineas;
    bool tareaHabilitada = true;
    bool modal = false;
    QString boton;
    QTimer espia;
    QObject::connect(&espia, &QTimer::timeout, [&] {
        auto* dialogo = qobject_cast<DialogoProgresoVentana*>(QApplication::activeModalWidget());
        if (!dialogo) return;
        espia.stop();
        for (QLabel* l : dialogo->findChildren<QLabel*>())
            if (l->isVisible()) lineas.append(l->text());
        tareaHabilitada = accion("mnuTarea")->isEnabled();
        modal = dialogo->windowModality() == Qt::ApplicationModal && dialogo->isVisible();
        boton = dialogo->botonCancelar()->text();
        QTest::mouseClick(dialogo->botonCancelar(), Qt::LeftButton);
    });
    espia.start(50);
    dispara("mnuCalcAtomo");

    EXPECT_TRUE(modal);
    EXPECT_FALSE(tareaHabilitada);
    EXPECT_EQ(boton, en.nucleo.mensaje(154));
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_EQ(lineas[0], textos::rellena(en.nucleo.mensaje(372), {QStringLiteral("FallidoBUCLE")}));
    EXPECT_TRUE(lineas[1].startsWith(en.nucleo.mensaje(374).section(QLatin1Char('%'), 0, 0)))
        << lineas[1].toStdString();
    EXPECT_EQ(lineas[2], textos::rellena(en.nucleo.mensaje(375), {QStringLiteral("10")}));
    EXPECT_EQ(mdi->panel(3)->text(), en.nucleo.mensaje(370));
    EXPECT_EQ(
        mdi->panel(3)->text(),
        QString::fromUtf8(std::string_view(GetParam()) == "English" ? "Calculation cancelled" : "Cálculo cancelado"));
    EXPECT_TRUE(resultados().empty());
    EXPECT_TRUE(en.ui.mensajes.empty());
    EXPECT_TRUE(accion("mnuTarea")->isEnabled());
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(QFileInfo::exists(en.archivo(kCerrojoCalculo)));
    EXPECT_EQ(prueba::leeBytes(en.archivo(QStringLiteral("Res"))), QByteArray());
    EXPECT_FALSE(QFileInfo::exists(en.archivo(QStringLiteral("Res.tmp"))));
}

// An engine that faults ends only its runner: the workbench goes on, says which engine
// stopped and how, frees the folder and opens no window; the status bar says that the
// calculation failed, not the previous run's "Calculation finished".
TEST_P(Progreso, unMotorQueSeRompeNoTerminaElWorkbench) {
    motor("FallidoSEGMENTO");
    mdi->panel(3)->setText(en.nucleo.mensaje(192));
    dispara("mnuCalcAtomo");
    EXPECT_EQ(mdi->panel(3)->text(), en.nucleo.mensaje(303));
    ASSERT_EQ(en.ui.mensajes.size(), 1u);
    EXPECT_EQ(en.ui.mensajes.front().texto,
              textos::rellena(en.nucleo.mensaje(376), {QStringLiteral("FallidoSEGMENTO"), en.nucleo.mensaje(377)}));
    EXPECT_TRUE(resultados().empty());
    EXPECT_TRUE(mdi->isVisible());
    EXPECT_FALSE(QFileInfo::exists(en.archivo(kCerrojoCalculo)));
    EXPECT_TRUE(accion("mnuTarea")->isEnabled());
}

// A run stopped at the processor-time bound after the dialog has shown: while the user
// reads the message, the dialog is gone, Tarea is back, the folder is free for other
// workbenches and the status bar says that the calculation failed.
TEST_P(Progreso, trasElLimiteElMensajeNoRetieneLaCarpeta) {
    CorredorProcesos unSegundo{{kFallidos}, kCorredor, {1.0, limitesEstandar().bytes}};
    en.nucleo.puertos.motores = &unSegundo;
    motor("FallidoBUCLE");
    bool dialogoVisto = false;
    QTimer espia;
    QObject::connect(&espia, &QTimer::timeout, [&] {
        if (qobject_cast<DialogoProgresoVentana*>(QApplication::activeModalWidget())) dialogoVisto = true;
    });
    espia.start(50);
    struct Detras {
        bool dialogo = true, tarea = false, cerrojo = true;
        QString panel;
    } detras;
    en.ui.alMostrar = [&] {
        detras.dialogo = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<DialogoProgresoVentana*>(w) && w->isVisible()) detras.dialogo = true;
        detras.tarea = accion("mnuTarea")->isEnabled();
        detras.cerrojo = QFileInfo::exists(en.archivo(kCerrojoCalculo));
        detras.panel = mdi->panel(3)->text();
    };
    mdi->panel(3)->setText(en.nucleo.mensaje(192));
    dispara("mnuCalcAtomo");
    ASSERT_EQ(en.ui.mensajes.size(), 1u);
    EXPECT_EQ(en.ui.mensajes.front().texto,
              textos::rellena(en.nucleo.mensaje(380), {QStringLiteral("FallidoBUCLE"), QString::number(1.0 / 60.0)}));
    EXPECT_TRUE(dialogoVisto);
    EXPECT_FALSE(detras.dialogo);
    EXPECT_TRUE(detras.tarea);
    EXPECT_FALSE(detras.cerrojo);
    EXPECT_EQ(detras.panel, en.nucleo.mensaje(303));
}

#if !QUORVEX_CON_ASAN
// An engine whose table does not fit the working-storage bound writes its own
// out-of-memory note and returns; the user is told of the bound instead, in the run's
// language: which engine, the limit, and what to reduce. No results window opens.
TEST_P(Progreso, unaTablaQueNoCabeDiceElLimiteDeMemoria) {
    motor("FallidoTABLA");
    dispara("mnuCalcAtomo");
    ASSERT_EQ(en.ui.mensajes.size(), 1u);
    EXPECT_EQ(en.ui.mensajes.front().texto,
              QString::fromUtf8(std::string_view(GetParam()) == "English"
                                    ? "The calculation with FallidoTABLA was stopped at the working memory limit "
                                      "(1 GB). Reduce the number of basis functions."
                                    : "El cálculo con FallidoTABLA se ha detenido al llegar al límite de memoria de "
                                      "trabajo (1 GB). Reduzca el número de funciones de base."));
    EXPECT_TRUE(resultados().empty());
    EXPECT_EQ(prueba::leeBytes(en.archivo(QStringLiteral("Res"))), QByteArray());
    EXPECT_FALSE(QFileInfo::exists(en.archivo(kCerrojoCalculo)));
}
#endif

INSTANTIATE_TEST_SUITE_P(Idiomas, Progreso, ::testing::Values("Español", "English"),
                         [](const auto& info) { return std::string(info.index == 0 ? "espanol" : "ingles"); });

// The dialog of a modal run offers no minimise or maximise: it asks for neither button and
// keeps one size (window managers that draw a maximise button anyway then leave it off),
// and a minimise from the window manager is undone at once, as it would hide the
// workbench with the dialog. A longer text takes more lines, not more width.
TEST(DialogoProgreso, niSeMinimizaNiSeMaximiza) {
    QWidget principal;
    principal.show();
    DialogoProgresoVentana dialogo(&principal, QStringLiteral("Cálculo en curso"), QStringLiteral("Cancelar"));
    dialogo.ponLineas({QStringLiteral("Calculando con UHF..."), QStringLiteral("Tiempo transcurrido: 3 s")});
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    EXPECT_FALSE(dialogo.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint));
    EXPECT_EQ(dialogo.minimumSize(), dialogo.maximumSize());

    dialogo.showMinimized();
    QApplication::processEvents();
    EXPECT_FALSE(dialogo.isMinimized());
    EXPECT_TRUE(dialogo.isVisible());

    const QSize antes = dialogo.size();
    dialogo.ponLineas({QStringLiteral("Esperando a que termine otro cálculo en esta carpeta (proceso 123456 en "
                                      "un-equipo-de-nombre-largo.laboratorio.example)..."),
                       QStringLiteral("Tiempo transcurrido: 12 s")});
    QApplication::processEvents();
    EXPECT_EQ(dialogo.width(), antes.width());
    EXPECT_GT(dialogo.height(), antes.height());
    EXPECT_EQ(dialogo.minimumSize(), dialogo.maximumSize());
}

}  // namespace
}  // namespace quorvex
