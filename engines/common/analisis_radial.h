#pragma once

// Analysis of a radial distribution P(r) sampled on a fixed grid (ANADEFUN): its maxima and
// minima, the radii that enclose given fractions of the charge and the electron and total
// potentials there. Every engine family runs the same steps; what differs between them, and
// what their printed digits depend on, is spelt out in `ReglasAnalisis`.

#include <array>
#include <limits>
#include <vector>

namespace quorvex::motor {

inline constexpr int kMaxExtremos = 12;
inline constexpr int kNumFracciones = 7;
inline constexpr std::array<double, kNumFracciones> kFraccionesCarga{0.50, 0.60, 0.70, 0.80, 0.90, 0.95, 0.99};

// The grid r_0 = 0, r_(k+1) = r_k + h (each radius the sum of the one before and h), with
// h = 50 f/(puntos - 1): it spans 50 bohr in a unit whose bohr length is f. At least 3 points.
struct MallaRadial {
    double h = 0.0;
    std::vector<double> r;
    int puntos() const { return static_cast<int>(r.size()); }
};
MallaRadial malla_radial(int puntos, double factor = 1.0);

// How the parabola through (r - h, y0), (r, y1), (r + h, y2) is formed and where its vertex
// x0 must lie. With a = y''/2 and b = y' - 2 a r (y' the central difference):
enum class Parabola {
    // a = (y2 + y0 - 2 y1)/(2h²), x0 = -(b/2)/a in [r - h/2, r + h/2),
    // value a x0² + b x0 + c with c = y1 - a r² - b r.
    centrada,
    // a = (y0 - 2 y1 + y2)/(2h²), x0 = -b/(2a) in [r - h/2, r + h/2),
    // value a (x0² - r²) + b (x0 - r) + y1.
    centrada_relativa,
    // a = (y2 + y0 - 2 y1)/(2h²), x0 = r - y'/(2a) in (r, r + h), value y1 - y'²/(4a).
    adelantada,
};

// Where the scan for extrema stops.
enum class Parada {
    ninguna,
    // at the first centre where the parabola is flat (|a|, |b| < 1e-6) below `umbral`
    plana,
    // the same, once some centre has reached `umbral`
    plana_tras_alcanzar,
};

// The potentials from the trapezoid integrals W_k of P and U_k of P/r up to r_k (U_1 as
// below), U the integral over the whole grid: Ve = -(W/r + U - U_k), Vt = Z/r + Ve, both 0 at
// the first two points.
enum class Potencial {
    // U_1 = (P_1 h/2)/r_1, Ve = U_k - (W_k/r_k + U)
    agrupa_w,
    // U_1 = (P_1/r_1) h/2, Ve = (U_k - W_k/r_k) - U
    resta_total_al_final,
    // U_1 = P_1 h/(2 r_1), Ve = (U_k - U) - W_k/r_k
    resta_total_primero,
};

struct ReglasAnalisis {
    Parabola parabola = Parabola::centrada;
    // The centres scanned are 1..ultimo_centro; a sample past the grid counts 0 and its
    // radius goes on in steps of h.
    int ultimo_centro = 0;
    Parada parada = Parada::ninguna;
    double umbral = 0.0;
    // The scan also ends after the first centre beyond this radius.
    double radio_limite = std::numeric_limits<double>::infinity();
    // Trapezoid sums S_k of the charge: S_(k-1) + (P_(k-1) + P_k) when true, else
    // (S_(k-1) + P_(k-1)) + P_k.
    bool suma_por_pares = true;
    // The charge radius of fraction q is the last r_k with S_k within q (2Q/h) when true,
    // else within (2 q Q)/h.
    bool umbral_por_fraccion = false;
    Potencial potencial = Potencial::resta_total_primero;
};

struct Extremo {
    double radio = 0.0;
    double valor = 0.0;
};

// How much of the charge the grid holds: more than its largest fraction (every charge radius
// lies inside the grid), some but not that much (the distribution reaches past the grid's
// end), or none (a distribution that is 0 on the whole grid, or no charge radii sought).
enum class CargaEnMalla { ninguna, parte, toda };

struct AnalisisRadial {
    // The first kMaxExtremos of each kind in order of radius; the counts say which slots are
    // used (a node's minimum may have the value 0 exactly).
    std::array<Extremo, kMaxExtremos> maximos{};
    std::array<Extremo, kMaxExtremos> minimos{};
    int num_maximos = 0;
    int num_minimos = 0;
    // The last maximum the scan met, whether kept above or not; 0 without one.
    double radio_ultimo_maximo = 0.0;
    // Charge radii (0 where no point qualifies), their grid points and the potentials there.
    std::array<int, kNumFracciones> indice_carga{};
    std::array<double, kNumFracciones> radios_carga{};
    std::array<double, kNumFracciones> potencial_electronico{};
    std::array<double, kNumFracciones> potencial_total{};
    CargaEnMalla carga_en_malla = CargaEnMalla::ninguna;
};

// The extrema of P (p[k] = P(r_k)) under the rules' parabola and stop.
void busca_extremos(const MallaRadial& m, const double* p, const ReglasAnalisis& reglas, AnalisisRadial& a);
// The charge radii of Q electrons.
void radios_de_carga(const MallaRadial& m, const double* p, double carga, const ReglasAnalisis& reglas,
                     AnalisisRadial& a);
// The potentials at the charge radii' points, nuclear charge z.
void potenciales(const MallaRadial& m, const double* p, double z, const ReglasAnalisis& reglas, AnalisisRadial& a);
// The three steps.
AnalisisRadial analiza_distribucion(const MallaRadial& m, const double* p, double carga, double z,
                                    const ReglasAnalisis& reglas);

}  // namespace quorvex::motor
