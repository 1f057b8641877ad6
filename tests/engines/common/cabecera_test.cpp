// The records every product and Hartree-Fock input shares after its header: the slot
// flags and the configuration they give.
#include <array>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "archivos_prueba.h"
#include "cabecera.h"
#include "runtime.h"

namespace quorvex::motor {
namespace {

constexpr int kDat = 5;

TEST(BanderasEspin, cadaBanderaNoNulaEsUnElectronDeSuSubcapa) {
    prueba::CarpetaTemporalActual carpeta;
    // Alpha: 1s, 2s, 2p x2 and a 3d slot flagged 2; beta: 1s, 2s and the last 5p slot.
    prueba::escribe_bytes("Dat",
                          "1 1 1 1 0 0 0 0 0 0 0 0 2 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n"
                          "1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 -1\r\n");
    abrir(kDat, "Dat", Estado::Old);
    std::array<std::int16_t, 27> alfa{}, beta{};
    const std::array<std::int16_t, 12> o = leer_banderas_espin(kDat, alfa, beta);
    cerrar(kDat);
    EXPECT_EQ(o, (std::array<std::int16_t, 12>{0, 2, 2, 2, 0, 0, 1, 0, 0, 0, 0, 1}));
    // The flags themselves are kept as read.
    EXPECT_EQ(alfa[12], 2);
    EXPECT_EQ(beta[26], -1);
    EXPECT_EQ(texto_configuracion(o), " 1s(2) 2s(2) 2p(2) 3d(1) 5p(1)");
}

TEST(BanderasEspin, configuracionConCapasLlenas) {
    EXPECT_EQ(texto_configuracion({}), "");
    const std::array<std::int16_t, 12> xe{0, 2, 2, 6, 2, 6, 10, 2, 6, 10, 2, 6};
    EXPECT_EQ(texto_configuracion(xe), " 1s(2) 2s(2) 2p(6) 3s(2) 3p(6) 3d(10) 4s(2) 4p(6) 4d(10) 5s(2) 5p(6)");
}

}  // namespace
}  // namespace quorvex::motor
