#pragma once

// Slater's rules for the subshells 1s, 2s, 2p, 3s, 3p, 3d, 4s, 4p, 4d, 5s, 5p (1..11).
// J. C. Slater, Phys. Rev. 36, 57 (1930).

#include <array>
#include <cstddef>
#include <cstdint>

namespace quorvex::motor {

// Slater's effective principal quantum number n* of subshell i, at [i] (index 0 unused).
inline constexpr std::array<double, 12> kNEfectivoSlater{0, 1.0, 2.0, 2.0, 3.0, 3.0, 3.0, 3.7, 3.7, 3.7, 4.0, 4.0};

// The three terms of Slater's screening constant s of one electron of subshell i:
//   grupo    = 0.35 (0.30 within 1s) times the other electrons of its group (the own count
//              is reduced by one even for an empty group),
//   cercana  = 0.85 times the electrons of the next lower shell (an s or p group only;
//              3d screens 4s and 4p, 4d screens 5s and 5p),
//   internas = 1.00 times every electron further in (for a d group, every electron of the
//              subshells before it).
// The s and p subshells of a shell form one group, a d subshell one of its own; 4d
// electrons do not screen 4s and 4p. Each term is the weight times an integer count, so
// it is the same double however the counts are summed; how the terms are combined is
// left to the caller, whose printed digits depend on it.
struct ApantallamientoSlater {
    double grupo = 0;
    double cercana = 0;
    double internas = 0;

    // s = grupo + cercana + internas, added in that order.
    double constante() const { return grupo + cercana + internas; }
    // Z - s formed as Z - grupo - cercana - internas, subtracted in that order.
    double carga_restada(double z) const { return z - grupo - cercana - internas; }
};

// The screening terms of subshell i (1..11) for the occupations `ocupacion` (index 1..11;
// 0 unused). Outside 1..11 all three terms are 0.
ApantallamientoSlater apantallamiento_slater(int i, const std::array<std::int16_t, 12>& ocupacion);

}  // namespace quorvex::motor
