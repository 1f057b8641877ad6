#pragma once

// One run of the Hartree-Fock engine, from "Dat" to "Res" and "COF".

#include "uhf_estado.h"

namespace quorvex::motor::uhf {

// The whole run; throws on any failure (the entry point's guard turns it into a note).
// `e` is the run state, rebuilt from "Dat".
void ejecuta_uhf(EstadoUHF& e, Arrastre& g);
// Refuses, before any integral is computed, a basis whose run cannot fit the working-storage
// limit, by the estimate the options dialog applies too; the note names the estimate and the
// limit. Processor time is bounded by the runner, not refused beforehand.
void comprueba_coste(const EstadoUHF& e);
// The last stages: the closing lines of "Res" (after a note when a value does not fit
// "COF"), "Res" and "Dat" closed, then "COF".
void termina_corrida(const EstadoUHF& e);
// One engine instance for the runner: what it keeps between runs, the carry-over alone.
// The run state, the two-electron list with it, lives only for its call.
struct MotorUHF {
    Arrastre arrastre;
    // One run with a fresh run state, released when the run returns; throws on any failure.
    void ejecutar();
    // After a failed run: "COF" with no orbitals.
    void liberar();
    // After every call: the run state is already gone; what the radius searches remembered
    // goes too.
    void libera_trabajo();
};
// "COF" of a run that produced no orbitals: the counts 0 and 0.
void escribe_cof_vacio();

}  // namespace quorvex::motor::uhf
