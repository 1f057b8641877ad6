// The single-zeta table end to end: the code-2 list of a closed-shell ground state, written
// as the engine input of an antisymmetrized product with every ground-state slot occupied
// in both spins, computed by Zelvar. The tabulated exponents minimise the energy of that
// determinant, so the virial ratio -V/T lies close to 2.

#include <cmath>

#include <QFile>

#include <gtest/gtest.h>

#include "bases.h"
#include "carpeta_temporal.h"
#include "comun.h"
#include "configuracion.h"
#include "datos_motor.h"
#include "datos_preparados.h"
#include "entrada_prueba.h"
#include "idioma_prueba.h"
#include "puertos_falsos.h"
#include "zelvar.h"

namespace quorvex {
namespace {

using motor::producto::Matriz;
using motor::producto::MotorZelvar;

// Used as the orbital coefficients: column k selects function k alone, so each basis function
// enters as one orbital. Indices start at 1.
MatrizReal identidad(int n) {
    MatrizReal m(n, n);
    for (int k = 1; k <= n; ++k) m(k, k) = 1;
    return m;
}

// T = sum over the orbitals of both spins of c^T T c.
double cinetica(const motor::producto::DatosProducto& d) {
    double t = 0;
    // INPQ_F gives a position counted from 1 in the packed kinetic matrix, hence the - 1. The sum
    // is the kinetic energy only when the columns are orthonormal, so the caller passes the
    // engine's data after the run, not the identity written as input.
    for (const Matriz* c : {&d.coef_alfa, &d.coef_beta})
        for (int a = 1; a <= c->columnas(); ++a)
            for (int p = 1; p <= d.num_funciones; ++p)
                for (int q = 1; q <= d.num_funciones; ++q)
                    t += (*c)(p, a) * (*c)(q, a) * d.matriz_cinetica[motor::INPQ_F(p, q) - 1];
    return t;
}

struct Resultado {
    double energia;
    double cinetica;
};

// Builds the state, its basis list and the input file in that order, then runs the engine. It
// suits closed shells only, since each spatial function is filled with both spins.
Resultado calculaFundamental(int z) {
    prueba::CarpetaTemporalActual carpeta;
    EstadoWorkbench estado;
    estado.rutaIdioma = prueba::copiaIdiomaPrueba(carpeta.ruta());
    estado.idiomaActual = QStringLiteral("Español");
    DatosAtomo& a = estado.atomoActual;
    a.metodo = "PSO";
    a.unidades = "Bohr";
    a.tarea = QStringLiteral("CALCULAR ENERGIA");
    a.alcance = QStringLiteral("ATOMO COMPLETO");
    a.cargaNuclear = static_cast<std::int16_t>(z);
    a.ocupacion = prueba::fundamentalDe(z);
    for (int i = 1; i <= kSubcapas; ++i)
        estado.cajas.ponCaja(i, QString::number(a.ocupacion[static_cast<std::size_t>(i)]));
    estado.antisimetrizadoPSO = true;
    estado.baseProductoOrbitales.basepred = true;
    estado.baseProductoOrbitales.tipobase = kBaseSZClementi;

    prueba::PuertoMensajesFalso puerto;
    // The atom is in its ground state, so the table covers it and no message may appear.
    base_szclementi(estado, puerto, estado.baseProductoOrbitales.nfb, estado.baseProductoOrbitales.fb);
    EXPECT_TRUE(puerto.mensajes.empty());
    // One orbital per basis function: neon has 1s, 2s and three 2p, so g is 5, and 5 alfa plus 5
    // beta electrons make its 10.
    const int g = estado.baseProductoOrbitales.nfb;
    a.coefAlfa = a.coefBeta = identidad(g);
    estado.nElecAlfa = estado.nElecBeta = static_cast<std::int16_t>(g);

    EXPECT_EQ(compruebaEntradaMotor(estado), std::nullopt);
    const auto escrito = prepara_y_escribe_datos(estado, carpeta.archivo(QStringLiteral("Dat")));
    EXPECT_TRUE(escrito.ok) << escrito.error.toStdString();

    // Nothing from estado is handed to the engine, so the electron counts checked below show that
    // the written file reached it.
    MotorZelvar motor;
    EXPECT_NO_THROW(motor.ejecutar());
    EXPECT_EQ(motor.datos.num_alfa, g);
    EXPECT_EQ(motor.datos.num_beta, g);
    return {motor.datos.energia_total, cinetica(motor.datos)};
}

// With the exponent 27/16 = 1.6875 the helium energy is -(27/16)^2 = -2.84765625 and T is the same
// number with a plus sign. V = E - T is then exactly -2T.
TEST(Virial, helioCumpleElTeoremaExactamente) {
    const Resultado r = calculaFundamental(2);
    EXPECT_NEAR(r.energia, -2.84765625, 1e-12);
    EXPECT_NEAR(r.cinetica, 2.84765625, 1e-12);
    EXPECT_NEAR(-(r.energia - r.cinetica) / r.cinetica, 2.0, 1e-12);
}

struct CasoVirial {
    const char* nombre;
    int z;
    double desviacion;  // -V/T - 2 from an independent calculation over the same exponents
};
// GoogleTest finds this overload through the namespace of CasoVirial and prints the name instead
// of the raw bytes.
void PrintTo(const CasoVirial& c, std::ostream* os) { *os << c.nombre; }

class Virial : public ::testing::TestWithParam<CasoVirial> {};
TEST_P(Virial, cocienteCercaDeDos) {
    const Resultado r = calculaFundamental(GetParam().z);
    const double cociente = -(r.energia - r.cinetica) / r.cinetica;
    // The tolerance is below the size of every listed deviation; the smallest, 2.247031e-6 for Xe,
    // is over twice as large. A ratio of exactly 2 would therefore fail: the test pins the
    // deviation itself.
    EXPECT_NEAR(cociente - 2.0, GetParam().desviacion, 1e-6);
}
// The lambda turns nombre into the test suffix, so names must be unique and hold only characters
// valid in an identifier.
INSTANTIATE_TEST_SUITE_P(CapasCerradas, Virial,
                         ::testing::Values(CasoVirial{"Be", 4, 6.788141e-6}, CasoVirial{"Ne", 10, 3.583025e-6},
                                           CasoVirial{"Mg", 12, 2.250822e-6}, CasoVirial{"Ar", 18, 4.048650e-6},
                                           CasoVirial{"Ca", 20, -1.444247e-5}, CasoVirial{"Zn", 30, -1.192402e-4},
                                           CasoVirial{"Kr", 36, -9.253192e-5}, CasoVirial{"Sr", 38, -6.255924e-6},
                                           CasoVirial{"Cd", 48, 2.555465e-6}, CasoVirial{"Xe", 54, 2.247031e-6}),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace quorvex
