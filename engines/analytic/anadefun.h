#pragma once

// The radial analysis of the hydrogen-like and Slater engines: a distribution P(r) on a grid
// that spans 50 bohr in the report's unit, analysed by the shared ANADEFUN steps.

#include <cstdint>
#include <functional>

#include "analisis_radial.h"

namespace quorvex::motor::analitico {

inline constexpr int kCapacidadMalla = 50000;

struct ParametrosAnalisis {
    std::int32_t puntos;         // grid points, 3 to kCapacidadMalla
    double factor;               // length of one bohr in the report's unit
    std::int16_t carga_nuclear;  // Z, at least 1
    double electrones;           // electron count of the percentages (truncated)
};

// The rules of these engines: the parabola about its centre, scanned past the grid's end (as
// zeros) up to kCapacidadMalla points or 50 report units, ending where P is flat and below
// 1e-6/Z once it has risen to that level.
ReglasAnalisis reglas_analisis(const ParametrosAnalisis& p);

// P is evaluated at the grid radii r_0 = 0, r_(k+1) = r_k + h with h = 50 factor/(puntos-1).
// Radii come in the report's unit, potentials in atomic units.
AnalisisRadial ANADEFUN(const ParametrosAnalisis& p, const std::function<double(double)>& distribucion);

// The same with P evaluated over the whole grid in one call: f[k] = P(r[k]) for k = 0..n-1,
// so a distribution can share work between the points' terms.
using DistribucionEnMalla = std::function<void(const double* r, double* f, int n)>;
AnalisisRadial ANADEFUN(const ParametrosAnalisis& p, const DistribucionEnMalla& distribucion);

}  // namespace quorvex::motor::analitico
