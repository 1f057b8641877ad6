#pragma once

// Bounds of an engine input that the workbench's dialogs and the engines both apply, so
// that an input the workbench accepts is one the engines run, and the reverse.
namespace quorvex::limites {

// The exponent of a Slater-type basis function: wide enough for the tightest 1s and the
// most diffuse function any atom up to Z = 54 needs, narrow enough that every integral
// stays finite and every printed field holds it.
inline constexpr double kExponenteMinimo = 1.0e-3;
inline constexpr double kExponenteMaximo = 1.0e4;
// The exponent the workbench's predefined lists give a function their set has no value for
// (a subshell outside the ground state): written by the workbench itself, so accepted as is.
inline constexpr double kExponenteSinValor = 1.0e-5;

// The Hartree-Fock convergence level, an energy change in hartree: below the smallest, no
// change between two iterations can be told from the rounding of the energy; above the
// largest, the first iteration ends the run whatever it gives.
inline constexpr double kConvergenciaMinima = 1.0e-16;
inline constexpr double kConvergenciaMaxima = 1.0;

// The most working storage one engine run may take, in bytes.
inline constexpr double kBytesTrabajoMaximos = 1024.0 * 1024.0 * 1024.0;
// The most processor time one engine run may take, in seconds: the runner's hard ceiling.
inline constexpr double kSegundosCpuTecho = 600.0;

// The most processor time one engine run may take, in seconds, summed over its threads.
inline constexpr double kSegundosCpuMaximos = 10.0;

}  // namespace quorvex::limites
