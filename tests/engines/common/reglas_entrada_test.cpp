// Every engine, loaded for real from the program folder, refuses an input the workbench would
// never write, on every call and whatever the call before it ran: "Res" ends in a note and
// holds no result, the Hartree-Fock engine's "COF" holds no orbitals, and the same engine
// then runs a sound input again. What stands under the exchange files' names is checked as
// well: inputs must be regular files, and no write goes through a link.
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "carpeta_temporal.h"
#include "entradas_motores.h"
#include "motores_en_proceso.h"
#include "reglas_entrada.h"
#include "runtime.h"

namespace quorvex {
namespace {

using namespace prueba;

// One way to spoil a sound input, paired with each engine of kMotores by the suite below. A pair
// whose engine lies outside `familias` is skipped, so a row may use records that exist in some
// families only.
struct Caso {
    const char* nombre;
    // A bit mask: families are joined with | here and tested with & against the engine's own
    // family.
    int familias;
    // Records changed in helium's input: index from 0, new text; a text "-" removes it.
    std::vector<std::pair<std::size_t, std::string>> cambios;
    // Each fragment has to occur somewhere in the last line of "Res"; their order is not checked,
    // and one missing fragment fails the case.
    std::vector<const char*> nota;  // what the note names
    // The test looks at the pointer, not at the length, so a text without characters still
    // replaces the language file.
    const char* idioma = nullptr;   // the language file of the refused run, when not the sound one
};

// A spin-flag record with `bandera` in slot 1.
std::string banderas(const char* bandera) {
    // Gives 27 values, each after a blank: `bandera` and then 26 zeros for slots 2 to 27.
    // banderas("2") starts " 2 0 0", so a note about it has to name spin-orbital 1.
    std::string t = " " + std::string(bandera);
    for (int k = 2; k <= 27; ++k) t += " 0";
    return t + " ";
}

// Indexes count from 0 but the notes count from 1: a change at index 11 is reported as "registro
// 12". The later indexes depend on the family: 12 is the 3d occupation for analitica, a
// coefficient for producto and the iteration settings for hf. Some rows change two records to
// reach one particular check: 1s = -3 with 5 in the next subshell still adds up to 2 electrons,
// which leaves the range to object to, and 200 functions lie within 1 to 249, which leaves the
// memory limit.
const Caso kCasos[] = {
    {"zCero", todas, {{2, " 0 "}}, {"carga nuclear", " 0 "}},
    {"zNegativa", todas, {{2, "-5 "}}, {"carga nuclear", "-5"}},
    {"z55", todas, {{2, " 55"}}, {"carga nuclear", "55", "1 a 54"}},
    {"z999", todas, {{2, "999"}}, {"carga nuclear", "999"}},
    {"unidadDesconocida", todas, {{1, "Parsec"}}, {"unidad", "Pars"}},
    {"nanometrosSinConversion", producto | hf, {{1, " nm "}}, {"unidad", " nm "}},
    {"tareaDesconocida", todas, {{5, "CALCULAR TODO"}}, {"tarea desconocida", "CALCULAR TODO"}},
    {"tareaEnMinusculas", todas, {{5, "calcular energia"}}, {"tarea desconocida"}},
    {"coeficientesFueraDelHF", analitica | producto, {{5, "CALCULAR COEFICIENTES"}}, {"tarea desconocida"}},
    {"subcapaDesconocida", todas, {{6, "ORBITAL 9z"}}, {"subcapa", "9z"}},
    {"dibujoSinSubcapa", todas, {{5, "DIBUJAR FUNCION RADIAL"}}, {"subcapa"}},
    {"cargaNetaMayorQueZ", todas, {{3, " 3 "}}, {"carga neta", "3", "2 electrones"}},
    {"cargaNetaQueNoCuadra", todas, {{3, "-1 "}}, {"carga neta", "-1"}},
    {"ocupacion99", analitica, {{7, " 99"}}, {"1s", "99", "0 a 2"}},
    {"ocupacionNegativa", analitica, {{7, " -3"}, {8, " 5 "}}, {"1s", "-3"}},
    {"ocupacionDeD", analitica, {{7, " 0 "}, {12, " 11"}}, {"3d", "11", "0 a 10"}},
    {"registroDeMas", todas, {{99, "1 2 3"}}, {"registros"}},
    {"sinFunciones", producto | hf, {{10, " 0 "}}, {"funciones de base", " 0 ", "1 a 249"}},
    {"funcionesDeMas", producto | hf, {{10, " 250 "}}, {"funciones de base", "250"}},
    {"304FuncionesYUnaLinea", producto | hf, {{10, " 304 "}}, {"funciones de base", "304"}},
    {"cuentaMayorQueLasLineas", producto | hf, {{10, " 3 "}}, {"3 funciones de base", "registros"}},
    {"cuentaMenorQueLasLineas",
     producto | hf,
     {{10, " 2 "}, {11, repetido("0  1.6875  0", 3)}},
     {"2 funciones de base", "registros"}},
    {"memoriaDeTrabajo", hf, {{10, " 200 "}, {11, repetido("0  1.6875  0", 200)}}, {"200 funciones", "GB"}},
    {"memoriaDeTrabajoProducto",
     producto,
     {{10, " 200 "}, {11, repetido("0  1.6875  0", 200)}, {12, fila(200)}, {13, fila(200)}},
     {"200 funciones", "GB"}},
    {"exponenteNoFinito", producto | hf, {{11, "0  inf  0"}}, {"registro 12", "inf"}},
    {"exponenteNaN", producto | hf, {{11, "0  nan  0"}}, {"registro 12", "nan"}},
    {"coeficienteNoFinito", producto, {{12, "inf"}}, {"registro 13", "inf"}},
    {"convergenciaNoFinita", hf, {{12, "100  nan  1  0"}}, {"registro 13", "nan"}},
    {"amortiguacionNoFinita", hf, {{12, "100  1E-07  inf  0"}}, {"registro 13", "inf"}},
    {"amortiguacionMayorQue1", hf, {{12, "100  1E-07  1.5  0"}}, {"<1287> 1.5 fuera de 0 a 1"}},
    {"sinIteraciones", hf, {{12, "0  1E-07  1  0"}}, {"registro 13: <1285> 0 fuera de 1 a 1000"}},
    {"iteracionesDeMas", hf, {{12, "2000000000  1E-07  1  0"}}, {"<1285> 2000000000"}},
    {"inicioDeAmortiguacionNegativo", hf, {{12, "100  1E-07  1  -1"}}, {"<1288> -1"}},
    {"exponenteDeMas", hf, {{11, "0  1E9  0"}}, {"1: exponente 1e+09 fuera de 0.001 a 10000"}},
    {"exponenteEnorme", producto, {{11, "0  1E30  0"}}, {"1: exponente 1e+30 fuera de"}},
    {"exponenteDiminuto", producto | hf, {{11, "0  1E-100  0"}}, {"1: exponente 1e-100 fuera de"}},
    {"potenciaMenorQueL", producto | hf, {{11, "0  1.6875  1"}}, {"1: potencia de r menor que l (p = 0, l = 1)"}},
    {"banderaDeEspin2", producto | hf, {{7, banderas("2")}}, {"espin alfa", "espin-orbital 1 vale 2", "0 a 1"}},
    {"banderaDeEspin7", producto | hf, {{8, banderas("7")}}, {"espin beta", "espin-orbital 1 vale 7"}},
    {"banderaDeEspinNegativa", producto | hf, {{7, banderas("-1")}}, {"espin alfa", "vale -1"}},
    {"opcionDeImpresion2",
     producto,
     {{14, ::quorvex::prueba::linea_opciones_con(intercambio::OpcionImpresion::hamiltoniano, "2")}},
     {"impresion", "opcion 2 vale 2", "0 a 1"}},
    {"opcionDeImpresionNegativa",
     hf,
     {{13, ::quorvex::prueba::linea_opciones_con(intercambio::OpcionImpresion::scf, "-1")}},
     {"impresion", "opcion 7 vale -1"}},
    {"convergenciaCero", hf, {{12, "100  0  1  0"}}, {"<1286> 0 fuera de 1e-16 a 1"}},
    {"convergenciaNegativa", hf, {{12, "100  -1E-07  1  0"}}, {"<1286> -1e-07 fuera de"}},
    {"convergenciaEnorme", hf, {{12, "100  1E300  1  0"}}, {"<1286> 1e+300 fuera de"}},
    {"idiomaVacio", todas, {}, {"idioma.lng", "[Idioma]"}, ""},
    {"idiomaSinSuSeccion",
     todas,
     {},
     {"idioma.lng", "[Prueba]"},
     "[idioma]\r\nidioma=Prueba\r\n[Otra]\r\n1001=Helio\r\n1200=Metodo\r\n"},
    {"idiomaConSeccionVacia",
     todas,
     {},
     {"idioma.lng", "[Prueba]", "textos de los motores", "1200"},
     "[idioma]\r\nidioma=Prueba\r\n[Prueba]\r\n"},
    {"idiomaSinUnTextoDeLaCabecera",
     todas,
     {},
     {"idioma.lng", "[Prueba]", "textos de los motores", "1204"},
     "[idioma]\r\nidioma=Prueba\r\n[Prueba]\r\n1001=Helio\r\n1200=M\r\n1202=U\r\n1203=Z\r\n1205=C\r\n1206=A\r\n"
     "1207=I\r\n1208=O\r\n"},
    {"idiomaSinElNombreDelElemento",
     todas,
     {},
     {"idioma.lng", "[Prueba]", "nombre del elemento de Z = 2", "1001"},
     "[idioma]\r\nidioma=Prueba\r\n[Prueba]\r\n1000=Hidrogeno\r\n1200=M\r\n1202=U\r\n1203=Z\r\n1204=C\r\n1205=C\r\n"
     "1206=A\r\n1207=I\r\n1208=O\r\n1209=E\r\n"},
};

// GoogleTest finds this overload through the namespace of Caso, so it has to stay beside the type;
// failures then show the case's name instead of a dump of its bytes.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

// The working-storage note shows the need above the limit: the need takes the fewest decimals,
// one at least, that read above it (one decimal made 1.00004 GB read "1.0" against "1").
TEST(MemoriaDeTrabajo, laNotaMuestraElExceso) {
    prueba::CarpetaTemporalActual carpeta;  // no language file: the note's own text
    constexpr double kGB = 1024.0 * 1024.0 * 1024.0;
    // 1.04 GB with one decimal would read "1.0", not above the limit, so it takes two; 1.05
    // already rounds to "1.1" and stops at one. One byte over the limit is about 9.3E-10 GB, which
    // first shows in the ninth decimal.
    const struct {
        double bytes;
        const char* necesita;
    } casos[] = {{kGB + 1, "1.000000001"}, {1.00004 * kGB, "1.00004"}, {1.0004 * kGB, "1.0004"}, {1.04 * kGB, "1.04"},
                 {1.05 * kGB, "1.1"},      {1.5 * kGB, "1.5"},         {3.0 * kGB, "3.0"}};
    for (const auto& c : casos) {
        try {
            motor::comprobar_memoria_trabajo(c.bytes, 179);
            // Reached only when the call did not throw. The catch takes ErrorMotor alone, so
            // another exception type fails the test too.
            ADD_FAILURE() << c.bytes << " accepted";
        } catch (const motor::ErrorMotor& e) {
            EXPECT_EQ(std::string(e.what()), std::string("Dat: la base de 179 funciones necesita ") + c.necesita +
                                                 " GB de memoria de trabajo y el limite es 1 GB");
        }
    }
    // The limit itself is still accepted: exactly 1 GB passes, and the first row above shows that
    // one byte more does not.
    EXPECT_NO_THROW(motor::comprobar_memoria_trabajo(kGB, 179));
}

// The records of `cambios` replaced in `dat`; an index past its end appends the record.
void cambia(std::vector<std::string>& dat, const std::vector<std::pair<std::size_t, std::string>>& cambios) {
    for (const auto& [i, texto] : cambios) {
        // The distance past the end does not matter: index 99 adds a single record right after the
        // last one, with no filler between.
        if (i >= dat.size()) {
            dat.push_back(texto);
        } else {
            // A "-" is stored like other text and the record keeps its place, so the indexes of
            // later changes stay valid; escribe_dat is what leaves it out.
            dat[i] = texto;
        }
    }
}

// Writes "Dat" in the current folder, ending each record with CR LF; binary mode keeps those two
// bytes as they are. The stream is a temporary, so the file is flushed and closed when the
// statement ends, before a caller starts the engine. Only a record that is exactly "-" is dropped;
// "-1 " is written.
void escribe_dat(const std::vector<std::string>& registros) {
    std::string t;
    for (const std::string& r : registros)
        if (r != "-") t += r + "\r\n";
    std::ofstream("Dat", std::ios::binary) << t;
}

// A fresh folder with the test language, and the engines of the program folder.
template <class Parametro>
class EnCarpetaNueva : public ::testing::TestWithParam<Parametro> {
protected:
    // Runs after the members are built, so the language file is written once `carpeta` exists.
    void SetUp() override { escribe_idioma(); }

    // Declared before `cargador` and therefore destroyed after it: the loader goes first, the
    // folder last.
    prueba::CarpetaTemporalActual carpeta;
    CargadorMotores cargador{{QStringLiteral(QUORVEX_PROGRAM_DIR)}};
};

class ReglasDeEntrada : public EnCarpetaNueva<std::tuple<Motor, Caso>> {};

// Three runs through one function pointer in the same process: sound, spoiled, sound. State left
// by a run would show either as a result in the refused one or as a difference in the last one.
TEST_P(ReglasDeEntrada, rechazaConUnaNotaEnCadaLlamada) {
    const auto& [motor, c] = GetParam();
    if (!(c.familias & motor.familia)) GTEST_SKIP() << "the record does not exist for this engine";
    const auto entrada = cargador.resuelve(QString::fromLatin1(motor.nombre));
    ASSERT_NE(entrada.funcion, nullptr) << entrada.error.toStdString();

    // A sound run first, so that nothing of it may stand in for the refused input.
    const std::vector<std::string> bueno = helio(motor);
    escribe_dat(bueno);
    entrada.funcion();
    const std::string res_bueno = sin_tiempos(lee("Res"));
    // This row of 39 '<' and 39 '>' is the sign that a result was written. Requiring it here gives
    // its absence after the refused run a meaning.
    ASSERT_NE(res_bueno.find(std::string(39, '<') + std::string(39, '>')), std::string::npos) << res_bueno;

    // Works on a copy, since `bueno` is written again for the third run.
    std::vector<std::string> malo = bueno;
    cambia(malo, c.cambios);
    escribe_dat(malo);
    if (c.idioma) std::ofstream("idioma.lng", std::ios::binary) << c.idioma;
    entrada.funcion();
    // The sound language has to be back before the third run, which would otherwise be refused for
    // the language instead of showing that the engine recovers.
    if (c.idioma) escribe_idioma();

    const std::string res = lee("Res");
    const auto ls = lineas(res);
    // The next checks index the last two lines; with fewer than two, size() - 2 would wrap around,
    // so the test has to stop here.
    ASSERT_GE(ls.size(), 2u) << res;
    EXPECT_EQ(ls[ls.size() - 2], "   ");
    // rfind with position 0 can match only at the start, so this asks for a line that begins with
    // the note's mark.
    EXPECT_EQ(ls.back().rfind(" *** ", 0), 0u) << res;
    for (const char* t : c.nota) EXPECT_NE(ls.back().find(t), std::string::npos) << ls.back() << " / " << t;
    EXPECT_EQ(res.find(std::string(39, '<')), std::string::npos) << "a result was computed:\n" << res;
    // The whole file is compared, two zero records and nothing else, so orbitals left in "COF" by
    // the sound run just before would fail here.
    if (motor.familia == hf) {
        EXPECT_EQ(lineas(lee("COF")), (std::vector<std::string>{"      0", "      0"}));
    }

    // The engine goes on: the sound input gives its results again.
    escribe_dat(bueno);
    entrada.funcion();
    EXPECT_EQ(sin_tiempos(lee("Res")), res_bueno);
}

INSTANTIATE_TEST_SUITE_P(Motores, ReglasDeEntrada,
                         ::testing::Combine(::testing::ValuesIn(kMotores), ::testing::ValuesIn(kCasos)),
                         [](const auto& info) {
                             // GoogleTest accepts only ASCII letters, digits and underscores in
                             // these names, and they must be unique, so each `nombre` in the table
                             // has to keep to that.
                             return std::string(std::get<0>(info.param).nombre) + "_" + std::get<1>(info.param).nombre;
                         });

// The shipped language file whose section `seccion` keeps only the workbench's texts (keys
// below 1000), as a language file made for the workbench alone would be.
std::string sin_textos_de_motores(std::string lng, const std::string& seccion) {
    // The brackets and the line end belong to the search, so the "idioma=" line that names the
    // same language is not taken for the section.
    const std::size_t desde = lng.find("[" + seccion + "]\r\n");
    // An ASSERT would not compile here, because it returns without a value and this function
    // returns a string.
    EXPECT_NE(desde, std::string::npos) << seccion;
    // The section runs to the next line that starts with '[', or to the end of the file. Adding 2
    // keeps the CR LF before that bracket inside the section, so the rebuilt text joins the next
    // header cleanly.
    std::size_t hasta = lng.find("\r\n[", desde);
    hasta = hasta == std::string::npos ? lng.size() : hasta + 2;
    std::string dentro;
    // The digit tests come first because std::stoi throws on a line without a number, such as the
    // "[English]" header, which is kept. stoi stops at '=', so "999=..." stays and "1200=..."
    // goes.
    for (const std::string& l : lineas(lng.substr(desde, hasta - desde)))
        if (l.empty() || l[0] < '0' || l[0] > '9' || std::stoi(l) < 1000) dentro += l + "\r\n";
    return lng.replace(desde, hasta - desde, dentro);
}

// In either shipped language, a running section without the engines' texts refuses the run
// with a note instead of a result of blank labels; the other section's state does not count.
class IdiomaSinTextosDeMotores : public EnCarpetaNueva<std::tuple<Motor, const char*>> {};

TEST_P(IdiomaSinTextosDeMotores, rechazaLaCorridaSoloEnEseIdioma) {
    const auto& [motor, idioma] = GetParam();
    // \xF1 is the single Latin-1 byte of the letter, as the language file holds it; the escape
    // ends at 'o' because that is no hexadecimal digit.
    const std::string otro = std::string(idioma) == "English" ? "Espa\xF1ol" : "English";
    std::string lng = lee(QUORVEX_PROGRAM_DIR "/idioma.lng");
    const std::string espanol = "idioma=Espa\xF1ol\r\n";
    // The header "[idioma]" and its CR LF take 8 + 2 = 10 bytes, which is why the replacement
    // below starts at offset 10. Should the shipped file begin differently, this stops the test
    // before it overwrites the wrong bytes.
    ASSERT_EQ(lng.rfind("[idioma]\r\n" + espanol, 0), 0u);
    lng.replace(10, espanol.size(), "idioma=" + std::string(idioma) + "\r\n");
    const auto entrada = cargador.resuelve(QString::fromLatin1(motor.nombre));
    ASSERT_NE(entrada.funcion, nullptr) << entrada.error.toStdString();
    escribe_dat(helio(motor));

    std::ofstream("idioma.lng", std::ios::binary) << sin_textos_de_motores(lng, idioma);
    entrada.funcion();
    const std::string res = lee("Res");
    // Key 1001, the element's name, is gone from the section as well, yet 1200 is the one named:
    // the labels are looked up before the name.
    EXPECT_EQ(lineas(res).back(), std::string(" *** idioma.lng: la seccion [") + idioma +
                                      "] no tiene los textos de los motores (falta la clave 1200)")
        << res;
    EXPECT_EQ(res.find(std::string(39, '<')), std::string::npos) << "a result was computed:\n" << res;

    // Starts again from the untouched `lng`, as sin_textos_de_motores worked on a copy; now the
    // chosen section is complete and only the other one is cut.
    std::ofstream("idioma.lng", std::ios::binary | std::ios::trunc) << sin_textos_de_motores(lng, otro);
    // The same loaded function has to read the language file afresh on this call; texts or a
    // refusal kept from the first call would leave no result.
    entrada.funcion();
    EXPECT_NE(lee("Res").find(std::string(39, '<')), std::string::npos) << lee("Res");
}

INSTANTIATE_TEST_SUITE_P(Motores, IdiomaSinTextosDeMotores,
                         ::testing::Combine(::testing::ValuesIn(kMotores), ::testing::Values("Espa\xF1ol", "English")),
                         [](const auto& info) {
                             // The language's own text cannot serve as a name because of its \xF1
                             // byte. Both begin with 'E', so the second letter decides.
                             return std::string(std::get<0>(info.param).nombre) + "_" +
                                    (std::get<1>(info.param)[0] == 'E' && std::get<1>(info.param)[1] == 'n'
                                         ? "English"
                                         : "Espanol");
                         });

// The notes a workbench user can meet read in the chosen language: the shipped language
// file, switched to English.
struct CasoNota {
    const char* nombre;
    const char* motor;  // nullptr: every engine of the families
    int familias;
    std::vector<std::pair<std::size_t, std::string>> cambios;
    // Compared with its leading blanks and up to its line end, so a change of spacing or wording
    // in the language file has to be repeated here.
    const char* linea;  // a whole line of "Res"
};

void PrintTo(const CasoNota& c, std::ostream* os) { *os << c.nombre; }

// The last row is no refusal but a line among the results. Z = 1 with net charge -1 keeps helium's
// 2 electrons in 1s; for the empty 2s Slater's rule gives s = 0.35 x (0 - 1) + 0.85 x 2 = 1.35,
// hence Z - s = -0.35.
const CasoNota kNotas[] = {
    {"potencia",
     nullptr,
     producto | hf,
     {{11, "0  1.6875  1"}},
     " *** Basis function 1: power of r less than l (p = 0, l = 1)"},
    {"exponente",
     nullptr,
     producto | hf,
     {{11, "0  1E-100  0"}},
     " *** Basis function 1: exponent 1e-100 outside 0.001 to 10000"},
    {"convergencia", nullptr, hf, {{12, "100  0  1  0"}}, " *** Convergence level 0 outside 1e-16 to 1"},
    {"unidad", nullptr, todas, {{1, "Parsec"}}, " *** Dat, record 2: unknown unit ('Pars')"},
    {"cargaNeta",
     nullptr,
     todas,
     {{3, " 3 "}},
     " *** Dat, record 4: the net charge 3 is not the nuclear charge 2 less the 2 electrons"},
    {"subcapa",
     nullptr,
     todas,
     {{6, "ORBITAL 9z"}},
     " *** Dat, record 7: the task needs a subshell from 1s to 5p (\"ORBITAL 9z\")"},
    {"funciones",
     nullptr,
     producto | hf,
     {{10, " 0 "}},
     " *** Dat, record 11: the number of basis functions 0 is outside 1 to 249"},
    {"iteraciones",
     nullptr,
     hf,
     {{12, "0  1E-07  1  0"}},
     " *** Dat, record 13: Maximum iterations 0 outside 1 to 1000"},
    {"banderaDeEspin",
     nullptr,
     producto | hf,
     {{8, banderas("2")}},
     " *** Dat, beta spin flags: spin-orbital 1 is 2, outside 0 to 1"},
    {"opcionDeImpresion",
     nullptr,
     hf,
     {{13, ::quorvex::prueba::linea_opciones_con(intercambio::OpcionImpresion::scf, "-1")}},
     " *** Dat, print options: option 7 is -1, outside 0 to 1"},
    {"registroDeMas",
     nullptr,
     analitica,
     {{99, "1 2 3"}},
     " *** Dat: there are more records than the input asks for ('1 2 3')"},
    {"anionSinLigar",
     "Kavro",
     analitica,
     {{2, " 1 "}, {3, "-1 "}},
     "     2s ->  no bound orbital (effective charge Z - s = -0.35)"},
};

class NotasEnElIdiomaElegido : public EnCarpetaNueva<std::tuple<Motor, CasoNota>> {};

TEST_P(NotasEnElIdiomaElegido, noQuedaTextoFijoEnEspanol) {
    const auto& [motor, c] = GetParam();
    // Two filters: the family has to match and, where the row names an engine, its name too.
    // std::string makes the second a comparison of text rather than of pointers.
    if (!(c.familias & motor.familia) || (c.motor && std::string(c.motor) != motor.nombre))
        GTEST_SKIP() << "the engine has no such note";
    std::string lng = lee(QUORVEX_PROGRAM_DIR "/idioma.lng");
    const std::string espanol = "idioma=Espa\xF1ol\r\n";
    ASSERT_EQ(lng.rfind("[idioma]\r\n" + espanol, 0), 0u);
    lng.replace(10, espanol.size(), "idioma=English\r\n");
    std::ofstream("idioma.lng", std::ios::binary) << lng;
    const auto entrada = cargador.resuelve(QString::fromLatin1(motor.nombre));
    ASSERT_NE(entrada.funcion, nullptr) << entrada.error.toStdString();

    std::vector<std::string> dat = helio(motor);
    cambia(dat, c.cambios);
    escribe_dat(dat);
    entrada.funcion();
    const std::string res = lee("Res");
    // The line ends on both sides force a match of a whole line, so extra text before or after the
    // expected words fails.
    EXPECT_NE(res.find("\r\n" + std::string(c.linea) + "\r\n"), std::string::npos) << res;
}

INSTANTIATE_TEST_SUITE_P(Motores, NotasEnElIdiomaElegido,
                         ::testing::Combine(::testing::ValuesIn(kMotores), ::testing::ValuesIn(kNotas)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).nombre) + "_" + std::get<1>(info.param).nombre;
                         });

// What may stand under an exchange file's name in the folder: an input that is a fifo or a
// device is refused at once with a note, and a link planted under a temporary's name is
// replaced, never written through, so the file it points at stays as it was.
struct CasoArchivo {
    const char* nombre;
    int familias;
    // Called in the test's folder after "Dat" was removed and before the engine runs. An ASSERT
    // inside it leaves only this function, not the test that called it.
    std::function<void()> planta;
    const char* nota;  // nullptr: the run gives its results
    // Asks for a drawing task, so that the run writes "Dib" as well.
    bool dibujo = false;
};

// A relative target is resolved from the folder that holds the link, so it leads to the file the
// test puts in "fuera". create_symlink throws if `nombre` already exists, so the link must be
// planted before the engine has written that file.
void enlace_fuera(const char* nombre) { std::filesystem::create_symlink("fuera/victima", nombre); }

// Opening a fifo to read waits for a writer, and /dev/zero has no end, so an engine that simply
// read either would not come back. The suite at the end picks rows by number: a new row needs a
// larger Range there.
const CasoArchivo kArchivos[] = {
    {"datFifo", todas, [] { ASSERT_EQ(::mkfifo("Dat", 0600), 0); }, "Dat: no es un archivo regular"},
    {"datCeros", todas, [] { std::filesystem::create_symlink("/dev/zero", "Dat"); }, "Dat: no es un archivo regular"},
    {"idiomaFifo", todas,
     [] {
         // mkfifo fails on a name that is taken, and SetUp has already written this file.
         std::filesystem::remove("idioma.lng");
         ASSERT_EQ(::mkfifo("idioma.lng", 0600), 0);
     },
     "idioma.lng: no es un archivo regular"},
    {"resTemporalEnlazado", todas, [] { enlace_fuera("Res.tmp"); }, nullptr},
    {"resEnlazado", todas, [] { enlace_fuera("Res"); }, nullptr},
    {"dibTemporalEnlazado", todas, [] { enlace_fuera("Dib.tmp"); }, nullptr, true},
    {"cofTemporalEnlazado", hf, [] { enlace_fuera("COF.tmp"); }, nullptr},
};

// The parameter is the row's index in kArchivos, not the row itself.
class ArchivosDeIntercambio : public EnCarpetaNueva<std::tuple<Motor, int>> {};

TEST_P(ArchivosDeIntercambio, quedanEnLaCarpetaYSeLeenConLimite) {
    const Motor& motor = std::get<0>(GetParam());
    const CasoArchivo& c = kArchivos[std::get<1>(GetParam())];
    if (!(c.familias & motor.familia)) GTEST_SKIP() << "the engine does not write that file";
    const auto entrada = cargador.resuelve(QString::fromLatin1(motor.nombre));
    ASSERT_NE(entrada.funcion, nullptr) << entrada.error.toStdString();

    std::vector<std::string> dat = helio(motor);
    // Index 5 is the task record, the same one the refused tasks of kCasos change.
    if (c.dibujo) dat[5] = "DIBUJAR DISTRIBUCION RADIAL";
    escribe_dat(dat);
    std::filesystem::create_directory("fuera");
    std::ofstream("fuera/victima", std::ios::binary) << "intacto";
    // Frees the name for the rows that plant something under "Dat".
    std::filesystem::remove("Dat");
    c.planta();
    // symlink_status looks at the link itself, so a planted fifo or link counts as present.
    // Writing over one would wait for a reader or go through to the device, so the input is
    // written only where the row left the name free.
    if (std::filesystem::symlink_status("Dat").type() == std::filesystem::file_type::not_found) escribe_dat(dat);

    const auto antes = std::chrono::steady_clock::now();
    entrada.funcion();
    // The steady clock is not moved by changes of the system time, so the limit measures the run
    // alone.
    EXPECT_LT(std::chrono::steady_clock::now() - antes, std::chrono::seconds(20));
    // A write through a planted link would have replaced this text.
    EXPECT_EQ(lee("fuera/victima"), "intacto");
    const std::string res = lee("Res");
    if (c.nota) {
        EXPECT_EQ(lineas(res).back(), std::string(" *** ") + c.nota) << res;
    } else {
        // For the link planted as "Res" itself, the results are read under that name while the
        // target still holds its old text, so the link must have been replaced by a file.
        EXPECT_NE(res.find(std::string(39, '<')), std::string::npos) << res;
        if (c.dibujo) {
            EXPECT_FALSE(lee("Dib").empty());
        }
    }
    // Holds for refused runs too: a temporary must be gone by the end, whether planted or written
    // by the engine. The iterator does not descend into "fuera".
    for (const auto& f : std::filesystem::directory_iterator(".")) EXPECT_NE(f.path().extension(), ".tmp") << f.path();
}

INSTANTIATE_TEST_SUITE_P(Motores, ArchivosDeIntercambio,
                         ::testing::Combine(::testing::ValuesIn(kMotores), ::testing::Range(0, 7)),
                         [](const auto& info) {
                             // The parameter holds only a number, so the readable name is looked
                             // up in the table.
                             return std::string(std::get<0>(info.param).nombre) + "_" +
                                    kArchivos[std::get<1>(info.param)].nombre;
                         });

}  // namespace
}  // namespace quorvex
