#include "anadefun.h"

#include <vector>

namespace quorvex::motor::analitico {

ReglasAnalisis reglas_analisis(const ParametrosAnalisis& p) {
    return {.parabola = Parabola::centrada,
            .ultimo_centro = kCapacidadMalla - 2,
            .parada = Parada::plana_tras_alcanzar,
            .umbral = 1e-6 / static_cast<double>(p.carga_nuclear),
            .radio_limite = 50.0,
            .suma_por_pares = false,
            .umbral_por_fraccion = true,
            .potencial = Potencial::agrupa_w};
}

AnalisisRadial ANADEFUN(const ParametrosAnalisis& p, const std::function<double(double)>& distribucion) {
    return ANADEFUN(p, [&](const double* r, double* f, int n) {
        for (int k = 0; k < n; ++k) f[k] = distribucion(r[k]);
    });
}

// The percentages count the electrons as a whole number; the potentials, worked out on the
// report's grid, are scaled back to atomic units.
AnalisisRadial ANADEFUN(const ParametrosAnalisis& p, const DistribucionEnMalla& distribucion) {
    const MallaRadial m = malla_radial(p.puntos, p.factor);
    std::vector<double> f(m.r.size());
    distribucion(m.r.data(), f.data(), m.puntos());
    const int electrones = static_cast<int>(p.electrones);
    AnalisisRadial a = analiza_distribucion(m, f.data(), electrones, p.carga_nuclear, reglas_analisis(p));
    for (int q = 0; q < kNumFracciones; ++q) {
        a.potencial_electronico[static_cast<std::size_t>(q)] *= p.factor;
        a.potencial_total[static_cast<std::size_t>(q)] *= p.factor;
    }
    return a;
}

}  // namespace quorvex::motor::analitico
