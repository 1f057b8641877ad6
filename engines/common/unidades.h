#pragma once

// The unit numbers under which every engine opens its files.

namespace quorvex::motor {

inline constexpr int kUnidadRes = 4;
inline constexpr int kUnidadDat = 5;
inline constexpr int kUnidadDib = 7;
inline constexpr int kUnidadCof = 9;
inline constexpr int kUnidadIdioma = 10;

}  // namespace quorvex::motor
