// Whole runs of the five engine libraries from the program folder, with the shipped
// language file, compared byte for byte with recorded Res, Dib and COF. Each case is a
// folder tests/fixtures/dorados/<case>/ holding the input Dat and the files the run left; a
// print option added since the Dat was recorded is given to the run unmarked.
// The two time lines of the Hartree-Fock report (the lines that end in two acute accents)
// keep only their text up to the colon; nothing else is tolerated.
//
// To record the files again from the current build, after a change of output that is
// meant:  QUORVEX_REGRABAR_DORADOS=1 build/tests/engines/dorados_test [--gtest_filter=...]
// The run then writes Res, Dib and COF into the case folders instead of comparing.
#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "motor_prueba.h"
#include "motores_en_proceso.h"
#include "opciones_prueba.h"

namespace quorvex {
namespace {

namespace fs = std::filesystem;

const fs::path kDorados = fs::path(QUORVEX_FIXTURES_DIR) / "dorados";
const char* const kSalidas[] = {"Res", "Dib", "COF"};

using prueba::escribe;
using prueba::lee;

// Replaces the values of the time lines by a mark.
std::string sin_tiempos(const std::string& texto) {
    std::string r;
    std::size_t inicio = 0;
    while (inicio < texto.size()) {
        std::size_t fin = texto.find("\r\n", inicio);
        fin = fin == std::string::npos ? texto.size() : fin + 2;
        std::string linea = texto.substr(inicio, fin - inicio);
        const std::size_t dos_puntos = linea.find(':');
        if (linea.size() >= 4 && linea.compare(linea.size() - 4, 4, "\xB4\xB4\r\n") == 0 &&
            dos_puntos != std::string::npos)
            linea = linea.substr(0, dos_puntos + 1) + " (tiempo)\r\n";
        r += linea;
        inicio = fin;
    }
    return r;
}

// Where two texts first differ: the line number and both lines.
std::string primera_diferencia(const std::string& esperado, const std::string& obtenido) {
    std::istringstream a(esperado), b(obtenido);
    std::string la, lb;
    for (int n = 1;; ++n) {
        const bool hay_a = static_cast<bool>(std::getline(a, la));
        const bool hay_b = static_cast<bool>(std::getline(b, lb));
        if (!hay_a && !hay_b) return "same lines, different bytes";
        if (la != lb || hay_a != hay_b)
            return "line " + std::to_string(n) + "\n  recorded: [" + (hay_a ? la : "<end>") + "]\n  obtained: [" +
                   (hay_b ? lb : "<end>") + "]";
    }
}

struct Caso {
    const char* motor;
    const char* carpeta;
};

class Dorados : public ::testing::TestWithParam<Caso> {};

TEST_P(Dorados, reproduceLosArchivosGrabados) {
    const Caso caso = GetParam();
    const fs::path origen = kDorados / caso.carpeta;

    // The library is loaded from a copy in the case's own folder, so no value kept by an
    // earlier case's call (the task code, the subshell) reaches this one.
    prueba::CarpetaActual carpeta("dorados");
    const std::string biblioteca = std::string("lib") + caso.motor + ".so";
    fs::copy_file(fs::path(QUORVEX_PROGRAM_DIR) / biblioteca, biblioteca);
    fs::copy_file(fs::path(QUORVEX_PROGRAM_DIR) / "idioma.lng", "idioma.lng");
    CargadorMotores cargador{QStringList{QString::fromStdString(fs::current_path().string())}};
    const auto entrada = cargador.resuelve(QString::fromLatin1(caso.motor));
    ASSERT_NE(entrada.funcion, nullptr) << entrada.error.toStdString();
    escribe("Dat", prueba::completa_opciones(lee(origen / "Dat")));
    entrada.funcion();

    const bool regrabar = std::getenv("QUORVEX_REGRABAR_DORADOS") != nullptr;
    for (const char* nombre : kSalidas) {
        const bool hay = fs::exists(nombre);
        const std::string obtenido = hay ? sin_tiempos(lee(nombre)) : std::string();
        if (regrabar) {
            std::error_code error;
            fs::remove(origen / nombre, error);
            if (hay) escribe(origen / nombre, obtenido);
            continue;
        }
        ASSERT_EQ(hay, fs::exists(origen / nombre)) << caso.carpeta << "/" << nombre << ": presence differs";
        if (!hay) continue;
        const std::string esperado = lee(origen / nombre);
        EXPECT_TRUE(obtenido == esperado)
            << caso.carpeta << "/" << nombre << ": " << primera_diferencia(esperado, obtenido);
    }
}

// UHF: four atoms and xenon's 1963 single zeta for energies, an open shell with every
// print option on, a drawing, and xenon's coefficient run (which writes COF); the product
// engines on xenon with those coefficients; the analytic engines on xenon.
INSTANTIATE_TEST_SUITE_P(Motores, Dorados,
                         ::testing::Values(Caso{"UHF", "uhf_xe_dz"}, Caso{"UHF", "uhf_kr_dz"}, Caso{"UHF", "uhf_fe_dz"},
                                           Caso{"UHF", "uhf_c_dz"}, Caso{"UHF", "uhf_xe_sz"},
                                           Caso{"UHF", "uhf_o_dz_impresion"}, Caso{"UHF", "uhf_c_dz_dibujo"},
                                           Caso{"UHF", "uhf_xe_dz_coeficientes"}, Caso{"Morvik", "morvik_xe_dz"},
                                           Caso{"Zelvar", "zelvar_xe_dz"}, Caso{"Morvik", "morvik_xe_dz_dibujo"},
                                           Caso{"Zelvar", "zelvar_xe_dz_dibujo"}, Caso{"Tovin", "tovin_xe"},
                                           Caso{"Kavro", "kavro_xe"}, Caso{"Tovin", "tovin_xe_dibujo"},
                                           Caso{"Kavro", "kavro_xe_dibujo"}),
                         [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.carpeta); });

}  // namespace
}  // namespace quorvex
