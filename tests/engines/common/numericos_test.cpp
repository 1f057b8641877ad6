// Gamma, factorials, the angular coupling coefficients, Jacobi diagonalisation and the
// inverse square root.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <iomanip>
#include <numbers>
#include <ostream>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "comprobador_autovalores.h"
#include "numericos.h"
#include "runtime.h"

namespace {

using namespace quorvex::motor;

// Closed forms for the half-integer cases: gamma(1/2) is sqrt(pi) and gamma(-1/2) is -2 sqrt(pi).
const double raiz_pi = std::sqrt(std::numbers::pi);

// ---------------------------------------------------------------- GAMMA

TEST(Gamma, devuelveUnoExactoSoloEstrictamenteCercaDeUnoYDos) {
    // 1.0000000005 and 1.9999999995 lie 5e-10 from a whole number, inside the 1e-9 bound, so the
    // comparison is exact and not within a tolerance.
    for (double x : {1.0, 2.0, 1.0000000005, 1.9999999995}) EXPECT_EQ(GAMMA(x), 1.0) << x;
    // The bound itself is outside the shortcut and goes through the series.
    EXPECT_NE(GAMMA(0.999999999), 1.0);
    // The true value here is 1.0000000005772156, about 3.4e-11 higher. The tolerance of 1e-13
    // therefore accepts the series and would reject a more accurate gamma.
    EXPECT_NEAR(GAMMA(0.999999999), 1.0000000005430794, 1e-13);
}

// Each case carries two expected values because the series has an error of its own: the result
// must reproduce the series closely and the true function only loosely.
struct CasoGamma {
    double x;
    double serie;      // the value of the series
    double verdadero;  // the true gamma
};

// Twelve digits are needed to tell the cases apart in a failure message: with the default six,
// 0.999999999 would print as 1.
void PrintTo(const CasoGamma& c, std::ostream* os) { *os << "GAMMA(" << std::setprecision(12) << c.x << ")"; }

class GammaSerie : public ::testing::TestWithParam<CasoGamma> {};

// The tolerances are relative, so one pair of bounds serves values from about 1 to 11405. The
// series is held to 1e-13 and the true value to 3e-10; for 3.0 the series is off by 2.3e-10, a
// relative error of 1.1e-10.
TEST_P(GammaSerie, daElValorDeLaSerieYQuedaCercaDelVerdadero) {
    const CasoGamma& c = GetParam();
    const double g = GAMMA(c.x);
    EXPECT_NEAR(g, c.serie, 1e-13 * std::fabs(c.serie));
    EXPECT_NEAR(g, c.verdadero, 3e-10 * std::fabs(c.verdadero));
    // The library function is a second source for the true value and guards against a mistyped
    // constant in the table.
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
        // Zero and the negative whole numbers are poles. Steps of 0.25 are exact in binary, so the
        // comparison with floor recognises them without a tolerance.
        if (x <= 0.0 && std::floor(x) == x) continue;
        EXPECT_NEAR(GAMMA(x), std::tgamma(x), 3e-10 * std::fabs(std::tgamma(x))) << x;
    }
}

// The Γ of the integrals of non-whole powers: at whole arguments exactly the factorial, as
// FACT forms it; elsewhere within a few units in the last place of the true value and of
// the extended-precision one.
TEST(GammaPrecisa, factorialExactoYValorVerdadero) {
    // gamma(n + 1) is n!, and 170! is the largest factorial a double can hold, so the loop covers
    // the whole range that FACT accepts.
    for (std::int32_t n = 0; n <= 170; ++n) EXPECT_EQ(gamma_precisa(n + 1.0), FACT(n)) << n;
    for (const double x : {0.999999999, 0.5, -0.5, 6.4, 8.4, 2.7 * 2 + 3, 12.25, 40.5}) {
        const long double verdadero = std::tgamma(static_cast<long double>(x));
        EXPECT_NEAR(gamma_precisa(x), verdadero, 2e-15 * std::fabs(verdadero)) << x;
    }
    // Γ(a)/z^a where Γ(a) or z^a alone would leave the range of a double.
    for (const auto& [a, z] : {std::pair{200.5, 3.0}, std::pair{60.0, 1e6}, std::pair{9.5, 2.0}}) {
        // The reference works with logarithms, where neither factor overflows: gamma(200.5) is
        // beyond a double, and so is (1e6)^60 = 1e360. The third pair is an ordinary one in which
        // both factors fit.
        const long double verdadero =
            std::exp(std::lgamma(static_cast<long double>(a)) - a * std::log(static_cast<long double>(z)));
        EXPECT_NEAR(gamma_entre_potencia(a, z), verdadero, 1e-12 * verdadero) << a << " " << z;
    }
}

// NaN compares unequal even to itself, so the result has to be tested with isnan.
TEST(Gamma, esNaNEnLosPolos) {
    for (double x : {0.0, -1.0, -2.0, -7.0}) EXPECT_TRUE(std::isnan(GAMMA(x))) << x;
}

// The argument lies half way between two poles and is exact in a double, so the answer is a number
// that rounds to zero and not a NaN.
TEST(Gamma, terminaConArgumentosMuyNegativos) {
    // The recurrence would need about 1e12 steps; the result is far below any double.
    EXPECT_EQ(GAMMA(-1e12 - 0.5), 0.0);
}

// ---------------------------------------------------------------- FACT, NFAC

TEST(Factoriales, valoresExactos) {
    EXPECT_EQ(FACT(0), 1.0);
    // Negative arguments are accepted and give 1, as zero does; NFAC follows the same rule below.
    EXPECT_EQ(FACT(-3), 1.0);
    EXPECT_EQ(FACT(1), 1.0);
    EXPECT_EQ(FACT(5), 120.0);
    // 20! has 18 factors of two, so its odd part fits in the 53 bits of a double and the
    // comparison can be exact.
    EXPECT_EQ(FACT(20), 2432902008176640000.0);
    EXPECT_TRUE(std::isfinite(FACT(170)));
    EXPECT_EQ(NFAC(0), 1);
    EXPECT_EQ(NFAC(-1), 1);
    EXPECT_EQ(NFAC(9), 362880);
    EXPECT_EQ(NFAC(12), 479001600);
    // Every entry of the 32-bit table is the product of its factors.
    std::int32_t producto = 1;
    // The running product is updated inside the assertion, which evaluates its arguments once. It
    // stops at 12! = 479001600, the last factorial that fits in 32 bits.
    for (std::int32_t n = 1; n <= 12; ++n) EXPECT_EQ(NFAC(n), producto *= n) << n;
}

// Both arguments are the first that overflow: 13! = 6227020800 exceeds 2147483647, and 171! is
// about 1.2e309. The routines must throw and not return a wrapped or infinite value.
TEST(Factoriales, rechazanLoQueNoCabe) {
    EXPECT_THROW(NFAC(13), ErrorMotor);
    EXPECT_THROW(FACT(171), ErrorMotor);
}

// ---------------------------------------------------------------- LNUM, MNUM

TEST(CodigosAngulares, tablaCompleta) {
    struct Caso {
        std::int32_t codigo, l, m;
    };
    // The codes of one l start at l * l and run through m = l, -l, l-1, -(l-1) and so on, with m =
    // 0 last; l = 2 thus takes codes 4 to 8. The last two rows fix the behaviour outside the
    // table: -1 acts as code 0 and 16 as code 15.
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
    // The total projection is not stored, since it must equal m1 + m2. Note that j, the resulting
    // momentum, comes last, after the projections.
    std::int32_t j1, j2, m1, m2, j;
    double valor;
};

void PrintTo(const CasoWigner& c, std::ostream* os) {
    *os << "WIGNER(" << c.j1 << "," << c.j2 << "," << c.m1 << "," << c.m2 << "," << c.j << ")";
}

class Wigner : public ::testing::TestWithParam<CasoWigner> {};

// Standard output is captured around the call because a rejected projection may print a warning,
// and none of these cases may do so. A capture has to be closed before the next one starts.
TEST_P(Wigner, coincideConLaFormaCerradaSinMensaje) {
    const CasoWigner& c = GetParam();
    ::testing::internal::CaptureStdout();
    const double w = WIGNER(c.j1, c.j2, c.m1, c.m2, c.j);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_NEAR(w, c.valor, 1e-14);
}

// The zeros have different causes. For (1,1,0,0,1) exchanging the two equal momenta changes the
// sign, so the coefficient vanishes; for (1,1,0,0,3) J exceeds j1 + j2; for (1,1,1,1,1) the total
// projection 2 exceeds J. A projection of -2 under a momentum of 1 is also silent, unlike +2 in
// the next test.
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

// Only one projection is too large in each call, so two printed lines show that M1 and M2 are both
// checked. The result is still 0, and the caller gets no other sign of the error.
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
                    // M must be possible for both J and J', hence the smaller of the two as its
                    // limit.
                    for (std::int32_t m = -std::min(j, jp); m <= std::min(j, jp); ++m) {
                        double suma = 0.0;
                        for (std::int32_t m1 = -j1; m1 <= j1; ++m1) {
                            // Terms whose second projection is out of range are zero, but calling
                            // WIGNER for them could print its warning: j1 = j2 = 1, M = 1 and m1 =
                            // -1 would ask for m2 = 2.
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
    // The nonzero values are sqrt(4 pi) times the integral of the three spherical harmonics. For
    // (4,0,2,0,2,0) this is sqrt(9 * 5 * 5) = 15 times the squared 3j symbol 2/35, which gives
    // 6/7. No conjugate is taken, so the projections must add up to zero and the first case is -1.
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
    // The first two pairs name the real functions and the third the harmonic between them. The
    // result is complex, returned in two parts.
    std::int32_t l1, m1, l2, m2, l, m;
    double re, im;
};

void PrintTo(const CasoTfint& c, std::ostream* os) {
    *os << "TFINT(" << c.l1 << "," << c.m1 << "," << c.l2 << "," << c.m2 << "," << c.l << "," << c.m << ")";
}

class Tfint : public ::testing::TestWithParam<CasoTfint> {};

TEST_P(Tfint, coincideConLaFormaCerrada) {
    const CasoTfint& c = GetParam();
    // Neither 99 is a possible result, so a part that TFINT failed to write would be noticed even
    // where zero is expected.
    double re = 99.0, im = 99.0;
    TFINT(c.l1, c.m1, c.l2, c.m2, c.l, c.m, re, im);
    EXPECT_NEAR(re, c.re, 1e-15);
    EXPECT_NEAR(im, c.im, 1e-15);
}

// A real function with nonzero m combines the harmonics of m and -m with a factor 1/sqrt(2), which
// stays visible in the simplest integrals below.
const double r2 = 1.0 / std::sqrt(2.0);
const double r310 = std::sqrt(3.0 / 10.0);

// With all projections zero the values are those of VAL, such as 2/sqrt(5) and 6/7. The three l =
// 1 functions against l = 2, m = 0 give 2/sqrt(5), -1/sqrt(5) and -1/sqrt(5), which add up to zero
// as a full shell must.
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

// With l = m = 0 the harmonic is constant and the integral becomes the plain overlap of the two
// functions. Codes 0 to 8 cover the complete sets for l = 0, 1 and 2.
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
            // A positive m marks the sine type, which brings in a factor i. With one such function
            // the integral is imaginary; with none or two it is real.
            const bool imaginario = (MNUM(a) > 0) != (MNUM(b) > 0);
            for (std::int32_t l = 0; l <= 4; ++l) {
                for (std::int32_t m = -l; m <= l; ++m) {
                    double re = 99.0, im = 99.0;
                    TFINT(LNUM(a), MNUM(a), LNUM(b), MNUM(b), l, m, re, im);
                    // Only the part that has to vanish is checked, so the test holds for any m of
                    // the harmonic without knowing the value of the other part.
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
    // Both indices start at 1, so element (i, j) lies at (j - 1) * 3 + i - 1; element (1, 2), with
    // value 12, is at offset 3.
    for (int j = 1; j <= 2; ++j)
        for (int i = 1; i <= 3; ++i) el(a, 3, i, j) = 10 * i + j;
    EXPECT_EQ(a, (std::vector<double>{11, 21, 31, 12, 22, 32}));
    const std::vector<double>& ca = a;
    EXPECT_EQ(el(ca, 3, 2, 2), 22);
    // A square matrix through the view: the same places.
    std::vector<double> b(9);
    // Each element receives its own offset, so the vector must read 0, 1, 2 and so on. The view is
    // a temporary, yet what is written through it lands in b.
    for (int j = 1; j <= 3; ++j)
        for (int i = 1; i <= 3; ++i) MatrizCol<double>(b, 3)(i, j) = static_cast<double>(pos_col(i, j, 3));
    for (std::size_t k = 0; k < b.size(); ++k) EXPECT_EQ(b[k], static_cast<double>(k));
    EXPECT_EQ(MatrizCol<double>(b, 3).columna(3), b.data() + 6);
    // Offsets beyond the range of a 32-bit integer.
    EXPECT_EQ(pos_col(50000, 50000, 50000), std::size_t{50000} * 50000 - 1);
}

}  // namespace

// ---------------------------------------------------------------- JACOBI and S^-1/2

namespace {

using namespace quorvex::motor;
using Matriz = std::vector<double>;

// A square matrix by columns from its rows.
Matriz por_filas(std::int32_t n, std::initializer_list<double> filas) {
    // The list is read row by row while storage runs by columns: {a, b, c, d} with n = 2 is stored
    // as a, c, b, d. The list must hold n * n values, since the iterator is not compared with its
    // end.
    Matriz m(static_cast<std::size_t>(n) * n);
    auto it = filas.begin();
    for (std::int32_t i = 1; i <= n; ++i) {
        for (std::int32_t j = 1; j <= n; ++j) MatrizCol<double>(m, n)(i, j) = *it++;
    }
    return m;
}

Matriz identidad(std::int32_t n) {
    Matriz m(static_cast<std::size_t>(n) * n, 0.0);
    for (std::int32_t i = 1; i <= n; ++i) MatrizCol<double>(m, n)(i, i) = 1.0;
    return m;
}

// Symmetric, entries uniform in [-1, 1] or, with `enteros`, integers in [-2, 2] (many
// equal magnitudes, so the tie rule of the pivot search is exercised all along).
Matriz aleatoria(std::int32_t n, unsigned semilla, bool enteros = false) {
    // A fixed seed makes a case repeatable with a given standard library. The distributions may
    // differ between libraries, so tests compare these matrices with computed references and not
    // with stored numbers.
    std::mt19937 generador(semilla);
    std::uniform_real_distribution<double> real(-1.0, 1.0);
    std::uniform_int_distribution<int> entero(-2, 2);
    Matriz m(static_cast<std::size_t>(n) * n);
    const MatrizCol<double> mm(m, n);
    for (std::int32_t j = 1; j <= n; ++j) {
        // One number is drawn for each pair and written to both halves, which makes the matrix
        // symmetric to the last bit.
        for (std::int32_t i = 1; i <= j; ++i) mm(i, j) = mm(j, i) = enteros ? entero(generador) : real(generador);
    }
    return m;
}

// Overlap of normalised 1s Slater functions: S_ab = (2 sqrt(za zb) / (za + zb))^3.
Matriz solapamiento_1s(std::initializer_list<double> exponentes) {
    // Equal exponents give exactly the overlap 1 expected on the diagonal, up to rounding;
    // exponents 1 and 2 give (2 sqrt(2) / 3)^3, about 0.838.
    const std::vector<double> z(exponentes);
    const auto n = static_cast<std::int32_t>(z.size());
    Matriz m(z.size() * z.size());
    for (std::int32_t i = 1; i <= n; ++i) {
        for (std::int32_t j = 1; j <= n; ++j) {
            const double za = z[i - 1], zb = z[j - 1];
            MatrizCol<double>(m, n)(i, j) = std::pow(2.0 * std::sqrt(za * zb) / (za + zb), 3);
        }
    }
    return m;
}

// Diagonal elements are n + 1 places apart in column storage: offsets 0, 4 and 8 for n = 3.
std::vector<double> diagonal(std::int32_t n, const Matriz& a) {
    std::vector<double> d;
    for (std::int32_t i = 1; i <= n; ++i) d.push_back(a[static_cast<std::size_t>(i - 1) * (n + 1)]);
    return d;
}

// The algorithm written out step by step as plainly as possible, with the full scan of
// the lower triangle for every pivot: the reference for the library's pivot bookkeeping.
std::int32_t jacobi_barrido_completo(std::int32_t n, Matriz& am, Matriz& vm) {
    auto A = [&](std::int32_t i, std::int32_t j) -> double& { return am[(j - 1) * n + (i - 1)]; };
    auto V = [&](std::int32_t i, std::int32_t j) -> double& { return vm[(j - 1) * n + (i - 1)]; };
    // The eigenvectors start as the identity, which also sizes vm, so the caller may pass it
    // empty.
    vm = identidad(n);
    std::int32_t rotaciones = 0;
    while (rotaciones < 5 * n * n) {
        double amax = 0.0;
        std::int32_t p = 0, q = 0;
        for (std::int32_t fila = 2; fila <= n; ++fila) {
            for (std::int32_t col = 1; col < fila; ++col) {
                // The strict comparison keeps the first of several equal magnitudes, and with it
                // the tie rule. A NaN compares false and is never chosen.
                if (std::fabs(A(fila, col)) > amax) {
                    amax = std::fabs(A(fila, col));
                    q = fila;
                    p = col;
                }
            }
        }
        // Convergence is tested before the rotation limit is reached again, and against an
        // absolute bound, not one scaled to the matrix.
        if (amax < 1e-15) return rotaciones;
        const double app = A(p, p), aqq = A(q, q), apq = A(q, p);
        // The rotation is found without computing an angle: media is the mean of the two diagonal
        // elements, d half their difference and r half the distance between the two eigenvalues,
        // and c and s follow from half-angle formulas. r cannot be zero, because the pivot is at
        // least 1e-15. Equal diagonal elements take the second branch of t.
        const double media = (aqq + app) * 0.5, d = (aqq - app) * 0.5;
        const double r = std::sqrt(apq * apq + d * d);
        const double t = app > aqq ? apq / r : -apq / r;
        const double c = std::sqrt((1.0 + std::fabs(d) / r) * 0.5);
        const double s = (t * 0.5) / c;
        // This loop also passes through k = p and k = q and spoils the elements of the pivot
        // block. That is why app, aqq and apq were saved and the block is written afterwards.
        for (std::int32_t k = 1; k <= n; ++k) {
            const double x = A(k, q), y = A(k, p);
            A(k, q) = A(q, k) = c * x - s * y;
            A(k, p) = A(p, k) = s * x + c * y;
        }
        // The two corrections add up to r, so the new diagonal elements are media - r and media +
        // r; the larger one goes where the larger element was.
        A(q, q) = media + d * std::fabs(d) / r - apq * t;
        A(p, p) = media - d * std::fabs(d) / r + apq * t;
        // Set to exact zero, so that no rounding residue can be picked as a later pivot.
        A(q, p) = A(p, q) = 0.0;
        for (std::int32_t k = 1; k <= n; ++k) {
            const double x = V(k, q), y = V(k, p);
            V(k, q) = c * x - s * y;
            V(k, p) = s * x + c * y;
        }
        ++rotaciones;
    }
    // Running into the limit gives -1, which cannot be confused with a count of rotations.
    return -1;
}

// Comparing bytes is stricter than ==: 0.0 and -0.0 differ. It demands that both sides perform the
// same arithmetic in the same order.
bool iguales_bit_a_bit(const Matriz& a, const Matriz& b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

// ---------------------------------------------------------------- JACOBI

struct CasoJacobi {
    // The name also becomes the suffix of the test name, so it may hold only letters, digits and
    // underscores and must be unique within the suite.
    const char* nombre;
    std::int32_t n;
    Matriz a;
    std::int32_t rotaciones;
    std::vector<double> autovalores;  // in JACOBI's order
};

void PrintTo(const CasoJacobi& c, std::ostream* os) { *os << c.nombre; }

class Jacobi : public ::testing::TestWithParam<CasoJacobi> {};

TEST_P(Jacobi, rotaEnElOrdenFijadoYConverge) {
    const CasoJacobi& c = GetParam();
    Matriz a = c.a, v;
    // Filled with -7 so that anything JACOBI leaves unwritten shows up in the checks of the
    // eigenvectors.
    v.resize(a.size(), -7.0);
    std::int32_t rotaciones = -1;
    ::testing::internal::CaptureStdout();
    EXPECT_TRUE(JACOBI(c.n, a, v, 0, &rotaciones));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    // The exact count depends on which pivots are taken, so it fixes the order of the rotations as
    // well as the convergence.
    EXPECT_EQ(rotaciones, c.rotaciones);
    const std::vector<double> d = diagonal(c.n, a);
    ASSERT_EQ(d.size(), c.autovalores.size());
    for (std::size_t i = 0; i < d.size(); ++i) EXPECT_NEAR(d[i], c.autovalores[i], 1e-12) << i;
    // Without a rotation nothing may be recomputed: the matrix must come back unchanged and the
    // vectors must be exactly the identity.
    if (c.rotaciones == 0) {
        EXPECT_EQ(a, c.a);
        EXPECT_EQ(v, identidad(c.n));
    }
    // JACOBI overwrites its matrix, so the original is passed along with the results.
    EXPECT_TRUE(quorvex::prueba::es_autodescomposicion(c.n, c.a, a, v));
}

const double raiz2 = std::sqrt(2.0);

INSTANTIATE_TEST_SUITE_P(
    Casos, Jacobi,
    ::testing::Values(
        CasoJacobi{"dosPorDos", 2, por_filas(2, {2, 1, 1, 1}), 1, {1.5 + std::sqrt(1.25), 1.5 - std::sqrt(1.25)}},
        // The two following cases fix the tie rule: the first of equal magnitudes in the
        // row-by-row scan is rotated; taking the last would give other orders.
        CasoJacobi{"tridiagonal", 3, por_filas(3, {2, 1, 0, 1, 2, 1, 0, 1, 2}), 10, {2.0 - raiz2, 2.0 + raiz2, 2.0}},
        CasoJacobi{"medios", 3, por_filas(3, {1, 0.5, 0.5, 0.5, 1, 0.5, 0.5, 0.5, 1}), 2, {0.5, 2.0, 0.5}},
        CasoJacobi{"diagonal", 3, por_filas(3, {3, 0, 0, 0, -1, 0, 0, 0, 2}), 0, {3.0, -1.0, 2.0}},
        CasoJacobi{"ordenUno", 1, Matriz{5.0}, 0, {5.0}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Here d = -0.5 and r = sqrt(1.25), so c = sqrt((1 + 0.5 / r) / 2) = 0.8507 and s = 0.5257. The
// single rotation turns the identity into the columns (c, s) and (-s, c), which fixes the signs
// too.
TEST(Jacobi, vectoresDeLaRotacionUnica) {
    Matriz a = por_filas(2, {2, 1, 1, 1}), v(4);
    ASSERT_TRUE(JACOBI(2, a, v, 0));
    const MatrizCol<double> mv(v, 2);
    EXPECT_NEAR(mv(1, 1), 0.850650808352, 1e-12);
    EXPECT_NEAR(mv(1, 2), -0.525731112119, 1e-12);
    EXPECT_NEAR(mv(2, 1), 0.525731112119, 1e-12);
    EXPECT_NEAR(mv(2, 2), 0.850650808352, 1e-12);
    // Both halves of the eliminated pair are exact zeros, not merely small.
    EXPECT_EQ(a[1], 0.0);
    EXPECT_EQ(a[2], 0.0);
}

TEST(Jacobi, modoMenosUnoOrdenaYLlevaLosVectores) {
    const Matriz a0 = por_filas(3, {2, 1, 0, 1, 2, 1, 0, 1, 2});
    // The same matrix is solved unsorted and sorted, so that the second run can be compared with
    // the first column by column.
    Matriz a0_sin_orden = a0, v0(9), a = a0, v(9);
    ASSERT_TRUE(JACOBI(3, a0_sin_orden, v0, 0));
    ASSERT_TRUE(JACOBI(3, a, v, -1));
    const std::vector<double> d = diagonal(3, a);
    EXPECT_NEAR(d[0], 2.0 - raiz2, 1e-12);
    EXPECT_NEAR(d[1], 2.0, 1e-12);
    EXPECT_NEAR(d[2], 2.0 + raiz2, 1e-12);
    // Unsorted order (2 - sqrt2, 2 + sqrt2, 2): columns 1, 3, 2 of the unsorted V.
    const std::size_t origen[] = {0, 2, 1};
    // Sorting only moves columns and does no arithmetic on them, hence the exact comparison.
    for (std::size_t j = 0; j < 3; ++j) {
        for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(v[j * 3 + i], v0[origen[j] * 3 + i]);
    }
    EXPECT_TRUE(quorvex::prueba::es_autodescomposicion(3, a0, a, v));
}

TEST(Jacobi, ordenCeroAvisaQueNoConvergeConLaMagnitudGuardada) {
    Matriz a = por_filas(2, {2, 1, 1, 1}), v(4);
    // JACOBI keeps the magnitude of its last pivot search between calls. This converged run leaves
    // one below 1e-15, which prints as 0.0000000; without it the message would depend on whatever
    // ran before.
    ASSERT_TRUE(JACOBI(2, a, v, 0));
    Matriz vacia;
    std::int32_t rotaciones = -1;
    ::testing::internal::CaptureStdout();
    EXPECT_FALSE(JACOBI(0, vacia, vacia, 0, &rotaciones));
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              " TRAS    0ITERACIONES NO SE HA LOGRADO PRECISION REQUERIDA AMAX=  0.0000000\n");
    EXPECT_EQ(rotaciones, 0);
}

TEST(Jacobi, registroDeNoConvergencia) {
    struct Caso {
        std::int32_t rotaciones;
        double amax;
        const char* registro;
    };
    // The count has four places and the magnitude ten, seven of them decimals; a number that does
    // not fit is replaced by asterisks. 12.2500000 just fills its ten places, while 123.0000000
    // would need eleven.
    const Caso casos[] = {
        {10125, 1.5e-3, " TRAS ****ITERACIONES NO SE HA LOGRADO PRECISION REQUERIDA AMAX=  0.0015000\n"},
        {9999, 12.25, " TRAS 9999ITERACIONES NO SE HA LOGRADO PRECISION REQUERIDA AMAX= 12.2500000\n"},
        {20, 123.0, " TRAS   20ITERACIONES NO SE HA LOGRADO PRECISION REQUERIDA AMAX= **********\n"},
    };
    for (const Caso& c : casos) {
        ::testing::internal::CaptureStdout();
        escribir_no_convergencia_jacobi(c.rotaciones, c.amax);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.registro);
    }
}

// Stopped at its rotation limit, JACOBI writes the record with the rotations made and the
// magnitude of the last pivot search, and a later N = 0 call prints that kept magnitude.
TEST(Jacobi, alLimiteEscribeElRegistroYGuardaLaMagnitud) {
    struct Caso {
        double mayor;
        const char* registro;
        const char* registro_orden_cero;
    };
    const Caso casos[] = {
        {0.75, " TRAS    1ITERACIONES NO SE HA LOGRADO PRECISION REQUERIDA AMAX=  0.7500000\n",
         " TRAS    0ITERACIONES NO SE HA LOGRADO PRECISION REQUERIDA AMAX=  0.7500000\n"},
        {-123.0, " TRAS    1ITERACIONES NO SE HA LOGRADO PRECISION REQUERIDA AMAX= **********\n",
         " TRAS    0ITERACIONES NO SE HA LOGRADO PRECISION REQUERIDA AMAX= **********\n"},
    };
    for (const Caso& c : casos) {
        // The element at (3,1) is the largest in magnitude, so it is the first pivot. With a limit
        // of one rotation the printed value is its magnitude before that rotation; the sign is
        // dropped, and 123 overflows the field.
        Matriz a = por_filas(3, {1, 0.5, c.mayor, 0.5, 2, 0.25, c.mayor, 0.25, 3}), v(9);
        std::int32_t rotaciones = -1;
        ::testing::internal::CaptureStdout();
        EXPECT_FALSE(jacobi_con_limite(3, a, v, 0, 1, &rotaciones));
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.registro);
        EXPECT_EQ(rotaciones, 1);
        // The zero shows that the one permitted rotation was completed before the routine gave up.
        EXPECT_EQ(MatrizCol<double>(a, 3)(3, 1), 0.0);

        // The empty matrix allows no pivot search, so this call reports zero rotations together
        // with the magnitude left by the call above.
        Matriz vacia;
        ::testing::internal::CaptureStdout();
        EXPECT_FALSE(JACOBI(0, vacia, vacia, 0));
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.registro_orden_cero);
    }
}

// An infinite off-diagonal element turns the rotated rows into NaN, which no pivot search
// picks: JACOBI still ends, well inside its limit.
TEST(Jacobi, elementoInfinitoTermina) {
    Matriz a = por_filas(3, {1, 0.5, 0.25, 0.5, 2, HUGE_VAL, 0.25, HUGE_VAL, 3}), v(9);
    std::int32_t rotaciones = -1;
    ::testing::internal::CaptureStdout();
    // Neither the return value nor the text is checked; only the end of the iteration matters
    // here, and the capture keeps the output clear of any message.
    JACOBI(3, a, v, 0, &rotaciones);
    ::testing::internal::GetCapturedStdout();
    EXPECT_GE(rotaciones, 1);
    // 45 is the rotation limit 5 * n * n for n = 3.
    EXPECT_LE(rotaciones, 45);
}

// Modes other than 0 and -1 leave JACOBI's own (here unsorted) order, bit for bit as mode 0.
TEST(Jacobi, otrosModosActuanComoCero) {
    const Matriz a0 = por_filas(3, {2, 1, 0, 1, 2, 1, 0, 1, 2});
    Matriz a_cero = a0, v_cero(9);
    ASSERT_TRUE(JACOBI(3, a_cero, v_cero, 0));
    // Offsets 4 and 8 are the second and third diagonal elements, about 3.41 and 2. If they were
    // already ascending, a mode that sorted would pass unnoticed.
    ASSERT_GT(a_cero[4], a_cero[8]);  // not ascending
    for (const std::int32_t modo : {1, -2, 7}) {
        Matriz a = a0, v(9);
        ASSERT_TRUE(JACOBI(3, a, v, modo));
        EXPECT_EQ(std::memcmp(a.data(), a_cero.data(), sizeof(double) * 9), 0) << modo;
        EXPECT_EQ(std::memcmp(v.data(), v_cero.data(), sizeof(double) * 9), 0) << modo;
    }
}

TEST(Jacobi, pivoteIgualAlDelBarridoCompleto) {
    struct Caso {
        std::int32_t n;
        Matriz a;
    };
    // The scaling below changes offsets that leave 1 when divided by 7. Diagonal offsets are
    // multiples of 21 and are not touched. As 20 is -1 modulo 7, an offset is congruent to row
    // minus column, so the two elements of a mirrored pair are never both scaled.
    Matriz asimetrica = aleatoria(20, 6);
    // Halves that differ: the pivot is still taken from the lower triangle.
    for (std::size_t k = 1; k < asimetrica.size(); k += 7) asimetrica[k] *= 1.5;
    const Caso casos[] = {
        {14, aleatoria(14, 1)},
        {27, aleatoria(27, 2)},
        {54, aleatoria(54, 3)},
        {12, aleatoria(12, 4, true)},
        {30, aleatoria(30, 5, true)},
        {20, asimetrica},
        // A rotation here makes an element of an untouched row exactly as large as that
        // row's kept maximum, in an earlier column: the earlier one must win.
        {5, por_filas(5, {-1, 1, 0, -1, -1, 1, -1, 1, 0, 0, 0, 1, 0, -1, 1, -1, 0, -1, 0, 0, -1, 0, 1, 0, 0})},
    };
    for (const Caso& c : casos) {
        // Both routines work in place, so each gets its own copy; v_ref may stay empty because the
        // reference sizes it.
        Matriz a = c.a, v(c.a.size()), a_ref = c.a, v_ref;
        std::int32_t rotaciones = -1;
        ASSERT_TRUE(JACOBI(c.n, a, v, 0, &rotaciones));
        // The reference runs inside this assertion and fills a_ref and v_ref, so the two bitwise
        // comparisons have to come after it.
        EXPECT_EQ(rotaciones, jacobi_barrido_completo(c.n, a_ref, v_ref)) << c.n;
        EXPECT_TRUE(iguales_bit_a_bit(a, a_ref)) << c.n;
        EXPECT_TRUE(iguales_bit_a_bit(v, v_ref)) << c.n;
    }
}

// Order 2 needs four elements. The first call has a matrix that is too small and the second an
// output that is too small, so MATINVR must check the size of x as well as that of its input.
TEST(Jacobi, rechazaMatricesMenoresQueSuOrden) {
    Matriz a(3), v(4);
    EXPECT_THROW(JACOBI(2, a, v, 0), ErrorMotor);
    Matriz x(3);
    EXPECT_THROW(MATINVR(2, v, x), ErrorMotor);
}

// ---------------------------------------------------------------- MATINVR

struct CasoMatinvr {
    // The tolerance belongs to each case because it is absolute and the results range from 0.3 to
    // 10000; 0.0 demands an exact result.
    const char* nombre;
    std::int32_t n;
    Matriz s;
    Matriz esperado;
    double tolerancia;
};

void PrintTo(const CasoMatinvr& c, std::ostream* os) { *os << c.nombre; }

class Matinvr : public ::testing::TestWithParam<CasoMatinvr> {};

TEST_P(Matinvr, raizInversa) {
    const CasoMatinvr& c = GetParam();
    // Filled with 42 so that an element left unwritten cannot pass for a result.
    Matriz x(c.s.size(), 42.0);
    const Matriz s = c.s;
    MATINVR(c.n, s, x);
    EXPECT_EQ(s, c.s);
    for (std::size_t k = 0; k < x.size(); ++k) EXPECT_NEAR(x[k], c.esperado[k], c.tolerancia) << k;

    // The same with X taking the place of S.
    Matriz en_sitio = c.s;
    // Input and output may be the same matrix. The comparison is exact, so sharing the storage
    // must not change even the rounding.
    MATINVR(c.n, en_sitio, en_sitio);
    EXPECT_EQ(en_sitio, x);
}

// An eigenvalue that is too small is replaced by its position times 1e-8. In `autovalorDiminuto`
// it is the second, hence 1 / sqrt(2e-8). In `singular` the eigenvalues become 1e-8 and 2, whose
// inverse roots are 10000 and 0.7071; half their sum is 5000.3536 and half their difference gives
// the -4999.6464 off the diagonal.
INSTANTIATE_TEST_SUITE_P(
    Casos, Matinvr,
    ::testing::Values(
        CasoMatinvr{"dosPorDos", 2, por_filas(2, {1, 0.5, 0.5, 1}),
                    por_filas(2, {1.115355071650, -0.298858490723, -0.298858490723, 1.115355071650}), 1e-12},
        CasoMatinvr{"autovalorDiminuto", 2, por_filas(2, {4, 0, 0, 1e-12}),
                    por_filas(2, {0.5, 0, 0, 1.0 / std::sqrt(2e-8)}), 1e-8},
        // The zero eigenvalue comes first in JACOBI's order and becomes 1 * 1e-8.
        CasoMatinvr{"singular", 2, por_filas(2, {1, 1, 1, 1}),
                    por_filas(2, {5000.353553390593, -4999.646446609407, -4999.646446609407, 5000.353553390593}), 1e-8},
        CasoMatinvr{"ordenUno", 1, Matriz{2.0}, Matriz{1.0 / std::sqrt(2.0)}, 1e-15},
        CasoMatinvr{"ordenUnoDiminuto", 1, Matriz{1e-9}, Matriz{10000.0}, 1e-10},
        CasoMatinvr{"identidad", 3, identidad(3), identidad(3), 0.0}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Matinvr, ordenCeroNoTocaNadaYAvisa) {
    Matriz s, x{7.0};
    ::testing::internal::CaptureStdout();
    MATINVR(0, s, x);
    const std::string salida = ::testing::internal::GetCapturedStdout();
    // Only the start of the message is compared, as the magnitude after it is left over from an
    // earlier call. Searching backwards from position 0 can match nowhere but at the start.
    EXPECT_EQ(salida.rfind(" TRAS    0ITERACIONES NO SE HA LOGRADO PRECISION REQUERIDA AMAX= ", 0), 0u) << salida;
    EXPECT_EQ(x, Matriz{7.0});
}

// ---------------------------------------------------------------- invariants

TEST(Invariantes, matricesDificiles) {
    struct Caso {
        const char* nombre;
        std::int32_t n;
        Matriz m;
    };
    // The set includes repeated eigenvalues (`identidad`, `medios`), a matrix with nothing to
    // rotate and no nonzero eigenvalue (`cero`), a larger random one that need not be positive,
    // and an overlap matrix of unequal exponents.
    const Caso casos[] = {
        {"ordenUno", 1, Matriz{3.0}},
        {"diagonal", 4, por_filas(4, {3, 0, 0, 0, 0, 1e-3, 0, 0, 0, 0, 7, 0, 0, 0, 0, 0.5})},
        {"identidad", 5, identidad(5)},
        {"medios", 3, por_filas(3, {1, 0.5, 0.5, 0.5, 1, 0.5, 0.5, 0.5, 1})},
        {"cero", 3, Matriz(9, 0.0)},
        {"tridiagonal", 3, por_filas(3, {2, 1, 0, 1, 2, 1, 0, 1, 2})},
        {"aleatoria40", 40, aleatoria(40, 2026)},
        {"solapamiento1s", 4, solapamiento_1s({1.0, 1.2, 1.5, 2.0})},
    };
    for (const Caso& c : casos) EXPECT_TRUE(quorvex::prueba::cumple_invariantes(c.n, c.m)) << c.nombre;
}

}  // namespace
