/*
 * Checks the conversions between numbers and text in both directions: a printed form with a sign
 * column in front and a blank behind, plain integers, doubles, and the strict readers of doubles
 * and 16-bit integers. The tests hang on one parameterised fixture whose flag selects the locale
 * run, so the same expectations must hold under both decimal separators. Conversions that can fail
 * return optionals, and the tests assert that a value is there before they take it.
 */
#include "textos_numericos.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "locale_coma.h"

namespace quorvex {
namespace {

struct CasoDoble {
    double valor;
    const char* texto;
};

// At most 15 significant digits with trailing zeros dropped: 2.2 / 3.7 gives 0.594594594594595.
// The exponent form starts below 1e-4 and, after rounding, at 1e15, so 999999999999999.9 becomes
// 1E+15. The sign of -0.0 is lost.
const CasoDoble kDobles[] = {
    {1, "1"},
    {0, "0"},
    {-0.0, "0"},
    {5.67, "5.67"},
    {1e-7, "1E-07"},
    {100, "100"},
    {2.2 / 3.7, "0.594594594594595"},
    {-1.05 / 2, "-0.525"},
    {1.0 / 3, "0.333333333333333"},
    {1e-4, "0.0001"},
    {1e-5, "1E-05"},
    {1e14, "100000000000000"},
    {1e15, "1E+15"},
    {1.5e300, "1.5E+300"},
    {999999999999999.9, "1E+15"},
    {-2.5e-10, "-2.5E-10"},
};

// Every check runs twice: in the "C" locale and in one whose decimal separator is a comma.
class TextosNumericos : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        // The locale is asked only when the parameter is true, so the "C" run cannot be skipped
        // here.
        if (GetParam() && !m_locale.activa()) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }

private:
    prueba::LocaleComa m_locale;
};

TEST_P(TextosNumericos, formaDeImpresionYTextoEntero) {
    EXPECT_EQ(textoImpresion(6), " 6 ");
    EXPECT_EQ(textoImpresion(-1), "-1 ");
    EXPECT_EQ(textoImpresion(10), " 10 ");
    EXPECT_EQ(textoImpresion(0), " 0 ");
    EXPECT_EQ(textoImpresion(-10), "-10 ");
    EXPECT_EQ(textoEntero(0), "0");
    EXPECT_EQ(textoEntero(100), "100");
    EXPECT_EQ(textoEntero(-1), "-1");
}

TEST_P(TextosNumericos, textoDobleYSuLecturaDeVuelta) {
    for (const CasoDoble& c : kDobles) {
        const auto texto = textoDoble(c.valor);
        ASSERT_TRUE(texto.has_value()) << c.texto;
        EXPECT_EQ(*texto, QString::fromLatin1(c.texto)) << c.valor;
        const auto leido = leeDoble(*texto);
        ASSERT_TRUE(leido.has_value()) << c.texto;
        // Text is compared with text because 15 digits do not bring back the exact double for a
        // value such as 1.0 / 3.
        EXPECT_EQ(textoDoble(*leido), texto);
    }
    EXPECT_FALSE(textoDoble(std::numeric_limits<double>::quiet_NaN()).has_value());
    EXPECT_FALSE(textoDoble(std::numeric_limits<double>::infinity()).has_value());
}

TEST_P(TextosNumericos, leeDobleCompleto) {
    const std::pair<const char*, double> buenos[] = {
        {"1E-07", 1e-7}, {"1e-07", 1e-7}, {"5.67", 5.67}, {"-0.525", -0.525}, {"+2", 2}, {".5", 0.5}, {"5.", 5},
    };
    for (const auto& [texto, valor] : buenos) {
        const auto leido = leeDoble(std::string_view(texto));
        ASSERT_TRUE(leido.has_value()) << texto;
        EXPECT_EQ(*leido, valor) << texto;
    }
    for (const char* malo : {"", "1,5", "1.5x", "nan", "inf", " 1", "+-3", "1E999", "-inf", "+", "-"}) {
        EXPECT_FALSE(leeDoble(std::string_view(malo)).has_value()) << malo;
    }
}

TEST_P(TextosNumericos, leeEnteroDeDieciseisBits) {
    const std::pair<const char*, int> buenos[] = {{"6", 6}, {"-10", -10}, {"+3", 3}, {"07", 7}};
    for (const auto& [texto, valor] : buenos) {
        const auto leido = leeEntero16(std::string_view(texto));
        ASSERT_TRUE(leido.has_value()) << texto;
        EXPECT_EQ(*leido, valor);
    }
    // "70000" is well formed but exceeds 32767, the top of 16 bits; blanks on either side are
    // refused, not trimmed.
    for (const char* malo : {"6.0", "", "70000", "+-3", " 6", "6 "}) {
        EXPECT_FALSE(leeEntero16(std::string_view(malo)).has_value()) << malo;
    }
    EXPECT_FALSE(leeEntero16(u"ñ").has_value());
}

INSTANTIATE_TEST_SUITE_P(Locales, TextosNumericos, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "coma" : "C"; });

}  // namespace
}  // namespace quorvex
