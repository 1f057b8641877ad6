/*
 * Resizes a matrix, either zeroing it (recrea) or keeping the elements that both shapes share
 * (redimensiona).
 */
#include "tipos.h"

#include <algorithm>

namespace quorvex {

void MatrizReal::recrea(int filas, int columnas) {
    m_filas = std::max(filas, 0);
    m_columnas = std::max(columnas, 0);
    // The factors are widened before multiplying, so the product is not computed in int.
    m_valores.assign(static_cast<std::size_t>(m_filas) * static_cast<std::size_t>(m_columnas), 0.0);
}

void MatrizReal::redimensiona(int filas, int columnas) {
    MatrizReal nueva(filas, columnas);
    const int f = std::min(m_filas, nueva.m_filas);
    const int c = std::min(m_columnas, nueva.m_columnas);
    for (int i = 1; i <= f; ++i)
        for (int j = 1; j <= c; ++j) nueva(i, j) = (*this)(i, j);
    *this = std::move(nueva);
}

}  // namespace quorvex
