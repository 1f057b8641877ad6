#pragma once

// The block of "Res" that reports a radial analysis (ANADEFUN): the table of extrema, the
// radii of two subshells where the engine has them, the charge radii and the potentials
// there. Every engine writes it the same way; what differs is passed in.

#include <optional>
#include <string_view>

#include "analisis_radial.h"

namespace quorvex::motor {

// The two lines between the extrema and the charge radii, in bohr: message 1234 with
// `radio_1234`, then message 1233 with `radio_1233`, each also in angstrom.
struct RadiosSubcapas {
    double radio_1234 = 0.0;
    double radio_1233 = 0.0;
};

// Writes the block to "Res" with the texts of language section `seccion`, the radii of the
// tables labelled r(`unidad`) (four characters). Without an extremum, the subshell radii
// follow the table's heading all the same; then the charge table where the grid holds the
// charge, or else note 1317: the function reaches past the grid. A distribution with no
// charge on the grid at all (no electrons) ends the block after the table's heading.
void escribe_informe_radial(std::string_view seccion, std::string_view unidad, const AnalisisRadial& a,
                            const std::optional<RadiosSubcapas>& radios = std::nullopt);

}  // namespace quorvex::motor
