/*
 * Drives the print-option items, the arrangement popups and the method's options dialogs through
 * the real main window and one atom window. User actions go in as triggered menu actions, text set
 * in the boxes and simulated clicks or keys; the checks compare the stored state with what the
 * menus show. Start-up must finish and the atom window must exist before any of this, which the
 * shared fixture sees to. Tests that open a modal dialog queue their reaction first, because the
 * click returns only once the dialog has closed.
 */
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

#include "entorno_ventanas.h"
#include "frmpsoopt.h"
#include "frmuhfopt.h"
#include "hijos_ventana.h"

namespace quorvex {
namespace {

using prueba::Ventanas;

class MenusOpciones : public Ventanas {
protected:
    void SetUp() override {
        arranca();
        a = nuevoAtomo();
    }
    // Reads the stored mark, not the menu action, so a test can check separately that the two
    // agree.
    bool marcada(MarcaImpresion m) const { return en.estado.marcasImpresion.marcada(m); }
    // Check states in menu order: index 0 is arrangement 1, so {false, true} means arrangement 2
    // is marked.
    static std::vector<bool> marcas(QMenu* menu) {
        std::vector<bool> r;
        for (QAction* item : menu->actions()) r.push_back(item->isChecked());
        return r;
    }
    // Opens subshell k's popup with its button, as the user does.
    QMenu* abrePopup(int k) {
        // The click returns with the popup still open, which is how it can be picked up as the
        // active popup. It is closed before returning so that it does not grab later input; its
        // actions can still be triggered. The result is null when no menu opened.
        QTest::mouseClick(prueba::hijo<QPushButton>(a, "btconfig", k), Qt::LeftButton);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu) menu->close();
        return menu;
    }

    Atomo* a = nullptr;
};

// The items "all results" dims: one per print option.
constexpr const char* kMatrices[] = {"mnusol", "mnuh", "mnut", "mnuv", "mnux", "mnuj", "mnuscf"};
// Ties the list to the number of print options: a new option stops the build until its item is
// listed here.
static_assert(std::size(kMatrices) == intercambio::kOpcionesImpresion);

// Dimming and marking are independent. With mnux and mnuj marked, the first mnurestot disables all
// seven items but leaves both checks in place. The second enables them again, with mnux still
// marked and mnusol still not.
TEST_F(MenusOpciones, resultadosTotalesAtenuaLasSieteSinQuitarSusMarcas) {
    a->eligeMetodo(5);  // every item shown (a hidden item is never enabled)
    dispara("mnux");
    dispara("mnuj");
    EXPECT_TRUE(marcada(MarcaImpresion::mnux));
    EXPECT_TRUE(accion("mnux")->isChecked());

    dispara("mnurestot");
    EXPECT_TRUE(marcada(MarcaImpresion::mnurestot));
    for (const char* m : kMatrices) EXPECT_FALSE(accion(m)->isEnabled()) << m;
    EXPECT_TRUE(accion("mnux")->isChecked());
    EXPECT_TRUE(accion("mnuj")->isChecked());

    dispara("mnurestot");
    EXPECT_FALSE(accion("mnurestot")->isChecked());
    for (const char* m : kMatrices) EXPECT_TRUE(accion(m)->isEnabled()) << m;
    EXPECT_TRUE(marcada(MarcaImpresion::mnux));
    EXPECT_FALSE(marcada(MarcaImpresion::mnusol));

    // This works only because the items are enabled again: triggering a disabled action does
    // nothing.
    dispara("mnux");
    EXPECT_FALSE(marcada(MarcaImpresion::mnux));
    EXPECT_FALSE(accion("mnux")->isChecked());
}

// Each item of the results menu inverts its own mark and no other.
TEST_F(MenusOpciones, cadaOpcionDeImpresionCambiaSuPropiaMarca) {
    a->eligeMetodo(5);
    const std::pair<const char*, MarcaImpresion> items[] = {
        {"mnurestot", MarcaImpresion::mnurestot}, {"mnusol", MarcaImpresion::mnusol}, {"mnuh", MarcaImpresion::mnuh},
        {"mnut", MarcaImpresion::mnut},           {"mnuv", MarcaImpresion::mnuv},     {"mnux", MarcaImpresion::mnux},
        {"mnuj", MarcaImpresion::mnuj},           {"mnuscf", MarcaImpresion::mnuscf}};
    // One more than the print options, since mnurestot has a mark of its own but is not one of the
    // items it dims.
    static_assert(std::size(items) == intercambio::kOpcionesImpresion + 1);
    for (const auto& [nombre, marca] : items) {
        std::vector<bool> antes;
        for (const auto& item : items) antes.push_back(marcada(item.second));
        dispara(nombre);
        // The inequality acts as an exclusive or: the triggered item's mark must be the opposite
        // of before, the others unchanged. With all marks clear, triggering mnux expects true at
        // index 5 and false elsewhere.
        for (std::size_t i = 0; i < std::size(items); ++i)
            EXPECT_EQ(marcada(items[i].second), antes[i] != (items[i].second == marca)) << nombre << " " << i;
        // Back as it was, so that the next item starts enabled.
        dispara(nombre);
    }
}

TEST_F(MenusOpciones, unaMarcaPuestaPorElAlmacenSeVeEnElMenu) {
    // As the atom-document reader sets them.
    en.estado.marcasImpresion.ponMarca(MarcaImpresion::mnuscf, true);
    // Nothing refreshes the menu in between, so setting the mark in the store must reach the
    // action by itself.
    EXPECT_TRUE(accion("mnuscf")->isChecked());
    en.estado.marcasImpresion.ponMarca(MarcaImpresion::mnurestot, true);
    EXPECT_FALSE(accion("mnusol")->isEnabled());
}

// Subshell type and electron count pick a group of arrangements, and item, counted from 1, picks
// one in it. The signs in a caption add up to the electron count: p with 4 electrons, item 1, is
// "¡!  ¡  ¡", three alpha and one beta. Empty orbitals leave no sign.
struct CasoCaption {
    TipoSubcapa tipo;
    int electrones;
    int item;
    const char* caption;  // as designed, without trailing blanks
};

// Needs no window or core, as the caption depends on the three arguments alone.
class CaptionsArreglo : public ::testing::TestWithParam<CasoCaption> {};

TEST_P(CaptionsArreglo, unaExclamacionAbiertaPorAlfaYUnaCerradaPorBeta) {
    const CasoCaption& c = GetParam();
    EXPECT_EQ(captionArreglo(c.tipo, c.electrones, c.item), QString::fromUtf8(c.caption));
}

// Where a count appears with two items, the later one pairs more electrons: p with 2 goes from "¡
// ¡" to "¡!".
INSTANTIATE_TEST_SUITE_P(
    Arreglos, CaptionsArreglo,
    ::testing::Values(CasoCaption{TipoSubcapa::s, 1, 1, "¡"}, CasoCaption{TipoSubcapa::s, 2, 1, "¡!"},
                      CasoCaption{TipoSubcapa::p, 2, 1, "¡  ¡"}, CasoCaption{TipoSubcapa::p, 2, 2, "¡!"},
                      CasoCaption{TipoSubcapa::p, 3, 2, "¡!  ¡"}, CasoCaption{TipoSubcapa::p, 4, 1, "¡!  ¡  ¡"},
                      CasoCaption{TipoSubcapa::p, 4, 2, "¡!  ¡!"}, CasoCaption{TipoSubcapa::p, 6, 1, "¡!  ¡!  ¡!"},
                      CasoCaption{TipoSubcapa::d, 4, 3, "¡!  ¡!"}, CasoCaption{TipoSubcapa::d, 5, 1, "¡  ¡  ¡  ¡  ¡"},
                      CasoCaption{TipoSubcapa::d, 6, 2, "¡!  ¡!  ¡  ¡"},
                      CasoCaption{TipoSubcapa::d, 8, 1, "¡!  ¡!  ¡!  ¡  ¡"},
                      CasoCaption{TipoSubcapa::d, 9, 1, "¡!  ¡!  ¡!  ¡!  ¡"}));

TEST_F(MenusOpciones, elBotonDeArregloAbreElMenuDeSuOcupacionConElPrimeroMarcado) {
    a->eligeMetodo(5);
    a->caja(3)->setText(QStringLiteral("3"));
    ASSERT_TRUE(prueba::hijo<QPushButton>(a, "btconfig", 3)->isVisible());
    QMenu* menu = abrePopup(3);
    ASSERT_NE(menu, nullptr);
    // The popup is the main window's own menu for that type and count, so a mark set through
    // either pointer shows in both.
    EXPECT_EQ(menu, mdi->menuArreglo(TipoSubcapa::p, 3));
    EXPECT_EQ(marcas(menu), (std::vector<bool>{true, false}));

    // A one-item count shows its one arrangement, marked; a click changes nothing.
    a->caja(1)->setText(QStringLiteral("2"));
    QMenu* s = abrePopup(1);
    ASSERT_NE(s, nullptr);
    s->actions()[0]->trigger();
    EXPECT_EQ(marcas(s), std::vector<bool>{true});
}

// The boxes hold 2, 2 and 3 electrons. Arrangement 2 of p3 is "¡!  ¡", giving 1+1+2 = 4 alpha and
// 1+1+1 = 3 beta. Arrangement 1 has three unpaired alpha electrons, giving 5 and 2.
TEST_F(MenusOpciones, elegirUnArregloMueveLaMarcaYRecuentaLosElectrones) {
    for (int k = 1; k <= 3; ++k) a->caja(k)->setText(k == 3 ? QStringLiteral("3") : QStringLiteral("2"));
    a->eligeMetodo(3);
    en.estado.baseProductoOrbitales.basepred = false;
    QMenu* menu = mdi->menuArreglo(TipoSubcapa::p, 3);

    menu->actions()[1]->trigger();
    EXPECT_EQ(en.estado.arreglos.marcado(GrupoArreglo::mnup3), 2);
    EXPECT_EQ(marcas(menu), (std::vector<bool>{false, true}));
    // 1s and 2s paired, 2p as alpha-beta, alpha, empty.
    EXPECT_EQ(en.estado.nElecAlfa, 4);
    EXPECT_EQ(en.estado.nElecBeta, 3);
    // The alpha coefficients must follow the new count: 4 rows for 4 alpha electrons.
    EXPECT_EQ(en.estado.atomoActual.coefAlfa.filas(), 4);

    // The marked item clicked again keeps its mark and still runs the check.
    en.estado.menus.ponHabilitado(MenuPrincipal::mnuTarea, true);
    // mnuTarea was enabled by hand just above, so finding it disabled afterwards shows that the
    // check ran although the mark did not move.
    menu->actions()[1]->trigger();
    EXPECT_EQ(marcas(menu), (std::vector<bool>{false, true}));
    EXPECT_FALSE(accion("mnuTarea")->isEnabled());

    menu->actions()[0]->trigger();
    EXPECT_EQ(en.estado.nElecAlfa, 5);
    EXPECT_EQ(en.estado.nElecBeta, 2);
}

struct CasoOpciones {
    int metodo;
    bool habilitado;
    const char* dialogo;  // class of the modal dialog, or nothing
};

// The fixture already derives from ::testing::Test, so the parameter comes through
// WithParamInterface; TestWithParam would bring in a second Test base.
class BotonOpciones : public MenusOpciones, public ::testing::WithParamInterface<CasoOpciones> {};

TEST_P(BotonOpciones, abreElDialogoDelMetodoYAceptarHabilitaTarea) {
    const CasoOpciones& c = GetParam();
    a->cajaZ()->setText(QStringLiteral("6"));
    for (int k = 1; k <= 3; ++k) a->caja(k)->setText(QStringLiteral("2"));
    a->eligeMetodo(c.metodo);
    EXPECT_EQ(prueba::hijo<QPushButton>(a, "cmdOpciones")->isEnabled(), c.habilitado);
    // A disabled button opens nothing, and a queued enModal would then fail for want of a modal
    // dialog.
    if (!c.habilitado) return;
    EXPECT_FALSE(accion("mnuTarea")->isEnabled());

    QString abierto;
    // Queued before the click, since the dialog holds the click until it closes; the timer fires
    // inside the dialog's own event loop. The captured string outlives the callback for the same
    // reason.
    enModal([&abierto](QWidget* w) {
        abierto = QString::fromLatin1(w->metaObject()->className());
        auto* d = qobject_cast<opciones::DialogoOpciones*>(w);
        ASSERT_NE(d, nullptr);
        d->cmdAceptar_Click();
    });
    QTest::mouseClick(prueba::hijo<QPushButton>(a, "cmdOpciones"), Qt::LeftButton);
    EXPECT_EQ(abierto, QString::fromLatin1(c.dialogo));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(accion("mnuTarea")->isEnabled());
}

// Methods 3 and 4 share one dialog class. The names carry their namespaces because className()
// returns them qualified.
INSTANTIATE_TEST_SUITE_P(Metodos, BotonOpciones,
                         ::testing::Values(CasoOpciones{1, false, ""}, CasoOpciones{2, false, ""},
                                           CasoOpciones{3, true, "quorvex::opciones::frmPSOOpt"},
                                           CasoOpciones{4, true, "quorvex::opciones::frmPSOOpt"},
                                           CasoOpciones{5, true, "quorvex::opciones::frmUHFOpt"}));

class EnterEnOpciones : public MenusOpciones, public ::testing::WithParamInterface<int> {};

TEST_P(EnterEnOpciones, pulsaAceptar) {
    a->cajaZ()->setText(QStringLiteral("6"));
    for (int k = 1; k <= 3; ++k) a->caja(k)->setText(QStringLiteral("2"));
    a->eligeMetodo(GetParam());
    // Task must start disabled, or finding it enabled at the end would not prove that Enter
    // accepted the dialog.
    ASSERT_FALSE(accion("mnuTarea")->isEnabled());
    enModal([](QWidget* w) {
        auto* d = qobject_cast<opciones::DialogoOpciones*>(w);
        ASSERT_NE(d, nullptr);
        // The key goes where the focus is, or to the first option, which passes it on.
        QWidget* foco = QApplication::focusWidget();
        const char* si = d->objectName() == QLatin1String("frmPSOOpt") ? "optPSOSi" : "optUHFSi";
        // The focus widget can be null or belong to another window, so it gets the key only when
        // it lies inside this dialog.
        QTest::keyClick(foco && d->isAncestorOf(foco) ? foco : prueba::hijo<QRadioButton>(d, si), Qt::Key_Return);
        // Without a default button the dialog would wait: close it without Aceptar.
        if (d->isVisible()) d->close();
    });
    // Returns once the dialog has closed, by Enter or by the fallback close. After the fallback
    // Task stays disabled, so a missed key shows as a failed check below instead of a hang.
    QTest::mouseClick(prueba::hijo<QPushButton>(a, "cmdOpciones"), Qt::LeftButton);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(accion("mnuTarea")->isEnabled());
}

// One method for each of the two dialog classes.
INSTANTIATE_TEST_SUITE_P(Metodos, EnterEnOpciones, ::testing::Values(3, 5));

}  // namespace
}  // namespace quorvex
