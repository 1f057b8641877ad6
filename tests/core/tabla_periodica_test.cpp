/*
 * Checks the periodic table data for each atomic number: symbol, place by period and group, ground
 * configuration and the short reading made from them. Chosen elements are compared with known
 * values, and a sweep over the whole range looks for repeated places and symbols. Numbers outside
 * the table must give empty results.
 */
#include "tabla_periodica.h"

#include <set>

#include <QStringList>

#include <gtest/gtest.h>

#include "impresion_qt.h"

namespace quorvex {
namespace {

struct CasoElemento {
    int z;
    const char* simbolo;
    int periodo;
    int grupo;
    const char* configuracion;
};

class Elemento : public ::testing::TestWithParam<CasoElemento> {};

// Configurations follow strict filling order, so chromium ends in 4s(2)3d(4). From rubidium on, a
// carriage return precedes 5s and is part of the expected text.
TEST_P(Elemento, simboloLugarYConfiguracion) {
    const auto& c = GetParam();
    EXPECT_EQ(simboloElemento(c.z), c.simbolo);
    const auto pos = posicionElemento(c.z);
    // Stops the case here, since the next lines dereference the optional.
    ASSERT_TRUE(pos);
    EXPECT_EQ(pos->periodo, c.periodo);
    EXPECT_EQ(pos->grupo, c.grupo);
    EXPECT_EQ(configuracion_fundamental(c.z), QString::fromLatin1(c.configuracion));
}

// Places from the standard 18-column table; configurations in strict filling order.
INSTANTIATE_TEST_SUITE_P(
    Tabla, Elemento,
    ::testing::Values(CasoElemento{1, "H", 1, 1, "1s(1)"}, CasoElemento{2, "He", 1, 18, "1s(2)"},
                      CasoElemento{4, "Be", 2, 2, "1s(2)2s(2)"}, CasoElemento{5, "B", 2, 13, "1s(2)2s(2)2p(1)"},
                      CasoElemento{6, "C", 2, 14, "1s(2)2s(2)2p(2)"},
                      CasoElemento{13, "Al", 3, 13, "1s(2)2s(2)2p(6)3s(2)3p(1)"},
                      CasoElemento{20, "Ca", 4, 2, "1s(2)2s(2)2p(6)3s(2)3p(6)4s(2)"},
                      CasoElemento{24, "Cr", 4, 6, "1s(2)2s(2)2p(6)3s(2)3p(6)4s(2)3d(4)"},
                      CasoElemento{29, "Cu", 4, 11, "1s(2)2s(2)2p(6)3s(2)3p(6)4s(2)3d(9)"},
                      CasoElemento{36, "Kr", 4, 18, "1s(2)2s(2)2p(6)3s(2)3p(6)4s(2)3d(10)4p(6)"},
                      CasoElemento{37, "Rb", 5, 1, "1s(2)2s(2)2p(6)3s(2)3p(6)4s(2)3d(10)4p(6)\r5s(1)"},
                      CasoElemento{46, "Pd", 5, 10, "1s(2)2s(2)2p(6)3s(2)3p(6)4s(2)3d(10)4p(6)\r5s(2)4d(8)"},
                      CasoElemento{54, "Xe", 5, 18, "1s(2)2s(2)2p(6)3s(2)3p(6)4s(2)3d(10)4p(6)\r5s(2)4d(10)5p(6)"}));

TEST(TablaPeriodica, cadaElementoTieneSuCasilla) {
    std::set<std::pair<int, int>> casillas;
    std::set<QString> simbolos;
    for (int z = 1; z <= kZMaximoTabla; ++z) {
        const auto pos = posicionElemento(z);
        ASSERT_TRUE(pos) << z;
        // insert reports false for a pair already present, so two elements sharing a square fail
        // at the second one's number.
        EXPECT_TRUE(casillas.insert({pos->periodo, pos->grupo}).second) << z;
        EXPECT_TRUE(simbolos.insert(simboloElemento(z)).second) << z;
    }
}

TEST(TablaPeriodica, fueraDeLaTablaNoHayNada) {
    // 0 and 55 are the nearest numbers outside the table; 103 is a real element that it does not
    // cover.
    for (int z : {0, -1, 55, 103}) {
        EXPECT_FALSE(posicionElemento(z)) << z;
        EXPECT_EQ(simboloElemento(z), "") << z;
        EXPECT_EQ(configuracion_fundamental(z), "") << z;
    }
}

TEST(TablaPeriodica, lecturaDosOTresLineas) {
    EXPECT_EQ(lecturaElemento(6), "C  Z=6\r1s(2)2s(2)2p(2)");
    // Strontium's configuration already holds one carriage return, before 5s, and the reading adds
    // another after "Z=38", hence three lines; carbon has two.
    EXPECT_EQ(lecturaElemento(38).split('\r').size(), 3);
    EXPECT_TRUE(lecturaElemento(38).split('\r').last().startsWith("5s("));
}

}  // namespace
}  // namespace quorvex
