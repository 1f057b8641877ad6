#pragma once

// The self-consistent-field section of "Res": heading, iteration lines with their
// matrices, and closing notes.

#include <cstdint>
#include <vector>

#include "uhf_estado.h"

namespace quorvex::motor::uhf {

void escribe_cabecera_scf(const Textos& t);
// Whether iteration k >= 1 is reported; from iteration 500 on, only the five after each
// multiple of 50, counted by contador_impresion.
bool se_informa(std::int32_t k, std::int32_t modo_scf, Arrastre& g);
// The line of iteration k (0 for the starting density) when the report rule selects it,
// and its matrices under the seventh print option.
void informa_iteracion(const EstadoUHF& e, Arrastre& g, const Textos& t, std::int32_t modo_scf, std::int32_t k,
                       double energia, double cociente_virial);
// Notes after the last iteration: no convergence, diagonalisations out of rotations,
// occupied orbitals without a basis function.
void escribe_notas_scf(const EstadoUHF& e, const Textos& t);
// The m x n matrix a (by columns) in blocks of w columns: headers I7,2X, values F9.4, an
// empty line after the last block.
void MATOUT(int m, int n, const std::vector<double>& a, int w, int unidad);

}  // namespace quorvex::motor::uhf
