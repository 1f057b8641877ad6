/*
 * Checks the dialog that asks for the plotting interval and, optionally, for a second drawing to
 * compare with. The pure rules (decideAceptar, corrigeCaja and teclaAdmitida) are tested on their
 * own first, then the MinMax form is driven through its widgets and click handlers. The form
 * reports its outcome through the shared EstadoWorkbench: cancelado, rminimo, rmaximo, comparar
 * and archivootrodib. A fake user interface records messages and file requests and supplies the
 * file answers. Each showing has to begin with cancelado set and Form_Load run, which the
 * fixture's carga does.
 */
#include "minmax.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "fakes_nucleo.h"
#include "idioma_prueba.h"
#include "impresion_qt.h"

namespace quorvex {
namespace {

using Tipo = DecisionMinMax::Tipo;

// The two box texts, whether comparison is ticked and whether a drawing has been chosen, followed
// by the expected decision. mensaje is 0 in the cases that show no message.
struct CasoDecision {
    const char* minimo;
    const char* maximo;
    bool comparar;
    bool elegido;
    Tipo tipo;
    int mensaje;
};
void PrintTo(const CasoDecision& c, std::ostream* os) { *os << '"' << c.minimo << "\" \"" << c.maximo << '"'; }

class Decision : public ::testing::TestWithParam<CasoDecision> {};

TEST_P(Decision, alAceptar) {
    const CasoDecision& c = GetParam();
    const DecisionMinMax d =
        decideAceptar(QString::fromLatin1(c.minimo), QString::fromLatin1(c.maximo), c.comparar, c.elegido);
    EXPECT_EQ(d.tipo, c.tipo);
    EXPECT_EQ(d.mensaje, c.mensaje);
}

// The cases also fix the order of the checks. An empty box means nothing happens, even when
// comparison lacks a drawing. Equal limits are refused like reversed ones (156), while a negative
// or unreadable number is corrected without a message.
INSTANTIATE_TEST_SUITE_P(Entradas, Decision,
                         ::testing::Values(CasoDecision{"", "5", false, false, Tipo::nada, 0},
                                           CasoDecision{"0", "", true, false, Tipo::nada, 0},
                                           CasoDecision{"0", "5", true, false, Tipo::mensaje, 157},
                                           CasoDecision{"2", "2", false, false, Tipo::mensaje, 156},
                                           CasoDecision{"3", "2.5", true, true, Tipo::mensaje, 156},
                                           CasoDecision{"-1", "5", false, false, Tipo::corrige, 0},
                                           CasoDecision{".", "5", false, false, Tipo::corrige, 0},
                                           CasoDecision{"0", "1.2.3", false, false, Tipo::corrige, 0},
                                           CasoDecision{"0.5", "12", true, true, Tipo::acepta, 0}));

TEST(CorrigeCaja, vaciasIlegiblesYNegativasTomanElDefecto) {
    EXPECT_EQ(corrigeCaja("", "5"), "5");
    EXPECT_EQ(corrigeCaja("-2", "0"), "0");
    EXPECT_EQ(corrigeCaja("..", "0"), "0");
    // A valid entry keeps its exact text; it is not rewritten as 2.5.
    EXPECT_EQ(corrigeCaja("2.50", "5"), "2.50");
    EXPECT_TRUE(teclaAdmitida(QLatin1Char('7')));
    EXPECT_TRUE(teclaAdmitida(QLatin1Char('.')));
    // Character 8 is backspace, which has to pass the filter or typed text could not be erased.
    // Refusing the minus sign and the letter e keeps signs and exponents from being typed.
    EXPECT_TRUE(teclaAdmitida(QChar(8)));
    EXPECT_FALSE(teclaAdmitida(QLatin1Char('-')));
    EXPECT_FALSE(teclaAdmitida(QLatin1Char('e')));
}

// Gives each test a form on fresh state, with its own temporary folder and a copy of the test
// language file, whose texts appear as T followed by the message number.
class DialogoMinMax : public ::testing::Test {
protected:
    DialogoMinMax() {
        // This body runs after d has been built, so these settings reach the form through the
        // later Form_Load.
        estado.carpetaPrograma = carpeta.path();
        estado.rutaIdioma = prueba::copiaIdiomaPrueba(carpeta.path());
        estado.idiomaActual = QStringLiteral("Español");
        estado.atomoActual.unidades = "Bohr";
    }
    // Writes the bytes unchanged, so a test controls the quotes and line ends of the drawing file
    // exactly.
    QString dib(const char* nombre, const QByteArray& bytes) {
        const QString ruta = carpeta.filePath(QLatin1String(nombre));
        prueba::escribeBytes(ruta, bytes);
        return ruta;
    }
    // A showing as the callers make it, without the modal loop.
    void carga() {
        // Starting from cancelled means that only a successful accept can leave the flag false,
        // which is how the tests tell refusal from acceptance.
        estado.cancelado = true;
        d.Form_Load();
    }

    // The order of these members matters: d works on estado and ui, so both must be built before
    // it and destroyed after it.
    QTemporaryDir carpeta;
    EstadoWorkbench estado;
    prueba::UiFalsa ui;
    MinMax d{estado, ui};
};

TEST_F(DialogoMinMax, cargaConLosTextosYLosDefectosDeLaUnidad) {
    // Set beforehand to show that loading clears it and disables the button for the other drawing.
    estado.comparar = true;
    carga();
    EXPECT_EQ(d.windowTitle(), "T150");
    EXPECT_EQ(d.MinMaxAceptar->text(), "T120");
    EXPECT_EQ(d.MinMaxOtroDib->text(), "T155");
    EXPECT_FALSE(estado.comparar);
    EXPECT_FALSE(d.MinMaxOtroDib->isEnabled());
    EXPECT_EQ(d.txtMinimo->text(), "0");
    EXPECT_EQ(d.txtMaximo->text(), "5");
    // The default maximum follows the unit at each load: 5 for Bohr and 3 for Angs.
    estado.atomoActual.unidades = "Angs";
    carga();
    EXPECT_EQ(d.txtMaximo->text(), "3");
}

TEST_F(DialogoMinMax, aceptarGuardaElIntervalo) {
    carga();
    d.txtMinimo->setText(QStringLiteral("0.5"));
    d.txtMaximo->setText(QStringLiteral("12"));
    d.MinMaxAceptar_Click();
    EXPECT_FALSE(estado.cancelado);
    // Exact comparison works here because 0.5 and 12 have exact float representations.
    EXPECT_EQ(estado.rminimo, 0.5f);
    EXPECT_EQ(estado.rmaximo, 12.0f);
    EXPECT_TRUE(ui.mensajes.empty());
}

TEST_F(DialogoMinMax, rechazosDejanElDialogoComoEstaba) {
    carga();
    d.txtMinimo->setText(QStringLiteral("2"));
    d.txtMaximo->setText(QStringLiteral("2"));
    d.MinMaxAceptar_Click();
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_EQ(ui.mensajes[0].texto, "T156");
    EXPECT_TRUE(estado.cancelado);
    EXPECT_EQ(estado.rmaximo, 0.0f);
    // The maximum is still 2 from the refused attempt, so the only fault left is the negative
    // minimum. This click replaces it with 0 and stops there; accepting takes another click.
    d.txtMinimo->setText(QStringLiteral("-1"));
    d.MinMaxAceptar_Click();
    EXPECT_EQ(d.txtMinimo->text(), "0");  // corrected, not accepted
    EXPECT_TRUE(estado.cancelado);
    d.chkOtroDib->click();
    // The interval is now a valid 0 to 4, so the refusal can only come from comparing without a
    // chosen drawing.
    d.txtMaximo->setText(QStringLiteral("4"));
    d.MinMaxAceptar_Click();
    EXPECT_EQ(ui.mensajes.back().texto, "T157");
    EXPECT_TRUE(estado.cancelado);
}

TEST_F(DialogoMinMax, teclasYPerdidaDelFoco) {
    d.show();
    carga();
    d.txtMinimo->setFocus();
    d.txtMinimo->clear();
    // The minus sign, e and x are dropped as they are typed, leaving 1.5.
    QTest::keyClicks(d.txtMinimo, "-1e.5x");
    EXPECT_EQ(d.txtMinimo->text(), "1.5");
    d.txtMaximo->setText(QStringLiteral("-3"));
    // Sent by hand so that the check does not depend on the window system moving the focus. Pasted
    // or preset text bypasses the key filter, and leaving the box is where it gets corrected.
    QFocusEvent salida(QEvent::FocusOut);
    QApplication::sendEvent(d.txtMaximo, &salida);
    EXPECT_EQ(d.txtMaximo->text(), "5");
}

TEST_F(DialogoMinMax, laCasillaInvierteCompararYElBoton) {
    carga();
    d.chkOtroDib->click();
    EXPECT_TRUE(estado.comparar);
    EXPECT_TRUE(d.MinMaxOtroDib->isEnabled());
    d.chkOtroDib->click();
    EXPECT_FALSE(estado.comparar);
    EXPECT_FALSE(d.MinMaxOtroDib->isEnabled());
}

TEST_F(DialogoMinMax, elDibujoDeComparacionSeEligeYPerdura) {
    // The usable file has quoted texts and goes on with numbers and a unit; the other has two
    // unquoted lines and is refused.
    const QString pao = dib("pao.dib", "\"Total\"\r\n\"PAO\"\r\n5\r\n0\r\n\"Bohr\"\r\n");
    const QString malo = dib("malo.dib", "Total\r\npao\r\n");
    carga();
    d.chkOtroDib->click();
    // Comparing with no drawing chosen is refused.
    d.MinMaxAceptar_Click();
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_EQ(ui.mensajes[0].texto, "T157");
    EXPECT_TRUE(estado.cancelado);
    // Queues the path that the fake file dialog will return for the next request.
    ui.respuestasDialogo = {pao};
    d.MinMaxOtroDib_Click();
    ASSERT_EQ(ui.peticiones.size(), 1u);
    EXPECT_EQ(ui.peticiones[0].titulo, "T158");
    ASSERT_EQ(ui.peticiones[0].filtros.size(), 2);
    EXPECT_EQ(ui.peticiones[0].filtros[0].etiqueta, "T159  (*.dib)");
    EXPECT_TRUE(ui.peticiones[0].carpetaInicial.isEmpty());
    EXPECT_EQ(estado.archivootrodib, pao);
    // Chosen: the same entries are accepted, silently.
    d.MinMaxAceptar_Click();
    EXPECT_EQ(ui.mensajes.size(), 1u);
    EXPECT_FALSE(estado.cancelado);
    EXPECT_EQ(d.result(), QDialog::Accepted);

    // A file that is no drawing: message 161, the earlier choice stands.
    ui.respuestasDialogo = {malo};
    // A failed choice must not overwrite archivootrodib, or the valid drawing picked before would
    // be lost.
    d.MinMaxOtroDib_Click();
    EXPECT_EQ(ui.mensajes.back().texto, "T161");
    EXPECT_EQ(estado.archivootrodib, pao);

    // A later showing may compare with the file chosen before.
    carga();
    // Loading cleared comparar, so the box has to be ticked again, but the chosen path survives in
    // estado and no new file request is needed.
    d.chkOtroDib->click();
    d.MinMaxAceptar_Click();
    EXPECT_FALSE(estado.cancelado);
    EXPECT_TRUE(estado.comparar);
}

TEST_F(DialogoMinMax, cancelarYCerrarDejanCanceladoSinTocarComparar) {
    carga();
    d.chkOtroDib->click();
    d.MinMaxCancelar_Click();
    EXPECT_TRUE(estado.cancelado);
    // Cancelling does not undo the tick, so comparar alone does not tell whether a comparison was
    // accepted.
    EXPECT_TRUE(estado.comparar);
    carga();
    // Cleared by hand because carga has just set it; otherwise the final check would pass even if
    // closing did nothing.
    estado.cancelado = false;
    d.show();
    d.close();
    EXPECT_TRUE(estado.cancelado);
}

TEST_F(DialogoMinMax, modalIntroAceptaYEscCancela) {
    estado.rmaximo = 0;
    // muestra blocks in its modal loop, so the key press is queued beforehand and delivered once
    // the loop runs. Return then accepts the default interval, which explains the maximum of 5.
    QTimer::singleShot(0, &d, [&] { QTest::keyClick(&d, Qt::Key_Return); });
    d.muestra();
    EXPECT_FALSE(estado.cancelado);
    EXPECT_EQ(estado.rmaximo, 5.0f);
    QTimer::singleShot(0, &d, [&] { QTest::keyClick(&d, Qt::Key_Escape); });
    d.muestra();
    EXPECT_TRUE(estado.cancelado);
}

}  // namespace
}  // namespace quorvex
