#pragma once

// The 27 spin-orbital slots of a product or Hartree-Fock input, one per s orbital, three per
// p and five per d of the subshells 1s..5p, with the subshell and angular code of each.

#include <array>
#include <cstdint>
#include <span>

namespace quorvex::motor {

inline constexpr int kRanuras = 27;

// Subshell (1..11) of slot k (1..27), at [k - 1].
inline constexpr std::array<int, kRanuras> kSubcapaDeSlot = {1, 2, 3, 3, 3, 4, 5, 5, 5, 6,  6,  6,  6, 6,
                                                             7, 8, 8, 8, 9, 9, 9, 9, 9, 10, 11, 11, 11};
// Angular code (0 s; 1..3 p; 4..8 d) of slot k (1..27), at [k - 1].
inline constexpr std::array<int, kRanuras> kCodigoDeSlot = {0, 0, 1, 2, 3, 0, 1, 2, 3, 4, 5, 6, 7, 8,
                                                            0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3};

// The occupied slots of one spin (flag exactly 1) counted per angular code and per type.
struct OcupadosPorCodigo {
    std::array<std::int16_t, 9> por_codigo{};
    std::int16_t s = 0, p = 0, d = 0;
};
inline OcupadosPorCodigo ocupados_por_codigo(std::span<const std::int16_t> banderas) {
    OcupadosPorCodigo c;
    for (std::size_t k = 0; k < banderas.size() && k < kCodigoDeSlot.size(); ++k) {
        if (banderas[k] != 1) continue;
        const int a = kCodigoDeSlot[k];
        ++c.por_codigo[static_cast<std::size_t>(a)];
        ++(a == 0 ? c.s : a <= 3 ? c.p : c.d);
    }
    return c;
}

}  // namespace quorvex::motor
