// Every engine, loaded for real from the program folder, refuses an input the workbench would
// never write, on every call and whatever the call before it ran: "Res" ends in a note and
// holds no result, the Hartree-Fock engine's "COF" holds no orbitals, and the same engine
// then runs a sound input again.
#include <fstream>
#include <string>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "cargador_motores.h"
#include "carpeta_temporal.h"
#include "entradas_motores.h"

namespace quorvex {
namespace {

using namespace prueba;

struct Caso {
    const char* nombre;
    int familias;
    // Records changed in helium's input: index from 0, new text; a text "-" removes it.
    std::vector<std::pair<std::size_t, std::string>> cambios;
    std::vector<const char*> nota;  // what the note names
};

const Caso kCasos[] = {
    {"zCero", todas, {{2, " 0 "}}, {"carga nuclear", " 0 "}},
    {"zNegativa", todas, {{2, "-5 "}}, {"carga nuclear", "-5"}},
    {"z55", todas, {{2, " 55"}}, {"carga nuclear", "55", "1 a 54"}},
    {"z999", todas, {{2, "999"}}, {"carga nuclear", "999"}},
    {"unidadDesconocida", todas, {{1, "Parsec"}}, {"unidad", "Pars"}},
    {"nanometrosSinConversion", producto | hf, {{1, " nm "}}, {"unidad", " nm "}},
    {"tareaDesconocida", todas, {{5, "CALCULAR TODO"}}, {"tarea desconocida", "CALCULAR TODO"}},
    {"tareaEnMinusculas", todas, {{5, "calcular energia"}}, {"tarea desconocida"}},
    {"coeficientesFueraDelHF", analitica | producto, {{5, "CALCULAR COEFICIENTES"}}, {"tarea desconocida"}},
    {"subcapaDesconocida", todas, {{6, "ORBITAL 9z"}}, {"subcapa", "9z"}},
    {"dibujoSinSubcapa", todas, {{5, "DIBUJAR FUNCION RADIAL"}}, {"subcapa"}},
    {"cargaNetaMayorQueZ", todas, {{3, " 3 "}}, {"carga neta", "3", "2 electrones"}},
    {"cargaNetaQueNoCuadra", todas, {{3, "-1 "}}, {"carga neta", "-1"}},
    {"ocupacion99", analitica, {{7, " 99"}}, {"1s", "99", "0 a 2"}},
    {"ocupacionNegativa", analitica, {{7, " -3"}, {8, " 5 "}}, {"1s", "-3"}},
    {"ocupacionDeD", analitica, {{7, " 0 "}, {12, " 11"}}, {"3d", "11", "0 a 10"}},
    {"registroDeMas", todas, {{99, "1 2 3"}}, {"registros"}},
    {"sinFunciones", producto | hf, {{10, " 0 "}}, {"funciones de base", " 0 ", "1 a 249"}},
    {"funcionesDeMas", producto | hf, {{10, " 250 "}}, {"funciones de base", "250"}},
    {"304FuncionesYUnaLinea", producto | hf, {{10, " 304 "}}, {"funciones de base", "304"}},
    {"cuentaMayorQueLasLineas", producto | hf, {{10, " 3 "}}, {"3 funciones de base", "registros"}},
    {"cuentaMenorQueLasLineas",
     producto | hf,
     {{10, " 2 "}, {11, repetido("0  1.6875  0", 3)}},
     {"2 funciones de base", "registros"}},
    {"memoriaDeTrabajo", hf, {{10, " 200 "}, {11, repetido("0  1.6875  0", 200)}}, {"200 funciones", "GB"}},
    {"memoriaDeTrabajoProducto",
     producto,
     {{10, " 200 "}, {11, repetido("0  1.6875  0", 200)}, {12, fila(200)}, {13, fila(200)}},
     {"200 funciones", "GB"}},
    {"exponenteNoFinito", producto | hf, {{11, "0  inf  0"}}, {"registro 12", "inf"}},
    {"exponenteNaN", producto | hf, {{11, "0  nan  0"}}, {"registro 12", "nan"}},
    {"coeficienteNoFinito", producto, {{12, "inf"}}, {"registro 13", "inf"}},
    {"convergenciaNoFinita", hf, {{12, "100  nan  1  0"}}, {"registro 13", "nan"}},
    {"amortiguacionNoFinita", hf, {{12, "100  1E-07  inf  0"}}, {"registro 13", "inf"}},
    {"amortiguacionMayorQue1", hf, {{12, "100  1E-07  1.5  0"}}, {"amortiguacion", "1.5", "0 a 1"}},
    {"sinIteraciones", hf, {{12, "0  1E-07  1  0"}}, {"iteraciones", "0", "1 a 1000"}},
    {"iteracionesDeMas", hf, {{12, "2000000000  1E-07  1  0"}}, {"iteraciones", "2000000000"}},
    {"inicioDeAmortiguacionNegativo", hf, {{12, "100  1E-07  1  -1"}}, {"amortiguacion", "-1"}},
};

void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

class ReglasDeEntrada : public ::testing::TestWithParam<std::tuple<Motor, Caso>> {
protected:
    void SetUp() override { escribe_idioma(); }

    static void escribe_dat(const std::vector<std::string>& registros) {
        std::string t;
        for (const std::string& r : registros)
            if (r != "-") t += r + "\r\n";
        std::ofstream("Dat", std::ios::binary) << t;
    }

    prueba::CarpetaTemporalActual carpeta;
    CargadorMotores cargador{{QStringLiteral(QUORVEX_PROGRAM_DIR)}};
};

TEST_P(ReglasDeEntrada, rechazaConUnaNotaEnCadaLlamada) {
    const auto& [motor, c] = GetParam();
    if (!(c.familias & motor.familia)) GTEST_SKIP() << "the record does not exist for this engine";
    const auto entrada = cargador.resuelve(QString::fromLatin1(motor.nombre));
    ASSERT_NE(entrada.funcion, nullptr) << entrada.error.toStdString();

    // A sound run first, so that nothing of it may stand in for the refused input.
    const std::vector<std::string> bueno = helio(motor);
    escribe_dat(bueno);
    entrada.funcion();
    const std::string res_bueno = sin_tiempos(lee("Res"));
    ASSERT_NE(res_bueno.find(std::string(39, '<') + std::string(39, '>')), std::string::npos) << res_bueno;

    std::vector<std::string> malo = bueno;
    for (const auto& [i, texto] : c.cambios) {
        if (i >= malo.size()) {
            malo.push_back(texto);
        } else {
            malo[i] = texto;
        }
    }
    escribe_dat(malo);
    entrada.funcion();

    const std::string res = lee("Res");
    const auto ls = lineas(res);
    ASSERT_GE(ls.size(), 2u) << res;
    EXPECT_EQ(ls[ls.size() - 2], "   ");
    EXPECT_EQ(ls.back().rfind(" *** ", 0), 0u) << res;
    for (const char* t : c.nota) EXPECT_NE(ls.back().find(t), std::string::npos) << ls.back() << " / " << t;
    EXPECT_EQ(res.find(std::string(39, '<')), std::string::npos) << "a result was computed:\n" << res;
    if (motor.familia == hf) {
        EXPECT_EQ(lineas(lee("COF")), (std::vector<std::string>{"      0", "      0"}));
    }

    // The engine goes on: the sound input gives its results again.
    escribe_dat(bueno);
    entrada.funcion();
    EXPECT_EQ(sin_tiempos(lee("Res")), res_bueno);
}

INSTANTIATE_TEST_SUITE_P(Motores, ReglasDeEntrada,
                         ::testing::Combine(::testing::ValuesIn(kMotores), ::testing::ValuesIn(kCasos)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).nombre) + "_" + std::get<1>(info.param).nombre;
                         });

}  // namespace
}  // namespace quorvex
