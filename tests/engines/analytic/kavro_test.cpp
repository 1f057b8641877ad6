// The Slater-screening engine: screening constants and expectation values worked out by
// hand, orbital records against closed forms, and whole runs from "Dat" to "Res" and "Dib".
#include "kavro.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "prueba_analitico.h"

namespace quorvex::motor::kavro {
namespace {

using prueba::en_orden;
using prueba::Entrada;
using prueba::lee;
using prueba::lineas;

using Ocupacion = std::array<int, 11>;

// Builds the state that a run would read from "Dat" and computes it without touching a file. DATOS
// has to come before calcular_cantidades, and both need the occupations and the orbital count set
// first. The state counts subshells from 1 and the array from 0, hence the i - 1.
EstadoKavro calcula(int z, const Ocupacion& ocupacion, const char* unidades = "Bohr") {
    EstadoKavro e;
    e.datos.carga_nuclear = static_cast<std::int16_t>(z);
    // The electron count is set to z whatever the occupations add up to, so calcula(1, {}) still
    // states one electron while its subshells are empty.
    e.datos.num_electrones = z;
    e.datos.unidades = unidades;
    for (int i = 1; i <= 11; ++i) {
        e.datos.ocupacion[i] = static_cast<std::int16_t>(ocupacion[static_cast<std::size_t>(i - 1)]);
        // The last nonzero subshell wins, so gaps below it are kept: potassium has an empty 3d (6)
        // under its 4s (7) and ends with 7.
        if (e.datos.ocupacion[i] != 0) e.datos.ultima_subcapa = i;
    }
    e.datos.num_orbitales = analitico::orbitales_hasta(e.datos.ultima_subcapa);
    DATOS(e);
    calcular_cantidades(e);
    return e;
}

// Occupations follow the order 1s 2s 2p 3s 3p 3d 4s 4p 4d 5s 5p, by shell and not by filling.
// Potassium therefore needs an explicit 0 for 3d before its 4s electron.
const Ocupacion kH{1};
const Ocupacion kLi{2, 1};
const Ocupacion kC{2, 2, 2};
const Ocupacion kNa{2, 2, 6, 1};
const Ocupacion kK{2, 2, 6, 2, 6, 0, 1};
const Ocupacion kCa{2, 2, 6, 2, 6, 0, 2};
const Ocupacion kZn{2, 2, 6, 2, 6, 10, 2};
const Ocupacion kAg{2, 2, 6, 2, 6, 10, 2, 6, 10, 1};

// ---------------------------------------------------------------- screening and <r^k>

struct CasoSlater {
    const char* nombre;
    int z;
    Ocupacion ocupacion;
    // The four r values are means per electron over the whole atom, while the energy is the total
    // of all electrons. The last two are derived from them in the test: the spread, and the
    // occupation times the mean of r^2.
    double energia, r_menos2, r_menos1, r, r2, dispersion, n_r2;
};

void PrintTo(const CasoSlater& c, std::ostream* os) { *os << c.nombre; }

class TablaSlater : public ::testing::TestWithParam<CasoSlater> {};

TEST_P(TablaSlater, valoresEsperadosPorElectron) {
    const CasoSlater& c = GetParam();
    const EstadoKavro e = calcula(c.z, c.ocupacion);
    EXPECT_NEAR(e.energia_total, c.energia, 5e-7);
    EXPECT_NEAR(e.esperado_r_menos2, c.r_menos2, 5e-7);
    EXPECT_NEAR(e.esperado_r_menos1, c.r_menos1, 5e-7);
    EXPECT_NEAR(e.esperado_r, c.r, 5e-7);
    EXPECT_NEAR(e.esperado_r2, c.r2, 5e-7);
    // For lithium this is sqrt(6.191508 - 1.652422^2) = 1.860379. The difference must not be
    // negative, or the comparison would be made with a NaN and fail.
    EXPECT_NEAR(std::sqrt(e.esperado_r2 - e.esperado_r * e.esperado_r), c.dispersion, 5e-7);
    EXPECT_NEAR(e.total_ocupacion * e.esperado_r2, c.n_r2, 5e-7);
}

// The numbers can be redone from the effective charges. Lithium has 2.7 for 1s and 1.3 for 2s: the
// energy is 2 x (-2.7^2 / 2) - 1.3^2 / 8 = -7.50125, and the mean of 1/r is (2 x 2.7 + 1.3 / 4) /
// 3 = 1.908333.
INSTANTIATE_TEST_SUITE_P(
    Atomos, TablaSlater,
    ::testing::Values(
        CasoSlater{"H", 1, kH, -0.5, 2, 1, 1.5, 3, 0.866025, 3},
        CasoSlater{"He", 2, {2}, -2.89, 5.78, 1.7, 0.882353, 1.038062, 0.509427, 2.076125},
        CasoSlater{"Li", 3, kLi, -7.50125, 9.766944, 1.908333, 1.652422, 6.191508, 1.860379, 18.574525},
        CasoSlater{"C", 6, kC, -37.77125, 22.246806, 2.441667, 1.113360, 1.924270, 0.827465, 11.545619},
        CasoSlater{"N", 7, {2, 2, 3}, -54.39625, 26.556786, 2.610714, 0.979717, 1.427942, 0.684176, 9.995593},
        CasoSlater{"O", 8, {2, 2, 4}, -74.816875, 30.938906, 2.778125, 0.872877, 1.099475, 0.581000, 8.795800},
        // 4s has n* = 3.7, not its n = 4
        CasoSlater{"Ca", 20, kCa, -673.933594, 86.450798, 3.964707, 1.159060, 4.033887, 1.640264, 80.677740}),
    [](const auto& info) { return std::string(info.param.nombre); });

struct CasoApantallamiento {
    const char* nombre;
    int z;
    Ocupacion ocupacion;
    // Only the listed subshells are compared, and they may be empty ones: the hydrogen case reads
    // 2s to 5p, where no electron sits.
    std::vector<std::pair<int, double>> carga_efectiva;  // (subshell, Z - s)
};

void PrintTo(const CasoApantallamiento& c, std::ostream* os) { *os << c.nombre; }

class Apantallamiento : public ::testing::TestWithParam<CasoApantallamiento> {};

TEST_P(Apantallamiento, sigueLasReglasDeSlater) {
    const CasoApantallamiento& c = GetParam();
    const EstadoKavro e = calcula(c.z, c.ocupacion);
    for (const auto& [i, esperado] : c.carga_efectiva) EXPECT_NEAR(e.carga_efectiva[i], esperado, 1e-12) << i;
}

INSTANTIATE_TEST_SUITE_P(
    Atomos, Apantallamiento,
    ::testing::Values(
        CasoApantallamiento{"H", 1, kH, {{1, 1.0}, {2, 0.5}, {3, 0.5}, {4, 0.35}, {6, 0.35}, {9, 0.35}, {11, 0.35}}},
        CasoApantallamiento{"He", 2, {2}, {{1, 1.7}}}, CasoApantallamiento{"Li", 3, kLi, {{1, 2.7}, {2, 1.3}}},
        CasoApantallamiento{"C", 6, kC, {{1, 5.7}, {2, 3.25}, {3, 3.25}}},
        CasoApantallamiento{"Na", 11, kNa, {{1, 10.7}, {2, 6.85}, {3, 6.85}, {4, 2.2}}},
        CasoApantallamiento{"Cl", 17, {2, 2, 6, 2, 5}, {{4, 6.1}, {5, 6.1}}},
        CasoApantallamiento{"K", 19, kK, {{4, 7.75}, {5, 7.75}, {7, 2.2}}},
        CasoApantallamiento{"Ca", 20, kCa, {{1, 19.7}, {2, 15.85}, {4, 8.75}, {7, 2.85}}},
        CasoApantallamiento{"Fe", 26, {2, 2, 6, 2, 6, 6, 2}, {{6, 6.25}, {7, 3.75}}},
        CasoApantallamiento{"Zn", 30, kZn, {{6, 8.85}, {7, 4.35}}},
        CasoApantallamiento{"Ag", 47, kAg, {{9, 7.85}, {10, 3.7}}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(OrbitalesSlater, registrosNormalizadosEnLaUnidadDelInforme) {
    // The tolerance is relative because the norms span from 0.019 to 70.7, and one absolute bound
    // could not suit both ends.
    const auto cerca = [](double valor, double esperado) { EXPECT_NEAR(valor, esperado, 1e-9 * std::fabs(esperado)); };
    const EstadoKavro h = calcula(1, kH);
    ASSERT_EQ(h.orbital_slater.size(), 1u);
    cerca(h.orbital_slater[0].norma, 2.0);
    cerca(h.orbital_slater[0].exponente, 1.0);
    EXPECT_EQ(h.orbital_slater[0].potencia, 0.0);
    const EstadoKavro h_angs = calcula(1, kH, "Angs");
    // Exponents scale with the inverse of the length unit and 1s norms with its power -3/2. The
    // values here correspond to 0.529 angstrom per bohr: 1 / 0.529 = 1.890359224 and 2 / 0.529^1.5
    // = 5.198122465. A factor with more decimals would miss the 1e-9 tolerance.
    cerca(h_angs.orbital_slater[0].norma, 5.198122465);
    cerca(h_angs.orbital_slater[0].exponente, 1.890359224);

    const EstadoKavro c = calcula(6, kC);
    ASSERT_EQ(c.orbital_slater.size(), 5u);
    cerca(c.orbital_slater[0].norma, 27.21712696);
    // Each of the three 2p orbitals has its own record after 1s and 2s. The vector counts from 0
    // and the field indice from 1, hence k + 1. The exponent is (Z - s) / n = 3.25 / 2.
    for (int k = 2; k < 5; ++k) {
        cerca(c.orbital_slater[static_cast<std::size_t>(k)].norma, std::sqrt(std::pow(3.25, 5) / 24));
        cerca(c.orbital_slater[static_cast<std::size_t>(k)].exponente, 1.625);
        EXPECT_EQ(c.orbital_slater[static_cast<std::size_t>(k)].potencia, 1.0);
        EXPECT_EQ(c.orbital_slater[static_cast<std::size_t>(k)].etiqueta, "2p");
        EXPECT_EQ(c.orbital_slater[static_cast<std::size_t>(k)].indice, k + 1);
    }
    const EstadoKavro c_angs = calcula(6, kC, "Angs");
    cerca(c_angs.orbital_slater[0].norma, 70.73897954);
    cerca(c_angs.orbital_slater[0].exponente, 10.77504758);

    const EstadoKavro k = calcula(19, kK);
    // The empty 3d still takes its five records: 1 + 1 + 3 + 1 + 3 + 5 + 1 = 15, so 4s is the last
    // one, at position 14. With n* = 3.7 its exponent is 2.2 / 3.7 and its power n* - 1 = 2.7.
    ASSERT_EQ(k.orbital_slater.size(), 15u);
    cerca(k.orbital_slater[14].norma, 0.01938605552);
    cerca(k.orbital_slater[14].exponente, 0.5945945946);
    cerca(k.orbital_slater[14].potencia, 2.7);

    EXPECT_EQ(calcula(30, kZn).orbital_slater.size(), 15u);
    // The number of records depends on the highest occupied subshell alone: a single 5p electron
    // brings in all 27 orbitals up to 5p, and no electron at all brings in none.
    EXPECT_EQ(calcula(1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}).orbital_slater.size(), 27u);
    EXPECT_TRUE(calcula(1, {}).orbital_slater.empty());
}

// ---------------------------------------------------------------- whole runs

class KavroTest : public ::testing::Test {
protected:
    void SetUp() override { prueba::escribe_idioma_prueba({1100, 1110}); }

    // Runs the engine once on e, taken by value because the method is overwritten with "STO". The
    // fixture's motor is used again on each call within a test, so whatever it carries over from
    // one run reaches the next. Texts looked up by number come out as tags such as <1230>, which
    // keeps the expected lines free of wording.
    std::vector<std::string> corre(Entrada e) {
        e.metodo = "STO";
        prueba::escribe_dat(e);
        correr_motor(motor);
        return lineas(lee("Res"));
    }

    static Entrada atomo(int z, const Ocupacion& o, const char* unidades = "Bohr",
                         const char* alcance = "ATOMO COMPLETO") {
        Entrada e;
        e.z = z;
        e.ocupacion = o;
        e.unidades = unidades;
        e.alcance = alcance;
        return e;
    }

    // Declared before the engine, so it is built first and destroyed last, and it is already in
    // place when SetUp writes the language file.
    prueba::CarpetaActual carpeta;
    MotorKavro motor;
    Arrastre& arrastre = motor.arrastre;
};

TEST_F(KavroTest, hidrogenoCompletoComoElArchivoDeReferencia) {
    corre(Entrada{});
    EXPECT_EQ(lee("Res"), prueba::lee_fixture("kavro_h_energia.res"));
}

// The same atom is checked in two units. Energies and the lines that give both units stay as they
// are; radii and orbital formulas change. For 2p the radius is 4 / 3.25 = 1.231 bohr and the
// energy -(3.25 / 2)^2 / 2 = -1.320 hartree; for 1s the exponent goes from 5.7 to 5.7 / 0.529 =
// 10.775 in angstrom.
TEST_F(KavroTest, lineasDeCarbonoEnBohrYEnAngstrom) {
    EXPECT_TRUE(en_orden(corre(atomo(6, kC)), {
                                                  "     <1230>=   -37.77 u.a. (  -1027.83 eV)",
                                                  "     <1231>=     1.23 Bohr ( 0.65 Angs)",
                                                  "     1s ->   0.175    -16.245    -442.053  -.356536E+07",
                                                  "     2p ->   1.231     -1.320     -35.928  -.289775E+06",
                                                  "     2p ->        3.887 * r**1.0 * exp(- 1.625r)",
                                                  "      <1/r^2>:     22.247 u.a. <>   79.445 1/Angstrom^2",
                                              }));
    EXPECT_TRUE(en_orden(corre(atomo(6, kC, "Angs")), {
                                                          "     <1230>=   -37.77 u.a. (  -1027.83 eV)",
                                                          "     <1231>=  0.65 Angs (    1.23 Bohr)",
                                                          "     1s ->   0.093    -16.245    -442.053  -.356536E+07",
                                                          "     1s ->       70.739 * exp(-10.775r)",
                                                          "     2s ->       19.097 * r**1.0 * exp(- 3.072r)",
                                                          "      <1/r^2>:     22.247 u.a. <>   79.445 1/Angstrom^2",
                                                      }));
    EXPECT_TRUE(en_orden(corre(atomo(1, kH, " nm ")), {
                                                          "     <1231>=   0.05 nm (    1.00 Bohr)",
                                                          "     (Nan\xF3metro (1 nm = 1.E-9 m) ) :",
                                                          "     1s ->      164.297 * exp(-18.897r)",
                                                      }));
}

TEST_F(KavroTest, formulasDeCapasInternasYExternas) {
    EXPECT_TRUE(en_orden(corre(atomo(30, kZn)), {"     3d ->       18.592 * r**2.0 * exp(- 2.950r)",
                                                 "     4s ->        0.340 * r**2.7 * exp(- 1.176r)"}));
    EXPECT_TRUE(en_orden(corre(atomo(19, kK)), {"     4s ->        0.019 * r**2.7 * exp(- 0.595r)"}));
    EXPECT_TRUE(en_orden(corre(atomo(47, kAg)), {"     4d ->        4.053 * r**2.7 * exp(- 2.122r)",
                                                 "     5s ->        0.079 * r**3.0 * exp(- 0.925r)"}));
    // The line <1229> is the sum over all electrons, not the mean: 20 x 4.033887 = 80.6777.
    EXPECT_TRUE(en_orden(corre(atomo(20, kCa)), {
                                                    "      <1/r^2>:     86.451 u.a. <>  308.722 1/Angstrom^2",
                                                    "        <r> :       1.159 u.a. <>    0.613 Angstrom",
                                                    "     (<r^2> - <r>^2)^0.5 :    1.640",
                                                    "     <1229>   80.6777 u.a. ",
                                                }));
}

TEST_F(KavroTest, unaSubcapaDescribeAdemasElAtomoEntero) {
    // The subshell's own numbers come from its effective charge of 2.2: the exponent is 2.2 / 3 =
    // 0.733 and the energy -(2.2 / 3)^2 / 2 = -0.269 hartree.
    Entrada na = atomo(11, kNa);
    na.alcance = "ORBITAL 3s";
    const auto res = corre(na);
    // the one-subshell block closes with a dash line; the whole atom's values follow
    EXPECT_TRUE(en_orden(res, {"     3s ->     -0.269 u.a. =    -7.317 eV = -.590143E+05 cm-1",
                               "     3s ->        0.142 * r**2.0 * exp(- 0.733r)", "   ", " " + std::string(78, '-'),
                               "   ", "     <1228>:", "      <1/r^2>:     44.483 u.a. <>  158.852 1/Angstrom^2"}));

    // an empty subshell above the highest occupied one has no record: computed on the spot
    Entrada c = atomo(6, kC);
    // The effective charge of the empty 3s is 6 - (4 x 0.85 + 2 - 0.35) = 0.95, which gives the
    // exponent 0.95 / 3 = 0.317 and the energy -0.050.
    c.alcance = "ORBITAL 3s";
    EXPECT_TRUE(en_orden(corre(c), {"     <1213>", "     3s ->     -0.050 u.a. =    -1.364 eV = -.110042E+05 cm-1",
                                    "     3s ->        0.008 * r**2.0 * exp(- 0.317r)"}));
}

// The analysis lines, formatted from the expected numbers.
std::string extremo(double r, int clave, double valor) {
    char b[80];
    // The layout must match the report column by column, since whole lines are compared: the
    // radius ends in column 17, a fact on which FinDeMalla relies as well. Key 1220 marks a
    // maximum and 1221 a minimum.
    std::snprintf(b, sizeof b, "           %6.3f       <%d>   %8.3f", r, clave, valor);
    return b;
}
std::string fila(const char* cabeza, const char* formato, const std::array<double, 7>& v) {
    std::string s = cabeza;
    char b[16];
    for (std::size_t i = 0; i < v.size(); ++i) {
        std::snprintf(b, sizeof b, formato, v[i]);
        s += b;
        // formato[1] is the width digit of "%8.3f" or "%7.3f". Eight columns plus one blank and
        // seven plus two both advance nine, so the rows line up; nothing follows the last number.
        if (i + 1 < v.size()) s += formato[1] == '8' ? " " : "  ";
    }
    return s;
}

struct CasoAnalisisKavro {
    const char* nombre;
    int z;
    Ocupacion ocupacion;
    const char* unidades;
    const char* alcance;
    std::vector<std::string> lineas;
};

void PrintTo(const CasoAnalisisKavro& c, std::ostream* os) { *os << c.nombre; }

// KavroTest already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class AnalisisKavro : public KavroTest, public ::testing::WithParamInterface<CasoAnalisisKavro> {};

TEST_P(AnalisisKavro, extremosRadiosYPotenciales) {
    const CasoAnalisisKavro& c = GetParam();
    EXPECT_TRUE(en_orden(corre(atomo(c.z, c.ocupacion, c.unidades, c.alcance)), c.lineas));
}

INSTANTIATE_TEST_SUITE_P(
    Casos, AnalisisKavro,
    ::testing::Values(
        CasoAnalisisKavro{"hAngs",
                          1,
                          kH,
                          "Angs",
                          "ATOMO COMPLETO",
                          {extremo(0.529, 1220, 1.023),
                           fila("   r(Angs)       ", "%7.3f", {0.707, 0.820, 0.955, 1.130, 1.408, 1.664, 2.223}),
                           fila("   Velect(u.a.) ", "%8.3f", {-0.628, -0.571, -0.512, -0.448, -0.369, -0.315, -0.238}),
                           fila("   Vtotal(u.a.)  ", "%7.3f", {0.121, 0.074, 0.042, 0.020, 0.007, 0.002, 0.000})}},
        CasoAnalisisKavro{"c",
                          6,
                          kC,
                          "Bohr",
                          "ATOMO COMPLETO",
                          {extremo(0.177, 1220, 6.204), extremo(0.625, 1221, 1.675), extremo(1.228, 1220, 2.542),
                           fila("   r(Bohr)       ", "%7.3f", {1.035, 1.275, 1.520, 1.810, 2.235, 2.610, 3.385}),
                           fila("   Velect(u.a.) ", "%8.3f", {-4.735, -4.140, -3.649, -3.176, -2.640, -2.283, -1.770}),
                           fila("   Vtotal(u.a.)  ", "%7.3f", {1.061, 0.565, 0.298, 0.139, 0.045, 0.016, 0.002})}},
        CasoAnalisisKavro{
            "c2p",
            6,
            kC,
            "Bohr",
            "ORBITAL 2p",
            {extremo(1.231, 1220, 0.635),
             fila("   r(Bohr)       ", "%7.3f", {1.435, 1.610, 1.810, 2.065, 2.455, 2.815, 3.570}),
             fila("   Velect(u.a.) ", "%8.3f", {-0.604, -0.562, -0.518, -0.467, -0.401, -0.353, -0.280}),
             fila("   Vtotal(u.a.)  ", "%7.3f", {3.577, 3.164, 2.797, 2.439, 2.043, 1.778, 1.401})}},
        // an outer s subshell rises slowly from the origin
        CasoAnalisisKavro{"na3s",
                          11,
                          kNa,
                          "Bohr",
                          "ORBITAL 3s",
                          {extremo(4.091, 1220, 0.236),
                           fila("   r(Bohr)       ", "%7.3f", {4.545, 5.006, 5.526, 6.186, 7.181, 8.071, 9.931}),
                           fila("   Velect(u.a.) ", "%8.3f", {-0.194, -0.183, -0.171, -0.157, -0.137, -0.123, -0.101}),
                           fila("   Vtotal(u.a.)  ", "%7.3f", {2.226, 2.014, 1.820, 1.622, 1.394, 1.240, 1.007})}},
        // above the highest occupied subshell: the orbital computed from its effective charge,
        // maximum at n*/zeta = 3/(0.95/3)
        CasoAnalisisKavro{"c3sVacia", 6, kC, "Bohr", "ORBITAL 3s", {extremo(9.474, 1220, 0.102)}},
        CasoAnalisisKavro{"na",
                          11,
                          kNa,
                          "Bohr",
                          "ATOMO COMPLETO",
                          {extremo(0.097, 1220, 11.798), extremo(0.264, 1221, 6.406), extremo(0.582, 1220, 10.719),
                           extremo(2.275, 1221, 0.123), extremo(4.091, 1220, 0.236),
                           fila("   r(Bohr)       ", "%7.3f", {0.630, 0.740, 0.870, 1.060, 1.620, 4.330, 7.051})}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The scan for extrema takes only centres whose parabola lies on the grid: one through the
// zero that follows its last point made a "minimum" with a negative value half a step past
// the grid's end (50.008 bohr, -y/8 of the last point's y) in runs whose distribution is still
// large there, as diffuse outer and empty subshells are.
class FinDeMalla : public KavroTest, public ::testing::WithParamInterface<CasoAnalisisKavro> {};

TEST_P(FinDeMalla, ningunExtremoNegativoNiEnElFinalDeLaMalla) {
    const CasoAnalisisKavro& c = GetParam();
    // The grid ends at 50 bohr whatever the unit, so its end and its step are converted to the
    // unit in which the report prints the radii. With 10000 points there are 9999 steps.
    const double fin = 50.0 * analitico::factor_longitud(c.unidades);
    const double h = fin / 9999;
    int extremos = 0;
    for (const std::string& l : corre(atomo(c.z, c.ocupacion, c.unidades, c.alcance))) {
        if (l.find("<1220>") == std::string::npos && l.find("<1221>") == std::string::npos) continue;
        ++extremos;
        // Columns 1 to 17 hold the radius as laid out by extremo(); std::stod skips the leading
        // blanks. A radius within half a step of the end, or beyond it, counts as an artefact.
        EXPECT_LT(std::stod(l.substr(0, 17)), fin - h / 2) << l;
        // A line for an extremum has no dash of its own, so one found here is the sign of a
        // negative number.
        EXPECT_EQ(l.find('-'), std::string::npos) << l;
    }
    // Without this the test would pass on a report with no extremum lines, having checked nothing.
    EXPECT_GT(extremos, 0);
}

// These orbitals are still large at 50 bohr but peak before it. Helium's empty 5s has an effective
// charge of 0.35 and n* = 4, so its maximum lies at 4 / (0.35 / 4) = 45.7 bohr.
INSTANTIATE_TEST_SUITE_P(
    Casos, FinDeMalla,
    ::testing::Values(CasoAnalisisKavro{"naExcitadoBohr", 11, {2, 2, 5, 1, 0, 0, 1}, "Bohr", "ATOMO COMPLETO", {}},
                      CasoAnalisisKavro{"ne5sAngs", 10, {2, 2, 6}, "Angs", "ORBITAL 5s", {}},
                      CasoAnalisisKavro{"mgExcitadoBohr", 12, {2, 2, 6, 1, 0, 0, 1}, "Bohr", "ATOMO COMPLETO", {}},
                      CasoAnalisisKavro{"he5sBohr", 2, {2}, "Bohr", "ORBITAL 5s", {}},
                      CasoAnalisisKavro{"h3sAngs", 1, kH, "Angs", "ORBITAL 3s", {}},
                      CasoAnalisisKavro{"na4sNm", 11, kNa, " nm ", "ORBITAL 4s", {}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// An anion's empty outer s or p subshell has an effective charge near 0: its function peaks
// far past the grid's 50 bohr, so the scan meets no extremum and the charge radii would all
// be the grid's last point. The block still gives the two subshell radii, then note 1317 in
// place of the charge table, in every unit.
struct CasoSinExtremos {
    // The charge is needed here besides the occupation: carbon with seven electrons is -1. Its
    // empty 3p then gets 6 - (5 x 0.85 + 2 - 0.35) = 0.1, and the peak falls at 3 / (0.1 / 3) = 90
    // bohr, well past the grid.
    const char* nombre;
    int z;
    int carga;
    Ocupacion ocupacion;
    const char* unidades;
    const char* alcance;
};

void PrintTo(const CasoSinExtremos& c, std::ostream* os) { *os << c.nombre; }

class FuncionMasAllaDeLaMalla : public KavroTest, public ::testing::WithParamInterface<CasoSinExtremos> {
protected:
    // Replaces the base SetUp to add entry 1317, the note these runs print.
    void SetUp() override { prueba::escribe_idioma_prueba({1100, 1110, 1317}); }
};

TEST_P(FuncionMasAllaDeLaMalla, daLosRadiosYUnaNotaEnVezDeLaCarga) {
    const CasoSinExtremos& c = GetParam();
    Entrada e = atomo(c.z, c.ocupacion, c.unidades, c.alcance);
    e.carga = c.carga;
    const auto res = corre(e);
    // The dash line closes the heading of the table of extrema. With no extremum to list, the
    // blank lines and the two radii must follow it directly, which the fixed positions below
    // verify.
    const auto guiones = std::find(res.begin(), res.end(), "          ---------   ----------  ---------");
    // This has to stop the test, because stepping past res.end() in the next statement would be
    // undefined.
    ASSERT_NE(guiones, res.end());
    const std::vector<std::string> resto(guiones + 1, res.end());
    // The positions 0 to 8 are read below without a further check, so a shorter report must end
    // the test here.
    ASSERT_GE(resto.size(), 9u);
    EXPECT_EQ(resto[0], "");
    EXPECT_EQ(resto[1], "");
    EXPECT_EQ(resto[2].rfind("     <1234>:  ", 0), 0u) << resto[2];
    EXPECT_EQ(resto[3], "");
    EXPECT_EQ(resto[4].rfind("     <1233>:  ", 0), 0u) << resto[4];
    EXPECT_EQ(resto[5], "   ");
    EXPECT_EQ(resto[6], "   ");
    EXPECT_EQ(resto[7], "     <1317>");
    EXPECT_EQ(resto[8], "   ");
    for (const std::string& l : resto) EXPECT_EQ(l.find("<1222>"), std::string::npos) << l;
}

INSTANTIATE_TEST_SUITE_P(
    Aniones, FuncionMasAllaDeLaMalla,
    ::testing::Values(CasoSinExtremos{"c3pBohr", 6, -1, {2, 2, 3}, "Bohr", "ORBITAL 3p"},
                      CasoSinExtremos{"c3sAngs", 6, -1, {2, 2, 3}, "Angs", "ORBITAL 3s"},
                      CasoSinExtremos{"c3pNm", 6, -1, {2, 2, 3}, " nm ", "ORBITAL 3p"},
                      CasoSinExtremos{"si4sBohr", 14, -1, {2, 2, 6, 2, 3}, "Bohr", "ORBITAL 4s"},
                      CasoSinExtremos{"si4pAngs", 14, -1, {2, 2, 6, 2, 3}, "Angs", "ORBITAL 4p"},
                      CasoSinExtremos{"cl4sNm", 17, -2, {2, 2, 6, 2, 6, 0, 1}, " nm ", "ORBITAL 4s"},
                      CasoSinExtremos{"ge5pBohr", 32, -1, {2, 2, 6, 2, 6, 10, 2, 3}, "Bohr", "ORBITAL 5p"}),
    [](const auto& info) { return std::string(info.param.nombre); });

// The radii there are those of the atom: for C- the 2p subshell's n*^2/(Z - s) = 4/2.9 bohr
// is both the largest and the outermost.
TEST_F(KavroTest, losRadiosSinExtremosSonLosDelAtomo) {
    Entrada e = atomo(6, {2, 2, 3}, "Bohr", "ORBITAL 3p");
    // The extra electron goes into the screening of 2p: 4 x 0.35 + 2 x 0.85 = 3.1, hence the 2.9
    // above.
    e.carga = -1;
    EXPECT_TRUE(en_orden(
        corre(e), {"     <1234>:    1.379 u.a. <>  0.730 Angstrom", "     <1233>:    1.379 u.a. <>  0.730 Angstrom"}));
}

// A bare nucleus has total occupation 0, the divisor of the means per electron. The report must
// show zeros for them and no orbital formula, and the drawing data must stay complete.
TEST_F(KavroTest, sinElectronesNoDivideEntreCero) {
    Entrada e = atomo(1, {});
    e.carga = 1;
    const auto res = corre(e);
    EXPECT_EQ(res[13], "");
    EXPECT_TRUE(en_orden(res, {"      <1/r^2>:      0.000 u.a. <>    0.000 1/Angstrom^2",
                               "        <1/r>:      0.000 u.a. <>    0.000 1/Angstrom",
                               "        <r> :       0.000 u.a. <>    0.000 Angstrom",
                               "       <r^2> :      0.000 u.a. <>    0.000 Angstrom^2",
                               "     (<r^2> - <r>^2)^0.5 :    0.000", "     <1229>    0.0000 u.a. "}));
    for (const auto& l : res) EXPECT_EQ(l.find("exp(-"), std::string::npos) << l;

    e.tarea = "DIBUJAR DISTRIBUCION RADIAL";
    corre(e);
    const auto dib = lineas(lee("Dib"));
    // Five lines of heading and four for each of the 11 subshells make 49; the loop below reads
    // the first three of each group.
    ASSERT_EQ(dib.size(), 49u);
    for (int i = 0; i < 11; ++i) {
        for (int j = 0; j < 3; ++j) EXPECT_EQ(dib[static_cast<std::size_t>(5 + 4 * i + j)], "      0.0000000");
    }
}

// ---------------------------------------------------------------- drawing data

TEST_F(KavroTest, datosDeDibujoDelLitio) {
    Entrada e = atomo(3, kLi);
    e.tarea = "DIBUJAR DISTRIBUCION RADIAL";
    corre(e);
    const auto dib = lineas(lee("Dib"));
    ASSERT_EQ(dib.size(), 49u);
    // After the heading each subshell gives its norm, exponent, power and occupation. For 1s the
    // norm is 2 x 2.7^1.5 = 8.8731054, and for 2s the exponent is 1.3 / 2 = 0.65 with power 1.
    std::vector<std::string> esperado{"<1206> <1002>    (SLATER)",
                                      "STO",
                                      "      5",
                                      "      0",
                                      "Bohr",
                                      "      8.8731054",
                                      "      2.7000000",
                                      "      0.0000000",
                                      "      2",
                                      "      0.3933261",
                                      "      0.6500000",
                                      "      1.0000000",
                                      "      1"};
    // Subshells without a record still take their four lines, so a subshell's position in "Dib"
    // does not depend on the atom.
    for (int i = 3; i <= 11; ++i) {
        esperado.insert(esperado.end(), 3, "      0.0000000");
        esperado.push_back("      0");
    }
    EXPECT_EQ(dib, esperado);

    // the angular kinds have no title
    e.tarea = "DIBUJAR DISTRIBUCION ANGULA";
    corre(e);
    EXPECT_EQ(lineas(lee("Dib")).size(), 48u);
}

TEST_F(KavroTest, datosDeDibujoDelCarbonoYSusTitulos) {
    Entrada e = atomo(6, kC);
    e.tarea = "DIBUJAR DISTRIBUCION RADIAL";
    corre(e);
    auto dib = lineas(lee("Dib"));
    ASSERT_EQ(dib.size(), 49u);
    EXPECT_EQ(std::vector<std::string>(dib.begin() + 5, dib.begin() + 9),
              (std::vector<std::string>{"     27.2171270", "      5.7000000", "      0.0000000", "      2"}));
    // The group of subshell i starts at 5 + 4 (i - 1), so 2p, the third, begins at 13. It has one
    // group for its three orbitals, with the occupation of the whole subshell.
    EXPECT_EQ(std::vector<std::string>(dib.begin() + 13, dib.begin() + 17),
              (std::vector<std::string>{"      3.8868948", "      1.6250000", "      1.0000000", "      2"}));

    // Replacing this record adds an asterisk to the atom's symbol, both in the report and in the
    // title of the drawing.
    e.reemplazos = {{5, " 1"}};
    EXPECT_EQ(corre(e)[5], "     <1206>: <1005>*  ");
    EXPECT_EQ(lineas(lee("Dib"))[0], "<1206> <1005>*   (SLATER)");
    // The replacement has to go before the next runs, whose expected titles carry no asterisk.
    e.reemplazos.clear();
    e.tarea = "DIBUJAR FUNCION RADIAL";
    e.alcance = "ORBITAL 2p";
    corre(e);
    EXPECT_EQ(lineas(lee("Dib"))[0], "<1208> 2p  <1206>: <1005>    (SLA)");
    e.tarea = "DIBUJAR DISTRIBUCION RADIAL";
    corre(e);
    EXPECT_EQ(lineas(lee("Dib"))[0], "<1223> 2p  <1206>: <1005>    (SLATER)");
}

// An anion's empty subshells with Z - s not positive have no bound orbital: their rows say so
// (H-: 2s was shown at -0.015 hartree, -(0.35/2)^2/2, with a radius of asterisks), where the
// occupied row keeps its numbers.
TEST_F(KavroTest, lasSubcapasVaciasSinOrbitalLigadoLoDicen) {
    // With two electrons in 1s the effective charge there is 1 - 0.30 = 0.7, giving the radius 1 /
    // 0.7 = 1.429. The empty shell 2 gets 1 - (2 x 0.85 - 0.35) = -0.35 and the shells above it 1
    // - (2 - 0.35) = -0.65.
    Entrada e = atomo(1, {2});
    e.carga = -1;
    const auto res = corre(e);
    EXPECT_TRUE(en_orden(res, {"     1s ->   1.429     -0.245      -6.667  -.537713E+05",
                               "     2s ->  sin orbital ligado (carga efectiva Z - s = -0.35)",
                               "     2p ->  sin orbital ligado (carga efectiva Z - s = -0.35)",
                               "     3s ->  sin orbital ligado (carga efectiva Z - s = -0.65)",
                               "     5p ->  sin orbital ligado (carga efectiva Z - s = -0.65)"}));
    for (const auto& l : res) {
        if (l.find(" -> ") != std::string::npos) {
            // Formula lines contain " -> " too, but only 1s is occupied here and its formula has
            // no r** factor, so a pair of asterisks points to a number that did not fit its field.
            EXPECT_EQ(l.find("**"), std::string::npos) << l;
        }
    }
}

// 1s energies of -1000 hartree and below (Z 46 to 54) widen their field by one column; the
// energy stays -(Z - 0.3)^2 / 2 and every lighter atom prints as before.
TEST_F(KavroTest, laEnergiaDeUnaSubcapaInternaPesadaSeEnsancha) {
    // The three charges lie around the change of width: 44.7^2 / 2 = 999.045 for Z = 45 still fits
    // with its sign in eight columns, while 45.7^2 / 2 = 1044.245 for Z = 46 needs nine.
    for (const int z : {45, 46, 54}) {
        Entrada e = atomo(z, {2});
        e.carga = z - 2;
        e.alcance = "ORBITAL 1s";
        const auto res = corre(e);
        const std::string inicio = "     1s ->   ";
        const auto l =
            std::find_if(res.begin(), res.end(), [&](const std::string& x) { return x.rfind(inicio, 0) == 0; });
        ASSERT_NE(l, res.end());
        const double q = z - 0.3;
        EXPECT_NEAR(std::stod(l->substr(inicio.size())), -q * q / 2, 5e-4) << *l;
        EXPECT_EQ(l->find('*'), std::string::npos) << *l;
        // The prefix takes 13 columns, so the unit starts at 13 + 8 = 21 for Z = 45 and one column
        // later for the wider field.
        EXPECT_EQ(l->find(" u.a. ="), z == 45 ? 21u : 22u) << *l;
    }
}

TEST_F(KavroTest, unaCargaEfectivaNegativaNoDejaDibujo) {
    // He2-: 2s gets Z - s = 2 - (0.35 + 2 x 0.85) = -0.05: no orbital to draw
    Entrada e = atomo(2, {2, 2});
    e.carga = -2;
    e.tarea = "DIBUJAR DISTRIBUCION RADIAL";
    // Removed beforehand so that a "Dib" found after the run could only have been written by it.
    std::filesystem::remove("Dib");
    corre(e);
    EXPECT_FALSE(std::filesystem::exists("Dib"));
    const std::string res = lee("Res");
    // Five asterisks are searched for, not fewer, because the closing note itself begins with
    // three.
    for (const char* malo : {"nan", "inf", "*****"}) EXPECT_EQ(res.find(malo), std::string::npos) << malo;
    EXPECT_EQ(lineas(res).back().rfind(" *** ", 0), 0u);
}

}  // namespace
}  // namespace quorvex::motor::kavro
