#pragma once

// Bounds of an engine input that the workbench's dialogs and the engines both apply, so
// that an input the workbench accepts is one the engines run, and the reverse.
namespace quorvex::limites {

// The exponent of a Slater-type basis function: wide enough for the tightest 1s and the
// most diffuse function any atom up to Z = 54 needs, narrow enough that every integral
// stays finite and every printed field holds it.
inline constexpr double kExponenteMinimo = 1.0e-3;
inline constexpr double kExponenteMaximo = 1.0e4;

// The most working storage one engine run may take, in bytes.
inline constexpr double kBytesTrabajoMaximos = 1024.0 * 1024.0 * 1024.0;

// The most processor time one engine run may take, in seconds, summed over its threads.
inline constexpr double kSegundosCpuMaximos = 10.0;

}  // namespace quorvex::limites
