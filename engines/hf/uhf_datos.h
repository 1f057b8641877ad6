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
// The storage of a run for N functions; a total beyond the physical memory throws
// std::bad_alloc before anything is allocated.
void MEMORIA(EstadoUHF& e);
// Bytes MEMORIA and the self-consistent field need for N functions.
double bytes_necesarios(std::int64_t n);
std::int64_t cuenta_pares(std::int64_t n);
std::int64_t cuenta_integrales(std::int64_t n);
using motor::ordena_base;

// Basis section, slot flags and the integral time.
void escribe_base(const EstadoUHF& e, const Textos& t, double segundos);

}  // namespace quorvex::motor::uhf
