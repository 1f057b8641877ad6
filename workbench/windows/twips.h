#pragma once

#include <QRect>

class QWidget;

// Design sizes are given in twips (1/1440 inch) and become pixels at the widget's
// logical resolution.
namespace quorvex {

int twips(const QWidget* w, double t);
QRect rectTwips(const QWidget* w, double izquierda, double arriba, double ancho, double alto);
// Pixels back to twips, for checks of the layout.
double aTwips(const QWidget* w, int pixeles);

}  // namespace quorvex
