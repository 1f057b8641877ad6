#pragma once

#include <initializer_list>

#include <QDialog>
#include <QPoint>
#include <QRect>

#include <gtest/gtest.h>

#include "escala_twips.h"
#include "hijos_ventana.h"

namespace quorvex::prueba {

// An options dialog is as high as its mode designs it in twips, border and caption
// (405 twips) included, and the controls the mode shows lie wholly inside it.
inline void compruebaAltura(const QDialog& d, int twips, std::initializer_list<const char*> mostrados) {
    EXPECT_EQ(d.height(), enPixeles(&d, twips - 405));
    for (const char* nombre : mostrados) {
        const QWidget* w = hijo<QWidget>(d, nombre);
        EXPECT_TRUE(w->isVisibleTo(&d)) << nombre;
        EXPECT_TRUE(d.rect().contains(QRect(w->mapTo(&d, QPoint()), w->size()))) << nombre;
    }
}

}  // namespace quorvex::prueba
