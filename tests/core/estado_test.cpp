/*
 * Exercises the core state and its value types: fixed-width text, the one-based real matrix, the
 * defaults of EstadoWorkbench, the arrangement menus and the placing of a window beside another.
 * The state tests call aplicaDefectosHF, aplicaDefectosAtomo and aplica_metodo on a fresh object,
 * and check both the fields a call resets and those it must leave alone. Each test builds its own
 * objects, so the tests may run in any order.
 */
#include "estado_workbench.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include "metodos.h"
#include "nucleo.h"

namespace quorvex {
namespace {

// The length is fixed by the template argument: short input is padded with blanks on the right,
// long input is cut, and a null QString still leaves four characters.
TEST(FixedText, rellenaConBlancosOCorta) {
    FixedText<3> metodo;
    EXPECT_EQ(metodo, "   ");
    metodo = "UHF (SZ de Slater (1930) )";
    EXPECT_EQ(metodo, "UHF");
    FixedText<4> unidades = "nm";
    EXPECT_EQ(unidades, "nm  ");
    unidades = QString();
    EXPECT_EQ(unidades.texto().size(), 4);
}

TEST(MatrizReal, recreaConCerosYRedimensionaConservando) {
    MatrizReal m(2, 3);
    // Each cell spells its own indices, 10 * row + column, so a value that lands in the wrong
    // place shows where it came from.
    for (int i = 1; i <= 2; ++i)
        for (int j = 1; j <= 3; ++j) m(i, j) = 10 * i + j;

    MatrizReal r = m;
    // From 2x3 to 3x2 the shared cells stay, the new row 3 is zero and column 3 is dropped.
    r.redimensiona(3, 2);
    ASSERT_EQ(r.filas(), 3);
    ASSERT_EQ(r.columnas(), 2);
    EXPECT_EQ(r(1, 1), 11);
    EXPECT_EQ(r(2, 2), 22);
    EXPECT_EQ(r(3, 1), 0);
    // valorO0 accepts indices outside the matrix and gives 0; column 3 no longer exists in r.
    EXPECT_EQ(r.valorO0(1, 3), 0);
    EXPECT_EQ(m(1, 3), 13);  // the original keeps its values

    // Unlike redimensiona, recrea discards the contents: (2, 1) held 21 and now reads 0.
    m.recrea(2, 1);
    EXPECT_EQ(m(2, 1), 0);
    EXPECT_EQ(m.columnas(), 1);
}

TEST(EstadoWorkbench, valoresDeInicioYDefectos) {
    EstadoWorkbench e;
    EXPECT_EQ(e.maxIteraciones, 0);
    EXPECT_FALSE(e.baseHartreeFock.basepred);
    EXPECT_EQ(e.baseHartreeFock.fb.cuenta(), 0);
    EXPECT_TRUE(e.ranurasIdioma.ranura(1).visible);
    for (int i = 2; i <= 10; ++i) EXPECT_FALSE(e.ranurasIdioma.ranura(i).visible);
    for (int g = 0; g < kNumGruposArreglo; ++g) EXPECT_EQ(e.arreglos.marcado(static_cast<GrupoArreglo>(g)), 0);

    // The atom defaults keep flags, coefficients, lists and the Hartree-Fock settings.
    e.aplicaDefectosHF();
    // These values differ from the defaults, so a kept field can be told from a reset one. Of
    // them, only ocupacion[5] has to be cleared by the atom defaults.
    e.maxIteraciones = 7;
    e.atomoActual.ocupacionAlfa[3] = 1;
    e.atomoActual.coefAlfa.recrea(1, 1);
    e.baseProductoOrbitales.fb.redimensiona(2);
    e.atomoActual.ocupacion[5] = 4;
    e.aplicaDefectosAtomo();
    const DatosAtomo& a = e.atomoActual;
    EXPECT_EQ(a.metodo, "IND");
    EXPECT_EQ(a.unidades, "Bohr");
    EXPECT_EQ(a.cargaNuclear, 1);
    EXPECT_EQ(a.tarea, "CALCULAR ENERGIA");
    EXPECT_EQ(a.alcance, "ATOMO COMPLETO");
    EXPECT_EQ(a.ocupacion[1], 1);
    EXPECT_EQ(a.ocupacion[5], 0);
    EXPECT_TRUE(e.baseHartreeFock.basepred && e.baseProductoOrbitales.basepred);
    EXPECT_EQ(e.baseHartreeFock.tipobase, 1);
    EXPECT_EQ(e.baseProductoOrbitales.tipobase, 1);
    EXPECT_EQ(a.ocupacionAlfa[3], 1);
    EXPECT_EQ(a.coefAlfa.filas(), 1);
    EXPECT_EQ(e.baseProductoOrbitales.fb.cuenta(), 2);
    EXPECT_EQ(e.maxIteraciones, 7);

    e.aplicaDefectosHF();
    // The second call replaces the 7 that survived the atom defaults.
    EXPECT_EQ(e.maxIteraciones, 100);
    EXPECT_EQ(e.nivelConvergencia, 1e-07);
    EXPECT_EQ(e.factorAmortiguacion, 0);
    EXPECT_EQ(e.inicioAmortiguacion, 0);
}

// Each basis-set method's row chooses its own basis list: choosing the method puts that list
// back to its predefined set and leaves the other method's edited list as it was.
TEST(EstadoWorkbench, cadaMetodoConBaseTieneSuLista) {
    int vistos = 0;
    for (const Metodo& m : metodos()) {
        if (m.opcion == 0 || esAnalitico(m)) continue;
        ++vistos;
        EstadoWorkbench e;
        for (BaseMetodo* b : {&e.baseHartreeFock, &e.baseProductoOrbitales}) {
            // Both lists are made to look edited, so that the reset of one and the untouched state
            // of the other are both visible.
            b->basepred = false;
            b->nfbmod = 3;
        }
        aplica_metodo(e, m.opcion);
        const BaseMetodo& propia = e.base(m.datos);
        // base() returns a reference to a member of e, so comparing addresses tells which list was
        // chosen.
        const BaseMetodo& otra = &propia == &e.baseHartreeFock ? e.baseProductoOrbitales : e.baseHartreeFock;
        SCOPED_TRACE(m.opcion);
        EXPECT_TRUE(propia.basepred);
        EXPECT_EQ(propia.nfbmod, 0);
        EXPECT_FALSE(otra.basepred);
        EXPECT_EQ(otra.nfbmod, 3);
    }
    // Without this count the loop would also pass if its filter skipped every method.
    EXPECT_EQ(vistos, 3);
    EstadoWorkbench e;
    EXPECT_EQ(&e.base(CuerpoDatos::hartreeFock), &e.baseHartreeFock);
    EXPECT_EQ(&e.base(CuerpoDatos::productoOrbitales), &e.baseProductoOrbitales);
}

TEST(MenusArreglo, marcaPrimeroSoloParaCuentasConEleccion) {
    MenusArreglo m;
    QSignalSpy cambios(&m, &MenusArreglo::cambiado);
    m.marca(GrupoArreglo::mnud5, 3);
    m.marcaPrimero(TipoSubcapa::d, 5);
    EXPECT_EQ(m.marcado(GrupoArreglo::mnud5), 1);
    m.marcaPrimero(TipoSubcapa::p, 5);  // one arrangement only: no group
    m.marcaPrimero(TipoSubcapa::s, 2);
    m.marcaPrimero(TipoSubcapa::p, 3);
    EXPECT_EQ(m.marcado(GrupoArreglo::mnup3), 1);
    // One signal comes from marca and two from marcaPrimero, for d5 and p3. The p5 and s2 calls
    // find no group and emit nothing.
    EXPECT_EQ(cambios.count(), 3);
    EXPECT_EQ(itemsGrupo(GrupoArreglo::mnud4), 3);
    EXPECT_EQ(itemsGrupo(GrupoArreglo::mnud7), 2);
    m.marca(GrupoArreglo::mnud7, 3);  // no third item
    EXPECT_EQ(m.marcado(GrupoArreglo::mnud7), 0);
}

TEST(LugarSinCubrir, alLadoDeLaVentanaDondeMasCabe) {
    const QRect area(0, 0, 1000, 700);
    const QSize tamano(600, 400);
    const QSize minimo(200, 150);
    // In the cascaded case two earlier windows at a step of 10 move the corner from (300, 0) to
    // (320, 20). In the last case the free bands are only 50 wide and 50 high, below the 200x150
    // minimum, so the window starts at y = 650 and runs to 800, past the area's 700.
    const struct {
        const char* nombre;
        QRect respetado;
        int anteriores;
        QRect esperado;
    } casos[] = {
        {"right of it, whole", QRect(0, 0, 400, 300), 0, QRect(400, 0, 600, 400)},
        {"cascaded by the windows before", QRect(0, 0, 300, 250), 2, QRect(320, 20, 600, 400)},
        {"below a wide window", QRect(0, 0, 900, 250), 0, QRect(0, 250, 600, 400)},
        {"shrunk to the larger band", QRect(0, 0, 500, 400), 0, QRect(500, 0, 500, 400)},
        {"left of a window on the right", QRect(700, 100, 300, 300), 0, QRect(100, 0, 600, 400)},
        {"above a window at the bottom", QRect(0, 500, 1000, 200), 0, QRect(0, 100, 600, 400)},
        {"no band holds the minimum: past the far edge", QRect(0, 0, 950, 650), 0, QRect(0, 650, 600, 150)},
    };
    for (const auto& c : casos) {
        const auto lugar = lugarSinCubrir(area, c.respetado, tamano, minimo, c.anteriores, 10);
        ASSERT_TRUE(lugar) << c.nombre;
        EXPECT_FALSE(lugar->intersects(c.respetado)) << c.nombre;
        EXPECT_EQ(*lugar, c.esperado) << c.nombre;
    }
    // A rectangle wholly outside the area covers nothing in it, so there is no place to work out.
    EXPECT_EQ(lugarSinCubrir(area, QRect(1200, 0, 100, 100), tamano, minimo), std::nullopt);
}

}  // namespace
}  // namespace quorvex
