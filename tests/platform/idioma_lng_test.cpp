// Structure of the shipped language file: the layout the language editor writes, and the
// two language sections kept in step key by key.
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include "archivo_texto.h"
#include "windows1252.h"

namespace quorvex {
namespace {

// The path comes from the source folder macro at compile time, so the tests read the same file
// whatever directory they are run from.
const QString kRuta = QStringLiteral(QUORVEX_SOURCE_DIR "/resources/idioma.lng");

TEST(IdiomaLng, cadaLineaTerminaEnCrLf) {
    const ResultadoLectura leido = leeArchivo(kRuta);
    ASSERT_TRUE(leido.ok) << leido.error.toStdString();
    ASSERT_TRUE(leido.bytes.endsWith("\r\n"));
    // This split keeps the line ends, unlike the one the other tests use, so the end of each line
    // can be checked.
    for (const QByteArray& linea : parteLineasCrudas(leido.bytes)) {
        EXPECT_TRUE(linea.endsWith("\r\n")) << linea.toStdString();
        // With the final pair cut off, a carriage return still in the line is a stray one and
        // fails.
        EXPECT_FALSE(linea.chopped(2).contains('\r')) << linea.toStdString();
    }
}

TEST(IdiomaLng, seccionesEnOrdenConLasMismasClaves) {
    const ResultadoLectura leido = leeArchivo(kRuta);
    ASSERT_TRUE(leido.ok) << leido.error.toStdString();
    const QList<QByteArray> lineas = parteLineas(leido.bytes);

    QStringList cabeceras;
    QList<QStringList> claves;
    // Kept as raw bytes, so that the comparison at the end also checks the file's encoding: the
    // letter ñ must be the single byte F1.
    QList<QByteArray> entradasPrimera;
    // A key is a decimal number without leading zeros: "310" passes, "0" and "0310" do not.
    const QRegularExpression numero(QStringLiteral("^[1-9][0-9]*$"));
    for (const QByteArray& bytes : lineas) {
        if (bytes.isEmpty()) continue;
        const QString linea = decodificaWindows1252(bytes);
        if (linea.startsWith('[')) {
            ASSERT_TRUE(linea.endsWith(']')) << linea.toStdString();
            cabeceras.append(linea.mid(1, linea.size() - 2));
            claves.append(QStringList());
            continue;
        }
        ASSERT_FALSE(cabeceras.isEmpty()) << "entry before the first header";
        const qsizetype igual = linea.indexOf('=');
        // Refuses both a line without an equals sign (-1) and one with an empty key (0).
        ASSERT_GT(igual, 0) << linea.toStdString();
        // The first section names the current language and has no numbered keys, so it skips the
        // checks below.
        if (cabeceras.size() == 1) {
            entradasPrimera.append(bytes);
            continue;
        }
        const QString clave = linea.left(igual);
        EXPECT_TRUE(numero.match(clave).hasMatch()) << linea.toStdString();
        EXPECT_FALSE(linea.mid(igual + 1).isEmpty()) << linea.toStdString();
        EXPECT_FALSE(claves.last().contains(clave)) << "key twice: " << linea.toStdString();
        claves.last().append(clave);
    }
    // This must stop the test on failure: the indexes 1 and 2 used below exist only when there are
    // three headers.
    ASSERT_EQ(cabeceras, (QStringList{"idioma", QStringLiteral("Español"), "English"}));
    EXPECT_EQ(entradasPrimera, (QList<QByteArray>{"idioma=Espa\xF1ol"}));
    // List equality compares order too, so the same keys in another order fail.
    EXPECT_EQ(claves[1], claves[2]);
}

// A label whose two words lost the blank between them ("CargaNeta") shows as one word: no
// text of either language runs a small letter straight into a capital.
TEST(IdiomaLng, ningunTextoJuntaDosPalabras) {
    const ResultadoLectura leido = leeArchivo(kRuta);
    ASSERT_TRUE(leido.ok) << leido.error.toStdString();
    const QRegularExpression juntas(QStringLiteral("\\p{Ll}\\p{Lu}"));
    for (const QByteArray& bytes : parteLineas(leido.bytes)) {
        const QString linea = decodificaWindows1252(bytes);
        const qsizetype igual = linea.indexOf('=');
        // Only what follows the first equals sign is text; headers, blank lines and keys are left
        // out.
        if (linea.startsWith('[') || igual < 0) continue;
        EXPECT_FALSE(juntas.match(linea.mid(igual + 1)).hasMatch()) << linea.toStdString();
    }
}

}  // namespace
}  // namespace quorvex
