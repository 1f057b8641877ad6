// Integrals over normalised Slater-type functions  N r^p e^(-alfa r) S_lm(angle), in the
// product engines' arithmetic order (see integrales_sto.h): the one-electron matrices and
// the two-electron list (pq|rs).

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <numeric>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "bielectronicas.h"
#include "comun.h"
#include "integrales_sto.h"
#include "limites_entrada.h"
#include "producto.h"

namespace quorvex::motor::producto {

namespace {

using Codigos = std::uint16_t;  // bit t: the orbital has a coefficient on a function of code t

// The codes each orbital of c spans.
std::vector<Codigos> codigos_orbitales(const DatosProducto& d, const Matriz& c) {
    std::vector<Codigos> r(static_cast<std::size_t>(c.columnas()), 0);
    for (int k = 1; k <= c.columnas(); ++k)
        for (int j = 1; j <= d.num_funciones; ++j)
            if (c(j, k) != 0.0) r[static_cast<std::size_t>(k - 1)] |= static_cast<Codigos>(1u << d.funcion_sto[j].ang);
    return r;
}

// Orthonormalising the orbitals of one spin together mixes two orbitals only when they
// overlap, that is when they share a code, and then through every orbital linked to them so:
// each orbital may end with the codes of all orbitals of its linked set.
void codigos_tras_ortonormalizar(std::vector<Codigos>& codigos) {
    bool cambia = true;
    while (cambia) {
        cambia = false;
        for (Codigos& a : codigos)
            for (const Codigos b : codigos)
                if ((a & b) != 0 && (a | b) != a) {
                    a |= b;
                    cambia = true;
                }
    }
}

// Whether some integral between a pair of codes (a, b) and a pair (c, e) has a non-zero
// angular factor: some multipole order both pairs share.
bool acopla(int a, int b, int c, int e) {
    const int la = LNUM(a), lb = LNUM(b), lc = LNUM(c), le = LNUM(e);
    for (int L = std::max(std::abs(la - lb), std::abs(lc - le)); L <= std::min(la + lb, lc + le); ++L)
        for (const auto& [p, q] : {std::pair{a, b}, std::pair{b, a}})
            for (const auto& [r, s] : {std::pair{c, e}, std::pair{e, c}})
                if (std::abs(factor_angular_sto(p, q, r, s, L)) > 1e-12) return true;
    return false;
}

// The code pairs (t <= u) of a density with one side on codes x and the other on codes y.
std::vector<std::pair<int, int>> pares_de(Codigos x, Codigos y) {
    std::vector<std::pair<int, int>> r;
    for (int t = 0; t < 9; ++t)
        for (int u = t; u < 9; ++u)
            if (((x >> t) & 1 && (y >> u) & 1) || ((x >> u) & 1 && (y >> t) & 1)) r.emplace_back(t, u);
    return r;
}

class Uniones {
public:
    Uniones() { std::iota(m_padre.begin(), m_padre.end(), 0); }
    int raiz(int g) {
        while (m_padre[static_cast<std::size_t>(g)] != g) g = m_padre[static_cast<std::size_t>(g)];
        return g;
    }
    void une(int a, int b) {
        a = raiz(a);
        b = raiz(b);
        if (a != b) m_padre[static_cast<std::size_t>(std::max(a, b))] = std::min(a, b);
    }

private:
    std::array<int, ListaEmparejada::kGrupos> m_padre{};
};

// The groups two densities contracted together need merged: every group of one with every
// group of the other that some non-zero integral links.
void une_densidades(Uniones& u, const std::vector<std::pair<int, int>>& x, const std::vector<std::pair<int, int>>& y) {
    for (const auto& [a, b] : x)
        for (const auto& [c, e] : y) {
            const int g1 = ListaEmparejada::grupo_de_codigos(a, b), g2 = ListaEmparejada::grupo_de_codigos(c, e);
            if (u.raiz(g1) != u.raiz(g2) && acopla(a, b, c, e)) u.une(g1, g2);
        }
}

// The groups the energy phase needs merged, or none when every orbital keeps to one code.
// The energy contracts the density of every orbital with that of every other orbital
// (Coulomb) and, for the antisymmetrized product, the product of two orbitals of one spin
// with itself (exchange). A density of orbitals of one code each lies in one group: only an
// orbital that mixes codes brings pairs of two groups together.
std::optional<ListaEmparejada::Fusion> fusion_necesaria(const DatosProducto& d) {
    std::vector<Codigos> alfa = codigos_orbitales(d, d.coef_alfa), beta = codigos_orbitales(d, d.coef_beta);
    if (d.antisimetrizado) {
        codigos_tras_ortonormalizar(alfa);
        codigos_tras_ortonormalizar(beta);
    }
    const auto mezcla = [](Codigos c) { return std::popcount(c) > 1; };
    if (std::none_of(alfa.begin(), alfa.end(), mezcla) && std::none_of(beta.begin(), beta.end(), mezcla))
        return std::nullopt;

    Uniones u;
    std::vector<Codigos> todos = alfa;
    todos.insert(todos.end(), beta.begin(), beta.end());
    std::set<std::pair<Codigos, Codigos>> vistos;
    for (std::size_t i = 0; i < todos.size(); ++i)
        for (std::size_t j = i + 1; j < todos.size(); ++j) {
            const auto clave = std::minmax(todos[i], todos[j]);
            if (!vistos.insert(clave).second) continue;
            une_densidades(u, pares_de(todos[i], todos[i]), pares_de(todos[j], todos[j]));
        }
    if (d.antisimetrizado) {
        vistos.clear();
        for (const auto* espin : {&alfa, &beta})
            for (std::size_t i = 0; i < espin->size(); ++i)
                for (std::size_t j = i + 1; j < espin->size(); ++j) {
                    const auto clave = std::minmax((*espin)[i], (*espin)[j]);
                    if (!vistos.insert(clave).second) continue;
                    const auto x = pares_de((*espin)[i], (*espin)[j]);
                    une_densidades(u, x, x);
                }
    }
    ListaEmparejada::Fusion f = ListaEmparejada::sin_fusion();
    for (int g = 0; g < ListaEmparejada::kGrupos; ++g)
        f[static_cast<std::size_t>(g)] = static_cast<std::int8_t>(u.raiz(g));
    if (f == ListaEmparejada::sin_fusion()) return std::nullopt;
    return f;
}

}  // namespace

void integrales(DatosProducto& d) {
    const int n = d.num_funciones;
    const std::vector<FuncionSlater> f = funciones_slater(d.funcion_sto);
    monoelectronicas(f, d.carga_nuclear, OrdenSto::producto,
                     {d.matriz_solapamiento,
                      d.matriz_cinetica,
                      d.matriz_energias,
                      d.matriz_potencial,
                      {d.matriz_momentos[0], d.matriz_momentos[1], d.matriz_momentos[2]}});
    // An orbital that would hold no electron is refused before the two-electron list is built.
    comprobar_orbitales(d);

    // Only the integrals the pairing rule allows are computed and kept, group by group, the
    // groups merged where orbitals that mix codes need integrals between them.
    const auto codigo = [&f](int a) { return f[static_cast<std::size_t>(a)].ang; };
    const std::optional<ListaEmparejada::Fusion> fusion = fusion_necesaria(d);
    if (fusion) {
        // The estimate the input was accepted by counted the unmerged list: the storage of
        // the integrals the merge adds, and of their columns, is checked now.
        const auto mas =
            static_cast<double>(ListaEmparejada::cuenta(n, codigo, &*fusion) - ListaEmparejada::cuenta(n, codigo));
        coste::CosteProducto c = d.coste;
        c.bytes += (8 + 2 * 12) * mas;
        comprobar_coste(d, c);
    }
    d.integrales_2e.dimensiona(n, codigo, fusion ? &*fusion : nullptr);
    IntegralesSto(f, OrdenSto::producto).llena(d.integrales_2e);
}

}  // namespace quorvex::motor::producto
