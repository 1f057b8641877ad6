#include <dlfcn.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "motor_prueba.h"

namespace quorvex::prueba {
namespace {

using Entrada = void (*)();

Entrada carga(const char* ruta, const char* nombre) {
    void* biblioteca = dlopen(ruta, RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(biblioteca, nullptr) << dlerror();
    return biblioteca ? reinterpret_cast<Entrada>(dlsym(biblioteca, nombre)) : nullptr;
}

long descriptores_abiertos() {
    long n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

// The two probe engines, loaded by absolute path while a fresh folder is the current one.
class Guardia : public ::testing::Test {
protected:
    void SetUp() override {
        sondaA = carga(QUORVEX_PROBE_A, "ProbeA");
        sondaB = carga(QUORVEX_PROBE_B, "ProbeB");
        ASSERT_NE(sondaA, nullptr);
        ASSERT_NE(sondaB, nullptr);
    }
    static void orden(const std::string& texto) { escribe("Dat", texto + "\r\n"); }

    CarpetaActual carpeta;
    Entrada sondaA = nullptr;
    Entrada sondaB = nullptr;
};

TEST_F(Guardia, unFalloTerminaEnUnaNotaAlFinalDeRes) {
    orden("FALLO");
    const long antes = descriptores_abiertos();
    sondaA();
    EXPECT_EQ(descriptores_abiertos(), antes);
    EXPECT_EQ(lee("Res"), "linea 1\r\nlinea 2\r\n   \r\n *** fallo de prueba\r\n");
    EXPECT_TRUE(std::filesystem::exists("Dib"));
    EXPECT_EQ(lee("Dib"), "");
    EXPECT_EQ(lee("COF"), "limpieza\r\n");

    orden("BIEN");
    std::filesystem::remove("COF");
    sondaA();
    EXPECT_EQ(lee("Res"), "bien\r\n");
    EXPECT_FALSE(std::filesystem::exists("COF"));
}

TEST_F(Guardia, faltaDeMemoriaRegistroAbiertoYFaltaDeDat) {
    orden("MEMORIA");
    sondaA();
    EXPECT_EQ(lee("Res"), "   \r\n *** NO HAY MEMORIA SUFICIENTE\r\n");

    orden("ABIERTO");
    sondaA();
    EXPECT_EQ(lee("Res"), "abierto\r\n   \r\n *** fallo de prueba\r\n");

    escribe("Dib", "anterior\r\n");
    std::filesystem::remove("Dat");
    std::filesystem::remove("Res");
    sondaB();
    EXPECT_EQ(lee("Res"), "   \r\n *** Dat: el archivo no existe\r\n");
    EXPECT_EQ(lee("Dib"), "anterior\r\n") << "Dib was not written by this run";
    EXPECT_FALSE(std::filesystem::exists("Dat"));
}

TEST_F(Guardia, cadaMotorTieneSuPropiaLineaDeRelleno) {
    orden("CARACTER      3");
    sondaA();
    orden("CARACTER      1");
    sondaB();
    EXPECT_EQ(lee("Res"), " " + std::string(78, '-') + "\r\n");
    orden("CARACTER      9");
    sondaA();
    EXPECT_EQ(lee("Res"), " " + std::string(78, '*') + "\r\n");
}

// A value too wide for its field: the asterisks get a note in the run's language (in Spanish
// when there is no language file to ask); a widened field needs none.
TEST_F(Guardia, losAsteriscosLlevanUnaNota) {
    orden("ASTERISCOS");
    sondaA();
    EXPECT_EQ(lee("Res"), "*****\r\n   \r\n *** Los campos de asteriscos son valores que no caben en su formato\r\n");

    escribe("idioma.lng", "[Idioma]\r\nIdioma=English\r\n[English]\r\n1311=Asterisks: too wide\r\n");
    sondaB();
    EXPECT_EQ(lee("Res"), "*****\r\n   \r\n *** Asterisks: too wide\r\n");

    orden("ANCHO");
    sondaA();
    EXPECT_EQ(lee("Res"), "12345.0\r\n");
}

// "Res" is not yet written when the run fails on a missing "Dat": whatever holds the name (a
// link to a file outside, a fifo) is replaced by the note, never written through or waited on.
class GuardiaConResPlantado : public Guardia, public ::testing::WithParamInterface<bool> {};

TEST_P(GuardiaConResPlantado, laNotaReemplazaLoQueOcupaElNombre) {
    namespace fs = std::filesystem;
    fs::create_directory("fuera");
    escribe("fuera/victima", "intacto");
    if (GetParam()) {
        fs::create_symlink("fuera/victima", "Res");
    } else {
        ASSERT_EQ(::mkfifo("Res", 0600), 0);
    }
    sondaA();
    EXPECT_EQ(lee("fuera/victima"), "intacto");
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status("Res")));
    EXPECT_EQ(lee("Res"), "   \r\n *** Dat: el archivo no existe\r\n");
}

INSTANTIATE_TEST_SUITE_P(Guardia, GuardiaConResPlantado, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "enlace" : "fifo"); });

}  // namespace
}  // namespace quorvex::prueba
