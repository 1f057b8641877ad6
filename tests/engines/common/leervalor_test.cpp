/*
 * Looks up entries of a small language file with LEERVALOR and drives the text routines
 * COMPARACADENA and CMAYMIN with tables of cases. The fixture writes the file before each of its
 * tests, and some tests replace it to change the outcome. Its helper busca checks the padded width
 * of the answer and that unit 10 is closed, then strips the padding so that the tests compare
 * plain text. The test around ejecutar_motor settles how long contents once read stay in use.
 */
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "comun.h"
#include "motor_prueba.h"
#include "nombres_intercambio.h"
#include "runtime.h"

namespace quorvex::motor {
namespace {

const char* const kIdioma = intercambio::kIdioma;

// For an empty or all-blank text the search gives npos, and npos + 1 wraps to 0, so the whole text
// is erased.
std::string sin_blancos_finales(std::string texto) {
    texto.erase(texto.find_last_not_of(' ') + 1);
    return texto;
}

class Leervalor : public ::testing::Test {
protected:
    void SetUp() override {
        prueba::escribe(kIdioma,
                        "[idioma]\r\nidioma=Prueba\r\n\r\n[Prueba]\r\n1206=Atomo\r\n1207 =Ion\r\n"
                        "1208= Subcapa\r\n1209=\r\nsin igual\r\n\r\r\n1210=" +
                            std::string(145, 'x') + "\r\n[Otra] \r\n1206=Otro\r\n");
    }
    std::string busca(const char* seccion, const char* clave) {
        const std::string valor = LEERVALOR(kIdioma, seccion, clave);
        EXPECT_EQ(valor.size(), 100u);
        EXPECT_FALSE(abierta(10)) << "the language unit stays open";
        return sin_blancos_finales(valor);
    }
    // Built before SetUp runs, so it is already in place when the file is written.
    prueba::CarpetaActual carpeta;
};

TEST_F(Leervalor, encuentraSeccionYClaveSinDistinguirMayusculas) {
    EXPECT_EQ(busca("Idioma", "Idioma"), "Prueba");
    EXPECT_EQ(busca("PRUEBA", "1206"), "Atomo");
    EXPECT_EQ(busca("PRUEBA", "1207"), "Ion");
    EXPECT_EQ(busca("Prueba", "1208"), " Subcapa");
    EXPECT_EQ(busca("Otra", "1206"), "Otro");
    // `1210=` takes 5 of 100 characters, which leaves 95 of the 145 written.
    EXPECT_EQ(busca("Prueba", "1210"), std::string(95, 'x'));
}

TEST_F(Leervalor, loQueFaltaDaBlancos) {
    // An empty value, an unknown key, a key of another section, an unknown section and a line
    // without an equals sign all look alike to the caller.
    for (const auto& [seccion, clave] :
         {std::pair{"Prueba", "1209"}, {"Prueba", "9999"}, {"Otra", "1207"}, {"Nada", "1206"}, {"Prueba", "sin igual"}})
        EXPECT_EQ(busca(seccion, clave), "") << seccion << " " << clave;
}

TEST_F(Leervalor, lasLetrasAcentuadasNoSeConvierten) {
    prueba::escribe(kIdioma, "[idioma]\r\nidioma=Espa\xF1ol\r\n[ESPA\xD1OL]\r\n1206=Atomo\r\n");
    const std::string seccion = busca("Idioma", "Idioma");
    EXPECT_EQ(seccion, "Espa\xF1ol");
    EXPECT_EQ(busca(seccion.c_str(), "1206"), "");
}

TEST_F(Leervalor, unIdiomaDeMasDeDiezLetrasNoSeEncuentra) {
    prueba::escribe(kIdioma, "[idioma]\r\nidioma=Portugues12\r\n[Portugues12]\r\n1206=Atomo\r\n");
    // Eleven characters cut to ten give `Portugues1`, which matches no section header.
    const std::string seccion_idioma = LEERVALOR(kIdioma, "Idioma", "Idioma").substr(0, 10);
    EXPECT_EQ(busca(seccion_idioma.c_str(), "1206"), "");
}

TEST_F(Leervalor, dentroDeUnaLlamadaSeLeeUnaVezYLaSiguienteLeeOtraVez) {
    std::string primera, segunda;
    ejecutar_motor([&] {
        primera = busca("Prueba", "1206");
        prueba::escribe(kIdioma, "[Prueba]\r\n1206=Cambiado\r\n");
        segunda = busca("Prueba", "1206");
        // The rewritten file has no [Otra], so this answer can only come from the contents read
        // earlier in the same call.
        EXPECT_EQ(busca("Otra", "1206"), "Otro");
    });
    EXPECT_EQ(primera, "Atomo");
    EXPECT_EQ(segunda, "Atomo") << "the file is read once per call";
    ejecutar_motor([&] { primera = busca("Prueba", "1206"); });
    EXPECT_EQ(primera, "Cambiado") << "the next call reads the file again";
    EXPECT_EQ(busca("Prueba", "1206"), "Cambiado");
}

TEST(LeervalorSinArchivo, esUnErrorQueNombraElArchivo) {
    prueba::CarpetaActual carpeta;
    try {
        LEERVALOR(kIdioma, "Idioma", "Idioma");
        FAIL() << "no error";
    } catch (const ErrorMotor& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr(kIdioma));
    }
    EXPECT_FALSE(abierta(10));
}

TEST(Comparacadena, mayusculasSoloDeLaAALaZ) {
    struct Caso {
        std::string a, b;
        bool iguales;
        std::string a_despues, b_despues;
    };
    // Each case is copied because the routine changes both texts. The shorter text counts as
    // padded with blanks, yet both keep their lengths.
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
    // The explicit length 7 keeps the embedded NULs; modes 1 and 0 turn them into blanks, mode 2
    // leaves the text alone.
    for (const auto& c : {Caso{1, "ABC \xE9Z "}, Caso{0, "abc \xE9z "}, Caso{2, std::string("aBc\0\xE9Z\0", 7)}}) {
        std::string texto("aBc\0\xE9Z\0", 7);
        CMAYMIN(texto, c.modo);
        EXPECT_EQ(texto, c.esperado) << c.modo;
    }
}

}  // namespace
}  // namespace quorvex::motor
