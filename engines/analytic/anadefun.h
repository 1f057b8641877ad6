#pragma once

// Analysis of a radial distribution P(r) on a fixed grid that spans 50 bohr: its maxima and
// minima, the radii enclosing given fractions of the electrons, and the potentials there.

#include <array>
#include <cstdint>
#include <functional>

namespace quorvex::motor::analitico {

inline constexpr int kMaxExtremos = 12;
inline constexpr int kNumFracciones = 7;
inline constexpr int kCapacidadMalla = 50000;
inline constexpr std::array<double, kNumFracciones> kFracciones{0.5, 0.6, 0.7, 0.8, 0.9, 0.95, 0.99};

struct AnalisisRadial {
    // Slot k: radius (in the report's unit) and value of the k-th extremum found; 0 when empty.
    // The counts say which slots are used: a node's minimum may have the value 0 exactly.
    std::array<std::array<double, 2>, kMaxExtremos> maximos{};
    std::array<std::array<double, 2>, kMaxExtremos> minimos{};
    int num_maximos = 0;
    int num_minimos = 0;
    std::array<double, kNumFracciones> radios_porcentaje{};  // report's unit
    std::array<double, kNumFracciones> velect{};             // atomic units
    std::array<double, kNumFracciones> vtotal{};             // atomic units
};

struct ParametrosAnalisis {
    std::int32_t puntos;         // grid points, at most kCapacidadMalla
    double factor;               // length of one bohr in the report's unit
    std::int16_t carga_nuclear;  // Z, at least 1
    double electrones;           // electron count of the percentages (truncated)
};

// P is evaluated at the grid radii r_1 = 0, r_(k+1) = r_k + h with h = 50 factor/(puntos-1).
AnalisisRadial ANADEFUN(const ParametrosAnalisis& p, const std::function<double(double)>& distribucion);

// The same with P evaluated over the whole grid in one call: f[k] = P(r[k]) for k = 0..n-1,
// so a distribution can share work between the points' terms.
using DistribucionEnMalla = std::function<void(const double* r, double* f, int n)>;
AnalisisRadial ANADEFUN(const ParametrosAnalisis& p, const DistribucionEnMalla& distribucion);

}  // namespace quorvex::motor::analitico
