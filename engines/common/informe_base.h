#pragma once

// Blocks of "Res" that the product engines and UHF write alike: the basis-function list and
// the one-electron matrices the print options ask for.

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "base_sto.h"
#include "corrida.h"

namespace quorvex::motor {

// A blank line, the title "text ( = n ) :" (message 1240), a blank line, then one line per
// basis function 1..n of `funcion_sto` (record 0 unused): number, label, norm and the
// function, its power of r left out for 0, shown bare for 1, whole for an integral power
// and with two decimals otherwise.
void escribir_lista_base(const Textos& t, const std::vector<FuncionSTO>& funcion_sto, int n);

// The packed one-electron matrices a report may print, in the order of the print options:
// overlap, core Hamiltonian, kinetic, potential, then the x, y and z moments.
using MatricesImpresas = std::array<std::span<const double>, 7>;

// The matrices whose print option is 1, each after a separator: options 1 to 4 one matrix
// each, option 5 the three moment matrices, each under its title "text (n x n):".
void escribir_matrices_opcionales(const Textos& t, std::span<const std::int8_t> opciones, std::int16_t n,
                                  std::int32_t num_pares, const MatricesImpresas& matrices);

// The same for a run's data: its print options, basis size and matrices (matriz_solapamiento,
// matriz_energias, matriz_cinetica, matriz_potencial, matriz_momentos).
template <class Datos>
void escribir_matrices_opcionales(const Textos& t, const Datos& d, std::int32_t num_pares) {
    escribir_matrices_opcionales(t, d.opciones_impresion, d.num_funciones, num_pares,
                                 {d.matriz_solapamiento, d.matriz_energias, d.matriz_cinetica, d.matriz_potencial,
                                  d.matriz_momentos[0], d.matriz_momentos[1], d.matriz_momentos[2]});
}

}  // namespace quorvex::motor
