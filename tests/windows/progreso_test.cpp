#include <QElapsedTimer>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include "carpeta_programa.h"
#include "corredor_procesos.h"
#include "dialogo_progreso.h"
#include "entorno_ventanas.h"
#include "hijos_ventana.h"
#include "metodos.h"
#include "sanitizador.h"
#include "vigilancia.h"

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

// The progress dialog on screen, if it shows.
DialogoProgresoVentana* dialogoVisible() { return prueba::ventanaEnPantalla<DialogoProgresoVentana>(); }

// The processes this one has started that still run.
int hijosVivos() {
    int vivos = 0;
    for (const QString& nombre : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile stat(QStringLiteral("/proc/") + nombre + QStringLiteral("/stat"));
        if (!stat.open(QIODevice::ReadOnly)) continue;
        // "<pid> (<name>) <state> <parent> ...": the name may hold blanks and parentheses.
        const QByteArray linea = stat.readAll();
        const QList<QByteArray> campos = linea.mid(linea.lastIndexOf(')') + 2).split(' ');
        if (campos.value(1).toLongLong() == QCoreApplication::applicationPid() && campos.value(0) != "Z") ++vivos;
    }
    return vivos;
}

// What a close request to the frame met while the progress dialog showed.
struct CierreDuranteCorrida {
    bool dialogo = false;      // the dialog showed
    int bloqueos = 0;          // times the frame was blocked by a modal window before the request
    bool menuAbierto = false;  // a click on the frame's menu bar opened a menu
    bool sigueTrasNo = false;  // the dialog still showed after a No
};

// Once the progress dialog shows, clicks the frame's menu bar, then asks the frame to close
// as its close box does; if the dialog still shows after that, presses its Cancel.
class CierraAlVerElDialogo : public QObject {
public:
    CierraAlVerElDialogo(MDI& mdi, QAction* menu, CierreDuranteCorrida& visto)
        : m_mdi(mdi), m_menu(menu), m_visto(visto) {
        m_mdi.installEventFilter(this);
        QObject::connect(&m_espia, &QTimer::timeout, [this] { mira(); });
        m_espia.start(50);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == &m_mdi && evento->type() == QEvent::WindowBlocked && !m_pedido) ++m_visto.bloqueos;
        return false;
    }

private:
    void mira() {
        DialogoProgresoVentana* dialogo = dialogoVisible();
        if (!dialogo) return;
        m_espia.stop();
        m_visto.dialogo = true;
        QMenuBar* barra = m_mdi.menuBar();
        QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(m_menu).center());
        m_visto.menuAbierto = QApplication::activePopupWidget() != nullptr;
        if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
        m_pedido = true;
        m_mdi.close();
        if (!Vigilancia::enCurso()->cancelada()) {
            m_visto.sigueTrasNo = true;
            QTest::mouseClick(dialogo->botonCancelar(), Qt::LeftButton);
        }
    }

    MDI& m_mdi;
    QAction* m_menu;
    CierreDuranteCorrida& m_visto;
    QTimer m_espia;
    bool m_pedido = false;
};

// Runs the atom calculation and asks the frame to close once its dialog shows, answering
// `respuesta`, then No to the atom window's save question that a closing frame asks as it
// always does; what the request met, once the frame has closed or the run has ended.
CierreDuranteCorrida cierraDuranteLaCorrida(MDI& mdi, prueba::UiFalsa& ui, RespuestaMensaje respuesta) {
    ui.mensajes.clear();
    ui.respuestas = {respuesta, RespuestaMensaje::no};
    CierreDuranteCorrida visto;
    {
        CierraAlVerElDialogo cierra(mdi, mdi.accion(QStringLiteral("mnuidioma")), visto);
        mdi.accion(QStringLiteral("mnuCalcAtomo"))->trigger();
    }
    for (int i = 0; i < 100 && mdi.isVisible(); ++i) QTest::qWait(20);
    return visto;
}

// A run that lasts shows the progress dialog over the frame, with what runs, the
// elapsed time and the ceiling, while Tarea is off; Cancel stops it: the status bar says
// so, no window opens, nothing is reported, the folder is free and its results empty.
TEST_P(Progreso, elDialogoMuestraLaCorridaYCancelarLaDetiene) {
    motor("FallidoBUCLE");
    QStringList lineas;
    bool tareaHabilitada = true;
    bool sobreElMarco = false;
    QString boton;
    QTimer espia;
    QObject::connect(&espia, &QTimer::timeout, [&] {
        DialogoProgresoVentana* dialogo = dialogoVisible();
        if (!dialogo) return;
        espia.stop();
        for (QLabel* l : dialogo->findChildren<QLabel*>())
            if (l->isVisible()) lineas.append(l->text());
        tareaHabilitada = accion("mnuTarea")->isEnabled();
        sobreElMarco = dialogo->parentWidget() == mdi.get();
        boton = dialogo->botonCancelar()->text();
        QTest::mouseClick(dialogo->botonCancelar(), Qt::LeftButton);
    });
    espia.start(50);
    dispara("mnuCalcAtomo");

    EXPECT_TRUE(sobreElMarco);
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
        if (dialogoVisible()) dialogoVisto = true;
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

// Closing the frame while a run goes on asks, in the user's language, whether to stop the
// calculation and exit; the dialog keeps every other input from the frame, yet the frame
// is never blocked as a modal dialog would block it (its close box then goes unheard).
// No carries on (the user cancels later); Yes stops the runner and closes the frame, with
// the folder free, no temporary and no runner left.
TEST_P(Progreso, cerrarDuranteLaCorridaPreguntaSiDetenerlaYSalir) {
    motor("FallidoBUCLE");
    const QString pregunta = QString::fromUtf8(std::string_view(GetParam()) == "English"
                                                   ? "A calculation is in progress. Do you want to stop it and exit?"
                                                   : "Hay un cálculo en curso. ¿Desea detenerlo y salir?");
    for (const RespuestaMensaje respuesta : {RespuestaMensaje::no, RespuestaMensaje::si}) {
        const bool si = respuesta == RespuestaMensaje::si;
        const CierreDuranteCorrida visto = cierraDuranteLaCorrida(*mdi, en.ui, respuesta);
        EXPECT_TRUE(visto.dialogo);
        EXPECT_EQ(visto.bloqueos, 0);
        EXPECT_FALSE(visto.menuAbierto);
        EXPECT_EQ(visto.sigueTrasNo, !si);
        EXPECT_EQ(mdi->isVisible(), !si);
        ASSERT_EQ(en.ui.mensajes.size(), si ? 2u : 1u);
        EXPECT_EQ(en.ui.mensajes.front().texto, pregunta);
        EXPECT_EQ(en.ui.mensajes.front().botones, BotonesMensaje::siNoPorDefectoNo);
        EXPECT_EQ(mdi->panel(3)->text(), en.nucleo.mensaje(370));
        EXPECT_TRUE(resultados().empty());
        EXPECT_EQ(hijosVivos(), 0);
        EXPECT_FALSE(QFileInfo::exists(en.archivo(kCerrojoCalculo)));
        EXPECT_EQ(prueba::leeBytes(en.archivo(QStringLiteral("Res"))), QByteArray());
        EXPECT_FALSE(QFileInfo::exists(en.archivo(QStringLiteral("Res.tmp"))));
    }
}

// The same while the run waits for another workbench's lock, and the question says that
// this one only waits: Yes stops waiting and closes the frame without running anything or
// touching the other run's lock; No waits on.
TEST_P(Progreso, cerrarDuranteLaEsperaPreguntaSiDejarDeEsperarYSalir) {
    motor("FallidoBUCLE");
    CerrojoCarpeta otro(en.carpeta());
    ASSERT_EQ(otro.toma({}), std::nullopt);
    const QString pregunta = QString::fromUtf8(
        std::string_view(GetParam()) == "English"
            ? "Waiting for another calculation in this folder to finish. Do you want to stop "
              "waiting and exit?"
            : "Esperando a que termine otro cálculo en esta carpeta. ¿Desea dejar de esperar y salir?");
    for (const RespuestaMensaje respuesta : {RespuestaMensaje::no, RespuestaMensaje::si}) {
        const bool si = respuesta == RespuestaMensaje::si;
        const CierreDuranteCorrida visto = cierraDuranteLaCorrida(*mdi, en.ui, respuesta);
        EXPECT_TRUE(visto.dialogo);
        EXPECT_EQ(visto.bloqueos, 0);
        EXPECT_EQ(visto.sigueTrasNo, !si);
        EXPECT_EQ(mdi->isVisible(), !si);
        ASSERT_EQ(en.ui.mensajes.size(), si ? 2u : 1u);
        EXPECT_EQ(en.ui.mensajes.front().texto, pregunta);
        EXPECT_EQ(en.ui.mensajes.front().botones, BotonesMensaje::siNoPorDefectoNo);
        EXPECT_EQ(hijosVivos(), 0);
        EXPECT_FALSE(QFileInfo::exists(en.archivo(QStringLiteral("Dat"))));
        EXPECT_TRUE(QFileInfo::exists(en.archivo(kCerrojoCalculo)));
    }
}

// The same frame with Qt's own message boxes in place of the scripted answers.
class ProgresoConCajasQt : public Progreso {
protected:
    void SetUp() override {
        montaVentana(nullptr);
        Progreso::SetUp();
    }
};

// The close question as Qt shows it, over a run and over a wait for another workbench's
// lock: No is its default button, so an Enter meant for another window keeps the run going
// and the frame open.
TEST_P(ProgresoConCajasQt, unEnterEnLaPreguntaDeCierreNoDetieneLaCorrida) {
    motor("FallidoBUCLE");
    for (const bool esperando : {false, true}) {
        SCOPED_TRACE(esperando ? "waiting for the folder" : "running");
        std::optional<CerrojoCarpeta> otro;
        if (esperando) {
            otro.emplace(en.carpeta());
            ASSERT_EQ(otro->toma({}), std::nullopt);
        }
        QString pregunta;
        bool noPorDefecto = false;
        bool sigue = false;
        // Should Enter stop the run after all, any question that follows (the atom window's
        // save question) is cancelled rather than left waiting for an answer.
        QStringList otrasPreguntas;
        QTimer guarda;
        QObject::connect(&guarda, &QTimer::timeout, [&] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caja || pregunta.isEmpty()) return;
            otrasPreguntas.append(caja->text());
            caja->reject();
        });
        guarda.start(50);
        QTimer espia;
        QObject::connect(&espia, &QTimer::timeout, [&] {
            DialogoProgresoVentana* dialogo = dialogoVisible();
            if (!dialogo) return;
            espia.stop();
            enModal([&](QWidget* w) {
                auto* caja = qobject_cast<QMessageBox*>(w);
                ASSERT_NE(caja, nullptr);
                noPorDefecto = caja->defaultButton() && caja->defaultButton() == caja->button(QMessageBox::No);
                pregunta = caja->text();
                QTest::keyClick(caja, Qt::Key_Return);
            });
            mdi->close();
            sigue = Vigilancia::enCurso() && !Vigilancia::enCurso()->cancelada() && dialogoVisible();
            if (sigue) QTest::mouseClick(dialogo->botonCancelar(), Qt::LeftButton);
        });
        espia.start(50);
        dispara("mnuCalcAtomo");
        // A close that Enter would have started ends once the run has.
        QTest::qWait(100);

        EXPECT_EQ(pregunta, en.nucleo.mensaje(esperando ? 471 : 470));
        EXPECT_TRUE(noPorDefecto);
        EXPECT_TRUE(sigue);
        EXPECT_TRUE(mdi->isVisible());
        EXPECT_EQ(mdi->panel(3)->text(), en.nucleo.mensaje(370));
        EXPECT_TRUE(otrasPreguntas.isEmpty()) << otrasPreguntas.join(QLatin1Char('\n')).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Idiomas, Progreso, ::testing::Values("Español", "English"),
                         [](const auto& info) { return std::string(info.index == 0 ? "espanol" : "ingles"); });
INSTANTIATE_TEST_SUITE_P(Idiomas, ProgresoConCajasQt, ::testing::Values("Español", "English"),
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
