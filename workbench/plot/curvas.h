#pragma once

#include "datos_dibujo.h"

// The 200 points of a curve record over the window's abscissa range. Plain functions: no
// window, no file.
namespace quorvex {

// The abscissa range of a drawing window: the R range of a radial plot, the horizontal
// extent of the polar curve of an angular one.
struct RangoAbscisas {
    float xminimo = 0;
    float xmaximo = 0;
};

// Radial kinds 1 to 5: the radial function (kind 3) or radial distribution (kinds 1, 2,
// 4, 5) at 200 equally spaced radii from xminimo, and the extremes ymax, ymin of the
// finite points. Kinds 6 to 11 go to CalcularCurvaAngular. Any other kind, or an unknown
// method tag, leaves the points and extremes as they were.
void CalcularCurva(CurvaDibujo& curva, RangoAbscisas& rango);

// Angular kinds 6 (theta) and 7 (phi): the polar curve of the angular part the title
// names, S = 1 where its sign is negative; replaces the range by the curve's horizontal
// extent.
void CalcularCurvaAngular(CurvaDibujo& curva, RangoAbscisas& rango);

// Radial function of subshell k of a hydrogen-like record at r.
float radialInd(const CurvaDibujo& curva, int k, float r);
// Radial function of subshell k of a Slater-type record at r.
float radialSto(const CurvaDibujo& curva, int k, float r);

}  // namespace quorvex
