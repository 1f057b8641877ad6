/*
 * Drives the periodic-table window and checks what choosing an element leaves in the shared state:
 * the input boxes, and the current atom's charges and subshell occupations. The fixture opens the
 * atom window first and then builds the table on the same core, so each test starts from Z 1 with
 * one 1s electron. Choices are made by clicking the cmdElemento button whose index is Z, and are
 * read back from e.estado rather than from the window. The remaining tests cover captions, grid
 * positions, the read-out under the pointer and how the window ends.
 */
#include "tablaperiodica.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "configuracion.h"
#include "escala_twips.h"
#include "fakes_nucleo.h"
#include "hijos_ventana.h"
#include "impresion_qt.h"

namespace quorvex {
namespace {

class TablaPeriodica : public ::testing::Test {
protected:
    TablaPeriodica() {
        e.atomo.abre();  // the fresh atom window: Z 1, 1s 1
        tp = new frmTP(e.nucleo);
    }
    // The window may already be gone, as after reject(); the QPointer is then null and the delete
    // does nothing. The body runs before the members are destroyed, so the window goes while e
    // still exists.
    ~TablaPeriodica() override { delete tp.data(); }

    QStringList cajas() const {
        QStringList r;
        for (int i = 1; i <= kSubcapas; ++i) r.append(e.estado.cajas.caja(i));
        return r;
    }
    // The occupations count from 1, so element 0 is skipped; position 0 here is subshell 1, as in
    // cajas().
    std::vector<int> ocupacion() const {
        return {e.estado.atomoActual.ocupacion.begin() + 1, e.estado.atomoActual.ocupacion.end()};
    }

    prueba::EntornoNucleo e;
    QPointer<frmTP> tp;
};

TEST_F(TablaPeriodica, textosDelArchivoDeIdiomas) {
    EXPECT_EQ(tp->windowTitle(), "T125");
    EXPECT_EQ(tp->cmdAceptar()->text(), "T120");
    EXPECT_EQ(prueba::hijo<QLabel>(tp, "lblTexto")->text(), "T126");
    EXPECT_EQ(prueba::hijo<QPushButton>(tp, "cmdElemento", 26)->text(), "Fe");
    EXPECT_TRUE(tp->cmdAceptar()->isDefault());
}

TEST_F(TablaPeriodica, botonesEnLaRejilla) {
    // Fe: period 4, group 8, at 480 + 360·7 and 480 + 360·3 twips.
    EXPECT_EQ(prueba::hijo<QPushButton>(tp, "cmdElemento", 26)->geometry(),
              rectEnPixeles(tp, 480 + 360 * 7, 480 + 360 * 3, 375, 375));
    // Z 2 lies 17 steps from the left margin, at 480 + 6120 = 6600 twips. Only the corner is
    // compared, so the zero size does not matter.
    EXPECT_EQ(prueba::hijo<QPushButton>(tp, "cmdElemento", 2)->geometry().topLeft(),
              rectEnPixeles(tp, 480 + 360 * 17, 480, 0, 0).topLeft());
}

TEST_F(TablaPeriodica, elegirCarbono) {
    prueba::hijo<QPushButton>(tp, "cmdElemento", 6)->click();
    EXPECT_EQ(e.estado.cajas.cajaZ(), "6");
    EXPECT_EQ(cajas(), (QStringList{"2", "2", "2", "0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(e.estado.cajas.etiquetaCarga(), "0");
    EXPECT_EQ(e.estado.atomoActual.cargaNuclear, 6);
    EXPECT_EQ(e.estado.atomoActual.cargaNeta, 0);
    EXPECT_EQ(ocupacion(), (std::vector<int>{2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0}));
}

struct CasoEleccion {
    int z;
    std::vector<std::pair<int, const char*>> cajas;  // subshell and its box text
};

class Eleccion : public TablaPeriodica, public ::testing::WithParamInterface<CasoEleccion> {};

// For Z 24 subshells 1 to 5 take 18 electrons, 4s takes 2 and 3d the remaining 4, although the
// real chromium atom has one 4s and five 3d electrons.
TEST_P(Eleccion, sinExcepcionesAlOrdenDeLlenado) {
    prueba::hijo<QPushButton>(tp, "cmdElemento", GetParam().z)->click();
    for (const auto& [subcapa, texto] : GetParam().cajas) EXPECT_EQ(e.estado.cajas.caja(subcapa), texto) << subcapa;
    EXPECT_EQ(e.estado.atomoActual.cargaNuclear, GetParam().z);
}

// Subshells: 6 = 3d, 7 = 4s, 9 = 4d, 10 = 5s, 11 = 5p.
INSTANTIATE_TEST_SUITE_P(Casos, Eleccion,
                         ::testing::Values(CasoEleccion{24, {{7, "2"}, {6, "4"}}},
                                           CasoEleccion{29, {{7, "2"}, {6, "9"}}},
                                           CasoEleccion{46, {{10, "2"}, {9, "8"}}},
                                           CasoEleccion{54, {{11, "6"}, {9, "10"}}},
                                           CasoEleccion{37, {{10, "1"}, {9, "0"}}}));

TEST_F(TablaPeriodica, unaSegundaEleccionReemplazaTodo) {
    prueba::hijo<QPushButton>(tp, "cmdElemento", 1)->click();
    prueba::hijo<QPushButton>(tp, "cmdElemento", 10)->click();
    EXPECT_EQ(cajas(), (QStringList{"2", "2", "6", "0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(ocupacion(), (std::vector<int>{2, 2, 6, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(TablaPeriodica, lecturaBajoElPuntero) {
    QMouseEvent mov(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(prueba::hijo<QPushButton>(tp, "cmdElemento", 6), &mov);
    EXPECT_EQ(prueba::hijo<QLabel>(tp, "lblInfo")->text(), "C  Z=6\n1s(2)2s(2)2p(2)");
    QCoreApplication::sendEvent(prueba::hijo<QPushButton>(tp, "cmdElemento", 37), &mov);
    EXPECT_TRUE(prueba::hijo<QLabel>(tp, "lblInfo")->text().endsWith("\n5s(1)"));
}

TEST_F(TablaPeriodica, aceptarOcultaYConservaLaVentana) {
    tp->show();
    prueba::hijo<QPushButton>(tp, "cmdElemento", 8)->click();
    tp->cmdAceptar()->click();
    EXPECT_FALSE(tp->isVisible());
    // A pending deleteLater would take effect here, so the pointer staying set shows that
    // accepting only hid the window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(tp);
    EXPECT_EQ(e.estado.atomoActual.cargaNuclear, 8);
}

TEST_F(TablaPeriodica, escNoCierraLaTabla) {
    tp->show();
    // A plain QDialog rejects itself on Escape; this window must not, although calling reject()
    // directly does unload it.
    QTest::keyClick(tp, Qt::Key_Escape);
    EXPECT_TRUE(tp->isVisible());
}

TEST_F(TablaPeriodica, cerrarSinElegirDejaElAtomoNuevoYDescargaLaVentana) {
    tp->show();
    tp->reject();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(tp);
    EXPECT_EQ(e.estado.atomoActual.cargaNuclear, 1);
    EXPECT_EQ(e.estado.atomoActual.ocupacion[1], 1);
}

}  // namespace
}  // namespace quorvex
