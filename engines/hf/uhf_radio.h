#pragma once

// The radius of an occupied orbital: where its radial distribution r² R(r)² has its
// outermost maximum above 0.05. The search scans inward from b = 3 wmax in steps of
// h = wmin / 2 (w = 1/α + p over the basis; wmax over the functions that carry the orbital)
// for a sign change of the slope, refines it by false position, and rejects smaller maxima.
// To stay cheap on any basis it passes stretches where the slope provably keeps its sign,
// takes the sign at the points it steps through from exponentials stepped from one point to
// the next where that sign is certain (a bracket's ends are evaluated point by point), and
// it bounds its work; radio_por_barrido is the same scan point by point, the reference the
// search is compared with.

#include <cstdint>
#include <vector>

#include "uhf_estado.h"

namespace quorvex::motor::uhf {

// r² R(r)² of column i and its derivative; both 0 at r = 0.
double F(const EstadoUHF& e, const std::vector<double>& coef, int i, double r);
double DF(const EstadoUHF& e, const std::vector<double>& coef, int i, double r);

// Bounds of the search. The exact scan (step h from b inward) gives the printed radii of
// every basis the workbench builds. With the placeholder exponent 1e-5 of the double-zeta
// builder its b / h reaches 2.95e7; passing stretches of provable sign, one call of a built
// basis (all atoms, ions, single and multiple excitations) takes at most 6.2e3 steps one at
// a time and 1.6e5 basis values. The bounds of one call leave room for orbitals no stretch
// can be passed in (up to 2e7 steps each). Beyond them (exponents no builder gives) the scan
// steps geometrically, so that its cost grows with the logarithm of the exponent ratio only.
inline constexpr double kRadioPasosExactos = 4e7;                    // b / h of one orbital
inline constexpr std::int64_t kRadioPasosLlamada = 200'000'000;      // steps one at a time, one call
inline constexpr std::int64_t kRadioTerminosLlamada = 50'000'000;    // basis values of the exact scans of one call
inline constexpr std::int64_t kRadioTerminosGeometrico = 1'000'000;  // basis values of one geometric search
inline constexpr std::int64_t kRadioPasosGeometrico = 200'000;       // steps of one geometric search
inline constexpr double kRadioPasoGeometrico = 1.0 / 64;             // geometric step, relative to r

// What one radius search spent: scan steps taken one at a time, basis values formed, and
// whether the exact scan gave the radius (else the geometric one did, or there was no search).
// A column whose terms are those of one searched before in the call (another component of
// the same subshell) takes that search's radius, `repetida`, and is charged what it spent.
struct GastoRadio {
    std::int64_t pasos = 0, terminos = 0;
    bool exacta = false;
    bool repetida = false;
};
// The outermost maximum of r² R² above 0.05 of column i, -1 when none (or no basis
// function). Within its bounds it finds the bracket of radio_por_barrido, bit for bit. The
// exact scans of one call share a bound on their work, which propiedades_radiales (or
// inicia_gasto_radio) starts afresh; a search beyond it, or whose scan would be too long
// for its exponents, steps geometrically. A column with the terms of one searched before in
// the call, whose exact search the bound left to run whole, gets that search's radius
// without scanning again: the search reads nothing else, so it would repeat it step for step.
double RADIO_ORBITAL(const EstadoUHF& e, const std::vector<double>& coef, int i, GastoRadio* gasto = nullptr);
void inicia_gasto_radio();
// Gives back what the searches of the last call remembered: nothing of a call's searches
// outlives it.
void libera_busquedas_radio();

// The same search with every point of the scan evaluated and no bound on its work; `pasos`,
// when given, receives the steps taken.
double radio_por_barrido(const EstadoUHF& e, const std::vector<double>& coef, int i, std::int64_t* pasos = nullptr);

// The slope of column i at the scan's points x0, x0 - h, ... (k of them, each step x -= h) as
// the exact scan takes them cheaply, with h the scan's step: a value whose sign is that of DF
// and whose size is at least 1e-140, or 0 where that is not certain and DF is evaluated.
std::vector<double> pendientes_rapidas(const EstadoUHF& e, const std::vector<double>& coef, int i, double x0,
                                       std::int64_t k);

// x after k repetitions of x -= h (x, h > 0), bit for bit as the loop leaves it, in a few
// operations per binade: the scan's points come from such repeated steps.
double resta_repetida(double x, double h, std::int64_t k);

}  // namespace quorvex::motor::uhf
