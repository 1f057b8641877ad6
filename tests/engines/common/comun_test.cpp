/*
 * Checks the shared text helpers by exact strings: case folding and comparison done in place on
 * the caller's string, integers turned into blank-padded text, and the filler, blank and matrix
 * lines of a result file. The writing helpers run inside a callback between opening and closing
 * the unit in a scratch folder, and the finished file is then split into records for comparison.
 */
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "comun.h"
#include "motor_prueba.h"
#include "runtime.h"

namespace quorvex::motor {
namespace {

TEST(Comparacadena, mayusculasSoloDeLaAALaZ) {
    struct Caso {
        std::string a, b;
        bool iguales;
        std::string a_despues, b_despues;
    };
    // Trailing blanks do not count, so "abc" equals "ABC  ", yet both arguments come back in upper
    // case with their lengths kept. Bytes outside a to z, such as E9, stay as they are and so
    // differ from C9.
    for (auto c : {Caso{"abc", "ABC  ", true, "ABC", "ABC  "}, Caso{"", "   ", true, "", "   "},
                   Caso{"\xE9", "\xC9", false, "\xE9", "\xC9"}, Caso{"ab", "aBc", false, "AB", "ABC"},
                   Caso{"x\xE9", "xy", false, "X\xE9", "XY"}}) {
        EXPECT_EQ(COMPARACADENA(c.a, c.b), c.iguales) << c.a;
        EXPECT_EQ(c.a, c.a_despues);
        EXPECT_EQ(c.b, c.b_despues);
    }
}

TEST(Cmaymin, modosYNul) {
    struct Caso {
        std::int16_t modo;
        std::string esperado;
    };
    // Mode 1 raises and mode 0 lowers, both turning NULs into blanks; mode 2 leaves all seven
    // bytes alone. The explicit length is needed because a plain literal would end at its first
    // NUL.
    for (const auto& c : {Caso{1, "ABC \xE9Z "}, Caso{0, "abc \xE9z "}, Caso{2, std::string("aBc\0\xE9Z\0", 7)}}) {
        std::string texto("aBc\0\xE9Z\0", 7);
        CMAYMIN(texto, c.modo);
        EXPECT_EQ(texto, c.esperado) << c.modo;
    }
}

// The result-layout helpers, read back from the "Res" they write.
constexpr int kRes = 4;
using Registros = std::vector<std::string>;

Registros registros(const std::function<void()>& escribe) {
    prueba::CarpetaActual carpeta;
    abrir(kRes, "Res");
    escribe();
    // The unit must be closed before the file is read back.
    cerrar(kRes);
    const std::string bytes = prueba::lee("Res");
    Registros resultado;
    std::size_t inicio = 0;
    for (std::size_t fin; (fin = bytes.find("\r\n", inicio)) != std::string::npos; inicio = fin + 2)
        resultado.push_back(bytes.substr(inicio, fin - inicio));
    // Holds only if the last record also ends in CR LF; an empty file gives no records and passes.
    EXPECT_EQ(inicio, bytes.size());
    return resultado;
}

TEST(Caracter, lineasDeRelleno) {
    EXPECT_EQ(registros([] { CARACTER(78, kRes, 6); }), Registros{" " + std::string(39, '<') + std::string(39, '>')});
    // With an odd count the extra character goes to the right half: 79 is 39 and 40.
    EXPECT_EQ(registros([] { CARACTER(79, kRes, 6); }), Registros{" " + std::string(39, '<') + std::string(40, '>')});
    EXPECT_EQ(registros([] {
                  // Unit 0 writes no record, so only the second call's line appears.
                  CARACTER(78, 0, 6);
                  CARACTER(78, kRes, 1);
              }),
              Registros{" " + std::string(78, '-')});
    EXPECT_EQ(registros([] { CARACTER(0, kRes, 1); }), Registros{" "});
    // A code outside 1 to 6 keeps the line as it is; n above 80 writes the 80 characters.
    EXPECT_EQ(registros([] {
                  // The asterisks set here without writing survive into the next call, whose code
                  // 9 does not replace them.
                  CARACTER(78, 0, 3);
                  CARACTER(90, kRes, 9);
              }),
              Registros{" " + std::string(80, '*')});
}

TEST(Linea, lineasDeTresBlancosYSeparador) {
    EXPECT_EQ(registros([] { LINEA(2, kRes); }), (Registros{"   ", "   "}));
    EXPECT_EQ(registros([] { SEPARADOR(78, 1, 1, kRes); }), (Registros{"   ", " " + std::string(78, '-'), "   "}));
}

TEST(Inttostr, digitosYBlancosHasta100) {
    EXPECT_EQ(INTTOSTR(std::int16_t{1005}), "1005" + std::string(96, ' '));
    EXPECT_EQ(INTTOSTR(std::int32_t{1005}), INTTOSTR(std::int16_t{1005}));
    EXPECT_EQ(INTTOSTR(std::int16_t{32767}), INTTOSTR(std::int32_t{32767}));
    // Zero and negatives give no digits at all, only the 100 blanks.
    EXPECT_EQ(INTTOSTR(std::int16_t{0}), std::string(100, ' '));
    EXPECT_EQ(INTTOSTR(std::int32_t{-3}), std::string(100, ' '));
    EXPECT_EQ(INTTOSTR(std::int32_t{2147483647}), "2147483647" + std::string(90, ' '));
}

// The packed matrix of order n whose element (i, j) is i + j/100, so every printed value
// shows where it came from.
std::vector<double> matriz(int n) {
    // Lower triangle by rows: (i, j) sits at i(i-1)/2 + j-1, so (2, 1) = 2.01 is at index 1.
    std::vector<double> a;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= i; ++j) a.push_back(i + j / 100.0);
    return a;
}

TEST(Matoutl, bloquesDeSeisColumnas) {
    const std::array<double, 3> a{1, 0.25, 1};
    EXPECT_EQ(registros([&] { MATOUTL(3, 2, a, 6, kRes); }),
              (Registros{"", "                  1         2", "        1      1.0000    0.2500",
                         "        2      0.2500    1.0000"}));
    EXPECT_TRUE(registros([] { MATOUTL(0, 0, {}, 6, kRes); }).empty());

    const auto diez = matriz(10);
    const Registros r = registros([&] { MATOUTL(55, 10, diez, 6, kRes); });
    // Ten columns make blocks of 6 and 4, each a blank record, a heading and 10 rows.
    ASSERT_EQ(r.size(), 2u * 12);
    EXPECT_EQ(r[1], "            " + std::string("      1         2         3         4         5         6"));
    EXPECT_EQ(r[13], "            " + std::string("      7         8         9        10"));
    EXPECT_EQ(r[10], "        9      9.0100    9.0200    9.0300    9.0400    9.0500    9.0600");
    EXPECT_EQ(r[11], "       10     10.0100   10.0200   10.0300   10.0400   10.0500   10.0600");
    EXPECT_EQ(r[14], "        1      7.0100    8.0100    9.0100   10.0100");  // (1, j) read as (j, 1)
    EXPECT_EQ(r[12], "");

    const auto doce = matriz(12);
    const Registros d = registros([&] { MATOUTL(78, 12, doce, 6, kRes); });
    // Twelve columns fill two blocks exactly, with no empty third one.
    ASSERT_EQ(d.size(), 2u * 14);
    EXPECT_EQ(d[15], "            " + std::string("      7         8         9        10        11        12"));
    EXPECT_EQ(registros([&] { MATOUTL(21, 6, matriz(6), 6, kRes); }).size(), 8u);
}

}  // namespace
}  // namespace quorvex::motor
