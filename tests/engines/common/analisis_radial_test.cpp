// The shared radial analysis: the orbital density formed in blocks against the same sums
// point by point, and the extremum rules every engine family chooses from.
#include "analisis_radial.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

namespace quorvex::motor {
namespace {

struct Funcion {
    double norma, pot_r, alfa;
};

// A basis that exercises every path of the evaluation: whole and fractional powers, groups
// that share a power or an exponent, a repeated function, an exponent whose exponential
// underflows on most of the grid and one that hardly decays.
const std::vector<Funcion> kBase = {
    {2.0, 0, 1.0},   {1.3, 1, 1.0}, {0.7, 1, 2.5},    {0.7, 1, 2.5}, {5.0, 2, 0.3},
    {0.4, 1.5, 0.8}, {3.0, 0, 1e9}, {1e-13, 1, 1e-9}, {0.9, 3, 4.0},
};

// The density as one point's sums: phi = sum of c N r^p e^(-a r) over the non-zero
// coefficients in row order, then (r phi)^2 summed over the alpha and the beta orbitals.
double cuadrado_directo(const std::vector<double>& c, double r) {
    double phi = 0.0;
    for (std::size_t mu = 0; mu < kBase.size(); ++mu) {
        if (c[mu] == 0.0) continue;
        phi += c[mu] * valor_sto(kBase[mu].norma, kBase[mu].pot_r, kBase[mu].alfa, r);
    }
    const double rr = r * phi;
    return rr * rr;
}

bool mismos_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(DensidadOrbitales, cadaPuntoLlevaLasMismasOperacionesQueSolo) {
    BaseRadial base;
    for (const Funcion& f : kBase) base.agrega(f.norma, f.pot_r, f.alfa);
    base.forma_exponenciales(BaseRadial::Exponenciales::directas);
    const int n = static_cast<int>(kBase.size());
    // Columns of n rows: zero coefficients, two equal alpha orbitals (a subshell's
    // components), a beta set unlike the alpha one.
    const std::vector<double> alfa = {
        0.5, 0.0, -0.25, 0.125, 0.0, 0.3, 0.2,  1e5, 0.0,  //
        0.5, 0.0, -0.25, 0.125, 0.0, 0.3, 0.2,  1e5, 0.0,  //
        0.0, 1.0, 0.0,   0.0,   2.0, 0.0, -1.0, 0.0, 0.75,
    };
    const std::vector<double> beta = {
        0.5, 0.0, -0.25, 0.0, 0.0, 0.3, 0.2, 1e5, 0.0,  //
    };
    // 10,000 points: not a whole number of blocks.
    const MallaRadial m = malla_radial(10000);
    std::vector<double> p, q;
    densidad_orbitales(base, m, {alfa.data(), n, 3}, {beta.data(), n, 1}, p, {0, 2}, &q);
    ASSERT_EQ(p.size(), m.r.size());
    ASSERT_EQ(q.size(), m.r.size());
    for (std::size_t k = 0; k < m.r.size(); ++k) {
        const double r = m.r[k];
        const std::vector<double> c1(alfa.begin(), alfa.begin() + n), c2(alfa.begin() + n, alfa.begin() + 2 * n),
            c3(alfa.begin() + 2 * n, alfa.end());
        double esperado = 0.0;
        esperado += cuadrado_directo(c1, r);
        esperado += cuadrado_directo(c2, r);
        esperado += cuadrado_directo(c3, r);
        esperado += cuadrado_directo(beta, r);
        ASSERT_TRUE(mismos_bits(p[k], esperado)) << "r = " << r << ": " << p[k] << " != " << esperado;
        ASSERT_TRUE(mismos_bits(q[k], cuadrado_directo(c3, r))) << "r = " << r;
    }
}

// Norm of r^p e^(-a r) over r² dr, for bases shaped like the engines'.
double norma_sto(double p, double a) { return std::pow(2 * a, p + 1.5) / std::sqrt(std::tgamma(2 * p + 3)); }

// The sums held in registers over a few points at a time, leaving unformed the groups whose
// terms every sum absorbs, against the reference's sums of every term a term at a time over
// a whole block: the same bits in P and Q for every point, on grids that fill a last block
// partly or are shorter than one, with both ways of forming the exponentials, coefficients
// that are not finite, no orbitals of a spin, and a basis of many groups whose orbitals
// share some of their terms. For the omissions: a double-zeta basis shaped like xenon's
// (tight groups negligible over most of the grid), where it forms under half the groups and
// adds under half the terms of the reference; orbitals whose sum crosses 0 far out, tight
// terms before an orbital's first kept one, a group small in one orbital and leading in
// another, a group left unformed that must be formed again further out (before and after
// the kept term), exponentials that underflow, and values that stop being finite partway or
// from the start.
TEST(DensidadOrbitales, laSumaPorTramosDaLosBitsDeLaReferencia) {
    std::vector<Funcion> grande;
    for (int k = 0; k < 40; ++k)
        grande.push_back({0.5 + 0.1 * k, static_cast<double>(k % 4) + (k % 7 == 3 ? 0.5 : 0.0), 0.05 * (k + 1)});
    std::vector<double> grande_alfa(40 * 11), grande_beta(40 * 5);
    for (std::size_t i = 0; i < grande_alfa.size(); ++i)
        grande_alfa[i] = i % 3 == 0 ? 0.0 : std::sin(0.7 * static_cast<double>(i)) * (i % 5 == 1 ? 1e6 : 1.0);
    for (std::size_t i = 0; i < grande_beta.size(); ++i) grande_beta[i] = grande_alfa[(i * 7) % grande_alfa.size()];
    const std::vector<double> alfa = {
        0.5, 0.0, -0.25, 0.125, 0.0, 0.3, 0.2,  1e5, 0.0,  //
        0.5, 0.0, -0.25, 0.125, 0.0, 0.3, 0.2,  1e5, 0.0,  //
        0.0, 1.0, 0.0,   0.0,   2.0, 0.0, -1.0, 0.0, 0.75,
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> no_finitos = {0.0, inf, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, std::nan(""),  //
                                            1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0};
    // (p, a) of xenon's double-zeta s, p and d functions, each p and d function once.
    const std::vector<std::pair<double, double>> xenon = {
        {0, 55.1978}, {1, 27.4149}, {2, 15.3977}, {3, 7.42968}, {4, 3.48079}, {0, 36.8343}, {1, 23.1023}, {2, 12.3472},
        {3, 5.41398}, {4, 2.14824}, {1, 34.7735}, {2, 12.4732}, {3, 7.6011},  {4, 3.09473}, {1, 23.2704}, {2, 10.971},
        {3, 5.22922}, {4, 1.78077}, {2, 19.761},  {3, 6.85814}, {2, 11.5918}, {3, 4.14854}};
    std::vector<Funcion> dz;
    for (const auto& [p, a] : xenon) dz.push_back({norma_sto(p, a), p, a});
    // Five s, four p and two d orbitals over their own functions, signs and sizes varied;
    // beta's the same a few ulps off, as an unrestricted run's are.
    const int n_dz = static_cast<int>(dz.size());
    std::vector<double> dz_alfa, dz_beta;
    const auto orbital = [&](int desde, int hasta, int k) {
        for (int mu = 0; mu < n_dz; ++mu) {
            const double c = mu >= desde && mu < hasta ? std::cos(1.3 * mu + 2.1 * k) * (1 + (mu + k) % 3) : 0.0;
            dz_alfa.push_back(c);
            dz_beta.push_back(c * (1 + 3e-16 * (mu % 5)));
        }
    };
    for (int k = 0; k < 5; ++k) orbital(0, 10, k);
    for (int k = 0; k < 4; ++k) orbital(10, 18, k);
    for (int k = 0; k < 2; ++k) orbital(18, 22, k);
    // Rows: a tight function, two diffuse ones, another tight one.
    const std::vector<Funcion> lejos = {{1.0, 1, 25.0}, {1.0, 0, 2.0}, {1.0, 0, 3.0}, {1.0, 0, 20.0}};
    const double e10 = std::exp(10.0);
    const std::vector<double> lejos_alfa = {
        0.0, 1.0,   -e10, 1e-3,  // crosses 0 at r = 10, the tight term after the crossing
        0.5, 1.0,   0.0,  0.0,   // the tight term before the diffuse one
        1.0, 0.0,   0.0,  1.0,   // tight terms only: the less tight one leads far out
        0.0, 1e-30, 0.0,  1.0,   // the group that leads the first orbital, negligible here
    };
    // A slow group, negligible near the nucleus, that the sum of a fast one stops absorbing
    // from r = 6 on: before the fast term, and after it (another group of the same shape).
    const std::vector<Funcion> lenta = {{1.0, 0, 1.0}, {1.0, 0, 10.0}, {2.0, 0, 1.0}};
    const std::vector<double> lenta_alfa = {1e-40, 1.0, 0.0, 0.0, 1.0, 1e-40};
    // A group whose values overflow from r = 3.3 on, after the omissions have started.
    std::vector<Funcion> desborda = lejos;
    desborda.push_back({1e300, 16, 0.1});
    const std::vector<double> desborda_alfa = {0.5, 1.0, 0.0, 1e-3, 1e-200, 0.0, 1.0, -e10, 0.0, 0.0};
    // A negative power: infinite at r = 0, so the omissions never start.
    std::vector<Funcion> negativa = lejos;
    negativa.push_back({1.0, -0.5, 30.0});
    const std::vector<double> negativa_alfa = {0.5, 1.0, 0.0, 1e-3, 1.0};
    struct Caso {
        const char* nombre;
        const std::vector<Funcion>& base;
        const std::vector<double>& alfa;
        int num_alfa;
        const std::vector<double>& beta;
        int num_beta;
        OrbitalElegido elegido;
        int puntos;
        double factor;
        BaseRadial::Exponenciales exponenciales;
    };
    const std::vector<double> nada;
    constexpr auto recurrencia = BaseRadial::Exponenciales::recurrencia;
    constexpr auto directas = BaseRadial::Exponenciales::directas;
    const Caso casos[] = {
        {"motores", kBase, alfa, 3, alfa, 1, {1, 0}, 10000, 1.0, recurrencia},
        {"directas", kBase, alfa, 3, alfa, 2, {0, 2}, 10000, 1.0, directas},
        {"bloqueCorto", kBase, alfa, 2, nada, 0, {0, 1}, 3, 1.0, recurrencia},
        {"ultimoBloqueParcial", kBase, alfa, 3, nada, 0, {0, 0}, 1001, 0.529177, recurrencia},
        {"noFinitos", kBase, no_finitos, 2, alfa, 3, {0, 0}, 401, 1.0, recurrencia},
        {"sinAlfa", kBase, nada, 0, alfa, 3, {1, 2}, 500, 1.0, recurrencia},
        {"baseGrande", grande, grande_alfa, 11, grande_beta, 5, {1, 4}, 10000, 1.0, recurrencia},
        {"dobleZeta", dz, dz_alfa, 11, dz_beta, 11, {1, 10}, 10000, 1.0, recurrencia},
        {"lejos", lejos, lejos_alfa, 4, nada, 0, {0, 0}, 10000, 1.0, recurrencia},
        {"lejosOtraUnidad", lejos, lejos_alfa, 4, lejos_alfa, 2, {1, 1}, 1001, 0.529177, directas},
        {"lenta", lenta, lenta_alfa, 2, nada, 0, {0, 1}, 10000, 1.0, recurrencia},
        {"desborda", desborda, desborda_alfa, 2, nada, 0, {0, 1}, 10000, 1.0, recurrencia},
        {"potenciaNegativa", negativa, negativa_alfa, 1, negativa_alfa, 1, {1, 0}, 4000, 1.0, recurrencia},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        BaseRadial base;
        for (const Funcion& f : c.base) base.agrega(f.norma, f.pot_r, f.alfa);
        base.forma_exponenciales(c.exponenciales);
        const int n = static_cast<int>(c.base.size());
        const MallaRadial m = malla_radial(c.puntos, c.factor);
        std::vector<double> p, q, p_ref, q_ref;
        GastoDensidad gasto, gasto_ref;
        densidad_orbitales(base, m, {c.alfa.data(), n, c.num_alfa}, {c.beta.data(), n, c.num_beta}, p, c.elegido, &q,
                           &gasto);
        densidad_orbitales_referencia(base, m, {c.alfa.data(), n, c.num_alfa}, {c.beta.data(), n, c.num_beta}, p_ref,
                                      c.elegido, &q_ref, &gasto_ref);
        EXPECT_LE(gasto.grupos, gasto_ref.grupos);
        EXPECT_LE(gasto.terminos, gasto_ref.terminos);
        if (&c.base == &dz) {
            EXPECT_LT(2 * gasto.grupos, gasto_ref.grupos);
            EXPECT_LT(2 * gasto.terminos, gasto_ref.terminos);
        }
        ASSERT_EQ(p.size(), m.r.size());
        ASSERT_EQ(p_ref.size(), p.size());
        ASSERT_EQ(q_ref.size(), q.size());
        // A NaN's sign and payload follow which operand of an addition the compiler puts
        // first; no output shows them (a field prints a NaN as asterisks, a comparison with
        // one is false either way).
        const auto iguales = [](double a, double b) { return mismos_bits(a, b) || (std::isnan(a) && std::isnan(b)); };
        for (std::size_t k = 0; k < p.size(); ++k) {
            ASSERT_TRUE(iguales(p[k], p_ref[k])) << "r = " << m.r[k] << ": " << p[k] << " != " << p_ref[k];
            ASSERT_TRUE(iguales(q[k], q_ref[k])) << "r = " << m.r[k] << ": " << q[k] << " != " << q_ref[k];
        }
    }
}

// The exponentials by recurrence against one exp per point, over every block of grids of
// several spacings (the last block filled up with its first radius, as the engines do):
// within the roundings of both where the recurrence runs, the same bits where it must not (past
// its limit, and wherever the radii do not go up in equal exact steps).
TEST(ExponencialesBloque, siguenALaExpPuntoAPuntoYLaDejanDondeNoHayPasoIgual) {
    constexpr std::size_t kB = ExponencialesBloque::kMaxPuntos;
    const double exponentes[] = {1e-9, 0.02, 0.3, 1.0, 7.43, 55.2, 420.0, 1e9};
    for (const int puntos : {3, 401, 1001, 10000}) {
        const MallaRadial m = malla_radial(puntos, puntos == 1001 ? 0.529177 : 1.0);
        const auto n = m.r.size();
        for (std::size_t inicio = 0; inicio < n; inicio += kB) {
            double x[kB];
            for (std::size_t b = 0; b < kB; ++b) x[b] = m.r[inicio + b < n ? inicio + b : inicio];
            ExponencialesBloque e;
            e.prepara(x, kB);
            for (const double alfa : exponentes) {
                double rapido[kB], directo[kB];
                e.evalua(alfa, rapido);
                exponenciales_directas(alfa, x, kB, directo);
                for (std::size_t b = 0; b < kB; ++b) {
                    if (alfa * x[b] > ExponencialesBloque::kLimiteRecurrencia) {
                        ASSERT_TRUE(mismos_bits(rapido[b], directo[b])) << alfa << " r = " << x[b];
                    } else {
                        // exp of the rounded product a r is itself that many half-ulps off.
                        const double roces = 2.0 * ExponencialesBloque::kTramoRecurrencia + alfa * x[b];
                        ASSERT_NEAR(rapido[b], directo[b], roces * 2.3e-16 * directo[b]) << alfa << " r = " << x[b];
                    }
                }
            }
        }
    }
    // Radii with no two equal steps in a row, a fall and a negative radius: every value is exp's.
    const double x[] = {0.0, 0.1, 0.25, 0.5, 1.5, 1.25, -2.0, 3.0, 3.0, 7.0};
    ExponencialesBloque e;
    e.prepara(x, std::size(x));
    for (const double alfa : exponentes) {
        double rapido[std::size(x)], directo[std::size(x)];
        e.evalua(alfa, rapido);
        exponenciales_directas(alfa, x, std::size(x), directo);
        for (std::size_t b = 0; b < std::size(x); ++b)
            EXPECT_TRUE(mismos_bits(rapido[b], directo[b])) << alfa << " r = " << x[b];
    }
}

// The density of the engines' grids with the exponentials by recurrence stays within a few
// roundings of the one with an exp per point.
TEST(DensidadOrbitales, conExponencialesPorRecurrenciaSigueALaDirecta) {
    BaseRadial base;
    for (const Funcion& f : kBase) base.agrega(f.norma, f.pot_r, f.alfa);
    const int n = static_cast<int>(kBase.size());
    const std::vector<double> alfa = {0.5, 0.0, -0.25, 0.125, 0.0, 0.3, 0.2,  1e5, 0.0,
                                      0.0, 1.0, 0.0,   0.0,   2.0, 0.0, -1.0, 0.0, 0.75};
    const MallaRadial m = malla_radial(10000);
    std::vector<double> rapida, directa;
    densidad_orbitales(base, m, {alfa.data(), n, 2}, {}, rapida);
    base.forma_exponenciales(BaseRadial::Exponenciales::directas);
    densidad_orbitales(base, m, {alfa.data(), n, 2}, {}, directa);
    ASSERT_EQ(rapida.size(), directa.size());
    for (std::size_t k = 0; k < rapida.size(); ++k)
        ASSERT_NEAR(rapida[k], directa[k], 1e-13 * directa[k]) << "r = " << m.r[k];
}

// Whole powers from r itself, one product fewer, against ((1 r) r) ... r: the same bits for
// every power the engines form, on radii of every kind a double holds.
TEST(PotenciaRadial, empiezaPorElRadioConLosBitsDelProductoDesdeUno) {
    const double radios[] = {
        0.0,         -0.0, 5e-324, 1e-160, 0.3, 1.0, 7.25, 49.999, 1e80, -2.5, std::numeric_limits<double>::infinity(),
        std::nan("")};
    for (const double r : radios) {
        double plano = 1.0;
        for (int p = 0; p <= 16; ++p) {
            EXPECT_TRUE(mismos_bits(potencia_radial(r, p), plano)) << r << "^" << p;
            plano *= r;
        }
    }
}

TEST(MallaRadial, cadaRadioSumaElPasoAlAnterior) {
    const MallaRadial m = malla_radial(10000, 0.52917706);
    EXPECT_EQ(m.h, 0.52917706 * 50.0 / 9999);
    double r = 0.0;
    for (const double x : m.r) {
        ASSERT_EQ(x, r);
        r += m.h;
    }
}

struct CasoParabola {
    const char* nombre;
    Parabola parabola;
};
void PrintTo(const CasoParabola& c, std::ostream* os) { *os << c.nombre; }

class Extremos : public ::testing::TestWithParam<CasoParabola> {
protected:
    ReglasAnalisis reglas(const MallaRadial& m) const {
        return {.parabola = GetParam().parabola, .ultimo_centro = m.puntos() - 2};
    }
};

// P = (r R_2s)^2 of hydrogen up to a factor: maxima at 3 -+ sqrt(5), a node at 2 where the
// samples vanish exactly. The node is listed as a minimum of value 0 under every form.
TEST_P(Extremos, hallanLosDeDosSYElNodoExacto) {
    const MallaRadial m = malla_radial(20000);
    std::vector<double> p(m.r.size());
    for (std::size_t k = 0; k < p.size(); ++k) {
        const double r = m.r[k];
        const double u = r * (2 - r) * std::exp(-r / 2);
        p[k] = u * u;
    }
    // Make the node an exact zero at a grid point.
    const auto nodo = static_cast<std::size_t>(std::lround(2.0 / m.h));
    p[nodo] = 0.0;
    AnalisisRadial a;
    busca_extremos(m, p.data(), reglas(m), a);
    ASSERT_EQ(a.num_maximos, 2);
    ASSERT_EQ(a.num_minimos, 1);
    EXPECT_NEAR(a.maximos[0].radio, 3 - std::sqrt(5.0), 2 * m.h);
    EXPECT_NEAR(a.maximos[1].radio, 3 + std::sqrt(5.0), 2 * m.h);
    EXPECT_NEAR(a.minimos[0].radio, m.r[nodo], m.h);
    EXPECT_NEAR(a.minimos[0].valor, 0.0, 1e-6);
    EXPECT_EQ(a.radio_ultimo_maximo, a.maximos[1].radio);
}

INSTANTIATE_TEST_SUITE_P(Formas, Extremos,
                         ::testing::Values(CasoParabola{"centrada", Parabola::centrada},
                                           CasoParabola{"centradaRelativa", Parabola::centrada_relativa},
                                           CasoParabola{"adelantada", Parabola::adelantada}),
                         [](const auto& info) { return std::string(info.param.nombre); });

// A distribution that is exactly 0 up to 10 bohr and then rises: the plain flat stop ends
// the scan at once, the stop that waits for the threshold finds the hump; past the twelfth
// maximum the last one met is still recorded.
TEST(Paradas, laParadaPlanaSoloEsperaCuandoSeLePide) {
    const MallaRadial m = malla_radial(10000);
    std::vector<double> p(m.r.size());
    const double periodo = 40.0 / 15;
    for (std::size_t k = 0; k < p.size(); ++k) {
        const double r = m.r[k];
        p[k] = r < 10 ? 0.0 : 1.0 - std::cos(2 * M_PI * (r - 10) / periodo);
    }
    ReglasAnalisis reglas{.parabola = Parabola::centrada, .ultimo_centro = m.puntos() - 2, .umbral = 1e-6};
    for (const Parada parada : {Parada::ninguna, Parada::plana, Parada::plana_tras_alcanzar}) {
        reglas.parada = parada;
        AnalisisRadial a;
        busca_extremos(m, p.data(), reglas, a);
        if (parada == Parada::plana) {
            EXPECT_EQ(a.num_maximos, 0);
            EXPECT_EQ(a.radio_ultimo_maximo, 0.0);
        } else {
            EXPECT_EQ(a.num_maximos, kMaxExtremos);
            EXPECT_NEAR(a.maximos[0].radio, 10 + periodo / 2, 1e-3);
            EXPECT_NEAR(a.radio_ultimo_maximo, 10 + 14.5 * periodo, 1e-3);
        }
    }
}

// The charge radii and the potentials by their definitions, with the whole sums kept: for
// each fraction the last point whose trapezoid sum stays within the bound, the potentials
// from the integrals up to every point.
AnalisisRadial radios_y_potenciales_directos(const MallaRadial& m, const std::vector<double>& p, double carga, double z,
                                             const ReglasAnalisis& reglas) {
    AnalisisRadial a;
    const std::size_t n = p.size();
    const double h = m.h;
    std::vector<double> s(n), w(n), u(n);
    s[0] = p[0];
    for (std::size_t k = 1; k < n; ++k)
        s[k] = reglas.suma_por_pares ? s[k - 1] + (p[k - 1] + p[k]) : s[k - 1] + p[k - 1] + p[k];
    for (std::size_t f = 0; f < kNumFracciones; ++f) {
        const double q = kFraccionesCarga[f];
        const double tope = reglas.umbral_por_fraccion ? q * (2.0 * carga / h) : q * 2 * carga / h;
        for (std::size_t k = 1; k < n; ++k) {
            if (!(s[k] <= tope)) continue;
            a.indice_carga[f] = static_cast<int>(k);
            a.radios_carga[f] = m.r[k];
        }
    }
    const double* r = m.r.data();
    w[1] = p[1] * h / 2;
    switch (reglas.potencial) {
        case Potencial::agrupa_w: u[1] = w[1] / r[1]; break;
        case Potencial::resta_total_al_final: u[1] = (p[1] / r[1]) * h / 2; break;
        case Potencial::resta_total_primero: u[1] = p[1] * h / (2 * r[1]); break;
    }
    for (std::size_t k = 2; k < n; ++k) {
        u[k] = u[k - 1] + (p[k - 1] / r[k - 1] + p[k] / r[k]) * h / 2;
        w[k] = w[k - 1] + (p[k - 1] + p[k]) * h / 2;
    }
    for (std::size_t f = 0; f < kNumFracciones; ++f) {
        const auto k = static_cast<std::size_t>(a.indice_carga[f]);
        if (k < 2) continue;
        switch (reglas.potencial) {
            case Potencial::agrupa_w: a.potencial_electronico[f] = u[k] - (w[k] / r[k] + u[n - 1]); break;
            case Potencial::resta_total_al_final: a.potencial_electronico[f] = u[k] - w[k] / r[k] - u[n - 1]; break;
            case Potencial::resta_total_primero: a.potencial_electronico[f] = u[k] - u[n - 1] - w[k] / r[k]; break;
        }
        a.potencial_total[f] = z / r[k] + a.potencial_electronico[f];
    }
    return a;
}

struct CasoCarga {
    const char* nombre;
    double carga;
    std::function<double(double)> p;
};

void PrintTo(const CasoCarga& c, std::ostream* os) { *os << c.nombre; }

class RadiosDeCarga : public ::testing::TestWithParam<CasoCarga> {};

// The scan that keeps only what the report needs gives the same bits as the definitions,
// also where the sum falls back below a bound, stops being a number, or has no charge.
TEST_P(RadiosDeCarga, comoLasSumasCompletas) {
    const CasoCarga& c = GetParam();
    const MallaRadial m = malla_radial(5000, 0.52917706);
    std::vector<double> p(m.r.size());
    for (std::size_t k = 0; k < p.size(); ++k) p[k] = c.p(m.r[k]);
    for (const bool por_pares : {false, true})
        for (const bool por_fraccion : {false, true})
            for (const Potencial v :
                 {Potencial::agrupa_w, Potencial::resta_total_al_final, Potencial::resta_total_primero}) {
                const ReglasAnalisis reglas{
                    .suma_por_pares = por_pares, .umbral_por_fraccion = por_fraccion, .potencial = v};
                AnalisisRadial a;
                radios_de_carga(m, p.data(), c.carga, reglas, a);
                potenciales(m, p.data(), 7.0, reglas, a);
                const AnalisisRadial e = radios_y_potenciales_directos(m, p, c.carga, 7.0, reglas);
                for (std::size_t f = 0; f < kNumFracciones; ++f) {
                    EXPECT_EQ(a.indice_carga[f], e.indice_carga[f]) << f;
                    EXPECT_TRUE(mismos_bits(a.radios_carga[f], e.radios_carga[f])) << f;
                    EXPECT_TRUE(mismos_bits(a.potencial_electronico[f], e.potencial_electronico[f])) << f;
                    EXPECT_TRUE(mismos_bits(a.potencial_total[f], e.potencial_total[f])) << f;
                }
            }
}

INSTANTIATE_TEST_SUITE_P(
    Distribuciones, RadiosDeCarga,
    ::testing::Values(CasoCarga{"capas", 3.0, [](double r) { return 4 * r * r * std::exp(-2 * r) + r * std::exp(-r); }},
                      // negative stretches: the sum falls and rises again through several bounds
                      CasoCarga{"oscilante", 2.0, [](double r) { return 0.05 + std::sin(3 * r) * std::exp(-r / 9); }},
                      CasoCarga{"noNumeroDesde20", 1.0,
                                [](double r) { return r < 20 ? r * std::exp(-r) : std::nan(""); }},
                      CasoCarga{"sinCarga", 0.0, [](double r) { return r * r * std::exp(-r); }},
                      CasoCarga{"cargaNoNumero", std::nan(""), [](double r) { return std::exp(-r); }}),
    [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace quorvex::motor
