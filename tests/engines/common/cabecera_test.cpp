// The records every product and Hartree-Fock input shares after its header: the slot
// flags and the configuration they give.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include <gtest/gtest.h>

#include "cabecera.h"
#include "motor_prueba.h"
#include "ranuras.h"
#include "runtime.h"

namespace quorvex::motor {
namespace {

constexpr int kDat = 5;

TEST(BanderasEspin, cadaBandera1EsUnElectronDeSuSubcapa) {
    prueba::CarpetaActual carpeta;
    // Alpha: 1s, 2s, 2p x2 and a 3d slot; beta: 1s, 2s and the last 5p slot.
    prueba::escribe("Dat",
                    "1 1 1 1 0 0 0 0 0 0 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n"
                    "1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1\r\n");
    abrir(kDat, "Dat", Estado::Old);
    std::array<std::int16_t, 27> alfa{}, beta{};
    const std::array<std::int16_t, 12> o = leer_banderas_espin(kDat, alfa, beta);
    cerrar(kDat);
    EXPECT_EQ(o, (std::array<std::int16_t, 12>{0, 2, 2, 2, 0, 0, 1, 0, 0, 0, 0, 1}));
    EXPECT_EQ(texto_configuracion(o), " 1s(2) 2s(2) 2p(2) 3d(1) 5p(1)");
}

// A flag other than 0 and 1 is no count of electrons: the record is refused, naming the spin,
// the slot and the value.
TEST(BanderasEspin, otraBanderaSeRechaza) {
    prueba::CarpetaActual carpeta;
    prueba::escribe("Dat",
                    "1 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n"
                    "1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 -1\r\n");
    abrir(kDat, "Dat", Estado::Old);
    std::array<std::int16_t, 27> alfa{}, beta{};
    try {
        leer_banderas_espin(kDat, alfa, beta);
        ADD_FAILURE() << "no error";
    } catch (const ErrorMotor& e) {
        EXPECT_STREQ(e.what(), "Dat, banderas de espin beta: el espin-orbital 27 vale -1, fuera de 0 a 1");
    }
    cerrar(kDat);
}

TEST(BanderasEspin, subcapaYCodigoDeCadaRanura) {
    // 1s, 2s, 2p x3, 3s, 3p x3, 3d x5, 4s, 4p x3, 4d x5, 5s, 5p x3: half the capacities,
    // each p and d subshell running through its codes in order.
    constexpr std::array<int, 12> kCapacidad{0, 2, 2, 6, 2, 6, 10, 2, 6, 10, 2, 6};
    std::array<int, 12> ranuras{};
    for (int k = 0; k < kRanuras; ++k) {
        const int i = kSubcapaDeSlot[k];
        const int primero = kCapacidad[i] == 2 ? 0 : kCapacidad[i] == 6 ? 1 : 4;
        EXPECT_EQ(kCodigoDeSlot[k], primero + ranuras[i]++) << k + 1;
    }
    for (int i = 1; i <= 11; ++i) EXPECT_EQ(2 * ranuras[i], kCapacidad[i]) << i;
    EXPECT_TRUE(std::is_sorted(kSubcapaDeSlot.begin(), kSubcapaDeSlot.end()));
    // Only a flag of exactly 1 counts as an occupied slot of its code and type.
    std::array<std::int16_t, 27> banderas{};
    for (const int k : {1, 3, 4, 13, 14, 27}) banderas[k - 1] = 1;
    banderas[1] = 2;
    const OcupadosPorCodigo c = ocupados_por_codigo(banderas);
    EXPECT_EQ(c.por_codigo, (std::array<std::int16_t, 9>{1, 1, 1, 1, 0, 0, 0, 1, 1}));
    EXPECT_EQ((std::array{c.s, c.p, c.d}), (std::array<std::int16_t, 3>{1, 3, 2}));
}

TEST(BanderasEspin, configuracionConCapasLlenas) {
    EXPECT_EQ(texto_configuracion({}), "");
    const std::array<std::int16_t, 12> xe{0, 2, 2, 6, 2, 6, 10, 2, 6, 10, 2, 6};
    EXPECT_EQ(texto_configuracion(xe), " 1s(2) 2s(2) 2p(6) 3s(2) 3p(6) 3d(10) 4s(2) 4p(6) 4d(10) 5s(2) 5p(6)");
}

}  // namespace
}  // namespace quorvex::motor
