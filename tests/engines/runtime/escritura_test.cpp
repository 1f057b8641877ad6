/*
 * Drives the record writer and compares the bytes that reach the disk. `registros` runs the usual
 * round: a fresh folder, a unit opened on a file, the caller's writes, the closing, and the bytes
 * cut into records. The tables of formats and lists go through it, while tests of errors, links
 * and marks open and close the unit themselves. The unit must be closed before the file is read,
 * because closing ends a record that a statement left open.
 */
#include <filesystem>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "locale_coma.h"
#include "motor_prueba.h"
#include "runtime.h"

namespace quorvex::motor {
namespace {

constexpr int kUnidad = 4;

// Records written to a file by `escribe`: the bytes must be records ending in CR LF.
std::vector<std::string> registros(const std::function<void()>& escribe) {
    prueba::CarpetaActual carpeta;
    abrir(kUnidad, "salida");
    escribe();
    cerrar(kUnidad);
    const std::string bytes = prueba::lee("salida");
    std::vector<std::string> resultado;
    std::size_t inicio = 0;
    // Each turn cuts one record and steps over its two end bytes. For "ab" CR LF CR LF it finds 2,
    // stores "ab", goes to 4, finds 4, stores an empty record and stops at 6, the size.
    for (std::size_t fin; (fin = bytes.find("\r\n", inicio)) != std::string::npos; inicio = fin + 2)
        resultado.push_back(bytes.substr(inicio, fin - inicio));
    EXPECT_EQ(inicio, bytes.size()) << "a record without CR LF";
    return resultado;
}

using Registros = std::vector<std::string>;

struct CasoFormato {
    const char* formato;
    std::vector<Elemento> items;
    Registros esperado;
};

void PrintTo(const CasoFormato& c, std::ostream* os) { *os << c.formato << ", " << c.items.size() << " items"; }

class Formato : public ::testing::TestWithParam<CasoFormato> {};

TEST_P(Formato, escribeSusRegistros) {
    const auto& c = GetParam();
    EXPECT_EQ(registros([&] { escribir(kUnidad, c.formato, c.items); }), c.esperado);
}

TEST_P(Formato, noDependeDelLocale) {
    prueba::LocaleComa locale;
    if (!locale.activa()) GTEST_SKIP() << "no de_DE.UTF-8 locale";
    const auto& c = GetParam();
    EXPECT_EQ(registros([&] { escribir(kUnidad, c.formato, c.items); }), c.esperado);
}

// Blanks from X are held back until something follows: (5X,A) with no item or an empty text gives
// an empty record, while a later "x" brings them out. With items left at the end, the format goes
// back to its last group in a new record: (I3,2(I2,1X)) puts 1, 2 and 3 in one record, 4 and 5 in
// the next. With none left it stops at the first descriptor that needs one, so the 9(I7,3X) case
// never reaches its last slash. The halfway value -10.125 goes to the even digit, -10.12.
INSTANTIATE_TEST_SUITE_P(
    Registros, Formato,
    ::testing::Values(CasoFormato{"(5X,A)", {}, {""}}, CasoFormato{"(5X,A)", {std::string_view("")}, {""}},
                      CasoFormato{"(5X,A,A)", {std::string_view(""), std::string_view("x")}, {"     x"}},
                      CasoFormato{"(/,12X,9(I7,3X),/)", {1, 2}, {"", "                  1         2"}},
                      CasoFormato{"(2(F15.7,','),F15.7)",
                                  {1.0, 2.0, 3.0, 4.0, 5.0, 6.0},
                                  {"      1.0000000,      2.0000000,      3.0000000",
                                   "      4.0000000,      5.0000000,      6.0000000"}},
                      CasoFormato{"(I3,2(I2,1X))", {1, 2, 3, 4, 5}, {"  1 2  3", " 4  5"}},
                      CasoFormato{"('ab''c',I2)", {7}, {"ab'c 7"}}, CasoFormato{"(\"x\"\"y\",A)", {}, {"x\"y"}},
                      CasoFormato{"(5X,A,/,/)", {std::string_view("x")}, {"     x", "", ""}},
                      CasoFormato{"(I2,' =')", {std::int16_t{3}}, {" 3 ="}},
                      CasoFormato{"(1P,D9.2,1X,E11.4)", {1e-7, 0.5}, {" 1.00D-07  5.0000E-01"}},
                      CasoFormato{"(5X,A,A2,F9.2,A7,F10.2,A4)",
                                  {std::string_view("Carbono"), std::string_view("  "), -10.125,
                                   std::string_view(" eV"), 0.5, std::string_view(" au")},
                                  {"     Carbono     -10.12     eV      0.50  au"}},
                      CasoFormato{"(F10.4)", {RealF{-10884.644, true, 11}}, {"-10884.6440"}}));

TEST(Escritura, registroNoAvanzadoSigueAbierto) {
    EXPECT_EQ(registros([] {
                  // The 3X is still pending when the next statement goes on with the record, so 5
                  // in I2 comes after four blanks: three held back and one from the field.
                  escribir(kUnidad, "(2X,A,3X)", {std::string_view("ab")}, Avance::No);
                  escribir(kUnidad, "(I2)", {5});
              }),
              Registros{"  ab    5"});
    EXPECT_EQ(registros([] {
                  escribir(kUnidad, "(1(5X,4I2,' =',F10.7,1X))", {1, 1, 1, 1, 0.625}, Avance::No);
                  escribir(kUnidad, "(1(5X,4I2,' =',F10.7,1X))", {1, 1, 2, 2, 0.25}, Avance::No);
                  // A list write also goes on in the open record. The four blanks at the end are
                  // the held 1X, the list's leading blank and the two of the text, which are real
                  // characters and stay.
                  escribir_lista(kUnidad, {std::string_view("  ")});
              }),
              Registros{"      1 1 1 1 = 0.6250000       1 1 2 2 = 0.2500000    "});
    // Closing the unit ends the open record; pending blanks are dropped.
    EXPECT_EQ(registros([] { escribir(kUnidad, "(A,5X)", {std::string_view("x")}, Avance::No); }), Registros{"x"});
}

struct CasoLista {
    std::vector<Elemento> items;
    const char* esperado;
};
void PrintTo(const CasoLista& c, std::ostream* os) { *os << '[' << c.esperado << ']'; }
class Lista : public ::testing::TestWithParam<CasoLista> {};
TEST_P(Lista, empiezaConUnBlancoYNoSeparaTextos) {
    EXPECT_EQ(registros([&] { escribir_lista(kUnidad, GetParam().items); }), Registros{GetParam().esperado});
}
// Even an empty list writes the leading blank. After it a 16-bit integer takes 6 columns and a
// 32-bit one 11, so 5 comes out 7 or 12 characters long.
INSTANTIATE_TEST_SUITE_P(
    Registros, Lista,
    ::testing::Values(
        CasoLista{{}, " "}, CasoLista{{std::int16_t{5}}, "      5"}, CasoLista{{std::int16_t{-10}}, "    -10"},
        CasoLista{{std::int32_t{5}}, "           5"}, CasoLista{{std::string_view("  ")}, "   "},
        CasoLista{{std::string_view("    ("), std::string_view("U.A. (1 Bohr = 0.529E-10 m)"), std::string_view(") :")},
                  "     (U.A. (1 Bohr = 0.529E-10 m)) :"}));

TEST(Escritura, unRegistroLargoNoSeParte) {
    const std::string linea(200, '-');
    EXPECT_EQ(registros([&] { escribir_lista(kUnidad, {std::string_view(linea)}); }), Registros{" " + linea});
}

TEST(Escritura, errores) {
    prueba::CarpetaActual carpeta;
    abrir(kUnidad, "salida");
    // Items left over and nothing in the format to take them: an error, never a loop.
    EXPECT_THROW(escribir(kUnidad, "('texto')", {1}), ErrorMotor);
    // Going back for the second item reaches 2('a'), which takes no item, so repeating it would go
    // on without end.
    EXPECT_THROW(escribir(kUnidad, "(I3,2('a'))", {1, 2}), ErrorMotor);
    EXPECT_THROW(escribir(kUnidad, "(I3", {1}), ErrorMotor);
    EXPECT_THROW(escribir(kUnidad, "(Q3)", {1}), ErrorMotor);
    EXPECT_THROW(escribir(kUnidad, "(I3)", {2.5}), ErrorMotor);
    try {
        escribir(kUnidad, "(F8.4)", {RealF{std::numeric_limits<double>::infinity(), false, 0, true}});
        ADD_FAILURE() << "no error";
    } catch (const ErrorMotor& e) {
        // The number is still 1 because none of the failed statements above ended a record.
        EXPECT_STREQ(e.what(), "salida, registro 1 (F8.4): valor 'Inf' no es un numero finito");
    }
    EXPECT_THROW(escribir(kUnidad + 1, "(I3)", {1}), ErrorMotor);
    cerrar(kUnidad);
    EXPECT_FALSE(abierta(kUnidad));
}

TEST(Escritura, unaSentenciaFallidaNoDejaTextoEnElRegistro) {
    EXPECT_EQ(registros([] {
                  escribir(kUnidad, "(A)", {std::string_view("abierto")}, Avance::No);
                  EXPECT_THROW(escribir(kUnidad, "(A,I3)", {std::string_view("medio"), 2.5}), ErrorMotor);
                  escribir(kUnidad, "(A)", {std::string_view(" fin")});
                  // The slash has already ended "uno" when 2.5 fails in I3, so that record stays;
                  // only "dos", in the record still open, is dropped.
                  EXPECT_THROW(escribir(kUnidad, "(A,/,A,I3)", {std::string_view("uno"), std::string_view("dos"), 2.5}),
                               ErrorMotor);
                  escribir(kUnidad, "(A)", {std::string_view("tres")});
              }),
              (Registros{"abierto fin", "uno", "tres"}));
}

// A name an engine writes, or its temporary, planted as a link to a file outside: the link
// is replaced and never written through, and the file takes the records.
class EnlacePlantado : public ::testing::TestWithParam<const char*> {};

TEST_P(EnlacePlantado, seReemplazaSinEscribirAtraves) {
    prueba::CarpetaActual carpeta;
    namespace fs = std::filesystem;
    fs::create_directory("fuera");
    prueba::escribe("fuera/victima", "intacto");
    fs::create_symlink("fuera/victima", GetParam());
    abrir(kUnidad, "Res");
    escribir(kUnidad, "(A)", {std::string_view("resultado")});
    cerrar(kUnidad);
    EXPECT_EQ(prueba::lee("fuera/victima"), "intacto");
    EXPECT_FALSE(fs::is_symlink("Res"));
    EXPECT_EQ(prueba::lee("Res"), "resultado\r\n");
    // `symlink_status` looks at the name itself; `exists` on the path alone follows links and
    // would miss one left pointing nowhere.
    EXPECT_FALSE(fs::exists(fs::symlink_status("Res.tmp")));
}

// Index 3 is the dot in "Res.tmp" and the ending null in "Res", so both reads are in bounds. The
// suffixes have no dot because gtest does not take one in test names.
INSTANTIATE_TEST_SUITE_P(Escritura, EnlacePlantado, ::testing::Values("Res.tmp", "Res"),
                         [](const auto& info) { return std::string(info.param[3] == '.' ? "temporal" : "final"); });

// A field of asterisks marks its file for the run; a field widened to hold its value does not.
TEST(Escritura, unCampoDeAsteriscosMarcaSuArchivo) {
    prueba::CarpetaActual carpeta;
    const auto marca = [](const std::vector<Elemento>& items) {
        // Clears the marks, so each call answers for its own run.
        iniciar_ejecucion();
        abrir(kUnidad, "Res");
        escribir(kUnidad, "(F6.3,1X,I2,1X,E9.2)", items);
        cerrar(kUnidad);
        return desbordado_en_ejecucion("Res");
    };
    EXPECT_FALSE(marca({-9.999, 99, 1e300}));
    // -1234.500 needs 9 columns where F6.3 has 6: widened, it leaves no mark, while the plain
    // value in the next check turns to asterisks and does.
    EXPECT_FALSE(marca({ensanchable(-1234.5), 99, 1e300}));
    EXPECT_TRUE(marca({-1234.5, 99, 1e300}));
    EXPECT_TRUE(marca({1.0, std::int16_t{100}, 1.0}));
    EXPECT_TRUE(marca({std::numeric_limits<double>::quiet_NaN(), 1, 1.0}));
    // Only the last call's record is there, since each opening starts the file anew.
    EXPECT_EQ(prueba::lee("Res"), "******  1  0.10E+01\r\n");
    iniciar_ejecucion();
    EXPECT_FALSE(desbordado_en_ejecucion("Res"));
}

}  // namespace
}  // namespace quorvex::motor
