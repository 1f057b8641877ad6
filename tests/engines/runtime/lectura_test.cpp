/*
 * Checks the input half of the runtime: `leer` cuts records by columns, `leer_lista` takes
 * separated values, and `abrir` refuses a name that is missing, not a regular file or too large.
 * With the fixture, a test gives the bytes, `abre` stores and opens them, the reads take records
 * in order, and the unit is closed while the folder still exists. Failures come as `ErrorMotor`,
 * with a text that names the file. Tests of refused openings make their own folder, as they leave
 * no unit to close.
 */
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "locale_coma.h"
#include "motor_prueba.h"
#include "runtime.h"

namespace quorvex::motor {
namespace {

using ::testing::AllOf;
using ::testing::HasSubstr;

constexpr int kUnidad = 5;

// A temporary folder holding "Dat" with the given bytes, open on unit 5.
class Lectura : public ::testing::Test {
protected:
    void abre(const std::string& bytes) {
        prueba::escribe("Dat", bytes);
        abrir(kUnidad, "Dat", Estado::Old);
    }
    void TearDown() override { cerrar(kUnidad); }

    // The text of the engine error that `lee` throws.
    template <class F>
    static std::string error_de(F lee) {
        // Only `ErrorMotor` is caught, so another exception still fails the test. With no throw
        // the failure is recorded and an empty text goes back to the caller.
        try {
            lee();
        } catch (const ErrorMotor& e) {
            return e.what();
        }
        ADD_FAILURE() << "no error";
        return {};
    }

    prueba::CarpetaActual carpeta;
};

TEST_F(Lectura, enteroIwIgnoraLosBlancos) {
    abre(" 6 \r\n-10\r\n   \r\n\r\n5\r\n1 2\r\n+5\r\n");
    for (const int esperado : {6, -10, 0, 0, 5, 12, 5}) {
        // Starting from -99 shows that a blank or empty record really stores 0. Blanks inside the
        // field are skipped too, so "1 2" reads as 12.
        std::int16_t valor = -99;
        leer(kUnidad, "(I3)", {&valor});
        EXPECT_EQ(valor, esperado);
    }
    EXPECT_FALSE(quedan_registros(kUnidad));
}

TEST_F(Lectura, enteroNoValidoNombraArchivoRegistroDescriptorYValor) {
    abre("IND\r\nBohr\r\n1a \r\n");
    std::string texto;
    leer(kUnidad, "(A3)", {&texto});
    leer(kUnidad, "(A4)", {&texto});
    std::int16_t z = 0;
    // Two reads have used records 1 and 2, so the count says 3; the value is quoted with all three
    // columns, the blank included.
    EXPECT_EQ(error_de([&] { leer(kUnidad, "(I3)", {&z}); }), "Dat, registro 3 (I3): valor '1a ' no valido");
}

TEST_F(Lectura, textoAwRellenaConBlancosYPartePorColumnas) {
    abre("CALCULAR ENERGIA\r\nORBITAL 3d\r\nATOMO COMPLETO\r\n");
    std::string tarea, alcance, etiqueta;
    leer(kUnidad, "(A27)", {&tarea});
    EXPECT_EQ(tarea, "CALCULAR ENERGIA" + std::string(11, ' '));
    leer(kUnidad, "(A8,A2)", {&alcance, &etiqueta});
    EXPECT_EQ(alcance + "|" + etiqueta, "ORBITAL |3d");
    leer(kUnidad, "(A8,A2)", {&alcance, &etiqueta});
    EXPECT_EQ(alcance + "|" + etiqueta, "ATOMO CO|MP");
}

TEST_F(Lectura, aceptaLosTresFinesDeLinea) {
    // After d comes CR CR LF, which counts as one end; otherwise an empty record would stand
    // before the last. That last one has no line end and still reads, and its byte F3 takes one
    // column as it is.
    abre("a\r\nb\nc\rd\r\r\ne\xF3");
    std::string texto;
    for (const std::string esperado : {"a", "b", "c", "d", "e\xF3"}) {
        leer(kUnidad, "(A2)", {&texto});
        EXPECT_EQ(texto, esperado + std::string(2 - esperado.size(), ' '));
    }
    EXPECT_THAT(error_de([&] { leer(kUnidad, "(A2)", {&texto}); }),
                AllOf(HasSubstr("Dat"), HasSubstr("registro 6"), HasSubstr("fin de archivo")));
}

TEST_F(Lectura, listaTomaSusDatosYSaltaElRestoDelRegistro) {
    std::string bytes;
    for (int i = 1; i <= 20; ++i) bytes += " " + std::to_string(i);
    bytes += "\r\n21 22 23 24 25 26 27 28\r\nx\r\n";
    abre(bytes);
    std::array<std::int16_t, 27> flags{};
    std::vector<Destino> destinos;
    for (auto& f : flags) destinos.emplace_back(&f);
    // The first record has 20 values, so seven more come from the second; its 28 is skipped and
    // the next read starts at x.
    leer_lista(kUnidad, destinos);
    for (int i = 0; i < 27; ++i) EXPECT_EQ(flags[static_cast<std::size_t>(i)], i + 1);
    std::string texto;
    leer(kUnidad, "(A1)", {&texto});
    EXPECT_EQ(texto, "x");
}

TEST_F(Lectura, listaSinDatosConsumeUnRegistro) {
    abre("\r\n1 2\r\n");
    leer_lista(kUnidad, {});
    std::int32_t a = 0, b = 0;
    leer_lista(kUnidad, {&a, &b});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
}

TEST_F(Lectura, listaDeRealesYSeparadores) {
    prueba::LocaleComa locale;
    (void)locale.activa();  // a decimal comma in effect where the machine has the locale
    // The second and third records give the same three values: a comma with blanks around it is
    // one separator, and a tab separates like a blank. The last has seven values for six
    // destinations, and the seventh is skipped.
    abre("0  5.67  .5  -0.5  1E-07  1.5D+00\r\n1,2 , 3\r\n1\t2\t3\r\n1  0  1  0  1  0  1\r\n");
    std::array<double, 6> r{};
    leer_lista(kUnidad, {&r[0], &r[1], &r[2], &r[3], &r[4], &r[5]});
    EXPECT_EQ(r, (std::array<double, 6>{0, 5.67, 0.5, -0.5, 1e-7, 1.5}));
    for (int vez = 0; vez < 2; ++vez) {
        std::int32_t a = 0, b = 0, c = 0;
        leer_lista(kUnidad, {&a, &b, &c});
        EXPECT_EQ((std::array<int, 3>{a, b, c}), (std::array<int, 3>{1, 2, 3}));
    }
    std::array<std::int8_t, 6> f{};
    leer_lista(kUnidad, {&f[0], &f[1], &f[2], &f[3], &f[4], &f[5]});
    EXPECT_EQ(f, (std::array<std::int8_t, 6>{1, 0, 1, 0, 1, 0}));
    EXPECT_FALSE(quedan_registros(kUnidad));
}

struct CasoMalo {
    const char* registro;
    Destino destino;
};
// The case table holds pointers to these, so they must outlive the tests; nothing checks what is
// stored in them.
std::int8_t g8;
std::int16_t g16;
std::int32_t g32;
double gd;

void PrintTo(const CasoMalo& c, std::ostream* os) {
    // The names follow the order of the alternatives of `Destino`, because `index()` picks one; a
    // new alternative needs its name here.
    static constexpr const char* kTipos[] = {"int8", "int16", "int32", "double", "texto"};
    *os << kTipos[c.destino.index()] << " '" << c.registro << "'";
}

class ListaNoValida : public ::testing::TestWithParam<CasoMalo> {};
TEST_P(ListaNoValida, esUnErrorDeEntrada) {
    prueba::CarpetaActual carpeta;
    prueba::escribe("Dat", std::string(GetParam().registro) + "\r\n");
    abrir(kUnidad, "Dat", Estado::Old);
    // The destination is given twice to ask for two values: with one, "1,,2" would be satisfied by
    // the 1 and never reach the empty value.
    EXPECT_THROW(leer_lista(kUnidad, {GetParam().destino, GetParam().destino}), ErrorMotor);
    cerrar(kUnidad);
}
// 300 is over the 127 of an int8 and 40000 over the 32767 of an int16. Repeat counts such as 2*1,
// empty values and the slash are forms that Fortran lists allow and this reader refuses, as it
// does inf, nan and hexadecimal, which `strtod` would take.
INSTANTIATE_TEST_SUITE_P(Entrada, ListaNoValida,
                         ::testing::Values(CasoMalo{"300 1", &g8}, CasoMalo{"40000 1", &g16}, CasoMalo{"1.0 1", &g32},
                                           CasoMalo{"abc 1", &g32}, CasoMalo{"2*1", &g32}, CasoMalo{"1,,2", &g32},
                                           CasoMalo{"/", &g32}, CasoMalo{",1 2", &g32}, CasoMalo{"inf 1", &gd},
                                           CasoMalo{"nan 1", &gd}, CasoMalo{"0x10 1", &gd}, CasoMalo{"1E 1", &gd},
                                           CasoMalo{"- 1", &gd}));

TEST_F(Lectura, finDeArchivoDentroDeUnaLectura) {
    abre("1 2\r\n");
    std::int32_t a, b, c;
    // The first record covers a and b; c needs another, so the error names record 2.
    EXPECT_THAT(error_de([&] { leer_lista(kUnidad, {&a, &b, &c}); }), AllOf(HasSubstr("Dat"), HasSubstr("registro 2")));
}

TEST(Apertura, unArchivoQueFaltaEsUnErrorYNoSeCrea) {
    prueba::CarpetaActual carpeta;
    try {
        abrir(kUnidad, "Dat", Estado::Old);
        FAIL() << "no error";
    } catch (const ErrorMotor& e) {
        EXPECT_THAT(e.what(), HasSubstr("Dat"));
    }
    EXPECT_FALSE(abierta(kUnidad));
    EXPECT_TRUE(prueba::lee("Dat").empty());
    // `lee` gives no bytes for a missing file as well as for an empty one, so only this check
    // shows that none was made.
    EXPECT_FALSE(std::ifstream("Dat").good());
}

// What may stand under an input's name besides a regular file: each is refused at once with
// a note naming the file, and none is waited on or read without bound.
struct CasoNoRegular {
    const char* nombre;
    std::function<void()> prepara;  // puts something under "Dat"
    const char* nota;
};
void PrintTo(const CasoNoRegular& c, std::ostream* os) { *os << c.nombre; }

class EntradaNoRegular : public ::testing::TestWithParam<CasoNoRegular> {
protected:
    prueba::CarpetaActual carpeta;
};

TEST_P(EntradaNoRegular, seRechazaSinEsperarNiLeerSinLimite) {
    GetParam().prepara();
    const auto antes = std::chrono::steady_clock::now();
    try {
        // Opening a fifo to read normally waits for a writer, and /dev/zero has no end, so the
        // kind of file must be settled before any reading.
        abrir(kUnidad, "Dat", Estado::Old);
        ADD_FAILURE() << "no error";
    } catch (const ErrorMotor& e) {
        EXPECT_THAT(e.what(), AllOf(HasSubstr("Dat: "), HasSubstr(GetParam().nota)));
    }
    EXPECT_LT(std::chrono::steady_clock::now() - antes, std::chrono::seconds(5));
    EXPECT_FALSE(abierta(kUnidad));
}

INSTANTIATE_TEST_SUITE_P(
    Apertura, EntradaNoRegular,
    ::testing::Values(
        CasoNoRegular{"fifo", [] { ASSERT_EQ(::mkfifo("Dat", 0600), 0); }, "no es un archivo regular"},
        CasoNoRegular{"ceros", [] { std::filesystem::create_symlink("/dev/zero", "Dat"); }, "no es un archivo regular"},
        CasoNoRegular{"carpeta", [] { std::filesystem::create_directory("Dat"); }, "no es un archivo regular"},
        CasoNoRegular{"grande",
                      [] {
                          prueba::escribe("Dat", "");
                          // Growing the file fills it with zero bytes, which puts the size one
                          // over the bound without writing them out.
                          std::filesystem::resize_file("Dat", kMaxBytesLectura + 1);
                      },
                      "pasa de 16777216 bytes"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// A regular file reached through a link is read, up to the bound itself.
TEST_F(Lectura, unArchivoEnElLimiteSeLee) {
    prueba::escribe("otro", "1\r\n");
    // The size is the bound exactly, one byte less than the refused case; the read needs only the
    // first record, "1".
    std::filesystem::resize_file("otro", kMaxBytesLectura);
    std::filesystem::create_symlink("otro", "Dat");
    abrir(kUnidad, "Dat", Estado::Old);
    std::int16_t valor = 0;
    leer(kUnidad, "(I3)", {&valor});
    EXPECT_EQ(valor, 1);
}

}  // namespace
}  // namespace quorvex::motor
