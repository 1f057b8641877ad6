/*
 * Runs the engine driver against fakes and real libraries, and checks the traces each run leaves.
 * A test prepares the state and the bytes the fake engines will write, calls ejecuta_tarea or a
 * PasoMotor, then reads the windows, messages, panel texts, menus and exchange files. The fake
 * engines are functions without arguments, so they reach the environment through g_entorno and
 * report through g_llamadas; both must be set up by the fixture before a task runs. Later tests
 * swap the engine port for one that fails, asks for another run or loads libraries, and the last
 * ones share a folder with other processes to check its lock.
 */
#include "conductor.h"

#include <algorithm>
#include <array>
#include <chrono>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "archivo_texto.h"
#include "atomo_prueba.h"
#include "fakes_nucleo.h"
#include "idioma_prueba.h"
#include "idiomas.h"
#include "impresion_qt.h"
#include "limite_tamano.h"

namespace quorvex {
namespace {

using prueba::EntornoNucleo;
using prueba::kCarbono;
using prueba::ponAtomo;

// What a fake engine saw when it was called.
struct Llamada {
    QString motor;
    // In the order of menus(): mnuArchivo, mnuEdicion, mnuDibujo, mnuTarea.
    std::array<bool, 4> menus;
    // The current folder at the time of the call, which is where the relative names "Res" and
    // "Dib" are written.
    QString directorio;
    bool ocupado;
};

// Set by SetUp and null again after TearDown. motorFalso uses it without a check, so the fake
// engines can run only inside a test of the fixture.
EntornoNucleo* g_entorno = nullptr;
// One entry for each call of a fake engine. Tests that loop over cases clear it first, so that its
// size counts the calls of one case.
std::vector<Llamada> g_llamadas;
QByteArray g_res;  // what the fake engines write; nothing when empty
QByteArray g_dib;

// The fixed order of the four values is what literals such as {true, false, false, true} rely on:
// there mnuArchivo and mnuTarea are on and the two in the middle are off.
std::array<bool, 4> menus(const EstadoWorkbench& e) {
    return {e.menus.habilitado(MenuPrincipal::mnuArchivo), e.menus.habilitado(MenuPrincipal::mnuEdicion),
            e.menus.habilitado(MenuPrincipal::mnuDibujo), e.menus.habilitado(MenuPrincipal::mnuTarea)};
}

// With no bytes the file is not touched at all, not even created empty, so that a case can play an
// engine that ends without writing.
void escribeSiHay(const char* nombre, const QByteArray& bytes) {
    if (!bytes.isEmpty()) prueba::escribeBytes(QString::fromLatin1(nombre), bytes);
}

template <int I>
void motorFalso() noexcept {
    static const char* const nombres[] = {"Tovin", "Kavro", "Morvik", "Zelvar", "UHF"};
    // The state is recorded at the moment of the call, because the driver puts the menus, the
    // folder and the pointer back before the test can look at them.
    g_llamadas.push_back(
        {QString::fromLatin1(nombres[I]), menus(g_entorno->estado), QDir::currentPath(), g_entorno->ui.ocupado});
    escribeSiHay("Res", g_res);
    escribeSiHay("Dib", g_dib);
}

// Base of the driver tests: five fake engines, a neutral carbon atom, known menu states and a
// current folder that is not the program folder. compruebaSinRastro compares with these starting
// values, so a change to SetUp has to be carried over to it.
class Conductor : public ::testing::Test {
protected:
    void SetUp() override {
        g_entorno = &en;
        g_llamadas.clear();
        g_res = "resultado\r\n";
        g_dib = "dibujo\r\n";
        // The key is the library name and the entry point. Removing a pair, or asking for another
        // entry point, makes the engine impossible to find, as the failure cases below do.
        en.motores.motores = {{{"Tovin", "Tovin"}, motorFalso<0>},
                              {{"Kavro", "Kavro"}, motorFalso<1>},
                              {{"Morvik", "Morvik"}, motorFalso<2>},
                              {{"Zelvar", "Zelvar"}, motorFalso<3>},
                              {{"UHF", "UHF"}, motorFalso<4>}};
        // The defaults go first, so that the carbon atom and its boxes stand whatever the defaults
        // put there.
        en.estado.aplicaDefectosAtomo();
        en.estado.aplicaDefectosHF();
        ponAtomo(en.estado, 6, kCarbono);
        // Two menus on and two off: an uneven pattern tells inverted menus from menus that were
        // all switched off, and shows whether each one came back.
        en.estado.menus.ponHabilitado(MenuPrincipal::mnuEdicion, false);
        en.estado.menus.ponHabilitado(MenuPrincipal::mnuDibujo, false);
        // A text the driver does not write itself, so that a panel still showing "antes" was
        // either left alone or put back.
        en.ui.ponPanel3(QStringLiteral("antes"));
        QDir::setCurrent(m_otra.path());  // the driver must go to the program folder itself
    }
    void TearDown() override {
        // The process must leave m_otra before that folder is deleted with the fixture, or the
        // next test would start in a folder that no longer exists.
        QDir::setCurrent(m_anterior);
        g_entorno = nullptr;
    }

    QByteArray dat() const { return prueba::leeBytes(en.archivo("Dat")); }

    // Nothing of a failed run remains: no window, counters, menus and pointer as before; the
    // panel as before, or saying how the run ended once the engine was called.
    void compruebaSinRastro(int resultados, int dibujos, const char* panel = "antes") {
        EXPECT_EQ(en.estado.numResultados, resultados);
        EXPECT_EQ(en.estado.numDibujos, dibujos);
        // Counters and open windows are compared with the same number, so a window that was opened
        // but not counted, or counted but not opened, is caught.
        EXPECT_EQ(en.resultados.ventanas.size(), static_cast<std::size_t>(resultados));
        EXPECT_EQ(en.dibujos.ventanas.size(), static_cast<std::size_t>(dibujos));
        // The pattern SetUp leaves. A test that changes the menus itself can't use this check
        // without putting them back.
        EXPECT_EQ(menus(en.estado), (std::array<bool, 4>{true, false, false, true}));
        EXPECT_FALSE(en.ui.ocupado);
        EXPECT_EQ(en.ui.panel3(), panel);
    }

    EntornoNucleo en;

    QTemporaryDir m_otra;

private:
    // Read when the fixture is constructed, before SetUp changes the current folder.
    QString m_anterior = QDir::currentPath();
};

// The smallest consistent state for PSO: one alpha electron, one basis function and a 1 by 1
// coefficient matrix. In these tests the flag picks the engine: "Zelvar" when antisimetrizado is
// true, "Morvik" when it is false.
void ponHidrogenoPSO(EstadoWorkbench& e, bool antisimetrizado) {
    ponAtomo(e, 1, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    e.atomoActual.metodo = "PSO";
    e.antisimetrizadoPSO = antisimetrizado;
    e.baseProductoOrbitales.nfb = 1;
    // The list is sized before its element 1 is written; this list and the matrix below count from
    // 1.
    e.baseProductoOrbitales.fb.redimensiona(1);
    e.baseProductoOrbitales.fb[1].alfa = 1;
    e.nElecAlfa = 1;
    e.atomoActual.coefAlfa.recrea(1, 1);
    e.atomoActual.coefAlfa(1, 1) = 1;
}

// One task with the state it starts from and what must follow. prepara runs after the loop has put
// back the method, the units and the carbon atom, so a row sets only what differs from them.
struct CasoTarea {
    intercambio::Tarea tarea;
    void (*prepara)(EstadoWorkbench&);
    const char* tareaDespues;
    // A task on the whole atom replaces the scope that was set, one on an orbital keeps it:
    // calcularCompleto turns "ORBITAL 2s" into "ATOMO COMPLETO", calcularOrbital leaves "ORBITAL
    // 3d".
    const char* alcanceDespues;
    bool dibujo;
    const char* motor;  // nullptr: no engine runs
    QByteArray dib;     // the header an angular drawing writes
    // The menu label followed by the window's number. Results and drawings are numbered apart, so
    // the captions depend on the order of the rows.
    const char* caption;
};

// The rows share one fixture and build on each other: the scope survives from row to row. The
// dibujarFDRT row sets none, so it starts with the "ORBITAL 3d" of the row before and must still
// end with "ATOMO COMPLETO".
TEST_F(Conductor, cadaTareaEscribeLlamaYAbreSuVentana) {
    const CasoTarea casos[] = {
        {intercambio::Tarea::calcularCompleto,
         [](EstadoWorkbench& e) { e.atomoActual.alcance = QStringLiteral("ORBITAL 2s"); },
         "CALCULAR ENERGIA",
         "ATOMO COMPLETO",
         false,
         "Tovin",
         {},
         "T170 1"},
        {intercambio::Tarea::calcularOrbital,
         [](EstadoWorkbench& e) {
             e.atomoActual.metodo = "STO";
             e.atomoActual.alcance = QStringLiteral("ORBITAL 3d");
         },
         "CALCULAR ENERGIA",
         "ORBITAL 3d",
         false,
         "Kavro",
         {},
         "T170 2"},
        {intercambio::Tarea::dibujarFDRT,
         [](EstadoWorkbench& e) { ponHidrogenoPSO(e, true); },
         "DIBUJAR DISTRIBUCION RADIAL",
         "ATOMO COMPLETO",
         true,
         "Zelvar",
         {},
         "T3 1"},
        {intercambio::Tarea::dibujarFDRO,
         [](EstadoWorkbench& e) { e.atomoActual.alcance = QStringLiteral("ORBITAL 2p"); },
         "DIBUJAR DISTRIBUCION RADIAL",
         "ORBITAL 2p",
         true,
         "Tovin",
         {},
         "T3 2"},
        {intercambio::Tarea::dibujarFOR,
         [](EstadoWorkbench& e) { e.atomoActual.alcance = QStringLiteral("ORBITAL 2p"); },
         "DIBUJAR FUNCION RADIAL",
         "ORBITAL 2p",
         true,
         "Tovin",
         {},
         "T3 3"},
        {intercambio::Tarea::dibujarFDAOT,
         [](EstadoWorkbench& e) {
             // Method and units differ from those of the next row, which shows that the second and
             // fifth lines of the header come from the atom.
             e.atomoActual.metodo = "STO";
             e.atomoActual.unidades = "Angs";
             e.atomoActual.alcance = QStringLiteral("dxy");
         },
         "DIBUJAR FUNCION ANGULAR THETA", "dxy", true, nullptr, "\"dxy\"\r\n\"STO\"\r\n6\r\n0\r\n\"Angs\"\r\n", "T3 4"},
        {intercambio::Tarea::dibujarFDAOP, [](EstadoWorkbench& e) { e.atomoActual.alcance = QStringLiteral("px"); },
         "DIBUJAR FUNCION ANGULAR PHI", "px", true, nullptr, "\"px\"\r\n\"IND\"\r\n7\r\n0\r\n\"Bohr\"\r\n", "T3 5"},
    };
    for (const CasoTarea& c : casos) {
        SCOPED_TRACE(static_cast<int>(c.tarea));
        // The method and the units are put back here because ponAtomo doesn't touch them, and a
        // row before may have left "STO" or "Angs".
        en.estado.atomoActual.metodo = "IND";
        en.estado.atomoActual.unidades = "Bohr";
        ponAtomo(en.estado, 6, kCarbono);
        c.prepara(en.estado);
        // Old bytes in "Dat" show whether the driver wrote it: a task with an engine must replace
        // them, an angular drawing must leave them.
        prueba::escribeBytes(en.archivo("Dat"), "viejo\r\n");
        en.ui.paneles.clear();
        g_llamadas.clear();

        ejecuta_tarea(en.nucleo, c.tarea);

        const DatosAtomo& a = en.estado.atomoActual;
        EXPECT_EQ(a.tarea, c.tareaDespues);
        EXPECT_EQ(a.alcance, c.alcanceDespues);
        // The panel gets one text at the start and one at the end, and drawings have their own
        // pair.
        const QStringList paneles = c.dibujo ? QStringList{"T191", "T193"} : QStringList{"T190", "T192"};
        EXPECT_EQ(en.ui.paneles, paneles);
        // The message in the failure text is read only when the check fails, and then the list
        // holds at least one.
        EXPECT_TRUE(en.ui.mensajes.empty()) << ": " << en.ui.mensajes[0].texto.toStdString();
        if (c.motor) {
            ASSERT_EQ(g_llamadas.size(), 1u);
            EXPECT_EQ(g_llamadas[0].motor, c.motor);
            EXPECT_TRUE(dat().startsWith(a.metodo.texto().toLatin1()));
            // Splitting at the line feed leaves the carriage return at the end of each piece,
            // hence the added "\r". Index 6 is the seventh line, such as "ORBITAL 2p\r".
            EXPECT_EQ(dat().split('\n').value(6), a.alcance.toLatin1() + "\r");  // line 7
        } else {
            EXPECT_TRUE(g_llamadas.empty());
            EXPECT_EQ(dat(), "viejo\r\n");
            EXPECT_EQ(prueba::leeBytes(en.archivo("Dib")), c.dib);
        }
        if (c.dibujo) {
            ASSERT_FALSE(en.dibujos.ventanas.empty());
            const auto& w = *en.dibujos.ventanas.back();
            EXPECT_EQ(w.caption, c.caption);
            EXPECT_EQ(w.archivoLeido, "Dib");
            // With an engine the window shows what the engine wrote; without one, the header that
            // the driver put into "Dib" itself.
            EXPECT_EQ(w.bytesLeidos, c.motor ? QByteArray("dibujo\r\n") : c.dib);
            EXPECT_TRUE(w.mostrada);
            EXPECT_EQ(w.dibujadas, 1);
        } else {
            ASSERT_FALSE(en.resultados.ventanas.empty());
            const auto& w = *en.resultados.ventanas.back();
            EXPECT_EQ(w.caption, c.caption);
            // The engine wrote "\r\n", but the window's text has plain line feeds.
            EXPECT_EQ(w.texto(), "resultado\n");
            EXPECT_FALSE(w.modificada());
        }
    }
    // Two rows calculate and five draw, so the numbering went up by one for each window.
    EXPECT_EQ(en.estado.numResultados, 2);
    EXPECT_EQ(en.estado.numDibujos, 5);
}

// The engine sees every menu inverted, not simply off. The second case starts from the opposite
// pattern of the first, so a driver that set fixed values would fail one of the two.
TEST_F(Conductor, motorPorMetodoMenusInvertidosPunteroYCarpeta) {
    const struct {
        void (*prepara)(EstadoWorkbench&);
        const char* motor;
        std::array<bool, 4> antes;
    } casos[] = {
        {[](EstadoWorkbench& e) { ponHidrogenoPSO(e, false); }, "Morvik", {true, false, false, true}},
        {[](EstadoWorkbench& e) {
             e.atomoActual.metodo = "UHF";
             e.baseHartreeFock.basepred = false;
             e.baseHartreeFock.tipobase = 4;
         },
         "UHF",
         {false, true, true, false}},
    };
    for (const auto& c : casos) {
        c.prepara(en.estado);
        en.estado.menus.ponHabilitado(MenuPrincipal::mnuArchivo, c.antes[0]);
        en.estado.menus.ponHabilitado(MenuPrincipal::mnuEdicion, c.antes[1]);
        en.estado.menus.ponHabilitado(MenuPrincipal::mnuDibujo, c.antes[2]);
        en.estado.menus.ponHabilitado(MenuPrincipal::mnuTarea, c.antes[3]);
        g_llamadas.clear();
        en.ui.cursores.clear();
        ejecuta_tarea(en.nucleo, intercambio::Tarea::calcularCompleto);
        // The test stops here on any other count, because the next line reads the first entry.
        ASSERT_EQ(g_llamadas.size(), 1u) << c.motor;
        const Llamada& l = g_llamadas[0];
        EXPECT_EQ(l.motor, c.motor);
        EXPECT_EQ(l.menus, (std::array<bool, 4>{!c.antes[0], !c.antes[1], !c.antes[2], !c.antes[3]}));
        EXPECT_EQ(menus(en.estado), c.antes);
        EXPECT_TRUE(l.ocupado);
        // The pointer turns busy once and is released once, with no further changes in between.
        EXPECT_EQ(en.ui.cursores, (std::vector<bool>{true, false}));
        // Canonical paths are compared because a temporary folder may be reached through a link,
        // while the current folder is reported with links resolved.
        EXPECT_EQ(QDir(l.directorio).canonicalPath(), QDir(en.carpeta()).canonicalPath());
        EXPECT_EQ(QDir::currentPath(), m_otra.path());  // the caller's folder comes back
    }
}

TEST_F(Conductor, unaVentanaDeDibujoRechazadaNoCuenta) {
    en.dibujos.rechaza = true;
    // One drawing made by an engine and one the driver writes itself, since each gets to its
    // window in its own way.
    for (const intercambio::Tarea tarea : {intercambio::Tarea::dibujarFOR, intercambio::Tarea::dibujarFDAOP}) {
        SCOPED_TRACE(static_cast<int>(tarea));
        ejecuta_tarea(en.nucleo, tarea);
        EXPECT_TRUE(en.dibujos.ventanas.empty());
        EXPECT_EQ(en.estado.numDibujos, 0);
        EXPECT_FALSE(en.ui.ocupado);
    }
    // Both drawings got as far as asking for a window, so the counter stayed at 0 because of the
    // refusal and not because the task stopped earlier.
    EXPECT_EQ(en.dibujos.rechazos, 2);
    en.dibujos.rechaza = false;
    ejecuta_tarea(en.nucleo, intercambio::Tarea::dibujarFOR);
    ASSERT_EQ(en.dibujos.ventanas.size(), 1u);
    // The refused windows used up no number: the first one accepted is still number 1.
    EXPECT_EQ(en.dibujos.ventanas[0]->caption, "T3 1");
}

TEST_F(Conductor, lasEtiquetasDeMenuPierdenElAcelerador) {
    // Replaces the label that the other captions show as "T3" by one with an ampersand, which must
    // not reach the caption.
    ASSERT_TRUE(escribe_clave(en.estado.rutaIdioma, QStringLiteral("Español"), "3", "&Dibujo").ok);
    ejecuta_tarea(en.nucleo, intercambio::Tarea::dibujarFDRT);
    ASSERT_EQ(en.dibujos.ventanas.size(), 1u);
    EXPECT_EQ(en.dibujos.ventanas[0]->caption, "Dibujo 1");
}

// One way for a run to fail, and how far it gets before it does. The flags tell which traces are
// allowed, from a problem found before anything is touched to an engine that ran and wrote
// nothing.
struct CasoFallo {
    const char* nombre;
    intercambio::Tarea tarea;
    void (*prepara)(EntornoNucleo&);
    const char* nombrado;  // what the message names; nullptr: no message
    bool motorLlamado;
    // A failed drawing may still open a results window, when the engine left a note in "Res"; the
    // expected count then goes up by one.
    bool ventanaResultados;
    bool datIntacto;             // "Dat" keeps its bytes
    bool menusQuietos;           // the menus are never toggled
    bool nombraCarpeta = false;  // the message names the program folder
    // Status panel 3 afterwards: "Calculation failed" once the engine was called, as it was
    // for a problem found before.
    const char* panel = "antes";
};

// Each row makes a run fail and then makes a good one on the same fixture, so a failure that
// leaves the driver blocked shows up at once. What a row breaks has to be put back at the end of
// the loop.
TEST_F(Conductor, unaCorridaFallidaNoDejaRastro) {
    const CasoFallo casos[] = {
        {"library missing", intercambio::Tarea::calcularCompleto,
         [](EntornoNucleo& e) {
             e.motores.motores.erase({"Tovin", "Tovin"});
         },
         "libTovin.so", false, false, false, false, false, "T303"},
        {"entry point missing", intercambio::Tarea::calcularCompleto,
         [](EntornoNucleo& e) { e.nucleo.tablaMotores.motor(1).puntoEntrada = QStringLiteral("Otro"); }, "Otro", false,
         false, false, false, false, "T303"},
        {"engine writes nothing", intercambio::Tarea::calcularCompleto,
         [](EntornoNucleo& e) {
             // Results of an earlier run are already in the folder. If they were not discarded
             // before the engine is called, its silence would pass for a good run showing the old
             // text.
             prueba::escribeBytes(e.archivo("Res"), "de antes\r\n");
             g_res.clear();
         },
         "", true, false, false, false, true, "T303"},
        {"drawing with only a note", intercambio::Tarea::dibujarFDRT,
         [](EntornoNucleo&) {
             // The engine explains itself in "Res" and writes no drawing. The note is shown in a
             // results window, so no message appears, but the panel still says that the run
             // failed.
             g_res = " *** nota\r\n";
             g_dib.clear();
         },
         nullptr, true, true, false, false, false, "T303"},
        {"drawing, nothing written", intercambio::Tarea::dibujarFDRT,
         [](EntornoNucleo&) {
             g_res.clear();
             g_dib.clear();
         },
         "", true, false, false, false, true, "T303"},
        {"PSO rows do not match the flags", intercambio::Tarea::calcularCompleto,
         [](EntornoNucleo& e) {
             // The order matters: the first call leaves a one-row coefAlfa and the method PSO, and
             // ponAtomo then makes the atom lithium without touching either. The flags ask for 2
             // alpha electrons where the matrix has 1 row, which is found before "Dat" is written.
             ponHidrogenoPSO(e.estado, false);
             ponAtomo(e.estado, 3, {2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
             e.estado.nElecAlfa = 2;
             e.estado.nElecBeta = 1;
             e.estado.atomoActual.coefBeta.recrea(1, 1);
         },
         "coefAlfa", false, false, true, true},
        {"Dat cannot be written", intercambio::Tarea::calcularCompleto,
         [](EntornoNucleo& e) {
             // A folder with the name of the file makes the writing fail for any user, while
             // taking away permissions would not stop an administrator.
             QFile::remove(e.archivo("Dat"));
             QDir(e.carpeta()).mkdir("Dat");
         },
         "Dat", false, false, false, true},
        {"a task of no menu", intercambio::Tarea::calcularCoeficientes, [](EntornoNucleo&) {}, nullptr, false, false,
         true, true},
    };
    for (const CasoFallo& c : casos) {
        SCOPED_TRACE(c.nombre);
        EntornoNucleo& e = en;
        // Read anew for each row, because the good run that ends the row before opened a window of
        // its own.
        const int resultados = e.estado.numResultados;
        const int dibujos = e.estado.numDibujos;
        // Written before prepara, since one row replaces this file by a folder.
        prueba::escribeBytes(e.archivo("Dat"), "viejo\r\n");
        c.prepara(e);
        const DatosAtomo antes = e.estado.atomoActual;
        g_llamadas.clear();
        e.ui.mensajes.clear();
        e.ui.cursores.clear();
        // Connected after prepara, so that only changes made during the run are counted.
        QSignalSpy cambiosMenus(&e.estado.menus, &EstadoMenus::cambiado);

        ejecuta_tarea(e.nucleo, c.tarea);

        EXPECT_EQ(g_llamadas.size(), c.motorLlamado ? 1u : 0u) << c.nombre;
        if (c.nombrado) {
            ASSERT_EQ(e.ui.mensajes.size(), 1u) << c.nombre;
            EXPECT_TRUE(e.ui.mensajes[0].texto.contains(c.nombrado))
                << c.nombre << ": " << e.ui.mensajes[0].texto.toStdString();
            if (c.nombraCarpeta) {
                EXPECT_EQ(e.ui.mensajes[0].texto, e.nucleo.mensaje(600).arg(QDir::toNativeSeparators(e.carpeta())))
                    << c.nombre << ": " << e.ui.mensajes[0].texto.toStdString();
            }
        } else {
            EXPECT_TRUE(e.ui.mensajes.empty()) << c.nombre;
        }
        // The number of drawings is unchanged in every row, including the two that ask for a
        // drawing.
        compruebaSinRastro(resultados + (c.ventanaResultados ? 1 : 0), dibujos, c.panel);
        if (c.ventanaResultados) {
            EXPECT_EQ(e.resultados.ventanas.back()->texto(), " *** nota\n");
        }
        if (c.datIntacto) {
            EXPECT_EQ(dat(), "viejo\r\n") << c.nombre;
        }
        if (c.menusQuietos) {
            EXPECT_EQ(cambiosMenus.count(), 0) << c.nombre;
        }
        // This holds for a task the driver doesn't know: it returns before touching the pointer or
        // the atom, whose task and scope stay as they were.
        if (!c.motorLlamado && !c.nombrado) {
            EXPECT_TRUE(e.ui.cursores.empty());
            EXPECT_EQ(e.estado.atomoActual, antes);
        }

        // The process goes on: a later good run works.
        QDir(e.carpeta()).rmdir("Dat");
        // Puts back what the rows changed: the engine table, the erased engine, the atom, its
        // method and the bytes the fakes write. A new row that alters anything else needs its own
        // line here.
        e.nucleo.tablaMotores = TablaMotores::estandar();
        e.motores.motores[{"Tovin", "Tovin"}] = motorFalso<0>;
        ponAtomo(e.estado, 6, kCarbono);
        e.estado.atomoActual.metodo = "IND";
        g_res = "resultado\r\n";
        g_dib = "dibujo\r\n";
        e.ui.mensajes.clear();
        ejecuta_tarea(e.nucleo, intercambio::Tarea::calcularCompleto);
        EXPECT_TRUE(e.ui.mensajes.empty()) << c.nombre;
        EXPECT_EQ(e.resultados.ventanas.back()->texto(), "resultado\n") << c.nombre;
        // The good run left its own text in the panel, and most rows expect a known one at the
        // start.
        e.ui.ponPanel3(QStringLiteral("antes"));
    }
}

TEST_F(Conductor, unCalculoQueTerminaEnNotaDeFalloSeDaPorFallido) {
    // The last line begins with " ***", which marks the run as failed although there are results
    // before it; the blank line in between doesn't matter.
    g_res = "ENERGIA\r\n   \r\n *** DAT, REGISTRO 12: -1.0\r\n";
    ejecuta_tarea(en.nucleo, intercambio::Tarea::calcularCompleto);
    // "antes" comes from SetUp. The run starts with T190 as usual but ends with T303 instead of
    // T192.
    EXPECT_EQ(en.ui.paneles, (QStringList{"antes", "T190", "T303"}));
    ASSERT_EQ(en.resultados.ventanas.size(), 1u);
    EXPECT_EQ(en.resultados.ventanas[0]->texto(), "ENERGIA\n   \n *** DAT, REGISTRO 12: -1.0\n");
    EXPECT_TRUE(en.ui.mensajes.empty());
}

// An engine port whose runs end as the runner reports an engine that crashed or was
// stopped at a limit.
class MotorRoto : public ResolutorMotores {
public:
    // Returns at once without writing a file; its text must reach the user unchanged.
    FinMotor corre(const QString&, const QString&, const QString&, Vigilancia&) override {
        return {FinMotor::Como::problema, QStringLiteral("roto")};
    }
};

// After such a run the status bar no longer shows the previous run's "Calculation
// finished": it says that the run failed, already while the message is read.
TEST_F(Conductor, unaCorridaRotaLoDiceEnLaBarraDeEstado) {
    MotorRoto roto;
    en.nucleo.puertos.motores = &roto;
    for (const intercambio::Tarea tarea : {intercambio::Tarea::calcularCompleto, intercambio::Tarea::dibujarFDRT}) {
        // The text a finished calculation leaves, as if a good run had just ended.
        en.ui.ponPanel3(QStringLiteral("T192"));
        en.ui.mensajes.clear();
        QString alAvisar;
        // Reads the panel while the message is being shown, because checking it after the run
        // couldn't tell whether the text changed before or after the message.
        en.ui.alMostrar = [this, &alAvisar] { alAvisar = en.ui.panel3(); };
        ejecuta_tarea(en.nucleo, tarea);
        ASSERT_EQ(en.ui.mensajes.size(), 1u);
        EXPECT_EQ(en.ui.mensajes[0].texto, "roto");
        EXPECT_EQ(alAvisar, "T303");
        compruebaSinRastro(0, 0, "T303");
    }
    // The function refers to alAvisar, which lived only inside the loop, so it must not stay
    // installed.
    en.ui.alMostrar = nullptr;
}

// An engine port that, while its engine runs, asks for a second run by every way there is:
// the Tarea commands (an engine task and an angular drawing) and the coefficient run.
class MotorQuePideOtraCorrida : public ResolutorMotores {
public:
    explicit MotorQuePideOtraCorrida(EntornoNucleo& en) : m_en(en) {}
    // Runs inside the outer run. It takes note of the input, the menus and the task, tries the
    // other runs, and compares before writing "Res" so that the outer run can end well.
    FinMotor corre(const QString&, const QString&, const QString& carpeta, Vigilancia&) override {
        ++llamadas;
        const QByteArray dat = prueba::leeBytes(carpeta + "/Dat");
        const std::array<bool, 4> menusAntes = menus(m_en.estado);
        const QString tarea = m_en.estado.atomoActual.tarea;
        for (const intercambio::Tarea t : {intercambio::Tarea::calcularOrbital, intercambio::Tarea::dibujarFDAOP})
            ejecuta_tarea(m_en.nucleo, t);
        {
            // A step is also used directly, because its return value gives the reason for the
            // refusal, which ejecuta_tarea doesn't return.
            PasoMotor otro(m_en.nucleo);
            rechazo = otro.corre(m_en.nucleo.tablaMotores.motor(5), VarianteDatos::coeficientes, {carpeta + "/COF"});
            sinFin = !otro.mensajeFin().has_value();
        }
        // "Dib" must not exist: an angular drawing writes it without calling an engine, so the
        // file would be the only sign that the drawing had been let through.
        intactos = prueba::leeBytes(carpeta + "/Dat") == dat && menus(m_en.estado) == menusAntes &&
                   m_en.estado.atomoActual.tarea == tarea && !QFileInfo::exists(carpeta + "/Dib");
        prueba::escribeBytes(carpeta + "/Res", "resultado\r\n");
        return {};
    }
    // A second run that got through to the engine would call corre again, so this number must grow
    // by one for each outer run.
    int llamadas = 0;
    std::optional<QString> rechazo;
    bool sinFin = false;
    bool intactos = false;

private:
    EntornoNucleo& m_en;
};

// One run at a time: a run asked for while another goes on starts nothing at all, at once,
// and touches neither the input, the menus nor the task; the run under way ends as usual,
// and the next run starts.
TEST_F(Conductor, unaCorridaEnCursoRechazaCualquierOtra) {
    MotorQuePideOtraCorrida motor(en);
    en.nucleo.puertos.motores = &motor;
    // Any "Dib" already there would be mistaken for the work of the refused drawing.
    QFile::remove(en.archivo("Dib"));
    ejecuta_tarea(en.nucleo, intercambio::Tarea::calcularCompleto);
    EXPECT_EQ(motor.llamadas, 1);
    EXPECT_EQ(motor.rechazo, std::optional<QString>(en.nucleo.mensaje(371)));
    EXPECT_TRUE(motor.sinFin);
    EXPECT_TRUE(motor.intactos);
    EXPECT_TRUE(en.ui.mensajes.empty());
    ASSERT_EQ(en.resultados.ventanas.size(), 1u);
    // The turn is free again once the task returns; the run after it depends on that.
    EXPECT_FALSE(TurnoCorrida::ocupado());
    ejecuta_tarea(en.nucleo, intercambio::Tarea::calcularCompleto);
    EXPECT_EQ(motor.llamadas, 2);
    EXPECT_EQ(en.resultados.ventanas.size(), 2u);
}

// The stub engine, copied into the program folder and loaded for real.
class ConductorReal : public Conductor {
protected:
    void SetUp() override {
        Conductor::SetUp();
        // The library file is "lib", the name and ".so", so the copy must be called
        // libStubEngine.so for the table's "StubEngine" to find it.
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEX_STUB_LIBRARY), en.archivo("libStubEngine.so")));
        m_resolutor = std::make_unique<ResolutorCargador>(QStringList{en.carpeta()});
        en.nucleo.puertos.motores = m_resolutor.get();
        en.nucleo.tablaMotores.motor(1) = {QStringLiteral("StubEngine"), QStringLiteral("StubEngine")};
    }
    // The port holds only a plain pointer to it, so it has to live as long as tasks are run.
    std::unique_ptr<ResolutorCargador> m_resolutor;
};

// The engine counts its calls in what it writes. The numbers 1, 2 and 3 across two calculations
// and a drawing show that one loaded copy serves them all.
TEST_F(ConductorReal, cargaElMotorUnaVezYSeRecuperaDeLosFallos) {
    ejecuta_tarea(en.nucleo, intercambio::Tarea::calcularCompleto);
    ejecuta_tarea(en.nucleo, intercambio::Tarea::calcularCompleto);
    ASSERT_EQ(en.resultados.ventanas.size(), 2u);
    EXPECT_EQ(en.resultados.ventanas[0]->texto(), "llamada 1\n");
    EXPECT_EQ(en.resultados.ventanas[1]->texto(), "llamada 2\n");
    ejecuta_tarea(en.nucleo, intercambio::Tarea::dibujarFOR);
    ASSERT_EQ(en.dibujos.ventanas.size(), 1u);
    EXPECT_EQ(en.dibujos.ventanas[0]->bytesLeidos, "dibujo 3\r\n");

    const struct {
        const char* nombre;
        EntradaMotor motor;
        // In the last case the library and entry point are those of the good runs, and only the
        // units differ: with "Angs" this engine writes nothing.
        const char* unidades;
        QString nombrado;
    } casos[] = {
        {"library missing", {"NoExiste", "NoExiste"}, "Bohr", en.carpeta() + "/libNoExiste.so"},
        {"entry point missing", {"StubEngine", "Otro"}, "Bohr", "Otro"},
        {"nothing written", {"StubEngine", "StubEngine"}, "Angs", QDir::toNativeSeparators(en.carpeta())},
    };
    for (const auto& c : casos) {
        en.nucleo.tablaMotores.motor(1) = c.motor;
        en.estado.atomoActual.unidades = c.unidades;
        en.ui.mensajes.clear();
        en.ui.ponPanel3(QStringLiteral("antes"));
        ejecuta_tarea(en.nucleo, intercambio::Tarea::calcularCompleto);
        ASSERT_EQ(en.ui.mensajes.size(), 1u) << c.nombre;
        EXPECT_TRUE(en.ui.mensajes[0].texto.contains(c.nombrado))
            << c.nombre << ": " << en.ui.mensajes[0].texto.toStdString();
        // Two results and one drawing are those of the good runs above; the failures add none.
        compruebaSinRastro(2, 1, "T303");
    }
}

// The real hydrogen-like engine on a file system that fills up while it writes: the
// driver says the results could not be written, naming the folder, and opens no window.
TEST_F(Conductor, unDiscoLlenoSeDiceYNoSeMuestra) {
    ResolutorCargador resolutor{QStringList{QStringLiteral(QUORVEX_PROGRAM_DIR)}};
    en.nucleo.puertos.motores = &resolutor;
    en.estado.atomoActual.metodo = "IND";
    {
        // The limit holds only inside these braces, so the run after them can write its results in
        // full.
        prueba::LimiteTamano limite(1024);
        ejecuta_tarea(en.nucleo, intercambio::Tarea::calcularCompleto);
    }
    ASSERT_EQ(en.ui.mensajes.size(), 1u);
    EXPECT_EQ(en.ui.mensajes[0].texto, "T600 " + QDir::toNativeSeparators(en.carpeta()));
    compruebaSinRastro(0, 0, "T303");

    en.ui.mensajes.clear();
    ejecuta_tarea(en.nucleo, intercambio::Tarea::calcularCompleto);
    EXPECT_TRUE(en.ui.mensajes.empty());
    ASSERT_EQ(en.resultados.ventanas.size(), 1u);
    EXPECT_TRUE(
        en.resultados.ventanas[0]->texto().contains(QString(39, QLatin1Char('<')) + QString(39, QLatin1Char('>'))));
}

// A results file far larger than an engine writes is refused at once, with a message.
TEST_F(Conductor, unosResultadosDesmesuradosSeRechazan) {
    // One byte above the limit, the smallest size that has to be refused.
    g_res = QByteArray(kTamanoMaximoResultados + 1, ' ');
    ejecuta_tarea(en.nucleo, intercambio::Tarea::calcularCompleto);
    ASSERT_EQ(en.ui.mensajes.size(), 1u);
    EXPECT_EQ(en.ui.mensajes[0].texto, "T271 " + en.archivo("Res") + " 16");
    compruebaSinRastro(0, 0, "T303");
}

// Links named like the exchange files are replaced, never written through or emptied
// through: what they pointed at keeps its bytes.
TEST_F(Conductor, losEnlacesConNombreDeIntercambioSeReemplazan) {
    QTemporaryDir fuera;
    // A link can't be created over an existing file, so this must come before any run in the
    // folder.
    for (const char* nombre : {"Dat", "Res", "Dib"}) {
        prueba::escribeBytes(fuera.filePath(nombre), "intacto");
        ASSERT_TRUE(QFile::link(fuera.filePath(nombre), en.archivo(nombre)));
    }
    // A drawing with an engine uses all three names: the driver writes "Dat" and the fake engine
    // writes "Res" and "Dib".
    ejecuta_tarea(en.nucleo, intercambio::Tarea::dibujarFDRT);
    ASSERT_EQ(en.dibujos.ventanas.size(), 1u);
    EXPECT_EQ(en.dibujos.ventanas[0]->bytesLeidos, "dibujo\r\n");
    for (const char* nombre : {"Dat", "Res", "Dib"}) {
        EXPECT_FALSE(QFileInfo(en.archivo(nombre)).isSymLink()) << nombre;
        EXPECT_EQ(prueba::leeBytes(fuera.filePath(nombre)), "intacto") << nombre;
    }
}

// The run-step driver of another process over the same folder.
class OtroProceso {
public:
    explicit OtroProceso(const QStringList& argumentos) {
        // QProcess belongs with an application object, so one is made the first time a test needs
        // it, unless there is one already.
        if (!QCoreApplication::instance()) {
            // QCoreApplication keeps references to these arguments, so they must outlive the
            // constructor.
            static int argc = 1;
            static char nombre[] = "conductor_test";
            static char* argv[] = {nombre, nullptr};
            new QCoreApplication(argc, argv);
        }
        m_proceso.start(QStringLiteral(QUORVEX_CORREDOR), argumentos);
    }
    ~OtroProceso() {
        // Waiting after the kill makes sure that no process is still using the folder when the
        // test deletes it.
        m_proceso.kill();
        m_proceso.waitForFinished();
    }
    OtroProceso(const OtroProceso&) = delete;
    OtroProceso& operator=(const OtroProceso&) = delete;

    // The first line the process prints.
    QByteArray linea(int milisegundos) {
        // Looks for a buffered line before waiting, as it may have arrived already. The bound
        // applies to each wait for more bytes, not to the whole line; when a wait fails, what has
        // been read so far is returned.
        while (!m_proceso.canReadLine() && m_proceso.waitForReadyRead(milisegundos)) {}
        return m_proceso.readLine().trimmed();
    }
    // Killed as a user ends a program that hangs: it cleans nothing up.
    void mata() {
        // Waits until the process is really gone, since a lock can be taken over only from one
        // that no longer runs.
        m_proceso.kill();
        m_proceso.waitForFinished();
    }
    QProcess& proceso() { return m_proceso; }

private:
    QProcess m_proceso;
};

// While another process runs in the folder, the run waits and says so in the status bar,
// gives up at its bound with a message and leaves nothing behind; the lock that a killed
// process leaves is taken over.
TEST_F(Conductor, unaCarpetaOcupadaSeEsperaYUnCerrojoAbandonadoSeToma) {
    using namespace std::chrono_literals;
    OtroProceso otro({en.carpeta(), QStringLiteral("retiene")});
    // The process starts on its own time. Without waiting for this line, the run below could take
    // the folder first and would not find it busy.
    ASSERT_EQ(otro.linea(30000), "tomada");
    // The four menus as each change left them, with the status bar's text then.
    std::vector<std::pair<std::array<bool, 4>, QString>> cambios;
    // Declared after cambios, so it is destroyed first and ends the connection before the list it
    // fills goes away.
    QObject contexto;
    QObject::connect(&en.estado.menus, &EstadoMenus::cambiado, &contexto,
                     [&] { cambios.emplace_back(menus(en.estado), en.ui.panel3()); });
    {
        PasoMotor paso(en.nucleo);
        // Short waits, so that the refusal comes in a fraction of a second.
        paso.esperas = {50ms, 500ms};
        const auto problema =
            paso.corre(en.nucleo.tablaMotores.para(en.estado), VarianteDatos::normal, {en.archivo("Res")});
        ASSERT_TRUE(problema.has_value());
        EXPECT_TRUE(problema->startsWith("T273 " + en.carpeta() + " 0 ")) << problema->toStdString();
        EXPECT_TRUE(en.ui.paneles.contains("T272"));
        EXPECT_EQ(en.ui.panel3(), "antes");
        EXPECT_TRUE(g_llamadas.empty());
        // The input is written only once the folder is taken, because until then "Dat" may belong
        // to the other process.
        EXPECT_FALSE(QFileInfo::exists(en.archivo("Dat")));
    }
    compruebaSinRastro(0, 0);
    // While it waited, the menus were off as they are for a run.
    const std::pair<std::array<bool, 4>, QString> esperando{{false, true, true, false}, "T272"};
    EXPECT_NE(std::find(cambios.begin(), cambios.end(), esperando), cambios.end());

    // The killed process had no chance to remove its lock, so the next step finds it still there.
    otro.mata();
    PasoMotor paso(en.nucleo);
    paso.esperas = {50ms, 10s};
    EXPECT_EQ(paso.corre(en.nucleo.tablaMotores.para(en.estado), VarianteDatos::normal, {en.archivo("Res")}),
              std::nullopt);
    // The only call is that of the second step; the one that gave up never reached the engine.
    EXPECT_EQ(g_llamadas.size(), 1u);
}

// Three workbench processes on one folder, each running its own atom a few hundred times
// with the real engines (one of them the orbital-product coefficient run): each gets only
// its own results, and no message.
TEST(CarpetaCompartida, cadaProcesoRecibeSoloSusResultados) {
    QTemporaryDir carpeta;
    ASSERT_TRUE(
        QFile::copy(QStringLiteral(QUORVEX_SOURCE_DIR "/resources/idioma.lng"), carpeta.filePath("idioma.lng")));
    const struct {
        const char* modo;
        const char* z;
        int veces;
    } procesos[] = {{"IND", "54", 200}, {"STO", "10", 200}, {"COF", "1", 100}};
    // Held by pointer because OtroProceso can't be copied. All three are started before the first
    // is waited for, so that their runs overlap.
    std::vector<std::unique_ptr<OtroProceso>> corriendo;
    for (const auto& p : procesos)
        corriendo.push_back(
            std::make_unique<OtroProceso>(QStringList{carpeta.path(), p.modo, p.z, QString::number(p.veces)}));
    // The whole output must be this one line; any other text makes the match fail and is shown.
    const QRegularExpression cuentas(QStringLiteral("^propios (\\d+) ajenos (\\d+) faltan (\\d+) errores (\\d+)$"));
    for (std::size_t i = 0; i < corriendo.size(); ++i) {
        QProcess& p = corriendo[i]->proceso();
        ASSERT_TRUE(p.waitForFinished(100000)) << procesos[i].modo;
        const QString salida = QString::fromLocal8Bit(p.readAllStandardOutput()).trimmed();
        const QRegularExpressionMatch m = cuentas.match(salida);
        ASSERT_TRUE(m.hasMatch()) << salida.toStdString() << p.readAllStandardError().toStdString();
        EXPECT_EQ(m.captured(1).toInt(), procesos[i].veces) << procesos[i].modo;
        EXPECT_EQ(m.captured(2).toInt(), 0) << procesos[i].modo << " foreign results";
        EXPECT_EQ(m.captured(3).toInt(), 0) << procesos[i].modo << " missing results";
        EXPECT_EQ(m.captured(4).toInt(), 0)
            << procesos[i].modo << " messages: " << p.readAllStandardError().toStdString();
    }
    // Every process let go of the folder, so no lock file remains.
    EXPECT_FALSE(QFileInfo::exists(carpeta.filePath(kCerrojoCalculo)));
}

}  // namespace
}  // namespace quorvex
