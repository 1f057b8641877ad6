// The real engine library, loaded by name through the workbench's loader, run in a fresh
// temporary folder: the header and basis section of "Res", the task code kept between
// calls, and failures that end in a note instead of ending the process.
#include <cmath>
#include <filesystem>
#include <utility>

#include <QString>

#include <gtest/gtest.h>

#include "entorno_uhf.h"
#include "motores_en_proceso.h"

namespace quorvex::motor::uhf {
namespace {

using prueba::EntradaUHF;
using prueba::lee;
using prueba::lineas;
using prueba::ranuras;

// Each test loads its own copy of the library, so its kept values start fresh.
class MotorUHF : public ::testing::Test {
protected:
    // The copy goes into this test's own folder, the one the loader searches, under the file name
    // that "UHF" resolves to. A fatal failure here makes the framework skip the test body, so a
    // null entry point is never called.
    void SetUp() override {
        std::filesystem::copy_file(QUORVEX_UHF_LIBRARY, carpeta.ruta() / "libUHF.so");
        const auto r = cargador.resuelve(QStringLiteral("UHF"));
        ASSERT_NE(r.funcion, nullptr) << r.error.toStdString();
        uhf = r.funcion;
    }
    // Runs the engine once on d and returns "Res" by lines. Timings are masked because they differ
    // from run to run and would spoil every comparison of whole outputs. The file names are
    // relative, so they depend on the working directory.
    std::vector<std::string> corre(const EntradaUHF& d) {
        d.escribe_dat();
        uhf();
        return lineas(prueba::sin_tiempos(lee("Res")));
    }

    // Must stay declared before the loader, which takes its search path from it during
    // construction. Destruction runs in reverse, so the loader goes first.
    prueba::CarpetaTemporal carpeta;
    CargadorMotores cargador{{QString::fromStdString(carpeta.ruta().string())}};
    CargadorMotores::PuntoEntrada uhf = nullptr;
};

// Six electrons: alpha fills spin-orbitals 1 to 4 and beta 1 and 2. A basis line holds power,
// exponent and code, so "1  1.61  0" is r exp(-1.61 r) with code 0. Other tests alter single
// fields of this input.
EntradaUHF carbono() {
    EntradaUHF d;
    d.z = 6;
    d.alfa = ranuras({1, 2, 3, 4});
    d.beta = ranuras({1, 2});
    d.base = {"0  5.67  0", "1  1.61  0", "1  1.57  1", "1  1.57  2", "1  1.57  3"};
    return d;
}

// Compared as a whole, so blanks count. The printed factors are radial norms: sqrt((2 · 5.67)^3 /
// 2) = 27.00254 for the first function and sqrt((2 · 1.57)^5 / 24) = 3.566305 for the p functions.
const std::vector<std::string> kCabeceraCarbono = {
    "   ",
    " >>>>>>>>>>>>>>>>>>>>>>>>>>>>>>> QUORVEX V2.0 <<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<",
    " ------------------------------------------------------------------------------",
    "   ",
    "     T1206: T1005    ",
    "   ",
    "     T1200: UHF (T184)",
    "     T1202: U.A. (1 Bohr = 0.529E-10 m)",
    "     T1203:   6",
    "     T1204:   0",
    "   ",
    "     T1205",
    "      1s(2) 2s(2) 2p(2)",
    "   ",
    " ------------------------------------------------------------------------------",
    "   ",
    "     T1240 ( =   5 ) :",
    "   ",
    "      1 :     S         R(r)=  .2700254E+02exp( - 5.67000 r )",
    "      2 :     S         R(r)=  .3797817E+01r  exp( - 1.61000 r )",
    "      3 :     Py        R(r)=  .3566305E+01r  exp( - 1.57000 r )",
    "      4 :     Px        R(r)=  .3566305E+01r  exp( - 1.57000 r )",
    "      5 :     Pz        R(r)=  .3566305E+01r  exp( - 1.57000 r )",
    "   ",
    " ------------------------------------------------------------------------------",
    "   ",
    "     T1241:",
    "   ",
    "     T1242:   1 1 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
    "   ",
    "     T1243:   1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0",
    "   ",
    " ------------------------------------------------------------------------------",
    "   ",
    "     T1254: (tiempo)",
    "   ",
    " ------------------------------------------------------------------------------",
    "   ",
    "     T1226:",
    "",
};

TEST_F(MotorUHF, cabeceraYBaseDelCarbono) {
    const auto res = corre(carbono());
    // Guards the iterator range below, which would run past the end of a shorter output.
    ASSERT_GE(res.size(), kCabeceraCarbono.size());
    EXPECT_EQ(std::vector<std::string>(res.begin(), res.begin() + kCabeceraCarbono.size()), kCabeceraCarbono);
    EXPECT_EQ(res.back(), " <<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>");
    EXPECT_EQ(res[res.size() - 2], "   ");
    EXPECT_FALSE(std::filesystem::exists("Dib"));

    // "COF": 4 alpha rows (1s 2s 2py 2px), then 2 beta rows (1s 2s), each the five
    // coefficients in input order, F8.4 with no separator.
    const auto cof = lineas(lee("COF"));
    // Two count lines plus 4 alpha and 2 beta rows. The second count is therefore at index 5 and
    // the beta rows at 6 and 7.
    ASSERT_EQ(cof.size(), 8u);
    EXPECT_EQ(cof[0], "      4");
    EXPECT_EQ(cof[5], "      2");
    // Cuts line i of "COF" into fields of 8 characters, as neighbouring numbers may touch. A wrong
    // length is reported without stopping the test, so the result is brought to five values to
    // keep later indexing in range.
    const auto fila = [&](std::size_t i) {
        std::vector<double> v;
        EXPECT_EQ(cof[i].size(), 40u) << cof[i];
        for (std::size_t c = 0; c + 8 <= cof[i].size(); c += 8) v.push_back(std::stod(cof[i].substr(c, 8)));
        v.resize(5, 0.0);
        return v;
    };
    // The p orbitals are their one normalised function; the s orbitals use only the two s
    // functions and are orthonormal under their closed-form overlap.
    const std::vector<double> px = fila(3), py = fila(4);
    for (std::size_t k = 0; k < 5; ++k) {
        // Compared without sign, because an orbital and its negative are the same solution.
        EXPECT_EQ(std::abs(px[k]), k == 2 ? 1.0 : 0.0) << k;
        EXPECT_EQ(std::abs(py[k]), k == 3 ? 1.0 : 0.0) << k;
    }
    const double a = 5.67, b = 1.61;
    // Both norms times the integral of r^3 exp(-(a + b) r), which is 3!/(a + b)^4. The power 3 is
    // 0 + 1 from the functions plus 2 from the volume element. The overlap comes to about 0.219,
    // so it cannot be left out of the products.
    const double s12 = std::sqrt(std::pow(2 * a, 3) / 2) * std::sqrt(std::pow(2 * b, 5) / 24) * 6 / std::pow(a + b, 4);
    // Scalar product of two s orbitals in a non-orthogonal basis. The diagonal overlaps are 1
    // because each function is normalised.
    const auto producto = [&](const std::vector<double>& u, const std::vector<double>& v) {
        return u[0] * v[0] + u[1] * v[1] + s12 * (u[0] * v[1] + u[1] * v[0]);
    };
    for (const auto& [uno, dos] : {std::pair{1u, 2u}, std::pair{6u, 7u}}) {
        const auto s1 = fila(uno), s2 = fila(dos);
        for (std::size_t k = 2; k < 5; ++k) {
            EXPECT_EQ(s1[k], 0.0) << "row " << uno;
            EXPECT_EQ(s2[k], 0.0) << "row " << dos;
        }
        // The tolerance allows for coefficients printed with four decimals, each off by up to
        // 0.00005.
        EXPECT_NEAR(producto(s1, s1), 1.0, 1e-3) << "row " << uno;
        EXPECT_NEAR(producto(s2, s2), 1.0, 1e-3) << "row " << dos;
        EXPECT_NEAR(producto(s1, s2), 0.0, 1e-3) << "rows " << uno << ", " << dos;
    }
}

// The default text ends its records with CR LF, so these two endings complete the set. All three
// runs must give the same "Res".
TEST_F(MotorUHF, finesDeLineaDelDat) {
    const EntradaUHF d = carbono();
    const auto referencia = corre(d);
    for (const char* fin : {"\n", "\r"}) {
        prueba::escribe("Dat", d.texto(fin));
        uhf();
        EXPECT_EQ(lineas(prueba::sin_tiempos(lee("Res"))), referencia) << (fin[0] == '\n' ? "LF" : "CR");
    }
}

// Each case alters the carbon input and checks a single line of "Res", with linea counted from
// zero.
TEST_F(MotorUHF, variantesDeLaCabecera) {
    struct Caso {
        const char* nombre;
        void (*cambia)(EntradaUHF&);
        std::size_t linea;
        const char* esperado;
    };
    const Caso casos[] = {
        {"Angs", [](EntradaUHF& d) { d.unidades = "Angs"; }, 7, "     T1202: Angstrom (1 A. = 1.E-10 m)"},
        {"anion",
         [](EntradaUHF& d) {
             // The extra negative charge needs a seventh electron, supplied by a fifth alpha
             // spin-orbital beside the two beta ones.
             d.neta = "-1 ";
             d.alfa = ranuras({1, 2, 3, 4, 5});
         },
         4, "     T1207: T1005    "},
        {"excited",
         [](EntradaUHF& d) {
             d.reemplazos = {{5, " 1"}};
         },
         4, "     T1206: T1005*   "},
        {"charge 10",
         [](EntradaUHF& d) {
             // 16 - 10 leaves six electrons, so the flags of carbon still match. The charge has
             // two digits to show the width of the printed field.
             d.z = 16;
             d.neta = " 10 ";
         },
         9, "     T1204:  10"},
    };
    for (const Caso& c : casos) {
        EntradaUHF d = carbono();
        c.cambia(d);
        const auto res = corre(d);
        ASSERT_GT(res.size(), c.linea) << c.nombre;
        EXPECT_EQ(res[c.linea], c.esperado) << c.nombre;
    }
}

// The configuration line stays in place when there is nothing to list, so the lines after it do
// not move up. Index 12 is where carbon shows "1s(2) 2s(2) 2p(2)".
TEST_F(MotorUHF, sinBanderasLaConfiguracionEsUnaLineaVacia) {
    EntradaUHF d;
    d.neta = " 1 ";
    d.alfa = ranuras({});
    const auto res = corre(d);
    ASSERT_GT(res.size(), 12u);
    EXPECT_EQ(res[12], "");
    EXPECT_EQ(res[4], "     T1207: T1000    ");
}

TEST_F(MotorUHF, codigoDeTareaGuardadoEntreLlamadas) {
    struct Paso {
        const char* tarea;
        const char* alcance;
        const char* titulo;
    };
    // The order matters, as all steps share one loaded library. "CALCULAR COEFICIENTES" sets
    // neither code nor subshell, so it shows what was kept: nothing at first, then the 2p of the
    // second step even though the whole atom is asked for. The last step sets a code of its own,
    // and the title loses its subshell part.
    const Paso pasos[] = {
        {"CALCULAR COEFICIENTES", "ATOMO COMPLETO", "     T1206: T1005       T1208:   "},
        {"CALCULAR ENERGIA", "ORBITAL 2p", "     T1206: T1005       T1208: 2p"},
        {"CALCULAR COEFICIENTES", "ATOMO COMPLETO", "     T1206: T1005       T1208: 2p"},
        {"DIBUJAR DISTRIBUCION RADIAL", "ATOMO COMPLETO", "     T1206: T1005    "},
    };
    for (const Paso& p : pasos) {
        EntradaUHF d = carbono();
        d.tarea = p.tarea;
        d.alcance = p.alcance;
        const auto res = corre(d);
        ASSERT_GT(res.size(), 4u);
        EXPECT_EQ(res[4], p.titulo) << p.tarea << " / " << p.alcance;
    }
}

// A failed run: the process survives, "Res" ends with the empty line and a note naming
// the file, the record and the value, "COF" holds the counts 0 and 0, no "Dib", and
// "Dat" is left as it was (never created when missing).
TEST_F(MotorUHF, fallosTerminanEnUnaNota) {
    struct Caso {
        const char* nombre;
        std::string dat;  // empty: no "Dat"
        std::vector<std::string> nombra;
        bool sin_idioma = false;
    };
    // The carbon input with record n replaced, or cut after record n.
    const auto registros = [] {
        const std::string t = carbono().texto();
        std::vector<std::string> r;
        for (std::size_t i = 0, fin; (fin = t.find("\r\n", i)) != std::string::npos; i = fin + 2)
            r.push_back(t.substr(i, fin - i));
        return r;
    }();
    // Records are numbered from one, as in the notes. Record 11 is the number of functions and the
    // basis starts at 12, so record 14 is function 3.
    const auto con = [&](std::size_t n, const std::string& registro) {
        std::string t;
        for (std::size_t i = 0; i < registros.size(); ++i) t += (i + 1 == n ? registro : registros[i]) + "\r\n";
        return t;
    };
    const auto hasta = [&](std::size_t n) {
        std::string t;
        for (std::size_t i = 0; i < n; ++i) t += registros[i] + "\r\n";
        return t;
    };
    // With power 100 and exponent 0.001 the norm is near 1e-464, below the smallest double, and so
    // becomes 0. The case with 30000 functions has no basis lines after the count, so its note
    // must come from the range check and not from a missing record.
    const Caso casos[] = {
        {"no Dat", "", {"Dat"}},
        {"ends after record 7", hasta(7), {"8"}},
        {"record 3", con(3, "x6 "), {"3", "x6"}},
        {"code 9", con(14, "1  1.57  9"), {"14", "9"}},
        {"negative exponent", con(13, "1  -0.525  0"), {"13", "-0.525"}},
        {"p power 0", con(14, "0  1.0  1"), {"3:", "p = 0", "potencia"}},
        {"norm 0", con(12, "100  0.001  0"), {"12", "'0'", "normalizacion"}},
        {"N -1", con(11, "-1 "), {"11"}},
        {"N 30000", hasta(10) + " 30000 \r\n", {"11", "30000", "1 a 249"}},
        {"unit bohr", con(2, "bohr"), {"2", "bohr"}},
        {"subshell 9z", con(7, "ORBITAL 9z"), {"7", "9z"}},
        {"no idioma.lng", carbono().texto(), {"idioma.lng"}, true},
    };
    // All cases run in the same loaded library, so each one also shows that the failure before it
    // left the engine able to run.
    for (const Caso& c : casos) {
        // Files from the previous case are removed first. Otherwise an old "Res" or "COF" could
        // pass for the output of this run, and the case without "Dat" would find one.
        std::filesystem::remove("Dat");
        std::filesystem::remove("Res");
        std::filesystem::remove("COF");
        if (!c.dat.empty()) prueba::escribe("Dat", c.dat);
        if (c.sin_idioma) std::filesystem::remove("idioma.lng");
        uhf();
        // Restored at once, so the missing language file affects this run alone.
        if (c.sin_idioma) prueba::escribe("idioma.lng", prueba::idioma_de_prueba());
        const auto res = lineas(lee("Res"));
        ASSERT_GE(res.size(), 2u) << c.nombre;
        EXPECT_EQ(res[res.size() - 2], "   ") << c.nombre;
        const std::string& nota = res.back();
        // Searching backwards from position 0 can match only at the start, which makes this a test
        // of the prefix.
        EXPECT_EQ(nota.rfind(" *** ", 0), 0u) << c.nombre << ": " << nota;
        for (const auto& texto : c.nombra) EXPECT_NE(nota.find(texto), std::string::npos) << c.nombre << ": " << nota;
        EXPECT_EQ(lee("COF"), "      0\r\n      0\r\n") << c.nombre;
        EXPECT_FALSE(std::filesystem::exists("Dib")) << c.nombre;
        EXPECT_EQ(std::filesystem::exists("Dat"), !c.dat.empty()) << c.nombre;
        if (!c.dat.empty()) {
            EXPECT_EQ(lee("Dat"), c.dat) << c.nombre;
        }
    }
}

// Helium has a smaller basis and fewer electrons, so sizes or matrices carried over from it would
// show in the second carbon run. That run must equal the first line for line.
TEST_F(MotorUHF, dosCorridasSeguidasComoCadaUnaSola) {
    const auto carbono_solo = corre(carbono());
    EntradaUHF helio;
    helio.z = 2;
    helio.alfa = ranuras({1});
    helio.beta = ranuras({1});
    helio.base = {"0  2.91093  0", "0  1.45363  0"};
    corre(helio);
    EXPECT_EQ(corre(carbono()), carbono_solo);
}

TEST_F(MotorUHF, unaBanderaDistintaDe0Y1SeRechaza) {
    EntradaUHF dos = carbono();
    // Four flags of 2, then zeros up to the 27 slots. The note must name the first bad slot and
    // its value, so the check stops at spin-orbital 1.
    dos.alfa = {2, 2, 2, 2};
    dos.alfa.resize(27, 0);
    const auto res = corre(dos);
    ASSERT_FALSE(res.empty());
    EXPECT_EQ(res.back(), " *** Dat, banderas de espin alfa: el espin-orbital 1 vale 2, fuera de 0 a 1");
}

}  // namespace
}  // namespace quorvex::motor::uhf
