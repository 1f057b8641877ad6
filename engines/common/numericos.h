#pragma once

// Numerical routines the engines share: gamma and factorials, angular coupling
// coefficients, Jacobi diagonalisation and the inverse square root.
//
// Matrices are stored by columns: element (i, j), counted from 1, of a matrix of m rows is
// a[(j - 1) * m + (i - 1)]. pos_col gives that addressing a name, el reaches the element of
// a vector or span, MatrizCol views an n x n matrix.

#include <cstddef>
#include <cstdint>
#include <span>

namespace quorvex::motor {

// Offset of element (i, j), counted from 1, of a matrix of `filas` rows stored by columns.
constexpr std::size_t pos_col(std::int64_t i, std::int64_t j, std::int64_t filas) {
    return static_cast<std::size_t>((j - 1) * filas + (i - 1));
}

// Element (i, j) of the matrix of `filas` rows stored by columns in `m` (a vector or span).
template <class Matriz>
constexpr decltype(auto) el(Matriz& m, std::int64_t filas, std::int64_t i, std::int64_t j) {
    return m[pos_col(i, j, filas)];
}

// A view of an n x n matrix stored by columns, addressed from 1: m(i, j) is row i, column j.
template <class T>
class MatrizCol {
public:
    MatrizCol(std::span<T> datos, std::int32_t n) : datos_(datos.data()), n_(n) {}

    T& operator()(std::int32_t i, std::int32_t j) const { return datos_[pos_col(i, j, n_)]; }
    // Column j as n contiguous elements.
    T* columna(std::int32_t j) const { return datos_ + pos_col(1, j, n_); }
    std::int32_t orden() const { return static_cast<std::int32_t>(n_); }

private:
    T* datos_;
    std::int64_t n_;
};

// Gamma function by the six-term Lanczos series (exactly 1.0 very near 1 and 2; a quiet
// NaN at the poles 0, -1, -2, ...).
double GAMMA(double x);
// Γ(x) to the accuracy of a double, for the integrals of non-whole powers of r: at a whole
// x from 1 to 171 exactly (x - 1)! as FACT forms it, elsewhere std::tgamma (a few units in
// the last place; a pole gives what std::tgamma gives there).
double gamma_precisa(double x);
// Γ(a) / z^a for a > 0 and z > 0, formed as one quotient while both stay finite and through
// the logarithms (lgamma, log) where Γ(a) or z^a would leave the range of a double.
double gamma_entre_potencia(double a, double z);
// n! as a double, the factors multiplied in increasing order in extended precision; 1.0
// for n <= 0. Throws ErrorMotor above 170 (the result would not be finite).
double FACT(std::int32_t n);
// n! as a 32-bit integer; 1 for n <= 0. Throws ErrorMotor above 12 (it would overflow).
std::int32_t NFAC(std::int32_t n);

// Angular code to (l, m): 0..8 are s, p (m = +1, -1, 0) and d (m = +2, -2, +1, -1, 0);
// 9..15 are l = 3; a negative code gives (0, 0), a code above 15 gives (3, 0).
std::int32_t LNUM(std::int32_t codigo);
std::int32_t MNUM(std::int32_t codigo);
// Clebsch-Gordan coefficient <j1 m1 j2 m2 | j m1+m2> for integer momenta. Outside the
// triangle of (j1, j2, j), or with |m1 + m2| > j, m1 < -j1 or m2 < -j2, it is 0; with
// m1 > j1 or m2 > j2 it is 0 and a message goes to the standard output.
double WIGNER(std::int32_t j1, std::int32_t j2, std::int32_t m1, std::int32_t m2, std::int32_t j);
// sqrt(4 pi) times the integral of Y(l1,m1) Y(l2,m2) conj(Y(l,-m)) over the unit sphere
// (0 unless m1 + m2 = -m).
double VAL(std::int32_t l, std::int32_t m, std::int32_t l1, std::int32_t m1, std::int32_t l2, std::int32_t m2);
// sqrt(4 pi) times the integral of S(l1,m1) S(l2,m2) conj(Y(l,-m)) over the unit sphere,
// S being the real angular functions of the angular codes.
void TFINT(std::int32_t l1, std::int32_t m1, std::int32_t l2, std::int32_t m2, std::int32_t l, std::int32_t m,
           double& re, double& im);

// Diagonalises the symmetric a (both halves equal) in place by Jacobi rotations, always
// rotating away the largest off-diagonal element; the eigenvalues end on the diagonal and
// column j of v is the eigenvector of a(j, j). Mode 0 leaves the eigenvalues in the order
// the rotations give; mode -1 then sorts them ascending (stable), moving v's columns
// along; other modes act as 0. After 5 n^2 rotations without convergence a record goes to
// the standard output and the result is false. `rotaciones`, when given, receives the
// number of rotations made.
bool JACOBI(std::int32_t n, std::span<double> a, std::span<double> v, std::int32_t modo,
            std::int32_t* rotaciones = nullptr);
// JACOBI with the rotation limit given instead of 5 n^2 (JACOBI itself is this with 5 n^2).
bool jacobi_con_limite(std::int32_t n, std::span<double> a, std::span<double> v, std::int32_t modo, std::int32_t limite,
                       std::int32_t* rotaciones = nullptr);
// x = s^(-1/2) through JACOBI, every eigenvalue below 1e-8 replaced by i * 1e-8 (i its
// position in JACOBI's order); s is left unchanged.
void MATINVR(std::int32_t n, std::span<const double> s, std::span<double> x);

// JACOBI's non-convergence record on the standard output: the rotations made and the
// magnitude found by the last pivot search.
void escribir_no_convergencia_jacobi(std::int32_t rotaciones, double amax);

}  // namespace quorvex::motor
