// The engines' language lookup: sections and keys as the language file holds them, the
// file read once per engine call, and the same values as a plain record-by-record reading.
#include <algorithm>
#include <cctype>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "comun.h"
#include "idioma_motor.h"
#include "motor_prueba.h"
#include "nombres_intercambio.h"
#include "runtime.h"

namespace quorvex::motor {
namespace {

const char* const kIdioma = intercambio::kIdioma;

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
        EXPECT_EQ(valor.size(), std::max<std::size_t>(sin_blancos_finales(valor).size(), 100));
        EXPECT_FALSE(abierta(10)) << "the language unit stays open";
        return sin_blancos_finales(valor);
    }
    prueba::CarpetaActual carpeta;
};

TEST_F(Leervalor, encuentraSeccionYClaveSinDistinguirMayusculas) {
    EXPECT_EQ(busca("Idioma", "Idioma"), "Prueba");
    EXPECT_EQ(busca("PRUEBA", "1206"), "Atomo");
    EXPECT_EQ(busca("PRUEBA", "1207"), "Ion");
    EXPECT_EQ(busca("Prueba", "1208"), " Subcapa");
    EXPECT_EQ(busca("Otra", "1206"), "Otro");
    // a value runs to its record's end, past the 100 characters of the record
    EXPECT_EQ(busca("Prueba", "1210"), std::string(145, 'x'));
}

TEST_F(Leervalor, loQueFaltaDaBlancos) {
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
    const std::string seccion_idioma = LEERVALOR(kIdioma, "Idioma", "Idioma").substr(0, 10);
    EXPECT_EQ(busca(seccion_idioma.c_str(), "1206"), "");
}

TEST_F(Leervalor, dentroDeUnaLlamadaSeLeeUnaVezYLaSiguienteLeeOtraVez) {
    std::string primera, segunda;
    ejecutar_motor([&] {
        primera = busca("Prueba", "1206");
        prueba::escribe(kIdioma, "[Prueba]\r\n1206=Cambiado\r\n");
        segunda = busca("Prueba", "1206");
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

// The plain reading the lookup is compared with: every record of the file through the run
// time's (A) reads, its first 100 characters (A100) holding the section name or the key and
// its "=", the value running to the record's end; the sections and keys searched in file
// order, names and keys compared as texts in capitals without trailing blanks.
std::string normal(std::string_view texto) {
    std::string t(texto);
    CMAYMIN(t, 1);
    t.erase(t.find_last_not_of(' ') + 1);
    return t;
}

struct LecturaPlana {
    std::vector<std::string> registros;  // the first 100 characters
    std::vector<std::string> enteros;    // the whole records

    explicit LecturaPlana(const std::string& archivo) {
        constexpr int kUnidad = 77;
        abrir(kUnidad, archivo, Estado::Old);
        std::string linea;
        while (quedan_registros(kUnidad)) {
            leer(kUnidad, "(A)", {&linea});
            enteros.push_back(linea);
            linea.resize(100, ' ');
            registros.push_back(linea);
        }
        cerrar(kUnidad);
    }
    // The record after the header of the first section named `seccion`, or none.
    std::optional<std::size_t> seccion(std::string_view seccion) const {
        for (std::size_t k = 0; k < registros.size(); ++k) {
            const std::string& r = registros[k];
            const std::size_t ultimo = normal(r).size();
            if (r[0] == '[' && normal(ultimo > 2 ? r.substr(1, ultimo - 2) : "") == normal(seccion.substr(0, 100)))
                return k + 1;
        }
        return std::nullopt;
    }
    std::string valor(std::string_view seccion, std::string_view clave) const {
        const auto desde = this->seccion(seccion);
        for (std::size_t k = desde.value_or(registros.size()); k < registros.size() && registros[k][0] != '['; ++k) {
            const std::string& r = registros[k];
            const std::size_t igual = r.find('=');
            if (igual == std::string::npos || normal(r.substr(0, igual)) != normal(clave.substr(0, 100))) continue;
            const std::size_t fin = normal(enteros[k]).size();
            std::string valor = fin > igual + 1 ? enteros[k].substr(igual + 1, fin - igual - 1) : "";
            valor.resize(std::max<std::size_t>(valor.size(), 100), ' ');
            return valor;
        }
        return std::string(100, ' ');
    }
};

// Language files made of the pieces that a reading can get wrong: every kind of record end,
// section headers in other capitals, with blanks or text after "]" or none at all, repeated
// sections and keys, keys with blanks around them, records longer than 100 characters,
// NULs, "[" and "=" inside values, records with no "=", and a last record with no end.
std::string archivo_generado(std::mt19937& azar, const std::vector<std::string>& nombres,
                             const std::vector<std::string>& claves) {
    const auto uno = [&](const auto& v) {
        return v[std::uniform_int_distribution<std::size_t>(0, v.size() - 1)(azar)];
    };
    const auto dado = [&](int caras) { return std::uniform_int_distribution<int>(0, caras - 1)(azar); };
    static const std::vector<std::string> kFines = {"\r\n", "\r\n", "\r\n", "\n", "\r", "\r\r\n", "\n\r"};
    static const std::vector<std::string> kValores = {"Atomo",
                                                      "",
                                                      " ",
                                                      "a=b",
                                                      "[no es seccion]",
                                                      "x\t y ",
                                                      std::string("nul\0dentro", 10),
                                                      std::string(120, 'v'),
                                                      "Espa\xF1ol  ",
                                                      std::string("fin\0\0", 5)};
    std::string texto;
    if (dado(4) == 0) texto += uno(claves) + "=antes de toda seccion" + uno(kFines);
    const int registros = 5 + dado(60);
    for (int i = 0; i < registros; ++i) {
        if (dado(6) == 0) {
            std::string nombre = uno(nombres);
            if (dado(2) == 0)
                for (char& c : nombre) c = static_cast<char>(dado(2) == 0 ? std::tolower(c) : std::toupper(c));
            const std::string cierres[] = {"]", "] ", "]  \t", "", "]x", std::string("]\0", 2)};
            texto += "[" + nombre + cierres[dado(6)];
        } else if (dado(10) == 0) {
            texto += dado(2) == 0 ? "sin igual" : "";
        } else {
            const std::string prefijos[] = {"", "", "", " ", std::string(95 + dado(10), 'k')};
            const std::string sufijos[] = {"", "", " ", "  ", std::string(1, '\0')};
            texto += prefijos[dado(5)] + uno(claves) + sufijos[dado(5)] + "=" + uno(kValores);
        }
        if (i + 1 < registros || dado(2) == 0) texto += uno(kFines);
    }
    return texto;
}

TEST(LeervalorGenerado, daLoMismoQueLaLecturaPlanaDeCadaRegistro) {
    prueba::CarpetaActual carpeta;
    const std::vector<std::string> nombres = {"Idioma", "Prueba", "Otra", "Espa\xF1ol", "", "P", "Prueba ", "Pr"};
    const std::vector<std::string> claves = {"1206", "1207", "idioma", "Idioma", "x", "", "1206 ", " 1206"};
    std::mt19937 azar(20261213);
    for (int archivo = 0; archivo < 400; ++archivo) {
        prueba::escribe(kIdioma, archivo_generado(azar, nombres, claves));
        const LecturaPlana plana(kIdioma);
        const auto compara = [&] {
            for (const std::string& seccion : nombres) {
                EXPECT_EQ(existe_seccion(kIdioma, seccion), plana.seccion(seccion).has_value())
                    << "file " << archivo << ", section '" << seccion << "'";
                for (const std::string& clave : claves) {
                    ASSERT_EQ(LEERVALOR(kIdioma, seccion, clave), plana.valor(seccion, clave))
                        << "file " << archivo << ", section '" << seccion << "', key '" << clave << "'";
                }
            }
        };
        compara();
        // Within an engine call the file is read once and each section indexed once.
        ejecutar_motor(compara);
        ASSERT_FALSE(HasFatalFailure());
    }
}

}  // namespace
}  // namespace quorvex::motor
