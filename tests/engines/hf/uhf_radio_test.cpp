// The orbital-radius search on exponents far outside any built basis: every call returns
// with a sensible radius in a bounded number of steps, and the exact scan that the built
// bases' printed radii come from is kept up to its bound.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "corrida_uhf.h"
#include "opciones_prueba.h"
#include "uhf_datos.h"
#include "uhf_radio.h"
#include "uhf_resultados.h"

namespace quorvex::motor::uhf {
namespace {

using namespace prueba;

// Ends the test program when a run has not returned after `segundos`, so that a hang fails
// the suite instead of stopping it.
class Vigia {
public:
    Vigia(int segundos, std::string caso)
        : m_hilo([this, segundos, caso = std::move(caso)] {
              std::unique_lock<std::mutex> cierre(m_mutex);
              if (!m_aviso.wait_for(cierre, std::chrono::seconds(segundos), [this] { return m_fin; })) {
                  std::fprintf(stderr, "%s: no return after %d s\n", caso.c_str(), segundos);
                  std::_Exit(1);
              }
          }) {}
    ~Vigia() {
        {
            std::lock_guard<std::mutex> cierre(m_mutex);
            m_fin = true;
        }
        m_aviso.notify_one();
        m_hilo.join();
    }
    Vigia(const Vigia&) = delete;
    Vigia& operator=(const Vigia&) = delete;

private:
    std::mutex m_mutex;
    std::condition_variable m_aviso;
    bool m_fin = false;
    std::thread m_hilo;
};

// A run of "Dat" bytes as they stand.
Corrida corre_dat(const std::string& dat) {
    CarpetaTemporal carpeta;
    escribe("Dat", dat);
    Corrida c;
    Arrastre g;
    ejecuta_y_cierra(c.e, g);
    c.texto = lee("Res");
    c.res = lineas(c.texto);
    return c;
}

EntradaUHF litio(std::vector<std::string> base) { return atomo(3, ranuras({1, 2}), ranuras({1}), std::move(base)); }

std::string fixture_dat(const char* nombre) {
    return ::quorvex::prueba::completa_opciones(lee(std::filesystem::path(QUORVEX_FIXTURES_DIR) / "hf" / nombre));
}

struct CasoHostil {
    const char* nombre;
    std::string dat;
    double radio_1s;              // of the first alpha orbital
    bool fuera_de_rango = false;  // an exponent outside the basis editors' range: refused
};

// Each run returns, lists every occupied orbital and the totals, and each radius is -1 (no
// line) or a point inside the scanned range, found again by a search of bounded cost. With a
// tight 1s function the lowest orbital is the 2s function's, whose maximum lies at 2/0.64;
// with a diffuse 2s function it is the 1s function's, at 1/2.69; Fe and Xe keep their 1s
// maxima near 1/Z.
TEST(RadioOrbital, exponentesHostilesTerminan) {
    const CasoHostil casos[] = {
        {"Li, 1s exponent 1e9", litio({"0  1e9  0", "1  0.64  0"}).texto(), 2 / 0.64, true},
        {"Li, 1s exponent 1e7", litio({"0  1e7  0", "1  0.64  0"}).texto(), 2 / 0.64, true},
        {"Li, 2s exponent 1e-9", litio({"0  2.69  0", "1  1e-9  0"}).texto(), 1 / 2.69, true},
        {"Li, 1s exponents 3067261 and 12015558", litio({"0  3067261  0", "0  12015558  0", "1  0.64  0"}).texto(),
         2 / 0.64, true},
        {"Fe+ double zeta, 1s exponent 112519.0104", fixture_dat("hostil_fe_1s_112519.dat"), 0.0389, true},
        {"Xe+ double zeta, 5s power 40", fixture_dat("hostil_xe_potencia_40.dat"), 0.0186},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        if (caso.fuera_de_rango) {
            try {
                corre_dat(caso.dat);
                ADD_FAILURE() << "not refused";
            } catch (const ErrorMotor& e) {
                EXPECT_NE(std::string(e.what()).find("exponente"), std::string::npos) << e.what();
            }
            continue;
        }
        Corrida c;
        {
            const Vigia vigia(60, caso.nombre);
            c = corre_dat(caso.dat);
        }
        const auto cuenta = [&](const std::string& inicio) {
            return std::count_if(c.res.begin(), c.res.end(),
                                 [&](const std::string& l) { return l.rfind(inicio, 0) == 0; });
        };
        ASSERT_FALSE(c.hay_nota()) << c.texto;
        ASSERT_GE(c.e.num_alfa, 1);
        EXPECT_NEAR(c.e.radio_alfa[0], caso.radio_1s, 1e-3);
        EXPECT_EQ(cuenta("     T1208"), c.e.num_alfa + (c.e.capa_cerrada ? 0 : c.e.num_beta));
        EXPECT_EQ(cuenta("            T1249 = "), 1);
        // The searches again, in the engine's order and from a fresh bound: the same radii,
        // at a cost within the bounds of one call.
        inicia_gasto_radio();
        std::int64_t pasos = 0, terminos = 0, geometricas = 0;
        const auto comprueba = [&](const std::vector<double>& coef, const std::vector<double>& radios) {
            for (std::size_t i = 1; i <= radios.size(); ++i) {
                const double radio = radios[i - 1];
                EXPECT_TRUE(radio == -1.0 || (radio >= 0.0 && std::isfinite(radio))) << i << ": " << radio;
                GastoRadio gasto;
                EXPECT_EQ(RADIO_ORBITAL(c.e, coef, static_cast<int>(i), &gasto), radio) << i;
                pasos += gasto.pasos;
                terminos += gasto.terminos;
                if (!gasto.exacta) ++geometricas;
            }
        };
        comprueba(c.e.coef_alfa, c.e.radio_alfa);
        if (!c.e.capa_cerrada) comprueba(c.e.coef_beta, c.e.radio_beta);
        // A geometric search takes a few thousand steps.
        EXPECT_LE(pasos, kRadioPasosLlamada + 20'000 * geometricas);
        EXPECT_LE(terminos, kRadioTerminosLlamada + (kRadioTerminosGeometrico + 300) * geometricas);
    }
}

// A 1s function next to a diffuse one: the orbital's maximum lies near 1/1.2 bohr whichever
// scan finds it. Just inside the bound on b / h the exact scan finds it, just outside it the
// geometric one, in a few thousand steps.
TEST(RadioOrbital, limiteDelBarridoExacto) {
    for (const double pasos : {0.975 * kRadioPasosExactos, 1.025 * kRadioPasosExactos}) {
        SCOPED_TRACE(pasos);
        // wmin = 1/1.2, wmax = 1/alfa: b / h = 3 wmax / (wmin / 2) = 7.2 / alfa.
        // An exponent that diffuse is refused as input, so the run's second function is made
        // that diffuse afterwards.
        Corrida c = corre(atomo(1, ranuras({1}), ranuras({}), {"0  1.2  0", "0  0.5  0"}));
        ASSERT_NE(c.e.coef_alfa[1], 0.0);
        FuncionSTO& difusa = c.e.funcion_sto[2];
        ASSERT_EQ(difusa.alfa, 0.5);
        difusa.alfa = 7.2 / pasos;
        difusa.norma = norma_sto(difusa.pot_r, difusa.alfa, quorvex::motor::FactorialNorma::doble);
        inicia_gasto_radio();
        GastoRadio gasto;
        const double radio = RADIO_ORBITAL(c.e, c.e.coef_alfa, 1, &gasto);
        EXPECT_NEAR(radio, 1 / 1.2, 1e-3);
        EXPECT_EQ(gasto.exacta, pasos < kRadioPasosExactos);
        if (!gasto.exacta) {
            EXPECT_LE(gasto.pasos, 5'000);
        }
    }
}

// The scan's points after k steps, in closed form per binade, are those of the loop bit for
// bit: across binades, with h/u ending in one half (3 * 2^-53 on [1, 2)), past 0, with a
// step below half the spacing, and on random cases.
TEST(RadioOrbital, restaRepetidaComoElBucle) {
    struct Caso {
        double x, h;
        std::int64_t k;
    };
    std::vector<Caso> casos = {
        {13.7, 0.00906, 1500},  {3e5, 0.0091, 30'000'000},
        {1e6, 0.37, 2'700'000}, {1.0 + std::ldexp(1.0, -40), 3 * std::ldexp(1.0, -53), 100'000},
        {10.0, 0.3, 40},        {1e6, 1e-11, 1000},
        {0.5, 0.5, 3},
    };
    std::srand(7);
    const auto azar = [] { return static_cast<double>(std::rand()) / RAND_MAX; };
    for (int n = 0; n < 200; ++n) {
        const double x = std::pow(10.0, -3 + 10 * azar());
        casos.push_back({x, x * std::pow(10.0, -9 + 7 * azar()), static_cast<std::int64_t>(200'000 * azar())});
    }
    for (const Caso& c : casos) {
        double x = c.x;
        for (std::int64_t k = 0; k < c.k; ++k) x -= c.h;
        EXPECT_EQ(resta_repetida(c.x, c.h, c.k), x) << c.x << " " << c.h << " " << c.k;
    }
}

// Magnesium in an even-tempered user basis, 15 s functions with exponents from 0.02 to 300
// and 20 of each p code from 0.03 to 100, its powers whole or l + 1/2. The whole powers' scans
// start as far out as 150 bohr and step by 1/600, past functions whose exponentials underflow;
// the half powers' step by about 1/4, too far for the tightest functions' exponentials to be
// stepped from one point to the next.
EntradaUHF magnesio_par(bool media) {
    std::vector<std::string> base;
    const auto bloque = [&](int codigo, int l, int n, double desde, double hasta) {
        for (int k = 0; k < n; ++k) {
            char linea[64];
            std::snprintf(linea, sizeof linea, "%g  %.6f  %d", l + (media ? 0.5 : 0.0),
                          desde * std::pow(hasta / desde, k / (n - 1.0)), codigo);
            base.push_back(linea);
        }
    };
    bloque(0, 0, 15, 0.02, 300);
    for (int codigo = 1; codigo <= 3; ++codigo) bloque(codigo, 1, 20, 0.03, 100);
    return capa_cerrada(12, 4, base);
}

// Built bases of closed and open shells, and user bases, whose searches are compared with the
// full scan.
std::vector<std::pair<const char*, EntradaUHF>> casos_de_barrido() {
    EntradaUHF sodio = atomo(11, capas_llenas(4), capas_llenas(3), base_por_subcapas(kNaDZ));
    sodio.tipo_base = 3;
    return {
        {"Xe double zeta", capa_cerrada(54, 11, base_por_subcapas(kXeDZ))},
        {"Kr 1963", capa_cerrada(36, 8, base_por_subcapas({kKrSZ}))},
        {"Na double zeta", sodio},
        {"Mg, 75 even-tempered functions", magnesio_par(false)},
        {"Mg, 75 even-tempered functions of powers l + 1/2", magnesio_par(true)},
    };
}

// r² R² and its slope in long double, term by term: R = Σ c N r^p e^(-a r),
// DF = 2 r R (R + r R').
long double df_largo(const EstadoUHF& e, const std::vector<double>& coef, int i, double x) {
    long double r = 0, rp = 0;
    const long double xl = x;
    for (int mu = 1; mu <= e.num_funciones; ++mu) {
        const double c = coef[static_cast<std::size_t>((i - 1) * e.num_funciones + mu - 1)];
        if (c == 0.0) continue;
        const FuncionSTO& f = e.funcion_sto[static_cast<std::size_t>(mu)];
        const long double p = f.pot_r, a = f.alfa;
        const long double t = c * static_cast<long double>(f.norma) * std::pow(xl, p) * std::exp(-a * xl);
        r += t;
        rp += t * (p / xl - a);
    }
    return 2 * xl * r * (r + xl * rp);
}

// The slopes the scan takes cheaply, at every point of the magnesium runs' scans (up to
// 100,000 per orbital): each one given has the sign of DF as the point-by-point evaluation
// forms it, and of DF in long double, and lies within 1e-8 of it; the points left to the
// point-by-point evaluation, next to a change of sign or where DF is tiny, are few.
TEST(RadioOrbital, pendientesRapidasConElSignoExacto) {
    for (const bool media : {false, true}) {
        SCOPED_TRACE(media ? "powers l + 1/2" : "whole powers");
        const Corrida c = corre(magnesio_par(media));
        std::int64_t dadas = 0, puntos = 0, signo_distinto = 0, lejos = 0;
        for (int i = 1; i <= c.e.num_alfa; ++i) {
            double wmin = 1e300, wmax = 0;
            for (int mu = 1; mu <= c.e.num_funciones; ++mu) {
                const FuncionSTO& f = c.e.funcion_sto[static_cast<std::size_t>(mu)];
                const double w = 1 / f.alfa + f.pot_r;
                wmin = std::min(wmin, w);
                if (c.e.coef_alfa[static_cast<std::size_t>((i - 1) * c.e.num_funciones + mu - 1)] != 0.0)
                    wmax = std::max(wmax, w);
            }
            const double h = wmin / 2, b = 3 * wmax;
            const auto n = std::min<std::int64_t>(static_cast<std::int64_t>(b / h), 100'000);
            const std::vector<double> v = pendientes_rapidas(c.e, c.e.coef_alfa, i, b, n);
            double x = b;
            for (const double rapida : v) {
                ++puntos;
                if (rapida != 0.0) {
                    ++dadas;
                    const double df = DF(c.e, c.e.coef_alfa, i, x);
                    const long double largo = df_largo(c.e, c.e.coef_alfa, i, x);
                    if ((rapida > 0) != (df > 0) || (rapida > 0) != (largo > 0) || !(std::abs(df) >= 1e-140))
                        ++signo_distinto;
                    if (!(std::abs(static_cast<long double>(rapida) - largo) <= 1e-8L * std::abs(largo))) ++lejos;
                }
                x -= h;
            }
        }
        EXPECT_EQ(signo_distinto, 0);
        EXPECT_EQ(lejos, 0);
        EXPECT_GT(dadas, puntos * 9 / 10) << dadas << " of " << puntos;
    }
}

// The search, which passes stretches of provable sign, finds bit for bit the radius of the
// scan that evaluates every point, with fewer steps one at a time.
TEST(RadioOrbital, comoElBarridoPuntoAPunto) {
    const auto casos = casos_de_barrido();
    for (const auto& [nombre, entrada] : casos) {
        SCOPED_TRACE(nombre);
        const Corrida c = corre(entrada);
        std::int64_t pasos_busqueda = 0, pasos_barrido = 0;
        const auto compara = [&](const std::vector<double>& coef, int n) {
            for (int i = 1; i <= n; ++i) {
                inicia_gasto_radio();
                GastoRadio gasto;
                std::int64_t pasos = 0;
                EXPECT_EQ(RADIO_ORBITAL(c.e, coef, i, &gasto), radio_por_barrido(c.e, coef, i, &pasos)) << i;
                EXPECT_TRUE(gasto.exacta) << i;
                pasos_busqueda += gasto.pasos;
                pasos_barrido += pasos;
            }
        };
        compara(c.e.coef_alfa, c.e.num_alfa);
        if (!c.e.capa_cerrada) compara(c.e.coef_beta, c.e.num_beta);
        EXPECT_LT(pasos_busqueda, pasos_barrido);
    }
}

// The searches of one call in the engine's order, which take the search of a column repeated
// term for term whole: each radius is the point-by-point scan's bit for bit, and each search
// is charged what it spends alone (started afresh), so the call's bound on their work falls
// where it did.
TEST(RadioOrbital, unaColumnaRepetidaTomaLaBusquedaSinCambiarRadioNiGasto) {
    const auto casos = casos_de_barrido();
    int repetidas = 0;
    for (const auto& [nombre, entrada] : casos) {
        SCOPED_TRACE(nombre);
        const Corrida c = corre(entrada);
        const auto compara = [&](const std::vector<double>& coef, int n) {
            std::vector<double> radios;
            std::vector<GastoRadio> gastos;
            inicia_gasto_radio();
            for (int i = 1; i <= n; ++i) {
                GastoRadio gasto;
                radios.push_back(RADIO_ORBITAL(c.e, coef, i, &gasto));
                gastos.push_back(gasto);
                repetidas += gasto.repetida;
            }
            for (int i = 1; i <= n; ++i) {
                EXPECT_EQ(radios[i - 1], radio_por_barrido(c.e, coef, i)) << i;
                inicia_gasto_radio();
                GastoRadio solo;
                RADIO_ORBITAL(c.e, coef, i, &solo);
                EXPECT_EQ(gastos[i - 1].pasos, solo.pasos) << i;
                EXPECT_EQ(gastos[i - 1].terminos, solo.terminos) << i;
                EXPECT_EQ(gastos[i - 1].exacta, solo.exacta) << i;
            }
        };
        compara(c.e.coef_alfa, c.e.num_alfa);
        if (!c.e.capa_cerrada) compara(c.e.coef_beta, c.e.num_beta);
    }
    // Kr's p and d components come out of the diagonalisation equal term for term.
    EXPECT_GT(repetidas, 0);
}

// A d orbital of an excited atom in the double-zeta builder's basis: its two copies of the
// placeholder function cancel to 1e-16 of their coefficients, so r² R² stays far below 0.05
// and no maximum can be accepted. The search says so without scanning, as the scan would.
TEST(RadioOrbital, distribucionSinMaximoPosible) {
    EstadoUHF e;
    e.num_funciones = 3;
    e.funcion_sto.resize(4);
    e.funcion_sto[1] = {1, 6, "", norma_sto(3, 1e-5, quorvex::motor::FactorialNorma::doble), 3, 1e-5};
    e.funcion_sto[2] = {2, 6, "", norma_sto(2, 7.33901, quorvex::motor::FactorialNorma::doble), 2, 7.33901};
    e.funcion_sto[3] = {3, 6, "", norma_sto(3, 1e-5, quorvex::motor::FactorialNorma::doble), 3, 1e-5};
    e.coef_alfa = {-1313.0643285972251, 6.5063033346217097e-13, 1313.0643285972255};
    inicia_gasto_radio();
    GastoRadio sin_barrido;
    EXPECT_EQ(RADIO_ORBITAL(e, e.coef_alfa, 1, &sin_barrido), -1.0);
    EXPECT_TRUE(sin_barrido.exacta);
    EXPECT_EQ(sin_barrido.pasos + sin_barrido.terminos, 0);
    std::int64_t pasos = 0;
    EXPECT_EQ(radio_por_barrido(e, e.coef_alfa, 1, &pasos), -1.0);
    EXPECT_GT(pasos, 100'000);
}

}  // namespace
}  // namespace quorvex::motor::uhf
