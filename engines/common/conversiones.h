#pragma once

// Unit factors of the reports, as the engines print them.

namespace quorvex::motor {

// One bohr in angstrom, and one square bohr in square angstrom (its own constant, not the
// square of the first): single-precision constants widened to double, so that the printed
// digits are those of the single-precision values.
inline constexpr double kBohrAngstrom = static_cast<double>(0.529177f);
inline constexpr double kBohr2Angstrom2 = static_cast<double>(0.280028f);

// One hartree in electronvolt, in kcal/mol and in cm-1.
inline constexpr double kHartreeEv = 27.21161;
inline constexpr double kHartreeKcal = 627.5095;
inline constexpr double kHartreeCm = 219474.6;

}  // namespace quorvex::motor
