/*
 * Converts between twips and a widget's pixels, using its horizontal logical resolution for both
 * axes.
 */
#include "twips.h"

#include <QWidget>
#include <QtMath>

namespace quorvex {

namespace {
constexpr double kTwipsPorPulgada = 1440.0;
}

// At 96 dpi, 375 twips give 375 * 96 / 1440 = 25 pixels.
int twips(const QWidget* w, double t) { return qRound(t * w->logicalDpiX() / kTwipsPorPulgada); }

QRect rectTwips(const QWidget* w, double izquierda, double arriba, double ancho, double alto) {
    return {twips(w, izquierda), twips(w, arriba), twips(w, ancho), twips(w, alto)};
}

double aTwips(const QWidget* w, int pixeles) { return pixeles * kTwipsPorPulgada / w->logicalDpiX(); }

}  // namespace quorvex
