#include <cmath>
#include <limits>
#include <ostream>
#include <string>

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
    int ancho, decimales;
    double valor;
    const char* esperado;
    int escala = 0;
};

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
    EXPECT_EQ(resultado.cabe, std::string(c.esperado).find('*') == std::string::npos);
}

TEST_P(CampoNumerico, noDependeDelLocale) {
    prueba::LocaleComa locale;
    if (!locale.activa()) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    EXPECT_EQ(campo(GetParam()).texto, GetParam().esperado);
}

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

TEST(CampoFEstricto, unValorNoFinitoEsUnErrorDelMotor) {
    EXPECT_THROW(campoF(RealF{kNaN, true, 0, true}, 15, 7), ErrorMotor);
    EXPECT_THROW(campoF(RealF{kInf, false, 0, true}, 8, 4), ErrorMotor);
    EXPECT_THROW(campoF(RealF{-kInf, false, 0, true}, 8, 4), ErrorMotor);
}

}  // namespace
}  // namespace quorvex::motor
