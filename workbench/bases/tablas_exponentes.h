#pragma once

#include <optional>
#include <span>

// The tabulated orbital exponents, one cell per (Z, subshell) occupied in the ground state
// that the cell's row describes. Subshells are numbered 1 to 11 (1s 2s 2p 3s 3p 3d 4s 4p
// 4d 5s 5p). The cells are generated at build time from the data files under
// resources/bases/ and kept in file order.
namespace quorvex::tablas {

struct CeldaSimple {
    int z;
    int subcapa;
    double exponente;
};

struct CeldaDoble {
    int z;
    int subcapa;
    double primero;
    double segundo;
};

// E. Clementi, D. L. Raimondi, J. Chem. Phys. 38, 2686 (1963); Z 37..54 with W. P. Reinhardt, ibid. 47, 1300 (1967).
// Single zeta, 1963 (Z 37 to 54 from its 1967 continuation): the filling-order ground
// state of every Z from 1 to 54.
std::span<const CeldaSimple> celdasSZ1963();
// E. Clementi, D. L. Raimondi, W. P. Reinhardt, J. Chem. Phys. 47, 1300 (1967).
// Single zeta, the alternative rows of Z 41, 42, 44, 45, 46 and 47 (4d^n 5s^1, Pd 4d^10).
std::span<const CeldaSimple> celdasSZ1963Alternativa();
// E. Clementi, C. Roetti, At. Data Nucl. Data Tables 14, 177 (1974), for the rows dz1974.tsv marks published.
// Double zeta, 1974 layout: the filling-order ground state of every Z from 1 to 54.
std::span<const CeldaDoble> celdasDZ1974();

// The cell of (z, subcapa), when the table has one.
std::optional<double> exponenteSZ(int z, int subcapa);
std::optional<double> exponenteSZAlternativo(int z, int subcapa);
std::optional<CeldaDoble> exponentesDZ(int z, int subcapa);

}  // namespace quorvex::tablas
