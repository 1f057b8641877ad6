#pragma once

// Two doubles side by side in one vector register, and their loads and stores from any
// address: the one vector type of the engines' hand-vectorised loops.

#include <cstring>

namespace quorvex::motor {

using Doble2 = double __attribute__((vector_size(16)));

inline Doble2 carga2(const double* p) {
    Doble2 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}
inline void guarda2(double* p, Doble2 v) { std::memcpy(p, &v, sizeof v); }
inline Doble2 doble2(double x) { return Doble2{x, x}; }

}  // namespace quorvex::motor
