#pragma once

#include <QRect>
#include <QWidget>

// Design positions and sizes in twips (1/1440 inch) as pixels at the widget's logical
// resolution: the one conversion every window and dialog uses. Header only; its users
// link Qt Widgets.
namespace quorvex {

inline int enPixeles(const QWidget* w, double twips) { return qRound(twips * w->logicalDpiX() / 1440.0); }

inline QRect rectEnPixeles(const QWidget* w, double izquierda, double arriba, double ancho, double alto) {
    return {enPixeles(w, izquierda), enPixeles(w, arriba), enPixeles(w, ancho), enPixeles(w, alto)};
}

}  // namespace quorvex
