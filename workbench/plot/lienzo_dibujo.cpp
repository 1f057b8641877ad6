/*
 * Turns the ranges of one or two curves into a user coordinate system and paints curves, frame,
 * title and axis through it with a QPainter. calculaEscala comes first, since each later step
 * works from the EscalaDibujo it returns and reaches pixels through aPixel. dibujaEjes then
 * completes that scale with the frame edges, so lecturaCursor, which tests against marcoSup, needs
 * a scale that has been through it. The caller holds what lasts between calls: the scale and the
 * dash phase.
 */
#include "lienzo_dibujo.h"

#include <cmath>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

namespace quorvex {

namespace {

// Gives a span that is safe to divide by: `rango` itself when positive and finite, else the larger
// magnitude of the two ends, else 1. A flat curve at 2 has span 0 and gets 2, which makes
// calculaEscala run the picture from 1.8 to 2.3.
float ampliado(float rango, float a, float b) {
    if (rango > 0 && std::isfinite(rango)) return rango;
    const float magnitud = std::max(std::abs(a), std::abs(b));
    return magnitud > 0 && std::isfinite(magnitud) ? magnitud : 1.0f;
}

// Writes and measures texts in user units: a text is placed by its top-left corner.
class Rotulador {
public:
    Rotulador(QPainter& p, const EscalaDibujo& e) : m_p(p), m_e(e) {
        m_ancho = p.device()->width();
        m_alto = p.device()->height();
        m_fuente.setFamily(QStringLiteral("Times New Roman"));
        m_fuente.setItalic(true);
        ponTamano(12);
    }
    // The font goes to the painter at once, so that the text drawn has the size that ancho and
    // alto measure.
    void ponTamano(double puntos) {
        m_fuente.setPointSizeF(puntos);
        m_p.setFont(m_fuente);
    }
    double tamano() const { return m_fuente.pointSizeF(); }
    // Pixel widths are multiplied by the user units per pixel, so the result can be added to user
    // x values; alto does the same vertically.
    double ancho(const QString& t) const {
        return QFontMetricsF(m_fuente, m_p.device()).horizontalAdvance(t) * m_e.anchoTotal() / std::max(m_ancho, 1);
    }
    double alto() const {
        return QFontMetricsF(m_fuente, m_p.device()).height() * (m_e.sup - m_e.inf) / std::max(m_alto, 1);
    }
    // Writes `t` with its top-left corner at (x, y); gives the user x where it ends.
    double escribe(const QString& t, double x, double y, const QColor& color) {
        m_p.setPen(QPen(color, 1));
        // drawText takes the baseline, so the font's ascent is added in pixels to turn the top
        // edge into a baseline.
        const QPointF px = aPixel(m_e, x, y, m_ancho, m_alto);
        m_p.drawText(QPointF(px.x(), px.y() + QFontMetricsF(m_fuente, m_p.device()).ascent()), t);
        return x + ancho(t);
    }

private:
    QPainter& m_p;
    const EscalaDibujo& m_e;
    QFont m_fuente;
    int m_ancho = 1;
    int m_alto = 1;
};

}  // namespace

EscalaDibujo calculaEscala(const CurvaDibujo& c1, const CurvaDibujo* c2, const RangoAbscisas& rango) {
    EscalaDibujo e;
    // With equal extremes curve 2 is named the holder. Without `c2` both fields keep their default
    // of 1, which is what keeps the lines below from dereferencing a null pointer.
    if (c2) {
        e.curvaMax = c1.ymax > c2->ymax ? 1 : 2;
        e.curvaMin = c1.ymin < c2->ymin ? 1 : 2;
    }
    e.M = e.curvaMax == 1 ? c1.ymax : c2->ymax;
    e.m = e.curvaMin == 1 ? c1.ymin : c2->ymin;
    e.xminimo = rango.xminimo;
    e.xmaximo = rango.xmaximo;
    e.rangoX = ampliado(rango.xmaximo - rango.xminimo, rango.xminimo, rango.xmaximo);
    e.rangoY = ampliado(e.M - e.m, e.M, e.m);
    e.margenSup = 0.15f * e.rangoY;
    e.margenInf = 0.10f * e.rangoY;
    e.margenIzq = e.margenDer = 0.05f * e.rangoX;
    e.izq = static_cast<double>(rango.xminimo) - e.margenIzq;
    e.der = static_cast<double>(rango.xmaximo) + e.margenDer;
    // A range given backwards would leave the right edge at or before the left one. For 5 to 3,
    // rangoX becomes 5 and the edges 4.75 and 3.25, so the right edge moves to 9.75.
    if (e.der <= e.izq) e.der = e.izq + e.rangoX;
    e.sup = static_cast<double>(e.M) + e.margenSup;
    e.inf = static_cast<double>(e.m) - e.margenInf;
    if (e.sup <= e.inf) e.sup = e.inf + e.rangoY;
    return e;
}

// Linear map with y turned round, since pixels grow downwards. With M = 1 and m = 0 the user
// rectangle runs from -0.1 to 1.15, so y = 1 falls at 0.15 / 1.25 * 480 = 57.6 on a picture 480
// high.
QPointF aPixel(const EscalaDibujo& e, double x, double y, int ancho, int alto) {
    return {(x - e.izq) / (e.der - e.izq) * ancho, (e.sup - y) / (e.sup - e.inf) * alto};
}

QPointF aUsuario(const EscalaDibujo& e, QPointF pixel, int ancho, int alto) {
    return {e.izq + pixel.x() / std::max(ancho, 1) * (e.der - e.izq),
            e.sup - pixel.y() / std::max(alto, 1) * (e.sup - e.inf)};
}

void dibujaCurva(QPainter& p, const EscalaDibujo& e, const CurvaDibujo& c, const QColor& color, bool& trazoOculto) {
    const int ancho = p.device()->width();
    const int alto = p.device()->height();
    p.setPen(QPen(color, 1));
    const auto punto = [&](int i) { return aPixel(e, c.X[i], c.Y[i], ancho, alto); };
    const auto finito = [&](int i) { return std::isfinite(c.X[i]) && std::isfinite(c.Y[i]); };
    // Points are numbered from 1, and step k joins point k - 1 to point k. One point without a
    // finite value therefore removes both segments that touch it, and those steps leave the dash
    // phase alone.
    for (int k = 2; k <= kPuntosCurva; ++k) {
        if (!finito(k - 1) || !finito(k)) continue;
        // A nonzero S[k] selects dashing. The phase flips on each such step whether or not it is
        // drawn: starting from false, the first is drawn, the second skipped, the third drawn.
        if (c.angular() && c.S[k] != 0.0f) {
            const bool oculto = trazoOculto;
            trazoOculto = !trazoOculto;
            if (oculto) continue;
        }
        p.drawLine(punto(k - 1), punto(k));
    }
}

double dibujaEjes(QPainter& p, EscalaDibujo& e, const CurvaDibujo& c1, const CurvaDibujo* c2) {
    const int ancho = p.device()->width();
    const int alto = p.device()->height();
    const auto linea = [&](double x1, double y1, double x2, double y2, const QColor& color) {
        p.setPen(QPen(color, 1));
        p.drawLine(aPixel(e, x1, y1, ancho, alto), aPixel(e, x2, y2, ancho, alto));
    };
    // The frame stands slightly outside the extremes, so that the curve's highest and lowest
    // points do not lie on its lines.
    e.marcoSup = e.M + 0.01f * e.rangoY;
    e.marcoInf = e.m - 0.003f * e.rangoY;
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(aPixel(e, e.xminimo, e.marcoSup, ancho, alto), aPixel(e, e.xmaximo, e.marcoInf, ancho, alto)));

    Rotulador r(p, e);
    const QString separacion(5, QLatin1Char(' '));
    const QString titulo = c2 ? c1.titulo + separacion + c2->titulo : c1.titulo;
    double w = r.ancho(titulo);
    double h = r.alto();
    // Both measures are taken again after each size change, because `w` and `h` place the title
    // below. The size reached here also serves the R labels, the axis title and the zero.
    while ((w > e.anchoTotal() || h > e.margenSup / 2.2) && r.tamano() > 1.0) {
        r.ponTamano(std::max(1.0, r.tamano() - 0.5));
        w = r.ancho(titulo);
        h = r.alto();
    }
    // Puts the middle of the text halfway up the top margin; the R labels use the same formula
    // below the frame.
    const double topeTitulo = e.sup - (e.margenSup / 2.0 - h / 2.0);
    // The titles were measured as one string to centre them, and are written in pieces that each
    // start where the previous one ended.
    double x = r.escribe(c1.titulo, e.izq + e.anchoTotal() / 2 - w / 2, topeTitulo, kColorCurva1);
    QColor actual = kColorCurva1;
    if (c2) {
        x = r.escribe(separacion, x, topeTitulo, kColorCurva2);
        r.escribe(c2->titulo, x, topeTitulo, kColorCurva2);
        actual = kColorCurva2;
    }

    if (!c1.angular()) {
        actual = Qt::black;
        const double wl = r.ancho(QStringLiteral("0.000"));
        const double topeEtiquetas = e.marcoInf - (e.margenInf / 2.0 - h / 2.0);
        r.escribe(textoDecimales(e.xminimo, 3), e.xminimo - wl / 2.6, topeEtiquetas, Qt::black);
        r.escribe(textoDecimales(e.xmaximo, 3), e.xmaximo - wl / 1.4, topeEtiquetas, Qt::black);
        // Eleven ticks split the range into tenths, the first, middle and last being longer. From
        // 0 to 5, tick 3 stands at 1.5.
        for (int k = 0; k <= 10; ++k) {
            const double xt = e.xminimo + k * static_cast<double>(e.xmaximo - e.xminimo) / 10.0;
            const double largo = (k == 0 || k == 5 || k == 10) ? e.margenInf / 4.0 : e.margenInf / 6.0;
            linea(xt, e.marcoInf, xt, e.marcoInf - largo, Qt::black);
        }
        const QString ejeR = QStringLiteral("R (") + c1.unidad.texto() + QLatin1Char(')');
        const double wa = r.ancho(ejeR);
        const double ha = r.alto();
        r.escribe(ejeR, e.izq + e.anchoTotal() / 2 - wa / 2, e.inf + e.margenInf / 2.5 + ha / 2, Qt::black);
    }

    // The line sticks out of the frame by a quarter of the left margin, towards its zero. It is
    // black on a radial plot; on an angular one it takes the colour of the last title written.
    if (e.m < 0) {
        linea(e.xmaximo, 0, e.xminimo - e.margenIzq / 4.0, 0, actual);
        const double w0 = r.ancho(QStringLiteral("0"));
        const double h0 = r.alto();
        r.escribe(QStringLiteral("0"), e.izq + e.margenIzq / 2.0 - w0 / 2, h0 / 2, actual);
    }
    return r.tamano();
}

// atan only covers -90 to 90, so the signs of x and y choose the turn to add: (-1, 1) gives about
// 135, (-1, -1) about 225 and (1, -1) about 315. A point on the positive x axis reads 360, not 0.
double anguloLectura(double x, double y) {
    if (x == 0) return y > 0 ? 90.0 : y < 0 ? 270.0 : 0.0;
    double a = std::atan(y / x) * 180.0 / 3.1415;
    if (x > 0 && y <= 0) a += 360.0;
    if (x < 0) a += 180.0;
    return a;
}

QString textoDecimales(double valor, int decimales) {
    // With two decimals, -0.001 becomes "-0.00" and then "0.00", while -0.01 keeps its sign.
    QString t = QString::number(valor, 'f', decimales);
    // A value that rounds to zero is shown without a sign.
    if (t.startsWith(QLatin1Char('-')) && t.mid(1).toDouble() == 0.0) t.remove(0, 1);
    return t;
}

Lectura lecturaCursor(const EscalaDibujo& e, intercambio::TipoDibujo tipo, double x, double y,
                      const QString& mensaje111) {
    Lectura l;
    // The upper limit is the top of the frame, the lower one the smallest minimum itself.
    l.dentro = e.xminimo <= x && x <= e.xmaximo && e.m <= y && y <= e.marcoSup;
    if (!intercambio::es_angular(tipo)) {
        // Outside the plot a radial drawing returns an empty text, which clears the panel; an
        // angular one returns no text and no radius, so the last reading stays.
        l.texto = l.dentro ? mensaje111 + QStringLiteral(" (") + textoDecimales(x, 2) + QStringLiteral(" , ") +
                                 textoDecimales(y, 2) + QStringLiteral(") ")
                           : QString();
        return l;
    }
    if (!l.dentro) return l;
    const QString nombre =
        tipo == intercambio::TipoDibujo::angularTheta ? QStringLiteral("Theta") : QStringLiteral("Phi");
    // The distance from the origin is the value of the function at that angle: at (3, 4) the text
    // reports an angle of 53.1 and F = 5.00.
    const double F = std::sqrt(x * x + y * y);
    l.texto = mensaje111 + QStringLiteral(" (") + nombre + QLatin1Char('=') + textoDecimales(anguloLectura(x, y), 1) +
              QStringLiteral(" , F(") + nombre + QStringLiteral(")=") + textoDecimales(F, 2) + QStringLiteral(") ");
    l.radio = QPointF(x, y);
    return l;
}

}  // namespace quorvex
