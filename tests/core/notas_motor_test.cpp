/*
 * Checks how the notes an engine leaves in its results are found and judged. notasDelMotor takes
 * out the marked lines; leeNotas compares them with the texts in TextosNotas and reports two
 * separate things, whether the run failed and whether the SCF stopped unconverged. A note that
 * matches no known text counts as a failure. textosNotas gathers the texts from the language file,
 * and a second form of leeNotas takes the workbench state in place of the texts.
 */
#include "notas_motor.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "idioma_prueba.h"

namespace quorvex {
namespace {

// Spanish first, then English: textosNotas must return them in this order too, since the lists are
// compared element by element.
const QStringList kTextos{QStringLiteral("SCF SIN CONVERGER TRAS"), QStringLiteral("SCF NOT CONVERGED AFTER")};

// The mark needs exactly one blank before its asterisks, at the very start of a line: "***pegada"
// has none, "  *** sangrada" has two, and "A *** dentro" has text ahead of it, so none of them is
// a note. CR LF, a lone LF and a lone CR each end a line, and the last line needs no ending. The
// byte 0xD3 is read as Ó.
TEST(NotasDelMotor, sonLasLineasQueEmpiezanPorLaMarca) {
    const struct {
        QByteArray res;
        QStringList notas;
    } casos[] = {
        {"", {}},
        {"ENERGIA\r\n", {}},
        {"A\r\n *** uno\r\nB\r\n   \r\n *** dos\r\n", {"uno", "dos"}},
        {" *** al final", {"al final"}},
        {"A\n *** lf\rB\r *** cr\r", {"lf", "cr"}},
        {"***pegada\r\n  *** sangrada\r\nA *** dentro\r\n", {}},
        {" *** ITERACI\xD3N\r\n", {QString::fromUtf8("ITERACIÓN")}},
    };
    for (const auto& c : casos) EXPECT_EQ(notasDelMotor(c.res), c.notas) << c.res.toStdString();
}

// The texts of the shipped language file's two languages.
const TextosNotas kNotas{
    kTextos,
    {"JACOBI AGOTO SUS ROTACIONES EN", "JACOBI USED UP ITS ROTATIONS IN", "ESPIN ALFA, CODIGO", "SPIN ALPHA, CODE",
     "ESPIN BETA, CODIGO", "SPIN BETA, CODE", "Los campos de asteriscos son valores que no caben en su formato",
     "Fields of asterisks are values too wide for their format"},
    {"NO CABE EN F8.4; SE ESCRIBE SIN COEFICIENTES", "DOES NOT FIT F8.4; COF IS WRITTEN WITHOUT COEFFICIENTS"}};

// The texts of the first two lists are matched at the start of a note, those of the third at its
// end. The COF notes show why: both start with "COF:", but the one about a value too wide is
// informative and the one about a value that is not finite is a failure. An empty or blank text
// must match nothing, because it would otherwise fit every note and hide the refusals.
TEST(LeeNotas, unaCorridaFallaSoloPorUnaNotaDeFalloDondeEste) {
    const QByteArray informe = "     ITERACION  ENERGIA\r\n         2   -128.4\r\n";
    const QByteArray resto = "\r\n     ENERGIA TOTAL = -128.5\r\n ==========\r\n";
    const QByteArray asteriscos = "   \r\n *** Fields of asterisks are values too wide for their format\r\n";
    const QByteArray sinConverger = " *** SCF NOT CONVERGED AFTER     2 ITERATIONS; LAST |DE| =  0.1E-01\r\n";
    const struct {
        const char* nombre;
        QByteArray res;
        TextosNotas textos;
        bool fallida;
        bool sinConverger;
    } casos[] = {
        {"no note", informe + resto, kNotas, false, false},
        {"SCF note in the middle, Spanish", informe + " *** SCF SIN CONVERGER TRAS     2 ITERACIONES\r\n" + resto,
         kNotas, false, true},
        {"SCF note at the very end", informe + " *** SCF NOT CONVERGED AFTER     2 ITERATIONS", kNotas, false, true},
        {"the language file's blanks", informe + " ***  SCF NOT CONVERGED AFTER  2\r\n",
         TextosNotas{{"SCF NOT CONVERGED AFTER  "}, {}, {}}, false, true},
        // The asterisk note ends a completed run's results: informative, not a failure.
        {"asterisks last", informe + resto + asteriscos, kNotas, false, false},
        {"asterisks after the SCF note", informe + sinConverger + resto + asteriscos, kNotas, false, true},
        {"Spanish asterisks",
         informe + resto + " *** Los campos de asteriscos son valores que no caben en su formato\r\n", kNotas, false,
         false},
        {"Jacobi and empty codes",
         informe + " *** JACOBI USED UP ITS ROTATIONS IN     3 DIAGONALISATIONS\r\n" +
             " *** SPIN BETA, CODE 3d: OCCUPIED ORBITALS WITHOUT A BASIS FUNCTION:  1\r\n" + resto,
         kNotas, false, false},
        {"COF written without coefficients",
         informe + resto +
             " *** COF: SPIN ALPHA, ROW 3, VALUE 1234.5 DOES NOT FIT F8.4; COF IS WRITTEN WITHOUT "
             "COEFFICIENTS\r\n",
         kNotas, false, false},
        // A refusal is a failure wherever it stands, also before an informative note.
        {"refusal last", informe + "   \r\n *** Dat, registro 12: -1.0\r\n", kNotas, true, false},
        {"refusal before asterisks", informe + " *** Dat, registro 12: -1.0\r\n" + asteriscos, kNotas, true, false},
        {"refusal followed by blank lines", " *** nota\r\n   \r\n\r\n", kNotas, true, false},
        {"memory", informe + asteriscos + " *** NO HAY MEMORIA SUFICIENTE\r\n", kNotas, true, false},
        {"COF value not finite", informe + " *** COF: ESPIN ALFA, FILA 1, VALOR nan NO FINITO\r\n", kNotas, true,
         false},
        {"no text known: every note is a failure", informe + sinConverger, {}, true, false},
        {"an empty text matches nothing", informe + " *** 2 ITERATIONS\r\n", TextosNotas{{"", "  "}, {""}, {""}}, true,
         false},
        {"the text outside a note", informe + "  SCF NOT CONVERGED AFTER 2\r\n" + "***pegada\r\nA *** dentro\r\n",
         kNotas, false, false},
    };
    for (const auto& c : casos) {
        // The two flags do not imply each other: an unconverged SCF alone leaves fallida false,
        // while the same note read with no texts sets fallida and leaves sinConverger false.
        const LecturaNotas l = leeNotas(c.res, c.textos);
        EXPECT_EQ(l.fallida, c.fallida) << c.nombre;
        EXPECT_EQ(l.sinConverger, c.sinConverger) << c.nombre;
    }
}

TEST(LeeNotas, losTextosSonLosDeCadaIdiomaDelArchivo) {
    QTemporaryDir carpeta;
    EstadoWorkbench e;
    e.rutaIdioma = carpeta.filePath("idioma.lng");
    // Key 1302 feeds sinConverger, 1304 and 1311 feed comienzos, and 1343 feeds finales. The file
    // holds one byte per character, 0xF1 for ñ, so a section name has to be decoded before it can
    // equal the one in nombresIdiomas.
    prueba::escribeBytes(e.rutaIdioma,
                         "[idioma]\r\nidioma=Espa\xF1ol\r\n"
                         "[Espa\xF1ol]\r\n1302=SCF SIN CONVERGER TRAS\r\n1311=Asteriscos\r\n1343=SIN COEFICIENTES\r\n"
                         "[English]\r\n1302=SCF NOT CONVERGED AFTER \r\n1304=JACOBI\r\n1311=Asterisks\r\n"
                         "[Sin clave]\r\n1=x\r\n"
                         "[Otro]\r\n1302=SCF SIN CONVERGER TRAS\r\n1311=Asteriscos\r\n");
    e.idiomaActual = QString::fromUtf8("Español");
    e.nombresIdiomas = {QString::fromUtf8("Español"), "English", "Sin clave", "Otro"};
    // An engine writes in the language the file names now, which a change made during the
    // session puts ahead of the running one: every language counts.
    const TextosNotas t = textosNotas(e);
    // Four languages give two texts: the blank after "AFTER" is trimmed, [Sin clave] lacks the
    // key, and the repeat in [Otro] is dropped.
    EXPECT_EQ(t.sinConverger, kTextos);
    // Ordered by key, then by language: 1304 leads although only English has it, then 1311 in
    // Spanish and in English.
    EXPECT_EQ(t.comienzos, (QStringList{"JACOBI", "Asteriscos", "Asterisks"}));
    EXPECT_EQ(t.finales, QStringList{"SIN COEFICIENTES"});
    // Read from the file only when the results hold a note.
    const LecturaNotas l = leeNotas("E\r\n *** Asterisks\r\n *** SCF NOT CONVERGED AFTER 3\r\n", e);
    EXPECT_FALSE(l.fallida);
    EXPECT_TRUE(l.sinConverger);
    EXPECT_TRUE(leeNotas("E\r\n *** Dat, registro 4\r\n", e).fallida);
}

}  // namespace
}  // namespace quorvex
