// Gamma, factorials and the angular coupling coefficients.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <iomanip>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

#include "numericos.h"
#include "runtime.h"

namespace {

using namespace quorvex::motor;

const double raiz_pi = std::sqrt(std::numbers::pi);

// ---------------------------------------------------------------- GAMMA

TEST(Gamma, devuelveUnoExactoSoloEstrictamenteCercaDeUnoYDos) {
    for (double x : {1.0, 2.0, 1.0000000005, 1.9999999995}) EXPECT_EQ(GAMMA(x), 1.0) << x;
    // The bound itself is outside the shortcut and goes through the series.
    EXPECT_NE(GAMMA(0.999999999), 1.0);
    EXPECT_NEAR(GAMMA(0.999999999), 1.0000000005430794, 1e-13);
}

struct CasoGamma {
    double x;
    double serie;      // the value of the series
    double verdadero;  // the true gamma
};

void PrintTo(const CasoGamma& c, std::ostream* os) { *os << "GAMMA(" << std::setprecision(12) << c.x << ")"; }

class GammaSerie : public ::testing::TestWithParam<CasoGamma> {};

TEST_P(GammaSerie, daElValorDeLaSerieYQuedaCercaDelVerdadero) {
    const CasoGamma& c = GetParam();
    const double g = GAMMA(c.x);
    EXPECT_NEAR(g, c.serie, 1e-13 * std::fabs(c.serie));
    EXPECT_NEAR(g, c.verdadero, 3e-10 * std::fabs(c.verdadero));
    EXPECT_NEAR(g, std::tgamma(c.x), 3e-10 * std::fabs(c.verdadero));
}

INSTANTIATE_TEST_SUITE_P(Valores, GammaSerie,
                         ::testing::Values(CasoGamma{0.999999999, 1.0000000005430794, 1.0000000005772156},
                                           CasoGamma{3.0, 1.9999999997749216, 2.0},
                                           CasoGamma{4.0, 5.999999999169763, 6.0},
                                           CasoGamma{5.0, 23.9999999962168, 24.0},
                                           CasoGamma{0.5, 1.7724538508854544, raiz_pi},
                                           CasoGamma{-0.5, -3.5449077017709087, -2.0 * raiz_pi},
                                           CasoGamma{6.4, 240.83377994089372, 240.83377998344602},
                                           CasoGamma{8.4, 11405.887817809084, 11405.88782001601}));

TEST(Gamma, quedaCercaDelVerdaderoEnTodoElIntervaloDeUso) {
    // Half-integer and integer powers of r up to the largest the engines normalise.
    for (double x = -3.75; x <= 30.0; x += 0.25) {
        if (x <= 0.0 && std::floor(x) == x) continue;
        EXPECT_NEAR(GAMMA(x), std::tgamma(x), 3e-10 * std::fabs(std::tgamma(x))) << x;
    }
}

TEST(Gamma, esNaNEnLosPolos) {
    for (double x : {0.0, -1.0, -2.0, -7.0}) EXPECT_TRUE(std::isnan(GAMMA(x))) << x;
}

TEST(Gamma, terminaConArgumentosMuyNegativos) {
    // The recurrence would need about 1e12 steps; the result is far below any double.
    EXPECT_EQ(GAMMA(-1e12 - 0.5), 0.0);
}

// ---------------------------------------------------------------- FACT, NFAC

TEST(Factoriales, valoresExactos) {
    EXPECT_EQ(FACT(0), 1.0);
    EXPECT_EQ(FACT(-3), 1.0);
    EXPECT_EQ(FACT(1), 1.0);
    EXPECT_EQ(FACT(5), 120.0);
    EXPECT_EQ(FACT(20), 2432902008176640000.0);
    EXPECT_TRUE(std::isfinite(FACT(170)));
    EXPECT_EQ(NFAC(0), 1);
    EXPECT_EQ(NFAC(-1), 1);
    EXPECT_EQ(NFAC(9), 362880);
    EXPECT_EQ(NFAC(12), 479001600);
}

TEST(Factoriales, rechazanLoQueNoCabe) {
    EXPECT_THROW(NFAC(13), ErrorMotor);
    EXPECT_THROW(FACT(171), ErrorMotor);
}

// ---------------------------------------------------------------- LNUM, MNUM

TEST(CodigosAngulares, tablaCompleta) {
    struct Caso {
        std::int32_t codigo, l, m;
    };
    const Caso casos[] = {{0, 0, 0},   {1, 1, 1},  {2, 1, -1},  {3, 1, 0},  {4, 2, 2},   {5, 2, -2},
                          {6, 2, 1},   {7, 2, -1}, {8, 2, 0},   {9, 3, 3},  {10, 3, -3}, {11, 3, 2},
                          {12, 3, -2}, {13, 3, 1}, {14, 3, -1}, {15, 3, 0}, {-1, 0, 0},  {16, 3, 0}};
    for (const Caso& c : casos) {
        EXPECT_EQ(LNUM(c.codigo), c.l) << c.codigo;
        EXPECT_EQ(MNUM(c.codigo), c.m) << c.codigo;
    }
}

// ---------------------------------------------------------------- WIGNER

struct CasoWigner {
    std::int32_t j1, j2, m1, m2, j;
    double valor;
};

void PrintTo(const CasoWigner& c, std::ostream* os) {
    *os << "WIGNER(" << c.j1 << "," << c.j2 << "," << c.m1 << "," << c.m2 << "," << c.j << ")";
}

class Wigner : public ::testing::TestWithParam<CasoWigner> {};

TEST_P(Wigner, coincideConLaFormaCerradaSinMensaje) {
    const CasoWigner& c = GetParam();
    ::testing::internal::CaptureStdout();
    const double w = WIGNER(c.j1, c.j2, c.m1, c.m2, c.j);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_NEAR(w, c.valor, 1e-14);
}

INSTANTIATE_TEST_SUITE_P(FormasCerradas, Wigner,
                         ::testing::Values(CasoWigner{1, 1, 1, -1, 0, 1.0 / std::sqrt(3.0)},
                                           CasoWigner{1, 1, 0, 0, 2, std::sqrt(2.0 / 3.0)},
                                           CasoWigner{1, 1, 0, 0, 1, 0.0}, CasoWigner{1, 1, 0, 0, 3, 0.0},
                                           CasoWigner{2, 2, 1, -1, 2, 1.0 / std::sqrt(14.0)},
                                           CasoWigner{2, 1, 2, -1, 1, std::sqrt(3.0 / 5.0)},
                                           CasoWigner{2, 2, 0, 0, 4, std::sqrt(18.0 / 35.0)},
                                           CasoWigner{2, 2, 0, 0, 2, -std::sqrt(2.0 / 7.0)},
                                           // Outside the domain: 0 without a message.
                                           CasoWigner{1, 1, -2, 0, 2, 0.0}, CasoWigner{1, 1, 1, 1, 1, 0.0}));

TEST(Wigner, proyeccionMayorQueElMomentoAvisaPorLaSalidaEstandar) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(WIGNER(1, 1, 2, 0, 2), 0.0);
    EXPECT_EQ(WIGNER(1, 1, 0, 2, 2), 0.0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "  El valor de M1 y M2 no es adecuado\n  El valor de M1 y M2 no es adecuado\n");
}

TEST(Wigner, esOrtonormalEnJ) {
    // sum over m1 of <j1 m1 j2 M-m1 | J M><j1 m1 j2 M-m1 | J' M> = delta(J, J').
    for (std::int32_t j1 = 0; j1 <= 2; ++j1) {
        for (std::int32_t j2 = 0; j2 <= 2; ++j2) {
            for (std::int32_t j = std::abs(j1 - j2); j <= j1 + j2; ++j) {
                for (std::int32_t jp = std::abs(j1 - j2); jp <= j1 + j2; ++jp) {
                    for (std::int32_t m = -std::min(j, jp); m <= std::min(j, jp); ++m) {
                        double suma = 0.0;
                        for (std::int32_t m1 = -j1; m1 <= j1; ++m1) {
                            if (std::abs(m - m1) <= j2)
                                suma += WIGNER(j1, j2, m1, m - m1, j) * WIGNER(j1, j2, m1, m - m1, jp);
                        }
                        EXPECT_NEAR(suma, j == jp ? 1.0 : 0.0, 1e-14) << j1 << j2 << j << jp << m;
                    }
                }
            }
        }
    }
}

// ---------------------------------------------------------------- VAL

TEST(Val, formasCerradas) {
    struct Caso {
        std::int32_t l, m, l1, m1, l2, m2;
        double valor;
    };
    const Caso casos[] = {
        {0, 0, 1, 1, 1, -1, -1.0},
        {1, 0, 0, 0, 1, 0, 1.0},
        {2, 0, 1, 0, 1, 0, 2.0 / std::sqrt(5.0)},
        {2, 0, 2, 0, 2, 0, 2.0 * std::sqrt(5.0) / 7.0},
        {4, 0, 2, 0, 2, 0, 6.0 / 7.0},
        // m1 + m2 != -M.
        {0, 0, 1, 1, 1, 1, 0.0},
        {2, 1, 1, 1, 1, 0, 0.0},
        {2, -1, 1, 0, 1, 0, 0.0},
    };
    for (const Caso& c : casos) {
        EXPECT_NEAR(VAL(c.l, c.m, c.l1, c.m1, c.l2, c.m2), c.valor, 1e-15)
            << c.l << c.m << c.l1 << c.m1 << c.l2 << c.m2;
    }
}

// ---------------------------------------------------------------- TFINT

struct CasoTfint {
    std::int32_t l1, m1, l2, m2, l, m;
    double re, im;
};

void PrintTo(const CasoTfint& c, std::ostream* os) {
    *os << "TFINT(" << c.l1 << "," << c.m1 << "," << c.l2 << "," << c.m2 << "," << c.l << "," << c.m << ")";
}

class Tfint : public ::testing::TestWithParam<CasoTfint> {};

TEST_P(Tfint, coincideConLaFormaCerrada) {
    const CasoTfint& c = GetParam();
    double re = 99.0, im = 99.0;
    TFINT(c.l1, c.m1, c.l2, c.m2, c.l, c.m, re, im);
    EXPECT_NEAR(re, c.re, 1e-15);
    EXPECT_NEAR(im, c.im, 1e-15);
}

const double r2 = 1.0 / std::sqrt(2.0);
const double r310 = std::sqrt(3.0 / 10.0);

INSTANTIATE_TEST_SUITE_P(
    FormasCerradas, Tfint,
    ::testing::Values(CasoTfint{0, 0, 1, 0, 1, 0, 1.0, 0.0}, CasoTfint{1, 0, 1, 0, 2, 0, 2.0 / std::sqrt(5.0), 0.0},
                      CasoTfint{0, 0, 1, 1, 1, 1, 0.0, -r2}, CasoTfint{0, 0, 1, 1, 1, -1, 0.0, -r2},
                      CasoTfint{0, 0, 1, -1, 1, 1, -r2, 0.0}, CasoTfint{0, 0, 1, -1, 1, -1, r2, 0.0},
                      CasoTfint{1, 1, 1, 1, 2, 0, -1.0 / std::sqrt(5.0), 0.0},
                      CasoTfint{1, -1, 1, -1, 2, 0, -1.0 / std::sqrt(5.0), 0.0},
                      CasoTfint{1, 1, 1, -1, 2, 2, 0.0, r310}, CasoTfint{1, 1, 1, -1, 2, -2, 0.0, -r310},
                      CasoTfint{1, -1, 1, -1, 2, 2, r310, 0.0}, CasoTfint{1, -1, 1, -1, 2, -2, r310, 0.0},
                      CasoTfint{2, 0, 2, 0, 4, 0, 6.0 / 7.0, 0.0}, CasoTfint{2, 2, 2, 2, 4, 0, 1.0 / 7.0, 0.0},
                      CasoTfint{1, 0, 2, 0, 3, 0, std::sqrt(27.0 / 35.0), 0.0}));

TEST(Tfint, lasFuncionesRealesSonOrtonormales) {
    for (std::int32_t a = 0; a <= 8; ++a) {
        for (std::int32_t b = 0; b <= 8; ++b) {
            double re = 99.0, im = 99.0;
            TFINT(LNUM(a), MNUM(a), LNUM(b), MNUM(b), 0, 0, re, im);
            EXPECT_NEAR(re, a == b ? 1.0 : 0.0, 1e-15) << a << ", " << b;
            EXPECT_NEAR(im, 0.0, 1e-15) << a << ", " << b;
        }
    }
}

TEST(Tfint, esRealOImaginarioSegunLasFuncionesDeTipoSeno) {
    for (std::int32_t a = 0; a <= 8; ++a) {
        for (std::int32_t b = 0; b <= 8; ++b) {
            const bool imaginario = (MNUM(a) > 0) != (MNUM(b) > 0);
            for (std::int32_t l = 0; l <= 4; ++l) {
                for (std::int32_t m = -l; m <= l; ++m) {
                    double re = 99.0, im = 99.0;
                    TFINT(LNUM(a), MNUM(a), LNUM(b), MNUM(b), l, m, re, im);
                    EXPECT_LT(std::fabs(imaginario ? re : im), 1e-15) << a << ", " << b << ", " << l << ", " << m;
                }
            }
        }
    }
}

// ---------------------------------------------------------------- pos_col, el, MatrizCol

TEST(MatrizPorColumnas, columnasContiguasYDesplazamientosGrandes) {
    // A 3 x 2 matrix whose element (i, j) is 10 i + j, stored column after column.
    std::vector<double> a(6);
    for (int j = 1; j <= 2; ++j)
        for (int i = 1; i <= 3; ++i) el(a, 3, i, j) = 10 * i + j;
    EXPECT_EQ(a, (std::vector<double>{11, 21, 31, 12, 22, 32}));
    const std::vector<double>& ca = a;
    EXPECT_EQ(el(ca, 3, 2, 2), 22);
    // A square matrix through the view: the same places.
    std::vector<double> b(9);
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) MatrizCol<double>(b, 3)(i, j) = static_cast<double>(pos_col(i, j, 3));
    for (std::size_t k = 0; k < b.size(); ++k) EXPECT_EQ(b[k], static_cast<double>(k));
    EXPECT_EQ(MatrizCol<double>(b, 3).columna(3), b.data() + 6);
    // Offsets beyond the range of a 32-bit integer.
    EXPECT_EQ(pos_col(50000, 50000, 50000), std::size_t{50000} * 50000 - 1);
}

}  // namespace
