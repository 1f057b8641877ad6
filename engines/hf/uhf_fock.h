#pragma once

// J. A. Pople, R. K. Nesbet, J. Chem. Phys. 22, 571 (1954).
// The Fock matrices of the unrestricted SCF from the two spin densities,
//   F^σ(pq) = H(pq) + Σ_rs [(P^α + P^β)(rs) (pq|rs) − P^σ(rs) (pr|qs)],
// behind one interface whose way of building is chosen once per run from the basis shape:
//   - tables: for a basis whose terms fit a bounded table, the two integrals of every term
//     are laid out once, term by term for every same-code (p, q) side by side; each build
//     then adds the terms of each element in the one order r = 1..n, s over the block of r's
//     code, F = (F + P(rs) J) − P^σ(rs) K;
//   - list: beyond that, each build reads the two-electron list once, in its stored order,
//     and adds each integral to the Coulomb and exchange sums of every element it enters
//     (eight index orders of one integral); the sums are split among workers in a fixed
//     number of parts added in a fixed order, so the matrices do not depend on the number
//     of threads.
// Only same-code (p, q) and same-code (r, s) terms can be non-zero: the densities are
// block-diagonal and the pairing rule leaves every other integral at zero. The other
// elements keep H(pq).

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

// Terms of the Fock build at most kept in tables (64 MB of integrals).
inline constexpr std::size_t kMaxTerminosFock = std::size_t{1} << 22;

class ConstructorFock {
public:
    enum class Via { tablas, lista };
    // The way for the basis of `e` (its list of integrals filled): tables when they fit.
    ConstructorFock(const EstadoUHF& e, const Bloques& b);
    // A given way; `trabajadores` threads build by the list (0: as many as the size of the
    // build and the cores make worth it).
    ConstructorFock(const EstadoUHF& e, const Bloques& b, Via via, int trabajadores = 0);
    ~ConstructorFock();
    ConstructorFock(const ConstructorFock&) = delete;
    ConstructorFock& operator=(const ConstructorFock&) = delete;

    Via via() const { return m_via; }

    // fa and fb from the densities pa and pb (N x N by columns, block-diagonal). With
    // `iguales` (pa and pb equal, a closed shell) fb is built as a copy of fa.
    void CALFAB(const std::vector<double>& pa, const std::vector<double>& pb, std::vector<double>& fa,
                std::vector<double>& fb, bool iguales) const;

private:
    struct Tablas;
    struct Lista;
    static std::size_t terminos_de(const Bloques& b);
    void por_tablas(const std::vector<double>& pa, const std::vector<double>& pb, std::vector<double>& fa,
                    std::vector<double>& fb, bool iguales) const;
    void por_lista(const std::vector<double>& pa, const std::vector<double>& pb, std::vector<double>& fa,
                   std::vector<double>& fb, bool iguales) const;

    const EstadoUHF& m_e;
    Bloques m_b;
    Via m_via;
    int m_trabajadores = 0;
    std::unique_ptr<Tablas> m_tablas;
    std::unique_ptr<Lista> m_lista;
};

// The formula above as written, term by term with one lookup per integral: the reference
// the two ways are compared with.
void fock_referencia(const EstadoUHF& e, const std::vector<double>& pa, const std::vector<double>& pb,
                     std::vector<double>& fa, std::vector<double>& fb);

}  // namespace quorvex::motor::uhf
