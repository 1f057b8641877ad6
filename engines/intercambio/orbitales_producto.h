#pragma once

// What the orbital-product engines ask of the coefficient rows of one spin, and the options
// dialog asks the same before a run: each row's norm c^T S c formed without leaving the range
// of a double, and, for the antisymmetrized product, rows that are linearly independent.
//
// Threshold of independence. The rows are orthonormalised together by S_occ^(-1/2), S_occ the
// rows' overlap matrix; scaled to a unit diagonal it is M, whose least eigenvalue lambda is
// sin^2 of how far the rows are from spanning one dimension less (0 for dependent rows, 1 for
// orthogonal ones). The rounding of M's entries (a few n eps, n the functions of a row, so
// some 1e-14 at the most) is amplified by 1/lambda in the orthonormalised orbitals, and the
// energies are printed to 1e-4 hartree on totals of up to some 7e3: a relative 1e-8. Rows
// with lambda <= 1e-6 are refused: past it the rounding alone could reach the printed digits,
// and no meaningful input comes near it (two rows 1.4e-3 rad apart, or a row within 0.08
// degrees of the others' span). It is also far above the 1e-8 below which the engine's
// S^(-1/2) replaces an eigenvalue.

#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

namespace quorvex::orbitales {

inline constexpr double kUmbralDependencia = 1e-6;

// c^T S c of one row as e^2 s, e = 2^k the binade of its largest |c_p|, s summed over the row
// divided by e (exact), so that no term leaves the range of a double: s lies within n^2 of 1
// unless the terms cancel.
struct NormaEscalada {
    double escala = 0;  // e; 0 for a row of zeros
    double suma = 0;    // s
    // The norm itself, e^2 s: infinity when it passes the largest double, below the least
    // normal one (2.2e-308) when the coefficients are that small.
    double norma() const { return escala * escala * suma; }
};

// `coeficiente(p)` the row's coefficient on function p = 0..n-1, `solapamiento(p, q)` the
// functions' overlap; the sum runs over the p with a non-zero coefficient, then over every q.
template <class Coeficiente, class Solapamiento>
NormaEscalada norma_escalada(int n, Coeficiente coeficiente, Solapamiento solapamiento) {
    NormaEscalada r;
    double mayor = 0;
    for (int p = 0; p < n; ++p) mayor = std::fmax(mayor, std::fabs(coeficiente(p)));
    if (!(mayor > 0) || !std::isfinite(mayor)) return r;
    r.escala = std::ldexp(1.0, std::ilogb(mayor));
    for (int p = 0; p < n; ++p) {
        const double cp = coeficiente(p) / r.escala;
        if (cp == 0) continue;
        for (int q = 0; q < n; ++q) r.suma += cp * (coeficiente(q) / r.escala) * solapamiento(p, q);
    }
    return r;
}

// A row within reach of the rows before it: row `fila` (from 0) and the earlier rows `con`
// that take part in the combination closest to it.
struct Dependencia {
    int fila = 0;
    std::vector<int> con;
};

// The lower Cholesky factor l of M - t I, M symmetric k x k (m[i k + j]), row by row: the
// first row whose pivot is not positive (M - t I is not positive definite there: the least
// eigenvalue of M's leading rows up to it is t or below), or k when every pivot is.
inline int factor_cholesky(const std::vector<double>& m, int k, double t, std::vector<double>& l) {
    const auto uk = static_cast<std::size_t>(k);
    const auto pos = [](int i, int j, std::size_t ancho) {
        return static_cast<std::size_t>(i) * ancho + static_cast<std::size_t>(j);
    };
    l.assign(uk * uk, 0.0);
    for (int i = 0; i < k; ++i) {
        for (int j = 0; j <= i; ++j) {
            double s = m[pos(i, j, uk)] - (i == j ? t : 0.0);
            for (int r = 0; r < j; ++r) s -= l[pos(i, r, uk)] * l[pos(j, r, uk)];
            if (i == j) {
                if (!(s > 0)) return i;
                l[pos(i, i, uk)] = std::sqrt(s);
            } else {
                l[pos(i, j, uk)] = s / l[pos(j, j, uk)];
            }
        }
    }
    return k;
}

// m: the k x k overlap matrix of k rows of one spin, each scaled to norm 1. The rows are taken
// in order up to the first whose addition brings the least eigenvalue of the rows so far to
// kUmbralDependencia or below. The rows before it pass, so their own matrix M' is well
// conditioned: the combination of them nearest that row solves M' a = m' (m' its overlaps
// with them), and the rows whose |a_j| is at least 1e-3 of the largest are named.
inline std::optional<Dependencia> filas_dependientes(const std::vector<double>& m, int k) {
    std::vector<double> l;
    const int fila = factor_cholesky(m, k, kUmbralDependencia, l);
    if (fila == k) return std::nullopt;
    Dependencia d{fila, {}};
    const auto f = static_cast<std::size_t>(fila);
    std::vector<double> previas(f * f), a(f);
    for (std::size_t i = 0; i < f; ++i) {
        for (std::size_t j = 0; j < f; ++j) previas[i * f + j] = m[i * static_cast<std::size_t>(k) + j];
        a[i] = m[f * static_cast<std::size_t>(k) + i];
    }
    if (factor_cholesky(previas, fila, 0.0, l) != fila) return d;
    // L y = m', then L^T a = y.
    for (std::size_t i = 0; i < f; ++i) {
        for (std::size_t r = 0; r < i; ++r) a[i] -= l[i * f + r] * a[r];
        a[i] /= l[i * f + i];
    }
    for (std::size_t i = f; i-- > 0;) {
        for (std::size_t r = i + 1; r < f; ++r) a[i] -= l[r * f + i] * a[r];
        a[i] /= l[i * f + i];
    }
    double mayor = 0;
    for (const double x : a) mayor = std::fmax(mayor, std::fabs(x));
    for (std::size_t i = 0; i < f; ++i)
        if (std::fabs(a[i]) >= 1e-3 * mayor) d.con.push_back(static_cast<int>(i));
    return d;
}

}  // namespace quorvex::orbitales
