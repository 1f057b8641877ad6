#include "anadefun.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

namespace quorvex::motor::analitico {

ReglasAnalisis reglas_analisis(const ParametrosAnalisis& p) {
    return {.parabola = Parabola::centrada,
            .ultimo_centro = std::min(kCapacidadMalla, p.puntos) - 2,
            .parada = Parada::plana_tras_alcanzar,
            .umbral = 1e-6 / static_cast<double>(p.carga_nuclear),
            .radio_limite = 50.0,
            .suma_por_pares = false,
            .umbral_por_fraccion = true,
            .potencial = Potencial::agrupa_w};
}

// The percentages count the electrons as a whole number; the potentials, worked out on the
// report's grid, are scaled back to atomic units.
AnalisisRadial ANADEFUN(const ParametrosAnalisis& p, const DistribucionEnMalla& distribucion) {
    const MallaRadial m = malla_radial(p.puntos, p.factor);
    // Every point's value is written, so the storage is not cleared first.
    const std::unique_ptr<double[]> f(new double[m.r.size()]);
    distribucion(m.r.data(), f.get(), m.puntos());
    const int electrones = static_cast<int>(p.electrones);
    AnalisisRadial a = analiza_distribucion(m, f.get(), electrones, p.carga_nuclear, reglas_analisis(p));
    for (int q = 0; q < kNumFracciones; ++q) {
        a.potencial_electronico[static_cast<std::size_t>(q)] *= p.factor;
        a.potencial_total[static_cast<std::size_t>(q)] *= p.factor;
    }
    return a;
}

// B(x) = sum_k |c_k| x^(p_k) e^(-zeta x) bounds |u(x)|; each of its terms falls from
// x = p_k/zeta on, so from the largest p/zeta B falls everywhere. From there the radius steps
// out until ln B < -560 ln 2 (a margin of 2^-20 over |u| < 2^-539 covers the few roundings of
// u, and the error of the logarithms is far smaller than that margin).
double radio_de_cuadrado_nulo(const std::vector<TerminoAmplitud>& terminos, double zeta) {
    constexpr double kInfinito = std::numeric_limits<double>::infinity();
    if (!(zeta > 0) || !std::isfinite(zeta)) return kInfinito;
    double potencia_maxima = 0;
    bool todos_nulos = true;
    for (const TerminoAmplitud& t : terminos) {
        if (!std::isfinite(t.coeficiente) || !(t.potencia >= 0) || !std::isfinite(t.potencia)) return kInfinito;
        if (t.coeficiente == 0) continue;
        todos_nulos = false;
        potencia_maxima = std::max(potencia_maxima, t.potencia);
    }
    if (todos_nulos) return 0.0;
    const double umbral = -560.0 * std::log(2.0);
    double x = std::max(potencia_maxima / zeta, 1e-300);
    for (int paso = 0; paso < 200; ++paso) {
        double b = 0;
        for (const TerminoAmplitud& t : terminos) b += std::fabs(t.coeficiente) * std::pow(x, t.potencia);
        const double ln_b = std::log(b) - zeta * x;
        if (!std::isfinite(ln_b)) return kInfinito;
        if (ln_b < umbral) return x;
        x += (ln_b - umbral) / zeta + 1.0 / zeta;
    }
    return kInfinito;
}

}  // namespace quorvex::motor::analitico
