#pragma once

// One run of the Hartree-Fock engine, from "Dat" to "Res" and "COF".

#include "uhf_estado.h"

namespace quorvex::motor::uhf {

// The whole run; throws on any failure (the entry point's guard turns it into a note).
// `e` is the run state, rebuilt from "Dat".
void ejecuta_uhf(EstadoUHF& e, ValoresGuardados& g);
// Refuses, before any integral is computed, a basis whose run (every SCF iteration run)
// would pass the working-storage or the processor-time limit, by the estimate the options
// dialog applies too; the note names the estimate and the limit.
void comprueba_coste(const EstadoUHF& e, Textos& t);
// The last stages: the closing lines of "Res" (after a note when a value does not fit
// "COF"), "Res" and "Dat" closed, then "COF".
void termina_corrida(const EstadoUHF& e);
// The entry point's body: a fresh run state, failures caught and reported.
void UHF_ejecutar(ValoresGuardados& g) noexcept;
// "COF" of a run that produced no orbitals: the counts 0 and 0.
void escribe_cof_vacio();

}  // namespace quorvex::motor::uhf
