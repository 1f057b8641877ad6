/*
 * Draws the program icon with QPainter at seven sizes and keeps it in one static QIcon, built at
 * the first call. Pixmaps need a running QGuiApplication, so that call must come after its
 * creation.
 */
#include "icono.h"

#include <QPainter>
#include <QPixmap>

namespace quorvex {

namespace {

QPixmap dibujaIcono(int lado) {
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter pintor(&p);
    pintor.setRenderHint(QPainter::Antialiasing);
    const double c = lado / 2.0;
    pintor.translate(c, c);
    QPen orbita(QColor(20, 60, 160));
    // The line grows with the icon: 1 pixel at side 16, 16 pixels at side 256.
    orbita.setWidthF(std::max(1.0, lado / 16.0));
    pintor.setPen(orbita);
    pintor.setBrush(Qt::NoBrush);
    const QRectF elipse(-0.46 * lado, -0.17 * lado, 0.92 * lado, 0.34 * lado);
    for (int i = 0; i < 3; ++i) {
        pintor.drawEllipse(elipse);
        // The turns add up around the centre, giving orbits at 0, 60 and 120 degrees.
        pintor.rotate(60);
    }
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(QColor(200, 30, 30));
    const double r = std::max(1.5, lado * 0.11);
    pintor.drawEllipse(QPointF(0, 0), r, r);
    return p;
}

}  // namespace

const QIcon& iconoPrograma() {
    static const QIcon icono = [] {
        QIcon i;
        for (int lado : {16, 24, 32, 48, 64, 128, 256}) i.addPixmap(dibujaIcono(lado));
        return i;
    }();
    return icono;
}

}  // namespace quorvex
