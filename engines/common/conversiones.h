#pragma once

// Length factors of the reports, as the engines print them: single-precision constants
// widened to double, so that the printed digits are those of the single-precision values.

namespace quorvex::motor {

// One bohr in angstrom.
inline constexpr double kBohrAngstrom = static_cast<double>(0.529177f);
// One square bohr in square angstrom (its own constant, not the square of kBohrAngstrom).
inline constexpr double kBohr2Angstrom2 = static_cast<double>(0.280028f);

}  // namespace quorvex::motor
