#pragma once

// Reading "Dat" and writing the header and basis section of "Res".

#include <string>
#include <string_view>

#include "tareas.h"
#include "uhf_estado.h"

namespace quorvex::motor::uhf {

// Records 1 to 9 and the header of "Res" (units 5 and 4).
void LEEDAT(EstadoUHF& e, Arrastre& g, const Textos& t);
// Record 10 and 11, the storage, the basis lines with their checks, norm and sort, the
// settings and the print options.
void lee_base(EstadoUHF& e, Arrastre& g);
// The per-pair storage of a run for N functions (the run's working storage as a whole is
// checked against its limit by the cost estimate, before the integrals are computed).
void MEMORIA(EstadoUHF& e);
// Pairs and the full packed list's quadruples of N functions.
std::int64_t cuenta_pares(std::int64_t n);
std::int64_t cuenta_integrales(std::int64_t n);
using motor::ordena_base;

// Basis section, slot flags and the integral time.
void escribe_base(const EstadoUHF& e, const Textos& t, double segundos);

}  // namespace quorvex::motor::uhf
