#include "metodos.h"

#include <gtest/gtest.h>

namespace quorvex {
namespace {

// Every atom-window option has exactly one row, with an engine; no row claims an option
// the window does not have.
TEST(Metodos, cadaOpcionTieneUnaFilaConSuMotor) {
    for (int opcion = 1; opcion <= kOpcionesMetodo; ++opcion) {
        int filas = 0;
        for (const Metodo& m : metodos()) filas += m.opcion == opcion ? 1 : 0;
        EXPECT_EQ(filas, 1) << opcion;
        const Metodo* m = metodoDeOpcion(opcion);
        ASSERT_NE(m, nullptr) << opcion;
        EXPECT_NE(m->motor, nullptr) << opcion;
        EXPECT_EQ(esAnalitico(*m), m->dialogo == DialogoMetodo::ninguno) << opcion;
    }
    for (const Metodo& m : metodos()) EXPECT_LE(m.opcion, kOpcionesMetodo) << m.codigo;
    EXPECT_EQ(metodoDeOpcion(0), nullptr);
    EXPECT_EQ(metodoDeOpcion(kOpcionesMetodo + 1), nullptr);
}

// The record's code and the antisymmetrization flag choose the row; the drawing-only code
// is known to the drawing reader but is no option.
TEST(Metodos, elCodigoYLaAntisimetrizacionEligenLaFila) {
    struct Caso {
        const char* codigo;
        bool antisimetrizado;
        int opcion;
    };
    for (const Caso& c : {Caso{"IND", true, 1}, Caso{"STO", false, 2}, Caso{"PSO", false, 3}, Caso{"PSO", true, 4},
                          Caso{"UHF", true, 5}, Caso{"PAO", false, 1}, Caso{"   ", false, 1}})
        EXPECT_EQ(metodoDe(FixedText<3>(c.codigo), c.antisimetrizado).opcion, c.opcion) << c.codigo;
    ASSERT_NE(metodoDeCodigo(QStringView(u"PAO")), nullptr);
    EXPECT_EQ(metodoDeCodigo(QStringView(u"PAO"))->dibujo, CuerpoDibujo::base);
    EXPECT_EQ(metodoDeCodigo(QStringView(u"XYZ")), nullptr);
    EXPECT_STREQ(metodoDeDatos(CuerpoDatos::hartreeFock).codigo, "UHF");
}

}  // namespace
}  // namespace quorvex
