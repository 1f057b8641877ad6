// The real libTovin.so and libKavro.so from the program folder, loaded by name through the
// workbench's engine loader, run in a temporary folder.
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <QString>

#include <gtest/gtest.h>

#include "motores_en_proceso.h"
#include "prueba_analitico.h"

namespace quorvex {
namespace {

// Loads the two engine libraries through the loader, feeds each a hydrogen input and compares the
// whole "Res" with its reference file. The fixture writes a small language file first, and corre
// then writes the input, calls the engine and reads its output. The engines take turns twice, so
// that state left by one run would show in the next. A separate test parses the program's own
// idioma.lng and checks the keys in both language sections.
class MotoresAnaliticosExtremo : public ::testing::Test {
protected:
    void SetUp() override { prueba::escribe_idioma_prueba({1100, 1110}); }

    // Runs hydrogen, code 1, through the engine and returns "Res".
    std::string corre(const char* motor, const char* metodo) {
        const auto entrada = cargador.resuelve(QString::fromLatin1(motor));
        EXPECT_NE(entrada.funcion, nullptr) << entrada.error.toStdString();
        if (entrada.funcion == nullptr) return {};
        prueba::Entrada e;
        e.metodo = metodo;
        prueba::escribe_dat(e);
        entrada.funcion();
        return prueba::lee("Res");
    }

    // Declared before the loader, so the current folder is already switched when SetUp writes the
    // language file, and it outlives the loader on teardown.
    prueba::CarpetaActual carpeta;
    CargadorMotores cargador{{QStringLiteral(QUORVEX_PROGRAM_DIR)}};
};

TEST_F(MotoresAnaliticosExtremo, cadaBibliotecaReproduceSuReferenciaSinCompartirEstado) {
    const std::string tovin = prueba::lee_fixture("tovin_h_energia.res");
    const std::string kavro = prueba::lee_fixture("kavro_h_energia.res");
    EXPECT_EQ(corre("Tovin", "IND"), tovin);
    EXPECT_EQ(corre("Kavro", "STO"), kavro);
    EXPECT_EQ(corre("Tovin", "IND"), tovin);
    EXPECT_EQ(corre("Kavro", "STO"), kavro);
}

TEST(IdiomaDistribuido, llevaLasClavesDeLosMotoresAnaliticosEnAmbasSecciones) {
    std::ifstream f(QUORVEX_PROGRAM_DIR "/idioma.lng", std::ios::binary);
    ASSERT_TRUE(f) << "no idioma.lng in the program folder";
    std::map<std::string, std::set<int>> claves;
    std::string seccion;
    std::string linea;
    while (std::getline(f, linea)) {
        if (!linea.empty() && linea.back() == '\r') linea.pop_back();
        if (!linea.empty() && linea.front() == '[') {
            seccion = linea;
            continue;
        }
        const auto igual = linea.find('=');
        // A key with nothing after '=' counts as absent, so "1100=" makes the check below fail.
        if (igual == std::string::npos || igual + 1 == linea.size()) continue;
        const std::string clave = linea.substr(0, igual);
        if (clave.find_first_not_of("0123456789") == std::string::npos) claves[seccion].insert(std::stoi(clave));
    }
    std::set<int> necesarias{1100, 1110, 1227, 1228, 1229, 1230, 1231, 1232, 1233, 1234};
    for (int k = 1000; k <= 1053; ++k) necesarias.insert(k);
    for (int k = 1200; k <= 1223; ++k) necesarias.insert(k);
    for (const char* s : {"[Espa\xF1ol]", "[English]"}) {
        // operator[] gives an empty set for a section that is not in the file, so a missing
        // section reports each key as a failure.
        for (int k : necesarias) EXPECT_TRUE(claves[s].count(k)) << s << " " << k;
    }
}

}  // namespace
}  // namespace quorvex
