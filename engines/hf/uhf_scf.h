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

// Effective nuclear charge of each subshell 1s..5p by Slater's rules.
std::array<double, kSubcapas> cargas_efectivas(int z, const std::array<std::int16_t, kSubcapas>& ocupacion);

// The inverse (raiz false) or inverse square root (raiz true) of the block-diagonal
// symmetric N x N matrix a, block by block; an eigenvalue below 1e-8 at full position i
// becomes i * 1e-8. Returns the number of block diagonalisations that hit the rotation limit.
int inversa_por_bloques(int n, const Bloques& b, const std::vector<double>& a, std::vector<double>& resultado,
                        bool raiz);

// E = ½ Σ_ab [(P^α + P^β) H + P^α F^α + P^β F^β], and <T> = Σ_ab (P^α + P^β) T.
double energia_total_de(const EstadoUHF& e, const Bloques& b, const std::vector<double>& pa,
                        const std::vector<double>& pb, const std::vector<double>& fa, const std::vector<double>& fb,
                        double& cinetica);

// The whole self-consistent field with its section of "Res" (unit 4). Leaves in `e` the
// energies, the occupied orbitals per spin and all orbital energies.
void SCFOPN(EstadoUHF& e, Arrastre& g, const Textos& t, std::int32_t modo_scf, double tolerancia);

// The virial ratio -V/T, 0 when T is 0.
double virial(double potencial, double cinetica);

}  // namespace quorvex::motor::uhf
