#pragma once

// The radial distribution of a set of occupied orbitals on the grid of the radial analysis,
// shared by every engine family. densidad_orbitales holds the sums of a few points at a time
// in registers and leaves unformed, block by block, the groups of functions whose terms every
// sum provably absorbs; densidad_orbitales_referencia forms every group and adds every term a
// term at a time over whole blocks. The tests compare the two bit for bit.

#include <cstdint>
#include <vector>

#include "analisis_radial.h"
#include "base_radial.h"

namespace quorvex::motor {

// Occupied orbitals over the functions of a BaseRadial: the coefficients of orbitals 1..num by
// columns of ld rows (function mu of the list in row mu + 1).
struct ColumnasOrbitales {
    const double* c = nullptr;
    int ld = 0;  // rows of a column
    int num = 0;
};

// The radial distribution of a set of orbitals on the grid:
//   P(r) = sum_j (r phi_j(r))² over the alpha, then the beta orbitals,
//   phi_j(r) = sum_mu c(mu, j) chi_mu(r) over the non-zero coefficients in the order of mu,
// and, when `elegido` holds an orbital (spin 0 alpha, 1 beta; index from 0), Q(r) = (r phi)²
// of that one orbital. Orbitals whose non-zero terms are the same functions' values with the
// same coefficients (a subshell's components) are summed once per point: they are equal.
//
// Past the peak of its functions a group's terms become far smaller than the sums they join,
// which then absorb them: densidad_orbitales leaves such a group unformed in a block of
// points when bounds show every term of it absorbed there, and gives the bits of the sums
// with every term.
struct OrbitalElegido {
    int espin = -1;
    int indice = -1;
};
// What the sums cost: groups formed over a block of points, and terms added over one.
struct GastoDensidad {
    std::int64_t grupos = 0;
    std::int64_t terminos = 0;
};
void densidad_orbitales(const BaseRadial& base, const MallaRadial& m, ColumnasOrbitales alfa, ColumnasOrbitales beta,
                        std::vector<double>& p, OrbitalElegido elegido = {}, std::vector<double>* q = nullptr,
                        GastoDensidad* gasto = nullptr);
// The same sums with every group formed and every term added but those 0 at every point of
// a block, a term at a time over each block: the reference densidad_orbitales is compared
// with, bit for bit.
void densidad_orbitales_referencia(const BaseRadial& base, const MallaRadial& m, ColumnasOrbitales alfa,
                                   ColumnasOrbitales beta, std::vector<double>& p, OrbitalElegido elegido = {},
                                   std::vector<double>* q = nullptr, GastoDensidad* gasto = nullptr);

}  // namespace quorvex::motor
