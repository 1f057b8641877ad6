#include <cmath>

#include <QElapsedTimer>
#include <QMenuBar>
#include <QPushButton>

#include "../core/atomo_prueba.h"
#include "carpeta_programa.h"
#include "corredor_procesos.h"
#include "dialogo_progreso.h"
#include "entorno_ventanas.h"
#include "frmpsoopt.h"
#include "hijos_ventana.h"
#include "metodos.h"
#include "sanitizador.h"
#include "vigilancia.h"

namespace quorvex {
namespace {

using namespace std::chrono_literals;

const QString kCorredor = QStringLiteral(QUORVEX_RUNNER);

// The engine runner, counting the runs that reach it.
class CorredorContado : public ResolutorMotores {
public:
    explicit CorredorContado(QStringList carpetas) : m_real(std::move(carpetas), kCorredor) {}
    FinMotor corre(const QString& biblioteca, const QString& puntoEntrada, const QString& carpeta,
                   Vigilancia& vigilancia) override {
        ++llamadas;
        return m_real.corre(biblioteca, puntoEntrada, carpeta, vigilancia);
    }
    int llamadas = 0;

private:
    CorredorProcesos m_real;
};

// Every place that starts a run: the seven task commands and the HF button of the
// orbital-products options dialog.
const char* const kInicios[] = {"mnuCalcAtomo", "mnuCalcOrbital", "mnuFDRT",  "mnuFDRO",
                                "mnuFOR",       "mnuFDAOT",       "mnuFDAOP", "cmbhf"};

bool esHF(const QString& inicio) { return inicio == QLatin1String("cmbhf"); }

// The four top menus, enabled or not.
std::array<bool, 4> menus(const MDI& mdi) {
    std::array<bool, 4> r{};
    int i = 0;
    for (const char* m : {"mnuArchivo", "mnuEdicion", "mnuDibujo", "mnuTarea"})
        r[static_cast<std::size_t>(i++)] = mdi.accion(QString::fromLatin1(m))->isEnabled();
    return r;
}

// The main window in the shipped Spanish, carbon in its atom window, every engine the
// test engine that runs until it is stopped, and the orbital-product basis an edited list
// of five functions.
class Corridas : public prueba::Ventanas {
protected:
    void SetUp() override {
        prueba::escribeBytes(en.archivo(QStringLiteral("idioma.lng")), prueba::idiomaEnviado("Español"));
        arranca();
        nuevoAtomo();
        prueba::ponAtomo(en.estado, 6, prueba::kCarbono);
        en.estado.aplicaDefectosHF();
        BaseMetodo& b = en.estado.baseProductoOrbitales;
        b.basepred = false;
        b.tipobase = 4;
        b.fb.redimensiona(5);
        const int codigos[] = {0, 0, 1, 2, 3};
        for (int i = 1; i <= 5; ++i)
            b.fb[i] = FuncionBase{0, 0, static_cast<std::int16_t>(codigos[i - 1]), i > 2 ? 1.0 : 0.0, 1.0 + i};
        b.nfbmod = 5;
        en.nucleo.puertos.motores = &corredor;
        for (int opcion = 1; opcion <= kOpcionesMetodo; ++opcion)
            en.nucleo.tablaMotores.motor(opcion) = {QStringLiteral("FallidoBUCLE"), QStringLiteral("FallidoBUCLE")};
    }
    void TearDown() override {
        if (opciones) opciones->hide();
    }

    // The orbital-products options dialog, shown modal over the frame as the atom window
    // shows it.
    opciones::frmPSOOpt& abreOpciones() {
        opciones = std::make_unique<opciones::frmPSOOpt>(en.nucleo, en.bases, mdi.get());
        opciones->show();
        EXPECT_TRUE(QTest::qWaitForWindowActive(opciones.get()));
        EXPECT_EQ(QApplication::activeModalWidget(), opciones.get());
        return *opciones;
    }
    QPushButton* boton(const char* nombre) const { return prueba::hijo<QPushButton>(opciones.get(), nombre); }

    // Starts a run from `inicio` as the user does, accepting its pickers; returns when the
    // command has returned.
    void inicia(const QString& inicio) {
        if (esHF(inicio)) return QTest::mouseClick(boton("cmbhf"), Qt::LeftButton);
        const bool orbital = inicio == QLatin1String("mnuCalcOrbital") || inicio == QLatin1String("mnuFDRO") ||
                             inicio == QLatin1String("mnuFOR");
        const bool angular = inicio.startsWith(QLatin1String("mnuFDAO"));
        if (orbital || angular)
            enModal(
                [](QWidget* w) { QTest::mouseClick(prueba::hijo<QPushButton>(w, "SelecAceptar"), Qt::LeftButton); });
        accion(inicio.toLatin1().constData())->trigger();
    }

    // Tries every start during a run, as code may reach them: none starts, none opens a
    // picker, none touches the run's input.
    void intentaOtrasCorridas() {
        const int llamadas = corredor.llamadas;
        const QByteArray dat = prueba::leeBytes(en.archivo(QStringLiteral("Dat")));
        const QString tarea = en.estado.atomoActual.tarea;
        const QString panel = mdi->panel(3)->text();
        QWidget* modal = QApplication::activeModalWidget();
        for (const char* inicio : kInicios) {
            SCOPED_TRACE(inicio);
            bool otraModal = false;
            // A picker opened by mistake is closed, so that the test goes on to say so.
            QTimer::singleShot(0, [&otraModal, modal] {
                if (QWidget* w = QApplication::activeModalWidget(); w != modal) {
                    otraModal = true;
                    w->close();
                }
            });
            QElapsedTimer reloj;
            reloj.start();
            if (esHF(QString::fromLatin1(inicio))) {
                if (opciones) opciones->cmbhf_Click();
            } else {
                ASSERT_TRUE(accion(inicio)->isEnabled());
                accion(inicio)->trigger();
            }
            QApplication::processEvents();
            EXPECT_FALSE(otraModal);
            EXPECT_EQ(corredor.llamadas, llamadas);
            // A hang guard only: a refusal takes no time at all.
            EXPECT_LT(reloj.elapsed(), 2000);
        }
        EXPECT_EQ(prueba::leeBytes(en.archivo(QStringLiteral("Dat"))), dat);
        EXPECT_EQ(en.estado.atomoActual.tarea.toStdString(), tarea.toStdString());
        EXPECT_EQ(mdi->panel(3)->text().toStdString(), panel.toStdString());
        EXPECT_TRUE(en.ui.mensajes.empty());
    }

    // What the user tries on the window that started the run: none of it gets through.
    void intentaEnLaVentanaDeInicio(const QString& inicio) {
        const int llamadas = corredor.llamadas;
        if (esHF(inicio)) {
            QTest::mouseClick(boton("cmbhf"), Qt::LeftButton);
            QTest::keyClick(opciones.get(), Qt::Key_Escape);
            QTest::mouseClick(boton("cmdAceptar"), Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_TRUE(opciones->isVisible());
            EXPECT_EQ(opciones->result(), 0);
        } else {
            QMenuBar* barra = mdi->menuBar();
            QTest::mouseClick(barra, Qt::LeftButton, {}, barra->actionGeometry(accion("mnuTarea")).center());
            EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
            if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
        }
        EXPECT_EQ(corredor.llamadas, llamadas);
    }

    std::unique_ptr<opciones::frmPSOOpt> opciones;
    CorredorContado corredor{{QStringLiteral(QUORVEX_FALLIDOS_DIR)}};
};

// What one run met while its progress dialog showed.
struct Visto {
    bool dialogo = false;      // the progress dialog showed
    QWidget* padre = nullptr;  // the window it stood over
    bool activo = false;       // it was the active window, first and again after another was activated
    qint64 finMs = -1;         // from Cancel or Escape to the command's return
};

// From every place that starts a run, with an engine that runs until stopped: the
// progress dialog stands over the window that started it, with the focus, and takes it
// back when the main window is activated; the window that started it takes no input and
// no other run starts, from anywhere; Cancel, by click or by Escape, ends the run at once;
// afterwards the menus are as before, and the options dialog keeps its coefficients and
// closes with Aceptar, which turns Tarea on.
TEST_F(Corridas, unaCorridaALaVezDesdeCualquierVentana) {
    for (const char* nombre : kInicios) {
        for (const bool conEscape : {false, true}) {
            const QString inicio = QString::fromLatin1(nombre);
            SCOPED_TRACE(nombre + std::string(conEscape ? " Escape" : " Cancelar"));
            if (esHF(inicio) && !opciones) abreOpciones();
            // The angular drawings run no engine: they wait for the folder another run holds.
            std::optional<CerrojoCarpeta> otro;
            if (inicio.startsWith(QLatin1String("mnuFDAO"))) {
                otro.emplace(en.carpeta());
                ASSERT_EQ(otro->toma({}), std::nullopt);
            }
            const std::array<bool, 4> menusAntes = menus(*mdi);
            const MatrizReal alfaAntes = en.estado.atomoActual.coefAlfa;
            const int llamadasAntes = corredor.llamadas;
            QWidget* const esperado = esHF(inicio) ? static_cast<QWidget*>(opciones.get()) : mdi.get();

            Visto visto;
            QElapsedTimer fin;
            QTimer espia;
            QObject::connect(&espia, &QTimer::timeout, [&] {
                DialogoProgresoVentana* dialogo = prueba::ventanaEnPantalla<DialogoProgresoVentana>();
                if (!dialogo) return;
                espia.stop();
                visto.dialogo = true;
                visto.padre = dialogo->parentWidget();
                const auto activo = [dialogo] {
                    return QTest::qWaitFor([dialogo] { return QApplication::activeWindow() == dialogo; }, 2000);
                };
                visto.activo = activo();
                intentaEnLaVentanaDeInicio(inicio);
                intentaOtrasCorridas();
                // A click on the main window activates it: the dialog takes the focus back.
                mdi->activateWindow();
                QApplication::processEvents();
                visto.activo = visto.activo && activo();
                fin.start();
                if (conEscape)
                    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
                else
                    QTest::mouseClick(dialogo->botonCancelar(), Qt::LeftButton);
            });
            espia.start(20);
            // Should a run not end, it is stopped here, and the test fails.
            QTimer guarda;
            QObject::connect(&guarda, &QTimer::timeout, [] {
                if (Vigilancia* v = Vigilancia::enCurso()) v->cancela();
            });
            guarda.start(10000);
            inicia(inicio);
            visto.finMs = fin.isValid() ? fin.elapsed() : -1;

            EXPECT_TRUE(visto.dialogo);
            EXPECT_EQ(visto.padre, esperado);
            EXPECT_TRUE(visto.activo);
            EXPECT_GE(visto.finMs, 0);
            // The run ends within a second of the cancel; a sanitizer build, whose processes
            // start and end several times slower, is only guarded against a hang.
            EXPECT_LT(visto.finMs, QUORVEX_CON_ASAN ? 5000 : 1000);
            EXPECT_EQ(corredor.llamadas, llamadasAntes + (otro ? 0 : 1));
            EXPECT_EQ(Vigilancia::enCurso(), nullptr);
            EXPECT_EQ(prueba::ventanaEnPantalla<DialogoProgresoVentana>(), nullptr);
            EXPECT_EQ(mdi->panel(3)->text(), en.nucleo.mensaje(370));
            EXPECT_TRUE(en.ui.mensajes.empty());
            EXPECT_EQ(menus(*mdi), menusAntes);
            EXPECT_EQ(QApplication::overrideCursor(), nullptr);
            if (esHF(inicio)) {
                EXPECT_TRUE(opciones->isVisible());
                EXPECT_TRUE(en.estado.atomoActual.coefAlfa == alfaAntes);
                EXPECT_EQ(QApplication::activeModalWidget(), opciones.get());
            } else {
                EXPECT_TRUE(resultados().empty());
            }
            en.ui.mensajes.clear();
        }
    }
    ASSERT_TRUE(opciones);
    QTest::mouseClick(boton("cmdAceptar"), Qt::LeftButton);
    EXPECT_FALSE(opciones->isVisible());
    EXPECT_TRUE(en.ui.mensajes.empty());
    EXPECT_TRUE(accion("mnuTarea")->isEnabled());
}

// The real Hartree-Fock engine through the runner on neon in 249 functions (s, p and d
// even-tempered from 0.2 to 50): two quick clicks on HF make one run, and the dialog ends
// with the engine's coefficients, the progress dialog gone and the menus as before.
TEST_F(Corridas, dosClicsEnHFHacenUnaCorrida) {
    CorredorContado real{{QStringLiteral(QUORVEX_PROGRAM_DIR)}};
    en.nucleo.puertos.motores = &real;
    en.nucleo.tablaMotores = TablaMotores::estandar();
    prueba::ponAtomo(en.estado, 10, {2, 2, 6, 0, 0, 0, 0, 0, 0, 0, 0});
    // The sanitizer build runs the engine several times slower: a smaller basis still
    // keeps the run going when the second click arrives.
    constexpr int kFunciones = QUORVEX_CON_ASAN ? 60 : 249;
    BaseMetodo& b = en.estado.baseProductoOrbitales;
    b.fb.redimensiona(kFunciones);
    for (int i = 0; i < kFunciones; ++i) {
        const int codigo = i % 9, l = codigo == 0 ? 0 : codigo <= 3 ? 1 : 2;
        const int delCodigo = (kFunciones - 1 - codigo) / 9 + 1;
        const double x = static_cast<double>(i / 9) / (delCodigo - 1);
        b.fb[i + 1] =
            FuncionBase{0, 0, static_cast<std::int16_t>(codigo), static_cast<double>(l), 0.2 * std::pow(250.0, x)};
    }
    b.nfbmod = kFunciones;
    abreOpciones();
    const std::array<bool, 4> menusAntes = menus(*mdi);
    QTimer::singleShot(50, [this] {
        QTest::mouseClick(boton("cmbhf"), Qt::LeftButton);
        boton("cmbhf")->click();
    });
    QTest::mouseClick(boton("cmbhf"), Qt::LeftButton);
    EXPECT_EQ(real.llamadas, 1);
    ASSERT_TRUE(en.ui.mensajes.empty()) << en.ui.mensajes.front().texto.toStdString();
    const MatrizReal& a = en.estado.atomoActual.coefAlfa;
    ASSERT_EQ(a.filas(), 5);
    ASSERT_EQ(a.columnas(), kFunciones);
    // Each orbital is a normalised combination: not the unit start, not empty.
    for (int k = 1; k <= 5; ++k) {
        int distintos = 0;
        for (int f = 1; f <= kFunciones; ++f) distintos += a(k, f) != 0.0 ? 1 : 0;
        EXPECT_GT(distintos, 1) << k;
    }
    EXPECT_EQ(en.estado.atomoActual.coefBeta.filas(), 5);
    EXPECT_EQ(mdi->panel(3)->text(), en.nucleo.mensaje(192));
    EXPECT_EQ(prueba::ventanaEnPantalla<DialogoProgresoVentana>(), nullptr);
    EXPECT_EQ(menus(*mdi), menusAntes);
    EXPECT_TRUE(opciones->isVisible());
    QTest::mouseClick(boton("cmdAceptar"), Qt::LeftButton);
    EXPECT_FALSE(opciones->isVisible());
    EXPECT_TRUE(accion("mnuTarea")->isEnabled());
}

}  // namespace
}  // namespace quorvex
