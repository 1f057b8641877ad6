#pragma once

// Radial analysis of the whole atom on a 10000-point grid from 0 to 50 bohr: extrema of
// the radial distribution, the outermost maximum of the highest occupied orbital, the
// radii that enclose fractions of the charge and the potentials there.

#include "analisis_radial.h"
#include "uhf_estado.h"

namespace quorvex::motor::uhf {

struct AnalisisAtomo {
    AnalisisRadial atomo;     // the distribution of every occupied orbital
    double radio_homo = 0.0;  // the last maximum of the highest occupied orbital's
};

// This engine's rules: the parabola taken about its centre, every centre but the grid's
// last, ending where P is flat below `umbral`.
ReglasAnalisis reglas_analisis(double umbral);

AnalisisAtomo ANADEFUN(const EstadoUHF& e, const Arrastre& g);
// The section of "Res" that reports it.
void escribe_analisis(const EstadoUHF& e, const Textos& t, const AnalisisAtomo& a);

}  // namespace quorvex::motor::uhf
