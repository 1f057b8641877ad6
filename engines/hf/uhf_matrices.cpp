#include "uhf_matrices.h"

#include <algorithm>
#include <array>

#include "numericos.h"
#include "vector_doble.h"

namespace quorvex::motor::uhf {

namespace {

// Columns j of C = A B for the rows [i, i + 2R) of A, held in R register pairs over every l;
// each element's sum from +0 over l in order, as the reference adds it.
template <int R>
void filas_producto(const double* a, const double* bj, double* cj, int n, int k, int i) {
    std::array<Doble2, R> s;
    for (int q = 0; q < R; ++q) s[q] = doble2(0.0);
    const double* al = a + i;
    for (int l = 0; l < k; ++l, al += n) {
        const Doble2 b = doble2(bj[l]);
#pragma GCC unroll 4
        for (int q = 0; q < R; ++q) s[q] += carga2(al + 2 * q) * b;
    }
    for (int q = 0; q < R; ++q) guarda2(cj + i + 2 * q, s[q]);
}

}  // namespace

std::vector<double> producto(const std::vector<double>& a, const std::vector<double>& b, int n, int k, int m) {
    std::vector<double> c;
    producto(a, b, n, k, m, c);
    return c;
}

void producto(const std::vector<double>& a, const std::vector<double>& b, int n, int k, int m, std::vector<double>& c) {
    if (k == 0) {  // every element an empty sum, +0; A may hold no storage to point into
        c.assign(static_cast<std::size_t>(n) * m, 0.0);
        return;
    }
    c.resize(static_cast<std::size_t>(n) * m);
    for (int j = 1; j <= m; ++j) {
        const double* bj = b.data() + pos_col(1, j, k);
        double* cj = c.data() + pos_col(1, j, n);
        int i = 0;
        for (; i + 8 <= n; i += 8) filas_producto<4>(a.data(), bj, cj, n, k, i);
        for (; i + 2 <= n; i += 2) filas_producto<1>(a.data(), bj, cj, n, k, i);
        for (; i < n; ++i) {
            double s = 0.0;
            for (int l = 0; l < k; ++l) s += a[static_cast<std::size_t>(l) * n + i] * bj[l];
            cj[i] = s;
        }
    }
}

std::vector<double> producto_referencia(const std::vector<double>& a, const std::vector<double>& b, int n, int k,
                                        int m) {
    std::vector<double> c(static_cast<std::size_t>(n) * m, 0.0);
    for (int j = 1; j <= m; ++j)
        for (int i = 1; i <= n; ++i) {
            double s = 0.0;
            for (int l = 1; l <= k; ++l) s += el(a, n, i, l) * el(b, k, l, j);
            el(c, n, i, j) = s;
        }
    return c;
}

// For each row i the occupied columns where it is non-zero; the elements (i, j) of the
// block four, then two at a time, each summed over those columns in order.
void densidad(const std::vector<double>& c, int n, const Bloques& b, int ocupados, std::vector<double>& p,
              bool ceros_fuera) {
    const std::size_t nn = static_cast<std::size_t>(n) * n;
    if (!ceros_fuera || p.size() != nn) p.assign(nn, 0.0);
    std::vector<std::size_t> columnas;  // offset of column k in c
    std::vector<Doble2> valores;        // c(i, k) in both halves
    for (int t = 0; t < kCodigos; ++t) {
        const int ini = b.inicio[t], fin = b.inicio[t] + b.tam[t];
        for (int i = ini; i < fin; ++i) {
            columnas.clear();
            valores.clear();
            for (int k = 1; k <= ocupados; ++k)
                if (const double x = el(c, n, i, k); x != 0.0) {
                    columnas.push_back(pos_col(1, k, n));
                    valores.push_back(doble2(x));
                }
            const std::size_t cols = columnas.size();
            if (cols == 0) {  // a row of no occupied coefficient: every sum empty, +0 (C may be empty)
                for (int j = ini; j < fin; ++j) el(p, n, i, j) = 0.0;
                continue;
            }
            int j = ini;
            const auto guarda = [&](int jj, Doble2 v) {
                el(p, n, i, jj) = v[0];
                el(p, n, i, jj + 1) = v[1];
            };
            for (; j + 4 <= fin; j += 4) {
                Doble2 s0 = doble2(0.0), s1 = doble2(0.0);
                const double* cj = c.data() + (j - 1);
                for (std::size_t q = 0; q < cols; ++q) {
                    s0 += valores[q] * carga2(cj + columnas[q]);
                    s1 += valores[q] * carga2(cj + columnas[q] + 2);
                }
                guarda(j, s0);
                guarda(j + 2, s1);
            }
            for (; j + 2 <= fin; j += 2) {
                Doble2 s0 = doble2(0.0);
                const double* cj = c.data() + (j - 1);
                for (std::size_t q = 0; q < cols; ++q) s0 += valores[q] * carga2(cj + columnas[q]);
                guarda(j, s0);
            }
            for (; j < fin; ++j) {
                double s = 0.0;
                for (std::size_t q = 0; q < cols; ++q) s += valores[q][0] * c[columnas[q] + (j - 1)];
                el(p, n, i, j) = s;
            }
        }
    }
}

// P = C Cᵀ over the occupied columns. A sum that starts at +0 is not changed by a zero
// term, so each element sums only over the columns where row i is non-zero, in order. The
// orbitals keep to their code's block (every coefficient outside it is an exact zero), so
// only the elements within a block can be non-zero; the others stay +0.
void densidad_referencia(const std::vector<double>& c, int n, const Bloques& b, int ocupados, std::vector<double>& p) {
    p.assign(static_cast<std::size_t>(n) * n, 0.0);
    std::vector<int> columnas;
    for (int t = 0; t < kCodigos; ++t) {
        const int ini = b.inicio[t], fin = b.inicio[t] + b.tam[t];
        for (int i = ini; i < fin; ++i) {
            columnas.clear();
            for (int k = 1; k <= ocupados; ++k)
                if (el(c, n, i, k) != 0.0) columnas.push_back(k);
            if (columnas.empty()) continue;
            for (int j = ini; j < fin; ++j) {
                double s = 0.0;
                for (const int k : columnas) s += el(c, n, i, k) * el(c, n, j, k);
                el(p, n, i, j) = s;
            }
        }
    }
}

void ORDENA(int n, std::vector<double>& energias, std::vector<double>& vectores, const std::vector<FuncionSTO>& f) {
    // With the basis sorted by code, the j of i's code are the ones right after it: the
    // scan stops at the first other code, the only j it passes over being of other codes.
    bool ordenada = true;
    for (int i = 2; i <= n && ordenada; ++i) ordenada = f[i - 1].ang <= f[i].ang;
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            if (f[i].ang != f[j].ang) {
                if (ordenada) break;
                continue;
            }
            if (!(energias[i - 1] > energias[j - 1])) continue;
            std::swap(energias[i - 1], energias[j - 1]);
            for (int r = 1; r <= n; ++r) std::swap(el(vectores, n, r, i), el(vectores, n, r, j));
        }
}

void ordena_por_bloques(int n, const Bloques& b, std::vector<double>& energias, std::vector<double>& vectores) {
    for (int t = 0; t < kCodigos; ++t) {
        const int ini = b.inicio[t], fin = b.inicio[t] + b.tam[t];
        for (int i = ini; i < fin; ++i)
            for (int j = i + 1; j < fin; ++j) {
                if (!(energias[i - 1] > energias[j - 1])) continue;
                std::swap(energias[i - 1], energias[j - 1]);
                std::swap_ranges(vectores.begin() + static_cast<std::ptrdiff_t>(pos_col(ini, i, n)),
                                 vectores.begin() + static_cast<std::ptrdiff_t>(pos_col(fin, i, n)),
                                 vectores.begin() + static_cast<std::ptrdiff_t>(pos_col(ini, j, n)));
            }
    }
}

}  // namespace quorvex::motor::uhf
