/*
 * Exercises the coefficient grid against the workbench state it edits. The grid shows one spin at
 * a time, with basis functions as rows and orbitals as columns, while the matrices are indexed the
 * other way round, orbital first: cell (2, 1) is coefAlfa(1, 2). Cells whose function has another
 * angular type than the orbital are red and count as forbidden. For an edited basis, prepara_tabla
 * comes before the unit coefficients, edits or a change of spin.
 */
#include "coeficientes.h"

#include <gtest/gtest.h>

#include "../core/atomo_prueba.h"
#include "configuracion.h"

namespace quorvex::opciones {
namespace {

// Carbon's ground state (alpha 1s 2s 2py 2px, beta 1s 2s) with an edited basis of the
// given angular codes, all coefficients zero.
class Carbono : public ::testing::Test {
protected:
    // Codes 0, 1, 2 and 3 are S, Py, Px and Pz. The list fb counts from 1, hence the increment
    // before indexing, and i ends as the number of functions stored in both counters.
    void base(std::initializer_list<int> codigos) {
        prueba::ponAtomo(e, 6, prueba::kCarbono);
        distribuye_electrones(e);
        e.nElecAlfa = 4;
        e.nElecBeta = 2;
        e.baseProductoOrbitales.fb.redimensiona(static_cast<int>(codigos.size()));
        int i = 0;
        for (int c : codigos) e.baseProductoOrbitales.fb[++i].ang = static_cast<std::int16_t>(c);
        e.baseProductoOrbitales.nfb = e.baseProductoOrbitales.nfbmod = static_cast<std::int16_t>(i);
    }
    // The cells of the shown spin, row by row, "R" for a red cell.
    QStringList filas() const {
        QStringList r;
        for (int a = 1; a <= g.filas(); ++a) {
            QStringList f;
            for (int k = 1; k <= g.columnas(); ++k)
                f.append(g.fondo(a, k) == Fondo::rojo ? QStringLiteral("R") : g.celda(a, k));
            r.append(f.join(QLatin1Char('|')));
        }
        return r;
    }
    EstadoWorkbench e;
    // Built from e, so it must stay declared after it: members are initialized in declaration
    // order.
    RejillaCoeficientes g{e};
};

TEST_F(Carbono, mascaraYCoeficientesUnidadEnSuFuncionPropia) {
    base({0, 0, 1, 2, 3});
    g.prepara_tabla();
    g.matriz_unidad_no();
    // Rows are S, S, Py, Px, Pz and columns 1s, 2s, 2py, 2px. The Pz row is all red because no
    // occupied orbital has that type; the zeros mark allowed cells without a coefficient.
    EXPECT_EQ(filas(), (QStringList{"1|0|R|R", "0|1|R|R", "R|R|1|R", "R|R|R|1", "R|R|R|R"}));
    const MatrizReal& a = e.atomoActual.coefAlfa;
    ASSERT_EQ(a.filas(), 4);
    ASSERT_EQ(a.columnas(), 5);
    for (int k = 1; k <= 4; ++k)
        for (int f = 1; f <= 5; ++f) EXPECT_EQ(a(k, f), k == f ? 1.0 : 0.0);
    const MatrizReal& b = e.atomoActual.coefBeta;
    ASSERT_EQ(b.filas(), 2);
    EXPECT_EQ(b(1, 1), 1.0);
    EXPECT_EQ(b(2, 2), 1.0);
    EXPECT_EQ(b(1, 2) + b(2, 1) + b(1, 3), 0.0);
}

TEST_F(Carbono, funcionPropiaProhibidaNoDaCoeficiente) {
    base({1, 0, 0, 2, 3});
    g.prepara_tabla();
    g.matriz_unidad_no();
    const MatrizReal& a = e.atomoActual.coefAlfa;
    EXPECT_EQ(a(1, 1), 0.0);  // 1s on Py
    EXPECT_EQ(a(2, 2), 1.0);
    EXPECT_EQ(a(3, 3), 0.0);  // 2py on S
    EXPECT_EQ(a(4, 4), 1.0);
}

TEST_F(Carbono, unOrbitalConCoeficientesNoCambia) {
    base({0, 0, 1, 2, 3});
    // The matrix gets its 4 by 5 size before the grid is prepared, so the value set below is kept.
    e.atomoActual.coefAlfa.recrea(4, 5);
    e.atomoActual.coefAlfa(1, 2) = 0.5;
    g.prepara_tabla();
    g.matriz_unidad_no();
    // The 1s row already has a coefficient on function 2, so it gets no unit on function 1 and
    // keeps its 0 there.
    EXPECT_EQ(e.atomoActual.coefAlfa(1, 1), 0.0);
    EXPECT_EQ(e.atomoActual.coefAlfa(1, 2), 0.5);
    EXPECT_EQ(g.celda(2, 1), QStringLiteral("0.5"));
}

TEST_F(Carbono, cambiarDeEspinYVolverAnulaLoProhibido) {
    base({0, 0, 1, 2, 3});
    e.atomoActual.coefAlfa.recrea(4, 5);
    e.atomoActual.coefAlfa(1, 1) = 0.9;
    e.atomoActual.coefAlfa(1, 3) = 7;  // forbidden: 1s on Py
    g.prepara_tabla();
    // Leaving a spin reads its grid back into the matrix. The red cell holds no value, so the 7
    // becomes 0, while the 0.9 in an allowed cell survives.
    g.cambiaEspin(2);
    EXPECT_EQ(g.columnas(), 2);
    EXPECT_EQ(e.atomoActual.coefAlfa(1, 3), 0.0);
    EXPECT_EQ(e.atomoActual.coefAlfa(1, 1), 0.9);
    g.cambiaEspin(1);
    EXPECT_EQ(e.atomoActual.coefAlfa(1, 1), 0.9);
    EXPECT_EQ(g.celda(1, 1), QStringLiteral("0.9"));
}

TEST_F(Carbono, unaCeldaEditadaSeLeeEnLaMatriz) {
    base({0, 0, 1, 2, 3});
    g.prepara_tabla();
    g.matriz_unidad_no();
    g.editaCelda(2, 1, QStringLiteral("-5"));
    EXPECT_EQ(e.atomoActual.coefAlfa(1, 2), -5.0);
    // An emptied cell counts as 0, and the matrix follows at once without a change of spin.
    g.editaCelda(2, 1, QString());
    EXPECT_EQ(e.atomoActual.coefAlfa(1, 2), 0.0);
}

TEST_F(Carbono, unidadParaUnaBasePredefinida) {
    base({0, 0, 1, 2, 3});
    e.atomoActual.coefAlfa.recrea(4, 1);
    e.atomoActual.coefAlfa(1, 1) = 3;
    // Unlike matriz_unidad_no, this replaces what is there: the matrix grows from one column to
    // the five functions and the 3 gives way to 1. It needs no prepared grid.
    g.matriz_unidad_si();
    const MatrizReal& a = e.atomoActual.coefAlfa;
    ASSERT_EQ(a.columnas(), 5);
    EXPECT_EQ(a(1, 1), 1.0);
    EXPECT_EQ(a(4, 4), 1.0);
    EXPECT_EQ(a(1, 2), 0.0);
}

TEST_F(Carbono, losValoresDelMotorPasanPorLaMascaraDelEspinMostrado) {
    base({0, 0, 1, 2, 3});
    g.prepara_tabla();
    MatrizReal alfa(4, 5), beta(2, 5);
    for (int k = 1; k <= 4; ++k)
        for (int a = 1; a <= 5; ++a) alfa(k, a) = 0.5;
    beta(1, 3) = 0.25;  // forbidden for beta 1s, kept while beta is not shown
    // Spin 1 is the one on show, so its values on forbidden cells are cleared on arrival; spin 2
    // is stored as given.
    g.ponCoeficientesMotor(1, alfa);
    g.ponCoeficientesMotor(2, beta);
    EXPECT_EQ(e.atomoActual.coefAlfa(1, 3), 0.0);
    EXPECT_EQ(e.atomoActual.coefAlfa(1, 2), 0.5);
    EXPECT_EQ(g.celda(3, 1), QString());
    EXPECT_EQ(g.celda(2, 1), QStringLiteral("0.5"));
    EXPECT_EQ(e.atomoActual.coefBeta(1, 3), 0.25);
}

TEST(Hidrogeno, elEspinBetaNoTieneColumnas) {
    EstadoWorkbench e;
    prueba::ponAtomo(e, 1, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    distribuye_electrones(e);
    e.nElecAlfa = 1;
    e.baseProductoOrbitales.fb.redimensiona(1);
    e.baseProductoOrbitales.nfb = 1;
    RejillaCoeficientes g(e);
    g.prepara_tabla();
    g.matriz_unidad_no();
    EXPECT_EQ(e.atomoActual.coefAlfa(1, 1), 1.0);
    // With no beta electrons the grid must cope with zero columns, drop its row headings and leave
    // a matrix without rows.
    g.cambiaEspin(2);
    EXPECT_EQ(g.columnas(), 0);
    EXPECT_FALSE(g.conCabecerasFila());
    EXPECT_EQ(e.atomoActual.coefBeta.filas(), 0);
}

}  // namespace
}  // namespace quorvex::opciones
