#include "anadefun.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace quorvex::motor::analitico {

namespace {

// The six grid arrays, kept for the life of the engine and grown to the largest grid asked
// for; index 1..puntos (at least 1..2).
// Every element read is written first by the same call, so the arrays are not cleared.
struct Malla {
    std::unique_ptr<double[]> r, f, int_fr, int_f, velect, vtotal;
    std::size_t tam = 0;
    void asegura(int puntos) {
        const auto necesario = static_cast<std::size_t>(std::max(puntos, 2)) + 1;
        if (tam >= necesario) return;
        for (auto* v : {&r, &f, &int_fr, &int_f, &velect, &vtotal}) v->reset(new double[necesario]);
        tam = necesario;
    }
};

Malla& malla(int puntos) {
    static Malla m;
    m.asegura(puntos);
    return m;
}

}  // namespace

// Extrema: a parabola p(t) = a t^2 + b t + c through each three consecutive samples
// (x - h, y0), (x, y1), (x + h, y2); its vertex x0 = -b/(2a) marks a maximum (a <= 0) or a
// minimum when it lies within half a step of x. The scan ends where P is flat and
// negligible (once P has risen to that level), at 50 report units, or at the grid's capacity.
// Percentages: S h/2 is the trapezoid integral of P up to r_k; the radius of fraction q is
// the last grid point where S <= q T, T = 2N/h.
// Potentials: V_e(r) = -[N(r)/r + integral from r to the grid's end of P/r], V_t = Z/r + V_e.
AnalisisRadial ANADEFUN(const ParametrosAnalisis& p, const std::function<double(double)>& distribucion) {
    return ANADEFUN(p, [&](const double* r, double* f, int n) {
        for (int k = 0; k < n; ++k) f[k] = distribucion(r[k]);
    });
}

AnalisisRadial ANADEFUN(const ParametrosAnalisis& p, const DistribucionEnMalla& distribucion) {
    const int n = p.puntos;
    Malla& m = malla(n);
    const double h = p.factor * 50.0 / static_cast<double>(n - 1);
    const double z = static_cast<double>(p.carga_nuclear);
    AnalisisRadial res;

    m.r[1] = 0.0;
    if (n < 2) m.r[2] = m.f[2] = 0.0;
    for (int k = 2; k <= n; ++k) m.r[k] = m.r[k - 1] + h;
    if (n >= 1) distribucion(&m.r[1], &m.f[1], n);
    const auto muestra = [&](int k) { return k <= n ? m.f[k] : 0.0; };

    const double umbral = 1e-6 / z;
    bool alcanzado = false;
    int num_max = 0;
    int num_min = 0;
    double x = 0.0;
    for (int k = 1; k + 2 <= kCapacidadMalla; ++k) {
        x = x + h;
        const double y0 = muestra(k);
        const double y1 = muestra(k + 1);
        const double y2 = muestra(k + 2);
        const double a = (y2 + y0 - 2.0 * y1) / (2.0 * h * h);
        const double b = (y2 - y0) / (2.0 * h) - 2.0 * a * x;
        const double c = y1 - a * x * x - b * x;
        const double x0 = -(0.5 * b) / a;
        if (y1 >= umbral) alcanzado = true;
        if (alcanzado && std::fabs(a) < 1e-6 && std::fabs(b) < 1e-6 && y1 < umbral) break;
        if (x - h / 2.0 <= x0 && x0 < x + h / 2.0) {
            const double valor = a * x0 * x0 + b * x0 + c;
            if (a <= 0.0) {
                if (num_max < kMaxExtremos) res.maximos[num_max++] = {x0, valor};
            } else if (num_min < kMaxExtremos) {
                res.minimos[num_min++] = {x0, valor};
            }
        }
        if (!(x <= 50.0)) break;
    }
    res.num_maximos = num_max;
    res.num_minimos = num_min;

    const int electrones = static_cast<int>(p.electrones);
    const double t = 2.0 * electrones / h;
    std::array<int, kNumFracciones> indice{};
    indice.fill(1);
    double s = m.f[1];
    for (int k = 2; k <= n; ++k) {
        s = s + m.f[k - 1] + m.f[k];
        for (int q = 0; q < kNumFracciones; ++q) {
            if (s <= kFracciones[q] * t) {
                indice[q] = k;
                res.radios_porcentaje[q] = m.r[k];
            }
        }
    }

    double i0 = m.f[2] * h / 2.0;
    double i1 = i0 / m.r[2];
    m.velect[1] = m.velect[2] = 0.0;
    m.vtotal[1] = m.vtotal[2] = 0.0;
    for (int k = 3; k <= n; ++k) {
        i1 = i1 + (m.f[k - 1] / m.r[k - 1] + m.f[k] / m.r[k]) * h / 2.0;
        m.int_fr[k] = i1;
        i0 = i0 + (m.f[k - 1] + m.f[k]) * h / 2.0;
        m.int_f[k] = i0;
    }
    for (int k = 3; k <= n; ++k) {
        m.velect[k] = m.int_fr[k] - (m.int_f[k] / m.r[k] + i1);
        m.vtotal[k] = z / m.r[k] + m.velect[k];
    }
    for (int q = 0; q < kNumFracciones; ++q) {
        res.velect[q] = p.factor * m.velect[indice[q]];
        res.vtotal[q] = p.factor * m.vtotal[indice[q]];
    }
    return res;
}

}  // namespace quorvex::motor::analitico
