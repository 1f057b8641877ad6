#pragma once

// Coulomb and exchange sums of orbitals over the stored two-electron list.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "producto.h"

namespace quorvex::motor::producto {

// A symmetric density over packed basis pairs (1-based pair indices), weighted so that
// sum_pqrs A_pq B_rs (pq|rs) = sum_P sum_R a_P b_R G_PR; only non-zero entries are kept.
struct Densidad {
    std::vector<std::int32_t> pares;
    std::vector<double> valores;
};

// Orbital u of a times orbital v of b, symmetrised: 1/2 (a_u b_v^T + b_v a_u^T).
Densidad densidad(const Matriz& a, int u, const Matriz& b, int v);
// The non-zero entries of the two-electron list by columns of G: column R (a 1-based pair
// index) holds every pair P with G_PR != 0, in ascending order, at [inicio[R-1], inicio[R]).
struct ColumnasBielectronicas {
    std::vector<std::int64_t> inicio;
    std::vector<std::int32_t> fila;
    std::vector<double> valor;
};
ColumnasBielectronicas columnas_bielectronicas(const DatosProducto& d);
// g = G x over all m pairs, through the non-zero columns of G (g2e the whole list).
std::vector<double> contraer(const ColumnasBielectronicas& columnas, const ListaEmparejada& g2e, std::int32_t m,
                             const Densidad& x);
double producto_escalar(const Densidad& x, const std::vector<double>& g);
// The density of every orbital (column) of c and its contraction g = G d.
struct DensidadesOrbitales {
    std::vector<Densidad> densidad;
    std::vector<std::vector<double>> g;
};
DensidadesOrbitales densidades_orbitales(const DatosProducto& d, const ColumnasBielectronicas& columnas,
                                         const Matriz& c);
// x^T G y, touching only the non-zero pairs of both.
double bilineal(const ListaEmparejada& g2e, const Densidad& x, const Densidad& y);

}  // namespace quorvex::motor::producto
