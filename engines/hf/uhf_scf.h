#pragma once

// The unrestricted self-consistent field: starting orbitals from Slater's rules, the
// iteration with damping, and its section of "Res".
//
// With the basis sorted by angular code, S, S^-1, S^-1/2, the densities, the Fock
// matrices and the eigenvectors are block-diagonal by code: every product and every
// diagonalisation runs per code block, which gives the results of the full-matrix
// loops (diagonal floors of the inverses use the position in the full matrix).

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "uhf_estado.h"

namespace quorvex::motor::uhf {

// Positions (from 1) of the functions of each angular code in the sorted basis.
struct Bloques {
    std::array<int, kCodigos> inicio{};  // first position of the code's block
    std::array<int, kCodigos> tam{};     // number of functions of the code
};
Bloques bloques_de(const std::vector<FuncionSTO>& funcion_sto);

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

// The two integrals of every term of the Fock build, (pq|rs) and (pr|qs), term by term for
// every same-code (p, q) side by side, when they fit a bounded table (else hay() is false
// and the build looks them up in the list).
class ListasFock {
public:
    ListasFock(const EstadoUHF& e, const Bloques& b);
    bool hay() const { return m_terminos > 0; }
    std::size_t terminos() const { return m_terminos; }
    // The packed index of each same-code (p, q), in the order of the build.
    const std::vector<std::int64_t>& pares() const { return m_pares; }
    const double* j() const { return m_j.get(); }
    const double* k() const { return m_k.get(); }

private:
    std::size_t m_terminos = 0;
    std::vector<std::int64_t> m_pares;
    std::unique_ptr<double[]> m_j, m_k;
};

// Fock matrices from the densities: F^σ = H + Σ_rs [(P^α + P^β)(rs) (pq|rs) - P^σ(rs) (pr|qs)].
// With `iguales` (pa and pb equal, a closed shell) fb is built as a copy of fa; `listas`,
// when given, holds the integrals in the order of the terms. Without tables the elements are
// built by `trabajadores` threads, or with 0 by as many as the size of the build and the
// cores make worth it; the matrices are the same bit for bit whatever the number.
void CALFAB(const EstadoUHF& e, const Bloques& b, const std::vector<double>& pa, const std::vector<double>& pb,
            std::vector<double>& fa, std::vector<double>& fb, bool iguales = false, const ListasFock* listas = nullptr,
            int trabajadores = 0);

// E = ½ Σ_ab [(P^α + P^β) H + P^α F^α + P^β F^β], and <T> = Σ_ab (P^α + P^β) T.
double energia_total_de(const EstadoUHF& e, const Bloques& b, const std::vector<double>& pa,
                        const std::vector<double>& pb, const std::vector<double>& fa, const std::vector<double>& fb,
                        double& cinetica);

// The whole self-consistent field with its section of "Res" (unit 4). Leaves in `e` the
// energies, the occupied orbitals per spin and all orbital energies.
void SCFOPN(EstadoUHF& e, ValoresGuardados& g, Textos& t, std::int32_t modo_scf, double tolerancia);

// The virial ratio -V/T, 0 when T is 0.
double virial(double potencial, double cinetica);

}  // namespace quorvex::motor::uhf
