/*
 * Checks the functions that carry electron counts between the atom, the text boxes and the alpha
 * and beta flags of the orbitals. The way leads from boxes and arrangement marks to flags in
 * distribuye_electrones, and from flags back to occupations in cuenta_ocupaciones; other tests
 * cover ground states, excited states and the charge label. ponAtomo fills atom and boxes alike,
 * and a test then changes one of them to show which one the function reads. Subshells are numbered
 * 1 to 11 from 1s to 5p, and the orbital slots also count from 1.
 */
#include "configuracion.h"

#include <numeric>

#include <gtest/gtest.h>

#include "atomo_prueba.h"

namespace quorvex {
namespace {

using prueba::capas4d5s;
using prueba::Ocupaciones;
using prueba::ponAtomo;

// Shifts from the atom's count from 1 to the array's count from 0, so that the result can be
// compared with an Ocupaciones: ocupacion[3], the 2p, goes to index 2.
std::array<int, 11> ocupacionesDe(const DatosAtomo& a) {
    std::array<int, 11> r{};
    for (int i = 1; i <= 11; ++i) r[static_cast<std::size_t>(i - 1)] = a.ocupacion[static_cast<std::size_t>(i)];
    return r;
}

// excitado is the expected answer and anomalo the expected value of fundamentalAnomalo afterwards.
// A neutral atom in an accepted irregular ground state is anomalous, not excited.
struct CasoExcitado {
    const char* nombre;
    int z;
    Ocupaciones ocupaciones;
    int cargaNeta;
    bool excitado;
    bool anomalo;
};

// The measure is the regular filling order, so 3d5 4s1 for Cr counts as excited. Only the listed
// 4d shapes are accepted as irregular: Nb with 4d4 5s1 (36 + 4 + 1 = 41) is, Tc with 4d6 5s1 is
// not. With a net charge neither answer is true, even for the same kind of shape.
const CasoExcitado kExcitados[] = {
    {"Cr 3d4 4s2", 24, {2, 2, 6, 2, 6, 4, 2, 0, 0, 0, 0}, 0, false, false},
    {"Cr 3d5 4s1", 24, {2, 2, 6, 2, 6, 5, 1, 0, 0, 0, 0}, 0, true, false},
    {"Cu 3d10 4s1", 29, {2, 2, 6, 2, 6, 10, 1, 0, 0, 0, 0}, 0, true, false},
    {"Nb 4d4 5s1", 41, capas4d5s(4, 1), 0, false, true},
    {"Mo 4d5 5s1", 42, capas4d5s(5, 1), 0, false, true},
    {"Ru 4d7 5s1", 44, capas4d5s(7, 1), 0, false, true},
    {"Rh 4d8 5s1", 45, capas4d5s(8, 1), 0, false, true},
    {"Ag 4d10 5s1", 47, capas4d5s(10, 1), 0, false, true},
    {"Pd 4d10 5s0", 46, capas4d5s(10, 0), 0, false, true},
    {"Nb 4d3 5s2", 41, capas4d5s(3, 2), 0, false, false},
    {"Pd 4d8 5s2", 46, capas4d5s(8, 2), 0, false, false},
    {"Nb 4d5 5s0", 41, capas4d5s(5, 0), 0, true, false},
    {"Tc 4d6 5s1", 43, capas4d5s(6, 1), 0, true, false},
    {"Nb+ anomalous shape", 41, capas4d5s(3, 1), 1, false, false},
    {"C excited ion", 6, {2, 1, 2, 0, 0, 0, 0, 0, 0, 0, 0}, 1, false, false},
    {"Z 55 neutral", 55, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0, true, false},
};

TEST(CompruebaExcitado, estadosFundamentalesYAnomalias) {
    for (const CasoExcitado& c : kExcitados) {
        EstadoWorkbench e;
        ponAtomo(e, c.z, c.ocupaciones, c.cargaNeta);
        // Starts as true, so that a false afterwards proves the function clears it.
        e.fundamentalAnomalo = true;
        EXPECT_EQ(comprueba_excitado(e), c.excitado) << c.nombre;
        EXPECT_EQ(e.fundamentalAnomalo, c.anomalo) << c.nombre;
        EXPECT_EQ(comprueba_ion(e), c.cargaNeta != 0) << c.nombre;
    }
}

TEST(AtomoFundamental, sigueElOrdenDeLlenadoSinExcepciones) {
    // Subshell numbers in filling order: 4s (7) comes before 3d (6), and 5s (10) before 4d (9).
    const int orden[] = {1, 2, 3, 4, 5, 7, 6, 8, 10, 9, 11};
    EstadoWorkbench e;
    for (int z = 1; z <= 54; ++z) {
        const DatosAtomo g = atomo_fundamental(e, z);
        const auto o = ocupacionesDe(g);
        EXPECT_EQ(std::accumulate(o.begin(), o.end(), 0), z);
        // Every subshell before the last occupied one in filling order is full.
        bool vacia = false;
        for (int i : orden) {
            const int n = o[static_cast<std::size_t>(i - 1)];
            if (vacia) {
                EXPECT_EQ(n, 0) << "Z " << z << " subshell " << i;
            }
            // The first subshell that is not full may hold some electrons, but those after it must
            // be empty. For Z 21 the 3d holds 1 of 10, so everything from 4p on has to be 0.
            if (n < capacidad(i)) vacia = true;
        }
    }

    // The rows sit where a new subshell begins or ends. The last two, 0 and 55, lie just outside
    // the range 1 to 54 and give no electrons at all.
    const struct {
        int z;
        Ocupaciones o;
    } filas[] = {
        {2, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {3, {2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {5, {2, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0}},
        {11, {2, 2, 6, 1, 0, 0, 0, 0, 0, 0, 0}},
        {19, {2, 2, 6, 2, 6, 0, 1, 0, 0, 0, 0}},
        {21, {2, 2, 6, 2, 6, 1, 2, 0, 0, 0, 0}},
        {24, {2, 2, 6, 2, 6, 4, 2, 0, 0, 0, 0}},
        {31, {2, 2, 6, 2, 6, 10, 2, 1, 0, 0, 0}},
        {37, {2, 2, 6, 2, 6, 10, 2, 6, 0, 1, 0}},
        {39, {2, 2, 6, 2, 6, 10, 2, 6, 1, 2, 0}},
        {48, {2, 2, 6, 2, 6, 10, 2, 6, 10, 2, 0}},
        {54, {2, 2, 6, 2, 6, 10, 2, 6, 10, 2, 6}},
        {0, {}},
        {55, {}},
    };
    for (const auto& f : filas) {
        // A charge in the current atom, which the ground state must not take over.
        e.atomoActual.cargaNeta = 3;
        const DatosAtomo g = atomo_fundamental(e, f.z);
        EXPECT_EQ(ocupacionesDe(g), f.o) << "Z " << f.z;
        EXPECT_EQ(g.cargaNuclear, f.z);
        EXPECT_EQ(g.cargaNeta, 0);
    }
}

TEST(AtomoFundamental, laCopiaGuardaSusPropiasMatrices) {
    EstadoWorkbench e;
    e.atomoActual.metodo = "PSO";
    e.atomoActual.coefAlfa.recrea(2, 1);
    e.atomoActual.coefAlfa(2, 1) = 0.5;
    const DatosAtomo copia = atomo_fundamental(e, 6);
    // The source is changed after the copy was made. Had the two shared their matrices, the copy
    // would now have 3 rows instead of 2.
    e.atomoActual.coefAlfa.recrea(3, 3);
    e.atomoActual.coefBeta.recrea(1, 1);
    EXPECT_EQ(copia.metodo, "PSO");
    ASSERT_EQ(copia.coefAlfa.filas(), 2);
    EXPECT_EQ(copia.coefAlfa(2, 1), 0.5);
    EXPECT_EQ(copia.coefBeta.filas(), 0);
}

// (subshell, electrons, item, alpha, beta) for every row of the arrangement table.
struct CasoArreglo {
    int subcapa;
    int electrones;
    // The marked choice, counted from 1. Where a count allows a single arrangement there is no
    // group, and the item is not used.
    int item;
    int alfa;
    int beta;
};

// Item 1 has the most alpha electrons, and each further item moves one to beta: four electrons in
// 3d give 4 and 0, then 3 and 1, then 2 and 2.
const CasoArreglo kArreglos[] = {
    {2, 0, 1, 0, 0}, {2, 1, 1, 1, 0}, {2, 2, 1, 1, 1}, {3, 0, 1, 0, 0},  {3, 1, 1, 1, 0}, {3, 2, 1, 2, 0},
    {3, 2, 2, 1, 1}, {3, 3, 1, 3, 0}, {3, 3, 2, 2, 1}, {3, 4, 1, 3, 1},  {3, 4, 2, 2, 2}, {3, 5, 1, 3, 2},
    {3, 6, 1, 3, 3}, {6, 0, 1, 0, 0}, {6, 1, 1, 1, 0}, {6, 2, 1, 2, 0},  {6, 2, 2, 1, 1}, {6, 3, 1, 3, 0},
    {6, 3, 2, 2, 1}, {6, 4, 1, 4, 0}, {6, 4, 2, 3, 1}, {6, 4, 3, 2, 2},  {6, 5, 1, 5, 0}, {6, 5, 2, 4, 1},
    {6, 5, 3, 3, 2}, {6, 6, 1, 5, 1}, {6, 6, 2, 4, 2}, {6, 6, 3, 3, 3},  {6, 7, 1, 5, 2}, {6, 7, 2, 4, 3},
    {6, 8, 1, 5, 3}, {6, 8, 2, 4, 4}, {6, 9, 1, 5, 4}, {6, 10, 1, 5, 5},
};

TEST(DistribuyeElectrones, cadaArregloOcupaLosPrimerosOrbitales) {
    for (const CasoArreglo& c : kArreglos) {
        EstadoWorkbench e;
        Ocupaciones o{};
        o[static_cast<std::size_t>(c.subcapa - 1)] = c.electrones;
        ponAtomo(e, 30, o);
        // Flags start at 1, so that the orbitals expected to be empty must really be cleared.
        e.atomoActual.ocupacionAlfa.fill(1);
        e.atomoActual.ocupacionBeta.fill(1);
        // ponAtomo has marked item 1 in every group, so this matters only for rows with another
        // item.
        if (const auto g = grupoArreglo(tipoSubcapa(c.subcapa), c.electrones)) e.arreglos.marca(*g, c.item);
        distribuye_electrones(e);
        const int primero = primerOrbital(c.subcapa);
        for (int k = 0; k < orbitalesSubcapa(c.subcapa); ++k) {
            const auto slot = static_cast<std::size_t>(primero + k);
            // Alpha and beta both fill from the subshell's first orbital: 3d with 7 electrons and
            // item 2 sets alpha in slots 10 to 13 and beta in 10 to 12.
            EXPECT_EQ(e.atomoActual.ocupacionAlfa[slot], k < c.alfa ? 1 : 0)
                << etiquetaSubcapa(c.subcapa).toStdString() << c.electrones << " item " << c.item << " slot " << slot;
            EXPECT_EQ(e.atomoActual.ocupacionBeta[slot], k < c.beta ? 1 : 0)
                << etiquetaSubcapa(c.subcapa).toStdString() << c.electrones << " item " << c.item << " slot " << slot;
        }
    }
}

TEST(DistribuyeElectrones, unaMarcaPorTipoYCuentaParaTodoElAtomo) {
    EstadoWorkbench e;
    ponAtomo(e, 14, {2, 2, 2, 0, 2, 0, 0, 0, 0, 0, 0}, 4);
    // Two electrons in a p subshell share one group, so this single mark pairs them in the first
    // orbital of both 2p and 3p.
    e.arreglos.marca(GrupoArreglo::mnup2, 2);
    distribuye_electrones(e);
    const auto& a = e.atomoActual;
    for (int primero : {3, 7}) {
        EXPECT_EQ(a.ocupacionAlfa[primero], 1);
        EXPECT_EQ(a.ocupacionBeta[primero], 1);
        EXPECT_EQ(a.ocupacionAlfa[primero + 1] + a.ocupacionBeta[primero + 1], 0);
    }
}

TEST(DistribuyeElectrones, textosSinCuentaOGruposSinMarcaConservanLasBanderas) {
    // 2s "3" is above its capacity, 2p is empty, 3p holds 2 with mnup2 unmarked, 3d "11".
    EstadoWorkbench e;
    ponAtomo(e, 30, {2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    e.arreglos.marca(GrupoArreglo::mnup2, 0);
    // Only the boxes change; the atom's own occupations stay valid, which shows that the text is
    // what gets read.
    e.cajas.ponCaja(2, "3");
    e.cajas.ponCaja(3, "");
    e.cajas.ponCaja(5, "2");
    e.cajas.ponCaja(6, "11");
    e.cajas.ponCaja(4, "x");
    auto& a = e.atomoActual;
    a.ocupacionAlfa.fill(1);
    a.ocupacionBeta.fill(1);
    distribuye_electrones(e);
    // Slots 2 to 14 are those of 2s, 2p, 3s, 3p and 3d, whose boxes give no usable arrangement;
    // their flags must still be the 1 set above.
    for (int k = 2; k <= 14; ++k) {
        EXPECT_EQ(a.ocupacionAlfa[k], 1) << k;
        EXPECT_EQ(a.ocupacionBeta[k], 1) << k;
    }
    // The others are recomputed: 1s holds 2, 4s and later 0.
    EXPECT_EQ(a.ocupacionAlfa[1] + a.ocupacionBeta[1], 2);
    for (int k = 15; k <= 27; ++k) EXPECT_EQ(a.ocupacionAlfa[k] + a.ocupacionBeta[k], 0) << k;
}

TEST(DistribuyeElectrones, unTextoConCerosALaIzquierdaSeLeePorSuValor) {
    EstadoWorkbench e;
    ponAtomo(e, 27, {2, 2, 6, 2, 6, 7, 2, 0, 0, 0, 0});
    e.cajas.ponCaja(6, "07");
    e.arreglos.marca(GrupoArreglo::mnud7, 2);
    distribuye_electrones(e);
    const auto& a = e.atomoActual;
    int alfa = 0, beta = 0;
    // Slots 10 to 14 are the five 3d orbitals; "07" with item 2 of its group means 4 alpha and 3
    // beta.
    for (int k = 10; k <= 14; ++k) {
        alfa += a.ocupacionAlfa[k];
        beta += a.ocupacionBeta[k];
    }
    EXPECT_EQ(alfa, 4);
    EXPECT_EQ(beta, 3);
}

TEST(CuentaOcupaciones, devuelveLasCuentasDeLasCajas) {
    EstadoWorkbench e;
    const Ocupaciones o{2, 2, 6, 2, 6, 7, 2, 3, 4, 1, 5};
    ponAtomo(e, 54, o);
    distribuye_electrones(e);
    // Wrong values everywhere, so that all eleven must be worked out again from the flags.
    e.atomoActual.ocupacion.fill(9);
    cuenta_ocupaciones(e);
    EXPECT_EQ(ocupacionesDe(e.atomoActual), o);

    // The alpha flag no longer counts, which leaves the beta electron alone: 1, not 3.
    e.atomoActual.ocupacionAlfa[1] = 2;  // only a flag of exactly 1 counts
    cuenta_ocupaciones(e);
    EXPECT_EQ(e.atomoActual.ocupacion[1], 1);
}

TEST(CalculaCarga, etiquetaDeCargaNeta) {
    EstadoWorkbench e;
    ponAtomo(e, 12, {2, 2, 6, 2, 0, 0, 0, 0, 0, 0, 0});
    e.cajas.ponEtiquetaCarga("?");
    calcula_carga(e);
    EXPECT_EQ(e.cajas.etiquetaCarga(), "0");
    // Emptying 3s leaves 2 + 2 + 6 = 10 electrons for a nuclear charge of 12, so the label reads
    // 2.
    e.cajas.ponCaja(4, "0");
    calcula_carga(e);
    EXPECT_EQ(e.cajas.etiquetaCarga(), "2");
    // An empty box leaves the label as it was. With 20 for the nuclear charge and 10 electrons it
    // would otherwise have become 10.
    e.cajas.ponCaja(5, "");
    e.atomoActual.cargaNuclear = 20;
    calcula_carga(e);
    EXPECT_EQ(e.cajas.etiquetaCarga(), "2");

    // Fills every box again, including the empty one. Ten electrons for a nuclear charge of 9 give
    // -1.
    ponAtomo(e, 9, {2, 2, 6, 0, 0, 0, 0, 0, 0, 0, 0});
    e.cajas.ponCajaZ("30");  // the charge is taken from atomoActual, not the Z box
    calcula_carga(e);
    EXPECT_EQ(e.cajas.etiquetaCarga(), "-1");
}

}  // namespace
}  // namespace quorvex
