// The radial analysis against hydrogen's exact radial functions: extrema at the closed-form
// radii, percentage radii of the enclosed charge, and the potentials there.
#include "anadefun.h"

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace quorvex::motor::analitico {
namespace {

// The analysis of a distribution given point by point.
AnalisisRadial analiza(const ParametrosAnalisis& p, const std::function<double(double)>& distribucion) {
    // ANADEFUN asks for values in blocks of n radii, so the adapter fills f[0..n-1] from the
    // pointwise function. Both lambdas live only for the length of this call, which is why
    // capturing by reference is enough.
    return ANADEFUN(p, [&](const double* r, double* f, int n) {
        for (int k = 0; k < n; ++k) f[k] = distribucion(r[k]);
    });
}

// Hydrogen's radial polynomial L(r) of (n, l) (Z = 1, bohr), so R = L(r) exp(-r/n).
double polinomio(int n, int l, double r) {
    switch (10 * n + l) {
        case 10: return 1;
        case 20: return 1 - r / 2;
        case 21: return r;
        case 30: return 1 - 2 * r / 3 + 2 * r * r / 27;
        case 31: return r * (1 - r / 6);
        case 32: return r * r;
        case 40: return 1 - 3 * r / 4 + r * r / 8 - r * r * r / 192;
        case 41: return r * (1 - r / 4 + r * r / 80);
        case 42: return r * r * (1 - r / 12);
        case 51: return r * (1 - 3 * r / 10 + 3 * r * r / 125 - r * r * r / 1875);
    }
    // A pair without a case yields the zero function, and distribucion would then divide by a zero
    // norm. A new subshell needs its polynomial above before it can be used in a case.
    return 0;
}

// P(r) = (r R(r))^2 of the normalised hydrogen-like function of charge Z, r in the unit
// whose bohr length is f.
std::function<double(double)> distribucion(int n, int l, int z, double f) {
    const auto bruta = [n, l](double r) {
        const double u = r * polinomio(n, l, r) * std::exp(-r / n);
        return u * u;
    };
    // Normalisation by Simpson's rule far into the tail.
    const int m = 200000;
    // The integration limit grows with n because the square decays as exp(-2r/n): at 60n that
    // factor is exp(-120), far below double precision relative to the peak.
    const double b = 60.0 * n;
    const double h = b / m;
    double s = bruta(0) + bruta(b);
    // Simpson's weights alternate 4 and 2 between the two ends, which requires an even m.
    for (int k = 1; k < m; ++k) s += (k % 2 ? 4 : 2) * bruta(k * h);
    const double norma = s * h / 3;
    // The factors keep the integral at 1 after the change of variable: with u = z r / f, dr is (f
    // / z) du, which cancels z / f. Radii shrink by f / z, so the 2p maximum at 4 bohr falls at
    // 0.667 for z = 6.
    return [=](double r) { return z * bruta(z * r / f) / norma / f; };
}

double r3(double x) { return std::round(x * 1000) / 1000; }

// The radii of the first `num` extrema, rounded.
std::vector<double> radios(const std::array<Extremo, kMaxExtremos>& extremos, int num) {
    std::vector<double> r;
    for (int k = 0; k < num; ++k) r.push_back(r3(extremos[static_cast<std::size_t>(k)].radio));
    return r;
}

std::vector<double> tres_decimales(const std::array<double, kNumFracciones>& v) {
    std::vector<double> r;
    for (double x : v) r.push_back(r3(x));
    return r;
}

// The two counts are compared in each case, even where the lists of radii are empty. An empty list
// therefore means "no extrema" only when its count is 0, as for the minima of h1s.
struct CasoAnalisis {
    const char* nombre;
    int n, l, z;
    double factor;
    std::vector<double> maximos, minimos;  // radii after rounding; empty: not checked
    std::size_t num_maximos, num_minimos;
    std::vector<double> radios, velect, vtotal;  // empty: not checked
};

// GoogleTest finds this overload by argument-dependent lookup and prints the case name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const CasoAnalisis& c, std::ostream* os) { *os << c.nombre; }

class AnalisisHidrogeno : public ::testing::TestWithParam<CasoAnalisis> {};

TEST_P(AnalisisHidrogeno, coincideConLaFormaCerrada) {
    const CasoAnalisis& c = GetParam();
    const AnalisisRadial a =
        analiza({20000, c.factor, static_cast<std::int16_t>(c.z), 1.0}, distribucion(c.n, c.l, c.z, c.factor));
    EXPECT_EQ(radios(a.maximos, a.num_maximos).size(), c.num_maximos);
    EXPECT_EQ(radios(a.minimos, a.num_minimos).size(), c.num_minimos);
    if (!c.maximos.empty()) {
        EXPECT_EQ(radios(a.maximos, a.num_maximos), c.maximos);
    }
    if (!c.minimos.empty()) {
        EXPECT_EQ(radios(a.minimos, a.num_minimos), c.minimos);
    }
    // P is a square, so its minima between maxima are the zeros of R and their value must vanish;
    // a clearly positive one would mean that the scan stopped beside the node.
    for (int k = 0; k < a.num_minimos; ++k) EXPECT_LT(std::fabs(a.minimos[k].valor), 1e-12) << "a node of R";
    if (!c.radios.empty()) {
        EXPECT_EQ(tres_decimales(a.radios_carga), c.radios);
    }
    if (!c.velect.empty()) {
        EXPECT_EQ(tres_decimales(a.potencial_electronico), c.velect);
    }
    if (!c.vtotal.empty()) {
        EXPECT_EQ(tres_decimales(a.potencial_total), c.vtotal);
    }
}

// For 1s the electronic potential is -(1 - (1 + r) exp(-2r)) / r, and the total adds 1 / r. At r =
// 1.335 that gives -0.628 and 0.749 - 0.628 = 0.121, the first entry of each list.
const std::vector<double> kVelect1s{-0.628, -0.570, -0.511, -0.447, -0.369, -0.315, -0.238};
const std::vector<double> kVtotal1s{0.121, 0.074, 0.042, 0.020, 0.007, 0.002, 0.000};

// Expected radii follow from the closed forms. For 2s the maxima are 3 - sqrt(5) = 0.764 and 3 +
// sqrt(5) = 5.236, around the node at 2. The first 1s charge radius, 1.335, encloses 50 % of the
// charge and the last, 4.203, 99 %. The repeated 50.000 of h5p is the end of the grid, not a
// radius at which the fraction is reached.
INSTANTIATE_TEST_SUITE_P(
    Subcapas, AnalisisHidrogeno,
    ::testing::Values(
        CasoAnalisis{"h1s",
                     1,
                     0,
                     1,
                     1.0,
                     {1.000},
                     {},
                     1,
                     0,
                     {1.335, 1.553, 1.808, 2.138, 2.660, 3.148, 4.203},
                     kVelect1s,
                     kVtotal1s},
        // in angstrom the radii scale, the potentials stay in atomic units
        CasoAnalisis{"h1sAngs",
                     1,
                     0,
                     1,
                     0.52917706,
                     {0.529},
                     {},
                     1,
                     0,
                     {0.706, 0.822, 0.957, 1.131, 1.408, 1.666, 2.224},
                     kVelect1s,
                     kVtotal1s},
        CasoAnalisis{"h1sNm", 1, 0, 1, 0.052917706, {0.053}, {}, 1, 0, {}, kVelect1s, kVtotal1s},
        CasoAnalisis{"h2s",
                     2,
                     0,
                     1,
                     1.0,
                     {0.764, 5.236},
                     {2.000},
                     2,
                     1,
                     {5.798, 6.368, 7.023, 7.853, 9.123, 10.283, 12.728},
                     {},
                     {}},
        CasoAnalisis{"h3s", 3, 0, 1, 1.0, {0.740, 4.186, 13.074}, {1.902, 7.098}, 3, 2, {}, {}, {}},
        CasoAnalisis{"h2p", 2, 1, 1, 1.0, {4.000}, {}, 1, 0, {}, {}, {}},
        // slowly rising starts: found once the distribution has risen
        CasoAnalisis{"h3p", 3, 1, 1, 1.0, {3.000, 12.000}, {6.000}, 2, 1, {}, {}, {}},
        CasoAnalisis{"h3d", 3, 2, 1, 1.0, {9.000}, {}, 1, 0, {}, {}, {}},
        CasoAnalisis{"h4s", 4, 0, 1, 1.0, {}, {}, 4, 3, {}, {}, {}},
        CasoAnalisis{"h4p", 4, 1, 1, 1.0, {}, {}, 3, 2, {}, {}, {}},
        CasoAnalisis{"h4d", 4, 2, 1, 1.0, {}, {}, 2, 1, {}, {}, {}},
        CasoAnalisis{
            "h5p", 5, 1, 1, 1.0, {}, {}, 4, 3, {38.667, 40.910, 43.352, 46.312, 50.000, 50.000, 50.000}, {}, {}},
        CasoAnalisis{"z6_2p", 2, 1, 6, 1.0, {0.667}, {}, 1, 0, {}, {}, {}},
        CasoAnalisis{"z20_3d", 3, 2, 20, 1.0, {0.450}, {}, 1, 0, {}, {}, {}},
        CasoAnalisis{"z10_3d", 3, 2, 10, 1.0, {0.900}, {}, 1, 0, {}, {}, {}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Anadefun, elMaximoDe1sValeCuatroEntreESegundo) {
    const AnalisisRadial a = analiza({20000, 1.0, 1, 1.0}, distribucion(1, 0, 1, 1.0));
    // The 1s distribution is 4 r^2 exp(-2r), which peaks at r = 1 with 4 exp(-2) = 0.541.
    EXPECT_NEAR(a.maximos[0].valor, 4 / std::exp(2.0), 5e-4);
    EXPECT_NEAR(a.maximos[0].radio, 1.0, 5e-4);
}

TEST(Anadefun, unaDistribucionNulaNoHallaNadaYTermina) {
    // With a function that never rises, a search that waits for the first rise must still stop at
    // the end of the grid.
    const AnalisisRadial a = analiza({20000, 0.052917706, 1, 0.0}, [](double) { return 0.0; });
    EXPECT_EQ(a.num_maximos, 0);
    EXPECT_EQ(a.num_minimos, 0);
}

TEST(Anadefun, lasMallasMasCortasTerminanEnCincuentaBohr) {
    // 10,000 points: the last radius of a fraction the grid does not reach is 50 bohr.
    const AnalisisRadial a = analiza({10000, 1.0, 1, 1.0}, distribucion(5, 1, 1, 1.0));
    EXPECT_NEAR(a.radios_carga[6], 50.0, 1e-9);
    EXPECT_EQ(radios(a.maximos, a.num_maximos).size(), 4u);
}

// u(x) = x (sum_k c_k x^(p_k - 1)) e^(-zeta x), formed as the engines form it.
double amplitud(const std::vector<TerminoAmplitud>& t, double zeta, double x) {
    // The order of the operations matters: the sum comes first, then the exponential, then x. Near
    // underflow another grouping rounds differently and could vanish at another radius than in the
    // engines.
    double s = 0;
    for (const TerminoAmplitud& k : t) s += k.coeficiente * std::pow(x, k.potencia - 1);
    return x * (s * std::exp(-zeta * x));
}

struct CasoRadioNulo {
    const char* nombre;
    std::vector<TerminoAmplitud> terminos;
    double zeta;
};

void PrintTo(const CasoRadioNulo& c, std::ostream* os) { *os << c.nombre; }

class RadioDeCuadradoNulo : public ::testing::TestWithParam<CasoRadioNulo> {};

// From the radius on every square is +0, and the radius is not far past the point where the
// squares start to vanish (else the skipped points would be few).
TEST_P(RadioDeCuadradoNulo, desdeElRadioCadaCuadradoEsCero) {
    const CasoRadioNulo& c = GetParam();
    const double r = radio_de_cuadrado_nulo(c.terminos, c.zeta);
    // An infinite radius would leave the loop below without a single pass, and its checks would
    // hold for nothing.
    ASSERT_TRUE(std::isfinite(r));
    // Step and limit are given in units of 1 / zeta, so steep and diffuse amplitudes are sampled
    // equally finely along their decay.
    for (double x = r; x < 800 / c.zeta; x += 0.37 / c.zeta) {
        const double u = amplitud(c.terminos, c.zeta, x);
        EXPECT_EQ(u * u, 0.0) << "x = " << x;
    }
    double cota = 0;
    for (const TerminoAmplitud& k : c.terminos) cota += std::fabs(k.coeficiente) * std::pow(r, k.potencia);
    // A square rounds to zero once the amplitude is below about 2^-537.5. The bound on the
    // amplitude at r must still exceed 2^-600, which limits how late the radius may come: for 2 r
    // exp(-r) it has to lie between about 379 and 423.
    EXPECT_GT(std::log(cota) - c.zeta * r, -600 * std::log(2.0));
}

INSTANTIATE_TEST_SUITE_P(
    Amplitudes, RadioDeCuadradoNulo,
    ::testing::Values(CasoRadioNulo{"xe1s", {{794.0, 1}}, 54.0},
                      CasoRadioNulo{"xe5s", {{1e4, 1}, {-8e4, 2}, {1.6e5, 3}, {-1e5, 4}, {2e4, 5}}, 10.8},
                      CasoRadioNulo{"slater4d", {{660.0, 3.7}}, 4.0}, CasoRadioNulo{"hidrogeno1s", {{2.0, 1}}, 1.0},
                      CasoRadioNulo{"unCeroEntreTerminos", {{0.0, 1}, {3.0, 2}, {0.0, 3}}, 0.3}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(RadioDeCuadradoNulo, sinRadioSiNoHayCotaYCeroSinTerminos) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Infinity stands for "no bound, skip nothing". It is expected when zeta gives no decay, when
    // a coefficient is not finite, and for the negative power, which grows towards the origin.
    EXPECT_EQ(radio_de_cuadrado_nulo({{1.0, 1}}, 0.0), inf);
    EXPECT_EQ(radio_de_cuadrado_nulo({{1.0, 1}}, -2.0), inf);
    EXPECT_EQ(radio_de_cuadrado_nulo({{std::nan(""), 1}}, 2.0), inf);
    EXPECT_EQ(radio_de_cuadrado_nulo({{inf, 1}}, 2.0), inf);
    EXPECT_EQ(radio_de_cuadrado_nulo({{1.0, -1}}, 2.0), inf);
    // With only zero coefficients the amplitude is zero everywhere, so the radius is 0 and not
    // infinity.
    EXPECT_EQ(radio_de_cuadrado_nulo({{0.0, 1}, {0.0, 3}}, 2.0), 0.0);
}

}  // namespace
}  // namespace quorvex::motor::analitico
