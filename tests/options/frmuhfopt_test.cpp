/*
 * Drives the UHF options dialog through its child widgets and compares what they show with the
 * shared workbench state the dialog reads and writes. A fixture holds a fake environment, which
 * records messages and supplies the answers to file dialogs. A test first writes the basis, charge
 * or atom into that state, then opens the dialog, because opening already reads and corrects the
 * state. It then clicks, types, accepts or closes, and checks the widgets, the state, the recorded
 * messages and, for saved lists, the bytes on disk. Expected message texts are a "T" number
 * followed by the arguments put into the message.
 */
#include "frmuhfopt.h"

#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>

#include <string>

#include <gtest/gtest.h>

#include "../core/atomo_prueba.h"
#include "configuracion.h"
#include "constructor_bases.h"
#include "dialogo_prueba.h"
#include "escala_twips.h"
#include "fakes_nucleo.h"
#include "hijos_ventana.h"
#include "idioma_prueba.h"

namespace quorvex::opciones {
namespace {

// Starts from a neutral carbon atom: the defaults are applied, atom number 6 is set and the charge
// label reads "0". Tests that need an ion, an excited atom or a particular basis change this state
// before calling abre().
class DialogoUHF : public ::testing::Test {
protected:
    DialogoUHF() {
        e.aplicaDefectosHF();
        prueba::ponAtomo(e, 6, prueba::kCarbono);
        e.cajas.ponEtiquetaCarga(QStringLiteral("0"));
    }
    // An edited list of the given (power, exponent, code) functions.
    void lista(std::initializer_list<FuncionBase> funciones) { lista(std::vector<FuncionBase>(funciones)); }
    // Turning basepred off makes the dialog open in edit mode. The functions are stored from index
    // 1, as ++i runs before the first write, so {a, b} fills fb[1] and fb[2] and nfbmod becomes 2.
    // nfb is left alone here; the dialog sets it on opening, which the edit mode test relies on.
    void lista(const std::vector<FuncionBase>& funciones) {
        e.baseHartreeFock.basepred = false;
        e.baseHartreeFock.fb.redimensiona(static_cast<int>(funciones.size()));
        int i = 0;
        for (const FuncionBase& f : funciones) e.baseHartreeFock.fb[++i] = f;
        e.baseHartreeFock.nfbmod = static_cast<std::int16_t>(i);
    }
    // Call this only after the state is prepared: the constructor picks the mode, selects the set
    // and may already rewrite tipobase or round the exponents. The dialog works on env, so it has
    // to be destroyed before the fixture, as a local of the test body is.
    std::unique_ptr<frmUHFOpt> abre() { return std::make_unique<frmUHFOpt>(env.nucleo, env.bases); }
    // Keeps the texts in the order they were shown and drops the icons; tests that care about the
    // icon read env.ui.mensajes directly.
    QStringList mensajes() const {
        QStringList m;
        for (const auto& x : env.ui.mensajes) m.append(x.texto);
        return m;
    }

    // Declared before e because members are initialised in declaration order and e refers to a
    // part of env.
    prueba::EntornoNucleo env;
    EstadoWorkbench& e = env.estado;
};

// Focus arrives or leaves as the window system would send it.
void foco(QWidget* w, QEvent::Type tipo) {
    // sendEvent delivers synchronously, so the box has already reacted when this returns, and the
    // event may live on the stack. The application's real focus widget does not change.
    QFocusEvent ev(tipo);
    QApplication::sendEvent(w, &ev);
}

// The arguments come as power, exponent, angular code, while the initialiser puts the code before
// the other two and leaves the two leading fields at zero. The cast is needed because braces do
// not allow narrowing an int to 16 bits.
FuncionBase f(double pot, double alfa, int ang) { return {0, 0, static_cast<std::int16_t>(ang), pot, alfa}; }

// Opens on predefined set 2 and accepts it unchanged, so the state must come out with the same set
// and a freshly built basis.
TEST_F(DialogoUHF, atomoNeutroFundamentalOfreceLosTresConjuntos) {
    e.baseHartreeFock.basepred = true;
    e.baseHartreeFock.tipobase = 2;
    auto d = abre();
    EXPECT_TRUE(prueba::hijo<QRadioButton>(d, "optUHFSi")->isChecked());
    // Heights and positions are given in twips and converted to pixels for the widget, so the
    // expectations do not depend on the screen's resolution.
    prueba::compruebaAltura(*d, 4800 + kCrecimientoExponentes, {"cmdAceptar", "fraExponentes", "frmconv"});
    EXPECT_EQ(prueba::hijo<MarcoConvergencia>(d, "frmconv")->y(),
              enPixeles(d.get(), kArribaMarcos + kAltoExponentes + kSeparacion));
    for (int i = 1; i <= 3; ++i) EXPECT_TRUE(d->optExpo(i)->isEnabled());
    EXPECT_TRUE(d->optExpo(2)->isChecked());
    EXPECT_FALSE(prueba::hijo<QPushButton>(d, "cmbLeer")->isEnabled());

    // Disabled beforehand so that the next check can only pass if accepting enables the menu.
    e.menus.ponHabilitado(MenuPrincipal::mnuTarea, false);
    d->cmdAceptar_Click();
    EXPECT_TRUE(e.menus.habilitado(MenuPrincipal::mnuTarea));
    EXPECT_TRUE(e.baseHartreeFock.basepred);
    EXPECT_EQ(e.baseHartreeFock.tipobase, 2);
    // One call in total, so opening the dialog does not build the basis; only accepting does.
    EXPECT_EQ(env.bases.llamadas, 1);
    EXPECT_EQ(e.baseHartreeFock.nfb, 2);  // the fake builder makes `tipo` functions
    // A predefined set fills nfb but not the count of the edited list, which stays at zero.
    EXPECT_EQ(e.baseHartreeFock.nfbmod, 0);
}

// With the real builders, closing on set 1 gives carbon's Slater exponents:
// 1s (6 - 0.30) / 1 = 5.7; 2s and 2p (6 - 2 x 0.85 - 3 x 0.35) / 2 = 1.625.
TEST_F(DialogoUHF, cerrarConSlaterConstruyeSusExponentes) {
    // Takes the place of the fake builder the other tests use. It is declared before the dialog so
    // that it outlives it.
    ConstructorBases bases(e, env.ui);
    e.baseHartreeFock.basepred = true;
    e.baseHartreeFock.tipobase = 1;
    frmUHFOpt d(env.nucleo, bases);
    d.cmdAceptar_Click();
    // One function for 1s, one for 2s and three for 2p. The last one carries code 3, which the
    // angular box shows as Pz.
    ASSERT_EQ(e.baseHartreeFock.nfb, 5);
    EXPECT_DOUBLE_EQ(e.baseHartreeFock.fb[1].alfa, 5.7);
    for (int i = 2; i <= 5; ++i) EXPECT_DOUBLE_EQ(e.baseHartreeFock.fb[i].alfa, 1.625);
    EXPECT_EQ(e.baseHartreeFock.fb[5].ang, 3);
}

TEST_F(DialogoUHF, ionOExcitadoSoloOfreceSlater) {
    // Three separate ways to stop being a neutral ground state: the charge label, the net charge
    // of the atom, and an occupation with one electron moved from the second to the third entry (2
    // and 2 become 1 and 3, still four electrons).
    for (const auto& preparar : std::vector<std::function<void()>>{
             [&] { e.cajas.ponEtiquetaCarga(QStringLiteral("1")); }, [&] { e.atomoActual.cargaNeta = -1; },
             [&] { e.atomoActual.ocupacion[2] = 1, e.atomoActual.ocupacion[3] = 3; }}) {
        // The state outlives an iteration, so the atom and the label are set again before the next
        // change is applied.
        prueba::ponAtomo(e, 6, prueba::kCarbono);
        e.cajas.ponEtiquetaCarga(QStringLiteral("0"));
        preparar();
        e.baseHartreeFock.basepred = true;
        // Asks for a set that is not offered for such an atom. The dialog has to fall back to set
        // 1, and closing has to store that 1 in place of the 3.
        e.baseHartreeFock.tipobase = 3;
        auto d = abre();
        EXPECT_TRUE(d->optExpo(1)->isChecked());
        EXPECT_FALSE(d->optExpo(2)->isEnabled());
        EXPECT_FALSE(d->optExpo(3)->isEnabled());
        d->show();
        d->close();
        EXPECT_EQ(e.baseHartreeFock.tipobase, 1);
    }
}

// Code 4 is what closing stores for an edited list, so it contradicts basepred being true. The
// correction happens while the dialog is being built; no click or close is needed.
TEST_F(DialogoUHF, codigoDeListaEditadaPasaASlaterAlAbrirPredefinido) {
    e.baseHartreeFock.basepred = true;
    e.baseHartreeFock.tipobase = 4;
    auto d = abre();
    EXPECT_EQ(e.baseHartreeFock.tipobase, 1);
    EXPECT_TRUE(d->optExpo(1)->isChecked());
}

// The exponent 1.234567 has more decimals than a row shows. The box rounds it to 1.23457, and the
// same rounded value goes back into the state, so the stored number is the one the user sees.
TEST_F(DialogoUHF, modoEdicionMuestraLaListaRedondeada) {
    lista({f(0, 5.67, 0), f(2.7, 1.234567, 1), f(1, 1.57, 3)});
    auto d = abre();
    EditorFunciones* ed = prueba::hijo<EditorFunciones>(d, "fraFunciones");
    prueba::compruebaAltura(*d, 6700,
                            {"cmdAceptar", "fraFunciones", "frmconv", "cmbPredefinido", "cmbLeer", "cmbGuardar"});
    EXPECT_EQ(prueba::hijo<MarcoConvergencia>(d, "frmconv")->y(), enPixeles(d.get(), 4480));
    EXPECT_EQ(prueba::hijo<QPushButton>(d, "cmbPredefinido")->y(), enPixeles(d.get(), 5975));
    ASSERT_EQ(ed->filas(), 3);
    EXPECT_EQ(ed->textoCuenta(), QStringLiteral("3"));
    EXPECT_EQ(prueba::hijo<QLineEdit>(ed, "txtn", 2)->text(), QStringLiteral("2.70"));
    EXPECT_EQ(prueba::hijo<QLineEdit>(ed, "txtalfa", 2)->text(), QStringLiteral("1.23457"));
    EXPECT_EQ(prueba::hijo<QComboBox>(ed, "Cmbang", 3)->currentText(), QStringLiteral("Pz"));
    EXPECT_DOUBLE_EQ(e.baseHartreeFock.fb[2].alfa, 1.23457);
    // lista() set only nfbmod; opening in edit mode brings nfb to the same count.
    EXPECT_EQ(e.baseHartreeFock.nfb, 3);
    EXPECT_EQ(e.baseHartreeFock.nfbmod, 3);
}

// Edit mode never shows an empty list on opening: with a count of zero it creates one S row of
// power 0 and exponent 1, in the state as well as on screen.
TEST_F(DialogoUHF, sinListaEditadaUnaFilaPorDefecto) {
    e.baseHartreeFock.basepred = false;
    e.baseHartreeFock.nfbmod = 0;
    auto d = abre();
    ASSERT_EQ(prueba::hijo<EditorFunciones>(d, "fraFunciones")->filas(), 1);
    EXPECT_EQ(prueba::hijo<EditorFunciones>(d, "fraFunciones")->textoCuenta(), QStringLiteral("1"));
    EXPECT_EQ(prueba::hijo<QLineEdit>(d, "txtn", 1)->text(), QStringLiteral("0.00"));
    EXPECT_EQ(prueba::hijo<QLineEdit>(d, "txtalfa", 1)->text(), QStringLiteral("1.000"));
    EXPECT_EQ(e.baseHartreeFock.fb[1], f(0, 1, 0));

    // Predefined and back: the rows are gone at once, boxes and all, and one default row
    // returns as the only row 1.
    prueba::hijo<QRadioButton>(d, "optUHFSi")->setChecked(true);
    EXPECT_EQ(prueba::hijo<EditorFunciones>(d, "fraFunciones")->filas(), 0);
    EXPECT_EQ(prueba::hijo<EditorFunciones>(d, "fraFunciones")->textoCuenta(), QStringLiteral("0"));
    // The box must be deleted immediately. One waiting for deferred deletion would still be found
    // by name, and the lookup of row 1 further down could then return the old box instead of the
    // new one.
    EXPECT_EQ(d->findChild<QLineEdit*>(QStringLiteral("txtn1")), nullptr);
    prueba::hijo<QRadioButton>(d, "optUHFNo")->setChecked(true);
    EXPECT_EQ(prueba::hijo<EditorFunciones>(d, "fraFunciones")->filas(), 1);
    EXPECT_EQ(prueba::hijo<QLineEdit>(d, "txtn", 1)->text(), QStringLiteral("0.00"));
}

// Steps the count past both ends. Going below 1 leaves the single row and shows T144; going above
// 249 stops at 249 and shows T145.
TEST_F(DialogoUHF, laCuentaSeQuedaEntreUnoY249) {
    lista({f(0, 1, 0)});
    auto d = abre();
    EditorFunciones* ed = prueba::hijo<EditorFunciones>(d, "fraFunciones");
    prueba::hijo<UpDown>(ed, "udfb")->stepBy(-1);
    EXPECT_EQ(ed->filas(), 1);
    EXPECT_EQ(ed->textoCuenta(), QStringLiteral("1"));
    EXPECT_EQ(mensajes(), QStringList{QStringLiteral("T144 = 1")});

    // Five rows fit without scrolling. The sixth makes the scroll bar appear with a maximum of 1,
    // the number of rows that do not fit, and going back to five hides it again.
    prueba::hijo<UpDown>(ed, "udfb")->stepBy(4);
    EXPECT_EQ(ed->filas(), 5);
    EXPECT_FALSE(prueba::hijo<QScrollBar>(ed, "VScroll11")->isVisibleTo(ed));
    prueba::hijo<UpDown>(ed, "udfb")->stepBy(1);
    EXPECT_TRUE(prueba::hijo<QScrollBar>(ed, "VScroll11")->isVisibleTo(ed));
    EXPECT_EQ(prueba::hijo<QScrollBar>(ed, "VScroll11")->maximum(), 1);
    EXPECT_EQ(e.baseHartreeFock.fb[6], f(0, 1, 0));
    prueba::hijo<UpDown>(ed, "udfb")->stepBy(-1);
    EXPECT_FALSE(prueba::hijo<QScrollBar>(ed, "VScroll11")->isVisibleTo(ed));
    // The widgets of a removed row have to be gone at once, since row 6 is created again under the
    // same names just below.
    for (const char* nombre : {"txtn6", "txtalfa6", "Cmbang6"})
        EXPECT_EQ(ed->findChild<QWidget*>(QString::fromLatin1(nombre)), nullptr) << nombre;

    // 5 + 250 would be 255, so the count is cut to 249 rather than the step being refused. List,
    // row widgets, count box and nfb must all agree on that figure.
    prueba::hijo<UpDown>(ed, "udfb")->stepBy(250);
    EXPECT_EQ(ed->filas(), 249);
    EXPECT_EQ(e.baseHartreeFock.fb.cuenta(), 249);
    EXPECT_EQ(e.baseHartreeFock.nfb, 249);
    EXPECT_EQ(ed->textoCuenta(), QStringLiteral("249"));
    EXPECT_EQ(mensajes().back(), QStringLiteral("T145 = 249"));
    EXPECT_EQ(prueba::hijo<QComboBox>(ed, "Cmbang", 6)->currentText(), QStringLiteral("S"));
    EXPECT_EQ(prueba::hijo<QLineEdit>(ed, "txtalfa", 249)->text(), QStringLiteral("1.000"));
    prueba::hijo<QScrollBar>(ed, "VScroll11")->setValue(5);
    // Each scroll step moves the rows up by one row height of 463 twips. The height is converted
    // to pixels before it is multiplied by 5; converting 5 x 463 at once could round differently.
    EXPECT_EQ(prueba::hijo<QWidget>(ed, "frmscroll11")->y(), -enPixeles(ed, 463) * 5);
}

// Follows one row through bad and good input. The state changes with the typing, while the text is
// put into its fixed format only when focus leaves.
TEST_F(DialogoUHF, lasCajasDeUnaFilaRechazanLoQueNoEsNumero) {
    lista({f(2, 1, 0)});
    auto d = abre();
    d->show();
    QLineEdit* pot = prueba::hijo<QLineEdit>(d, "txtn", 1);
    pot->setFocus();
    // Position 4 is the end of "2.00", so the rejected letter would otherwise have been appended.
    pot->setCursorPosition(4);
    QTest::keyClicks(pot, QStringLiteral("a"));
    EXPECT_EQ(pot->text(), QStringLiteral("2.00"));
    pot->clear();
    // An empty box counts as zero in the state, without putting a "0" in front of the user while
    // typing.
    EXPECT_EQ(e.baseHartreeFock.fb[1].pot_r, 0.0);
    // A minus sign is refused even as the first character, so a negative power cannot be started.
    QTest::keyClicks(pot, QStringLiteral("-"));
    EXPECT_EQ(pot->text(), QString());
    QTest::keyClicks(pot, QStringLiteral("2.5"));
    EXPECT_EQ(e.baseHartreeFock.fb[1].pot_r, 2.5);
    foco(pot, QEvent::FocusOut);
    EXPECT_EQ(pot->text(), QStringLiteral("2.50"));
    prueba::hijo<QComboBox>(d, "Cmbang", 1)->setCurrentIndex(4);
    // The position in the angular list is itself the code stored: entry 4 gives code 4.
    EXPECT_EQ(e.baseHartreeFock.fb[1].ang, 4);
}

TEST_F(DialogoUHF, elCierreCompruebaLaBaseEditada) {
    // Codes 0, 1, 2 and 3 are S, Py, Px and Pz. The first list has three functions for four alpha
    // orbitals. The second has four, but Pz stands where Px is needed. The last shows that the
    // order is free and that a spare function does no harm.
    struct Caso {
        std::vector<int> codigos;
        const char* mensaje;
    };
    // Carbon: alpha 1s 2s 2py 2px, beta 1s 2s.
    for (const Caso& c : {Caso{{0, 0, 1}, "T166"}, Caso{{0, 0, 1, 3}, "T176"}, Caso{{0, 0, 1, 2}, nullptr},
                          Caso{{0, 0, 2, 1, 3}, nullptr}}) {
        env.ui.mensajes.clear();
        e.baseHartreeFock.basepred = false;
        e.baseHartreeFock.tipobase = 1;
        e.baseHartreeFock.fb.redimensiona(static_cast<int>(c.codigos.size()));
        // The codes count from 0 and the basis from 1. Using the angular momentum as the power
        // gives S functions power 0 and P functions power 1, the least a P function may have, so
        // only the missing symmetry can be the reason for a refusal.
        for (std::size_t i = 0; i < c.codigos.size(); ++i)
            e.baseHartreeFock.fb[static_cast<int>(i + 1)] = f(momentoAngular(c.codigos[i]), 1, c.codigos[i]);
        e.baseHartreeFock.nfbmod = static_cast<std::int16_t>(c.codigos.size());
        auto d = abre();
        d->show();
        e.menus.ponHabilitado(MenuPrincipal::mnuTarea, false);
        // Aceptar enables the Tarea menu even when the check keeps the dialog open; the
        // close button runs the same check and leaves the menu alone.
        if (c.mensaje)
            d->cmdAceptar_Click();
        else
            d->close();
        // Cases with a message go through Aceptar and the others through the close button, so a
        // single comparison covers both rules for the menu.
        EXPECT_EQ(e.menus.habilitado(MenuPrincipal::mnuTarea), c.mensaje != nullptr);
        if (c.mensaje) {
            ASSERT_EQ(env.ui.mensajes.size(), 1u);
            EXPECT_EQ(env.ui.mensajes[0].texto, QLatin1String(c.mensaje));
            EXPECT_EQ(env.ui.mensajes[0].icono, IconoMensaje::error);
            EXPECT_TRUE(d->isVisible());
            // A refused close must not store code 4: the set chosen before stays until the list
            // passes the check.
            EXPECT_EQ(e.baseHartreeFock.tipobase, 1);
        } else {
            EXPECT_TRUE(env.ui.mensajes.empty());
            EXPECT_FALSE(d->isVisible());
            EXPECT_EQ(e.baseHartreeFock.tipobase, 4);
            EXPECT_FALSE(e.baseHartreeFock.basepred);
        }
    }
}

TEST_F(DialogoUHF, elCierreRechazaLaFuncionQueElMotorNoAceptaria) {
    // Carbon needs S, S, Py, Px; the fourth row varies.
    const struct {
        // An exponent of zero or less gives T304, one outside 0.001 to 10000 gives T292, and a P
        // function with a power below 1 gives T305. The exponent 0.0005 is expected with four
        // decimals, as three could not show it exactly.
        FuncionBase cuarta;
        const char* mensaje;
    } casos[] = {
        {f(1, 0, 2), "T304 4 1.00 0.000 Px"},
        {f(1, -2, 2), "T304 4 1.00 -2.000 Px"},
        {f(1, 20000, 2), "T292 4 1.00 20000.000 Px 0.001 10000"},
        {f(1, 0.0005, 2), "T292 4 1.00 0.0005 Px 0.001 10000"},
        {f(0.5, 1, 2), "T305 4 0.50 1.000 Px 1"},
        {f(1.5, 1, 2), nullptr},  // a power that is not whole is accepted by this engine
        {f(2, 1, 2), nullptr},
    };
    for (const auto& c : casos) {
        env.ui.mensajes.clear();
        lista({f(0, 1, 0), f(1, 2, 0), f(1, 1, 1), c.cuarta});
        auto d = abre();
        d->show();
        d->close();
        if (c.mensaje) {
            ASSERT_EQ(env.ui.mensajes.size(), 1u) << c.mensaje;
            EXPECT_EQ(env.ui.mensajes[0].texto, QString::fromUtf8(c.mensaje));
            EXPECT_EQ(env.ui.mensajes[0].icono, IconoMensaje::error);
            EXPECT_TRUE(d->isVisible());
        } else {
            // The streamed text is evaluated only when the expectation fails, that is when the
            // list is not empty, so reading element 0 is within bounds.
            EXPECT_TRUE(env.ui.mensajes.empty()) << env.ui.mensajes[0].texto.toStdString();
            EXPECT_FALSE(d->isVisible());
        }
    }
}

// A basis beyond the engine's working storage is refused when it is accepted, in the user's
// language; a basis that only takes long is accepted: 177 d functions of fractional powers,
// three radial integrals of the series to each of their integrals, take about a minute (the
// series once took 8-15 µs each, some 50 minutes, past the processor-time ceiling), as many s
// functions less.
TEST_F(DialogoUHF, unaBaseQueElMotorRechazariaNoSeAcepta) {
    const struct {
        // How many functions of code `codigo` to generate. They are S functions only when that
        // code is 0; the row with code 4 makes 177 d functions.
        int s;
        double fraccion;  // of every power
        int codigo;       // angular code of those functions
        // Null means the basis must be accepted without a message.
        const char* prefijo;
    } casos[] = {{220, 0, 0, "T290 "},   {177, 0.5, 4, nullptr}, {177, 0.5, 0, nullptr},
                 {170, 0.5, 0, nullptr}, {130, 0, 0, nullptr},   {40, 0.5, 0, nullptr}};
    for (const auto& c : casos) {
        env.ui.mensajes.clear();
        std::vector<FuncionBase> filas;
        // Angular momentum of the code: 0 for code 0, 1 for codes 1 to 3, 2 above that. It serves
        // as the lowest power, so the power check does not refuse these lists.
        const int l = c.codigo == 0 ? 0 : c.codigo <= 3 ? 1 : 2;
        // Powers cycle through three values while the exponent grows by 0.01 per row, so no two
        // functions are equal. With code 4 and fraction 0.5 the rows start at power 2.5 with
        // exponent 0.50, then 3.5 with 0.51, then 4.5 with 0.52.
        for (int i = 0; i < c.s; ++i) filas.push_back(f(l + i % 3 + c.fraccion, 0.5 + 0.01 * i, c.codigo));
        if (c.codigo != 0) {  // carbon's 1s and 2s
            filas.push_back(f(0, 5, 0));
            filas.push_back(f(1, 1.5, 0));
        }
        // Py and Px for carbon's two unpaired alpha electrons; without them the symmetry check
        // would refuse the list for another reason.
        filas.push_back(f(1, 1, 1));
        filas.push_back(f(1, 1, 2));
        lista(filas);
        auto d = abre();
        d->show();
        d->close();
        if (c.prefijo) {
            ASSERT_EQ(env.ui.mensajes.size(), 1u) << c.s;
            // Only the start of the message is fixed, so the figures that follow may change with
            // the engine's limits.
            EXPECT_TRUE(env.ui.mensajes[0].texto.startsWith(QLatin1String(c.prefijo)))
                << env.ui.mensajes[0].texto.toStdString();
            EXPECT_TRUE(d->isVisible());
        } else {
            EXPECT_TRUE(env.ui.mensajes.empty()) << env.ui.mensajes[0].texto.toStdString();
            EXPECT_FALSE(d->isVisible());
        }
    }
}

// Under "Aceptar" the dialog shows what a run of the edited list usually takes, when that is
// more than a few seconds: nothing for a small basis or a predefined set, some 15 s for 140 s
// functions of power 1/2 (measured: 13.6 s of processor time), and it follows the list.
TEST_F(DialogoUHF, muestraElTiempoPrevistoDeLaBaseElegida) {
    // Asks for the update explicitly, so the result does not depend on when the dialog refreshes
    // the label by itself.
    const auto prevision = [](frmUHFOpt& d) {
        d.actualizaPrevision();
        return prueba::hijo<QLabel>(&d, "lblPrevision")->text();
    };
    std::vector<FuncionBase> filas;
    // The exponents form a geometric series from 0.1 (i = 0) to 0.1 x 1000 = 100 (i = 139).
    // Dividing by 139.0 keeps the fraction; an integer division would give 0 for all rows but the
    // last.
    for (int i = 0; i < 140; ++i) filas.push_back(f(0.5, 0.1 * std::pow(1000.0, i / 139.0), 0));
    lista(filas);
    auto d = abre();
    d->show();
    const QString texto = prevision(*d);
    ASSERT_TRUE(texto.startsWith(QLatin1String("T390 "))) << texto.toStdString();
    // Skips the five characters of "T390 ". If what follows is not a whole number, toInt gives 0
    // and the lower bound below fails.
    const int segundos = texto.mid(5).toInt();
    // The bounds are about half and twice the measured 13.6 s, since the forecast is an estimate
    // and not an exact figure.
    EXPECT_GE(segundos, 7);
    EXPECT_LE(segundos, 27);
    EXPECT_TRUE(prueba::hijo<QLabel>(d.get(), "lblPrevision")->isVisible());

    // The count box cuts the list to a few functions: nothing to say.
    auto* cuenta = prueba::hijo<QLineEdit>(d.get(), "txtfb");
    // Setting the text of the count box shortens the list in the same way as the arrows do, and
    // the forecast must then be empty instead of keeping the old figure.
    cuenta->setText(QStringLiteral("10"));
    EXPECT_EQ(prevision(*d), QString());
    d->close();

    lista({f(0, 5.67, 0), f(1, 1.61, 0)});
    auto p = abre();
    p->show();
    EXPECT_EQ(prevision(*p), QString());
}

// Saves three functions, then reads them back into a second dialog.
TEST_F(DialogoUHF, guardaYLeeUnArchivoDeBase) {
    lista({f(0, 5.67, 0), f(1, 1.61, 0), f(1, 1.57, 1)});
    const QString ruta = env.archivo(QStringLiteral("base.exp"));
    {
        auto d = abre();
        // Queues the path the fake file dialog will return, so it has to be set before the click.
        env.ui.respuestasDialogo = {ruta};
        prueba::hijo<QPushButton>(d, "cmbGuardar")->click();
        const PeticionDialogo& p = env.ui.peticiones.back();
        EXPECT_EQ(p.titulo, QStringLiteral("T147"));
        EXPECT_EQ(p.flags, kFlagsGuardar);
        EXPECT_EQ(p.filtros, (QList<EntradaFiltro>{{QStringLiteral("T149  (*.exp)"), QStringLiteral("*.exp")}}));
        EXPECT_EQ(p.carpetaInicial, env.carpeta() + QStringLiteral("/files"));
    }
    // The first line is the number of functions. Each further line holds power with two decimals,
    // exponent with three and angular code, separated by two spaces, and lines end in CR LF.
    EXPECT_EQ(prueba::leeBytes(ruta), QByteArray("3\r\n0.00  5.670  0\r\n1.00  1.610  0\r\n1.00  1.570  1\r\n"));

    // A different list of one row, so the three rows found after reading can only come from the
    // file.
    lista({f(3, 3, 3)});
    auto d = abre();
    env.ui.respuestasDialogo = {ruta};
    prueba::hijo<QPushButton>(d, "cmbLeer")->click();
    EXPECT_EQ(env.ui.peticiones.back().flags, kFlagsAbrir);
    ASSERT_EQ(prueba::hijo<EditorFunciones>(d, "fraFunciones")->filas(), 3);
    EXPECT_EQ(e.baseHartreeFock.fb[1], f(0, 5.67, 0));
    EXPECT_EQ(e.baseHartreeFock.fb[3], f(1, 1.57, 1));
    EXPECT_EQ(prueba::hijo<EditorFunciones>(d, "fraFunciones")->textoCuenta(), QStringLiteral("3"));
    EXPECT_TRUE(env.ui.mensajes.empty());
}

TEST_F(DialogoUHF, unNombreSinExtensionSeGuardaConExp) {
    lista({f(1, 1, 1)});
    auto d = abre();
    // "base" must be written as base.exp, "base.exp" must not get a second extension, and
    // "otra.txt" keeps the one the user gave.
    for (const char* nombre : {"base", "base.exp", "otra.txt"}) {
        env.ui.respuestasDialogo = {env.archivo(QString::fromLatin1(nombre))};
        prueba::hijo<QPushButton>(d, "cmbGuardar")->click();
        EXPECT_EQ(env.ui.peticiones.back().extension, QStringLiteral("exp"));
    }
    EXPECT_TRUE(QFile::exists(env.archivo("base.exp")));
    EXPECT_FALSE(QFile::exists(env.archivo("base")));
    EXPECT_TRUE(QFile::exists(env.archivo("otra.txt")));
    // The first two names lead to the same file, so this also shows that saving replaces the
    // content and does not append to it.
    EXPECT_EQ(prueba::leeBytes(env.archivo("base.exp")), QByteArray("1\r\n1.00  1.000  1\r\n"));
}

TEST_F(DialogoUHF, unArchivoDeBaseMaloNoCambiaNada) {
    lista({f(3, 3, 3)});
    const QString ruta = env.archivo(QStringLiteral("malo.exp"));
    // The first line promises two functions but only one follows. The reader finds out after a
    // valid row, and even that row must not reach the list.
    prueba::escribeBytes(ruta, QByteArray("2\r\n1.00  1.000  0\r\n"));
    auto d = abre();
    // Two answers for two clicks: the file, then an empty value that stands for a cancelled
    // dialog.
    env.ui.respuestasDialogo = {ruta, std::nullopt};
    prueba::hijo<QPushButton>(d, "cmbLeer")->click();
    ASSERT_EQ(env.ui.mensajes.size(), 1u);
    EXPECT_TRUE(env.ui.mensajes[0].texto.contains(ruta));
    prueba::hijo<QPushButton>(d, "cmbLeer")->click();  // cancelled
    EXPECT_EQ(prueba::hijo<EditorFunciones>(d, "fraFunciones")->filas(), 1);
    EXPECT_EQ(e.baseHartreeFock.fb[1], f(3, 3, 3));
    // Still the one message from the bad file; cancelling adds none.
    EXPECT_EQ(env.ui.mensajes.size(), 1u);
}

TEST_F(DialogoUHF, unArchivoBinarioOEnormeSeRechazaSinLeerlo) {
    lista({f(3, 3, 3)});
    const QString ruta = env.archivo(QStringLiteral("x.exp"));
    const struct {
        // The explicit length of 6 is needed because the content includes a zero byte, at which a
        // plain C string would end. The other file is 50 MiB of digits with no line break.
        QByteArray bytes;
        const char* motivo;
    } casos[] = {{QByteArray("1\r\n\x00\x01\x02", 6), "T300 2"}, {QByteArray(50 * 1024 * 1024, '1'), "T301 1 65536"}};
    // The same dialog handles both files, so a refused read has to leave it usable with its one
    // row intact.
    auto d = abre();
    for (const auto& c : casos) {
        env.ui.mensajes.clear();
        prueba::escribeBytes(ruta, c.bytes);
        env.ui.respuestasDialogo = {ruta};
        prueba::hijo<QPushButton>(d, "cmbLeer")->click();
        ASSERT_EQ(env.ui.mensajes.size(), 1u) << c.motivo;
        EXPECT_TRUE(env.ui.mensajes[0].texto.endsWith(ruta + "\n" + c.motivo))
            << env.ui.mensajes[0].texto.toStdString();
        // Keeps the file's content out of the message, which would otherwise grow with the file.
        EXPECT_LT(env.ui.mensajes[0].texto.size(), 200);
        EXPECT_EQ(prueba::hijo<EditorFunciones>(d, "fraFunciones")->filas(), 1);
        EXPECT_EQ(e.baseHartreeFock.fb[1], f(3, 3, 3));
    }
}

// Entry 1 of the menu is the second set, and the fake builder makes as many functions as the set's
// number, so two rows replace the single one. The dialog stays in edit mode and the rows can be
// changed.
TEST_F(DialogoUHF, unConjuntoPredefinidoEntraComoListaEditada) {
    lista({f(3, 3, 3)});
    e.baseHartreeFock.tipobase = 4;
    auto d = abre();
    prueba::hijo<QMenu>(prueba::hijo<EditorFunciones>(d, "fraFunciones"), "mnupredefinido")->actions()[1]->trigger();
    EXPECT_EQ(prueba::hijo<EditorFunciones>(d, "fraFunciones")->filas(), 2);
    EXPECT_EQ(prueba::hijo<EditorFunciones>(d, "fraFunciones")->textoCuenta(), QStringLiteral("2"));
    // The fake builder leaves the exponents at zero, so the row shows 0.000.
    EXPECT_EQ(prueba::hijo<QLineEdit>(d, "txtalfa", 2)->text(), QStringLiteral("0.000"));
    EXPECT_TRUE(prueba::hijo<QRadioButton>(d, "optUHFNo")->isChecked());
}

// With both damping values at zero the box is unticked and its fields are disabled. Opening must
// also leave the stored limit and level as they were.
TEST_F(DialogoUHF, ajustesAlAbrirConLosValoresPorDefecto) {
    e.baseHartreeFock.basepred = true;
    e.baseHartreeFock.tipobase = 1;
    auto d = abre();
    MarcoConvergencia* m = prueba::hijo<MarcoConvergencia>(d, "frmconv");
    EXPECT_FALSE(prueba::hijo<QCheckBox>(m, "chkamort")->isChecked());
    EXPECT_FALSE(prueba::hijo<QLineEdit>(m, "txtfactor")->isEnabled());
    EXPECT_FALSE(prueba::hijo<QLabel>(m, "lbini")->isEnabled());
    EXPECT_EQ(prueba::hijo<QLineEdit>(m, "txtnivconverg")->text(), QStringLiteral("1E-07"));
    EXPECT_EQ(prueba::hijo<QLineEdit>(m, "txtfactor")->text(), QStringLiteral("0"));
    EXPECT_EQ(prueba::hijo<QLineEdit>(m, "txtini")->text(), QStringLiteral("0"));
    EXPECT_EQ(prueba::hijo<QLineEdit>(m, "txtiter")->text(), QStringLiteral("100"));
    EXPECT_EQ(e.maxIteraciones, 100);
    EXPECT_EQ(e.nivelConvergencia, 1e-07);
}

// The factor is zero and only the start differs from zero, which is enough to tick the box and
// enable the fields.
TEST_F(DialogoUHF, ajustesConAmortiguacionGuardada) {
    e.factorAmortiguacion = 0;
    e.inicioAmortiguacion = 5;
    auto d = abre();
    EXPECT_TRUE(prueba::hijo<QCheckBox>(prueba::hijo<MarcoConvergencia>(d, "frmconv"), "chkamort")->isChecked());
    EXPECT_TRUE(prueba::hijo<QLineEdit>(prueba::hijo<MarcoConvergencia>(d, "frmconv"), "txtfactor")->isEnabled());
    EXPECT_EQ(prueba::hijo<QLineEdit>(prueba::hijo<MarcoConvergencia>(d, "frmconv"), "txtini")->text(),
              QStringLiteral("5"));
}

TEST_F(DialogoUHF, ajustesSeEscribenAlTeclear) {
    auto d = abre();
    d->show();
    MarcoConvergencia* m = prueba::hijo<MarcoConvergencia>(d, "frmconv");
    // With everything selected, "0" would replace the whole text. Since zero iterations is
    // refused, the old text has to survive as well.
    prueba::hijo<QLineEdit>(m, "txtiter")->selectAll();
    QTest::keyClicks(prueba::hijo<QLineEdit>(m, "txtiter"), QStringLiteral("0"));
    EXPECT_EQ(prueba::hijo<QLineEdit>(m, "txtiter")->text(), QStringLiteral("100"));
    // At the end of "100" a "1" would make 1001, which is over the upper limit, and "x" is no
    // digit. Both are dropped.
    prueba::hijo<QLineEdit>(m, "txtiter")->setCursorPosition(3);
    QTest::keyClicks(prueba::hijo<QLineEdit>(m, "txtiter"), QStringLiteral("1x"));
    EXPECT_EQ(prueba::hijo<QLineEdit>(m, "txtiter")->text(), QStringLiteral("100"));
    EXPECT_EQ(e.maxIteraciones, 100);

    // Ticking the box proposes a factor of 0.5 and stores it at once.
    prueba::hijo<QCheckBox>(m, "chkamort")->click();
    EXPECT_EQ(prueba::hijo<QLineEdit>(m, "txtfactor")->text(), QStringLiteral("0.500"));
    EXPECT_EQ(e.factorAmortiguacion, 0.5);
    prueba::hijo<QLineEdit>(m, "txtfactor")->setFocus();
    prueba::hijo<QLineEdit>(m, "txtfactor")->selectAll();
    // "1" and "1." are accepted, but "1.5" would exceed the maximum of 1, so the last key is
    // dropped. "1." remains in the box and counts as 1.0 until focus leaves and it becomes
    // "1.000".
    QTest::keyClicks(prueba::hijo<QLineEdit>(m, "txtfactor"), QStringLiteral("1.5"));
    EXPECT_EQ(prueba::hijo<QLineEdit>(m, "txtfactor")->text(), QStringLiteral("1."));
    EXPECT_EQ(e.factorAmortiguacion, 1.0);
    foco(prueba::hijo<QLineEdit>(m, "txtfactor"), QEvent::FocusOut);
    EXPECT_EQ(prueba::hijo<QLineEdit>(m, "txtfactor")->text(), QStringLiteral("1.000"));
    prueba::hijo<QLineEdit>(m, "txtnivconverg")->selectAll();
    // The text passes through "0", "0." and "0.0" on the way, so unfinished input that is not yet
    // a usable level has to be let through.
    QTest::keyClicks(prueba::hijo<QLineEdit>(m, "txtnivconverg"), QStringLiteral("0.00000001"));
    EXPECT_EQ(e.nivelConvergencia, 1e-08);
    QTest::keyClicks(prueba::hijo<QLineEdit>(m, "txtnivconverg"), QStringLiteral("a"));
    EXPECT_EQ(prueba::hijo<QLineEdit>(m, "txtnivconverg")->text(), QStringLiteral("0.00000001"));
    foco(prueba::hijo<QLineEdit>(m, "txtnivconverg"), QEvent::FocusOut);
    EXPECT_EQ(prueba::hijo<QLineEdit>(m, "txtnivconverg")->text(), QStringLiteral("1E-08"));
    // The exponent form it shows can be typed as well, down to the smallest level.
    for (const char* nivel : {"1E-16", "1.23456789012345E-16"}) {
        // Typing one key at a time passes through "1E" and "1E-", which are not numbers yet but
        // must be accepted for the rest to follow.
        prueba::hijo<QLineEdit>(m, "txtnivconverg")->selectAll();
        QTest::keyClicks(prueba::hijo<QLineEdit>(m, "txtnivconverg"), QString::fromLatin1(nivel));
        EXPECT_EQ(prueba::hijo<QLineEdit>(m, "txtnivconverg")->text(), QLatin1String(nivel));
        // An exact comparison is right here: both sides convert the same decimal text to a double.
        EXPECT_EQ(e.nivelConvergencia, std::stod(nivel));
    }

    // Unticking resets the factor to zero, shown as "0.000" because it now has the field's format,
    // unlike the plain "0" seen on opening.
    prueba::hijo<QCheckBox>(m, "chkamort")->click();
    EXPECT_EQ(prueba::hijo<QLineEdit>(m, "txtfactor")->text(), QStringLiteral("0.000"));
    EXPECT_EQ(e.factorAmortiguacion, 0.0);
    EXPECT_FALSE(prueba::hijo<QLineEdit>(m, "txtini")->isEnabled());
}

}  // namespace
}  // namespace quorvex::opciones
