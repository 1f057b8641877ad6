#pragma once

// One- and two-electron integrals over normalised Slater-type functions on one nucleus, in
// this engine's arithmetic order (see integrales_sto.h).

#include <cstdint>
#include <vector>

#include "integrales_sto.h"
#include "uhf_estado.h"

namespace quorvex::motor::uhf {

// Overlap, kinetic, nuclear-attraction, core-Hamiltonian and first-moment matrices.
void MONOANA(EstadoUHF& e);

// The two-electron integrals of a basis (records 1..N of funcion_sto).
IntegralesSto integrales_de(const std::vector<FuncionSTO>& funciones);

// Fills the two-electron list with every quadruple the pairing rule allows (all zeros for
// one electron, which needs none); returns how many were computed.
std::int64_t RANA(EstadoUHF& e);

}  // namespace quorvex::motor::uhf
