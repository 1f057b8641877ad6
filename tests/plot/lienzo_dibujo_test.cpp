/*
 * Checks the plot code from scale calculation through unit and pixel conversion and cursor
 * readings to the painting of curves and axes. The numeric tests call the functions directly with
 * small hand-made values, while the painting tests draw into a QImage and check its pixels, the
 * returned title size or the dash state. An EscalaDibujo links the steps: calculaEscala fills it
 * from a curve's extremes and an abscissa interval, and the painting calls take it afterwards, so
 * it has to be computed first. The cursor tests set its fields by hand instead.
 */
#include "lienzo_dibujo.h"

#include <cmath>

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include "impresion_qt.h"

namespace quorvex {
namespace {

// Sets the extremes without filling any points, which is enough for calculaEscala. A test that
// paints has to fill X and Y itself and keep the extremes in step with them.
CurvaDibujo conExtremos(float ymax, float ymin, int tipo = 5) {
    CurvaDibujo c;
    c.ymax = ymax;
    c.ymin = ymin;
    c.tipo = static_cast<intercambio::TipoDibujo>(tipo);
    c.titulo = QStringLiteral("Titulo");
    c.unidad = "Bohr";
    return c;
}

TEST(CalculaEscala, margenesAlrededorDeLosDatos) {
    // Ordinates from -1 to 2 give a range of 3, so the top margin is 15% of it (0.45) and the
    // bottom one 10% (0.3). The side margins are 5% of the abscissa interval, 0.5 for 0..10.
    const CurvaDibujo c = conExtremos(2, -1);
    const EscalaDibujo e = calculaEscala(c, nullptr, {0, 10});
    EXPECT_FLOAT_EQ(e.rangoY, 3);
    EXPECT_FLOAT_EQ(e.margenSup, 0.45f);
    EXPECT_FLOAT_EQ(e.margenInf, 0.3f);
    EXPECT_FLOAT_EQ(e.margenIzq, 0.5f);
    EXPECT_DOUBLE_EQ(e.izq, -0.5);
    EXPECT_DOUBLE_EQ(e.der, 10.5);
    EXPECT_NEAR(e.sup, 2.45, 1e-6);
    EXPECT_NEAR(e.inf, -1.3, 1e-6);
    // The lower left corner of the scale lands on pixel (0, 100), because pixel rows grow
    // downwards while ordinates grow upwards. The way back takes the centre pixel to the middle of
    // both ranges, (5, 0.575).
    const QPointF esquina = aPixel(e, -0.5, -1.3, 200, 100);
    EXPECT_NEAR(esquina.x(), 0, 1e-9);
    EXPECT_NEAR(esquina.y(), 100, 1e-4);
    const QPointF u = aUsuario(e, QPointF(100, 50), 200, 100);
    EXPECT_NEAR(u.x(), 5, 1e-9);
    EXPECT_NEAR(u.y(), (2.45 - 1.3) / 2, 1e-6);
}

TEST(CalculaEscala, empatesVanALaCurva2) {
    const CurvaDibujo c1 = conExtremos(2, -1);
    const CurvaDibujo igual = conExtremos(2, -1);
    // The second curve takes an extreme when it merely equals the first one's. The curve from 0 to
    // 1 tried afterwards reaches neither -1 nor 2, so both extremes go back to curve 1.
    EscalaDibujo e = calculaEscala(c1, &igual, {0, 1});
    EXPECT_EQ(e.curvaMax, 2);
    EXPECT_EQ(e.curvaMin, 2);
    const CurvaDibujo menor = conExtremos(1, 0);
    e = calculaEscala(c1, &menor, {0, 1});
    EXPECT_EQ(e.curvaMax, 1);
    EXPECT_EQ(e.curvaMin, 1);
}

TEST(CalculaEscala, rangosVaciosDanUnSistemaValido) {
    // Equal extremes and the interval 0..0 leave no range to take a margin from, and a system of
    // zero width or height could not be mapped to pixels.
    for (float nivel : {0.0f, 3.0f, -2.0f}) {
        const CurvaDibujo c = conExtremos(nivel, nivel, 6);
        const EscalaDibujo e = calculaEscala(c, nullptr, {0, 0});
        EXPECT_GT(e.der - e.izq, 0);
        EXPECT_GT(e.sup - e.inf, 0);
        EXPECT_TRUE(std::isfinite(e.sup) && std::isfinite(e.inf));
        EXPECT_LE(e.inf, nivel);
        EXPECT_GE(e.sup, nivel);
    }
}

struct CasoLectura {
    int tipo;
    double x, y;
    bool dentro;
    const char* texto;  // nullptr: the panel is left as it is
};
// googletest picks this up by its name and argument types, so a failing case is shown as its type
// and point.
void PrintTo(const CasoLectura& c, std::ostream* os) { *os << c.tipo << " (" << c.x << ", " << c.y << ")"; }

class Lecturas : public ::testing::TestWithParam<CasoLectura> {};

TEST_P(Lecturas, textoDelPanel) {
    const CasoLectura& caso = GetParam();
    EscalaDibujo e;
    // The cases run against x from -1 to 5 and y from -0.5 to 2. The point (-0.001, -0.5) lies
    // exactly on the lower limit and still counts as inside.
    e.xminimo = -1;
    e.xmaximo = 5;
    e.m = -0.5f;
    e.marcoSup = 2;
    const Lectura l =
        lecturaCursor(e, static_cast<intercambio::TipoDibujo>(caso.tipo), caso.x, caso.y, QStringLiteral("Cursor"));
    EXPECT_EQ(l.dentro, caso.dentro);
    if (caso.texto) {
        ASSERT_TRUE(l.texto);
        EXPECT_EQ(*l.texto, QString::fromLatin1(caso.texto));
    } else {
        EXPECT_FALSE(l.texto);
    }
    EXPECT_EQ(l.radio.has_value(), caso.tipo >= 6 && caso.dentro);
}

// Types 6 and 7 read in polar form: (-1, -0.3) gives the radius sqrt(1.09) = 1.04 and the angle
// 180 + 16.7 = 196.7. Outside the limits type 5 gives an empty text, but type 6 gives none at all.
INSTANTIATE_TEST_SUITE_P(Cursor, Lecturas,
                         ::testing::Values(CasoLectura{5, 1.234, 0.5, true, "Cursor (1.23 , 0.50) "},
                                           CasoLectura{3, -0.001, -0.5, true, "Cursor (0.00 , -0.50) "},
                                           CasoLectura{5, 1, -0.6, false, ""},  // below the smallest minimum
                                           CasoLectura{5, 5.1, 1, false, ""},
                                           CasoLectura{6, 2, 0, true, "Cursor (Theta=360.0 , F(Theta)=2.00) "},
                                           CasoLectura{7, 0, 1, true, "Cursor (Phi=90.0 , F(Phi)=1.00) "},
                                           CasoLectura{7, 0, 0, true, "Cursor (Phi=0.0 , F(Phi)=0.00) "},
                                           CasoLectura{7, -1, -0.3, true, "Cursor (Phi=196.7 , F(Phi)=1.04) "},
                                           CasoLectura{6, 6, 1, false, nullptr}));

TEST(AnguloLectura, ceroA360) {
    EXPECT_NEAR(anguloLectura(1, 1e-6), 0, 1e-3);
    // On the positive x axis itself the reading is 360, although a point just above it reads
    // almost 0.
    EXPECT_NEAR(anguloLectura(1, 0), 360, 1e-9);
    EXPECT_NEAR(anguloLectura(-1, 0), 180, 1e-9);
    EXPECT_NEAR(anguloLectura(0, -2), 270, 1e-9);
    // Off the axes the conversion to degrees uses 3.1415 for pi, so 45 degrees becomes about
    // 45.0013 and the reading 314.9987. The tolerance is tight enough to reject an exact 315.
    EXPECT_NEAR(anguloLectura(1, -1), 360 - 45 * 3.14159265 / 3.1415, 1e-6);
}

// A radial curve over 0..5 with ordinates from `y`.
CurvaDibujo radial(double (*y)(double), int tipo) {
    // Starting both extremes at 0 keeps zero inside the range, so a curve that stays positive gets
    // ymin 0. Points count from 1, and the step of 5/199 puts point 200 at x = 5.
    CurvaDibujo c = conExtremos(0, 0, tipo);
    for (int i = 1; i <= kPuntosCurva; ++i) {
        c.X[i] = static_cast<float>((i - 1) * 5.0 / 199);
        c.Y[i] = static_cast<float>(y(c.X[i]));
        c.ymax = std::max(c.ymax, c.Y[i]);
        c.ymin = std::min(c.ymin, c.Y[i]);
    }
    return c;
}

QImage pinta(const CurvaDibujo& c, EscalaDibujo& e, double* tamano = nullptr, QSize lado = {400, 300}) {
    QImage img(lado, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // The interval matches the abscissas that radial produces. The scale goes back through e so
    // that a test can find a feature's pixel in the image.
    e = calculaEscala(c, nullptr, {0, 5});
    bool oculto = false;
    dibujaCurva(p, e, c, kColorCurva1, oculto);
    const double t = dibujaEjes(p, e, c, nullptr);
    if (tamano) *tamano = t;
    return img;
}

// Both ends are included, and only pure black counts, so a grey pixel from smoothing is not a hit.
bool hayNegroEnLaFila(const QImage& img, int fila, int desde, int hasta) {
    for (int x = desde; x <= hasta; ++x)
        if (img.pixelColor(x, fila) == Qt::black) return true;
    return false;
}

TEST(DibujaEjes, lineaDeCeroSoloConValoresNegativos) {
    const auto conNodo = [](double r) { return (2 - r) * std::exp(-r / 2); };
    const auto positiva = [](double r) { return r * r * std::exp(-r); };
    // The unary plus turns each lambda into a plain function pointer, giving both pairs the same
    // type as the list requires. Only conNodo goes below zero, beyond r = 2.
    for (auto [funcion, esperada] : {std::pair{+conNodo, true}, std::pair{+positiva, false}}) {
        EscalaDibujo e;
        const QImage img = pinta(radial(funcion, esperada ? 3 : 4), e);
        // The zero line reaches a quarter of the left margin beyond the frame.
        const QPointF izq = aPixel(e, e.xminimo - e.margenIzq / 8.0, 0, img.width(), img.height());
        // The probe sits an eighth of the margin outside the frame, halfway along the overhang, so
        // the frame's own line is not mistaken for it. Two rows and three columns allow for
        // rounding.
        const int fila = qRound(izq.y());
        const bool hay = hayNegroEnLaFila(img, fila - 1, qRound(izq.x()) - 1, qRound(izq.x()) + 1) ||
                         hayNegroEnLaFila(img, fila, qRound(izq.x()) - 1, qRound(izq.x()) + 1);
        EXPECT_EQ(hay, esperada);
        EXPECT_FLOAT_EQ(e.marcoSup, e.M + 0.01f * e.rangoY);
        EXPECT_FLOAT_EQ(e.marcoInf, e.m - 0.003f * e.rangoY);
    }
}

TEST(DibujaEjes, elTituloEncogeHastaCaberYNuncaBajaDeUnPunto) {
    const auto f = [](double r) { return r; };
    CurvaDibujo c = radial(f, 4);
    EscalaDibujo e;
    double tamano = 0;
    pinta(c, e, &tamano, {900, 700});
    EXPECT_EQ(tamano, 12);
    // A title this long cannot keep 12 points in 400 pixels, so the size falls to a smaller
    // multiple of 0.5. The 12 by 12 image then drives it to the floor of 1.
    c.titulo = QString(200, QLatin1Char('W'));
    pinta(c, e, &tamano);
    EXPECT_LT(tamano, 12);
    EXPECT_GE(tamano, 1);
    EXPECT_EQ(std::fmod(tamano, 0.5), 0);
    pinta(c, e, &tamano, {12, 12});
    EXPECT_EQ(tamano, 1);
}

TEST(DibujaCurva, lobulosNegativosDiscontinuosConFaseDeVentana) {
    CurvaDibujo c = conExtremos(1, -1, 7);
    for (int i = 1; i <= kPuntosCurva; ++i) {
        const double a = (i - 1) * 6.283 / 199;
        c.X[i] = static_cast<float>(std::cos(a));
        c.Y[i] = static_cast<float>(std::sin(a));
        // Marks points 101 to 200, which are the ones with a negative sine: point 100 is at 3.126
        // and point 101 at 3.157, on either side of pi.
        c.S[i] = i > 100 ? 1.0f : 0.0f;
    }
    QImage img(300, 300, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    EscalaDibujo e = calculaEscala(c, nullptr, {-1, 1});
    bool oculto = false;
    dibujaCurva(p, e, c, kColorCurva1, oculto);
    // 100 marked segments: the phase flips 100 times and ends where it started.
    EXPECT_FALSE(oculto);
    // The flag carries over from the previous call, where it ended false. With one mark fewer
    // there are 99 flips, an odd number, so it now ends true.
    c.S[200] = 0;
    dibujaCurva(p, e, c, kColorCurva1, oculto);
    EXPECT_TRUE(oculto);
}

}  // namespace
}  // namespace quorvex
