#pragma once

// The self-consistent-field section of "Res": heading, iteration lines and closing notes.

#include <cstdint>

#include "uhf_estado.h"

namespace quorvex::motor::uhf {

void escribe_cabecera_scf(Textos& t);
// The line of iteration k (0 for the starting density) when the report rule selects it.
void informa_iteracion(const EstadoUHF& e, ValoresGuardados& g, Textos& t, std::int32_t modo_scf, std::int32_t k,
                       double energia, double cociente_virial);
// Notes after the last iteration: no convergence, diagonalisations out of rotations.
void escribe_notas_scf(const EstadoUHF& e);

}  // namespace quorvex::motor::uhf
