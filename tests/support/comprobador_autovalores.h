#pragma once

// Invariants of a symmetric eigen-decomposition by JACOBI and of an inverse square root
// by MATINVR, with tolerances that grow with the order n like the rounding of the
// algorithms (eps the double-precision epsilon, c a small constant):
//   A off-diagonal below 1e-15,  |A0 V - V diag(A)| <= c n eps |A0|,  |V^T V - I| <= c n eps;
//   X symmetric to c n eps |X|,  |X S X - I| <= c n eps kappa(S)      (all maximum norms).
// Usage: EXPECT_TRUE(quorvex::prueba::cumple_invariantes(n, matriz));

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <span>
#include <vector>

#include "numericos.h"

namespace quorvex::prueba {

inline constexpr double kConstanteTolerancia = 4.0;

inline double norma_maxima(std::span<const double> m) {
    double mayor = 0.0;
    for (double x : m) mayor = std::max(mayor, std::fabs(x));
    return mayor;
}

// a and v as JACOBI(n, a, v, 0) left them, a0 the matrix it was given.
inline ::testing::AssertionResult es_autodescomposicion(std::int32_t n, std::span<const double> a0,
                                                        std::span<const double> a, std::span<const double> v,
                                                        double c = kConstanteTolerancia) {
    using motor::MatrizCol;
    const MatrizCol<const double> ma0(a0, n), ma(a, n), mv(v, n);
    const double eps = std::numeric_limits<double>::epsilon();
    const double tolerancia_residuo = c * n * eps * norma_maxima(a0.first(static_cast<std::size_t>(n) * n));
    const double tolerancia_ortogonal = c * n * eps;
    double fuera_diagonal = 0.0, residuo = 0.0, ortogonalidad = 0.0;
    for (std::int32_t i = 1; i <= n; ++i) {
        for (std::int32_t j = 1; j <= n; ++j) {
            if (i != j) fuera_diagonal = std::max(fuera_diagonal, std::fabs(ma(i, j)));
            double av = 0.0, vtv = 0.0;
            for (std::int32_t k = 1; k <= n; ++k) {
                av += ma0(i, k) * mv(k, j);
                vtv += mv(k, i) * mv(k, j);
            }
            residuo = std::max(residuo, std::fabs(av - mv(i, j) * ma(j, j)));
            ortogonalidad = std::max(ortogonalidad, std::fabs(vtv - (i == j ? 1.0 : 0.0)));
        }
    }
    if (fuera_diagonal < 1e-15 && residuo <= tolerancia_residuo && ortogonalidad <= tolerancia_ortogonal) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "orden " << n << ": fuera de la diagonal " << fuera_diagonal
                                         << " (limite 1e-15), |A0 V - V L| " << residuo << " (limite "
                                         << tolerancia_residuo << "), |VtV - I| " << ortogonalidad << " (limite "
                                         << tolerancia_ortogonal << ")";
}

// x as MATINVR(n, s, x) left it, kappa the condition number of s.
inline ::testing::AssertionResult es_inversa_raiz(std::int32_t n, std::span<const double> s, std::span<const double> x,
                                                  double kappa, double c = kConstanteTolerancia) {
    using motor::MatrizCol;
    const MatrizCol<const double> ms(s, n), mx(x, n);
    const double eps = std::numeric_limits<double>::epsilon();
    const double tolerancia_simetria = c * n * eps * norma_maxima(x.first(static_cast<std::size_t>(n) * n));
    const double tolerancia_identidad = c * n * eps * kappa;
    std::vector<double> sx(static_cast<std::size_t>(n) * n);
    const MatrizCol<double> msx(sx, n);
    for (std::int32_t i = 1; i <= n; ++i) {
        for (std::int32_t j = 1; j <= n; ++j) {
            double suma = 0.0;
            for (std::int32_t k = 1; k <= n; ++k) suma += ms(i, k) * mx(k, j);
            msx(i, j) = suma;
        }
    }
    double asimetria = 0.0, identidad = 0.0;
    for (std::int32_t i = 1; i <= n; ++i) {
        for (std::int32_t j = 1; j <= n; ++j) {
            asimetria = std::max(asimetria, std::fabs(mx(i, j) - mx(j, i)));
            double xsx = 0.0;
            for (std::int32_t k = 1; k <= n; ++k) xsx += mx(i, k) * msx(k, j);
            identidad = std::max(identidad, std::fabs(xsx - (i == j ? 1.0 : 0.0)));
        }
    }
    if (asimetria <= tolerancia_simetria && identidad <= tolerancia_identidad) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "orden " << n << ": asimetria de X " << asimetria << " (limite "
                                         << tolerancia_simetria << "), |XSX - I| " << identidad << " (limite "
                                         << tolerancia_identidad << ")";
}

// Diagonalises a copy of the symmetric s and checks the decomposition; when every
// eigenvalue is at least 1e-8 (none is raised) also checks MATINVR's s^(-1/2).
inline ::testing::AssertionResult cumple_invariantes(std::int32_t n, std::span<const double> s,
                                                     double c = kConstanteTolerancia) {
    const std::size_t elementos = static_cast<std::size_t>(n) * n;
    std::vector<double> a(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(elementos));
    std::vector<double> v(elementos);
    if (!motor::JACOBI(n, a, v, 0)) return ::testing::AssertionFailure() << "orden " << n << ": JACOBI no convergio";
    auto resultado = es_autodescomposicion(n, s, a, v, c);
    if (!resultado) return resultado;

    double menor = std::numeric_limits<double>::infinity(), mayor = 0.0;
    for (std::int32_t i = 0; i < n; ++i) {
        const double lambda = a[static_cast<std::size_t>(i) * (n + 1)];
        menor = std::min(menor, lambda);
        mayor = std::max(mayor, std::fabs(lambda));
    }
    if (n == 0 || menor < 1e-8) return ::testing::AssertionSuccess();
    std::vector<double> x(elementos);
    motor::MATINVR(n, s, x);
    return es_inversa_raiz(n, s, x, mayor / menor, c);
}

}  // namespace quorvex::prueba
