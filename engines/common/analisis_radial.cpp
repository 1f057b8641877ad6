#include "analisis_radial.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace quorvex::motor {

namespace {

struct Vertice {
    double a;      // curvature y''/2: a maximum below 0, a minimum above
    double b;      // y' - 2 a r, for the flat-stop test
    bool dentro;   // the vertex lies in the rule's window
    double x0;     // vertex radius
    double valor;  // parabola at x0
};

// The parabola through (x - h, y0), (x, y1), (x + h, y2) under each rule (see Parabola). A
// zero curvature puts the vertex at an infinity or a NaN, outside every window.
Vertice parabola(Parabola forma, double x, double h, double y0, double y1, double y2) {
    Vertice v{};
    switch (forma) {
        case Parabola::centrada: {
            v.a = (y2 + y0 - 2.0 * y1) / (2.0 * h * h);
            v.b = (y2 - y0) / (2.0 * h) - 2.0 * v.a * x;
            const double c = y1 - v.a * x * x - v.b * x;
            v.x0 = -(0.5 * v.b) / v.a;
            v.dentro = x - h / 2.0 <= v.x0 && v.x0 < x + h / 2.0;
            if (v.dentro) v.valor = v.a * v.x0 * v.x0 + v.b * v.x0 + c;
            break;
        }
        case Parabola::centrada_relativa: {
            v.a = (y0 - 2 * y1 + y2) / (2.0 * h * h);
            v.b = (y2 - y0) / (2.0 * h) - 2 * v.a * x;
            v.x0 = -v.b / (2 * v.a);
            v.dentro = x - h / 2 <= v.x0 && v.x0 < x + h / 2;
            if (v.dentro) v.valor = v.a * (v.x0 * v.x0 - x * x) + v.b * (v.x0 - x) + y1;
            break;
        }
        case Parabola::adelantada: {
            v.a = (y2 + y0 - 2 * y1) / (2 * h * h);
            const double pendiente = (y2 - y0) / (2 * h);
            v.b = pendiente - 2 * v.a * x;
            v.x0 = x - pendiente / (2 * v.a);
            v.dentro = x < v.x0 && v.x0 < x + h;
            if (v.dentro) v.valor = y1 - pendiente * pendiente / (4 * v.a);
            break;
        }
    }
    return v;
}

}  // namespace

MallaRadial malla_radial(int puntos, double factor) {
    MallaRadial m;
    m.h = factor * 50.0 / static_cast<double>(puntos - 1);
    // Appended one by one: the grid is long, and clearing it first would cost as much again.
    m.r.reserve(static_cast<std::size_t>(puntos));
    double radio = 0.0;
    for (int k = 0; k < puntos; ++k) {
        m.r.push_back(radio);
        radio += m.h;
    }
    return m;
}

// The scan: a parabola through each centre and its two neighbours; a vertex in the window is
// a maximum or a minimum by the sign of the curvature.
void busca_extremos(const MallaRadial& m, const double* p, const ReglasAnalisis& reglas, AnalisisRadial& a) {
    const int n = m.puntos();
    const double h = m.h;
    const auto muestra = [&](int k) { return k < n ? p[k] : 0.0; };
    int num_max = 0, num_min = 0;
    bool alcanzado = false;
    double x = 0.0;
    for (int k = 1; k <= reglas.ultimo_centro; ++k) {
        x = x + h;  // r_k on the grid, and on past it
        const double y1 = muestra(k);
        const Vertice v = parabola(reglas.parabola, x, h, muestra(k - 1), y1, muestra(k + 1));
        if (reglas.parada != Parada::ninguna) {
            if (y1 >= reglas.umbral) alcanzado = true;
            const bool plana = std::fabs(v.a) < 1e-6 && std::fabs(v.b) < 1e-6 && y1 < reglas.umbral;
            if (plana && (alcanzado || reglas.parada == Parada::plana)) break;
        }
        if (v.dentro) {
            if (v.a < 0) {
                a.radio_ultimo_maximo = v.x0;
                if (num_max < kMaxExtremos) a.maximos[static_cast<std::size_t>(num_max++)] = {v.x0, v.valor};
            } else if (v.a > 0 && num_min < kMaxExtremos) {
                a.minimos[static_cast<std::size_t>(num_min++)] = {v.x0, v.valor};
            }
        }
        if (!(x <= reglas.radio_limite)) break;
    }
    a.num_maximos = num_max;
    a.num_minimos = num_min;
}

// S_k h/2 is the trapezoid charge up to r_k; the radius of fraction q is the last r_k whose
// S_k stays within the rule's 2 q Q/h. The bounds grow with q, so the fractions a sum stays
// within are those from some j on: the scan keeps, for each j, the last point whose j is
// that, moving j from one point to the next by a comparison or two.
void radios_de_carga(const MallaRadial& m, const double* p, double carga, const ReglasAnalisis& reglas,
                     AnalisisRadial& a) {
    const int n = m.puntos();
    std::array<double, kNumFracciones> tope{};
    const double total = 2.0 * carga / m.h;
    for (int f = 0; f < kNumFracciones; ++f) {
        const double q = kFraccionesCarga[static_cast<std::size_t>(f)];
        tope[static_cast<std::size_t>(f)] = reglas.umbral_por_fraccion ? q * total : q * 2 * carga / m.h;
    }
    const auto suma = [&](double s, int k) {
        if (reglas.suma_por_pares) return s + (p[k - 1] + p[k]);
        return s + p[k - 1] + p[k];
    };
    const auto anota = [&](int f, int k) {
        a.indice_carga[static_cast<std::size_t>(f)] = k;
        a.radios_carga[static_cast<std::size_t>(f)] = m.r[static_cast<std::size_t>(k)];
    };
    bool crecientes = true;
    for (int f = 1; f < kNumFracciones; ++f)
        crecientes = crecientes && tope[static_cast<std::size_t>(f - 1)] <= tope[static_cast<std::size_t>(f)];
    double s = p[0];
    // The sum over the whole grid against the largest fraction's bound.
    const auto cuanta_carga = [&] {
        if (s > tope[kNumFracciones - 1]) return CargaEnMalla::toda;
        return s > 0 ? CargaEnMalla::parte : CargaEnMalla::ninguna;
    };
    if (!crecientes) {  // bounds that are not numbers: each fraction on its own
        for (int k = 1; k < n; ++k) {
            s = suma(s, k);
            for (int f = 0; f < kNumFracciones; ++f)
                if (s <= tope[static_cast<std::size_t>(f)]) anota(f, k);
        }
        a.carga_en_malla = cuanta_carga();
        return;
    }
    // ultimo[j]: the last point whose sum stays within exactly the fractions j.. (0 for none).
    // The bounds on either side of j are kept at hand (infinities past the ends), so a sum
    // that does not cross one costs two comparisons.
    std::array<int, kNumFracciones + 1> ultimo{};
    int j = kNumFracciones;
    constexpr double kInfinito = std::numeric_limits<double>::infinity();
    const auto debajo = [&] { return j > 0 ? tope[static_cast<std::size_t>(j - 1)] : -kInfinito; };
    const auto encima = [&] { return j < kNumFracciones ? tope[static_cast<std::size_t>(j)] : kInfinito; };
    double tope_debajo = debajo(), tope_encima = encima();
    for (int k = 1; k < n; ++k) {
        s = suma(s, k);
        if (s <= tope_debajo) {
            while (j > 0 && s <= tope[static_cast<std::size_t>(j - 1)]) --j;
            tope_debajo = debajo();
            tope_encima = encima();
        } else if (!(s <= tope_encima)) {
            while (j < kNumFracciones && !(s <= tope[static_cast<std::size_t>(j)])) ++j;
            tope_debajo = debajo();
            tope_encima = encima();
        }
        ultimo[static_cast<std::size_t>(j)] = k;
    }
    int k = 0;
    for (int f = 0; f < kNumFracciones; ++f) {
        k = std::max(k, ultimo[static_cast<std::size_t>(f)]);
        if (k > 0) anota(f, k);
    }
    a.carga_en_malla = cuanta_carga();
}

// W_k and U_k by the trapezoid rule from the second point on, then Ve and Vt at the charge
// radii' points only: the sums are kept only at those points and at the last.
void potenciales(const MallaRadial& m, const double* p, double z, const ReglasAnalisis& reglas, AnalisisRadial& a) {
    const int n = m.puntos();
    const double h = m.h;
    const double* r = m.r.data();
    double w = p[1] * h / 2, u = 0;
    switch (reglas.potencial) {
        case Potencial::agrupa_w: u = w / r[1]; break;
        case Potencial::resta_total_al_final: u = (p[1] / r[1]) * h / 2; break;
        case Potencial::resta_total_primero: u = p[1] * h / (2 * r[1]); break;
    }
    // The charge radii' points from the third on, in increasing order.
    std::array<int, kNumFracciones> puntos = a.indice_carga;
    std::sort(puntos.begin(), puntos.end());
    std::array<double, kNumFracciones> u_en{}, w_en{};
    double anterior = p[1] / r[1];  // P/r at the previous point
    int k = 2;
    const auto avanza = [&](int hasta) {
        for (; k <= hasta; ++k) {
            const double actual = p[k] / r[k];
            u = u + (anterior + actual) * h / 2;
            w = w + (p[k - 1] + p[k]) * h / 2;
            anterior = actual;
        }
    };
    for (std::size_t i = 0; i < puntos.size(); ++i) {
        if (puntos[i] < 2) continue;
        avanza(puntos[i]);
        u_en[i] = u;
        w_en[i] = w;
    }
    avanza(n - 1);
    const double total = u;
    for (int f = 0; f < kNumFracciones; ++f) {
        const auto kf = static_cast<std::size_t>(a.indice_carga[static_cast<std::size_t>(f)]);
        double ve = 0.0, vt = 0.0;
        if (kf >= 2) {
            const auto i = static_cast<std::size_t>(
                std::lower_bound(puntos.begin(), puntos.end(), static_cast<int>(kf)) - puntos.begin());
            const double uk = u_en[i], wk = w_en[i];
            switch (reglas.potencial) {
                case Potencial::agrupa_w: ve = uk - (wk / r[kf] + total); break;
                case Potencial::resta_total_al_final: ve = uk - wk / r[kf] - total; break;
                case Potencial::resta_total_primero: ve = uk - total - wk / r[kf]; break;
            }
            vt = z / r[kf] + ve;
        }
        a.potencial_electronico[static_cast<std::size_t>(f)] = ve;
        a.potencial_total[static_cast<std::size_t>(f)] = vt;
    }
}

AnalisisRadial analiza_distribucion(const MallaRadial& m, const double* p, double carga, double z,
                                    const ReglasAnalisis& reglas) {
    AnalisisRadial a;
    busca_extremos(m, p, reglas, a);
    radios_de_carga(m, p, carga, reglas, a);
    potenciales(m, p, z, reglas, a);
    return a;
}

}  // namespace quorvex::motor
