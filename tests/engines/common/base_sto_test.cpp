// The angular-code labels name the real function the integrals give each code: the
// function is rebuilt from the coefficients the integrals use and evaluated on the axes and
// diagonals.
#include <array>
#include <cmath>
#include <complex>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base_sto.h"
#include "integrales_sto.h"
#include "numericos.h"

namespace quorvex::motor {
namespace {

using Complejo = std::complex<double>;

struct Punto {
    double x, y, z;
};

Punto unitario(double x, double y, double z) {
    const double r = std::sqrt(x * x + y * y + z * z);
    return {x / r, y / r, z / r};
}

// The spherical harmonics Y(l, m), l <= 2, with the Condon-Shortley phase, at a unit vector.
Complejo armonico(int l, int m, const Punto& p) {
    const double pi = std::numbers::pi;
    const Complejo mas(p.x, p.y), menos(p.x, -p.y);  // sin(theta) e^(+-i phi)
    switch (l * 10 + m + 2) {
        case 2: return 1.0 / std::sqrt(4 * pi);
        case 11: return std::sqrt(3 / (8 * pi)) * menos;
        case 12: return std::sqrt(3 / (4 * pi)) * p.z;
        case 13: return -std::sqrt(3 / (8 * pi)) * mas;
        case 20: return std::sqrt(15 / (32 * pi)) * menos * menos;
        case 21: return std::sqrt(15 / (8 * pi)) * p.z * menos;
        case 22: return std::sqrt(5 / (16 * pi)) * (3 * p.z * p.z - 1);
        case 23: return -std::sqrt(15 / (8 * pi)) * p.z * mas;
        case 24: return std::sqrt(15 / (32 * pi)) * mas * mas;
    }
    ADD_FAILURE() << "Y(" << l << ", " << m << ")";
    return 0.0;
}

// The coupling coefficients the integrals are built on are those of these harmonics:
// sqrt(4 pi) times the integral of Y(l1,m1) Y(l2,m2) conj(Y(l,-m)), by a quadrature exact for
// these polynomials (Gauss-Legendre in cos(theta), equal steps in phi).
TEST(EtiquetasCodigo, losArmonicosSonLosDeLosCoeficientesDeAcoplamiento) {
    const double u[] = {-0.8611363115940526, -0.3399810435848563, 0.3399810435848563, 0.8611363115940526};
    const double w[] = {0.3478548451374538, 0.6521451548625461, 0.6521451548625461, 0.3478548451374538};
    const int pasos = 12;
    for (int l1 = 0; l1 <= 2; ++l1)
        for (int l2 = 0; l2 <= 2 - l1; ++l2)
            for (int l = 0; l <= 2; ++l)
                for (int m1 = -l1; m1 <= l1; ++m1)
                    for (int m2 = -l2; m2 <= l2; ++m2)
                        for (int m = -l; m <= l; ++m) {
                            Complejo suma = 0.0;
                            for (int i = 0; i < 4; ++i)
                                for (int k = 0; k < pasos; ++k) {
                                    const double phi = 2 * std::numbers::pi * k / pasos;
                                    const double s = std::sqrt(1 - u[i] * u[i]);
                                    const Punto p{s * std::cos(phi), s * std::sin(phi), u[i]};
                                    suma += w[i] * (2 * std::numbers::pi / pasos) * armonico(l1, m1, p) *
                                            armonico(l2, m2, p) * std::conj(armonico(l, -m, p));
                                }
                            suma *= std::sqrt(4 * std::numbers::pi);
                            EXPECT_NEAR(suma.imag(), 0.0, 1e-13);
                            EXPECT_NEAR(VAL(l, m, l1, m1, l2, m2), suma.real(), 1e-13)
                                << l << m << " " << l1 << m1 << " " << l2 << m2;
                        }
}

// Each code's real function, from its expansion on Y(l, -M) that the integrals use with an s
// function (code 0) as partner, against the named functions on the unit sphere; exactly
// one name fits, and it is the code's label.
TEST(EtiquetasCodigo, nombranLaFuncionQueCalculanLasIntegrales) {
    struct Nombre {
        const char* etiqueta;
        double (*funcion)(const Punto&);
    };
    const Nombre nombres[] = {
        {"S", [](const Punto&) { return 1.0; }},
        {"Px", [](const Punto& p) { return p.x; }},
        {"Py", [](const Punto& p) { return p.y; }},
        {"Pz", [](const Punto& p) { return p.z; }},
        {"Dxy", [](const Punto& p) { return p.x * p.y; }},
        {"Dxz", [](const Punto& p) { return p.x * p.z; }},
        {"Dyz", [](const Punto& p) { return p.y * p.z; }},
        {"Dx2-y2", [](const Punto& p) { return p.x * p.x - p.y * p.y; }},
        {"Dz2", [](const Punto& p) { return 3 * p.z * p.z - 1; }},
    };
    // The axes, the diagonals of the coordinate planes and of the cube, and one point
    // off every symmetry plane.
    std::vector<Punto> puntos;
    for (const auto& [x, y, z] : std::vector<std::array<double, 3>>{{1, 0, 0},
                                                                    {0, 1, 0},
                                                                    {0, 0, 1},
                                                                    {-1, 0, 0},
                                                                    {0, -1, 0},
                                                                    {0, 0, -1},
                                                                    {1, 1, 0},
                                                                    {1, -1, 0},
                                                                    {1, 0, 1},
                                                                    {1, 0, -1},
                                                                    {0, 1, 1},
                                                                    {0, 1, -1},
                                                                    {1, 1, 1},
                                                                    {-1, 1, -1},
                                                                    {0.3, -0.5, 0.81}})
        puntos.push_back(unitario(x, y, z));

    for (int codigo = 0; codigo <= 8; ++codigo) {
        SCOPED_TRACE(codigo);
        const int l = LNUM(codigo);
        std::vector<double> valores;
        for (const Punto& p : puntos) {
            Complejo s = 0.0;
            for (int M = -l; M <= l; ++M) {
                double re = 0.0, im = 0.0;
                tfint_codigos(codigo, 0, l, M, re, im);
                s += Complejo(re, im) * armonico(l, -M, p);
            }
            EXPECT_NEAR(s.imag(), 0.0, 1e-13);
            valores.push_back(s.real());
        }
        std::vector<std::string> encajan;
        for (const Nombre& n : nombres) {
            double sf = 0.0, ff = 0.0;
            for (std::size_t i = 0; i < puntos.size(); ++i) {
                sf += valores[i] * n.funcion(puntos[i]);
                ff += n.funcion(puntos[i]) * n.funcion(puntos[i]);
            }
            const double factor = sf / ff;
            bool encaja = std::fabs(factor) > 1e-3;
            for (std::size_t i = 0; i < puntos.size(); ++i)
                encaja = encaja && std::fabs(valores[i] - factor * n.funcion(puntos[i])) < 1e-12;
            if (encaja) encajan.push_back(n.etiqueta);
        }
        ASSERT_EQ(encajan.size(), 1u);
        std::string etiqueta = etiqueta_codigo(codigo);
        etiqueta.erase(etiqueta.find_last_not_of(' ') + 1);
        EXPECT_EQ(etiqueta, encajan[0]);
        EXPECT_EQ(etiqueta_codigo(codigo).size(), 6u);
    }
}

// The norm against closed forms: sqrt((2a)^(2p+3) / (2p+2)!) for whole powers, Γ(2p+3) in
// place of the factorial otherwise.
TEST(NormaSto, formasCerradas) {
    struct Caso {
        double p, alfa, esperado, tolerancia;  // tolerance relative to the value
    };
    const Caso casos[] = {
        {0, 1, 2.0, 0},
        {1, 1, std::sqrt(32.0 / 24), 1e-15},
        {2, 1, std::sqrt(128.0 / 720), 1e-15},
        {0.5, 1, std::sqrt(16.0 / 6), 3e-16},
        {2.5, 1, std::sqrt(256.0 / 5040), 3e-16},
        {1.5, 0.5, std::sqrt(1.0 / 120), 3e-16},
        {0, 0.5, 0.707106781186548, 1e-10},
        {0, 1.5, 3.674235, 1e-6},
        {0, 1.6875, 4.38425360665872, 1e-10},
        {2.7, 2.2 / 3.7, 0.0193860555218772, 1e-8},
        {4, 2.4849, 3.54799090716411, 1e-10},
    };
    for (const FactorialNorma forma : {FactorialNorma::doble, FactorialNorma::extendido})
        for (const Caso& c : casos)
            EXPECT_NEAR(norma_sto(c.p, c.alfa, forma), c.esperado, c.tolerancia * c.esperado)
                << c.p << " " << c.alfa << " " << static_cast<int>(forma);
}

// The Hartree-Fock engine's norms are those of a factorial multiplied in doubles from 1,
// bit for bit: its printed coefficients and matrices follow their last bits, and the
// extended-precision product of the other engines differs there for about one exponent in
// ten.
TEST(NormaSto, laFormaDobleConservaSusUltimosBits) {
    int distintas = 0;
    for (int p = 0; p <= 4; ++p)
        for (int i = 0; i < 200; ++i) {
            const double alfa = 0.3 + 0.137 * i;
            double factorial = 1.0;
            for (int k = 1; k <= 2 * p + 2; ++k) factorial *= static_cast<double>(k);
            const double esperada = std::sqrt(std::pow(2 * alfa, 2 * p + 3) / factorial);
            EXPECT_EQ(norma_sto(p, alfa, FactorialNorma::doble), esperada) << p << " " << alfa;
            distintas += norma_sto(p, alfa, FactorialNorma::extendido) != esperada;
        }
    EXPECT_GT(distintas, 0) << "the two forms no longer differ: the table does not show the fault";
}

// A power counts as whole only with no fractional part at all; values far beyond any
// integer type and the non-finite ones are decided without a conversion.
TEST(EsEntero, soloSinParteFraccionaria) {
    struct Caso {
        double x;
        bool entero;
    };
    const Caso casos[] = {
        {0.0, true},   {-0.0, true},         {3.0, true},   {-2.0, true},      {1e20, true}, {2.5, false},
        {1e-9, false}, {4.000000001, false}, {-0.5, false}, {HUGE_VAL, false}, {NAN, false},
    };
    for (const Caso& c : casos) EXPECT_EQ(es_entero(c.x), c.entero) << c.x;
}

}  // namespace
}  // namespace quorvex::motor
