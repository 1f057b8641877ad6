#pragma once

#include <optional>

#include <QString>

// The elements the periodic-table picker offers, H to Xe, and the read-out of each.
namespace quorvex {

inline constexpr int kZMaximoTabla = 54;

// The chemical symbol of Z 1..54, "" otherwise.
QString simboloElemento(int z);

// Where an element stands in the table: period 1..5 and group (column) 1..18.
struct PosicionTabla {
    int periodo = 0;
    int grupo = 0;
};
std::optional<PosicionTabla> posicionElemento(int z);

// The ground-state configuration of Z in strict filling order (1s 2s 2p 3s 3p 4s 3d 4p 5s
// 4d 5p, no exceptions), as the read-out writes it: "1s(2)2s(2)2p(2)". A carriage return
// stands before "5s(" so the read-out breaks its line there. "" outside 1..54.
QString configuracion_fundamental(int z);

// The read-out under the pointer: symbol, two blanks, "Z=", Z, a carriage return and the
// configuration text.
QString lecturaElemento(int z);

}  // namespace quorvex
