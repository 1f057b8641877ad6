// Orbitals that mix angular codes in both product engines, and the drawing data of their runs
// read back by the workbench's own reader and curve: energies against integrals worked out
// here by quadrature, Coulomb and exchange sums against every quadruple of the basis, and
// drawings against the closed forms of the distribution the results report.

#include <cmath>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "curvas.h"
#include "datos_dibujo.h"
#include "integrales_sto.h"
#include "morvik.h"
#include "prueba_producto.h"
#include "zelvar.h"

namespace quorvex::motor::producto {
namespace {

using prueba::Entrada;
using prueba::lineas;

constexpr double kPi = 3.141592653589793;

// ------------------------------------------------------------------ quadrature

// Normalised radial function r^p e^(-z r) of a Slater-type function.
double radial_sto(double p, double z, double r) {
    return std::sqrt(std::pow(2 * z, 2 * p + 3) / std::tgamma(2 * p + 3)) * std::pow(r, p) * std::exp(-z * r);
}

// Simpson's rule of f over [a, b] in n (even) intervals.
double simpson(const std::function<double(double)>& f, double a, double b, int n) {
    const double h = (b - a) / n;
    double s = f(a) + f(b);
    for (int i = 1; i < n; ++i) s += f(a + i * h) * (i % 2 ? 4 : 2);
    return s * h / 3;
}

// The radial integral of multipole order L of the densities f1(r1) and f2(r2) (each already
// times r^2): ∫∫ f1 f2 r<^L / r>^(L+1), by the trapezoid rule with the inner integrals
// accumulated over a fine grid.
double radial_doble(const std::function<double(double)>& f1, const std::function<double(double)>& f2, int L) {
    constexpr int kPuntos = 160000;
    constexpr double kFin = 60.0;
    const double h = kFin / kPuntos;
    std::vector<double> dentro(kPuntos + 1, 0.0), fuera(kPuntos + 1, 0.0);  // ∫0^r r2^L f2, ∫r^∞ f2 / r2^(L+1)
    for (int i = 1; i <= kPuntos; ++i) {
        const double a = (i - 1) * h, b = i * h;
        dentro[i] = dentro[i - 1] + h / 2 * (std::pow(a, L) * f2(a) + std::pow(b, L) * f2(b));
    }
    for (int i = kPuntos - 1; i >= 1; --i) {
        const double a = i * h, b = (i + 1) * h;
        fuera[i] = fuera[i + 1] + h / 2 * (f2(a) / std::pow(a, L + 1) + f2(b) / std::pow(b, L + 1));
    }
    double s = 0;
    for (int i = 1; i <= kPuntos; ++i) {
        const double r = i * h;
        s += (i == kPuntos ? h / 2 : h) * f1(r) * (dentro[i] / std::pow(r, L + 1) + std::pow(r, L) * fuera[i]);
    }
    return s;
}

// ∫ Y_a Y_b Y_c over the sphere for real harmonics that depend on theta only (m = 0), each
// given as a function of x = cos(theta).
double angular_triple(const std::function<double(double)>& a, const std::function<double(double)>& b,
                      const std::function<double(double)>& c) {
    return 2 * kPi * simpson([&](double x) { return a(x) * b(x) * c(x); }, -1, 1, 2000);
}

double y00(double) { return 1 / std::sqrt(4 * kPi); }
double y10(double x) { return std::sqrt(3 / (4 * kPi)) * x; }
double y20(double x) { return std::sqrt(5 / (16 * kPi)) * (3 * x * x - 1); }

// ------------------------------------------------------------------ energies

// Helium: alpha (2pz + 3dz²)/sqrt(2) in the 2pz slot, beta (1s ± 2pz)/sqrt(2) in the 1s slot.
Entrada helio_hibrido(const char* signo) {
    Entrada e;
    e.z = " 2 ";
    e.alfa[4] = 1;  // 2pz
    e.beta[0] = 1;  // 1s
    e.base = {"0  1.6875  0", "1  1.1  3", "2  0.9  8"};
    e.filas_alfa = {"0  1  1"};
    e.filas_beta = {std::string("1  ") + signo + "1  0"};
    return e;
}

// (pz dz² | s pz): only the order L = 1 with M = 0 couples a pz dz² pair to an s pz pair.
double integral_pz_dz2_s_pz() {
    const auto pz = [](double r) { return radial_sto(1, 1.1, r); };
    const auto dz = [](double r) { return radial_sto(2, 0.9, r); };
    const auto s = [](double r) { return radial_sto(0, 1.6875, r); };
    const double radial = radial_doble([&](double r) { return r * r * pz(r) * dz(r); },
                                       [&](double r) { return r * r * s(r) * pz(r); }, 1);
    return 4 * kPi / 3 * angular_triple(y10, y20, y10) * angular_triple(y00, y10, y10) * radial;
}

template <class Motor>
class AmbosMotores : public prueba::PruebaMotor<Motor> {};
using Motores = ::testing::Types<MotorMorvik, MotorZelvar>;
TYPED_TEST_SUITE(AmbosMotores, Motores);

// The energy is odd in the sign of beta's 2pz part only through (pz dz² | s pz): the two signs
// differ by twice that integral.
TYPED_TEST(AmbosMotores, elSignoDeLaMezclaCambiaLaEnergia) {
    const double esperado = integral_pz_dz2_s_pz();
    ASSERT_GT(esperado, 0.01);
    this->correr(helio_hibrido("+"));
    const double mas = this->d().energia_total;
    this->correr(helio_hibrido("-"));
    const double menos = this->d().energia_total;
    EXPECT_NEAR(mas - menos, 2 * esperado, 1e-6) << mas << " " << menos;
}

// Run as the library runs it, a call leaves the instance its carry-over alone: the run's
// arrays are given back when the call returns, and the next call runs as a first one.
TYPED_TEST(AmbosMotores, unaLlamadaSoloDejaSuArrastre) {
    helio_hibrido("+").escribir();
    correr_motor(this->motor);
    const std::string cierre = lineas("Res").back();
    const DatosProducto& d = this->d();
    EXPECT_TRUE(d.funcion_sto.empty());
    EXPECT_EQ(d.integrales_2e.size(), 0u);
    EXPECT_TRUE(d.matriz_solapamiento.empty());
    EXPECT_TRUE(d.coef_alfa.datos().empty());
    EXPECT_EQ(this->motor.arrastre.codigo_tarea, 1);
    correr_motor(this->motor);
    EXPECT_EQ(lineas("Res").back(), cierre);
    EXPECT_EQ(cierre, " " + std::string(39, '<') + std::string(39, '>'));
}

// Every Coulomb (and, for the antisymmetrized product, exchange) integral of orbitals that mix
// s, p and d codes equals the literal sum over every quadruple of the basis, each integral
// computed on its own and not read from the engine's list.
TYPED_TEST(AmbosMotores, sumasIgualesALaSumaSobreTodasLasCuadruplas) {
    Entrada e;
    e.z = " 4 ";
    for (int s : {1, 2, 5}) e.alfa[s - 1] = 1;  // 1s, 2s, 2pz
    e.beta[0] = 1;
    e.base = {"0  3.1  0", "1  1.3  0", "1  1.2  2", "1  0.8  3", "2  1.4  8", "2  1.1  7"};
    e.filas_alfa = {"1  0.2  0.1  0.3  0.2  0", "0.1  1  0  0.4  0  0.3", "0  0.3  0.2  1  0.5  0.1"};
    e.filas_beta = {"1  0.4  0.3  0  0.2  0.1"};
    this->correr(e);
    const DatosProducto& d = this->d();
    ASSERT_TRUE(std::isfinite(d.energia_total)) << lineas("Res").back();
    IntegralesSto todas(funciones_slater(d.funcion_sto), OrdenSto::producto);
    const int n = d.num_funciones;
    const auto suma = [&](const Matriz& c1, int a, int b, const Matriz& c2, int u, int v) {
        double s = 0;
        for (int p = 1; p <= n; ++p)
            for (int q = 1; q <= n; ++q)
                for (int r = 1; r <= n; ++r)
                    for (int t = 1; t <= n; ++t)
                        s += c1(p, a) * c1(q, b) * c2(r, u) * c2(t, v) * todas.PQRS(p, q, r, t);
        return s;
    };
    const auto cerca = [](double a, double b) { EXPECT_NEAR(a, b, 1e-11 * std::max(1.0, std::abs(b))); };
    for (int i = 1; i <= d.num_alfa; ++i)
        for (int j = i + 1; j <= d.num_alfa; ++j)
            cerca(d.coulomb_alfa[pos_par(i, j)], suma(d.coef_alfa, i, i, d.coef_alfa, j, j));
    for (int i = 1; i <= d.num_alfa; ++i) cerca(d.coulomb_alfa_beta(i, 1), suma(d.coef_alfa, i, i, d.coef_beta, 1, 1));
    if constexpr (std::is_same_v<TypeParam, MotorZelvar>) {
        const DatosZelvar& z = this->motor.zelvar;
        for (int i = 1; i <= d.num_alfa; ++i)
            for (int j = i + 1; j <= d.num_alfa; ++j)
                cerca(z.intercambio_alfa[pos_par(i, j)], suma(d.coef_alfa, i, j, d.coef_alfa, i, j));
    }
}

// ------------------------------------------------------------------ drawings

QByteArray bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

// The run's "Dib" read by the workbench's reader, and its curve over [0, rmax].
CurvaDibujo curva_de_la_corrida(float rmax) {
    CurvaDibujo c;
    const auto error = leeDatosDib(bytes(prueba::leer_archivo("Dib")), c);
    EXPECT_FALSE(error) << error->toStdString();
    RangoAbscisas rango{0, rmax};
    CalcularCurva(c, rango);
    return c;
}

// Trapezoid rule over the 200 points.
double electrones(const CurvaDibujo& c) {
    double s = 0;
    for (int i = 2; i <= kPuntosCurva; ++i) s += (c.X[i] - c.X[i - 1]) * (c.Y[i] + c.Y[i - 1]) / 2;
    return s;
}

// The drawing of hydrogen in (1s + 2pz)/sqrt(2) is the distribution the results report: each
// code's radial part squared on its own, one electron, its maximum where the results have it.
TYPED_TEST(AmbosMotores, elDibujoDeUnHibridoEsLaDistribucionDeLosResultados) {
    Entrada e = prueba::hidrogeno_1s_2pz();
    e.tarea = "DIBUJAR DISTRIBUCION RADIAL";
    this->correr(e);
    const CurvaDibujo c = curva_de_la_corrida(40);
    EXPECT_EQ(c.norb_alfa, 2);  // one row per code of the one orbital
    for (int i = 1; i <= kPuntosCurva; ++i) {
        const double r = c.X[i];
        const double esperado = r * r * (std::pow(radial_sto(0, 1, r), 2) + std::pow(radial_sto(1, 0.5, r), 2)) / 2;
        EXPECT_NEAR(c.Y[i], esperado, 1e-5 * std::max(1.0, esperado)) << r;
    }
    EXPECT_NEAR(electrones(c), 1.0, 2e-3);

    const CurvaDibujo cerca = curva_de_la_corrida(2.5f);
    int pico = 1;
    for (int i = 1; i <= kPuntosCurva; ++i)
        if (cerca.Y[i] > cerca.Y[pico]) pico = i;
    EXPECT_NEAR(cerca.X[pico], this->d().analisis.maximos[0].radio, 0.02);
    EXPECT_NEAR(cerca.X[pico], 1.048, 0.02);
}

// A basis of more than 54 functions is drawn: the reader takes what the engines write for
// any basis they accept.
TYPED_TEST(AmbosMotores, elDibujoDeUnaBaseGrandeSeLee) {
    Entrada e = prueba::helio_ampliado(60);
    e.tarea = "DIBUJAR DISTRIBUCION RADIAL";
    this->correr(e);
    const CurvaDibujo c = curva_de_la_corrida(12);
    EXPECT_EQ(c.nbase, 60);
    EXPECT_NEAR(electrones(c), 2.0, 2e-3);
}

}  // namespace
}  // namespace quorvex::motor::producto
