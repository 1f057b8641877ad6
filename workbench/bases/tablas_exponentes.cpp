/*
 * Finds exponents by scanning a table's cells for one that matches both Z and subshell, with one
 * shared search behind the three lookups. A pair the table lacks gives an empty optional, not a
 * zero.
 */
#include "tablas_exponentes.h"

#include <algorithm>

namespace quorvex::tablas {

namespace {

template <typename Celda>
std::optional<Celda> busca(std::span<const Celda> celdas, int z, int subcapa) {
    // A linear scan needs no sorted cells; the first of any duplicates wins.
    const auto it =
        std::find_if(celdas.begin(), celdas.end(), [&](const Celda& c) { return c.z == z && c.subcapa == subcapa; });
    if (it == celdas.end()) return std::nullopt;
    return *it;
}

}  // namespace

std::optional<double> exponenteSZ(int z, int subcapa) {
    const auto c = busca(celdasSZ1963(), z, subcapa);
    return c ? std::optional<double>(c->exponente) : std::nullopt;
}

std::optional<double> exponenteSZAlternativo(int z, int subcapa) {
    const auto c = busca(celdasSZ1963Alternativa(), z, subcapa);
    return c ? std::optional<double>(c->exponente) : std::nullopt;
}

std::optional<CeldaDoble> exponentesDZ(int z, int subcapa) { return busca(celdasDZ1974(), z, subcapa); }

}  // namespace quorvex::tablas
