#pragma once

// After the self-consistent field: the settings summary and the integral matrices, the
// radial properties of the occupied orbitals (their radii by the search of uhf_radio.h),
// the orbital tables, the frontier orbitals and the totals of the atom.

#include <array>
#include <string>
#include <vector>

#include "uhf_estado.h"

namespace quorvex::motor::uhf {

// Settings summary, the SCF time (seconds) and the matrices chosen by options 1 to 6.
void escribe_resumen_y_matrices(const EstadoUHF& e, const Textos& t, double segundos);

// <r^k> (k = 1, 2, -1, -2) of occupied column i of a coefficient matrix, from the pair
// factors Nμ Nν Γ(P+3+k) / A^(P+3+k) of factores_esperado(e, k), which do not depend on
// the orbital.
std::vector<double> factores_esperado(const EstadoUHF& e, int k);
double valor_esperado(const EstadoUHF& e, const std::vector<double>& coef, int i, const std::vector<double>& factores);
// The four <r^k> (k = 1, 2, -1, -2) of a column in one pass over the pairs of functions of
// one code, made once per run: each sum takes the pairs in valor_esperado's order, so the
// values are its values bit for bit.
class EsperadosRadiales {
public:
    explicit EsperadosRadiales(const EstadoUHF& e);
    std::array<double, 4> de(const std::vector<double>& coef, int i) const;

private:
    int m_n;
    std::array<std::vector<double>, 4> m_factores;
    std::vector<std::vector<int>> m_mismo_codigo;  // [mu]: the nu of mu's code, in order
};
// The four expectation vectors of both spins and the alpha radii.
void propiedades_radiales(EstadoUHF& e);

// The electronvolt text of an orbital energy e: F11.4 from |e| > 500 (only with
// `rama_500`), F10.4 from |e| > 2 (F11.4 when it does not fit), else F10.6.
std::string campo_ev(double e, bool rama_500);

// The orbital tables of both spins (fills the beta radii).
void escribe_tablas_orbitales(EstadoUHF& e, const Textos& t);
// HOMO, LUMO, energies and radial averages; sets homo_alfa and homo_beta.
void escribe_totales(EstadoUHF& e, const Textos& t);

}  // namespace quorvex::motor::uhf
