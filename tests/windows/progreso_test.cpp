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
// stopped and how, frees the folder and opens no window.
TEST_P(Progreso, unMotorQueSeRompeNoTerminaElWorkbench) {
    motor("FallidoSEGMENTO");
    dispara("mnuCalcAtomo");
    ASSERT_EQ(en.ui.mensajes.size(), 1u);
    EXPECT_EQ(en.ui.mensajes.front().texto,
              textos::rellena(en.nucleo.mensaje(376), {QStringLiteral("FallidoSEGMENTO"), en.nucleo.mensaje(377)}));
    EXPECT_TRUE(resultados().empty());
    EXPECT_TRUE(mdi->isVisible());
    EXPECT_FALSE(QFileInfo::exists(en.archivo(kCerrojoCalculo)));
    EXPECT_TRUE(accion("mnuTarea")->isEnabled());
}

// A run stopped at the processor-time bound after the dialog has shown: while the user
// reads the message, the dialog is gone, Tarea is back and the folder is free for other
// workbenches.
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
    } detras;
    en.ui.alMostrar = [&] {
        detras.dialogo = false;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<DialogoProgresoVentana*>(w) && w->isVisible()) detras.dialogo = true;
        detras.tarea = accion("mnuTarea")->isEnabled();
        detras.cerrojo = QFileInfo::exists(en.archivo(kCerrojoCalculo));
    };
    dispara("mnuCalcAtomo");
    ASSERT_EQ(en.ui.mensajes.size(), 1u);
    EXPECT_EQ(en.ui.mensajes.front().texto,
              textos::rellena(en.nucleo.mensaje(380), {QStringLiteral("FallidoBUCLE"), QString::number(1.0 / 60.0)}));
    EXPECT_TRUE(dialogoVisto);
    EXPECT_FALSE(detras.dialogo);
    EXPECT_TRUE(detras.tarea);
    EXPECT_FALSE(detras.cerrojo);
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
                                    ? "The calculation with FallidoTABLA was stopped at the memory limit of its "
                                      "process (1.5 gibibytes of address space). Reduce the number of basis "
                                      "functions."
                                    : "El cálculo con FallidoTABLA se ha detenido al llegar al límite de memoria del "
                                      "proceso (1.5 gibibytes de espacio de direcciones). Reduzca el número de "
                                      "funciones de base."));
    EXPECT_TRUE(resultados().empty());
    EXPECT_EQ(prueba::leeBytes(en.archivo(QStringLiteral("Res"))), QByteArray());
    EXPECT_FALSE(QFileInfo::exists(en.archivo(kCerrojoCalculo)));
}
#endif

INSTANTIATE_TEST_SUITE_P(Idiomas, Progreso, ::testing::Values("Español", "English"),
                         [](const auto& info) { return std::string(info.index == 0 ? "espanol" : "ingles"); });

}  // namespace
}  // namespace quorvex
