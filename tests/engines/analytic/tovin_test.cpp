// The hydrogen-like engine: its orbital table against the exact hydrogen-like functions, and
// whole runs from "Dat" to "Res" and "Dib" in a temporary folder.
#include "tovin.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <sstream>

#include <gtest/gtest.h>

#include "prueba_analitico.h"

namespace quorvex::motor::tovin {
namespace {

using prueba::en_orden;
using prueba::Entrada;
using prueba::lee;
using prueba::lineas;

// ---------------------------------------------------------------- orbital table

struct CasoOrbital {
    int z;
    const char* unidades;
    int subcapa;
    int termino;  // coefficient index 0..4, or -1 for the exponent
    double esperado;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of CasoOrbital. A failing case then prints its fields instead of raw bytes.
void PrintTo(const CasoOrbital& c, std::ostream* os) {
    *os << "Z " << c.z << " " << c.unidades << " subshell " << c.subcapa << " term " << c.termino;
}

class TablaOrbital : public ::testing::TestWithParam<CasoOrbital> {};

// Fills the engine state by hand and calls DATOS, so the table is checked without any file. Charge
// and unit must be set before the call, because the coefficients and exponents are computed from
// them.
TEST_P(TablaOrbital, normalizaComoLaFuncionExacta) {
    const CasoOrbital& c = GetParam();
    EstadoTovin e;
    e.datos.carga_nuclear = static_cast<std::int16_t>(c.z);
    e.datos.unidades = c.unidades;
    DATOS(e);
    const OrbitalHidrogenoide& o = e.orbital(c.subcapa);
    const double valor = c.termino < 0 ? o.exponente : o.coeficientes[static_cast<std::size_t>(c.termino)];
    // The tolerance is relative, since the expected values run from about 0.001 to about 29. An
    // expected 0 would demand exact equality, so no case lists one.
    EXPECT_NEAR(valor, c.esperado, 1e-9 * std::fabs(c.esperado));
}

// The 1s coefficient is 2 Z^1.5 and the exponent is Z/n: for Z = 6 the first is 29.394, and
// subshell 11 (5p) with Z = 1 has 1/5 = 0.2. In Angstrom the charge is in effect multiplied by
// 1.889726664, the number of bohr in one, so the 1s coefficient becomes 2 * 1.889726664^1.5 =
// 5.1955.
INSTANTIATE_TEST_SUITE_P(
    Hidrogenoides, TablaOrbital,
    ::testing::Values(CasoOrbital{1, "Bohr", 1, 0, 2.0}, CasoOrbital{1, "Bohr", 2, 0, 0.7071067812},
                      CasoOrbital{1, "Bohr", 2, 1, -0.3535533906}, CasoOrbital{1, "Bohr", 3, 1, 0.2041241452},
                      CasoOrbital{1, "Bohr", 4, 0, 0.3849001795}, CasoOrbital{1, "Bohr", 4, 1, -0.2566001197},
                      CasoOrbital{1, "Bohr", 4, 2, 0.02851112441}, CasoOrbital{1, "Bohr", 6, 2, 0.009016009178},
                      CasoOrbital{1, "Bohr", 7, 0, 0.25}, CasoOrbital{1, "Bohr", 7, 1, -0.1875},
                      CasoOrbital{1, "Bohr", 7, 2, 0.03125}, CasoOrbital{1, "Bohr", 7, 3, -0.001302083333},
                      CasoOrbital{1, "Bohr", 10, 0, 0.1788854382}, CasoOrbital{1, "Bohr", 1, -1, 1.0},
                      CasoOrbital{1, "Bohr", 4, -1, 1.0 / 3}, CasoOrbital{1, "Bohr", 11, -1, 0.2},
                      CasoOrbital{6, "Bohr", 1, 0, 2 * std::pow(6.0, 1.5)}, CasoOrbital{6, "Bohr", 3, 1, 18.0},
                      CasoOrbital{1, "Angs", 1, 0, 5.195513552}, CasoOrbital{1, "Angs", 1, -1, 1.889726664},
                      // any unit code other than "Angs" and " nm " is bohr
                      CasoOrbital{1, "bohr", 1, 0, 2.0}, CasoOrbital{1, "bohr", 1, -1, 1.0}));

TEST(TablaOrbital, cadaRegistroTieneLasCincoPotencias) {
    EstadoTovin e;
    e.datos.carga_nuclear = 3;
    e.datos.unidades = "Bohr";
    DATOS(e);
    // Asserted rather than expected, because the loop below indexes all eleven records. Subshells
    // count from 1, so orbital(6) is 3d.
    ASSERT_EQ(e.orbital_hidrogenoide.size(), 11u);
    for (int i = 1; i <= 11; ++i) {
        EXPECT_EQ(e.orbital(i).potencias, (std::array<double, 5>{0, 1, 2, 3, 4}));
        EXPECT_EQ(e.orbital(i).indice, i);
    }
    EXPECT_EQ(e.orbital(6).etiqueta, "3d");
    EXPECT_EQ(e.orbital(6).n, 3);
}

// ---------------------------------------------------------------- whole runs

class TovinTest : public ::testing::Test {
protected:
    // Every text in a report comes out as its key in angle brackets, so the expected lines do not
    // depend on the wording of a real language file.
    void SetUp() override { prueba::escribe_idioma_prueba(); }

    // One full run: "Dat" is written, the engine reads it, and "Res" comes back split into lines.
    // The engine object is the fixture's, so a second call in the same test starts with whatever
    // the first one left in it. Splitting also fails the test if the last line lacks its CR LF.
    std::vector<std::string> corre(const Entrada& entrada) {
        prueba::escribe_dat(entrada);
        correr_motor(motor);
        return lineas(lee("Res"));
    }

    // Neutral carbon: 2 + 2 + 2 electrons in 1s, 2s and 2p match Z = 6 with charge 0.
    static Entrada carbono() {
        Entrada e;
        e.z = 6;
        e.ocupacion = {2, 2, 2};
        return e;
    }

    prueba::CarpetaActual carpeta;
    MotorTovin motor;
    // A reference into motor, so it must be declared after it. It lets a test read the values kept
    // between runs.
    Arrastre& arrastre = motor.arrastre;
};

TEST_F(TovinTest, hidrogenoCompletoComoElArchivoDeReferencia) {
    corre(Entrada{});
    EXPECT_EQ(lee("Res"), prueba::lee_fixture("tovin_h_energia.res"));
    // An energy task leaves no drawing file. The check relies on the folder being new for each
    // test.
    EXPECT_FALSE(std::filesystem::exists("Dib"));
}

TEST_F(TovinTest, unaSubcapaComoLosArchivosDeReferencia) {
    Entrada e;
    e.alcance = "ORBITAL 1s";
    corre(e);
    EXPECT_EQ(lee("Res"), prueba::lee_fixture("tovin_h_orbital_1s.res"));
    // The second run uses the same folder and engine. Comparing all the bytes shows that "Res" is
    // rewritten and not appended to, and that nothing of the 1s analysis remains.
    e.alcance = "ORBITAL 2p";
    corre(e);
    EXPECT_EQ(lee("Res"), prueba::lee_fixture("tovin_h_orbital_2p.res"));
}

TEST_F(TovinTest, carbonoEnBohrYEnAngstrom) {
    const auto bohr = corre(carbono());
    // The numbers follow from E = -Z^2/(2 n^2) and R = n^2/Z. For 1s that is -36/2 = -18 and 1/6 =
    // 0.167; for n = 2 it is -36/8 = -4.5 and 4/6 = 0.667. The total is 2 * -18 + 4 * -4.5 = -54.
    // The list need not be complete: en_orden skips lines between the expected ones.
    EXPECT_TRUE(en_orden(bohr, {
                                   "     <1206>: <1005>   ",
                                   "     <1203>:   6",
                                   "     1s(2) 2s(2) 2p(2) ",
                                   "     <1209>=    -54.00 u.a. (  -1469.45 eV)",
                                   "     1s ->   0.167    -18.000    -489.809  -.395054E+07",
                                   "     2s ->   0.667     -4.500    -122.452  -.987636E+06",
                                   "     2p ->   0.667     -4.500    -122.452  -.987636E+06",
                                   "     1s ->   29.394 exp(- 6.00r)",
                                   "     2s ->   (10.392  -31.177 r) exp(- 3.00r)",
                                   "     2p ->   18.000 r exp(- 3.00r)",
                                   "            0.167       <1220>      7.232",
                                   "            0.465       <1221>      3.718",
                                   "            0.764       <1220>      4.510",
                                   "     <1234>:    0.667 u.a. <>  0.353 Angstrom",
                                   "     <1233>:    0.667 u.a. <>  0.353 Angstrom",
                                   "   r(Bohr)         0.650    0.785    0.923    1.083    1.318    1.520    1.945",
                                   "   Velect(u.a.)   -7.646   -6.780   -6.043   -5.323   -4.483   -3.921   -3.082",
                                   "   Vtotal(u.a.)    1.584    0.863    0.461    0.219    0.071    0.026    0.003",
                               }));

    Entrada e = carbono();
    e.unidades = "Angs";
    const auto angs = corre(e);
    // Only quantities that contain a length change with the unit. The 2s radius is 0.667 * 0.529 =
    // 0.353, and the density at the first maximum, being per length, grows from 7.232 to 7.232 *
    // 1.8897 = 13.666. Energies and potentials stay in atomic units, so those rows equal the bohr
    // ones.
    EXPECT_TRUE(en_orden(angs, {
                                   "     <1202>: Angstrom (1 A. = 1.E-10 m)",
                                   "           R(Angs)    E(u.a.)      E(eV)      E(cm-1)",
                                   "     1s ->   0.088    -18.000    -489.809  -.395054E+07",
                                   "     2s ->   0.353     -4.500    -122.452  -.987636E+06",
                                   "     (Angstrom (1 A. = 1.E-10 m) ) :",
                                   "     1s ->   76.358 exp(-11.34r)",
                                   "     2s ->   (26.997 -153.049 r) exp(- 5.67r)",
                                   "     2p ->   88.363 r exp(- 5.67r)",
                                   "            0.088       <1220>     13.666",
                                   "            0.246       <1221>      7.026",
                                   "            0.404       <1220>      8.522",
                                   "     <1234>:    0.667 u.a. <>  0.353 Angstrom",
                                   "     <1233>:    0.667 u.a. <>  0.353 Angstrom",
                                   "   r(Angs)         0.344    0.415    0.488    0.573    0.697    0.804    1.029",
                                   "   Velect(u.a.)   -7.646   -6.780   -6.043   -5.323   -4.483   -3.921   -3.082",
                                   "   Vtotal(u.a.)    1.584    0.863    0.461    0.219    0.071    0.026    0.003",
                               }));
}

TEST_F(TovinTest, xenonLlenaLosCamposSinTablaDeVacias) {
    Entrada e;
    e.z = 54;
    e.ocupacion = {2, 2, 6, 2, 6, 10, 2, 6, 10, 2, 6};
    const auto res = corre(e);
    // The closed shells n = 1, 2 and 3 each contribute Z^2 = 2916 to the binding energy, n = 4
    // with 18 electrons gives 1640.25 and n = 5 with 8 gives 466.56, which add up to 10854.81.
    // These values, the 1s energy in cm-1 and the large 3s coefficients exercise the wide number
    // fields.
    EXPECT_TRUE(en_orden(res, {
                                  "     1s(2) 2s(2) 2p(6) 3s(2) 3p(6) 3d(10) 4s(2) 4p(6) 4d(10) 5s(2) 5p(6) ",
                                  "     <1209>= -10854.81 u.a. (-295381.09 eV)",
                                  "     1s ->   0.019  -1458.000  -39674.527  -.319994E+09",
                                  "     1s ->   793.635 exp(-54.00r)",
                                  "     2s ->   ( 280.592  -7575.990 r) exp(-27.00r)",
                                  "     2p ->   4374.000 r exp(-27.00r)",
                                  "     3s ->   ( 152.735 -5498.462 r + 32990.774 r**2) exp(-18.00r)",
                              }));
    // Key 1211 heads the table of empty subshells, as the bare cation below shows. With all eleven
    // occupied, the heading must be absent too.
    for (const auto& l : res) EXPECT_EQ(l.find("<1211>"), std::string::npos);
}

TEST_F(TovinTest, unCationSinElectronesNoArrastraLaConfiguracionAnterior) {
    // The carbon run fills the engine with an occupied configuration first. Without it,
    // occupations left over from an earlier run could not show up in the cation's report.
    corre(carbono());
    Entrada e;
    e.carga = 1;
    // Needed because Entrada starts with one electron in 1s. This clears all eleven occupations,
    // to agree with Z = 1 and charge 1.
    e.ocupacion = {};
    const auto res = corre(e);
    // Stops the test before the fixed indices below would read past the end of a shorter report.
    ASSERT_GT(res.size(), 14u);
    EXPECT_EQ(res[5], "     <1207>: <1000>   ");
    EXPECT_EQ(res[12], "     <1205>");
    EXPECT_EQ(res[13], "");
    EXPECT_TRUE(en_orden(res, {"     <1209>=      0.00 u.a. (      0.00 eV)",
                               "     <1211>:", "     1s ->   1.000     -0.500     -13.606  -.109737E+06",
                               "     5p ->  25.000     -0.020      -0.544  -.438949E+04"}));
    // no formula line, and the analysis ends after its underline
    for (const auto& l : res) EXPECT_EQ(l.find("exp(-"), std::string::npos) << l;
    // Counted from the end, so the check holds however many lines the table of empty subshells
    // takes.
    const std::size_t n = res.size();
    EXPECT_EQ(res[n - 4], "          ---------   ----------  ---------");
    EXPECT_EQ(res[n - 3], "   ");
}

TEST_F(TovinTest, nanometrosYAtomoExcitado) {
    Entrada e;
    e.unidades = " nm ";
    // One bohr is 0.0529 nm, hence the radius 0.053 and the exponent 18.90. The coefficient is 2 *
    // 18.897^1.5 = 164.297.
    EXPECT_TRUE(en_orden(corre(e), {
                                       "     <1202>: Angstrom (1 A. = 1.E-10 m)",
                                       "           R( nm )    E(u.a.)      E(eV)      E(cm-1)",
                                       "     1s ->   0.053     -0.500     -13.606  -.109737E+06",
                                       "     (Nan\xF3metro (1 nm = 1.E-9 m) ) :",
                                       "     1s ->   164.297 exp(-18.90r)",
                                       "            0.053       <1220>     10.230",
                                   }));

    Entrada c = carbono();
    // Replaces one record of the otherwise normal carbon input with the excited flag. The report
    // then puts an asterisk straight after the element name, in place of one of the blanks that
    // follow it.
    c.reemplazos = {{5, " 1"}};
    EXPECT_EQ(corre(c)[5], "     <1206>: <1005>*  ");
}

struct CasoFormula {
    int z;
    const char* alcance;
    const char* linea;
};

void PrintTo(const CasoFormula& c, std::ostream* os) { *os << "Z " << c.z << " " << c.alcance; }

// Takes the parameter through WithParamInterface because the fixture is already TovinTest.
// Deriving from TestWithParam as well would bring in ::testing::Test twice.
class FormulaTovin : public TovinTest, public ::testing::WithParamInterface<CasoFormula> {};

// The analysed subshell need not hold the electron: the occupation stays at one electron in 1s,
// and a 2s or 5s formula is still written.
TEST_P(FormulaTovin, escribeLosCoeficientesConSuFormato) {
    Entrada e;
    e.z = GetParam().z;
    e.carga = e.z - 1;  // the one electron of the default input
    e.alcance = GetParam().alcance;
    EXPECT_TRUE(en_orden(corre(e), {GetParam().linea}));
}

// The decimals shrink as the polynomial grows: three for 2s, two for most of 5s and one for its
// r**4 term. A small negative coefficient keeps its sign, so the 5s r**3 term, about -0.0019, is
// expected as "-0.00".
INSTANTIATE_TEST_SUITE_P(
    Lineas, FormulaTovin,
    ::testing::Values(
        CasoFormula{1, "ORBITAL 2s", "     2s ->   ( 0.707   -0.354 r) exp(- 0.50r)"},
        CasoFormula{1, "ORBITAL 3s", "     3s ->   (  0.385    -0.257 r +    0.029 r**2) exp(- 0.33r)"},
        CasoFormula{1, "ORBITAL 5s",
                    "     5s ->   (  0.18    -0.14 r +    0.03 r**2     -0.00 r**3 +        0.0 r**4) exp(- 0.20r)"},
        // c0 = 2 * 14^1.5 reaches 100: the wide layout
        CasoFormula{14, "ORBITAL 1s", "     1s ->   104.766 exp(-14.00r)"},
        CasoFormula{13, "ORBITAL 1s", "     1s ->   93.744 exp(-13.00r)"},
        // c0 = 26^1.5/sqrt(2) stays below 100, but c1 = -26^2.5/sqrt(8) overflows the narrow F8.3
        CasoFormula{26, "ORBITAL 2s", "     2s ->   (  93.744  -1218.676 r) exp(-13.00r)"}));

// Every radial node of a one-subshell analysis is listed as a minimum, in every unit and for
// every charge: n - l - 1 minima and n - l maxima, whatever value the minimum computes to. A
// node's value, a rounding either side of 0, is written as 0.000, never as -0.000.
TEST_F(TovinTest, cadaNodoRadialEsUnMinimo) {
    // Labels of two characters in subshell order, so subshell i starts at 2 * (i - 1). For i = 6
    // that is position 10, "3d", from which n = 3 and l = 2 are read.
    const std::string etiquetas = "1s2s2p3s3p3d4s4p4d5s5p";
    for (const char* unidades : {"Bohr", "Angs", " nm "}) {
        for (int z = 1; z <= 54; ++z) {
            for (int i = 1; i <= 11; ++i) {
                const std::string etiqueta = etiquetas.substr(2 * (i - 1), 2);
                const int n = etiqueta[0] - '0';
                const int l = etiqueta[1] == 's' ? 0 : etiqueta[1] == 'p' ? 1 : 2;
                Entrada e;
                e.unidades = unidades;
                e.z = z;
                // Leaves one electron for every Z, which agrees with the default occupation.
                e.carga = z - 1;
                e.alcance = "ORBITAL " + etiqueta;
                int maximos = 0, minimos = 0;
                for (const auto& linea : corre(e)) {
                    // Each comparison adds 0 or 1, so these count the lines marked as maximum
                    // (1220) and minimum (1221).
                    maximos += linea.find("<1220>") != std::string::npos;
                    minimos += linea.find("<1221>") != std::string::npos;
                    if (linea.find("<122") != std::string::npos) {
                        // Radii and densities cannot be negative, so a '-' anywhere in such a line
                        // can only be a negative zero or a wrong value.
                        EXPECT_EQ(linea.find('-'), std::string::npos) << "Z " << z << " " << etiqueta << ": " << linea;
                    }
                }
                // 4s, with n = 4 and l = 0, must give 3 minima and 4 maxima; 3d, with l = 2, gives
                // none and 1. A node missed or listed twice in any unit changes the count.
                EXPECT_EQ(minimos, n - l - 1) << "Z " << z << " " << etiqueta << " " << unidades;
                EXPECT_EQ(maximos, n - l) << "Z " << z << " " << etiqueta << " " << unidades;
            }
        }
    }
}

// The nodes whose parabola comes out a rounding below 0 (sulphur's 2s among them), each
// written as 0.000 in every unit.
TEST_F(TovinTest, unMinimoEnUnNodoNoEsCeroNegativo) {
    // The radii are those of the exact nodes. 2s vanishes at r = 2/Z, which is 0.125 bohr for Z =
    // 16, and 3p at r = 6/Z, which is 0.150 bohr for Z = 40. The other rows are the same kind of
    // point converted to Angstrom or nanometres.
    const struct {
        int z;
        const char* unidades;
        const char* alcance;
        const char* linea;
    } casos[] = {
        {16, "Bohr", "ORBITAL 2s", "            0.125       <1221>      0.000"},
        {16, "Angs", "ORBITAL 2s", "            0.066       <1221>      0.000"},
        {16, " nm ", "ORBITAL 2s", "            0.007       <1221>      0.000"},
        {40, "Bohr", "ORBITAL 3p", "            0.150       <1221>      0.000"},
        {50, " nm ", "ORBITAL 3p", "            0.006       <1221>      0.000"},
    };
    for (const auto& c : casos) {
        Entrada e;
        e.z = c.z;
        e.carga = c.z - 1;
        e.unidades = c.unidades;
        e.alcance = c.alcance;
        EXPECT_TRUE(en_orden(corre(e), {c.linea})) << c.z << " " << c.unidades << " " << c.alcance;
    }
}

TEST_F(TovinTest, codigoDeTareaYSubcapaPasanDeUnaLlamadaALaSiguiente) {
    struct Paso {
        const char* tarea;
        const char* alcance;
        std::int16_t codigo, subcapa;
    };
    // The steps depend on their order, as each expects what the earlier ones left. A whole-atom
    // task sets the code but keeps the subshell, so step 2 still has 6 from "ORBITAL 3d". The
    // lower-case task and the one ending in THETA are not recognised: they change neither value,
    // and the subshell stays 3 although the scope says 1s.
    const Paso pasos[] = {
        {"CALCULAR ENERGIA", "ORBITAL 3d", 2, 6},
        {"CALCULAR ENERGIA", "ATOMO COMPLETO", 1, 6},
        {"DIBUJAR FUNCION ANGULAR", "ORBITAL 2p", 4, 3},
        {"calcular energia", "ORBITAL 1s", 4, 3},
        {"DIBUJAR FUNCION ANGULAR THETA", "ORBITAL 1s", 4, 3},
        {"DIBUJAR DISTRIBUCION RADIAL", "ATOMO COMPLETO", 5, 3},
        {"DIBUJAR DISTRIBUCION RADIAL", "ORBITAL 4s", 4, 7},
    };
    Entrada e;
    // This has to be the first run. On a new engine an unknown task leaves both values at 0 and
    // "Res" holds just two lines, the second with the message; after a known task the old code
    // would remain.
    e.tarea = "CALCULAR COEFICIENTES";
    const auto primera = corre(e);
    EXPECT_EQ(arrastre.codigo_tarea, 0);
    EXPECT_EQ(arrastre.subcapa, 0);
    ASSERT_EQ(primera.size(), 2u);
    EXPECT_NE(primera[1].find("tarea desconocida"), std::string::npos) << primera[1];
    for (const Paso& p : pasos) {
        e.tarea = p.tarea;
        e.alcance = p.alcance;
        corre(e);
        EXPECT_EQ(arrastre.codigo_tarea, p.codigo) << p.tarea << " / " << p.alcance;
        EXPECT_EQ(arrastre.subcapa, p.subcapa) << p.tarea << " / " << p.alcance;
        if (p.codigo == 4 && std::string(p.alcance) == "ORBITAL 2p") {
            EXPECT_EQ(lineas(lee("Dib"))[2], "      4");  // the angular keyword draws kind 4
        }
        // True for the whole-atom radial distribution alone. It names no subshell, so the 3 in the
        // drawing file comes from the earlier "ORBITAL 2p" step.
        if (p.codigo == 5) {
            EXPECT_EQ(lineas(lee("Dib"))[3], "      3");  // the subshell of the last subshell task
        }
    }
}

// ---------------------------------------------------------------- drawing data

TEST_F(TovinTest, datosDeDibujoDelHidrogeno) {
    Entrada e;
    e.tarea = "DIBUJAR DISTRIBUCION RADIAL";
    corre(e);
    const auto dib = lineas(lee("Dib"));
    // Five heading lines (title, method, kind, subshell, unit) and four for each of the eleven
    // subshells: coefficients, exponents, powers and occupation. That makes 5 + 11 * 4 = 49.
    ASSERT_EQ(dib.size(), 49u);
    // The heading and the blocks of 1s and 2s. The subshell reads 0 because no earlier run has set
    // one. Empty subshells are written too: 2s has its full coefficients and occupation 0.
    const std::vector<std::string> primeras{
        "<1206> <1000>    (TOVIN.)",
        "IND",
        "      5",
        "      0",
        "Bohr",
        "      2.0000000,      0.0000000,      0.0000000,      0.0000000,      0.0000000",
        "      1.0000000,      1.0000000,      1.0000000,      1.0000000,      1.0000000",
        "      0.0000000,      1.0000000,      2.0000000,      3.0000000,      4.0000000",
        "      1",
        "      0.7071068,     -0.3535534,      0.0000000,      0.0000000,      0.0000000",
        "      0.5000000,      0.5000000,      0.5000000,      0.5000000,      0.5000000",
        "      0.0000000,      1.0000000,      2.0000000,      3.0000000,      4.0000000",
        "      0",
    };
    EXPECT_EQ(std::vector<std::string>(dib.begin(), dib.begin() + 13), primeras);
}

TEST_F(TovinTest, lasDistribucionesAngularesNoLlevanTitulo) {
    Entrada e;
    e.tarea = "DIBUJAR DISTRIBUCION ANGULA";
    e.alcance = "ORBITAL 2p";
    corre(e);
    ASSERT_EQ(arrastre.codigo_tarea, 7);
    auto dib = lineas(lee("Dib"));
    ASSERT_EQ(dib.size(), 48u);
    EXPECT_EQ(
        std::vector<std::string>(dib.begin(), dib.begin() + 5),
        (std::vector<std::string>{"IND", "      7", "      3", "Bohr",
                                  "      2.0000000,      0.0000000,      0.0000000,      0.0000000,      0.0000000"}));
    EXPECT_EQ(dib[47], "      0");

    // the whole atom keeps the subshell of the last subshell task
    e.alcance = "ATOMO COMPLETO";
    corre(e);
    ASSERT_EQ(arrastre.codigo_tarea, 8);
    dib = lineas(lee("Dib"));
    ASSERT_EQ(dib.size(), 48u);
    EXPECT_EQ(std::vector<std::string>(dib.begin(), dib.begin() + 4),
              (std::vector<std::string>{"IND", "      8", "      3", "Bohr"}));
    // The fourth line of the first block, the single electron in 1s.
    EXPECT_EQ(dib[7], "      1");
}

struct CasoTitulo {
    int z, carga, excitado;
    const char* tarea;
    const char* alcance;
    const char* titulo;
};

void PrintTo(const CasoTitulo& c, std::ostream* os) { *os << c.titulo; }

class TituloDib : public TovinTest, public ::testing::WithParamInterface<CasoTitulo> {};

TEST_P(TituloDib, nombraAtomoCargaYSubcapa) {
    const CasoTitulo& c = GetParam();
    Entrada e;
    e.z = c.z;
    e.carga = c.carga;
    e.reemplazos = {{5, c.excitado ? " 1" : " 0"}};
    e.tarea = c.tarea;
    e.alcance = c.alcance;
    // Z minus the charge in electrons, each subshell filled in turn.
    const std::array<int, 11> capacidad{2, 2, 6, 2, 6, 10, 2, 6, 10, 2, 6};
    // Clears the default electron in 1s, so that subshells the loop does not reach stay empty.
    e.ocupacion = {};
    // The step expression runs after the body, so it subtracts what was just placed and then moves
    // on. Z = 2 with charge -10 has 12 electrons, placed as 2, 2, 6, 2; the loop then ends with
    // nothing left.
    for (int i = 0, resto = c.z - c.carga; i < 11 && resto > 0; resto -= e.ocupacion[i++])
        e.ocupacion[i] = std::min(resto, capacidad[i]);
    corre(e);
    EXPECT_EQ(lineas(lee("Dib")).at(0), c.titulo);
}

// An ion's title uses key 1207 with the signed charge, a neutral atom's 1206. The element key is
// 999 + Z, so Z = 20 gives 1019. For one subshell, the radial function starts with 1208 and ends
// in the shorter "(TOV)", while the radial distribution starts with 1223 and keeps "(TOVIN.)".
INSTANTIATE_TEST_SUITE_P(
    Titulos, TituloDib,
    ::testing::Values(
        CasoTitulo{6, 2, 0, "DIBUJAR DISTRIBUCION RADIAL", "ATOMO COMPLETO", "<1207>(+2)    <1005>    (TOVIN.)"},
        CasoTitulo{6, -1, 0, "DIBUJAR DISTRIBUCION RADIAL", "ATOMO COMPLETO", "<1207>(-1)    <1005>    (TOVIN.)"},
        CasoTitulo{20, 10, 0, "DIBUJAR DISTRIBUCION RADIAL", "ATOMO COMPLETO", "<1207>(+10)    <1019>    (TOVIN.)"},
        CasoTitulo{2, -10, 0, "DIBUJAR DISTRIBUCION RADIAL", "ATOMO COMPLETO", "<1207>(-10)    <1001>    (TOVIN.)"},
        CasoTitulo{6, 0, 1, "DIBUJAR DISTRIBUCION RADIAL", "ATOMO COMPLETO", "<1206> <1005>*   (TOVIN.)"},
        CasoTitulo{6, 0, 0, "DIBUJAR FUNCION RADIAL", "ORBITAL 2p", "<1208> 2p  <1206>: <1005>    (TOV)"},
        CasoTitulo{6, 0, 0, "DIBUJAR DISTRIBUCION RADIAL", "ORBITAL 2p", "<1223> 2p  <1206>: <1005>    (TOVIN.)"}));

// Near a heavy nucleus the total potential of one 1s electron passes 999.999 a.u.: the row
// widens the fields that need it. At each radius r of the table, Vtotal = Z/r + Velect, and a
// hydrogen-like 1s electron of charge Z gives Velect = -(1 - (1 + Zr) e^(-2Zr)) / r.
TEST_F(TovinTest, elPotencialTotalDeUnaSubcapaInternaSeEnsancha) {
    for (const int z : {36, 54}) {
        Entrada e;
        e.z = z;
        e.carga = z - 1;
        e.alcance = "ORBITAL 1s";
        const auto res = corre(e);
        // Finds the first line that begins with the given label and reads the numbers after it. A
        // missing line gives an empty vector, which the size checks below turn into a failure.
        // Reading stops at anything that is not a number, so fields that ran together would also
        // change the count.
        const auto fila = [&](const std::string& inicio) {
            const auto l =
                std::find_if(res.begin(), res.end(), [&](const std::string& x) { return x.rfind(inicio, 0) == 0; });
            std::vector<double> v;
            if (l == res.end()) return v;
            EXPECT_EQ(l->find('*'), std::string::npos) << *l;
            std::istringstream s(l->substr(inicio.size()));
            for (double x; s >> x;) v.push_back(x);
            return v;
        };
        const auto r = fila("   r(Bohr) "), velect = fila("   Velect(u.a.) "), vtotal = fila("   Vtotal(u.a.) ");
        ASSERT_EQ(r.size(), 7u);
        ASSERT_EQ(velect.size(), 7u);
        ASSERT_EQ(vtotal.size(), 7u);
        // Makes sure that the case really reaches the range where the field has to widen;
        // otherwise the remaining checks could pass without testing it.
        EXPECT_GT(vtotal[0], 999.999);
        for (std::size_t k = 0; k < 7; ++k) {
            // the radius the potentials were taken at, from the two printed potentials
            const double radio = z / (vtotal[k] - velect[k]);
            // Half a unit of the third decimal, the most that rounding can move the printed
            // radius.
            EXPECT_NEAR(radio, r[k], 5e-4) << k;
            const double exacto = -(1 - (1 + z * radio) * std::exp(-2 * z * radio)) / radio;
            // The tolerance is 0.2 percent of the value. The minus sign makes it positive, since
            // the exact potential is negative.
            EXPECT_NEAR(velect[k], exacto, 2e-3 * -exacto) << k;
        }
    }
}

TEST_F(TovinTest, losCoeficientesGrandesSeEnsanchanEnVezDeAsteriscos) {
    Entrada e;
    e.unidades = "Angs";
    e.tarea = "DIBUJAR DISTRIBUCION RADIAL";
    e.z = 44;
    e.ocupacion = {2, 2, 6, 2, 6, 10, 2, 6, 8};
    e.reemplazos = {{5, " 0"}};  // read as not excited
    corre(e);
    const std::string dib44 = lee("Dib");
    EXPECT_EQ(dib44.find('*'), std::string::npos);
    const auto l44 = lineas(dib44);
    ASSERT_EQ(l44.size(), 49u);
    const std::string fin = ",-1129203.5881399";
    ASSERT_GE(l44[45].size(), fin.size());
    EXPECT_EQ(l44[45].substr(l44[45].size() - fin.size()), fin) << l44[45];

    e.z = 46;
    e.ocupacion = {2, 2, 6, 2, 6, 10, 2, 6, 10};
    corre(e);
    const std::string dib46 = lee("Dib");
    EXPECT_EQ(dib46.find('*'), std::string::npos);
    EXPECT_NE(lineas(dib46)[41].find("-1015802.8204788"), std::string::npos) << lineas(dib46)[41];
}

}  // namespace
}  // namespace quorvex::motor::tovin
