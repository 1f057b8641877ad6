// No result shows a field of asterisks unexplained: every engine, loaded for real, runs the
// inputs that stretch its fields most (every Z, anions and bare ions, the tightest and the
// most diffuse exponents the basis editors accept, every unit), and wherever a value is too
// wide for its field the line is widened or a " *** " note says what the asterisks are.
#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "asteriscos.h"
#include "carpeta_temporal.h"
#include "entradas_motores.h"
#include "limites_entrada.h"
#include "motores_en_proceso.h"

namespace quorvex {
namespace {

using namespace prueba;

// Subshells 1..11 (1s 2s 2p 3s 3p 3d 4s 4p 4d 5s 5p) in filling order, with their capacity.
constexpr std::array<int, 11> kOrdenDeLlenado{1, 2, 3, 4, 5, 7, 6, 8, 10, 9, 11};
constexpr std::array<int, 12> kCapacidad{0, 2, 2, 6, 2, 6, 10, 2, 6, 10, 2, 6};
constexpr std::array<const char*, 12> kEtiqueta{"", "1s", "2s", "2p", "3s", "3p", "3d", "4s", "4p", "4d", "5s", "5p"};

// `electrones` in filling order; index 1..11.
std::array<int, 12> configuracion(int electrones) {
    std::array<int, 12> o{};
    for (const int i : kOrdenDeLlenado) {
        o[static_cast<std::size_t>(i)] = std::min(electrones, kCapacidad[static_cast<std::size_t>(i)]);
        electrones -= o[static_cast<std::size_t>(i)];
    }
    return o;
}

std::string campo(int n) { return " " + std::to_string(n) + " "; }

std::string texto_numero(double x) {
    char b[40];
    return std::string(b, std::to_chars(b, b + sizeof b, x).ptr);
}

class SinAsteriscosSueltos : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override { escribe_idioma(); }

    // Runs `registros` as "Dat" and returns what is wrong with "Res": empty when it holds a
    // result, or a note, and no field of asterisks without a note after it.
    std::string corre(const std::vector<std::string>& registros) {
        std::string t;
        for (const std::string& r : registros) t += r + "\r\n";
        std::ofstream("Dat", std::ios::binary) << t;
        m_entrada.funcion();
        const std::string res = lee("Res");
        if (res.find(std::string(39, '<')) == std::string::npos && res.find("\r\n *** ") == std::string::npos)
            return "no result and no note:\n" + res;
        const std::string linea = asteriscos_sin_nota(res);
        return linea.empty() ? std::string() : "asterisks without a note: [" + linea + "]";
    }

    CarpetaTemporalActual carpeta;
    CargadorMotores cargador{{QStringLiteral(QUORVEX_PROGRAM_DIR)}};
    CargadorMotores::Resultado m_entrada = cargador.resuelve(QString::fromLatin1(GetParam().nombre));
};

TEST_P(SinAsteriscosSueltos, enLosExtremosQueLaEntradaAdmite) {
    const Motor& motor = GetParam();
    ASSERT_NE(m_entrada.funcion, nullptr) << m_entrada.error.toStdString();
    int corridas = 0;
    const auto comprueba = [&](const std::vector<std::string>& registros, const std::string& caso) {
        ++corridas;
        const std::string fallo = corre(registros);
        EXPECT_TRUE(fallo.empty()) << caso << ": " << fallo;
    };

    if (motor.familia == analitica) {
        for (int z = 1; z <= 54; ++z) {
            // The neutral atom, its anion (one electron more where there is room) and the bare
            // one-electron ion.
            for (const int electrones : {z, z + 1, 1}) {
                const std::array<int, 12> o = configuracion(electrones);
                int total = 0, ultima = 1;
                for (int i = 1; i <= 11; ++i) {
                    total += o[static_cast<std::size_t>(i)];
                    if (o[static_cast<std::size_t>(i)] != 0) ultima = i;
                }
                if (total != electrones) continue;
                for (const char* unidades : {"Bohr", "Angs", " nm "}) {
                    for (const int subcapa : {0, 1, ultima}) {
                        std::vector<std::string> r{motor.metodo,          unidades, campo(z),
                                                   campo(z - electrones), " 0",     "CALCULAR ENERGIA"};
                        r.push_back(subcapa == 0
                                        ? "ATOMO COMPLETO"
                                        : std::string("ORBITAL ") + kEtiqueta[static_cast<std::size_t>(subcapa)]);
                        for (int i = 1; i <= 11; ++i) r.push_back(campo(o[static_cast<std::size_t>(i)]));
                        comprueba(r, "Z " + std::to_string(z) + ", " + std::to_string(electrones) + " electrons, " +
                                         unidades + ", " + r[6]);
                    }
                }
            }
        }
    } else {
        // One s function holding one or two electrons, as a bare ion of every size.
        for (const int z : {1, 2, 54}) {
            for (const double exponente : {limites::kExponenteMinimo, 1.6875, limites::kExponenteMaximo}) {
                for (const char* alcance : {"ATOMO COMPLETO", "ORBITAL 1s"}) {
                    std::vector<std::string> r = helio(motor);
                    const int electrones = z == 1 ? 1 : 2;
                    r[2] = campo(z);
                    r[3] = campo(z - electrones);
                    r[6] = alcance;
                    if (electrones == 1) r[8] = std::string(" 0") + r[8].substr(2);
                    r[11] = "0  " + texto_numero(exponente) + "  0";
                    if (motor.familia == producto && electrones == 1) r.erase(r.begin() + 13);
                    comprueba(r, "Z " + std::to_string(z) + ", exponent " + texto_numero(exponente) + ", " + alcance);
                }
            }
        }
    }
    EXPECT_GT(corridas, 10);
}

INSTANTIATE_TEST_SUITE_P(Motores, SinAsteriscosSueltos, ::testing::ValuesIn(kMotores),
                         [](const auto& info) { return std::string(info.param.nombre); });

// The check itself: what counts as a field of asterisks and what does not.
TEST(CampoDeAsteriscos, distingueCamposDeSeparadoresNotasYPotencias) {
    EXPECT_TRUE(campo_de_asteriscos("     1s ->  ****** -1458.000"));
    EXPECT_TRUE(campo_de_asteriscos("   Vtotal(u.a.)  *******  12.000"));
    EXPECT_TRUE(campo_de_asteriscos("     2s ->  1.0 * r*****"));
    EXPECT_FALSE(campo_de_asteriscos(" " + std::string(78, '*')));
    EXPECT_FALSE(campo_de_asteriscos(" *** una nota"));
    EXPECT_FALSE(campo_de_asteriscos("     2s ->     3581.437 * r**1.0 * exp(-24.925r)"));
    EXPECT_FALSE(campo_de_asteriscos("     <1206>: Helio*"));
    EXPECT_EQ(asteriscos_sin_nota("a\r\n ******\r\n"), " ******");
    EXPECT_EQ(asteriscos_sin_nota("a\r\n ******\r\n   \r\n *** nota\r\n"), "");
}

}  // namespace
}  // namespace quorvex
