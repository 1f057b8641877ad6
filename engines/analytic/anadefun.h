#pragma once

// The radial analysis of the hydrogen-like and Slater engines: a distribution P(r) on a grid
// that spans 50 bohr in the report's unit, analysed by the shared ANADEFUN steps.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "analisis_radial.h"

namespace quorvex::motor::analitico {

inline constexpr int kCapacidadMalla = 50000;

struct ParametrosAnalisis {
    std::int32_t puntos;         // grid points, 3 to kCapacidadMalla
    double factor;               // length of one bohr in the report's unit
    std::int16_t carga_nuclear;  // Z, at least 1
    double electrones;           // electron count of the percentages (truncated)
};

// The rules of these engines: the parabola about its centre, scanned up to the grid's last
// but one point (or 50 report units), ending where P is flat and below 1e-6/Z once it has
// risen to that level. A centre at the grid's end would take the zero past it as a sample:
// where P is still large there, its parabola made a minimum of value -P/8 half a step past the
// end, kept or not by the last bits of P.
ReglasAnalisis reglas_analisis(const ParametrosAnalisis& p);

// P is evaluated at the grid radii r_0 = 0, r_(k+1) = r_k + h with h = 50 factor/(puntos-1),
// over the whole grid in one call: f[k] = P(r[k]) for k = 0..n-1, so a distribution can share
// work between the points' terms. Radii come in the report's unit, potentials in atomic units.
using DistribucionEnMalla = std::function<void(const double* r, double* f, int n)>;
AnalisisRadial ANADEFUN(const ParametrosAnalisis& p, const DistribucionEnMalla& distribucion);

// A distribution formed over the grid in blocks of kBloqueMalla points, each step of it over
// all the points of a block: cuerpo(x, x_menor, suma) adds the block's values to suma (+0 at
// first), x holding the block's radii and x_menor the least of them. The last block is
// filled up with its first radius, and the values there are dropped.
inline constexpr int kBloqueMalla = 64;
template <class Cuerpo>
void por_bloques(const double* r, double* f, int n, Cuerpo&& cuerpo) {
    for (int inicio = 0; inicio < n; inicio += kBloqueMalla) {
        const int nb = std::min(kBloqueMalla, n - inicio);
        double x[kBloqueMalla], suma[kBloqueMalla] = {};
        std::copy(r + inicio, r + inicio + nb, x);
        std::fill(x + nb, x + kBloqueMalla, r[inicio]);
        // The grid's radii go one way, so the least of a block is at one of its ends (the
        // filling repeats the first).
        cuerpo(static_cast<const double*>(x), std::min(x[0], x[nb - 1]), static_cast<double*>(suma));
        std::copy(suma, suma + nb, f + inicio);
    }
}

// One term c x^p of a radial amplitude u(x) = sum_k c_k x^(p_k) e^(-zeta x) (the factor x of
// r R(r) counted in p).
struct TerminoAmplitud {
    double coeficiente;
    double potencia;
};

// A radius R from which the amplitude's square u^2, as the engines form it (products and
// sums of these terms and of e^(-zeta x), each rounded once), comes out +0 exactly: beyond R,
// |u| stays below 2^-559, far under the 2^-537.5 whose square still rounds to the least
// subnormal. Such a point adds nothing to a sum of squares, so its terms need not be formed.
// Infinity when there is no such radius (zeta not positive, a coefficient not finite, a
// negative power); 0 when every coefficient is 0.
double radio_de_cuadrado_nulo(const std::vector<TerminoAmplitud>& terminos, double zeta);

}  // namespace quorvex::motor::analitico
