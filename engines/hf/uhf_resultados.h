#pragma once

// After the self-consistent field: the settings summary and the integral matrices, the
// radial properties of the occupied orbitals, the orbital tables, the frontier orbitals
// and the totals of the atom.

#include <cstdint>
#include <string>

#include "uhf_estado.h"

namespace quorvex::motor::uhf {

// Settings summary, the SCF time (seconds) and the matrices chosen by options 1 to 6.
void escribe_resumen_y_matrices(const EstadoUHF& e, Textos& t, double segundos);

// <r^k> (k = 1, 2, -1, -2) of occupied column i of a coefficient matrix.
double valor_esperado(const EstadoUHF& e, const std::vector<double>& coef, int i, int k);
// The same with the pair factors Nμ Nν Γ(P+3+k) / A^(P+3+k) of factores_esperado(e, k),
// which do not depend on the orbital.
std::vector<double> factores_esperado(const EstadoUHF& e, int k);
double valor_esperado(const EstadoUHF& e, const std::vector<double>& coef, int i, const std::vector<double>& factores);
// r² R(r)² of column i and its derivative; both 0 at r = 0.
double F(const EstadoUHF& e, const std::vector<double>& coef, int i, double r);
double DF(const EstadoUHF& e, const std::vector<double>& coef, int i, double r);
// Bounds of the radius search. The exact scan (step h from b = 3 wmax inward) gives the
// printed radii of every basis the workbench builds. With the placeholder exponent 1e-5 of
// the double-zeta builder its b / h reaches 2.95e7; passing stretches of provable sign, one
// call of a built basis (all atoms, ions, single and multiple excitations) takes at most
// 6.2e3 steps one at a time and 1.6e5 basis values. The bounds of one call leave room for
// orbitals no stretch can be passed in (up to 2e7 steps each). Beyond them (exponents no
// builder gives) the scan steps geometrically, so that its cost grows with the logarithm of
// the exponent ratio only.
inline constexpr double kRadioPasosExactos = 4e7;                    // b / h of one orbital
inline constexpr std::int64_t kRadioPasosLlamada = 200'000'000;      // steps one at a time, one call
inline constexpr std::int64_t kRadioTerminosLlamada = 50'000'000;    // basis values of the exact scans of one call
inline constexpr std::int64_t kRadioTerminosGeometrico = 1'000'000;  // basis values of one geometric search
inline constexpr std::int64_t kRadioPasosGeometrico = 200'000;       // steps of one geometric search
inline constexpr double kRadioPasoGeometrico = 1.0 / 64;             // geometric step, relative to r

// What one radius search spent: scan steps taken one at a time, basis values formed, and
// whether the exact scan gave the radius (else the geometric one did, or there was no search).
struct GastoRadio {
    std::int64_t pasos = 0, terminos = 0;
    bool exacta = false;
};
// Outermost maximum of r² R² above 0.05, -1 when none (or no basis function). The
// inward scan passes stretches where the slope provably keeps its sign unless `saltar`
// is false; both find the same bracket. The exact scans of one call share a bound on
// their work, which propiedades_radiales (or inicia_gasto_radio) starts afresh; a search
// beyond it, or whose scan would be too long for its exponents, steps geometrically.
double RADIO_ORBITAL(const EstadoUHF& e, const std::vector<double>& coef, int i, bool saltar = true,
                     GastoRadio* gasto = nullptr);
void inicia_gasto_radio();
// x after k repetitions of x -= h (x, h > 0), bit for bit as the loop leaves it, in a few
// operations per binade: the scan's points come from such repeated steps.
double resta_repetida(double x, double h, std::int64_t k);
// The four expectation vectors of both spins and the alpha radii.
void propiedades_radiales(EstadoUHF& e);

// The electronvolt text of an orbital energy e: F11.4 from |e| > 500 (only with
// `rama_500`), F10.4 from |e| > 2 (F11.4 when it does not fit), else F10.6.
std::string campo_ev(double e, bool rama_500);

// The orbital tables of both spins (fills the beta radii).
void escribe_tablas_orbitales(EstadoUHF& e, Textos& t);
// HOMO, LUMO, energies and radial averages; sets homo_alfa and homo_beta.
void escribe_totales(EstadoUHF& e, Textos& t);

}  // namespace quorvex::motor::uhf
