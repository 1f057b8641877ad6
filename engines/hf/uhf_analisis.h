#pragma once

// Radial analysis of the whole atom on a 10000-point grid from 0 to 50 bohr: extrema of
// the radial distribution, the outermost maximum of the highest occupied orbital, the
// radii that enclose fractions of the charge and the potentials there.

#include <array>
#include <vector>

#include "uhf_estado.h"

namespace quorvex::motor::uhf {

struct AnalisisRadial {
    std::array<double, 24> maximos{};  // radii 1..12, values 13..24
    std::array<double, 24> minimos{};
    // Slots in use: a node's minimum may have the value 0 exactly.
    int num_maximos = 0;
    int num_minimos = 0;
    std::array<double, 7> radios_carga{};
    std::array<double, 7> potencial_total{};
    std::array<double, 7> potencial_electronico{};
    double radio_homo = 0.0;
};

// Extrema of the sampled distribution p on the grid r (step h): the parabola through
// three points has its vertex in [r_k - h/2, r_k + h/2). At most 12 of each are kept.
// With `solo_maximos` the last maximum found goes to radio_homo instead.
void busca_extremos(const std::vector<double>& r, const std::vector<double>& p, double umbral, AnalisisRadial& a,
                    bool solo_maximos);

AnalisisRadial ANADEFUN(const EstadoUHF& e, const ValoresGuardados& g);
// The section of "Res" that reports it.
void escribe_analisis(const EstadoUHF& e, Textos& t, const AnalisisRadial& a);

}  // namespace quorvex::motor::uhf
