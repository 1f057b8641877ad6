// The shared radial analysis: the grid, the extremum rules every engine family chooses
// from, and the charge radii and potentials against their definitions.
#include "analisis_radial.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

namespace quorvex::motor {
namespace {

bool mismos_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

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

// How much of the charge the grid holds, by the sum over the whole grid: a hydrogen 1s all of
// it, a function peaking at 90 bohr a few per cent of it within 50 bohr, zeros none.
TEST(CargaEnLaMalla, todaParteONinguna) {
    const struct {
        const char* nombre;
        double carga;
        double (*p)(double);
        CargaEnMalla esperada;
    } casos[] = {
        {"h1s", 1.0, [](double r) { return 4 * r * r * std::exp(-2 * r); }, CargaEnMalla::toda},
        // (r/15)^6 e^(-r/15), whose integral is 15 6!
        {"difusa", 1.0, [](double r) { return std::pow(r / 15, 6) * std::exp(-r / 15) / (720 * 15); },
         CargaEnMalla::parte},
        {"ceros", 1.0, [](double) { return 0.0; }, CargaEnMalla::ninguna},
    };
    const MallaRadial m = malla_radial(10000);
    for (const auto& c : casos) {
        std::vector<double> p(m.r.size());
        for (std::size_t k = 0; k < p.size(); ++k) p[k] = c.p(m.r[k]);
        for (const bool por_pares : {false, true}) {
            AnalisisRadial a;
            radios_de_carga(m, p.data(), c.carga, ReglasAnalisis{.suma_por_pares = por_pares}, a);
            EXPECT_EQ(a.carga_en_malla, c.esperada) << c.nombre;
        }
    }
}

}  // namespace
}  // namespace quorvex::motor
