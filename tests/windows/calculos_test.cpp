/*
 * Drives the calculation commands through the workbench's own windows and checks what they leave
 * behind. The fixture opens an atom window; a test fills its boxes, triggers a menu command,
 * answers the picker if one opens, and then reads the Dat file, the result windows, the status
 * panel and the shared state in `en`. The first tests count runs of fake engines, while the later
 * fixtures plug in the build's engine libraries and compare energies and convergence texts. Ports
 * and the language file have to be set before Calculos::SetUp starts the workbench, and a dialog's
 * handler before the command that opens it.
 */
#include <QPushButton>
#include <QRadioButton>

#include "archivo_texto.h"
#include "conductor.h"
#include "constructor_bases.h"
#include "dialogo_opciones.h"
#include "entorno_ventanas.h"
#include "hijos_ventana.h"
#include "selectores.h"

namespace quorvex {
namespace {

using prueba::MotoresFalsos;
using prueba::Ventanas;

class Calculos : public Ventanas {
protected:
    // Derived fixtures do their own preparation first and call this last, or before touching the
    // atom window, because `a` does not exist until it has run.
    void SetUp() override {
        arranca();
        a = nuevoAtomo();
    }
    // Boxes are numbered from 1 in the order 1s, 2s, 2p and so on, so {"2", "2", "1"} fills boxes
    // 1 to 3. Boxes beyond the list keep what they had.
    void ponCajas(std::initializer_list<const char*> textos) {
        int k = 1;
        for (const char* t : textos) a->caja(k++)->setText(QString::fromLatin1(t));
    }
    QStringList lineasDat() const {
        return QString::fromLatin1(prueba::leeBytes(en.archivo("Dat"))).split(QStringLiteral("\r\n"));
    }
    std::vector<QString> captions() const {
        std::vector<QString> c;
        for (frmedit* w : resultados()) c.push_back(w->windowTitle());
        return c;
    }
    // Runs the orbital command, doing `f` in the picker.
    void calculaOrbital(std::function<void(SelecOrb*)> f) {
        // Set before the command is fired, because the picker is modal and dispara does not return
        // until it closes. For that reason `f` has to end by closing the picker, with a button or
        // with close().
        enModal([f](QWidget* w) {
            auto* picker = qobject_cast<SelecOrb*>(w);
            ASSERT_NE(picker, nullptr);
            f(picker);
        });
        dispara("mnuCalcOrbital");
    }
    // `boton` is the object name of the button, not its label, so the lookup does not depend on
    // the language.
    static void pulsa(QWidget* dialogo, const char* boton) {
        QTest::mouseClick(dialogo->findChild<QPushButton*>(QString::fromLatin1(boton)), Qt::LeftButton);
    }

    Atomo* a = nullptr;
};

// Each run opens a window of its own, and the number after the caption text goes up by one: 1,
// then 2.
TEST_F(Calculos, dosCalculosDelAtomoAbrenDosVentanasNumeradas) {
    dispara("mnuCalcAtomo");
    dispara("mnuCalcAtomo");
    EXPECT_EQ(MotoresFalsos::llamadas, 2);
    EXPECT_EQ(captions(), (std::vector<QString>{"T170 1", "T170 2"}));
    EXPECT_EQ(mdi->panel(3)->text(), "T192");
    EXPECT_EQ(en.estado.atomoActual.alcance, "ATOMO COMPLETO");
    EXPECT_EQ(resultados().back()->texto(), "resultado\n");
    // Qt returns null here only when every override cursor that was set has been restored, so a
    // wait cursor left behind would fail the test.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// The picker stores the scope at the click, not on accepting: option 2 is 2p, and cancelling
// leaves "ORBITAL 2p" in the state. What holds the calculation back is the `cancelado` flag. Box 3
// needs an electron, as a disabled option would ignore the click.
TEST_F(Calculos, cancelarElSelectorNoCalculaPeroDejaElAlcance) {
    ponCajas({"2", "2", "1"});
    calculaOrbital([](SelecOrb* p) {
        QTest::mouseClick(prueba::hijo<QRadioButton>(p, "Orbital", 2), Qt::LeftButton);
        pulsa(p, "SelecCancelar");
    });
    EXPECT_EQ(MotoresFalsos::llamadas, 0);
    EXPECT_TRUE(resultados().empty());
    EXPECT_EQ(en.estado.atomoActual.alcance, "ORBITAL 2p");
    EXPECT_TRUE(en.estado.cancelado);
}

// Neither button is pressed here, so cancelling cannot depend on the click of SelecCancelar.
TEST_F(Calculos, cerrarElSelectorCuentaComoCancelar) {
    calculaOrbital([](SelecOrb* p) { p->close(); });
    EXPECT_EQ(MotoresFalsos::llamadas, 0);
    EXPECT_TRUE(resultados().empty());
}

// One filling of the boxes and the options it should enable. `habilitadas` needs exactly 11
// entries, since it is compared whole with the state of the 11 radio buttons.
struct CasoSelector {
    const char* nombre;
    std::vector<const char*> cajas;  // 1s, 2s, 2p, ...
    std::vector<bool> habilitadas;   // options 0..10
};

class SelectorOrbital : public Calculos, public ::testing::WithParamInterface<CasoSelector> {};

// Option 0 starts checked even where it is disabled: with boxes {"0", "1"} only 2s is enabled, yet
// accepting at once still calculates ORBITAL 1s.
TEST_P(SelectorOrbital, habilitaLasSubcapasOcupadasYEmpiezaEn1s) {
    int k = 1;
    for (const char* t : GetParam().cajas) a->caja(k++)->setText(QString::fromLatin1(t));
    std::vector<bool> habilitadas;
    bool marcada1s = false;
    calculaOrbital([&](SelecOrb* p) {
        for (int j = 0; j < 11; ++j) habilitadas.push_back(prueba::hijo<QRadioButton>(p, "Orbital", j)->isEnabled());
        marcada1s = prueba::hijo<QRadioButton>(p, "Orbital", 0)->isChecked();
        pulsa(p, "SelecAceptar");
    });
    EXPECT_EQ(habilitadas, GetParam().habilitadas);
    EXPECT_TRUE(marcada1s);
    EXPECT_EQ(MotoresFalsos::llamadas, 1);
    EXPECT_EQ(lineasDat().value(6), "ORBITAL 1s");
    EXPECT_FALSE(en.estado.cancelado);
}

// A new atom already has its electron in 1s, so the cases without 1s overwrite box 1 instead of
// leaving it out. An empty box counts as zero electrons, the same as "0".
INSTANTIATE_TEST_SUITE_P(
    Cajas, SelectorOrbital,
    ::testing::Values(
        CasoSelector{"carbonoIonizado",
                     {"2", "2", "1"},
                     {true, true, true, false, false, false, false, false, false, false, false}},
        CasoSelector{"sin1s", {"0", "1"}, {false, true, false, false, false, false, false, false, false, false, false}},
        CasoSelector{"vacio", {"0"}, std::vector<bool>(11, false)},
        CasoSelector{
            "cajaVacia", {"", "1"}, {false, true, false, false, false, false, false, false, false, false, false}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The typed 0 is still being edited when the command arrives. The command has to finish that edit
// first, which shows message 101 and puts the value back to 1, and only then write Dat and run the
// engine once.
TEST_F(Calculos, laCajaConElFocoSaleAntesDelCalculo) {
    teclea(a->cajaZ(), QStringLiteral("0"));
    dispara("mnuCalcAtomo");
    EXPECT_EQ(mensajesMostrados(), std::vector<int>{101});
    EXPECT_EQ(lineasDat().value(2).trimmed(), "1");
    EXPECT_EQ(MotoresFalsos::llamadas, 1);
}

// 255 is the largest value of an unsigned byte, so a counter kept in one would wrap to 0 here
// instead of reaching 256.
TEST_F(Calculos, elContadorPasaDe255) {
    en.estado.numResultados = 255;
    dispara("mnuCalcAtomo");
    EXPECT_EQ(captions(), std::vector<QString>{"T170 256"});
}

// A calculation has to leave mnuTarea as it found it; one that simply switched it on at the end
// would fail here.
TEST_F(Calculos, conTareaApagadaSigueApagadaTrasElCalculo) {
    en.estado.menus.ponHabilitado(MenuPrincipal::mnuTarea, false);
    dispara("mnuCalcAtomo");
    EXPECT_EQ(MotoresFalsos::llamadas, 1);
    EXPECT_FALSE(accion("mnuTarea")->isEnabled());
}

// With `res` empty the fake engine runs but leaves no report. The user gets one message and no
// window, and the result counter stays at 0, so the failed run does not use up a number.
TEST_F(Calculos, unMotorQueNoEscribeNadaNoAbreVentana) {
    MotoresFalsos::res.clear();
    dispara("mnuCalcAtomo");
    EXPECT_EQ(MotoresFalsos::llamadas, 1);
    EXPECT_EQ(en.ui.mensajes.size(), 1u);
    EXPECT_TRUE(resultados().empty());
    EXPECT_EQ(en.estado.numResultados, 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // The engine ran: the status bar says the calculation failed.
    EXPECT_EQ(mdi->panel(3)->text(), en.nucleo.mensaje(303));
    for (const char* m : {"mnuArchivo", "mnuTarea"}) EXPECT_TRUE(accion(m)->isEnabled()) << m;
}

// Option 0 is not checked at the start although the scope is already "s", which differs from the
// orbital picker. As there, a click is stored at once and survives cancelling: option 5 leaves
// "dxz".
TEST_F(Calculos, elSelectorAngularEmpiezaEnSYGuardaElClic) {
    // Starts as true so that the picker has to clear it for the check after accepting to pass.
    en.estado.cancelado = true;
    {
        SelecAng picker(en.nucleo, mdi.get());
        for (int j = 0; j < 9; ++j) EXPECT_FALSE(prueba::hijo<QRadioButton>(picker, "PartAng", j)->isChecked());
        // Checked before exec(): building the picker is enough to set the scope, so accepting
        // without a click keeps "s".
        EXPECT_EQ(en.estado.atomoActual.alcance, "s");
        enModal([](QWidget* w) { pulsa(w, "SelecAceptar"); });
        picker.exec();
    }
    EXPECT_EQ(en.estado.atomoActual.alcance, "s");
    EXPECT_FALSE(en.estado.cancelado);

    en.estado.cancelado = true;
    {
        SelecAng picker(en.nucleo, mdi.get());
        enModal([&picker](QWidget* w) {
            QTest::mouseClick(prueba::hijo<QRadioButton>(picker, "PartAng", 5), Qt::LeftButton);
            pulsa(w, "SelecCancelar");
        });
        picker.exec();
    }
    EXPECT_EQ(en.estado.atomoActual.alcance, "dxz");
    EXPECT_TRUE(en.estado.cancelado);
}

TEST_F(Calculos, losSelectoresTomanSusTextos) {
    SelecOrb orbital(en.nucleo, mdi.get());
    EXPECT_EQ(orbital.windowTitle(), "T174");
    EXPECT_EQ(orbital.findChild<QLabel*>("Label1")->text(), "T175");
    EXPECT_EQ(orbital.findChild<QPushButton*>("SelecAceptar")->text(), "T120");
    // As the default button it answers the Enter key.
    EXPECT_TRUE(orbital.findChild<QPushButton*>("SelecAceptar")->isDefault());
    EXPECT_EQ(orbital.findChild<QPushButton*>("SelecCancelar")->text(), "T154");
    SelecAng angular(en.nucleo, mdi.get());
    EXPECT_EQ(angular.windowTitle(), "T172");
    EXPECT_EQ(angular.findChild<QLabel*>("Label1")->text(), "T173");
}

TEST_F(Calculos, losResultadosNoTapanLaVentanaAtomo) {
    // The three positions are the top left corner, the centre and the bottom right.
    // QRect::bottomRight() is inclusive: in an area 800 wide, an atom window 300 wide goes to x =
    // 799 - 300 = 499 and ends at 798, still inside.
    const QRect area = prueba::hijo<QMdiArea>(mdi, "areaHijas")->viewport()->rect();
    // Where the window opens, where the user moved it, and against the far corner.
    for (const QPoint esquina :
         {QPoint(0, 0), area.center() - a->rect().center(), area.bottomRight() - QPoint(a->width(), a->height())}) {
        a->move(esquina);
        // Three results in a row, because each new window also has to find a place while the
        // earlier ones are open.
        for (int i = 0; i < 3; ++i) {
            dispara("mnuCalcAtomo");
            frmedit* w = resultados().back();
            EXPECT_FALSE(w->geometry().intersects(a->geometry()))
                << esquina.x() << "," << esquina.y() << " #" << i << ": " << w->x() << "," << w->y() << " "
                << w->width() << "x" << w->height();
            EXPECT_TRUE(area.contains(w->geometry())) << esquina.x() << "," << esquina.y() << " #" << i;
        }
        // Clears the area so that the next position starts without these results.
        for (frmedit* w : resultados()) w->close();
    }
}

// The engine libraries of the build, loaded by name as the program loads them.
class CalculosReales : public Calculos {
protected:
    // The engine port is replaced before the workbench starts, so no calculation of these tests
    // reaches the fakes.
    void SetUp() override {
        en.nucleo.puertos.motores = &m_reales;
        Calculos::SetUp();
    }

private:
    // The core is given only the address of this object, so it has to live as long as calculations
    // can run; as a fixture member it lasts for the whole test.
    ResolutorCargador m_reales{QStringList{QStringLiteral(QUORVEX_PROGRAM_DIR)}};
};

// No box is filled in, because the new atom is already hydrogen, with Z = 1 and one electron in
// 1s. The window has to show the Res file as textoDeResultados converts it.
TEST_F(CalculosReales, hidrogenoConElectronesIndependientes) {
    dispara("mnuCalcAtomo");
    ASSERT_EQ(resultados().size(), 1u);
    const QByteArray res = prueba::leeBytes(en.archivo("Res"));
    EXPECT_EQ(resultados()[0]->texto(), textoDeResultados(res));
    // E = -Z^2 / (2 n^2) = -0.5 hartree
    EXPECT_TRUE(resultados()[0]->texto().contains("-0.50")) << resultados()[0]->texto().toStdString();
}

// Method 2 is the one Dat names STO. The picker opens on 1s, so accepting it without a click asks
// for that orbital.
TEST_F(CalculosReales, orbital1sDelHelioConApantallamientoDeSlater) {
    a->cajaZ()->setText(QStringLiteral("2"));
    a->caja(1)->setText(QStringLiteral("2"));
    a->eligeMetodo(2);
    calculaOrbital([](SelecOrb* p) { pulsa(p, "SelecAceptar"); });
    EXPECT_EQ(lineasDat().value(0), "STO");
    EXPECT_EQ(lineasDat().value(6), "ORBITAL 1s");
    ASSERT_EQ(resultados().size(), 1u);
    // Slater: Z_eff = 2 - 0.30 = 1.70, e = -Z_eff^2 / (2 n^2) = -1.445 hartree
    EXPECT_TRUE(resultados()[0]->texto().contains("-1.445")) << resultados()[0]->texto().toStdString();
}

// `idioma` chooses the shipped language file, and the other fields are the status texts expected
// from it, in UTF-8.
struct CasoConvergencia {
    const char* idioma;
    const char* terminado;
    const char* sinConverger;
    const char* dibujoSinConverger;
};

// Each shipped language and its status texts.
const CasoConvergencia kIdiomas[] = {
    {"Español", "Cálculo terminado", "Cálculo terminado sin convergencia", "Dibujo terminado sin convergencia"},
    {"English", "Calculation finished", "Calculation finished without convergence",
     "Drawing finished without convergence"}};

// GoogleTest accepts only ASCII letters, digits and underscores in these names, so "Español"
// cannot be used directly. The choice goes by position, which ties it to the order of kIdiomas.
std::string nombreIdioma(const ::testing::TestParamInfo<CasoConvergencia>& info) {
    return info.index == 0 ? "espanol" : "ingles";
}

// An atom of `z` electrons in `cajas` by Hartree-Fock with the double-zeta basis, the real
// engines, in the language of the parameter.
class HartreeFockReal : public Calculos, public ::testing::WithParamInterface<CasoConvergencia> {
protected:
    // The language file, the engines and the basis builder are put in place before SetUp starts
    // the workbench; the atom window can be filled only afterwards. The basis is then chosen
    // through the options dialog, as a user would.
    void preparaHF(const char* z, std::initializer_list<const char*> cajas) {
        prueba::escribeBytes(en.archivo("idioma.lng"), prueba::idiomaEnviado(GetParam().idioma));
        en.nucleo.puertos.motores = &m_reales;
        en.nucleo.reconstruccion.ponPuerto(m_bases);
        Calculos::SetUp();
        a->cajaZ()->setText(QString::fromLatin1(z));
        ponCajas(cajas);
        a->eligeMetodo(5);
        enModal([](QWidget* w) {
            auto* d = qobject_cast<opciones::DialogoOpciones*>(w);
            ASSERT_NE(d, nullptr);
            // Option 3 is the double-zeta basis, the same 3 that XenonGrande passes to
            // construyeBase.
            d->optExpo(3)->click();
            d->cmdAceptar_Click();
        });
        QTest::mouseClick(prueba::hijo<QPushButton>(a, "cmdOpciones"), Qt::LeftButton);
        // A fatal failure here ends only this function, so a caller with more set-up to do has to
        // check HasFatalFailure().
        ASSERT_TRUE(accion("mnuTarea")->isEnabled());
    }

    ResolutorCargador m_reales{QStringList{QStringLiteral(QUORVEX_PROGRAM_DIR)}};
    // Holds references into `en`, which belongs to a base class and is therefore built before this
    // member.
    ConstructorBases m_bases{en.estado, en.ui};
};

// Neon by Hartree-Fock with the double-zeta basis, in each shipped language.
class Convergencia : public HartreeFockReal {
protected:
    void SetUp() override { preparaHF("10", {"2", "2", "6"}); }
};

TEST_P(Convergencia, unScfParadoEnSuLimiteLoDiceLaBarraDeEstado) {
    const CasoConvergencia& c = GetParam();
    // Two iterations are too few for neon, so the SCF stops at its limit and still delivers a
    // report.
    en.estado.maxIteraciones = 2;
    dispara("mnuCalcAtomo");
    ASSERT_EQ(resultados().size(), 1u) << (en.ui.mensajes.empty() ? "" : en.ui.mensajes[0].texto.toStdString());
    // The note stands in the middle of the report, far from its end.
    const QString texto = resultados()[0]->texto();
    // The note is recognised by its asterisks. With more than 1000 characters after it, a status
    // taken from just the last lines of the report would miss it.
    const qsizetype nota = texto.indexOf(QStringLiteral(" *** "));
    ASSERT_GT(nota, 0);
    EXPECT_GT(texto.size() - nota, 1000);
    EXPECT_EQ(mdi->panel(3)->text(), QString::fromUtf8(c.sinConverger));

    // A drawing of the same run says so too.
    dispara("mnuFDRT");
    EXPECT_EQ(mdi->panel(3)->text(), QString::fromUtf8(c.dibujoSinConverger));

    // Given the iterations it needs, the same atom converges and the status says only that.
    en.estado.maxIteraciones = 100;
    dispara("mnuCalcAtomo");
    // The first result stays open, so the converged run is the second window, at index 1.
    ASSERT_EQ(resultados().size(), 2u);
    EXPECT_FALSE(resultados()[1]->texto().contains(QStringLiteral(" *** ")));
    EXPECT_EQ(mdi->panel(3)->text(), QString::fromUtf8(c.terminado));
}

INSTANTIATE_TEST_SUITE_P(Idiomas, Convergencia, ::testing::ValuesIn(kIdiomas), nombreIdioma);

// Xenon by Hartree-Fock in a user basis of 128 functions: the double-zeta set, a copy of it
// with exponents 1.6 times larger, one of its first 19 functions with exponents 2.6 times
// larger, and a tight 1s of exponent 110. The
// report lists function numbers from 100 on and exponents of 100 or more; a run that
// converges is "finished", one stopped at its iteration limit "finished without
// convergence", in each shipped language.
class XenonGrande : public HartreeFockReal {
protected:
    // The basis adds up as 54 + 54 + 19 + 1 = 128 functions, and the boxes hold 54 electrons, a
    // neutral atom.
    void SetUp() override {
        preparaHF("54", {"2", "2", "6", "2", "6", "10", "2", "6", "10", "2", "6"});
        // An ASSERT inside preparaHF returns from that function alone; without this check the
        // set-up would go on with a half-prepared atom.
        if (HasFatalFailure()) return;
        std::int16_t n = 0;
        ListaBase dz;
        m_bases.construyeBase(3, n, dz);
        // This 54 counts basis functions and only happens to equal the atomic number. The loops
        // below rely on it.
        ASSERT_EQ(n, 54);
        ListaBase grande;
        grande.redimensiona(128);
        for (int i = 1; i <= 54; ++i) grande[i] = dz[i];
        // The lists are indexed from 1. Here i = 1 to 54 copies the whole set with factor 1.6 into
        // places 55 to 108. From i = 55 the index wraps to dz[1], and i = 73 takes dz[19] with
        // factor 2.6 into place 127.
        for (int i = 1; i <= 73; ++i) {
            const FuncionBase& origen = dz[(i - 1) % 54 + 1];
            grande[54 + i] = origen;
            grande[54 + i].alfa = origen.alfa * (i <= 54 ? 1.6 : 2.6);
            // The copy brings along the number of its source function, so it is renumbered to its
            // own place in the list.
            grande[54 + i].indice = static_cast<std::int16_t>(54 + i);
        }
        grande[128] = dz[1];
        grande[128].alfa = 110;
        grande[128].indice = 128;
        // Set after the options dialog has been accepted, so these fields replace its double-zeta
        // choice. `nfbmod` has to agree with the size of `fb`.
        en.estado.baseHartreeFock.basepred = false;
        en.estado.baseHartreeFock.tipobase = 4;
        en.estado.baseHartreeFock.fb = grande;
        en.estado.baseHartreeFock.nfbmod = 128;
    }
};

// The first run keeps the iteration limit the workbench starts with and converges; the second uses
// the same basis with a limit of 2 and does not.
TEST_P(XenonGrande, unaCorridaTerminadaSeDaPorTerminada) {
    const CasoConvergencia& c = GetParam();
    dispara("mnuCalcAtomo");
    ASSERT_EQ(resultados().size(), 1u) << (en.ui.mensajes.empty() ? "" : en.ui.mensajes[0].texto.toStdString());
    const QString texto = resultados()[0]->texto();
    // These two checks make sure that the report really contains a three-digit function number and
    // a three-digit exponent, as otherwise the status check below would prove nothing about them.
    EXPECT_TRUE(texto.contains(QStringLiteral("\n     100 :"))) << texto.left(3000).toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("exp( -110.00000 r )")));
    EXPECT_FALSE(texto.contains(QStringLiteral(" *** "))) << texto.right(2000).toStdString();
    EXPECT_EQ(mdi->panel(3)->text(), QString::fromUtf8(c.terminado));

    en.estado.maxIteraciones = 2;
    dispara("mnuCalcAtomo");
    ASSERT_EQ(resultados().size(), 2u);
    EXPECT_EQ(mdi->panel(3)->text(), QString::fromUtf8(c.sinConverger));
}

INSTANTIATE_TEST_SUITE_P(Idiomas, XenonGrande, ::testing::ValuesIn(kIdiomas), nombreIdioma);

}  // namespace
}  // namespace quorvex
