#pragma once

// What the two-electron integral lists of the engines share: the list that keeps only the
// integrals the angular pairing rule lets through (the codes of (i j | k l) pair up: j = k
// and i = l, k = l and i = j, or i = k and j = l), and the walk over that list's non-zero
// integrals.
//
// The rule holds every integral orbitals of one code each need. An orbital that mixes codes
// needs some integrals between two groups too (such as (s pz | pz dz2) or (s dz2 | px px));
// for those runs the groups involved are merged into one, which then keeps every integral
// between their pairs.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "comun.h"
#include "memoria_grande.h"

namespace quorvex::motor {

// The two-electron integrals (ij|kl) the pairing rule allows, and only those, in groups
// of packed pairs: group 0 holds every pair of two functions of one code, group
// 1 + 9 t + u every pair of a function of code u with one of code t < u. A quadruple pairs
// up exactly when its two pairs are in one group, so each group keeps the packed lower
// triangle of its pairs (numbered within the group in increasing packed order).
class ListaEmparejada {
public:
    static constexpr int kGrupos = 1 + 9 * 9;
    // The group of the pairs of codes t and u by the pairing rule alone.
    static constexpr int grupo_de_codigos(int t, int u) { return t == u ? 0 : 1 + 9 * std::min(t, u) + std::max(t, u); }
    // The group each group's pairs are kept in: itself, or the group it is merged into.
    using Fusion = std::array<std::int8_t, kGrupos>;
    static Fusion sin_fusion() {
        Fusion f{};
        for (int g = 0; g < kGrupos; ++g) f[static_cast<std::size_t>(g)] = static_cast<std::int8_t>(g);
        return f;
    }

    // Sizes the list for n functions, codigo(a) the angular code (0..8) of a = 1..n, sorted
    // by code, the groups merged as `fusion` says (none when absent); the values are to be
    // written. Storage of an earlier size is given back before the new size is taken, and
    // the new size is taken exactly: the list never holds more than its own integrals, nor
    // the old values beside the new ones.
    template <class Codigo>
    void dimensiona(int n, Codigo codigo, const Fusion* fusion = nullptr);
    // The integrals the list keeps for those functions and groups.
    template <class Codigo>
    static std::int64_t cuenta(int n, Codigo codigo, const Fusion* fusion = nullptr);
    // Number of integrals kept.
    std::size_t size() const { return m_valor.size(); }
    double* data() { return m_valor.data(); }
    const double* data() const { return m_valor.data(); }
    const double* begin() const { return m_valor.data(); }
    const double* end() const { return m_valor.data() + m_valor.size(); }
    // Drops the values and the sizes, keeping the storage.
    void vacia() {
        m_par.clear();
        m_valor.clear();
        m_inicio.fill(0);
    }

    // Where the packed pair p (from 1) stands: its group and its number within the group.
    struct Lugar {
        std::int32_t grupo, local;
    };
    Lugar lugar(std::int64_t p) const { return m_par[static_cast<std::size_t>(p - 1)]; }
    // Position of the integral of the pairs at a and b, or -1 when the pairing rule makes
    // it zero.
    std::int64_t posicion(Lugar a, Lugar b) const {
        if (a.grupo != b.grupo) return -1;
        const std::int64_t x = a.local, y = b.local;
        return m_inicio[static_cast<std::size_t>(a.grupo)] + (x >= y ? x * (x + 1) / 2 + y : y * (y + 1) / 2 + x);
    }
    std::int64_t posicion(std::int64_t p, std::int64_t r) const { return posicion(lugar(p), lugar(r)); }
    // The integral of the pairs at a and b; 0 where the pairing rule makes it zero.
    double entre(Lugar a, Lugar b) const {
        const std::int64_t k = posicion(a, b);
        return k < 0 ? 0.0 : m_valor[static_cast<std::size_t>(k)];
    }
    // (pq|rs) of the packed pairs p and r; 0 where the pairing rule makes it zero.
    double pares(std::int64_t p, std::int64_t r) const { return entre(lugar(p), lugar(r)); }
    // The integral at index k (from 0) of the full packed list of canonical quadruples.
    double operator[](std::size_t k) const;

    // The packed pairs of group g in increasing order (g = 0..kGrupos-1).
    std::size_t inicio_grupo(int g) const { return static_cast<std::size_t>(m_inicio[static_cast<std::size_t>(g)]); }
    const std::vector<std::int32_t>& pares_grupo(int g) const { return m_pares[static_cast<std::size_t>(g)]; }

private:
    std::vector<Lugar> m_par;  // by packed pair - 1
    std::array<std::vector<std::int32_t>, kGrupos> m_pares;
    std::array<std::int64_t, kGrupos> m_inicio{};
    std::vector<double, AsignadorGrande<double>> m_valor;
};

template <class Codigo>
std::int64_t ListaEmparejada::cuenta(int n, Codigo codigo, const Fusion* fusion) {
    std::array<std::int64_t, kGrupos> pares{};
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= i; ++j) {
            const int g = grupo_de_codigos(codigo(i), codigo(j));
            ++pares[static_cast<std::size_t>(fusion ? (*fusion)[static_cast<std::size_t>(g)] : g)];
        }
    std::int64_t total = 0;
    for (const std::int64_t m : pares) total += m * (m + 1) / 2;
    return total;
}

template <class Codigo>
void ListaEmparejada::dimensiona(int n, Codigo codigo, const Fusion* fusion) {
    for (auto& p : m_pares) p.clear();
    const std::size_t pares = n > 0 ? static_cast<std::size_t>(n) * (n + 1) / 2 : 0;
    m_par.resize(pares);
    for (int i = 1; i <= n; ++i) {
        const int ci = codigo(i);
        for (int j = 1; j <= i; ++j) {
            int g = grupo_de_codigos(ci, codigo(j));
            if (fusion) g = (*fusion)[static_cast<std::size_t>(g)];
            auto& lista = m_pares[static_cast<std::size_t>(g)];
            m_par[pos_par(i, j)] = {g, static_cast<std::int32_t>(lista.size())};
            lista.push_back(static_cast<std::int32_t>(par_empaquetado(i, j)));
        }
    }
    std::int64_t total = 0;
    for (int g = 0; g < kGrupos; ++g) {
        m_inicio[static_cast<std::size_t>(g)] = total;
        const auto m = static_cast<std::int64_t>(m_pares[static_cast<std::size_t>(g)].size());
        total += m * (m + 1) / 2;
    }
    const auto valores = static_cast<std::size_t>(total);
    if (m_valor.capacity() != valores) {
        decltype(m_valor)().swap(m_valor);
        m_valor.reserve(valores);
    }
    m_valor.resize(valores);
}

inline double ListaEmparejada::operator[](std::size_t k) const {
    // k + 1 = p (p - 1) / 2 + r with 1 <= r <= p.
    const auto posicion_1 = static_cast<std::int64_t>(k) + 1;
    auto p = static_cast<std::int64_t>((1.0 + std::sqrt(8.0 * static_cast<double>(posicion_1) - 7.0)) / 2.0);
    while (p * (p - 1) / 2 >= posicion_1) --p;
    while (p * (p + 1) / 2 < posicion_1) ++p;
    return pares(p, posicion_1 - p * (p - 1) / 2);
}

// Calls visita(P, R, valor) for every non-zero integral of the list, pairs P >= R (from 1),
// in the order of the full packed list: P ascending, and for each P the pairs R <= P of its
// group ascending (every other R gives zero). m is the number of packed pairs.
template <class Visita>
void recorre_no_nulas(const ListaEmparejada& lista, std::int32_t m, Visita visita) {
    for (std::int32_t p = 1; p <= m; ++p) {
        const ListaEmparejada::Lugar lugar = lista.lugar(p);
        const std::vector<std::int32_t>& pares = lista.pares_grupo(lugar.grupo);
        const std::int64_t x = lugar.local;
        const double* fila = lista.data() + lista.inicio_grupo(lugar.grupo) + x * (x + 1) / 2;
        for (std::int64_t y = 0; y <= x; ++y)
            if (fila[y] != 0) visita(p, pares[static_cast<std::size_t>(y)], fila[y]);
    }
}

}  // namespace quorvex::motor
