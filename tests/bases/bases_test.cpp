/*
 * Checks the builders of predefined basis lists: Slater's rules, the 1963 single table and the
 * 1974 doubled table. A case describes an atom, its flags and the outcome; compruebaCaso turns it
 * into an input, runs one builder through a small adapter and compares messages, record count and
 * exponents, in that order, because the later checks index the list. Further tests cover record
 * layout, inputs with nothing occupied, the reading of boxes, the warning text and the overloads
 * that take the workbench state. Records and subshells count from 1, and a doubled list keeps its
 * second exponents in its upper half.
 */
#include "bases.h"

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "configuracion.h"
#include "entrada_prueba.h"
#include "idioma_prueba.h"
#include "idiomas.h"
#include "puertos_falsos.h"
#include "tablas_exponentes.h"

namespace quorvex {
namespace {

using prueba::Banderas;
using prueba::entrada;
using prueba::fundamentalDe;
using prueba::PuertoMensajesFalso;

// Expected exponent of a function for which the table gives none, such as the 3s of carbon. The
// table suites compare it with exact equality, so it has to be a value equal to itself; a NaN
// would fail them.
constexpr double kVacio = kSinExponente;

// Records desde..hasta hold `alfa`.
struct Tramo {
    // Both ends are inclusive and count from 1. Spans may come in any order and leave gaps: the
    // iron case of the 1974 table lists 10-14, 25-29, 15 and 30, and the other records go
    // unchecked.
    int desde;
    int hasta;
    double alfa;
};

// Besides the spans: every record of the list is checked against the row the table
// stores for Z, laid out over `configuracion` ("fundamental" or a text), the single list
// once or the doubled list with the first exponents before the second ones.
enum class FilaGuardada { ninguna, simple, doble };

struct Caso {
    // Becomes part of the test's name once its symbols are replaced, so names within a suite must
    // still differ afterwards.
    const char* nombre;
    int z;
    const char* config;
    Banderas banderas;
    int mensajes;
    // Expected both as the returned count and as the list's length. For the doubled table it
    // counts both halves: carbon has 1 + 1 + 3 = 5 functions, hence 10.
    int nfb;
    std::vector<Tramo> tramos;
    FilaGuardada fila = FilaGuardada::ninguna;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Caso;
// without it a failure would show the raw bytes of the struct.
void PrintTo(const Caso& c, std::ostream* os) { *os << c.nombre; }

// GoogleTest admits only letters, digits and underscores here: "Cr 3d5 4s1" becomes "Cr_3d5_4s1".
// "H-" and a new "H+" would both become "H_" and clash.
std::string nombreCaso(const ::testing::TestParamInfo<Caso>& info) {
    std::string n = info.param.nombre;
    for (char& c : n)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

// What one builder call leaves behind. The count starts at -1, which no case expects, so a builder
// that never sets it is noticed even where 0 is the right answer.
struct Construccion {
    std::int16_t nfb = -1;
    ListaBase fb;
    PuertoMensajesFalso puerto;
};

// A tolerance of 0 asks for exact equality, right for values copied from a table; computed ones
// need a margin. The length assertion ends this function before a record past the end is read,
// while a wrong exponent lets the loop go on and report the rest.
void compruebaTramos(const ListaBase& fb, const std::vector<Tramo>& tramos, double tolerancia) {
    for (const Tramo& t : tramos) {
        for (int k = t.desde; k <= t.hasta; ++k) {
            ASSERT_LE(k, fb.cuenta());
            if (tolerancia == 0)
                EXPECT_EQ(fb[k].alfa, t.alfa) << "record " << k;
            else
                EXPECT_NEAR(fb[k].alfa, t.alfa, tolerancia) << "record " << k;
        }
    }
}

// Record by record, the cell of the subshell each position of Z's ground-state layout
// belongs to.
void compruebaFilaGuardada(const ListaBase& fb, int z, FilaGuardada fila) {
    const Ocupaciones g = fundamentalDe(z);
    // Functions in one half of the list, needed before the walk below because the second exponent
    // of function k sits at total + k. Xenon gives 27, so its second half starts at record 28.
    int total = 0;
    for (int i = 1; i <= kSubcapas; ++i)
        if (g[static_cast<std::size_t>(i)] != 0) total += orbitalesSubcapa(i);
    int k = 0;
    for (int i = 1; i <= kSubcapas; ++i) {
        // An empty subshell takes up no record, so k must not advance here or the later subshells
        // would be compared with the wrong cells.
        if (g[static_cast<std::size_t>(i)] == 0) continue;
        for (int j = 0; j < orbitalesSubcapa(i); ++j) {
            ++k;
            // The records of one subshell share its cell: the five d functions are all compared
            // with the same exponent, or the same pair.
            if (fila == FilaGuardada::simple) {
                EXPECT_EQ(fb[k].alfa, tablas::exponenteSZ(z, i).value()) << "record " << k;
            } else {
                EXPECT_EQ(fb[k].alfa, tablas::exponentesDZ(z, i)->primero) << "record " << k;
                EXPECT_EQ(fb[total + k].alfa, tablas::exponentesDZ(z, i)->segundo) << "record " << total + k;
            }
        }
    }
    // The walk reads only the records it expects, so this is what catches extra ones at the end.
    EXPECT_EQ(fb.cuenta(), fila == FilaGuardada::simple ? total : 2 * total);
}

template <typename Construye>
void compruebaCaso(const Caso& c, Construye construye, double tolerancia) {
    Construccion r;
    construye(entrada(c.z, c.config, c.banderas), r);
    EXPECT_EQ(r.puerto.mensajes.size(), static_cast<std::size_t>(c.mensajes));
    // Fatal, unlike the message check above: the row check indexes the list without testing its
    // length, and relies on the case's count matching the ground-state layout of Z.
    ASSERT_EQ(r.nfb, c.nfb);
    ASSERT_EQ(r.fb.cuenta(), c.nfb);
    compruebaTramos(r.fb, c.tramos, tolerancia);
    if (c.fila != FilaGuardada::ninguna) compruebaFilaGuardada(r.fb, c.z, c.fila);
}

// This builder receives no message port, so the Slater cases can only expect 0 messages.
void construyeSlater(const EntradaBase& e, Construccion& r) { base_szslater(e, r.nfb, r.fb); }
// The table cases only count messages, so path and language stay at their defaults; Mensaje165
// supplies both and checks the text.
void construyeClementi(const EntradaBase& e, Construccion& r) {
    base_szclementi(e, AvisoBase{r.puerto, {}, {}}, r.nfb, r.fb);
}
void construyeRoetti(const EntradaBase& e, Construccion& r) {
    base_dzroetti(e, AvisoBase{r.puerto, {}, {}}, r.nfb, r.fb);
}

// Potassium with its outer electron in 3d rather than 4s: the last subshell then gives five
// functions instead of one, 14 in all against 10.
const char* const kPotasio3d = "1s2 2s2 2p6 3s2 3p6 3d1";
const char* const kCarbono3s = "1s2 2s2 2p1 3s1";
const char* const kCromo = "1s2 2s2 2p6 3s2 3p6 3d5 4s1";
const char* const kCobre = "1s2 2s2 2p6 3s2 3p6 3d10 4s1";
// The flags, not the configuration, decide on the warning: carbon with 3s1 brings one message when
// flagged as excited and none with the flags clear. The third flag brings none.
constexpr Banderas kIon{true, false, false};
constexpr Banderas kExcitado{false, true, false};
constexpr Banderas kAnomalo{false, false, true};

// Slater's rules: alfa = (Z - S) / n*.
class Slater : public ::testing::TestWithParam<Caso> {};
TEST_P(Slater, exponentesDeLasReglas) { compruebaCaso(GetParam(), construyeSlater, 1e-12); }
// The hydrogen anion with 2s2 shows that a negative result is kept: S = 0.35 + 2 x 0.85 = 2.05,
// and (1 - 2.05) / 2 = -0.525. Xenon checks only the count here; its layout is tested further
// down.
INSTANTIATE_TEST_SUITE_P(
    Bases, Slater,
    ::testing::Values(Caso{"H", 1, "1s1", {}, 0, 1, {{1, 1, 1.0}}}, Caso{"He", 2, "1s2", {}, 0, 1, {{1, 1, 1.70}}},
                      Caso{"H-", 1, "1s2", {}, 0, 1, {{1, 1, 0.70}}},
                      Caso{"C", 6, "1s2 2s2 2p2", {}, 0, 5, {{1, 1, 5.70}, {2, 5, 1.625}}},
                      Caso{"K", 19, "fundamental", {}, 0, 10, {{10, 10, 2.2 / 3.7}}},
                      Caso{"K 3d1", 19, kPotasio3d, {}, 0, 14, {{10, 14, 1.0 / 3}}},
                      Caso{"Fe", 26, "fundamental", {}, 0, 15, {{10, 14, 6.25 / 3}, {15, 15, 3.75 / 3.7}}},
                      Caso{"Zn", 30, "fundamental", {}, 0, 15, {{10, 14, 8.85 / 3}, {15, 15, 4.35 / 3.7}}},
                      Caso{"Ag",
                           47,
                           "1s2 2s2 2p6 3s2 3p6 3d10 4s2 4p6 4d10 5s1",
                           {},
                           0,
                           24,
                           {{19, 23, 7.85 / 3.7}, {24, 24, 3.70 / 4.0}}},
                      Caso{"H anion 2s2", 1, "1s2 2s2", {}, 0, 2, {{1, 1, 0.70}, {2, 2, -0.525}}},
                      Caso{"Xe", 54, "fundamental", {}, 0, 27, {}}),
    nombreCaso);

// The 1963 table: the ground state replaces ions and excited atoms, after message 165.
class Clementi : public ::testing::TestWithParam<Caso> {};
TEST_P(Clementi, exponentesDeLaTabla) { compruebaCaso(GetParam(), construyeClementi, 0); }
// C+ and the excited carbon must give exactly the list of the ground state. With the flags clear,
// carbon with 3s1 keeps its own six functions and the sixth has no exponent; Z 60 likewise gives
// records without exponents rather than no list.
INSTANTIATE_TEST_SUITE_P(
    Bases, Clementi,
    ::testing::Values(
        Caso{"H", 1, "1s1", {}, 0, 1, {{1, 1, 1.0}}},
        Caso{"C", 6, "fundamental", {}, 0, 5, {{1, 1, 5.6727}, {2, 2, 1.6083}, {3, 5, 1.5679}}},
        Caso{"C+", 6, "1s2 2s2 2p1", kIon, 1, 5, {{1, 1, 5.6727}, {2, 2, 1.6083}, {3, 5, 1.5679}}},
        Caso{"C 2s1 2p3", 6, "1s2 2s1 2p3", kExcitado, 1, 5, {{1, 1, 5.6727}, {2, 2, 1.6083}, {3, 5, 1.5679}}},
        Caso{"Cr 3d5 4s1", 24, kCromo, kExcitado, 1, 15, {}, FilaGuardada::simple},
        Caso{"Cu 3d10 4s1", 29, kCobre, kExcitado, 1, 15, {}, FilaGuardada::simple},
        Caso{"Nb 4d4 5s1",
             41,
             "1s2 2s2 2p6 3s2 3p6 3d10 4s2 4p6 4d4 5s1",
             kAnomalo,
             0,
             24,
             {{7, 9, 8.2052}, {19, 23, 2.8094}, {24, 24, 1.1842}}},
        Caso{"Pd 4d10",
             46,
             "1s2 2s2 2p6 3s2 3p6 3d10 4s2 4p6 4d10",
             kAnomalo,
             0,
             23,
             {{2, 2, 16.9414}, {7, 9, 9.6732}, {19, 23, 3.4044}}},
        Caso{"Rh alternative",
             45,
             "1s2 2s2 2p6 3s2 3p6 3d10 4s2 4p6 4d8 5s1",
             kAnomalo,
             0,
             24,
             {{2, 2, 16.5773}, {6, 6, 9.4795}, {24, 24, 1.3279}}},
        Caso{"Nb no flag", 41, "fundamental", {}, 0, 24, {}, FilaGuardada::simple},
        Caso{"Xe", 54, "fundamental", {}, 0, 27, {{27, 27, 2.4849}}, FilaGuardada::simple},
        Caso{"K", 19, "fundamental", {}, 0, 10, {{10, 10, 0.8738}}},
        Caso{"C 3s1 stale flags",
             6,
             kCarbono3s,
             {},
             0,
             6,
             {{1, 1, 5.6727}, {2, 2, 1.6083}, {3, 5, 1.5679}, {6, 6, kVacio}}},
        Caso{"Z 60", 60, "1s2 2s1", {}, 0, 2, {{1, 2, kVacio}}}),
    nombreCaso);

// The 1974 table: the boxes' subshells, doubled; ions and excited atoms keep them and
// take the ground-state pairs function by function, after message 165.
class Roetti : public ::testing::TestWithParam<Caso> {};
TEST_P(Roetti, exponentesDeLaTabla) { compruebaCaso(GetParam(), construyeRoetti, 0); }
// Pairs go by position, not by subshell. Potassium's tenth ground-state function is 4s, so with
// 3d1 the first 3d function takes that pair (1.20531 and 0.72769) and the other four stay without
// exponent. In the same way the 3s of lithium takes the pair of 2s. In palladium, with 23
// functions, record 24 already belongs to the second half.
INSTANTIATE_TEST_SUITE_P(
    Bases, Roetti,
    ::testing::Values(
        Caso{"H", 1, "1s1", {}, 0, 2, {{1, 1, 1.0}, {2, 2, 2.0}}},
        Caso{"C",
             6,
             "fundamental",
             {},
             0,
             10,
             {{1, 1, 7.52232}, {2, 2, 1.83068}, {3, 5, 2.73045}, {6, 6, 5.12306}, {7, 7, 1.15282}, {8, 10, 1.25656}}},
        Caso{"Fe",
             26,
             "fundamental",
             {},
             0,
             30,
             {{10, 14, 6.06828}, {25, 29, 2.61836}, {15, 15, 1.92517}, {30, 30, 1.07742}}},
        Caso{"Xe", 54, "fundamental", {}, 0, 54, {{25, 27, 3.09473}, {52, 54, 1.78077}}, FilaGuardada::doble},
        Caso{"Na+",
             11,
             "1s2 2s2 2p6",
             kIon,
             1,
             10,
             {{1, 1, 12.5843}, {2, 2, 3.85928}, {3, 5, 5.47723}, {6, 6, 9.43884}, {7, 7, 2.39434}, {8, 10, 2.56267}}},
        Caso{"C 3s1",
             6,
             kCarbono3s,
             kExcitado,
             1,
             12,
             {{1, 1, 7.52232},
              {2, 2, 1.83068},
              {3, 5, 2.73045},
              {6, 6, kVacio},
              {7, 7, 5.12306},
              {8, 8, 1.15282},
              {9, 11, 1.25656},
              {12, 12, kVacio}}},
        Caso{"C 3s1 stale flags",
             6,
             kCarbono3s,
             {},
             0,
             12,
             {{1, 1, 7.52232},
              {2, 2, 1.83068},
              {3, 5, 2.73045},
              {6, 6, kVacio},
              {7, 7, 5.12306},
              {8, 8, 1.15282},
              {9, 11, 1.25656},
              {12, 12, kVacio}}},
        Caso{"K 3d1",
             19,
             kPotasio3d,
             kExcitado,
             1,
             28,
             {{1, 1, 20.0155},
              {2, 2, 8.50264},
              {3, 5, 11.895},
              {6, 6, 3.47996},
              {7, 9, 3.29528},
              {10, 10, 1.20531},
              {11, 14, kVacio},
              {15, 15, 14.5725},
              {16, 16, 6.74543},
              {17, 19, 6.61653},
              {20, 20, 2.32676},
              {21, 23, 1.99426},
              {24, 24, 0.72769},
              {25, 28, kVacio}}},
        Caso{"Li 3s1",
             3,
             "1s2 3s1",
             kExcitado,
             1,
             4,
             {{1, 1, 4.61679}, {2, 2, 1.96299}, {3, 3, 2.46167}, {4, 4, 0.67198}}},
        Caso{"Cr 3d5 4s1", 24, kCromo, kExcitado, 1, 30, {}, FilaGuardada::doble},
        Caso{"Cu 3d10 4s1", 29, kCobre, kExcitado, 1, 30, {}, FilaGuardada::doble},
        Caso{"Nb", 41, "1s2 2s2 2p6 3s2 3p6 3d10 4s2 4p6 4d4 5s1", {}, 0, 48, {}, FilaGuardada::doble},
        Caso{"Mo", 42, "1s2 2s2 2p6 3s2 3p6 3d10 4s2 4p6 4d5 5s1", {}, 0, 48, {}, FilaGuardada::doble},
        Caso{"Ru", 44, "1s2 2s2 2p6 3s2 3p6 3d10 4s2 4p6 4d7 5s1", {}, 0, 48, {}, FilaGuardada::doble},
        Caso{"Rh", 45, "1s2 2s2 2p6 3s2 3p6 3d10 4s2 4p6 4d8 5s1", {}, 0, 48, {}, FilaGuardada::doble},
        Caso{"Ag", 47, "1s2 2s2 2p6 3s2 3p6 3d10 4s2 4p6 4d10 5s1", {}, 0, 48, {}, FilaGuardada::doble},
        Caso{"Pd 4d10",
             46,
             "1s2 2s2 2p6 3s2 3p6 3d10 4s2 4p6 4d10",
             {},
             0,
             46,
             {{1, 1, 47.197}, {19, 23, 4.77173}, {24, 24, 32.7503}, {42, 46, 2.47121}}},
        Caso{"Z 60 ion", 60, "1s2 2s1", kIon, 1, 4, {{1, 4, kVacio}}}),
    nombreCaso);

// indice = position, the angular codes ascending within a subshell, pot_r = n - 1.
void compruebaDisposicion(const ListaBase& fb, int desde, int hasta, const std::vector<int>& angulos,
                          const std::vector<double>& n) {
    for (int k = desde; k <= hasta; ++k) {
        // The expected vectors start at the first record checked, not at record 1, and must hold
        // at least hasta - desde + 1 values, as nothing checks their length.
        const auto j = static_cast<std::size_t>(k - desde);
        EXPECT_EQ(fb[k].ang, angulos[j]) << "record " << k;
        EXPECT_EQ(fb[k].n, n[j]) << "record " << k;
        EXPECT_EQ(fb[k].pot_r, n[j] - 1) << "record " << k;
    }
}

// One s function has code 0, the p functions 1 to 3 and the d functions 4 to 8. The order is by
// subshell index, so 3d comes before 4s.
const std::vector<int> kAngulosXe{0, 0, 1, 2, 3, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3};
// Repeats each subshell's n once per function: {1, 2, 2, ...} becomes 1, 2, 2, 2, 2, ... The
// argument needs kSubcapas values, stored from 0 while subshells count from 1.
std::vector<double> nPorFuncion(const std::vector<double>& nSubcapa) {
    std::vector<double> n;
    for (int i = 1; i <= kSubcapas; ++i)
        n.insert(n.end(), static_cast<std::size_t>(orbitalesSubcapa(i)), nSubcapa[static_cast<std::size_t>(i - 1)]);
    return n;
}

TEST(Disposicion, todasLasSubcapasEnOrdenDeIndice) {
    Construccion slater, clementi, roetti;
    construyeSlater(entrada(54, "fundamental"), slater);
    construyeClementi(entrada(54, "fundamental"), clementi);
    construyeRoetti(entrada(54, "fundamental"), roetti);

    // Slater's list carries the effective quantum number, 3.7 for shell 4 and 4.0 for shell 5, so
    // its power of r is fractional in shell 4; the table lists carry the true n.
    compruebaDisposicion(slater.fb, 1, 27, kAngulosXe, nPorFuncion({1, 2, 2, 3, 3, 3, 3.7, 3.7, 3.7, 4.0, 4.0}));
    const auto nVerdadero = nPorFuncion({1, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5});
    compruebaDisposicion(clementi.fb, 1, 27, kAngulosXe, nVerdadero);
    compruebaDisposicion(roetti.fb, 1, 27, kAngulosXe, nVerdadero);
    compruebaDisposicion(roetti.fb, 28, 54, kAngulosXe, nVerdadero);
    for (int k = 1; k <= 27; ++k) {
        EXPECT_EQ(slater.fb[k].indice, k);
        EXPECT_EQ(clementi.fb[k].indice, k);
        EXPECT_EQ(roetti.fb[k].indice, k);
        // The index starts again at 1 in the second half: record 28 has index 1, the same function
        // as record 1.
        EXPECT_EQ(roetti.fb[27 + k].indice, k);
    }
}

// Lithium's second function borrows the exponents of 2s, yet its n must be that of its own
// subshell, 3.
TEST(Disposicion, subcapaDeOtraCapaTomaSuN) {
    Construccion potasio, litio;
    construyeSlater(entrada(19, kPotasio3d), potasio);
    compruebaDisposicion(potasio.fb, 10, 14, {4, 5, 6, 7, 8}, {3, 3, 3, 3, 3});
    construyeRoetti(entrada(3, "1s2 3s1", kExcitado), litio);
    compruebaDisposicion(litio.fb, 1, 4, {0, 0, 0, 0}, {1, 3, 1, 3});
}

// Three records that differ from one another, so a list that was emptied, shortened or overwritten
// no longer compares equal.
ListaBase listaDeTres() {
    ListaBase fb;
    fb.redimensiona(3);
    for (int k = 1; k <= 3; ++k) fb[k] = FuncionBase{static_cast<std::int16_t>(k), 2.0, 1, 1.0, 0.25 * k};
    return fb;
}

// With nothing occupied these builders set the count to 0 but leave the old records in place, so a
// caller has to go by the count and not by the list's length.
TEST(NadaOcupado, slaterYClementiDejanLaLista) {
    Construccion slater, clementi;
    slater.fb = clementi.fb = listaDeTres();
    construyeSlater(entrada(6, ""), slater);
    construyeClementi(entrada(6, ""), clementi);
    EXPECT_EQ(slater.nfb, 0);
    EXPECT_EQ(clementi.nfb, 0);
    EXPECT_EQ(slater.fb, listaDeTres());
    EXPECT_EQ(clementi.fb, listaDeTres());
}

// The ion flag sends the builder to the ground state, which has no row for this Z: the message
// still appears, but the 1s2 given yields no record. Without the flag, Z 60 does yield records.
TEST(NadaOcupado, clementiConIonDeZSinFilaDejaLaLista) {
    Construccion r;
    r.fb = listaDeTres();
    construyeClementi(entrada(60, "1s2", kIon), r);
    EXPECT_EQ(r.puerto.mensajes.size(), 1u);
    EXPECT_EQ(r.nfb, 0);
    EXPECT_EQ(r.fb, listaDeTres());
}

// Unlike the single-list builders, this one does shorten the list it was given when nothing is
// occupied.
TEST(NadaOcupado, roettiCortaLaListaAlRegistroCero) {
    Construccion r;
    r.fb = listaDeTres();
    construyeRoetti(entrada(6, ""), r);
    EXPECT_EQ(r.nfb, 0);
    EXPECT_EQ(r.fb.cuenta(), 0);
}

struct CasoCaja {
    const char* texto;
    bool ocupada;
};
void PrintTo(const CasoCaja& c, std::ostream* os) { *os << '"' << c.texto << '"'; }
class Cajas : public ::testing::TestWithParam<CasoCaja> {};
// The whole text has to be a number: "1x" and " 1" count as empty although they contain one, "00"
// is zero, and a leading zero as in "07" does no harm.
TEST_P(Cajas, numeroDistintoDeCero) {
    EXPECT_EQ(cajaOcupada(QString::fromLatin1(GetParam().texto)), GetParam().ocupada);
}
INSTANTIATE_TEST_SUITE_P(Bases, Cajas,
                         ::testing::Values(CasoCaja{"", false}, CasoCaja{"x", false}, CasoCaja{"0", false},
                                           CasoCaja{"00", false}, CasoCaja{"07", true}, CasoCaja{"10", true},
                                           CasoCaja{"1x", false}, CasoCaja{" 1", false}));

// The boxes decide the subshells of codes 1 and 3; a box being edited counts as empty.
TEST(Cajas, cajaSinNumeroNoDaFunciones) {
    for (const char* texto : {"", "x"}) {
        EntradaBase e = entrada(6, "1s2 2s2 2p2");
        // Only the 2p box changes; the occupations still hold 2p2. The 2s exponent therefore stays
        // at 1.625, whereas without those two electrons it would be (6 - 2.05) / 2 = 1.975.
        e.cajas[3] = QString::fromLatin1(texto);
        Construccion slater, roetti;
        construyeSlater(e, slater);
        construyeRoetti(e, roetti);
        EXPECT_EQ(slater.nfb, 2) << texto;
        EXPECT_NEAR(slater.fb[2].alfa, 1.625, 1e-12) << "2p electrons still screen";
        EXPECT_EQ(roetti.nfb, 4) << texto;
    }
}

TEST(Mensaje165, textoDelIdiomaActualConIconoDeInformacion) {
    using Constructor = void (*)(const EntradaBase&, const AvisoBase&, std::int16_t&, ListaBase&);
    // Both names are overloaded, and the explicit pointer type picks the version that takes an
    // AvisoBase.
    for (Constructor construye : {Constructor{base_szclementi}, Constructor{base_dzroetti}}) {
        PuertoMensajesFalso puerto;
        std::int16_t nfb = 0;
        ListaBase fb;
        construye(entrada(6, "1s2 2s2 2p1", kIon),
                  AvisoBase{puerto, prueba::rutaIdiomaPrueba(), QStringLiteral("English")}, nfb, fb);
        // Fatal, because the checks below read the first message.
        ASSERT_EQ(puerto.mensajes.size(), 1u);
        EXPECT_EQ(puerto.mensajes[0].texto, QStringLiteral("E165"));
        EXPECT_EQ(puerto.mensajes[0].titulo, QString::fromLatin1(kTituloAplicacion));
        EXPECT_EQ(puerto.mensajes[0].icono, IconoMensaje::informacion);
        EXPECT_EQ(puerto.mensajes[0].botones, BotonesMensaje::aceptar);
    }
}

// The builders for the current atom read atomoActual (Z and, for code 2, the
// occupations), the boxes (codes 1 and 3) and the flags, and fill the list they are given.
TEST(AtomoActual, cadaConstructorLeeSusDatos) {
    EstadoWorkbench estado;
    estado.rutaIdioma = prueba::rutaIdiomaPrueba();
    estado.idiomaActual = QStringLiteral("Español");
    estado.atomoActual.cargaNuclear = 6;
    const Ocupaciones c = prueba::configuracion(6, "fundamental");
    estado.atomoActual.ocupacion = c;
    for (int i = 1; i <= kSubcapas; ++i) estado.cajas.ponCaja(i, QString::number(c[static_cast<std::size_t>(i)]));
    // Makes the two sources disagree, five functions by the occupations and six by the boxes, so
    // each count below reveals which one a builder read.
    estado.cajas.ponCaja(4, QStringLiteral("1"));  // the boxes show 3s1 as well

    PuertoMensajesFalso puerto;
    base_szclementi(estado, puerto, estado.baseHartreeFock.nfb, estado.baseHartreeFock.fb);
    EXPECT_EQ(estado.baseHartreeFock.nfb, 5);
    EXPECT_EQ(estado.baseHartreeFock.fb[1].alfa, 5.6727);
    base_dzroetti(estado, puerto, estado.baseProductoOrbitales.nfb, estado.baseProductoOrbitales.fb);
    EXPECT_EQ(estado.baseProductoOrbitales.nfb, 12);
    // Record 7 opens the second half only if there are six functions per half; with five it would
    // be record 6.
    EXPECT_EQ(estado.baseProductoOrbitales.fb[7].alfa, 5.12306);
    // Writes over the 12 records of the previous builder; the count must drop to 6.
    base_szslater(estado, estado.baseProductoOrbitales.nfb, estado.baseProductoOrbitales.fb);
    EXPECT_EQ(estado.baseProductoOrbitales.nfb, 6);
    EXPECT_TRUE(puerto.mensajes.empty());

    // Until now no flag was set, so the extra 3s box alone brought no message. The flag does, in
    // the language of the state.
    estado.noFundamental = true;
    base_dzroetti(estado, puerto, estado.baseProductoOrbitales.nfb, estado.baseProductoOrbitales.fb);
    ASSERT_EQ(puerto.mensajes.size(), 1u);
    EXPECT_EQ(puerto.mensajes[0].texto, QStringLiteral("T165"));
}

// The predefined sets' titles, as the method title of "Dat" carries them after the method's
// name, with their fixed widths.
TEST(Titulos, igualanLosTextosDelArchivoDeIdiomas) {
    const QString archivo = QStringLiteral(QUORVEX_SOURCE_DIR "/resources/idioma.lng");
    const QString espanol = QStringLiteral("Español");
    const QString titulos[] = {QStringLiteral("SZ de Slater (1930) "),
                               QStringLiteral("SZ de Clementi y Raimondi (1963)"),
                               QStringLiteral("DZ de Roetti y Clementi (1974)")};
    // Codes 1 to 3 map to messages 134 to 136 of the shipped language file. The comparison
    // includes the blank that ends the first title.
    for (int codigo = 1; codigo <= 3; ++codigo)
        EXPECT_EQ(lee_mensaje(archivo, espanol, QString::number(133 + codigo)), titulos[codigo - 1]);
    // The warning must exist in both languages, or the builders would have no text to show.
    EXPECT_FALSE(lee_mensaje(archivo, espanol, QStringLiteral("165")).isEmpty());
    EXPECT_FALSE(lee_mensaje(archivo, QStringLiteral("English"), QStringLiteral("165")).isEmpty());
}

}  // namespace
}  // namespace quorvex
