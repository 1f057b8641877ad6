#pragma once

// The unrestricted self-consistent field: starting orbitals from Slater's rules, the
// iteration with damping, and its section of "Res".
// C. C. J. Roothaan, Rev. Mod. Phys. 23, 69 (1951); J. A. Pople, R. K. Nesbet, J. Chem. Phys. 22, 571 (1954).
//
// With the basis sorted by angular code, S, S^-1, S^-1/2, the densities, the Fock
// matrices and the eigenvectors are block-diagonal by code: every product and every
// diagonalisation runs per code block, which gives the results of the full-matrix
// loops (diagonal floors of the inverses use the position in the full matrix).

#include <array>
#include <cstdint>
#include <vector>

#include "uhf_estado.h"
#include "uhf_fock.h"

namespace quorvex::motor::uhf {

// C = A (n x k) times B (k x m), all by columns, each element summed from +0 over l in
// order; the rows are taken several at a time in vector registers.
std::vector<double> producto(const std::vector<double>& a, const std::vector<double>& b, int n, int k, int m);
// The same into c (sized n x m here).
void producto(const std::vector<double>& a, const std::vector<double>& b, int n, int k, int m, std::vector<double>& c);
// The same one element at a time: the reference the product is compared with.
std::vector<double> producto_referencia(const std::vector<double>& a, const std::vector<double>& b, int n, int k,
                                        int m);

// P = C Cᵀ over the `ocupados` columns of the n x ocupados c (columns zero outside their
// code's block), into the N x N p: the elements within the blocks, each summed over the
// columns where row i of c is non-zero, in order; +0 elsewhere. With `ceros_fuera` p, when
// it is N x N, is taken as already +0 outside the blocks (a density of the same basis) and
// only the blocks are written.
void densidad(const std::vector<double>& c, int n, const Bloques& b, int ocupados, std::vector<double>& p,
              bool ceros_fuera);
// The same one element at a time over the whole matrix: the reference.
void densidad_referencia(const std::vector<double>& c, int n, const Bloques& b, int ocupados, std::vector<double>& p);

// Effective nuclear charge of each subshell 1s..5p by Slater's rules.
std::array<double, kSubcapas> cargas_efectivas(int z, const std::array<std::int16_t, kSubcapas>& ocupacion);

// The inverse (raiz false) or inverse square root (raiz true) of the block-diagonal
// symmetric N x N matrix a, block by block; an eigenvalue below 1e-8 at full position i
// becomes i * 1e-8. Returns the number of block diagonalisations that hit the rotation limit.
int inversa_por_bloques(int n, const Bloques& b, const std::vector<double>& a, std::vector<double>& resultado,
                        bool raiz);

// Sorts eigenvalues (and eigenvector columns, n rows each) within each angular code.
void ORDENA(int n, std::vector<double>& energias, std::vector<double>& vectores,
            const std::vector<FuncionSTO>& funcion_sto);

// E = ½ Σ_ab [(P^α + P^β) H + P^α F^α + P^β F^β], and <T> = Σ_ab (P^α + P^β) T.
// ORDENA for a basis sorted by code and eigenvectors that are zero outside their code's
// block: the same exchanges in the same order, each moving only the block's rows.
void ordena_por_bloques(int n, const Bloques& b, std::vector<double>& energias, std::vector<double>& vectores);

double energia_total_de(const EstadoUHF& e, const Bloques& b, const std::vector<double>& pa,
                        const std::vector<double>& pb, const std::vector<double>& fa, const std::vector<double>& fb,
                        double& cinetica);

// The whole self-consistent field with its section of "Res" (unit 4). Leaves in `e` the
// energies, the occupied orbitals per spin and all orbital energies.
void SCFOPN(EstadoUHF& e, Arrastre& g, const Textos& t, std::int32_t modo_scf, double tolerancia);

// The virial ratio -V/T, 0 when T is 0.
double virial(double potencial, double cinetica);

}  // namespace quorvex::motor::uhf
