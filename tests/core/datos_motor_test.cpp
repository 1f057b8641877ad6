/*
 * Checks the engine input that is built from a workbench state: its exact bytes, the records that
 * depend on method and basis, and the inputs that are refused. Each test starts from a state
 * filled by preparaEstado, adds an atom and basis through a fixture such as carbonoUHFUsuario,
 * then changes the few fields under test. From there lineasDe gives the records in memory, while
 * prepara_y_escribe_datos writes them to a temporary file that is compared byte by byte. The last
 * tests run compruebaEntradaMotor, which reports an unusable state by naming the offending item.
 * Records are addressed by position, so a record added or moved in the format shifts the indexes
 * in many tests.
 */
#include "datos_motor.h"

#include <cmath>
#include <limits>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "atomo_prueba.h"
#include "datos_preparados.h"
#include "idioma_prueba.h"
#include "locale_coma.h"
#include "opciones_prueba.h"

namespace quorvex {
namespace {

using intercambio::OpcionImpresion;
using prueba::kCarbono;
using prueba::Ocupaciones;
using prueba::ponAtomo;

// The print-options line, from the option list.
QString lineaOpciones(std::initializer_list<OpcionImpresion> marcadas = {}) {
    return QString::fromStdString(prueba::linea_opciones(marcadas));
}
QString lineaTodasOpciones() { return QString::fromStdString(prueba::linea_todas_opciones()); }

// A state with the test language file, the atom defaults and the Hartree-Fock defaults.
void preparaEstado(EstadoWorkbench& e) {
    // Only the path is stored here. A test may still replace it after this call, as
    // registroDeMetodoSegunLaBase does, and the caption then comes from the new file.
    e.rutaIdioma = prueba::rutaIdiomaPrueba();
    e.idiomaActual = QStringLiteral("Español");
    e.aplicaDefectosAtomo();
    // The UHF tests expect the settings record "100  1E-07  0  0" without setting those values
    // themselves, so a changed default shows up as a failure in all of them.
    e.aplicaDefectosHF();
}

// Replaces the whole list. ListaBase is indexed from 1 here, and each function's indice is set to
// its position, so the indice of the functions passed in is overwritten. Error texts use the same
// numbering: fb[2] is reported as fbUHF(2).
void ponLista(ListaBase& lista, std::initializer_list<FuncionBase> funciones) {
    lista.redimensiona(static_cast<int>(funciones.size()));
    int k = 1;
    for (FuncionBase f : funciones) {
        f.indice = static_cast<std::int16_t>(k);
        lista[k++] = f;
    }
}

// Leaves indice alone, because ponLista assigns it. The arguments are in the order of a function
// record: fb(1, 1.57, 2) is expected as "1  1.57  2".
FuncionBase fb(double pot_r, double alfa, int ang) {
    FuncionBase f;
    f.pot_r = pot_r;
    f.alfa = alfa;
    f.ang = static_cast<std::int16_t>(ang);
    return f;
}

// Ends every record with CR LF, the last one included, and encodes it as Latin-1, one byte per
// character.
QByteArray archivoDe(const QStringList& lineas) {
    QByteArray b;
    for (const QString& l : lineas) b += l.toLatin1() + "\r\n";
    return b;
}

// Prepares the state and returns its records without their line ends. Since e is passed by
// reference and prepared, its occupation flags may differ afterwards. The checks are EXPECT
// because the ASSERT macros need a function that returns void; after a failure the test goes on,
// so callers that index far into the list should assert its size first.
QStringList lineasDe(EstadoWorkbench& e, VarianteDatos v = VarianteDatos::normal) {
    const ContenidoDatos c = prepara_y_contenido_datos(e, v);
    EXPECT_FALSE(c.error) << c.error.value_or(QString()).toStdString();
    EXPECT_TRUE(c.bytes.endsWith("\r\n"));
    QStringList l = QString::fromLatin1(c.bytes).split(QStringLiteral("\r\n"));
    // The text ends in CR LF, so the split leaves an empty string after the last record. Without
    // this, l.last() would not be the print-options record and every size would be one too high.
    l.removeLast();
    return l;
}

QStringList repite(const QString& linea, int veces) {
    QStringList l;
    for (int i = 0; i < veces; ++i) l.append(linea);
    return l;
}

// A flags record holds 27 flags, so the ones spelled out in inicio plus ceros must add up to 27: "
// 1 1 1 1 " goes with 23 and " 1 1 " with 25. inicio has to end in a space, as each zero brings
// only its trailing one.
QString banderas(const QString& inicio, int ceros) { return inicio + QStringLiteral("0 ").repeated(ceros); }

// Records 2 to 7 of a neutral carbon atom: unit, atomic number, charge, excited-state flag, task
// and scope. The spacing differs between records and is part of the format: the charge is " 0 "
// but the flag is " 0". It must stay defined above kDorados, which copies it while the globals are
// initialized in order.
const QStringList kCabeceraCarbono{"Bohr", " 6 ", " 0 ", " 0", "CALCULAR ENERGIA", "ATOMO COMPLETO"};

// Carbon with a user list: basepred is false, so N comes from nfbmod and not from nfb. The list
// holds exactly five functions, which lets a test make it too short just by raising nfbmod to 6.
void carbonoUHFUsuario(EstadoWorkbench& e) {
    ponAtomo(e, 6, kCarbono);
    e.atomoActual.metodo = "UHF";
    e.baseHartreeFock.basepred = false;
    e.baseHartreeFock.tipobase = 4;
    e.baseHartreeFock.nfbmod = 5;
    ponLista(e.baseHartreeFock.fb, {fb(0, 5.67, 0), fb(1, 1.61, 0), fb(1, 1.57, 1), fb(1, 1.57, 2), fb(1, 1.57, 3)});
}

// Carbon with code 3 and ten functions, counted by nfb. It leaves basepred as preparaEstado set
// it.
void carbonoUHFDobleZeta(EstadoWorkbench& e) {
    ponAtomo(e, 6, kCarbono);
    e.atomoActual.metodo = "UHF";
    e.baseHartreeFock.tipobase = 3;
    e.baseHartreeFock.nfb = 10;
    ponLista(e.baseHartreeFock.fb,
             {fb(0, 7.52232, 0), fb(1, 1.83068, 0), fb(1, 2.73045, 1), fb(1, 2.73045, 2), fb(1, 2.73045, 3),
              fb(0, 5.12306, 0), fb(1, 1.15282, 0), fb(1, 1.25656, 1), fb(1, 1.25656, 2), fb(1, 1.25656, 3)});
}

// The smallest PSO state: one alpha electron, one function and a 1 by 1 coefficient matrix.
// nElecAlfa, the matrix rows and the flags have to agree, and so do the matrix columns and N; the
// refusal cases break one of these at a time.
void hidrogenoPSO(EstadoWorkbench& e) {
    ponAtomo(e, 1, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    e.atomoActual.metodo = "PSO";
    e.baseProductoOrbitales.nfb = 1;
    ponLista(e.baseProductoOrbitales.fb, {fb(0, 1, 0)});
    e.nElecAlfa = 1;
    e.atomoActual.coefAlfa.recrea(1, 1);
    e.atomoActual.coefAlfa(1, 1) = 1;
}

// One golden file. prepara is a plain function pointer, so a lambda used for it cannot capture
// anything. It runs on a fresh state after preparaEstado, and lineas holds the complete expected
// file without line ends.
struct CasoDorado {
    const char* nombre;
    void (*prepara)(EstadoWorkbench&);
    QStringList lineas;
};

// The three layouts covered differ after the seven leading records. IND and STO go on with 11
// shell occupations, 18 records in all. UHF has two flag records, basis code, N, the N functions,
// settings and print options, 13 + N in all. PSO has no settings record and puts one coefficient
// row per occupied flag before the print options.
const CasoDorado kDorados[] = {
    {"carbon IND", [](EstadoWorkbench& e) { ponAtomo(e, 6, kCarbono); },
     QStringList{"IND"} + kCabeceraCarbono + repite(" 2 ", 3) + repite(" 0 ", 8)},
    {"carbon STO",
     [](EstadoWorkbench& e) {
         ponAtomo(e, 6, kCarbono);
         e.atomoActual.metodo = "STO";
     },
     QStringList{"STO"} + kCabeceraCarbono + repite(" 2 ", 3) + repite(" 0 ", 8)},
    {"carbon UHF user list", carbonoUHFUsuario,
     QStringList{"UHF (T184)"} + kCabeceraCarbono +
         QStringList{banderas(" 1 1 1 1 ", 23), banderas(" 1 1 ", 25), " 4 ", " 5 ", "0  5.67  0", "1  1.61  0",
                     "1  1.57  1", "1  1.57  2", "1  1.57  3", "100  1E-07  0  0", lineaOpciones()}},
    {"carbon UHF double zeta", carbonoUHFDobleZeta,
     QStringList{"UHF (T136)"} + kCabeceraCarbono +
         QStringList{banderas(" 1 1 1 1 ", 23), banderas(" 1 1 ", 25), " 3 ", " 10 ", "0  7.52232  0", "1  1.83068  0",
                     "1  2.73045  1", "1  2.73045  2", "1  2.73045  3", "0  5.12306  0", "1  1.15282  0",
                     "1  1.25656  1", "1  1.25656  2", "1  1.25656  3", "100  1E-07  0  0", lineaOpciones()}},
    {"hydrogen PSO", hidrogenoPSO,
     QStringList{"PSO", "Bohr", " 1 ", " 0 ", " 0", "CALCULAR ENERGIA", "ATOMO COMPLETO", banderas(" 1 ", 26),
                 banderas(" ", 27), " 1 ", " 1 ", "0  1  0", "1", lineaOpciones()}},
    {"hydrogen PSO, user list of none",
     [](EstadoWorkbench& e) {
         // With basepred false, N is nfbmod = 0 although nfb is still 1 and the list has a
         // function. No function record is written, but the one alpha electron still gets its
         // coefficient row, which is an empty record as it has no columns.
         hidrogenoPSO(e);
         e.baseProductoOrbitales.basepred = false;
         e.baseProductoOrbitales.tipobase = 4;
         e.baseProductoOrbitales.nfbmod = 0;
     },
     QStringList{"PSO", "Bohr", " 1 ", " 0 ", " 0", "CALCULAR ENERGIA", "ATOMO COMPLETO", banderas(" 1 ", 26),
                 banderas(" ", 27), " 4 ", " 0 ", "", lineaOpciones()}},
};

// Every golden file is checked in the "C" locale and in one with a decimal comma.
class DatDorado : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        if (GetParam() && !m_locale.activa()) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    }

private:
    prueba::LocaleComa m_locale;
};

TEST_P(DatDorado, archivosCompletos) {
    QTemporaryDir carpeta;
    // All cases write to the same path, so each file must replace the previous one completely. The
    // ten-function UHF file is followed by the shorter PSO one, and any bytes left over would
    // break the comparison.
    for (const CasoDorado& c : kDorados) {
        EstadoWorkbench e;
        preparaEstado(e);
        c.prepara(e);
        const QString ruta = carpeta.filePath("Dat");
        const ResultadoEscritura r = prepara_y_escribe_datos(e, ruta);
        ASSERT_TRUE(r.ok) << c.nombre << ": " << r.error.toStdString();
        EXPECT_EQ(prueba::leeBytes(ruta), archivoDe(c.lineas)) << c.nombre;
    }
}

INSTANTIATE_TEST_SUITE_P(Locales, DatDorado, ::testing::Values(false, true));

TEST(EscribeDatos, cargasOcupacionesYEstadoExcitado) {
    struct {
        const char* nombre;
        int z;
        Ocupaciones o;
        int carga;
        // Record 4 is the charge, record 5 the excited-state flag, and the shells begin at record
        // 8, so 3d, the sixth shell, is record 13.
        int linea;  // 1-based
        // A number of zero or more has a leading space where a negative one has its sign: 10 gives
        // " 10 " and -10 gives "-10 ". The excited flag is 1 for neutral carbon as 2s1 2p3, but 0
        // for the same shells with a charge of 1, and 0 for niobium as 4d4 5s1.
        const char* esperado;
    } casos[] = {
        {"+10", 20, {2, 2, 6, 0, 0, 0, 0, 0, 0, 0, 0}, 10, 4, " 10 "},
        {"-10", 20, {2, 2, 6, 2, 6, 10, 2, 0, 0, 0, 0}, -10, 4, "-10 "},
        {"3d holding 10", 30, {2, 2, 6, 2, 6, 10, 2, 0, 0, 0, 0}, 0, 13, " 10 "},
        {"excited carbon", 6, {2, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0}, 0, 5, " 1"},
        {"ion", 6, {2, 1, 3, 0, 0, 0, 0, 0, 0, 0, 0}, 1, 5, " 0"},
        {"Nb 4d4 5s1", 41, prueba::capas4d5s(4, 1), 0, 5, " 0"},
    };
    for (const auto& c : casos) {
        EstadoWorkbench e;
        preparaEstado(e);
        ponAtomo(e, c.z, c.o, c.carga);
        const QStringList l = lineasDe(e);
        ASSERT_EQ(l.size(), 18) << c.nombre;
        EXPECT_EQ(l[c.linea - 1], c.esperado) << c.nombre;
    }
}

// Marks in the state become the print-options record. In the UHF case two marks are enough to give
// the line with all options, and the scope text is copied into record 7 as it stands.
TEST(EscribeDatos, lineaDeImpresionYAlcance) {
    EstadoWorkbench e;
    preparaEstado(e);
    carbonoUHFUsuario(e);
    e.atomoActual.alcance = QStringLiteral("ORBITAL 3d");
    e.marcasImpresion.ponMarca(MarcaImpresion::mnurestot, true);
    e.marcasImpresion.ponMarca(MarcaImpresion::mnuh, true);
    QStringList l = lineasDe(e);
    EXPECT_EQ(l[6], "ORBITAL 3d");
    EXPECT_EQ(l.last(), lineaTodasOpciones());

    EstadoWorkbench f;
    preparaEstado(f);
    hidrogenoPSO(f);
    f.marcasImpresion.ponMarca(MarcaImpresion::mnux, true);
    EXPECT_EQ(lineasDe(f).last(), lineaOpciones({OpcionImpresion::momentos}));
    // The same state is written again after changing its marks, so the options must be worked out
    // anew on each call: the moments option has to vanish once its mark is cleared.
    f.marcasImpresion.ponMarca(MarcaImpresion::mnux, false);
    f.marcasImpresion.ponMarca(MarcaImpresion::mnuscf, true);  // written for "PSO" too
    EXPECT_EQ(lineasDe(f).last(), lineaOpciones({OpcionImpresion::scf}));
}

// Code 0 matches no caption of its own, so record 1 falls back to text 184, the one used for a
// user list. The code is still written as 0, and N stays 10 from nfb.
TEST(EscribeDatos, predefinidaConCodigoDesconocidoLlevaLineaDeMetodo) {
    EstadoWorkbench e;
    preparaEstado(e);
    carbonoUHFDobleZeta(e);
    e.baseHartreeFock.tipobase = 0;
    const QStringList l = lineasDe(e);
    EXPECT_EQ(l[0], "UHF (T184)");
    EXPECT_EQ(l.size(), 13 + 10);
    EXPECT_EQ(l[9], " 0 ");
}

// The caption depends on basepred before the code. A user list always takes text 184, even with
// codes 1 to 3, while a predefined one takes 134, 135 or 136 for those codes.
TEST(EscribeDatos, registroDeMetodoSegunLaBase) {
    QTemporaryDir carpeta;
    const QString idioma = carpeta.filePath("idioma.lng");
    // The file is written in Latin-1, where \xf1 is the ñ of the language name set by
    // preparaEstado. Text 134 ends in a space that must be kept, hence the expected "(1930) )".
    prueba::escribeBytes(idioma,
                         "[idioma]\r\nidioma=Espa\xf1ol\r\n[Espa\xf1ol]\r\n134=SZ de Slater (1930) \r\n"
                         "135=SZ de Clementi y Raimondi (1963)\r\n136=DZ\r\n184=Base del usuario\r\n");
    struct {
        bool predefinida;
        int codigo;
        const char* esperado;
    } casos[] = {
        {false, 1, "UHF (Base del usuario)"},
        {false, 2, "UHF (Base del usuario)"},
        {false, 3, "UHF (Base del usuario)"},
        {true, 1, "UHF (SZ de Slater (1930) )"},
        {true, 2, "UHF (SZ de Clementi y Raimondi (1963))"},
        {true, 3, "UHF (DZ)"},
    };
    for (const auto& c : casos) {
        EstadoWorkbench e;
        preparaEstado(e);
        e.rutaIdioma = idioma;
        carbonoUHFUsuario(e);
        e.baseHartreeFock.basepred = c.predefinida;
        e.baseHartreeFock.tipobase = static_cast<std::int16_t>(c.codigo);
        // The user list sets only nfbmod. The predefined cases count with nfb, so it needs a value
        // that the five functions can cover.
        e.baseHartreeFock.nfb = 5;
        EXPECT_EQ(lineasDe(e).first(), c.esperado) << c.predefinida << " " << c.codigo;
    }
}

// The writer names the basis set with the caption its caller passes: it reads no language
// file, so a missing one changes nothing. Only a UHF input's record 1 carries a caption.
TEST(EscribeDatos, laLeyendaDeLaBaseLlegaDelLlamador) {
    EstadoWorkbench e;
    preparaEstado(e);
    e.rutaIdioma = QStringLiteral("/no/existe/idioma.lng");
    carbonoUHFDobleZeta(e);
    e.baseHartreeFock.basepred = true;
    prepara_datos(e);
    EXPECT_EQ(claveLeyendaBase(e), intercambio::fila_base(3)->clave_caption);
    const ContenidoDatos c = contenido_datos(e, QStringLiteral("Leyenda dada"));
    ASSERT_FALSE(c.error);
    EXPECT_TRUE(c.bytes.startsWith("UHF (Leyenda dada)\r\n")) << c.bytes.left(40).toStdString();

    // The coefficients run writes a bare "UHF" as record 1, so it has no caption key even for a
    // UHF state. For STO the key is absent too, and a caption passed anyway is ignored.
    EXPECT_FALSE(claveLeyendaBase(e, VarianteDatos::coeficientes));
    e.atomoActual.metodo = "STO";
    EXPECT_FALSE(claveLeyendaBase(e));
    EXPECT_TRUE(contenido_datos(e, QStringLiteral("Leyenda dada")).bytes.startsWith("STO\r\n"));
}

// N counts the functions written; the rest of a longer list stays out of the file.
TEST(EscribeDatos, soloSeEscribenLasPrimerasNFunciones) {
    const QStringList funciones{"0  5.67  0", "1  1.61  0", "1  1.57  1"};
    // Both counts are set to different values in each case, so reading the wrong one gives a wrong
    // N: the user list must write nfbmod = 3 functions and the predefined one nfb = 2, out of the
    // five in the list.
    struct {
        bool predefinida;
        int nfb;
        int nfbmod;
        int n;
    } casos[] = {
        {false, 5, 3, 3},
        {true, 2, 5, 2},
    };
    for (const auto& c : casos) {
        EstadoWorkbench e;
        preparaEstado(e);
        carbonoUHFUsuario(e);
        e.baseHartreeFock.basepred = c.predefinida;
        e.baseHartreeFock.tipobase = c.predefinida ? 3 : 4;
        e.baseHartreeFock.nfb = static_cast<std::int16_t>(c.nfb);
        e.baseHartreeFock.nfbmod = static_cast<std::int16_t>(c.nfbmod);
        const QStringList l = lineasDe(e);
        ASSERT_EQ(l.size(), 13 + c.n) << c.predefinida;
        EXPECT_EQ(l[10], QStringLiteral(" %1 ").arg(c.n)) << c.predefinida;
        EXPECT_EQ(l.mid(11, c.n), funciones.mid(0, c.n)) << c.predefinida;
        EXPECT_EQ(l[11 + c.n], "100  1E-07  0  0") << c.predefinida;
    }
}

TEST(EscribeDatos, lasBanderasSalenDeLasCajasYLasMarcas) {
    EstadoWorkbench e;
    preparaEstado(e);
    carbonoUHFUsuario(e);
    e.atomoActual.ocupacionAlfa.fill(0);  // stale flags are never written
    // Carbon has two 2p electrons. With the mark left by the fixture both are alpha, giving four
    // alpha and two beta flags; with mark 2 they split into one of each spin, giving three and
    // three.
    e.arreglos.marca(GrupoArreglo::mnup2, 2);
    const QStringList l = lineasDe(e);
    EXPECT_EQ(l[7], banderas(" 1 1 1 ", 24));
    EXPECT_EQ(l[8], banderas(" 1 1 1 ", 24));
}

// The run takes N from baseProductoOrbitales.nfbmod whether the list is predefined or not.
TEST(EscribeDatos, corridaDeCoeficientes) {
    for (const bool predefinida : {false, true}) {
        EstadoWorkbench e;
        preparaEstado(e);
        ponAtomo(e, 6, kCarbono);
        e.atomoActual.metodo = "PSO";
        e.atomoActual.tarea = QStringLiteral("DIBUJAR FUNCION RADIAL");
        e.atomoActual.alcance = QStringLiteral("ORBITAL 2p");
        e.baseProductoOrbitales.basepred = predefinida;
        e.baseProductoOrbitales.tipobase = 4;
        e.baseProductoOrbitales.nfbmod = 2;
        e.baseProductoOrbitales.nfb = 3;
        ponLista(e.baseProductoOrbitales.fb, {fb(0, 5.67, 0), fb(1, 1.61, 0), fb(1, 1.57, 1)});
        e.marcasImpresion.ponMarca(MarcaImpresion::mnurestot, true);
        // This variant writes a UHF input from a PSO state. Method, task, scope and print options
        // are replaced in the output: the mnurestot mark set above has no effect. nfb is 3 so that
        // taking N from it would show.
        const QStringList l = lineasDe(e, VarianteDatos::coeficientes);
        const QStringList esperadas = QStringList{"UHF"} + kCabeceraCarbono.mid(0, 4) +
                                      QStringList{"CALCULAR COEFICIENTES",
                                                  "ATOMO COMPLETO",
                                                  banderas(" 1 1 1 1 ", 23),
                                                  banderas(" 1 1 ", 25),
                                                  " 4 ",
                                                  " 2 ",
                                                  "0  5.67  0",
                                                  "1  1.61  0",
                                                  "100  1E-07  0  0",
                                                  lineaOpciones()};
        EXPECT_EQ(l, esperadas) << predefinida;
        // The replacement values must stay in the output. If they were stored in the state, the
        // user's own task and scope would be lost after the run.
        EXPECT_EQ(e.atomoActual.tarea, "DIBUJAR FUNCION RADIAL");
        EXPECT_EQ(e.atomoActual.alcance, "ORBITAL 2p");
    }
}

// Lithium 1s2 2s1 has two alpha flags and one beta flag, so three coefficient rows follow the
// single function: 12 + 1 + 3 records. The matrix supplies only the first alpha row, and the
// writer fills the other two with zeros.
TEST(EscribeDatos, unaFilaPorBanderaConCerosDondeFaltanValores) {
    EstadoWorkbench e;
    preparaEstado(e);
    ponAtomo(e, 3, {2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    e.atomoActual.metodo = "PSO";
    e.baseProductoOrbitales.nfb = 1;
    ponLista(e.baseProductoOrbitales.fb, {fb(0, 1, 0)});
    e.atomoActual.coefAlfa.recrea(1, 1);
    e.atomoActual.coefAlfa(1, 1) = 0.5;
    const QStringList l = lineasDe(e);
    ASSERT_EQ(l.size(), 12 + 1 + 3);
    EXPECT_EQ(l[12], "0.5");
    EXPECT_EQ(l[13], "0");
    EXPECT_EQ(l[14], "0");  // the beta row of 1s
}

TEST(EscribeDatos, rechazaListasCortasYValoresNoFinitos) {
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("Dat");
    // The file exists beforehand with known content. A refused state must leave it untouched, so
    // the values have to be checked before the file is opened for writing.
    prueba::escribeBytes(ruta, "antes\r\n");
    struct {
        const char* nombre;
        void (*estropea)(EstadoWorkbench&);
        const char* item;
    } casos[] = {
        {"short list", [](EstadoWorkbench& e) { e.baseHartreeFock.nfbmod = 6; }, "fbUHF"},
        {"NaN exponent", [](EstadoWorkbench& e) { e.baseHartreeFock.fb[2].alfa = std::nan(""); }, "fbUHF(2).alfa"},
        {"infinite setting", [](EstadoWorkbench& e) { e.nivelConvergencia = std::numeric_limits<double>::infinity(); },
         "nivelConvergencia"},
    };
    for (const auto& c : casos) {
        EstadoWorkbench e;
        preparaEstado(e);
        carbonoUHFUsuario(e);
        c.estropea(e);
        const ResultadoEscritura r = prepara_y_escribe_datos(e, ruta);
        EXPECT_FALSE(r.ok) << c.nombre;
        EXPECT_TRUE(r.error.contains(c.item)) << c.nombre << ": " << r.error.toStdString();
        EXPECT_EQ(prueba::leeBytes(ruta), "antes\r\n") << c.nombre;
    }

    EstadoWorkbench e;
    preparaEstado(e);
    hidrogenoPSO(e);
    e.atomoActual.coefAlfa(1, 1) = std::nan("");
    const ResultadoEscritura r = prepara_y_escribe_datos(e, ruta);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains("coefAlfa(1, 1)")) << r.error.toStdString();
    EXPECT_EQ(prueba::leeBytes(ruta), "antes\r\n");
}

TEST(EscribeDatos, unFalloDeEscrituraDaElMotivo) {
    QTemporaryDir carpeta;
    // A directory with the name of the output file makes opening it fail on any platform, without
    // depending on permissions. The error must include the path.
    ASSERT_TRUE(QDir(carpeta.path()).mkdir("Dat"));
    EstadoWorkbench e;
    preparaEstado(e);
    const ResultadoEscritura r = prepara_y_escribe_datos(e, carpeta.filePath("Dat"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(carpeta.filePath("Dat"))) << r.error.toStdString();
}

TEST(CompruebaEntradaMotor, rechazaLoQueElMotorLeeriaMal) {
    struct {
        const char* nombre;
        void (*prepara)(EstadoWorkbench&);
        // Text that the returned problem must contain, so the user can tell which box, list or
        // matrix to correct.
        const char* item;  // nullptr: accepted
    } casos[] = {
        {"carbon UHF user list", carbonoUHFUsuario, nullptr},
        {"carbon UHF double zeta", carbonoUHFDobleZeta, nullptr},
        {"hydrogen PSO", hidrogenoPSO, nullptr},
        {"carbon IND is not checked",
         [](EstadoWorkbench& e) {
             ponAtomo(e, 6, kCarbono);
             // The blank 2p box would matter for a UHF or PSO input, but IND is accepted without
             // looking at it.
             e.cajas.ponCaja(3, "");
         },
         nullptr},
        {"9 functions for 10",
         [](EstadoWorkbench& e) {
             carbonoUHFDobleZeta(e);
             e.baseHartreeFock.fb.redimensiona(9);
         },
         "fbUHF"},
        {"2 alpha electrons, 1 row",
         [](EstadoWorkbench& e) {
             hidrogenoPSO(e);
             // ponAtomo comes after hidrogenoPSO to replace the atom while keeping the PSO method.
             // Both electron counts match lithium's flags, so the only thing wrong is the single
             // alpha row for two electrons. The writer would fill such a row with zeros; this
             // check refuses it.
             ponAtomo(e, 3, {2, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0});
             e.nElecAlfa = 2;
             e.nElecBeta = 1;
             e.atomoActual.coefBeta.recrea(1, 1);
         },
         "coefAlfa"},
        {"nElecAlfa differs from the flags",
         [](EstadoWorkbench& e) {
             hidrogenoPSO(e);
             // Hydrogen has one alpha flag, so a count of 2 contradicts it.
             e.nElecAlfa = 2;
         },
         "nElecAlfa"},
        {"2 columns for N 3",
         [](EstadoWorkbench& e) {
             hidrogenoPSO(e);
             e.baseProductoOrbitales.nfb = 3;
             ponLista(e.baseProductoOrbitales.fb, {fb(0, 1, 0), fb(0, 2, 0), fb(0, 3, 0)});
             // One row is right for one electron; the two columns are what fail against N = 3.
             e.atomoActual.coefAlfa.recrea(1, 2);
         },
         "coefAlfa"},
        {"2p box 2 without a mark, flags of 2p3",
         [](EstadoWorkbench& e) {
             carbonoUHFUsuario(e);
             e.arreglos.marca(GrupoArreglo::mnup2, 0);
             // Flags 3 to 5 are the three 2p orbitals, after 1s and 2s. They hold old values for
             // three electrons while the box says 2, and they must not make up for the missing
             // mark.
             for (int k = 3; k <= 5; ++k) e.atomoActual.ocupacionAlfa[static_cast<std::size_t>(k)] = 1;
         },
         "2p"},
        {"3d box 05, mnud5 never marked",
         [](EstadoWorkbench& e) {
             ponAtomo(e, 25, {2, 2, 6, 2, 6, 5, 2, 0, 0, 0, 0});
             e.atomoActual.metodo = "UHF";
             e.baseHartreeFock.nfb = 0;
             e.arreglos.marca(GrupoArreglo::mnud5, 0);
             e.cajas.ponCaja(6, "05");
         },
         "3d"},
        {"NaN exponent",
         [](EstadoWorkbench& e) {
             carbonoUHFUsuario(e);
             e.baseHartreeFock.fb[1].alfa = std::nan("");
         },
         "fbUHF(1).alfa"},
    };
    QTemporaryDir carpeta;
    for (const auto& c : casos) {
        EstadoWorkbench e;
        preparaEstado(e);
        c.prepara(e);
        const auto problema = compruebaEntradaMotor(e);
        if (!c.item) {
            EXPECT_FALSE(problema) << c.nombre << ": " << problema.value_or(QString()).toStdString();
            continue;
        }
        // Has to be ASSERT: the next line dereferences the optional, which is only allowed when it
        // holds a value.
        ASSERT_TRUE(problema) << c.nombre;
        EXPECT_TRUE(problema->contains(c.item)) << c.nombre << ": " << problema->toStdString();
    }
}

// The check works on the flags the run will set from the boxes, and leaves the state's own.
TEST(CompruebaEntradaMotor, compruebaLasBanderasDeLaCorridaSinEscribirlas) {
    EstadoWorkbench e;
    preparaEstado(e);
    carbonoUHFUsuario(e);
    e.atomoActual.ocupacionAlfa.fill(0);
    e.atomoActual.ocupacionBeta.fill(0);
    EXPECT_EQ(compruebaEntradaMotor(e), std::nullopt);
    EXPECT_EQ(e.atomoActual.ocupacionAlfa, (std::array<std::uint8_t, 28>{}));
    EXPECT_EQ(e.atomoActual.ocupacionBeta, (std::array<std::uint8_t, 28>{}));
    // Preparing the run does store the flags. This shows that the zeros seen above came from the
    // check leaving the state alone, and not from an atom without occupied orbitals.
    prepara_datos(e);
    EXPECT_NE(e.atomoActual.ocupacionAlfa, (std::array<std::uint8_t, 28>{}));
}

}  // namespace
}  // namespace quorvex
