#pragma once

#include <optional>

#include <QColor>
#include <QPointF>
#include <QString>

#include "curvas.h"

class QPainter;
class QPaintDevice;

// The picture of a drawing: the user coordinate system fixed by the curves' ranges, the
// polylines, the frame, the title, the R axis and the zero line, and the read-out of the
// cursor. Drawn with a QPainter on any paint device; no window is needed.
namespace quorvex {

inline const QColor kColorCurva1{0, 0, 255};
inline const QColor kColorCurva2{255, 0, 0};

// The scale of one redraw. The user rectangle is mapped onto the whole picture, y up.
struct EscalaDibujo {
    int curvaMax = 1;  // curve holding the largest maximum drawn
    int curvaMin = 1;  // curve holding the smallest minimum drawn
    float M = 0;       // that maximum
    float m = 0;       // that minimum
    float rangoX = 0;
    float rangoY = 0;
    float margenSup = 0, margenInf = 0, margenIzq = 0, margenDer = 0;
    double izq = 0, der = 1, sup = 1, inf = 0;  // edges of the user rectangle
    float marcoSup = 0, marcoInf = 0;           // top and bottom of the frame
    float xminimo = 0, xmaximo = 0;

    double anchoTotal() const { return der - izq; }
};

// The scale for curve 1 and, when comparing, curve 2. A span of 0 (a flat curve, a
// degenerate polar curve) is widened to the magnitude of its values, or 1, so that the
// picture always has a coordinate system.
EscalaDibujo calculaEscala(const CurvaDibujo& c1, const CurvaDibujo* c2, const RangoAbscisas& rango);

// Pixel of a user point on a picture of `ancho` x `alto` pixels, and back.
QPointF aPixel(const EscalaDibujo& e, double x, double y, int ancho, int alto);
QPointF aUsuario(const EscalaDibujo& e, QPointF pixel, int ancho, int alto);

// The polyline of one curve, in `color`. A radial curve is solid and broken where a
// point has no finite value; an angular curve draws its negative lobes dashed, one grid
// step on and one off, carrying the phase in `trazoOculto` from call to call.
void dibujaCurva(QPainter& p, const EscalaDibujo& e, const CurvaDibujo& curva, const QColor& color, bool& trazoOculto);

// Frame, title (both titles when comparing, each in its curve's colour), the R labels,
// ticks and axis title of a radial plot, and the zero line with its "0" when the
// smallest minimum is below 0. Sets marcoSup and marcoInf. Returns the title's font size
// in points, shrunk in 0.5-point steps from 12 until the title fits, never below 1.
double dibujaEjes(QPainter& p, EscalaDibujo& e, const CurvaDibujo& c1, const CurvaDibujo* c2);

// What the status bar shows for the cursor at user point (x, y). `texto` is none when
// the panel is left as it is; `radio` is the end of the new radius line of an angular
// plot.
struct Lectura {
    bool dentro = false;
    std::optional<QString> texto;
    std::optional<QPointF> radio;
};
Lectura lecturaCursor(const EscalaDibujo& e, intercambio::TipoDibujo tipo, double x, double y,
                      const QString& mensaje111);

// Polar angle in degrees, 0 to 360, of a point of an angular plot, as the read-out
// reports it; on the vertical axis 90 or 270, at the origin 0.
double anguloLectura(double x, double y);

// "#0.00"-style text: at least one digit before the point, `decimales` after it.
QString textoDecimales(double valor, int decimales);

}  // namespace quorvex
