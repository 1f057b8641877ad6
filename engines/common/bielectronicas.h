#pragma once

// What the two-electron integral lists of the engines share: the angular pairing rule, the
// walk over the canonical quadruples it lets through, and the radial integrals kept per
// pair of pair classes in a table of bounded size.

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "comun.h"

namespace quorvex::motor {

// Whether the codes of the quadruple (i j | k l) pair up, so that the integral is computed
// (every other one is zero).
inline bool se_emparejan(int ci, int cj, int ck, int cl) {
    return (cj == ck && ci == cl) || (ck == cl && ci == cj) || (ci == ck && cj == cl);
}

// Calls visita(i, j, k, l, posicion) for every canonical quadruple (i >= j, k >= l, pair
// kl <= pair ij) whose codes pair up, in the order of the packed list; posicion is the
// quadruple's index in that list, from 0. codigo(a) is the angular code (0..8) of function
// a = 1..n, the functions sorted by code: for (i j) of one code, (k l) runs over the pairs
// of one code; for (i j) of two codes, over the pairs of those two codes.
template <class Codigo, class Visita>
void recorre_emparejados(int n, Codigo codigo, Visita visita) {
    std::array<int, 9> inicio{}, fin{};
    inicio.fill(n + 1);
    for (int a = n; a >= 1; --a) inicio[static_cast<std::size_t>(codigo(a))] = a;
    for (int a = 1; a <= n; ++a) fin[static_cast<std::size_t>(codigo(a))] = a + 1;
    for (int i = 1; i <= n; ++i) {
        const int ci = codigo(i);
        for (int j = 1; j <= i; ++j) {
            const int cj = codigo(j);
            const std::int64_t ij = par_empaquetado(i, j);
            const std::int64_t base = ij * (ij - 1) / 2 - 1;
            for (int k = 1; k <= n; ++k) {
                const std::int64_t k0 = static_cast<std::int64_t>(k) * (k - 1) / 2;
                if (k0 + 1 > ij) break;
                const int ck = codigo(k);
                int cl;
                if (ci == cj) {
                    cl = ck;
                } else if (ck == ci) {
                    cl = cj;
                } else if (ck == cj) {
                    cl = ci;
                } else {
                    continue;
                }
                const int hasta = std::min(fin[static_cast<std::size_t>(cl)] - 1, k);
                for (int l = inicio[static_cast<std::size_t>(cl)]; l <= hasta; ++l) {
                    const std::int64_t kl = k0 + l;
                    if (kl > ij) break;
                    visita(i, j, k, l, static_cast<std::size_t>(base + kl));
                }
            }
        }
    }
}

// Radial integrals R_L of a basis kept per pair of pair classes and order L = 0..4: a pair
// class is a distinct (summed power, summed exponent, both powers whole) of a function
// pair, and R_L depends on nothing else. With too many classes for the table (32 MB) there
// is no table and every integral is computed.
class TablaRadialesPares {
public:
    // clase(a, b) gives the (summed power, summed exponent, whole powers) of the pair.
    template <class Clase>
    TablaRadialesPares(int n, Clase clase) {
        if (n <= 0) return;
        std::map<std::tuple<double, double, bool>, int> clases;
        m_clase.resize(static_cast<std::size_t>(n) * (n + 1) / 2);
        for (int a = 1; a <= n; ++a)
            for (int b = 1; b <= a; ++b)
                m_clase[static_cast<std::size_t>(par_empaquetado(a, b) - 1)] =
                    clases.try_emplace(clase(a, b), static_cast<int>(clases.size())).first->second;
        m_clases = clases.size();
        if (m_clases * m_clases * 5 > kMaxEntradas) return;
        m_valor.assign(m_clases * m_clases * 5, 0.0);
        m_hay.assign(m_valor.size(), 0);
    }
    // R_L of the pairs (a, b) on r1 and (c, d) on r2: computed by calcula() on its first
    // request, then read from the table.
    template <class Calcula>
    double valor(int a, int b, int c, int d, int l, Calcula calcula) {
        if (m_valor.empty() || l < 0 || l > 4) return calcula();
        const std::size_t k =
            (static_cast<std::size_t>(m_clase[static_cast<std::size_t>(par_empaquetado(a, b) - 1)]) * m_clases +
             static_cast<std::size_t>(m_clase[static_cast<std::size_t>(par_empaquetado(c, d) - 1)])) *
                5 +
            static_cast<std::size_t>(l);
        if (!m_hay[k]) {
            m_valor[k] = calcula();
            m_hay[k] = 1;
        }
        return m_valor[k];
    }

private:
    static constexpr std::size_t kMaxEntradas = std::size_t{1} << 22;
    std::vector<int> m_clase;
    std::size_t m_clases = 0;
    std::vector<double> m_valor;
    std::vector<char> m_hay;
};

}  // namespace quorvex::motor
