// The options dialogs on the screen they open on: each mode of each dialog, in both
// languages of the shipped language file, lies whole on the screen's free area with
// "Aceptar" in view, and every control it shows can be scrolled into view, and it comes back
// whole when placed partly off the screen. ctest runs the program on the offscreen platform's
// own screen and again on a 1366 x 768 and a 1600 x 1000 screen at a scale factor of 2, both
// as a screen of twice the dots per inch and through QT_SCALE_FACTOR (tests/support/pantallas).
#include "dialogo_opciones.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

#include "../core/atomo_prueba.h"
#include "fakes_nucleo.h"
#include "frmpsoopt.h"
#include "frmuhfopt.h"
#include "hijos_ventana.h"
#include "idioma_prueba.h"

namespace quorvex::opciones {
namespace {

// A control the user works with; the parts inside one (a table's scroll bars, a spin
// box's line) come with it.
bool esControl(const QWidget* w) {
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSpinBox*>(w) ||
           qobject_cast<const QTabBar*>(w) || qobject_cast<const QAbstractItemView*>(w);
}

bool dentroDeOtroControl(const QWidget* w) {
    for (const QWidget* p = w->parentWidget(); p && !p->isWindow(); p = p->parentWidget())
        if (esControl(p)) return true;
    return false;
}

struct CasoPantalla {
    const char* idioma;
    bool producto;
    bool edicion;
};

class EnPantalla : public ::testing::TestWithParam<CasoPantalla> {
protected:
    EnPantalla() {
        prueba::escribeBytes(env.estado.rutaIdioma,
                             prueba::leeBytes(QStringLiteral(QUORVEX_SOURCE_DIR "/resources/idioma.lng")));
        env.estado.idiomaActual = QString::fromUtf8(GetParam().idioma);
        e.aplicaDefectosHF();
        prueba::ponAtomo(e, 6, prueba::kCarbono);
        e.cajas.ponEtiquetaCarga(QStringLiteral("0"));
        e.baseHartreeFock.basepred = e.baseProductoOrbitales.basepred = !GetParam().edicion;
        e.baseHartreeFock.tipobase = e.baseProductoOrbitales.tipobase = 1;
    }

    prueba::EntornoNucleo env;
    EstadoWorkbench& e = env.estado;
};

TEST_P(EnPantalla, cadaControlSeAlcanzaConAceptarALaVista) {
    const CasoPantalla& c = GetParam();
    std::unique_ptr<DialogoOpciones> d;
    if (c.producto)
        d = std::make_unique<frmPSOOpt>(env.nucleo, env.bases);
    else
        d = std::make_unique<frmUHFOpt>(env.nucleo, env.bases);
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(d.get()));
    ASSERT_EQ(prueba::hijo<QRadioButton>(d, c.producto ? "optPSONo" : "optUHFNo")->isChecked(), c.edicion);

    const QRect libre = d->screen()->availableGeometry();
    EXPECT_TRUE(libre.contains(d->frameGeometry()))
        << d->frameGeometry().width() << "x" << d->frameGeometry().height() << " at " << d->frameGeometry().x() << ","
        << d->frameGeometry().y() << " on a free area of " << libre.width() << "x" << libre.height();
    const QPushButton* aceptar = d->cmdAceptar();
    EXPECT_TRUE(aceptar->isVisible() && prueba::seVeEntero(aceptar));

    auto* vista = prueba::hijo<QScrollArea>(d, "vistaOpciones");
    int controles = 0;
    for (QWidget* w : vista->widget()->findChildren<QWidget*>()) {
        if (!w->isVisible() || !esControl(w) || dentroDeOtroControl(w)) continue;
        ++controles;
        vista->ensureWidgetVisible(w, 0, 0);
        QApplication::processEvents();
        EXPECT_TRUE(prueba::seVeEntero(w)) << w->objectName().toStdString() << " cannot be brought into view";
        EXPECT_TRUE(prueba::seVeEntero(aceptar)) << "Aceptar is out of view with " << w->objectName().toStdString();
    }
    EXPECT_GE(controles, c.edicion ? 10 : 6);

    // Opened again where its caption would be above the screen, or past its right and
    // bottom edges: the dialog comes back whole.
    for (const QPoint fuera : {QPoint(libre.left() + 10, libre.top() - 40),
                               QPoint(libre.right() - d->width() / 2, libre.bottom() - d->height() / 2)}) {
        d->hide();
        d->move(fuera);
        d->show();
        EXPECT_TRUE(QTest::qWaitFor([&] { return libre.contains(d->frameGeometry()); }, 2000))
            << "left at " << d->frameGeometry().x() << "," << d->frameGeometry().y() << " after a move to " << fuera.x()
            << "," << fuera.y();
    }
}

INSTANTIATE_TEST_SUITE_P(Dialogos, EnPantalla,
                         ::testing::Values(CasoPantalla{"Español", false, false}, CasoPantalla{"Español", false, true},
                                           CasoPantalla{"Español", true, false}, CasoPantalla{"Español", true, true},
                                           CasoPantalla{"English", false, false}, CasoPantalla{"English", false, true},
                                           CasoPantalla{"English", true, false}, CasoPantalla{"English", true, true}),
                         [](const auto& info) {
                             const CasoPantalla& c = info.param;
                             return std::string(info.index < 4 ? "Espanol" : "English") +
                                    (c.producto ? "_Producto" : "_HartreeFock") +
                                    (c.edicion ? "_Edicion" : "_Predefinido");
                         });

}  // namespace
}  // namespace quorvex::opciones
