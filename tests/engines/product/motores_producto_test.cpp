// The real engine libraries, loaded by name from the program folder through the
// workbench's loader, run in a fresh current folder.

#include <filesystem>

#include <gtest/gtest.h>

#include "motores_en_proceso.h"
#include "prueba_producto.h"

namespace quorvex::motor::producto {
namespace {

using prueba::lineas;

class MotoresProductoTest : public prueba::CarpetaMotor {
protected:
    CargadorMotores::PuntoEntrada cargar(const char* motor) {
        const auto r = cargador.resuelve(QString::fromLatin1(motor));
        EXPECT_NE(r.funcion, nullptr) << r.error.toStdString();
        return r.funcion;
    }
    CargadorMotores cargador{QStringList{QStringLiteral(QUORVEX_PROGRAM_DIR)}};
};

TEST_F(MotoresProductoTest, morvikCalculaHelioYEscribeDib) {
    const auto morvik = cargar("Morvik");
    ASSERT_NE(morvik, nullptr);
    prueba::helio("1.6875").escribir();
    morvik();
    const auto res = lineas("Res");
    ASSERT_FALSE(res.empty());
    EXPECT_TRUE(prueba::contiene_linea(res, "     J( 1, 1)=   1.0546875"));
    EXPECT_EQ(res.back(), " " + std::string(39, '<') + std::string(39, '>'));
    EXPECT_EQ(lineas("Dib")[0], "<1206> Helio     (PSO)");

    // A failing run returns normally with a note, and the next run is sound again.
    prueba::Entrada malo = prueba::hidrogeno();
    malo.base = {"0  1  9"};
    malo.escribir();
    morvik();
    EXPECT_EQ(lineas("Res").back().rfind(" *** ", 0), 0u);
    prueba::hidrogeno().escribir();
    morvik();
    EXPECT_TRUE(prueba::contiene_linea(lineas("Res"), "     H( 1, 1)=    -0.50000"));
}

TEST_F(MotoresProductoTest, zelvarCalculaConIntercambioYDibSoloAlDibujar) {
    const auto zelvar = cargar("Zelvar");
    ASSERT_NE(zelvar, nullptr);
    prueba::Entrada e = prueba::dos_p();
    e.tarea = "DIBUJAR DISTRIBUCION RADIAL";
    e.escribir();
    zelvar();
    EXPECT_TRUE(prueba::contiene_linea(lineas("Res"), "     K( 1, 2)=   0.0316406   "));
    EXPECT_EQ(lineas("Dib")[1], "PAO");

    // An unknown task is refused on every call: "XYZ" does not run the previous drawing again.
    e.tarea = "XYZ";
    e.escribir();
    std::filesystem::remove("Dib");
    zelvar();
    EXPECT_FALSE(std::filesystem::exists("Dib"));
    EXPECT_EQ(lineas("Res").back().rfind(" *** Dat, registros 6 y 7: tarea desconocida", 0), 0u)
        << lineas("Res").back();
}

// A power of r below the function's l is refused by both engines, for an energy and for a
// drawing: a note at the end of "Res", no energy, no drawing data.
TEST_F(MotoresProductoTest, potenciaMenorQueLSeRechaza) {
    struct Caso {
        const char* nombre;
        std::vector<std::string> base;
    };
    const Caso casos[] = {
        {"p de potencia 0", {"0  1.5  1", "1  1.5  2"}},
        {"d de potencia 1", {"1  1.5  3", "1  2  4"}},
        {"d de potencia 1.5", {"1  1.5  3", "1.5  1  8"}},
    };
    for (const char* motor : {"Morvik", "Zelvar"}) {
        const auto entrada = cargar(motor);
        ASSERT_NE(entrada, nullptr);
        for (const Caso& c : casos) {
            for (const char* tarea : {"CALCULAR ENERGIA", "DIBUJAR DISTRIBUCION RADIAL"}) {
                SCOPED_TRACE(std::string(motor) + ", " + c.nombre + ", " + tarea);
                prueba::Entrada e = prueba::dos_p();
                e.base = c.base;
                e.tarea = tarea;
                e.escribir();
                std::filesystem::remove("Dib");
                entrada();
                const auto res = lineas("Res");
                ASSERT_FALSE(res.empty());
                EXPECT_EQ(res.back().rfind(" *** ", 0), 0u) << res.back();
                EXPECT_NE(res.back().find("potencia de r menor que l"), std::string::npos) << res.back();
                for (const auto& l : res) EXPECT_EQ(l.find(")="), std::string::npos) << l;
                EXPECT_FALSE(std::filesystem::exists("Dib"));
            }
        }
        // the same functions with their powers raised to l are computed
        prueba::dos_p().escribir();
        entrada();
        EXPECT_NE(lineas("Res").back().rfind(" *** ", 0), 0u);
    }
}

// An occupied orbital that would hold no electron (every coefficient zero, a norm that
// overflows, or coefficients that cancel over two equal functions) is refused by both engines
// with a note naming it, before any energy or drawing is written. Counting it as an orbital
// of energy 0 would drop its electron from the total energy.
TEST_F(MotoresProductoTest, orbitalSinElectronSeRechazaNombrandolo) {
    struct Caso {
        const char* nombre;
        std::vector<std::string> base;
        std::string fila;  // of the 2s alpha orbital, the 1s ones being "1"
        const char* nota;
    };
    const Caso casos[] = {
        {"todo cero",
         {"0  1.6875  0", "1  1.2  0"},
         "0  0",
         "el orbital 2s (<1251>) tiene todos sus coeficientes nulos"},
        {"norma infinita", {"0  1.6875  0", "1  1.2  0"}, "0  1E300", "la norma del orbital 2s (<1251>) no es"},
        {"se anulan", {"0  1.6875  0", "0  1.6875  0"}, "1  -1", "la norma del orbital 2s (<1251>) no es"},
    };
    for (const char* motor : {"Morvik", "Zelvar"}) {
        const auto entrada = cargar(motor);
        ASSERT_NE(entrada, nullptr);
        for (const Caso& c : casos) {
            SCOPED_TRACE(std::string(motor) + ", " + c.nombre);
            prueba::Entrada e = prueba::helio("1.6875");
            e.z = " 3 ";
            e.alfa[1] = 1;
            e.base = c.base;
            e.filas_alfa = {"1  0", c.fila};
            e.filas_beta = {"1  0"};
            e.tarea = "DIBUJAR DISTRIBUCION RADIAL";
            e.escribir();
            std::filesystem::remove("Dib");
            entrada();
            const auto res = lineas("Res");
            ASSERT_FALSE(res.empty());
            EXPECT_EQ(res.back().rfind(std::string(" *** Dat: ") + c.nota, 0), 0u) << res.back();
            for (const auto& l : res) EXPECT_EQ(l.find(")="), std::string::npos) << l;
            EXPECT_FALSE(std::filesystem::exists("Dib"));
        }
    }
}

}  // namespace
}  // namespace quorvex::motor::producto
