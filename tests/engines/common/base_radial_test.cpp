// The basis values of the radial analysis: the exponentials by recurrence against one exp
// per point, and the whole powers of r against repeated products.
#include "base_radial.h"

#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>

#include <gtest/gtest.h>

#include "analisis_radial.h"

namespace quorvex::motor {
namespace {

bool mismos_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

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

}  // namespace
}  // namespace quorvex::motor
