#pragma once

// Numerical routines the engines share: gamma and factorials, angular coupling
// coefficients, Jacobi diagonalisation and the inverse square root.
//
// Matrices are full n x n arrays stored by columns: element (i, j), counted from 1, is
// a[(j - 1) * n + (i - 1)].

#include <cstdint>
#include <span>

namespace quorvex::motor {

double GAMMA(double x);
double FACT(std::int32_t n);
std::int32_t NFAC(std::int32_t n);

// Angular code k = 0..8 to (l, m).
std::int32_t LNUM(std::int32_t codigo);
std::int32_t MNUM(std::int32_t codigo);
double WIGNER(std::int32_t j1, std::int32_t j2, std::int32_t m1, std::int32_t m2, std::int32_t j);
double VAL(std::int32_t l, std::int32_t m, std::int32_t l1, std::int32_t m1, std::int32_t l2, std::int32_t m2);
void TFINT(std::int32_t l1, std::int32_t m1, std::int32_t l2, std::int32_t m2, std::int32_t l, std::int32_t m,
           double& re, double& im);

// Diagonalises the symmetric a in place (eigenvalues on the diagonal); v receives the
// eigenvectors by columns.
void JACOBI(std::int32_t n, std::span<double> a, std::span<double> v, std::int32_t modo);
// x = s^(-1/2), small eigenvalues raised; s is left unchanged.
void MATINVR(std::int32_t n, std::span<const double> s, std::span<double> x);

}  // namespace quorvex::motor
