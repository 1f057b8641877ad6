// Failures inside either analytic engine: the call returns, "Res" ends with a note that names
// the cause, no file stays open, and the next run is clean.
#include <algorithm>
#include <array>
#include <filesystem>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "kavro.h"
#include "prueba_analitico.h"
#include "reserva_registros.h"
#include "tovin.h"

namespace quorvex::motor::analitico {
namespace {

// One run of a fresh instance of engine M with the carry-over `arrastre`, through the
// engines' runner; the carry-over the run leaves is kept for the next.
template <class M>
void corre(Arrastre& arrastre, bool falta_memoria) noexcept {
    const FaltaMemoriaSimulada falta(falta_memoria);
    M motor{std::move(arrastre)};
    correr_motor(motor);
    arrastre = std::move(motor.arrastre);
}

struct Motor {
    const char* nombre;
    void (*correr)(Arrastre&, bool) noexcept;
    const char* metodo;
    const char* referencia;  // "Res" of hydrogen, code 1
    std::size_t lineas_cabecera;
};

const Motor kMotores[] = {
    {"Tovin", corre<tovin::MotorTovin>, "IND", "tovin_h_energia.res", 17},
    {"Kavro", corre<kavro::MotorKavro>, "STO", "kavro_h_energia.res", 16},
};

struct CasoFallo {
    const char* nombre;
    std::vector<std::pair<std::size_t, std::string>> cambios;  // records replaced in hydrogen's "Dat"
    std::size_t registros = 18;                                // records kept; 0: no "Dat"
    bool sin_idioma = false;
    bool falta_memoria = false;
    std::vector<std::string> nota;  // texts the note names
    int lineas_antes = 0;           // lines of "Res" before the note; -1: the whole header
};

const CasoFallo kCasos[] = {
    {"sinIdioma", {}, 18, true, false, {"idioma.lng"}, 0},
    {"sinDat", {}, 0, false, false, {"Dat"}, 0},
    {"cargaIlegible", {{2, "1a "}}, 18, false, false, {"Dat", "1a"}, 0},
    {"datCortado", {}, 12, false, false, {"Dat", "13"}, 12},
    {"sinMemoria", {}, 18, false, true, {"NO HAY MEMORIA SUFICIENTE"}, -1},
    {"tareaDesconocida", {{5, "CALCULAR COEFICIENTES"}}, 18, false, false, {"tarea desconocida"}, 0},
    {"dibujoSinSubcapa", {{5, "DIBUJAR FUNCION RADIAL"}}, 18, false, false, {"subcapa"}, 0},
    {"cargaNula", {{2, " 0 "}}, 18, false, false, {"carga nuclear"}, 0},
    {"cargaNegativa", {{2, " -1"}}, 18, false, false, {"carga nuclear", "-1"}, 0},
};

void PrintTo(const Motor& m, std::ostream* os) { *os << m.nombre; }
void PrintTo(const CasoFallo& c, std::ostream* os) { *os << c.nombre; }

class FalloAnalitico : public ::testing::TestWithParam<std::tuple<Motor, CasoFallo>> {
protected:
    void SetUp() override { prueba::escribe_idioma_prueba({1100, 1110}); }
    prueba::CarpetaActual carpeta;
};

TEST_P(FalloAnalitico, terminaResConUnaNotaYVuelve) {
    const auto& [motor, c] = GetParam();
    prueba::Entrada entrada;
    entrada.metodo = motor.metodo;
    std::vector<std::string> registros = prueba::registros(entrada);
    for (const auto& [i, texto] : c.cambios) registros[i] = texto;
    registros.resize(c.registros);
    if (!registros.empty()) prueba::escribe_registros(registros);
    if (c.sin_idioma) std::filesystem::remove("idioma.lng");

    Arrastre arrastre;
    const int abiertos = prueba::descriptores_abiertos();
    motor.correr(arrastre, c.falta_memoria);
    EXPECT_EQ(prueba::descriptores_abiertos(), abiertos);
    EXPECT_EQ(std::filesystem::exists("Dat"), !registros.empty());

    const auto res = prueba::lineas(prueba::lee("Res"));
    const std::size_t antes = c.lineas_antes < 0 ? motor.lineas_cabecera : static_cast<std::size_t>(c.lineas_antes);
    ASSERT_EQ(res.size(), antes + 2);
    EXPECT_EQ(res[res.size() - 2], "   ");
    const std::string& nota = res.back();
    EXPECT_EQ(nota.rfind(" *** ", 0), 0u) << nota;
    for (const std::string& t : c.nota) EXPECT_NE(nota.find(t), std::string::npos) << nota << " / " << t;

    // the engine is still usable
    prueba::escribe_idioma_prueba({1100, 1110});
    prueba::escribe_dat(entrada);
    motor.correr(arrastre, false);
    EXPECT_EQ(prueba::lee("Res"), prueba::lee_fixture(motor.referencia));
}

INSTANTIATE_TEST_SUITE_P(Casos, FalloAnalitico,
                         ::testing::Combine(::testing::ValuesIn(kMotores), ::testing::ValuesIn(kCasos)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).nombre) + "_" + std::get<1>(info.param).nombre;
                         });

// Z beyond the periodic table the workbench offers is refused, with nothing computed.
TEST(MotoresAnaliticos, unZMayorQue54SeRechaza) {
    prueba::CarpetaActual carpeta;
    prueba::escribe_idioma_prueba({1100, 1110});
    for (const Motor& motor : kMotores) {
        prueba::Entrada e;
        e.metodo = motor.metodo;
        e.z = 55;
        e.carga = 54;
        e.reemplazos = {{5, " 0"}};  // one electron, read as not excited
        prueba::escribe_dat(e);
        Arrastre arrastre;
        motor.correr(arrastre, false);
        EXPECT_EQ(prueba::lineas(prueba::lee("Res")),
                  (std::vector<std::string>{"   ", " *** Dat, registro 3: la carga nuclear 55 esta fuera de 1 a 54"}))
            << motor.nombre;
    }
}

// A subshell to which Slater's rules give no bound orbital (Z - s <= 0) refuses the run with
// a note that names it and its effective charge, for a calculation and for a drawing.
TEST(MotoresAnaliticos, kavroRechazaUnaSubcapaSinOrbitalLigado) {
    struct Caso {
        const char* nombre;
        int z, carga;
        std::array<int, 11> ocupacion;
        const char* alcance;
        const char* nota;
    };
    const Caso casos[] = {
        {"He2-", 2, -2, {2, 2}, "ATOMO COMPLETO", " *** <1300> 2s (<1301> Z - s = -0.05)"},
        {"C48-",
         6,
         -48,
         {2, 2, 6, 2, 6, 10, 2, 6, 10, 2, 6},
         "ATOMO COMPLETO",
         " *** <1300> 3s (<1301> Z - s = -5.25)"},
        {"H- 2s vacia", 1, -1, {2}, "ORBITAL 2s", " *** <1300> 2s (<1301> Z - s = -0.35)"},
    };
    prueba::CarpetaActual carpeta;
    prueba::escribe_idioma_prueba({1100, 1110, 1300, 1301});
    for (const Caso& c : casos) {
        for (const char* tarea : {"CALCULAR ENERGIA", "DIBUJAR DISTRIBUCION RADIAL"}) {
            SCOPED_TRACE(std::string(c.nombre) + ", " + tarea);
            prueba::Entrada e;
            e.metodo = "STO";
            e.z = c.z;
            e.carga = c.carga;
            e.ocupacion = c.ocupacion;
            e.tarea = tarea;
            e.alcance = c.alcance;
            prueba::escribe_dat(e);
            std::filesystem::remove("Dib");
            kavro::MotorKavro kavro;
            correr_motor(kavro);
            const auto res = prueba::lineas(prueba::lee("Res"));
            ASSERT_GE(res.size(), 2u);
            EXPECT_EQ(res.back(), c.nota);
            for (const auto& l : res) {
                EXPECT_EQ(l.find("<1230>"), std::string::npos) << l;  // no energy
                EXPECT_EQ(l.find("exp("), std::string::npos) << l;    // no orbital
            }
            EXPECT_FALSE(std::filesystem::exists("Dib"));
        }
    }
}

// The neutral atom's subshells filled in the order 1s 2s 2p 3s 3p 4s 3d 4p 5s 4d 5p.
std::array<int, 11> llenado(int z) {
    constexpr int kOrden[] = {1, 2, 3, 4, 5, 7, 6, 8, 10, 9, 11};
    constexpr int kCapacidad[] = {0, 2, 2, 6, 2, 6, 10, 2, 6, 10, 2, 6};
    std::array<int, 11> o{};
    for (int i : kOrden) {
        o[static_cast<std::size_t>(i - 1)] = std::min(z, kCapacidad[i]);
        z -= o[static_cast<std::size_t>(i - 1)];
    }
    return o;
}

// Every formula line, of every charge up to 54 in every unit, holds its numbers: a field
// that cannot take its value in either layout is widened, never filled with asterisks.
TEST(MotoresAnaliticos, ningunaFormulaConAsteriscos) {
    prueba::CarpetaActual carpeta;
    prueba::escribe_idioma_prueba({1100, 1110});
    for (const Motor& motor : kMotores) {
        for (const char* unidades : {"Bohr", "Angs", " nm "}) {
            for (int z = 1; z <= 54; ++z) {
                prueba::Entrada e;
                e.metodo = motor.metodo;
                e.unidades = unidades;
                e.z = z;
                // Tovin: all eleven subshells; Kavro: the neutral atom
                e.ocupacion = std::string(motor.nombre) == "Tovin" ? llenado(54) : llenado(z);
                e.carga = z - std::accumulate(e.ocupacion.begin(), e.ocupacion.end(), 0);
                prueba::escribe_dat(e);
                Arrastre arrastre;
                motor.correr(arrastre, false);
                int formulas = 0;
                for (std::string l : prueba::lineas(prueba::lee("Res"))) {
                    if (l.find(" -> ") == std::string::npos || l.find("exp(-") == std::string::npos) continue;
                    ++formulas;
                    for (const std::string fijo : {"r**", " * "}) {
                        for (std::size_t p = l.find(fijo); p != std::string::npos; p = l.find(fijo))
                            l.erase(p, fijo.size());
                    }
                    EXPECT_EQ(l.find('*'), std::string::npos)
                        << motor.nombre << " Z " << z << " " << unidades << ": " << l;
                }
                EXPECT_GT(formulas, 0) << motor.nombre << " Z " << z << " " << unidades;
            }
        }
    }
}

}  // namespace
}  // namespace quorvex::motor::analitico
