/*
 * Checks that CalcularCurva turns a drawing record into its 200 points. Helpers build records
 * whose curve is known in closed form, or read one from a fixture; the call then fills X, Y and
 * the extremes in place, and the tests compare them with formulas, electron counts or saved
 * points. For the angular kinds it also fills the sign marks S and replaces the caller's range.
 * Points, terms, subshells and orbitals are all indexed from 1.
 */
#include "curvas.h"

#include <cmath>
#include <cstring>
#include <numbers>

#include <QFile>

#include <gtest/gtest.h>

namespace quorvex {
namespace {

constexpr double kPi = std::numbers::pi;

// A hydrogen-like record of Z = 1: 1s R = 2 e^-r, 2s R = (2 - r) e^(-r/2) / (2 sqrt 2).
CurvaDibujo hidrogenoide(int tipo, int subcapa) {
    CurvaDibujo c;
    c.metodo = "IND";
    c.unidad = "Bohr";
    c.tipo = static_cast<intercambio::TipoDibujo>(tipo);
    c.subcapa = static_cast<std::uint8_t>(subcapa);
    for (int t = 1; t <= 5; ++t) c.termino[t].redimensiona(kSubcapasDibujo);
    // The root of 8 is the 2 sqrt 2 of the 2s formula. Its factor (2 - r) is split over two terms:
    // the constant 2 / sqrt 8 goes in term 1 and the factor of r, -1 / sqrt 8, in term 2.
    const float raiz8 = static_cast<float>(std::sqrt(8.0));
    c.termino[1].coef[1] = 2;
    c.termino[1].coef[2] = 2 / raiz8;
    c.termino[2].coef[2] = -1 / raiz8;
    for (int t = 1; t <= 5; ++t) {
        c.termino[t].alfa[1] = 1;
        c.termino[t].alfa[2] = 0.5f;
    }
    // Two electrons in 1s and one in 2s, which is where the weights in hTotal and the count of 3
    // in the normalisation test come from.
    c.ocupacion[1] = 2;
    c.ocupacion[2] = 1;
    return c;
}

// A Slater-type record: subshell k = 1 (n 1) and 3 (2p, n 2) with exponent zeta,
// N = (2 zeta)^(n + 1/2) / sqrt((2n)!).
CurvaDibujo slater(int tipo, int subcapa, double zeta) {
    CurvaDibujo c;
    c.metodo = "STO";
    c.tipo = static_cast<intercambio::TipoDibujo>(tipo);
    c.subcapa = static_cast<std::uint8_t>(subcapa);
    c.termino[1].redimensiona(kSubcapasDibujo);
    c.termino[1].coef[1] = static_cast<float>(std::pow(2 * zeta, 1.5) / std::sqrt(2.0));
    c.termino[1].alfa[1] = static_cast<float>(zeta);
    // For n = 2 the factorial is 4! = 24 and the power is 2.5; the 1s line above has 2! = 2 and
    // 1.5.
    c.termino[1].coef[3] = static_cast<float>(std::pow(2 * zeta, 2.5) / std::sqrt(24.0));
    c.termino[1].alfa[3] = static_cast<float>(zeta);
    // The power of r is n - 1, so the 2p function is N r e^(-zeta r).
    c.termino[1].pot_r[3] = 1;
    c.ocupacion[1] = 2;
    c.ocupacion[3] = 1;
    return c;
}

// A basis-set record with one normalised 1s function of exponent 1 per occupied orbital.
CurvaDibujo base(const char* metodo, int norbAlfa, int norbBeta) {
    CurvaDibujo c;
    c.metodo = metodo;
    c.tipo = intercambio::TipoDibujo::distribucionAtomo;
    c.nbase = 2;
    c.termino[1].redimensiona(2);
    // Index 0 is padding. The second function, with exponent 3 and power 1.5, gets no coefficient
    // below, so the expected curves come from the first one alone.
    c.termino[1].alfa = {0, 1, 3};
    c.termino[1].pot_r = {0, 0, 1.5f};
    c.norb_alfa = static_cast<std::int16_t>(norbAlfa);
    c.norb_beta = static_cast<std::int16_t>(norbBeta);
    c.coef_alfa.redimensiona(2, norbAlfa);
    c.coef_beta.redimensiona(2, norbBeta);
    // The factor 2 normalises e^-r: the integral of 4 r^2 e^(-2r) from 0 to infinity is 1, so each
    // orbital adds one electron.
    for (int i = 1; i <= norbAlfa; ++i) c.coef_alfa[1][i] = 2;
    for (int i = 1; i <= norbBeta; ++i) c.coef_beta[1][i] = 2;
    return c;
}

double r(const CurvaDibujo& c, int i) { return c.X[static_cast<std::size_t>(i)]; }

// Trapezoid rule over the 200 points.
double integral(const CurvaDibujo& c) {
    double s = 0;
    // Starts at 2 because each strip reaches back to the previous point.
    for (int i = 2; i <= kPuntosCurva; ++i) s += (c.X[i] - c.X[i - 1]) * (c.Y[i] + c.Y[i - 1]) / 2;
    return s;
}

struct CasoRadial {
    const char* nombre;
    CurvaDibujo curva;
    double (*exacta)(double r);
    float xmaximo;
};
// Google Test finds this overload by its name and uses it to show the case in its output, instead
// of dumping the bytes of the struct.
void PrintTo(const CasoRadial& c, std::ostream* os) { *os << c.nombre; }

class Radial : public ::testing::TestWithParam<CasoRadial> {};

TEST_P(Radial, sigueLaFormaCerrada) {
    // A copy, because the parameter is const and the calculation writes its results into the
    // record.
    CasoRadial caso = GetParam();
    RangoAbscisas rango{0, caso.xmaximo};
    CalcularCurva(caso.curva, rango);
    // Seeded with the first point and not with 0, so the extremes would be right even for a curve
    // that stays on one side of zero.
    float ymax = caso.curva.Y[1], ymin = caso.curva.Y[1];
    for (int i = 1; i <= kPuntosCurva; ++i) {
        // The exact function is evaluated at the stored abscissa, so the rounding built up in X
        // does not count as an error in Y.
        const double esperado = caso.exacta(r(caso.curva, i));
        // The tolerance is absolute up to a magnitude of 1 and relative above it.
        EXPECT_NEAR(caso.curva.Y[i], esperado, 2e-6 * std::max(1.0, std::abs(esperado))) << caso.nombre << " i=" << i;
        ymax = std::max(ymax, caso.curva.Y[i]);
        ymin = std::min(ymin, caso.curva.Y[i]);
    }
    // Exact equality is meant: the extremes must be stored points, not values found between them.
    EXPECT_EQ(caso.curva.ymax, ymax);
    EXPECT_EQ(caso.curva.ymin, ymin);
    EXPECT_EQ(caso.curva.X[1], 0.0f);
    // The abscissae accumulate the single-precision step.
    EXPECT_NEAR(caso.curva.X[200], caso.xmaximo, 2e-6 * caso.xmaximo);
}

double h1s(double x) { return 2 * std::exp(-x); }
// A radial distribution is r^2 R^2; here (2 e^-r)^2 gives the 4 and the doubled exponent.
double h1sDist(double x) { return 4 * x * x * std::exp(-2 * x); }
double h2s(double x) { return (2 - x) * std::exp(-x / 2) / std::sqrt(8.0); }
double h2sDist(double x) { return x * x * std::pow(h2s(x), 2); }
double hTotal(double x) { return 2 * h1sDist(x) + h2sDist(x); }
// The exponent 1.5 is written into this function and the next, so they match only records made
// with slater(..., 1.5).
double s2p(double x) { return std::pow(2 * 1.5, 2.5) / std::sqrt(24.0) * x * std::exp(-1.5 * x); }
double stoTotal(double x) {
    const double s = std::pow(3.0, 1.5) / std::sqrt(2.0) * std::exp(-1.5 * x);
    return 2 * x * x * s * s + x * x * s2p(x) * s2p(x);
}
double base1(double x) { return h1sDist(x); }
// Two alpha orbitals and one beta, all with the same 1s function, give three times the density of
// one.
double base3(double x) { return 3 * h1sDist(x); }

// Kind 3 draws R itself, kinds 4 and 2 the distribution of one subshell, and kinds 5 and 1 the
// total over the occupied ones, for which the subshell is passed as 0.
INSTANTIATE_TEST_SUITE_P(Metodos, Radial,
                         ::testing::Values(CasoRadial{"IND 1s R", hidrogenoide(3, 1), h1s, 5},
                                           CasoRadial{"IND 1s dist", hidrogenoide(4, 1), h1sDist, 5},
                                           CasoRadial{"IND 1s dist kind 2", hidrogenoide(2, 1), h1sDist, 5},
                                           CasoRadial{"IND 2s R", hidrogenoide(3, 2), h2s, 20},
                                           CasoRadial{"IND 2s dist", hidrogenoide(4, 2), h2sDist, 20},
                                           CasoRadial{"IND total", hidrogenoide(5, 0), hTotal, 20},
                                           CasoRadial{"IND total kind 1", hidrogenoide(1, 0), hTotal, 20},
                                           CasoRadial{"STO 2p R", slater(3, 3, 1.5), s2p, 10},
                                           CasoRadial{"STO total", slater(5, 0, 1.5), stoTotal, 10},
                                           CasoRadial{"UHF one alpha", base("UHF", 1, 0), base1, 10},
                                           CasoRadial{"PAO 2 alpha 1 beta", base("PAO", 2, 1), base3, 10}));

TEST(CalcularCurva, distribucionesNormalizadas) {
    // Every radial distribution integrates to its electron count.
    struct Caso {
        CurvaDibujo c;
        double electrones;
    };
    for (Caso caso : {Caso{hidrogenoide(4, 1), 1}, Caso{hidrogenoide(4, 2), 1}, Caso{hidrogenoide(5, 0), 3},
                      Caso{slater(5, 0, 1.5), 3}, Caso{base("PSO", 1, 1), 2}}) {
        // Far enough out for the tails to be negligible, while the step of about 0.2 still keeps
        // the trapezoid sum within the tolerance.
        RangoAbscisas rango{0, 40};
        CalcularCurva(caso.c, rango);
        EXPECT_NEAR(integral(caso.c), caso.electrones, 2e-3);
    }
}

// A drawing-data file of the Hartree-Fock engine's double-zeta runs.
CurvaDibujo deFixture(const char* nombre) {
    // Failures are reported with EXPECT because ASSERT cannot be used in a function that returns a
    // value; the test goes on with whatever the record holds.
    CurvaDibujo c;
    QFile f(QStringLiteral(QUORVEX_FIXTURES_DIR "/plot/") + QLatin1String(nombre));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nombre;
    const auto error = leeDatosDib(f.readAll(), c);
    EXPECT_FALSE(error) << error->toStdString();
    return c;
}

// Comparing the bits is stricter than comparing floats, for which 0 and -0 are equal.
std::uint32_t bits(float v) {
    std::uint32_t b = 0;
    std::memcpy(&b, &v, sizeof b);
    return b;
}

// The total radial distribution of C (open shell) and Xe from the Hartree-Fock engine over
// R 0 to 5 bohr: the points bit for bit as they were drawn before the evaluation was made
// faster (saved as the hex images of the floats X and Y), and near the electron count in
// integral.
TEST(CalcularCurva, distribucionTotalDeUnaBaseComoAntes) {
    struct Caso {
        const char* dib;
        const char* puntos;
        double electrones;
    };
    for (const Caso& caso : {Caso{"uhf_c_dz_fdrt.dib", "uhf_c_dz_fdrt_r5.puntos", 6},
                             Caso{"uhf_xe_dz_fdrt.dib", "uhf_xe_dz_fdrt_r5.puntos", 54}}) {
        CurvaDibujo c = deFixture(caso.dib);
        RangoAbscisas rango{0, 5};
        CalcularCurva(c, rango);
        QFile f(QStringLiteral(QUORVEX_FIXTURES_DIR "/plot/") + QLatin1String(caso.puntos));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << caso.puntos;
        for (int i = 1; i <= kPuntosCurva; ++i) {
            // Each line holds the X and Y of one point as two hex words; simplified also removes
            // the line end.
            const QList<QByteArray> xy = f.readLine().simplified().split(' ');
            ASSERT_EQ(xy.size(), 2) << caso.puntos << " line " << i;
            EXPECT_EQ(bits(c.X[i]), xy[0].toUInt(nullptr, 16)) << caso.dib << " X " << i;
            EXPECT_EQ(bits(c.Y[i]), xy[1].toUInt(nullptr, 16)) << caso.dib << " Y " << i;
        }
        // One percent leaves room for the density beyond 5 bohr and for the coarse sum: 0.06
        // electrons for C, 0.54 for Xe.
        EXPECT_NEAR(integral(c), caso.electrones, 0.01 * caso.electrones) << caso.dib;
    }
}

TEST(CalcularCurva, elMaximoDel1sEstaEnUnBohr) {
    CurvaDibujo c = hidrogenoide(4, 1);
    RangoAbscisas rango{0, 1.99f};  // the grid steps 0.01 and meets r = 1
    CalcularCurva(c, rango);
    // The distribution 4 r^2 e^(-2r) peaks at r = 1, which is point 101, with the value 4 / e^2,
    // about 0.541.
    EXPECT_NEAR(c.ymax, 4 * std::exp(-2.0), 1e-6);
    EXPECT_EQ(c.ymin, 0.0f);
}

TEST(CalcularCurva, elNodoDel2sDaValoresNegativos) {
    CurvaDibujo c = hidrogenoide(3, 2);
    RangoAbscisas rango{0, 20};
    CalcularCurva(c, rango);
    EXPECT_LT(c.ymin, 0.0f);
    // The curve is highest at the origin, about 0.707, and crosses zero at r = 2.
    EXPECT_EQ(c.ymax, c.Y[1]);
    EXPECT_EQ(c.Y[1], c.termino[1].coef[2]);  // c1 at r = 0
}

TEST(CalcularCurva, sinDatosConocidosDejaLosPuntos) {
    // The method name is case sensitive, and kinds 0 and 12 lie outside the ones that can be
    // drawn.
    for (auto [metodo, tipo] : {std::pair{"ind", 5}, std::pair{"IND", 0}, std::pair{"IND", 12}}) {
        CurvaDibujo c = hidrogenoide(tipo, 1);
        c.metodo = metodo;
        // Four different marker values, so that a write to one of these fields, or a mix-up
        // between them, shows.
        c.Y.fill(7);
        c.X.fill(8);
        c.ymax = 9;
        c.ymin = -9;
        RangoAbscisas rango{0, 5};
        CalcularCurva(c, rango);
        EXPECT_EQ(c.Y[100], 7.0f);
        EXPECT_EQ(c.X[100], 8.0f);
        EXPECT_EQ(c.ymax, 9.0f);
        EXPECT_EQ(c.ymin, -9.0f);
        EXPECT_EQ(rango.xmaximo, 5.0f);
    }
}

TEST(CalcularCurva, unRadioNegativoNoDaExtremosSinValor) {
    CurvaDibujo c = base("UHF", 1, 0);
    RangoAbscisas rango{-1, 3};  // r^1.5 has no real value below 0
    CalcularCurva(c, rango);
    // The points below zero may have no value, but they must not reach the extremes: a NaN there
    // would leave the plot without a usable scale.
    EXPECT_TRUE(std::isfinite(c.ymax));
    EXPECT_TRUE(std::isfinite(c.ymin));
    EXPECT_GT(c.ymax, 0.0f);
}

TEST(CalcularCurva, curvaNulaDejaExtremosEnCero) {
    CurvaDibujo c = hidrogenoide(4, 7);  // 4s holds nothing
    RangoAbscisas rango{0, 5};
    CalcularCurva(c, rango);
    EXPECT_EQ(c.ymax, 0.0f);
    EXPECT_EQ(c.ymin, 0.0f);
}

CurvaDibujo angular(int tipo, const char* titulo) {
    CurvaDibujo c;
    c.tipo = static_cast<intercambio::TipoDibujo>(tipo);
    c.titulo = QString::fromLatin1(titulo);
    c.metodo = "IND";
    // The angular kinds replace this range, so its values do not matter here.
    RangoAbscisas rango{0, 5};
    CalcularCurva(c, rango);
    return c;
}

// Kind 6 sweeps half a turn and kind 7 a whole one, in 199 steps. The shortened constants matter:
// with the exact 2 pi, the last point of a unit circle would move by about 0.0002, far beyond the
// tolerance of 1e-6.
double anguloPunto(int tipo, int i) { return (i - 1) * (tipo == 6 ? 3.1415 : 6.283) / 199; }

TEST(CalcularCurvaAngular, thetaSEsMediaCircunferencia) {
    CurvaDibujo c;
    c.tipo = intercambio::TipoDibujo::angularTheta;
    c.titulo = QStringLiteral("s");
    RangoAbscisas rango{0, 5};
    CalcularCurva(c, rango);
    // The range handed in was 0 to 5; the call sets it to the span of the polar figure.
    EXPECT_EQ(rango.xmaximo, 1.0f);
    EXPECT_EQ(rango.xminimo, -1.0f);
    // The last angle, 3.1415, stops just short of pi, so its sine stays above 0 and the lowest
    // point is the first one.
    EXPECT_EQ(c.ymin, 0.0f);
    // No angle falls exactly on pi / 2: points 100 and 101 lie on either side of it, and the
    // nearer one gives about 0.99997.
    EXPECT_LT(c.ymax, 1.0f);
    EXPECT_GT(c.ymax, 0.9999f);
    for (int i = 1; i <= kPuntosCurva; ++i) {
        EXPECT_NEAR(std::hypot(c.X[i], c.Y[i]), 1.0, 1e-6);
        EXPECT_EQ(c.S[i], 0.0f);
    }
}

// F is the distance of the point from the origin at angle a, and G the signed angular factor, of
// which only the sign is used, to tell which lobes are negative.
struct CasoAngular {
    int tipo;
    const char* titulo;
    double (*F)(double a);
    double (*G)(double a);
};
void PrintTo(const CasoAngular& c, std::ostream* os) { *os << c.tipo << " " << c.titulo; }

class Angular : public ::testing::TestWithParam<CasoAngular> {};

TEST_P(Angular, polarConLobulosNegativosMarcados) {
    const CasoAngular& caso = GetParam();
    const CurvaDibujo c = angular(caso.tipo, caso.titulo);
    for (int i = 1; i <= kPuntosCurva; ++i) {
        const double a = anguloPunto(caso.tipo, i);
        EXPECT_NEAR(c.X[i], std::cos(a) * caso.F(a), 1e-6) << caso.titulo << " i=" << i;
        EXPECT_NEAR(c.Y[i], std::sin(a) * caso.F(a), 1e-6) << caso.titulo << " i=" << i;
        // At a node of G the sign is only rounding noise, so the mark is not checked there.
        if (std::abs(caso.G(a)) > 1e-9) {
            EXPECT_EQ(c.S[i], caso.G(a) < 0 ? 1.0f : 0.0f) << caso.titulo << " i=" << i;
        }
    }
}

double uno(double) { return 1; }
double sen(double a) { return std::sin(a); }
double cose(double a) { return std::cos(a); }

// For kind 6, F is G squared times sin a: px has G = sin a, hence sin^3 a. For kind 7 it is G
// squared alone. The constant 1 stands in as G where the factor never goes negative, as for dx2-y2
// in kind 6, whose factor is sin^2 a.
INSTANTIATE_TEST_SUITE_P(
    Partes, Angular,
    ::testing::Values(CasoAngular{6, "px", [](double a) { return std::pow(std::sin(a), 3); }, sen},
                      CasoAngular{6, "pz", [](double a) { return std::sin(a) * std::pow(std::cos(a), 2); }, cose},
                      CasoAngular{6, "dxz",
                                  [](double a) { return std::pow(std::sin(a), 3) * std::pow(std::cos(a), 2); },
                                  [](double a) { return std::sin(a) * std::cos(a); }},
                      CasoAngular{6, "dz2",
                                  [](double a) { return std::pow(3 * std::pow(std::cos(a), 2) - 1, 2) * std::sin(a); },
                                  [](double a) { return 3 * std::pow(std::cos(a), 2) - 1; }},
                      CasoAngular{6, "dx2-y2", [](double a) { return std::pow(std::sin(a), 5); }, uno},
                      CasoAngular{7, "px", [](double a) { return std::pow(std::cos(a), 2); }, cose},
                      CasoAngular{7, "dyz", [](double a) { return std::pow(std::sin(a), 2); }, sen},
                      CasoAngular{7, "dxy", [](double a) { return std::pow(std::sin(2 * a), 2); },
                                  [](double a) { return std::sin(2 * a); }},
                      CasoAngular{7, "dx2-y2", [](double a) { return std::pow(std::cos(2 * a), 2); },
                                  [](double a) { return std::cos(2 * a); }},
                      CasoAngular{7, "dz2", uno, uno}));

TEST(CalcularCurvaAngular, sinParteConocidaTodoEnElOrigen) {
    // Titles are case sensitive, so "Px" is unknown, and kinds 8 and 11 draw nothing even with a
    // title that other kinds accept.
    for (auto [tipo, titulo] : {std::pair{6, "Px"}, std::pair{7, "f"}, std::pair{8, "s"}, std::pair{11, "pz"}}) {
        CurvaDibujo c;
        c.tipo = static_cast<intercambio::TipoDibujo>(tipo);
        c.titulo = QString::fromLatin1(titulo);
        // Filled beforehand to show that the points are overwritten with zeros, whereas an unknown
        // radial record leaves them untouched.
        c.Y.fill(3);
        RangoAbscisas rango{0, 5};
        CalcularCurva(c, rango);
        for (int i = 1; i <= kPuntosCurva; ++i) {
            EXPECT_EQ(c.X[i], 0.0f);
            EXPECT_EQ(c.Y[i], 0.0f);
            EXPECT_EQ(c.S[i], 0.0f);
        }
        // The range collapses to zero width as well, so a caller that scales by it must allow for
        // that.
        EXPECT_EQ(rango.xmaximo, 0.0f);
        EXPECT_EQ(rango.xminimo, 0.0f);
        EXPECT_EQ(c.ymax, 0.0f);
    }
}

}  // namespace
}  // namespace quorvex
