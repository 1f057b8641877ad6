/*
 * Exercises the atom window through its boxes, options and menu commands, with fakes for messages,
 * dialogs and the basis builder. A text put in a box goes on to the text store, the atom record,
 * the net charge and, for the numerical methods, the basis data, and the tests read several of
 * these ends after one action. Answers for message boxes and file dialogs must be queued before
 * the command that asks for them, and call counters are reset before the action they measure.
 */
#include "atomo.h"

#include <QClipboard>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

#include "configuracion.h"
#include "entorno_ventanas.h"
#include "escala_twips.h"

namespace quorvex {
namespace {

using prueba::aTwips;
using prueba::Ventanas;

// The window `a` goes away when a test closes or replaces it, so after that the tests ask
// mdi->atomo() for the current one.
class VentanaAtomo : public Ventanas {
protected:
    void SetUp() override {
        arranca();
        a = nuevoAtomo();
        ASSERT_NE(a, nullptr);
    }
    // Index 0 stands for the Z box and 1 to kSubcapas for the subshell boxes, so a test case can
    // name any box by one number.
    CajaNumerica* caja(int k) const { return k == 0 ? a->cajaZ() : a->caja(k); }
    QRadioButton* opcion(const QString& nombre) const { return a->findChild<QRadioButton*>(nombre); }
    QPushButton* boton(const QString& nombre) const { return a->findChild<QPushButton*>(nombre); }
    QString etiquetaCarga() const { return a->findChild<QLabel*>("lblCargaNeta")->text(); }
    // Sets the texts in the order given, and each one runs the step of its box before the next is
    // set.
    void ponCajas(const std::vector<std::pair<int, const char*>>& textos) {
        for (const auto& [k, t] : textos) caja(k)->setText(QString::fromLatin1(t));
    }
    // The store and the widgets hold the same texts.
    void compruebaAlmacen() const {
        EXPECT_EQ(en.estado.cajas.cajaZ(), a->cajaZ()->text());
        for (int k = 1; k <= kSubcapas; ++k) EXPECT_EQ(en.estado.cajas.caja(k), a->caja(k)->text()) << k;
        EXPECT_EQ(en.estado.cajas.etiquetaCarga(), etiquetaCarga());
    }
    int ocupacion(int k) const { return en.estado.atomoActual.ocupacion[static_cast<std::size_t>(k)]; }

    Atomo* a = nullptr;
};

// The default atom has Z = 1 and one electron in the first subshell, hence net charge 1 - 1 = 0.
// Its method is analytic, so the options button is off and the subshell buttons are hidden.
TEST_F(VentanaAtomo, unaVentanaNuevaMuestraElAtomoPorDefecto) {
    EXPECT_EQ(a->windowTitle(), "T76");
    QLabel* panel2 = mdi->panel(2);
    EXPECT_TRUE(panel2->isVisible());
    EXPECT_EQ(panel2->text(), "T76");
    EXPECT_EQ(panel2->property("clave").toString(), "T76");
    EXPECT_EQ(panel2->toolTip(), "T77");
    EXPECT_EQ(a->cajaZ()->text(), "1");
    for (int k = 1; k <= kSubcapas; ++k) EXPECT_EQ(a->caja(k)->text(), k == 1 ? "1" : "0") << k;
    EXPECT_EQ(etiquetaCarga(), "0");
    EXPECT_TRUE(opcion("optMetodo1")->isChecked());
    EXPECT_TRUE(opcion("optUnidades1")->isChecked());
    EXPECT_FALSE(boton("cmdOpciones")->isEnabled());
    for (int k = 1; k <= kSubcapas; ++k) EXPECT_FALSE(boton(QStringLiteral("btconfig%1").arg(k))->isVisible()) << k;
    for (const char* v : {"mnuTarea", "mnuVentana"}) EXPECT_TRUE(accion(v)->isVisible()) << v;
    for (const char* h : {"mnuGuardar", "mnuGuardarComo", "mnuTarea"}) EXPECT_TRUE(accion(h)->isEnabled()) << h;

    const DatosAtomo& r = en.estado.atomoActual;
    EXPECT_EQ(r.metodo, "IND");
    EXPECT_EQ(r.unidades, "Bohr");
    EXPECT_EQ(r.cargaNuclear, 1);
    EXPECT_EQ(r.cargaNeta, 0);
    EXPECT_EQ(r.tarea, "CALCULAR ENERGIA");
    EXPECT_EQ(r.alcance, "ATOMO COMPLETO");
    for (int k = 1; k <= kSubcapas; ++k) EXPECT_EQ(ocupacion(k), k == 1 ? 1 : 0) << k;
    compruebaAlmacen();
}

TEST_F(VentanaAtomo, ocupaSuTamanoDeDisenoArribaALaIzquierda) {
    EXPECT_EQ(a->pos(), QPoint(0, 0));
    EXPECT_NEAR(aTwips(a, a->widget()->width()), 6015, 15);
    // The design height holds the five methods; a further method row adds one option step.
    const int filasDeMas = kOpcionesMetodo - 5;
    // One method more than five would give 3900 + 290 = 4190 twips with a tolerance of 30, as each
    // row may add its own rounding.
    EXPECT_NEAR(aTwips(a, a->widget()->height()), 3900 + 290 * filasDeMas, 15 * (1 + filasDeMas));
}

// The method frame holds every row of the method table, the configuration frame starts
// below it, and the window shows both whole.
TEST_F(VentanaAtomo, cadaOpcionDeMetodoCabeEnSuMarco) {
    const QWidget* marco = a->findChild<QWidget*>("frameMetodo");
    const QWidget* configuracion = a->findChild<QWidget*>("frameConfiguracion");
    ASSERT_TRUE(marco && configuracion);
    for (int i = 1; i <= kOpcionesMetodo; ++i) {
        const QRadioButton* o = opcion(QStringLiteral("optMetodo%1").arg(i));
        ASSERT_NE(o, nullptr) << i;
        // geometry() is in the parent's coordinates, as is the frame's rect(), so the two can be
        // compared directly.
        EXPECT_TRUE(marco->rect().contains(o->geometry()))
            << "option " << i << " ends at " << o->geometry().bottom() << " in a frame " << marco->height() << " high";
    }
    EXPECT_GT(configuracion->y(), marco->geometry().bottom());
    EXPECT_TRUE(a->widget()->rect().contains(configuracion->geometry()));
}

struct CasoTecleo {
    const char* nombre;
    int caja;  // 0 the Z box, else the subshell
    bool vaciar;
    const char* teclas;
    bool pegar;  // the keys go in through the clipboard
    bool tabulador;
    std::vector<int> mensajes;
    const char* texto;
    int registro;          // Z or the occupation afterwards
    int trasPrimera = -1;  // the record after the first key, when checked
};

class Tecleo : public VentanaAtomo, public ::testing::WithParamInterface<CasoTecleo> {};

// The first key replaces the text the box held when it got the focus: from the default "1", typing
// 5 records 5, and the second 5 makes 55, which is cut to 54 with message 101.
TEST_P(Tecleo, corrigeYCopiaAlRegistro) {
    const CasoTecleo& c = GetParam();
    CajaNumerica* t = caja(c.caja);
    const auto registro = [&] { return c.caja == 0 ? en.estado.atomoActual.cargaNuclear : ocupacion(c.caja); };
    t->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    if (c.vaciar) QTest::keyClick(t, Qt::Key_Backspace);
    const QString teclas = QString::fromLatin1(c.teclas);
    if (c.pegar) {
        // A paste arrives as one text, and "a5" is refused whole: the box keeps "1" and does not
        // pick out the 5.
        QApplication::clipboard()->setText(teclas);
        QTest::keyClick(t, Qt::Key_V, Qt::ControlModifier);
    } else if (!teclas.isEmpty()) {
        QTest::keyClick(t, teclas[0].toLatin1());
        if (c.trasPrimera >= 0) {
            EXPECT_EQ(registro(), c.trasPrimera);
            EXPECT_TRUE(en.ui.mensajes.empty());  // a limit is seen only after the second digit
        }
        QTest::keyClicks(t, teclas.mid(1));
    }
    // Tab runs the leave step, where an empty or zero Z becomes 1 and an empty subshell box
    // becomes "0". Of these, the zero Z alone brings a message.
    if (c.tabulador) QTest::keyClick(t, Qt::Key_Tab);
    EXPECT_EQ(mensajesMostrados(), c.mensajes);
    EXPECT_EQ(t->text(), c.texto);
    EXPECT_EQ(registro(), c.registro);
    compruebaAlmacen();
}

// The upper limits are 54 for Z and 2, 6 and 10 electrons for the s, p and d boxes, each with its
// own message. A 0 in the Z box is let through while typing, since it may begin "05", and is
// corrected on leaving.
INSTANTIATE_TEST_SUITE_P(Cajas, Tecleo,
                         ::testing::Values(CasoTecleo{"zPorEncima", 0, false, "55", false, false, {101}, "54", 54, 5},
                                           CasoTecleo{"zConCero", 0, false, "05", false, false, {}, "05", 5},
                                           CasoTecleo{"zCeroAlSalir", 0, false, "0", false, true, {101}, "1", 1},
                                           CasoTecleo{"zVaciaAlSalir", 0, true, "", false, true, {}, "1", 1},
                                           CasoTecleo{"zPegadoNoNumerico", 0, false, "a5", true, false, {}, "1", 1},
                                           CasoTecleo{"s", 2, false, "3", false, false, {102}, "2", 2},
                                           CasoTecleo{"p", 3, false, "7", false, false, {103}, "6", 6},
                                           CasoTecleo{"d", 6, false, "12", false, false, {104}, "10", 10, 1},
                                           CasoTecleo{"letraYSigno", 3, false, "a-", false, false, {}, "0", 0},
                                           CasoTecleo{"vaciaAlSalir", 7, true, "", false, true, {}, "0", 0}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// Method 5 rebuilds its basis once for each box change, so the builder's counter shows how often
// the step ran: 1 after the occupation, 2 after Z. A step run twice, from the store and again from
// the widget, would show as a higher count.
TEST_F(VentanaAtomo, unTextoPuestoDesdeElNucleoSeVeYCorreSuPasoUnaVez) {
    a->eligeMetodo(5);
    en.bases.llamadas = 0;
    en.estado.cajas.ponCaja(2, QStringLiteral("1"));
    EXPECT_EQ(a->caja(2)->text(), "1");
    EXPECT_EQ(ocupacion(2), 1);
    EXPECT_EQ(en.bases.llamadas, 1);
    en.nucleo.atomo().ponCajaZ(QStringLiteral("3"));
    EXPECT_EQ(a->cajaZ()->text(), "3");
    EXPECT_EQ(en.estado.atomoActual.cargaNuclear, 3);
    EXPECT_EQ(en.bases.llamadas, 2);
    // The label is set as given and not worked out again: Z = 3 with two electrons would be 1.
    en.nucleo.atomo().ponEtiquetaCarga(QStringLiteral("-4"));
    EXPECT_EQ(etiquetaCarga(), "-4");
}

// The boxes hold 2 + 2 + 6 = 10 electrons, so Z = 9 gives -1 and Z = 11 gives 1, written without a
// plus sign.
TEST_F(VentanaAtomo, laCargaNetaEsZMenosLosElectrones) {
    ponCajas({{1, "2"}, {2, "2"}, {3, "6"}, {0, "9"}});
    EXPECT_EQ(etiquetaCarga(), "-1");
    EXPECT_EQ(en.estado.atomoActual.cargaNeta, -1);
    ponCajas({{0, "11"}});
    EXPECT_EQ(etiquetaCarga(), "1");
    EXPECT_EQ(en.estado.atomoActual.cargaNeta, 1);
}

TEST_F(VentanaAtomo, cerrarlaConResultadosAbiertosApagaSusMenus) {
    en.nucleo.puertos.resultados->creaVentanaResultados()->muestra();
    a->eligeMetodo(5);
    en.ui.respuestas = {RespuestaMensaje::no};
    a->close();
    QApplication::processEvents();
    EXPECT_EQ(mdi->atomo(), nullptr);
    for (const char* h : {"mnuTarea", "mnuVentana", "mnuresultados"}) EXPECT_FALSE(accion(h)->isVisible()) << h;
    EXPECT_FALSE(mdi->panel(2)->isVisible());
    for (const char* d : {"mnuGuardar", "mnuGuardarComo"}) EXPECT_FALSE(accion(d)->isEnabled()) << d;
    en.nucleo.puertos.resultados->creaVentanaResultados()->muestra();
    EXPECT_TRUE(accion("mnuVentana")->isVisible());
}

// The box that has the focus loses it while the window is being destroyed: its leave step
// must not run then (it would write "0" into the emptied box and the atom).
TEST_F(VentanaAtomo, cerrarlaConElFocoEnUnaCajaNoEjecutaSuSalida) {
    CajaNumerica* t = caja(1);
    t->setFocus(Qt::OtherFocusReason);
    QApplication::processEvents();
    QTest::keyClick(t, Qt::Key_Backspace);
    // Emptying the box leaves the atom's occupation at 1, so a leave step run by mistake would be
    // seen in both places, as "0" in the box store and 0 in the record.
    ASSERT_EQ(en.estado.cajas.caja(1), "");
    ASSERT_EQ(ocupacion(1), 1);
    // Deleted directly, without close(), so that the box still has the focus when the window is
    // taken apart.
    delete a;
    QApplication::processEvents();
    EXPECT_EQ(mdi->atomo(), nullptr);
    EXPECT_EQ(en.estado.cajas.caja(1), "");
    EXPECT_EQ(ocupacion(1), 1);
}

// ---- Method options ----

struct CasoMetodo {
    int opcion;
    const char* metodo;
    int antisimetrizado;  // -1: unchanged
    bool comandos;
    bool angstrom;
    bool resultados;
    int scf;  // -1: unchanged
    bool tarea;
    bool btconfig;
};

class Metodo : public VentanaAtomo, public ::testing::WithParamInterface<CasoMetodo> {};

// Three electrons fill the first subshell and put one in the second, so a numerical method shows
// btconfig1 and btconfig2 but not btconfig3, whose subshell is empty.
TEST_P(Metodo, aplicaSuFila) {
    const CasoMetodo& c = GetParam();
    ponCajas({{0, "3"}, {1, "2"}, {2, "1"}});
    // Both start on, so a row with -1 must leave them on, while option 3 must turn both off.
    en.estado.antisimetrizadoPSO = true;
    en.estado.menus.ponScfVisible(true);
    a->eligeMetodo(c.opcion);
    EstadoWorkbench& e = en.estado;
    EXPECT_EQ(e.atomoActual.metodo, c.metodo);
    EXPECT_EQ(e.antisimetrizadoPSO, c.antisimetrizado < 0 ? true : c.antisimetrizado == 1);
    for (const char* m : {"mnuCalcOrbital", "mnuFDRO", "mnuFOR", "mnuFDAOT", "mnuFDAOP"})
        EXPECT_EQ(accion(m)->isVisible(), c.comandos) << m;
    EXPECT_TRUE(accion("mnuCalcAtomo")->isVisible());
    EXPECT_TRUE(accion("mnuFDRT")->isVisible());
    EXPECT_EQ(opcion("optUnidades2")->isEnabled(), c.angstrom);
    EXPECT_EQ(accion("mnuresultados")->isVisible(), c.resultados);
    EXPECT_EQ(accion("mnuscf")->isVisible(), c.scf < 0 ? true : c.scf == 1);
    EXPECT_EQ(accion("mnuTarea")->isEnabled(), c.tarea);
    EXPECT_EQ(boton("btconfig1")->isVisible(), c.btconfig);
    EXPECT_EQ(boton("btconfig2")->isVisible(), c.btconfig);
    EXPECT_FALSE(boton("btconfig3")->isVisible());
    // The analytic methods have no options.
    EXPECT_EQ(boton("cmdOpciones")->isEnabled(), !c.comandos);
}

// Options 3 and 4 write the same method name and differ in the antisymmetrised flag alone, so the
// name cannot tell which of them is chosen. Option 5 turns mnuscf on where they turn it off.
INSTANTIATE_TEST_SUITE_P(Opciones, Metodo,
                         ::testing::Values(CasoMetodo{1, "IND", -1, true, true, false, -1, true, false},
                                           CasoMetodo{2, "STO", -1, true, true, false, -1, true, false},
                                           CasoMetodo{3, "PSO", 0, false, false, true, 0, false, true},
                                           CasoMetodo{4, "PSO", 1, false, false, true, 0, false, true},
                                           CasoMetodo{5, "UHF", -1, false, false, true, 1, false, true}),
                         [](const auto& info) { return "opcion" + std::to_string(info.param.opcion); });

// The unit is picked while method 1 still allows it; method 5 then disables the option, but
// neither its mark nor the record's "Angs" goes back to Bohr.
TEST_F(VentanaAtomo, laUnidadElegidaSeQuedaAunqueSeApague) {
    QTest::mouseClick(opcion("optUnidades2"), Qt::LeftButton);
    a->eligeMetodo(5);
    EXPECT_TRUE(opcion("optUnidades2")->isChecked());
    EXPECT_EQ(en.estado.atomoActual.unidades, "Angs");
}

// eligeUnidad(0) clears both marks and keeps the unknown text in the record, so the click on
// optUnidades1 afterwards is a real change and writes its unit.
TEST_F(VentanaAtomo, unaUnidadDesconocidaNoMarcaNingunaOpcion) {
    en.estado.atomoActual.unidades = "Xyzw";
    a->eligeUnidad(0);
    EXPECT_FALSE(opcion("optUnidades1")->isChecked());
    EXPECT_FALSE(opcion("optUnidades2")->isChecked());
    EXPECT_EQ(en.estado.atomoActual.unidades, "Xyzw");
    QTest::mouseClick(opcion("optUnidades1"), Qt::LeftButton);
    EXPECT_TRUE(opcion("optUnidades1")->isChecked());
    EXPECT_EQ(en.estado.atomoActual.unidades, "Bohr");
}

// Running method 5's step again would put basepred back to true and nfbmod to 0 and disable
// mnuTarea, undoing what the options dialog left. A click on the option already marked must
// therefore not reach the step.
TEST_F(VentanaAtomo, unClicEnElMetodoYaElegidoNoCambiaNada) {
    // On the option's circle: the button is wider than its caption.
    const auto clic = [this](const char* nombre) {
        QRadioButton* o = opcion(QString::fromLatin1(nombre));
        QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(o->height() / 2, o->height() / 2));
    };
    ponCajas({{0, "3"}, {1, "2"}, {2, "1"}});
    clic("optMetodo5");
    EXPECT_EQ(en.estado.atomoActual.metodo, "UHF");
    EXPECT_FALSE(accion("mnuTarea")->isEnabled());
    // As the options dialog's Aceptar leaves them: an edited list, Tarea on.
    EstadoWorkbench& e = en.estado;
    e.baseHartreeFock.basepred = false;
    e.baseHartreeFock.nfbmod = 3;
    e.menus.ponHabilitado(MenuPrincipal::mnuTarea, true);

    clic("optMetodo5");
    EXPECT_TRUE(opcion("optMetodo5")->isChecked());
    EXPECT_TRUE(accion("mnuTarea")->isEnabled());
    EXPECT_FALSE(e.baseHartreeFock.basepred);
    EXPECT_EQ(e.baseHartreeFock.nfbmod, 3);

    // Another option still runs its step.
    clic("optMetodo3");
    EXPECT_EQ(e.atomoActual.metodo, "PSO");
    EXPECT_FALSE(e.antisimetrizadoPSO);
    EXPECT_FALSE(accion("mnuTarea")->isEnabled());
    EXPECT_TRUE(boton("cmdOpciones")->isEnabled());
}

TEST_F(VentanaAtomo, volverAlMetodoUnoDevuelveLosComandos) {
    ponCajas({{1, "2"}, {2, "1"}});
    a->eligeMetodo(5);
    a->eligeMetodo(1);
    EXPECT_FALSE(boton("btconfig1")->isVisible());
    EXPECT_TRUE(accion("mnuCalcOrbital")->isVisible());
    EXPECT_FALSE(accion("mnuresultados")->isVisible());
    EXPECT_TRUE(accion("mnuTarea")->isEnabled());
}

// The menus belong to the main window and outlive the atom window, so replacing a Hartree-Fock
// atom has to reset them for the new atom's method 1.
TEST_F(VentanaAtomo, unAtomoNuevoTrasHartreeFockVuelveALosComandosDelMetodoUno) {
    a->eligeMetodo(5);
    en.ui.respuestas = {RespuestaMensaje::no};
    QTest::keyClick(mdi.get(), Qt::Key_N, Qt::ControlModifier);
    for (const char* m : {"mnuCalcOrbital", "mnuFDRO", "mnuFOR", "mnuFDAOT", "mnuFDAOP"})
        EXPECT_TRUE(accion(m)->isVisible()) << m;
    EXPECT_FALSE(accion("mnuresultados")->isVisible());
    EXPECT_TRUE(accion("mnuTarea")->isEnabled());
}

// A chosen arrangement returns to the default, 1, when the box comes to hold the exact text of its
// group: "3" in box 3 for mnup3. The comparison is with the text and not the number, so "05"
// records 5 and leaves mnud5 at 2.
TEST_F(VentanaAtomo, elArregloPorDefectoSigueAlTextoExacto) {
    MenusArreglo& m = en.estado.arreglos;
    // The box holds one character: the first digit is selected or cleared before the second.
    for (const bool vaciar : {false, true}) {
        a->caja(3)->setText(QStringLiteral("0"));
        a->caja(3)->selectAll();
        m.marca(GrupoArreglo::mnup3, 2);
        teclea(a->caja(3), QStringLiteral("2"));
        if (vaciar) {
            a->caja(3)->end(false);
            QTest::keyClick(a->caja(3), Qt::Key_Backspace);
            EXPECT_EQ(a->caja(3)->text(), "") << vaciar;
        } else {
            a->caja(3)->selectAll();
        }
        QTest::keyClicks(a->caja(3), QStringLiteral("3"));
        EXPECT_EQ(a->caja(3)->text(), "3") << vaciar;
        EXPECT_EQ(ocupacion(3), 3) << vaciar;
        EXPECT_EQ(m.marcado(GrupoArreglo::mnup3), 1) << vaciar;
    }

    m.marca(GrupoArreglo::mnud5, 2);
    teclea(a->caja(6), QStringLiteral("05"));
    EXPECT_EQ(m.marcado(GrupoArreglo::mnud5), 2);
    EXPECT_EQ(ocupacion(6), 5);

    // Choosing a method also returns the arrangement to the default while box 3 still holds "3".
    m.marca(GrupoArreglo::mnup3, 2);
    a->eligeMetodo(2);
    EXPECT_EQ(m.marcado(GrupoArreglo::mnup3), 1);
}

// ---- Configuration check and basis values ----

TEST_F(VentanaAtomo, hartreeFockPredefinidoReconstruyeSuListaPorCodigo) {
    // Codes 1 to 3 name lists the program builds, so each Z change calls the builder once and the
    // fake returns as many functions as the code. Code 4 marks a user list: no call is made and
    // nfb stays 0, though nfbmod and mnuTarea are reset all the same.
    for (int tipo = 1; tipo <= 4; ++tipo) {
        a->eligeMetodo(5);
        EstadoWorkbench& e = en.estado;
        e.baseHartreeFock.basepred = true;
        e.baseHartreeFock.tipobase = static_cast<std::int16_t>(tipo);
        e.baseHartreeFock.nfb = 0;
        e.baseHartreeFock.nfbmod = 5;
        e.menus.ponHabilitado(MenuPrincipal::mnuTarea, true);
        en.bases.llamadas = 0;
        // Z goes 6, 7, 8, 9 over the passes, so each pass is a real change of text and runs the
        // step.
        a->cajaZ()->setText(QString::number(5 + tipo));
        EXPECT_EQ(en.bases.llamadas, tipo <= 3 ? 1 : 0) << tipo;
        EXPECT_EQ(e.baseHartreeFock.nfb, tipo <= 3 ? tipo : 0) << tipo;  // the fake builds `tipo` functions
        EXPECT_EQ(e.baseProductoOrbitales.nfb, 0);
        EXPECT_EQ(e.baseHartreeFock.nfbmod, 0);
        EXPECT_FALSE(accion("mnuTarea")->isEnabled());
    }
}

// With basepred off, an occupation change builds nothing. The code goes from 2 to 4, the user
// list's, nfbmod returns to 0 and mnuTarea is disabled, as for a predefined list.
TEST_F(VentanaAtomo, unaListaDeUsuarioNoSeReconstruye) {
    a->eligeMetodo(5);
    EstadoWorkbench& e = en.estado;
    e.baseHartreeFock.basepred = false;
    e.baseHartreeFock.tipobase = 2;
    en.bases.llamadas = 0;
    ponCajas({{2, "1"}});
    EXPECT_EQ(en.bases.llamadas, 0);
    EXPECT_EQ(e.baseHartreeFock.tipobase, 4);
    EXPECT_EQ(e.baseHartreeFock.nfbmod, 0);
    EXPECT_FALSE(accion("mnuTarea")->isEnabled());
}

// The method decides which of the two basis records is rebuilt: under method 3 the product one
// gets the fake's 3 functions and the Hartree-Fock one stays at 0.
TEST_F(VentanaAtomo, productoPredefinidoReconstruyeLaListaDeProducto) {
    a->eligeMetodo(3);
    EstadoWorkbench& e = en.estado;
    e.baseProductoOrbitales.basepred = true;
    e.baseProductoOrbitales.tipobase = 3;
    e.baseProductoOrbitales.nfbmod = 2;
    en.bases.llamadas = 0;
    ponCajas({{0, "6"}});
    EXPECT_EQ(en.bases.llamadas, 1);
    EXPECT_EQ(e.baseProductoOrbitales.nfb, 3);
    EXPECT_EQ(e.baseHartreeFock.nfb, 0);
    EXPECT_EQ(e.baseProductoOrbitales.nfbmod, 0);
    EXPECT_FALSE(accion("mnuTarea")->isEnabled());
}

// The full first subshell gives one alpha and one beta electron and the lone electron of the
// second is alpha, so there are 2 and 1. The matrices follow these counts, 2 by 1 and 1 by 1, with
// no call to the basis builder.
TEST_F(VentanaAtomo, productoDeUsuarioDaCoeficientesCeroPorOrbital) {
    ponCajas({{0, "3"}, {1, "2"}});
    a->eligeMetodo(3);
    EstadoWorkbench& e = en.estado;
    e.baseProductoOrbitales.basepred = false;
    en.bases.llamadas = 0;
    ponCajas({{2, "1"}});
    EXPECT_EQ(en.bases.llamadas, 0);
    EXPECT_EQ(e.baseProductoOrbitales.tipobase, 4);
    EXPECT_EQ(e.nElecAlfa, 2);
    EXPECT_EQ(e.nElecBeta, 1);
    EXPECT_EQ(e.atomoActual.coefAlfa, MatrizReal(2, 1));
    EXPECT_EQ(e.atomoActual.coefBeta, MatrizReal(1, 1));
}

// With one electron there is no beta orbital to size the matrix for, so the 3 by 2 shape given
// beforehand must survive, while the alpha matrix becomes 1 by 1. Changing Z alone is enough to
// run this step.
TEST_F(VentanaAtomo, sinElectronesBetaLaMatrizBetaConservaSuForma) {
    a->eligeMetodo(3);
    EstadoWorkbench& e = en.estado;
    e.baseProductoOrbitales.basepred = false;
    e.atomoActual.coefBeta.recrea(3, 2);
    ponCajas({{0, "2"}});
    EXPECT_EQ(e.nElecAlfa, 1);
    EXPECT_EQ(e.nElecBeta, 0);
    EXPECT_EQ(e.atomoActual.coefAlfa, MatrizReal(1, 1));
    EXPECT_EQ(e.atomoActual.coefBeta.filas(), 3);
    EXPECT_EQ(e.atomoActual.coefBeta.columnas(), 2);
}

// For methods 1 and 2 a box change neither calls the builder nor disables mnuTarea. Going on to
// method 5 sets basepred and clears nfbmod, but keeps code 2 and builds nothing by itself.
TEST_F(VentanaAtomo, losMetodosAnaliticosNoTocanLaBase) {
    EstadoWorkbench& e = en.estado;
    for (int opcionAnalitica : {1, 2}) {
        a->eligeMetodo(opcionAnalitica);
        e.menus.ponHabilitado(MenuPrincipal::mnuTarea, true);
        en.bases.llamadas = 0;
        ponCajas({{0, opcionAnalitica == 1 ? "6" : "7"}});
        EXPECT_EQ(en.bases.llamadas, 0);
        EXPECT_TRUE(accion("mnuTarea")->isEnabled());
    }
    a->eligeMetodo(1);
    e.baseHartreeFock.basepred = false;
    e.baseHartreeFock.nfbmod = 3;
    e.baseHartreeFock.tipobase = 2;
    en.bases.llamadas = 0;
    a->eligeMetodo(5);
    EXPECT_EQ(en.bases.llamadas, 0);
    EXPECT_TRUE(e.baseHartreeFock.basepred);
    EXPECT_EQ(e.baseHartreeFock.nfbmod, 0);
    EXPECT_EQ(e.baseHartreeFock.tipobase, 2);
}

TEST_F(VentanaAtomo, pasarEntreLosDosProductosSoloCambiaElAntisimetrizado) {
    EstadoWorkbench& e = en.estado;
    for (auto [opcionProducto, antisimetrizado] : {std::pair{3, false}, std::pair{4, true}, std::pair{3, false}}) {
        a->eligeMetodo(opcionProducto);
        EXPECT_EQ(e.antisimetrizadoPSO, antisimetrizado);
        EXPECT_EQ(e.atomoActual.metodo, "PSO");
        EXPECT_TRUE(e.baseProductoOrbitales.basepred);
        EXPECT_EQ(e.baseProductoOrbitales.nfbmod, 0);
        EXPECT_TRUE(accion("mnuresultados")->isVisible());
        EXPECT_FALSE(accion("mnuscf")->isVisible());
    }
}

TEST_F(VentanaAtomo, unDocumentoHartreeFockTraeSuListaSinReconstruir) {
    // Save a Hartree-Fock atom with basis code 2, then open it into a fresh window.
    a->eligeMetodo(5);
    EstadoWorkbench& e = en.estado;
    e.baseHartreeFock.basepred = true;
    e.baseHartreeFock.tipobase = 2;
    e.baseHartreeFock.fb.redimensiona(2);
    e.baseHartreeFock.fb[1].alfa = 1.5;
    e.baseHartreeFock.fb[2].alfa = 2.5;
    e.baseHartreeFock.nfb = 2;
    const QString ruta = en.archivo("he.ato");
    en.ui.respuestasDialogo = {ruta};
    dispara("mnuGuardarComo");
    ASSERT_TRUE(QFile::exists(ruta));

    en.ui.respuestas = {RespuestaMensaje::no};
    dispara("mnuAtomo");
    // Emptied so that the two functions found later can come only from the file.
    e.baseHartreeFock.fb = ListaBase();
    e.baseHartreeFock.nfb = 0;
    en.bases.llamadas = 0;
    en.ui.respuestasDialogo = {ruta};
    dispara("mnuAbrir");
    // Opening sets the method and the boxes, changes that would rebuild a predefined list when
    // made by hand; here the list read must stand, so the builder is not called.
    EXPECT_EQ(en.bases.llamadas, 0);
    EXPECT_EQ(e.atomoActual.metodo, "UHF");
    ASSERT_EQ(e.baseHartreeFock.fb.cuenta(), 2);
    EXPECT_EQ(e.baseHartreeFock.fb[2].alfa, 2.5);
    EXPECT_EQ(mdi->atomo()->windowTitle(), ruta);
    EXPECT_TRUE(mdi->atomo()->findChild<QRadioButton*>("optMetodo5")->isChecked());
    // The rebuild is held back for the reading only: the next change of Z builds once, as the list
    // read is a predefined one.
    mdi->atomo()->cajaZ()->setText(QStringLiteral("6"));
    EXPECT_EQ(en.bases.llamadas, 1);
}

// ---- New atom ----

TEST_F(Ventanas, ctrlNSinVentanaAtomoAbreUnaNueva) {
    arranca();
    QTest::keyClick(mdi.get(), Qt::Key_N, Qt::ControlModifier);
    Atomo* nuevo = mdi->atomo();
    ASSERT_NE(nuevo, nullptr);
    EXPECT_EQ(nuevo->cajaZ()->text(), "1");
    EXPECT_EQ(nuevo->caja(1)->text(), "1");
    EXPECT_TRUE(nuevo->findChild<QRadioButton*>("optMetodo1")->isChecked());
    EXPECT_TRUE(accion("mnuTarea")->isVisible());
    EXPECT_TRUE(accion("mnuTarea")->isEnabled());
}

// Cancel keeps the window and its data, but the command still enables mnuTarea; it is disabled
// beforehand to show that.
TEST_F(VentanaAtomo, ctrlNConCancelarConservaLaVentana) {
    ponCajas({{0, "6"}});
    en.nucleo.atomo().ponCaption(QStringLiteral("/x/c.ato"));
    en.estado.menus.ponHabilitado(MenuPrincipal::mnuTarea, false);
    en.ui.respuestas = {RespuestaMensaje::cancelar};
    dispara("mnuAtomo");
    EXPECT_EQ(mdi->atomo(), a);
    EXPECT_EQ(a->cajaZ()->text(), "6");
    EXPECT_EQ(en.estado.atomoActual.cargaNuclear, 6);
    EXPECT_TRUE(accion("mnuTarea")->isEnabled());
    ASSERT_EQ(en.ui.mensajes.size(), 1u);
    EXPECT_EQ(en.ui.mensajes[0].texto, "T100");
    // The box asks about the atom window, and says so in its title.
    EXPECT_EQ(en.ui.mensajes[0].titulo, "/x/c.ato");
}

// Answering no drops the atom and what is tied to it: Z = 6 with method 2 and a document path
// gives way to Z = 1, "IND", an empty path and the caption T76.
TEST_F(VentanaAtomo, ctrlNConNoDejaElAtomoPorDefecto) {
    ponCajas({{0, "6"}, {1, "2"}, {2, "2"}, {3, "2"}});
    a->eligeMetodo(2);
    en.estado.rutaDocumentoAtomo = QStringLiteral("/x/c.ato");
    en.ui.respuestas = {RespuestaMensaje::no};
    dispara("mnuAtomo");
    QApplication::processEvents();
    ASSERT_NE(mdi->atomo(), nullptr);
    EXPECT_NE(mdi->atomo(), a);
    const DatosAtomo& r = en.estado.atomoActual;
    EXPECT_EQ(r.metodo, "IND");
    EXPECT_EQ(r.cargaNuclear, 1);
    for (int k = 1; k <= kSubcapas; ++k) EXPECT_EQ(r.ocupacion[static_cast<std::size_t>(k)], k == 1 ? 1 : 0);
    EXPECT_TRUE(en.estado.rutaDocumentoAtomo.isEmpty());
    EXPECT_EQ(mdi->atomo()->windowTitle(), "T76");
}

// No dialog answer is queued, which counts as a cancelled dialog. The answer yes then saves
// nothing, and the window must stay, or the unsaved atom would be lost.
TEST_F(VentanaAtomo, ctrlNConSiYSinNombreNoCierraLaVentana) {
    ponCajas({{0, "6"}});
    en.ui.respuestas = {RespuestaMensaje::si};
    dispara("mnuAtomo");  // the save dialog is cancelled
    EXPECT_EQ(mdi->atomo(), a);
    EXPECT_EQ(a->cajaZ()->text(), "6");
    ASSERT_EQ(en.ui.peticiones.size(), 1u);
    EXPECT_EQ(en.ui.peticiones[0].titulo, "T202");
}

TEST_F(VentanaAtomo, ctrlNConSiGuardaYAbreUnaNueva) {
    ponCajas({{0, "6"}});
    const QString ruta = en.archivo("c.ato");
    en.ui.respuestas = {RespuestaMensaje::si};
    en.ui.respuestasDialogo = {ruta};
    dispara("mnuAtomo");
    EXPECT_TRUE(QFile::exists(ruta));
    ASSERT_NE(mdi->atomo(), nullptr);
    EXPECT_NE(mdi->atomo(), a);
    EXPECT_EQ(mdi->atomo()->cajaZ()->text(), "1");
}

TEST_F(VentanaAtomo, guardarTrasGuardarComoNoPreguntaElNombre) {
    const QString ruta = en.archivo("h.ato");
    en.ui.respuestasDialogo = {ruta};
    dispara("mnuGuardarComo");
    ASSERT_TRUE(QFile::exists(ruta));
    // Removed so that finding the file again proves that Ctrl+G wrote it; the one dialog counted
    // below is the earlier Save as.
    QFile::remove(ruta);
    ponCajas({{0, "2"}});
    QTest::keyClick(mdi.get(), Qt::Key_G, Qt::ControlModifier);
    EXPECT_EQ(en.ui.peticiones.size(), 1u);
    EXPECT_TRUE(QFile::exists(ruta));
    EXPECT_EQ(en.estado.rutaDocumentoAtomo, ruta);
    EXPECT_EQ(a->windowTitle(), ruta);
}

// An atom as it was just saved (by Save as or Ctrl+G) or read closes without the save
// question; a change made after that brings the question back.
TEST_F(VentanaAtomo, unAtomoRecienGuardadoOLeidoSeCierraSinPreguntar) {
    const QString ruta = en.archivo("c.ato");
    ponCajas({{0, "6"}, {1, "2"}, {2, "2"}, {3, "2"}});
    en.ui.respuestasDialogo = {ruta};
    dispara("mnuGuardarComo");
    ponCajas({{0, "7"}, {3, "3"}});
    QTest::keyClick(mdi.get(), Qt::Key_G, Qt::ControlModifier);
    ASSERT_EQ(en.estado.rutaDocumentoAtomo, ruta);
    en.ui.mensajes.clear();
    // A cancel lies ready as a trap: were the question asked, it would keep the old window and the
    // check for a new one would fail.
    en.ui.respuestas = {RespuestaMensaje::cancelar};
    dispara("mnuAtomo");
    EXPECT_TRUE(en.ui.mensajes.empty());
    ASSERT_NE(mdi->atomo(), nullptr);
    EXPECT_NE(mdi->atomo(), a);
    // A fresh, untitled atom still asks.
    dispara("mnuAtomo");
    EXPECT_EQ(mensajesMostrados(), std::vector<int>{100});

    en.ui.mensajes.clear();
    en.ui.respuestas.clear();
    en.ui.respuestasDialogo = {ruta};
    dispara("mnuAbrir");
    ASSERT_EQ(en.estado.atomoActual.cargaNuclear, 7);
    Atomo* leido = mdi->atomo();
    en.ui.respuestas = {RespuestaMensaje::cancelar};
    dispara("mnuAtomo");
    EXPECT_TRUE(en.ui.mensajes.empty());
    EXPECT_NE(mdi->atomo(), leido);

    en.ui.respuestasDialogo = {ruta};
    dispara("mnuAbrir");
    leido = mdi->atomo();
    // The change from 7 to 8 makes the atom differ from the file it was read from, so message 100
    // comes back and the cancel keeps the window.
    leido->cajaZ()->setText(QStringLiteral("8"));
    en.ui.respuestas = {RespuestaMensaje::cancelar};
    dispara("mnuAtomo");
    EXPECT_EQ(mensajesMostrados(), std::vector<int>{100});
    EXPECT_EQ(mdi->atomo(), leido);
}

}  // namespace
}  // namespace quorvex
