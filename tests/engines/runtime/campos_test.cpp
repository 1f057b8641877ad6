/*
 * Checks how numbers and text are laid out in fixed-width fields. Tables of cases go through
 * campoI, campoF, campoE and campoA, and the resulting text, with the flag that tells whether a
 * number fitted, is compared with literals. The numeric table runs a second time under a
 * comma-decimal locale. The last tests have no table of texts: sin_cero_negativo is judged by what
 * campoF writes, and the appending functions are held to campoF and campoE over a wide sweep of
 * values, widths and decimals.
 */
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "locale_coma.h"
#include "runtime.h"

namespace quorvex::motor {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// One field: descriptor letter, width, decimals (or minimum digits), scale, value.
struct CasoCampo {
    char letra;
    // For I, decimales is the minimum digit count: 5 in I4.2 gives "  05".
    int ancho, decimales;
    double valor;
    const char* esperado;
    // Last and defaulted so that a case can leave it out; only the E and D fields use it.
    int escala = 0;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name a failing case, for
// example "1P,D9.2 1e-07".
void PrintTo(const CasoCampo& c, std::ostream* os) {
    *os << (c.escala ? std::to_string(c.escala) + "P," : "") << c.letra << c.ancho << '.' << c.decimales << ' '
        << c.valor;
}

Campo campo(const CasoCampo& c) {
    switch (c.letra) {
        case 'I': return campoI(static_cast<long long>(c.valor), c.ancho, c.decimales);
        case 'F': return campoF(c.valor, c.ancho, c.decimales);
        default: return campoE(c.valor, c.ancho, c.decimales, c.letra, c.escala);
    }
}

class CampoNumerico : public ::testing::TestWithParam<CasoCampo> {};

TEST_P(CampoNumerico, ocupaExactamenteSuAncho) {
    const auto& c = GetParam();
    const Campo resultado = campo(c);
    EXPECT_EQ(resultado.texto, c.esperado);
    // The flag has to agree with the text: a field that did not fit is filled with asterisks, and
    // no fitting number contains one.
    EXPECT_EQ(resultado.cabe, std::string(c.esperado).find('*') == std::string::npos);
}

// The locale object must outlive the call to campo, so it is a local of the test. Where the locale
// is not installed the case is skipped, not failed.
TEST_P(CampoNumerico, noDependeDelLocale) {
    prueba::LocaleComa locale;
    if (!locale.activa()) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    EXPECT_EQ(campo(GetParam()).texto, GetParam().esperado);
}

// The zero before the point goes when room is short: 2.0 in E12.7 takes exactly 12 characters as
// ".2000000E+01", so -2.0 would need 13 and gives asterisks. A three-digit exponent drops its
// letter, as in "-.100000+101". Fit is decided after rounding: 99.996 in F5.2 becomes 100.00, one
// character too many. Exact halves go to the even digit, so 0.0625 gives 0.062 but 0.375 gives
// 0.38. A true -0.0 prints unsigned, while -0.0001 in F8.3 keeps its minus.
INSTANTIATE_TEST_SUITE_P(
    Descriptores, CampoNumerico,
    ::testing::Values(
        CasoCampo{'E', 12, 7, 2.0, ".2000000E+01"}, CasoCampo{'E', 12, 7, -2.0, "************"},
        CasoCampo{'E', 12, 6, -109737.3, "-.109737E+06"}, CasoCampo{'E', 12, 6, 109737.3, "0.109737E+06"},
        CasoCampo{'E', 12, 6, 0.0, "0.000000E+00"}, CasoCampo{'E', 12, 6, -0.0, "0.000000E+00"},
        CasoCampo{'E', 12, 6, 0.99999996, "0.100000E+01"}, CasoCampo{'E', 12, 6, -1.0e100, "-.100000+101"},
        CasoCampo{'E', 12, 6, 1.0e-100, "0.100000E-99"}, CasoCampo{'E', 11, 4, 0.5, " 0.5000E+00"},
        CasoCampo{'E', 17, 10, -2.84765625, "-0.2847656250E+01"}, CasoCampo{'E', 12, 6, kInf, "************"},
        CasoCampo{'D', 9, 2, 1e-7, " 1.00D-07", 1}, CasoCampo{'D', 9, 2, -9.996, "-1.00D+01", 1},
        CasoCampo{'F', 6, 3, 0.5, " 0.500"}, CasoCampo{'F', 5, 3, -0.5, "-.500"}, CasoCampo{'F', 6, 3, -0.5, "-0.500"},
        CasoCampo{'F', 4, 3, -0.5, "****"}, CasoCampo{'F', 5, 2, 100.0, "*****"}, CasoCampo{'F', 5, 2, 99.996, "*****"},
        CasoCampo{'F', 6, 3, 0.9996, " 1.000"}, CasoCampo{'F', 9, 2, -10.125, "   -10.12"},
        CasoCampo{'F', 6, 3, 0.0625, " 0.062"}, CasoCampo{'F', 6, 2, 0.375, "  0.38"},
        CasoCampo{'F', 8, 3, -0.0001, "  -0.000"}, CasoCampo{'F', 10, 2, -0.0019, "     -0.00"},
        CasoCampo{'F', 7, 3, -0.0, "  0.000"}, CasoCampo{'F', 10, 4, -10884.6, "**********"},
        CasoCampo{'F', 3, 1, 2.7, "2.7"}, CasoCampo{'F', 6, 3, kNaN, "******"}, CasoCampo{'I', 1, 0, 10, "*"},
        CasoCampo{'I', 2, 0, -10, "**"}, CasoCampo{'I', 3, 0, -1, " -1"}, CasoCampo{'I', 3, 0, 0, "  0"},
        CasoCampo{'I', 4, 2, 5, "  05"}, CasoCampo{'I', 4, 2, -5, " -05"}));

struct CasoA {
    const char* texto;
    int ancho;
    const char* esperado;
};
void PrintTo(const CasoA& c, std::ostream* os) { *os << 'A' << c.ancho << " '" << c.texto << "'"; }
class CampoTexto : public ::testing::TestWithParam<CasoA> {};
TEST_P(CampoTexto, ajustaALaDerechaOCorta) {
    EXPECT_EQ(campoA(GetParam().texto, GetParam().ancho).texto, GetParam().esperado);
}
// Width 9 cuts the ten-character text on the right, a shorter text is padded on the left, and
// width 0 takes the text at its own length.
INSTANTIATE_TEST_SUITE_P(Descriptores, CampoTexto,
                         ::testing::Values(CasoA{"Carbono   ", 9, "Carbono  "}, CasoA{"ab", 4, "  ab"},
                                           CasoA{"texto entero", 0, "texto entero"}, CasoA{"", 0, ""}));

// F with widening (and a maximum width) and strictness.
struct CasoEnsanchado {
    RealF valor;
    int ancho, decimales;
    const char* esperado;
    bool cabe;
};
void PrintTo(const CasoEnsanchado& c, std::ostream* os) {
    *os << 'F' << c.ancho << '.' << c.decimales << ' ' << c.valor.valor << (c.valor.ensanchar ? " ensanchar" : "")
        << (c.valor.estricto ? " estricto" : "");
}
class CampoFEnsanchado : public ::testing::TestWithParam<CasoEnsanchado> {};
TEST_P(CampoFEnsanchado, usaElAnchoMasEstrechoQueLoContiene) {
    const auto& c = GetParam();
    const Campo resultado = campoF(c.valor, c.ancho, c.decimales);
    EXPECT_EQ(resultado.texto, c.esperado);
    EXPECT_EQ(resultado.cabe, c.cabe);
}
// Widening is also decided on the rounded text: -9999.99996 becomes -10000.0000, 11 characters,
// just within the maximum of 11. -108846.44 would need 12, so the asterisks fill the maximum
// width, whereas NaN fills only the declared 10. A strict finite value that is too wide still
// gives asterisks and does not throw.
INSTANTIATE_TEST_SUITE_P(Opciones, CampoFEnsanchado,
                         ::testing::Values(CasoEnsanchado{{-1129203.5881399}, 15, 7, "***************", false},
                                           CasoEnsanchado{{-1129203.5881399, true}, 15, 7, "-1129203.5881399", true},
                                           CasoEnsanchado{{-10884.644, true, 11}, 10, 4, "-10884.6440", true},
                                           CasoEnsanchado{{10884.644, true, 11}, 10, 4, "10884.6440", true},
                                           CasoEnsanchado{{-9999.99996, true, 11}, 10, 4, "-10000.0000", true},
                                           CasoEnsanchado{{-108846.44, true, 11}, 10, 4, "***********", false},
                                           CasoEnsanchado{{kNaN, true, 11}, 10, 4, "**********", false},
                                           CasoEnsanchado{{999.99994, false, 0, true}, 8, 4, "999.9999", true},
                                           CasoEnsanchado{{999.99996, false, 0, true}, 8, 4, "********", false},
                                           CasoEnsanchado{{-99.99996, false, 0, true}, 8, 4, "********", false}));

// Strictness wins over widening: the NaN here has both set and throws, while the same value
// without strictness only gives asterisks.
TEST(CampoFEstricto, unValorNoFinitoEsUnErrorDelMotor) {
    EXPECT_THROW(campoF(RealF{kNaN, true, 0, true}, 15, 7), ErrorMotor);
    EXPECT_THROW(campoF(RealF{kInf, false, 0, true}, 8, 4), ErrorMotor);
    EXPECT_THROW(campoF(RealF{-kInf, false, 0, true}, 8, 4), ErrorMotor);
}

// A value is taken for +0 exactly where its F field would read as a negative zero: every
// other value, the non-finite ones among them, comes back as it was.
TEST(SinCeroNegativo, soloDondeElCampoLeeriaMenosCero) {
    // The first two values lie on either side of a rounding limit: with 3 decimals -0.0004999
    // prints as -0.000, but -0.0005001 as -0.001.
    for (const double v : {-0.0004999, -0.0005001, -1e-300, -0.0, 0.0004, -0.25, -kInf, kNaN})
        for (const int d : {0, 1, 3, 7}) {
            const std::string campo = campoF(v, 20, d).texto;
            // A minus with no digit from 1 to 9 is what reads as negative zero. Infinity and NaN
            // give asterisks, with no minus, and so count as values to be left alone.
            const bool menos_cero =
                campo.find('-') != std::string::npos && campo.find_first_of("123456789") == std::string::npos;
            const double r = sin_cero_negativo(v, d);
            if (menos_cero) {
                EXPECT_TRUE(r == 0 && !std::signbit(r)) << v << " " << d;
                // The cleaned value must give the same field with a blank where the minus was;
                // width 20 leaves room for that.
                EXPECT_EQ(campoF(r, 20, d).texto,
                          campo.substr(0, campo.find('-')) + " " + campo.substr(campo.find('-') + 1));
            } else {
                // NaN differs from itself, so it needs its own test.
                EXPECT_TRUE(r == v || (std::isnan(r) && std::isnan(v))) << v << " " << d;
            }
        }
}

// The fixed-field path against the general one: over values of every size and sign (zeros,
// roundings that carry into a new digit, halves, values too wide for the field) and over the
// widths and decimals the engines use and beyond, whatever it takes it writes with the bytes
// of campoF and campoE, and it takes every field the general path writes without asterisks.
TEST(CampoFijo, escribeLosBytesDelCaminoGeneral) {
    std::vector<double> valores = {0.0,   -0.0,   0.5,      -0.5,    0.05,   0.0005,      0.00049999, 9.9999, -9.99996,
                                   999.5, 1e-300, 4.9e-324, 1.7e308, -1e100, 123456789.0, 0.125,      2.5,    1e15};
    // Mantissas just under and over 5 and 10 put roundings and carries at each power of ten.
    for (int e = -12; e <= 12; ++e)
        for (const double m : {1.0, 1.234567891234, 9.99999999, 5.0000000001, 4.99999999995})
            for (const double s : {1.0, -1.0}) valores.push_back(s * m * std::pow(10.0, e));
    // A fixed seed and unsigned arithmetic, which wraps modulo 2^64, give the same values on every
    // run, so a failure can be repeated.
    std::uint64_t x = 37;
    for (int k = 0; k < 2000; ++k) {
        x = x * 6364136223846793005ULL + 1442695040888963407ULL;
        // The top 53 bits divided by 2^53 give a fraction in [0, 1); less 0.5 and scaled by 2^-40
        // to 2^39, it covers both signs up to 2^38 in size.
        valores.push_back(
            std::ldexp(static_cast<double>(x >> 11) / 9007199254740992.0 - 0.5, static_cast<int>(x % 80) - 40));
    }
    int tomados = 0;
    for (const double v : valores)
        for (int ancho = 1; ancho <= 24; ++ancho)
            for (int decimales = 0; decimales <= 14; ++decimales) {
                for (const char letra : {'F', 'E', 'D'}) {
                    const Campo general =
                        letra == 'F' ? campoF(v, ancho, decimales) : campoE(v, ancho, decimales, letra);
                    // Text already in the line shows that the functions append and leave what
                    // precedes the field alone.
                    std::string linea = "ab";
                    const bool tomado = letra == 'F' ? anade_campoF(linea, v, ancho, decimales)
                                                     : anade_campoE(linea, v, ancho, decimales, letra);
                    if (tomado) {
                        ++tomados;
                        ASSERT_TRUE(general.cabe) << letra << ancho << '.' << decimales << ' ' << v;
                        ASSERT_EQ(linea, "ab" + general.texto) << letra << ancho << '.' << decimales << ' ' << v;
                    } else {
                        // A refusal must leave the line untouched, and is allowed only where the
                        // general path did not fit either.
                        ASSERT_EQ(linea, "ab");
                        ASSERT_FALSE(general.cabe)
                            << letra << ancho << '.' << decimales << ' ' << v << " [" << general.texto << "]";
                    }
                }
            }
    // Keeps the sweep from passing with no field taken at all.
    EXPECT_GT(tomados, 0);
    std::string linea;
    // Non-finite values are refused, also without writing anything.
    EXPECT_FALSE(anade_campoF(linea, kNaN, 10, 3));
    EXPECT_FALSE(anade_campoE(linea, -kInf, 10, 3));
    EXPECT_TRUE(linea.empty());
}

}  // namespace
}  // namespace quorvex::motor
