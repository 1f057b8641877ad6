#include <dlfcn.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "archivos_prueba.h"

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
    static void orden(const std::string& texto) { escribe_bytes("Dat", texto + "\r\n"); }

    CarpetaTemporalActual carpeta;
    Entrada sondaA = nullptr;
    Entrada sondaB = nullptr;
};

TEST_F(Guardia, unFalloTerminaEnUnaNotaAlFinalDeRes) {
    orden("FALLO");
    const long antes = descriptores_abiertos();
    sondaA();
    EXPECT_EQ(descriptores_abiertos(), antes);
    EXPECT_EQ(lee_bytes("Res"), "linea 1\r\nlinea 2\r\n   \r\n *** fallo de prueba\r\n");
    EXPECT_TRUE(std::filesystem::exists("Dib"));
    EXPECT_EQ(lee_bytes("Dib"), "");
    EXPECT_EQ(lee_bytes("COF"), "limpieza\r\n");

    orden("BIEN");
    std::filesystem::remove("COF");
    sondaA();
    EXPECT_EQ(lee_bytes("Res"), "bien\r\n");
    EXPECT_FALSE(std::filesystem::exists("COF"));
}

TEST_F(Guardia, faltaDeMemoriaRegistroAbiertoYFaltaDeDat) {
    orden("MEMORIA");
    sondaA();
    EXPECT_EQ(lee_bytes("Res"), "   \r\n *** NO HAY MEMORIA SUFICIENTE\r\n");

    orden("ABIERTO");
    sondaA();
    EXPECT_EQ(lee_bytes("Res"), "abierto\r\n   \r\n *** fallo de prueba\r\n");

    escribe_bytes("Dib", "anterior\r\n");
    std::filesystem::remove("Dat");
    std::filesystem::remove("Res");
    sondaB();
    EXPECT_EQ(lee_bytes("Res"), "   \r\n *** Dat: el archivo no existe\r\n");
    EXPECT_EQ(lee_bytes("Dib"), "anterior\r\n") << "Dib was not written by this run";
    EXPECT_FALSE(std::filesystem::exists("Dat"));
}

TEST_F(Guardia, cadaMotorTieneSuPropiaLineaDeRelleno) {
    orden("CARACTER      3");
    sondaA();
    orden("CARACTER      1");
    sondaB();
    EXPECT_EQ(lee_bytes("Res"), " " + std::string(78, '-') + "\r\n");
    orden("CARACTER      9");
    sondaA();
    EXPECT_EQ(lee_bytes("Res"), " " + std::string(78, '*') + "\r\n");
}

}  // namespace
}  // namespace quorvex::prueba
