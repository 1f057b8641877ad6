/*
 * Checks reading and saving of the language file against exact bytes, so that Windows-1252
 * letters, CR LF ends, section order and blank lines are all part of what is tested. Reading turns
 * the sections into columns of texts under the keys of the first language, or returns an error
 * that names the path. Saving rewrites the whole file from a table, optionally with one new
 * language, and keeps the start language already stored in the file. Each test writes its own
 * starting file before calling the code.
 */
#include "tabla_idiomas.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "textos_prueba.h"

#include "idioma_prueba.h"
#include "impresion_qt.h"

namespace quorvex {
namespace {

// A file-level object, so it exists before the tests run and outlives them. The refusal cases
// below expect texts made of a message number and its arguments, such as "T349 5 A".
const prueba::TextosDePrueba kTextos;

using prueba::escribeBytes;
using prueba::leeBytes;

// Every test gets a fresh temporary folder, removed with the fixture. It starts without a language
// file, which the missing-file test relies on.
class TablaIdiomasArchivo : public ::testing::Test {
protected:
    QString ruta() const { return m_carpeta.filePath("idioma.lng"); }
    void escribe(const QByteArray& bytes) { escribeBytes(ruta(), bytes); }
    QTemporaryDir m_carpeta;
};

TEST_F(TablaIdiomasArchivo, textosPorPosicionBajoLasClavesDelPrimerIdioma) {
    // English lists its entries in another order and lacks one; blank lines are skipped.
    escribe(
        "[IDIOMA]\r\nIdioma=English\r\notra=x\r\n\r\n[Espa\xF1ol]\r\n1=Uno\r\n\r\n2=Dos=2\r\n3=\r\n"
        "[English]\r\n2=Two\r\n1=One\r\n");
    const ResultadoTablaIdiomas r = leeTablaIdiomas(ruta());
    ASSERT_TRUE(r.ok) << r.error.toStdString();
    EXPECT_EQ(r.tabla.claves, (QStringList{"1", "2", "3"}));
    // Two and not three: the header section is recognised although written in capitals, and does
    // not count as a language.
    ASSERT_EQ(r.tabla.idiomas.size(), 2);
    EXPECT_EQ(r.tabla.idiomas[0].nombre, QStringLiteral("Español"));
    // Just the first equals sign splits an entry, so the text of key 2 keeps its own: "Dos=2".
    EXPECT_EQ(r.tabla.idiomas[0].textos, (QStringList{"Uno", "Dos=2", ""}));
    // Later languages are matched by place and not by key: "Two" is listed first and lands under
    // key 1 although its line says 2. The missing third entry becomes an empty text, keeping the
    // columns equally long.
    EXPECT_EQ(r.tabla.idiomas[1].textos, (QStringList{"Two", "One", ""}));
}

// The names differ in case alone. Merging them or looking one up by name would lose "b1" or put it
// over "a1".
TEST_F(TablaIdiomasArchivo, seccionesDelMismoNombreSonDosColumnas) {
    escribe("[idioma]\r\nidioma=A\r\n[A]\r\n1=a1\r\n[a]\r\n1=b1\r\n");
    const ResultadoTablaIdiomas r = leeTablaIdiomas(ruta());
    ASSERT_TRUE(r.ok);
    ASSERT_EQ(r.tabla.idiomas.size(), 2);
    EXPECT_EQ(r.tabla.idiomas[1].textos, QStringList{"b1"});
}

struct CasoIlegible {
    const char* nombre;
    QByteArray bytes;
    const char* motivo;  // part of the error text
};

// The fixture already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class ArchivoIlegible : public TablaIdiomasArchivo, public ::testing::WithParamInterface<CasoIlegible> {};

TEST_P(ArchivoIlegible, seRechazaNombrandoElArchivo) {
    escribe(GetParam().bytes);
    const ResultadoTablaIdiomas r = leeTablaIdiomas(ruta());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(ruta())) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QString::fromUtf8(GetParam().motivo))) << r.error.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Casos, ArchivoIlegible,
    ::testing::Values(CasoIlegible{"lineaSinIgual", "[idioma]\r\nidioma=A\r\n[A]\r\n1=a\r\nsuelta\r\n", "T349 5 A"},
                      CasoIlegible{"cabeceraSola", "[idioma]\r\nidioma=A\r\n[\r\n1=a\r\n", "T348 3"},
                      CasoIlegible{"masEntradasQueElPrimero",
                                   "[idioma]\r\nidioma=A\r\n[A]\r\n1=a\r\n[B]\r\n1=b\r\n2=c\r\n", "T350 B 2 A 1"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(TablaIdiomasArchivo, archivoQueFaltaEsUnError) {
    const ResultadoTablaIdiomas r = leeTablaIdiomas(ruta());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(ruta()));
}

// The empty Spanish text is deliberate input: saving must write it as "2=" and not drop the entry,
// since texts are read back by position.
TablaIdiomas dosIdiomas() {
    return {{"1", "2"}, {{QStringLiteral("Español"), {"Uno", ""}}, {"English", {"One", "Two"}}}};
}

TEST_F(TablaIdiomasArchivo, guardaElArchivoEnteroEnSuFormato) {
    escribe("[Idioma]\r\nIDIOMA=Espa\xF1ol\r\n[Espa\xF1ol]\r\n1=viejo\r\n");
    const auto r = guardaTablaIdiomas(ruta(), QStringLiteral("Español"), dosIdiomas(),
                                      SeccionIdioma{QStringLiteral("Català"), {"U", "D"}}, QStringLiteral("Català"));
    EXPECT_EQ(r.estado, EstadoGuardado::guardado);
    // The old text is gone, the header is written in lower case, the new language comes last and a
    // blank line closes every section.
    EXPECT_EQ(leeBytes(ruta()),
              "[idioma]\r\nidioma=Espa\xF1ol\r\n\r\n"
              "[Espa\xF1ol]\r\n1=Uno\r\n2=\r\n\r\n"
              "[English]\r\n1=One\r\n2=Two\r\n\r\n"
              "[Catal\xE0]\r\n1=U\r\n2=D\r\n\r\n");
    EXPECT_FALSE(QFileInfo(m_carpeta.filePath("idioma.tmp")).exists());
}

TEST_F(TablaIdiomasArchivo, unEnlaceConSuNombreSeReemplazaSinEscribirAtraves) {
    QTemporaryDir fuera;
    const QString destino = fuera.filePath("ajeno.txt");
    escribeBytes(destino, "ajeno\r\n");
    // The language file's path is now a link to the outside file. Saving must put a regular file
    // in its place, leaving the target's bytes as they were.
    ASSERT_TRUE(QFile::link(destino, ruta()));
    ASSERT_EQ(guardaTablaIdiomas(ruta(), QStringLiteral("Español"), dosIdiomas(), std::nullopt, "English").estado,
              EstadoGuardado::guardado);
    EXPECT_EQ(leeBytes(destino), "ajeno\r\n");
    EXPECT_FALSE(QFileInfo(ruta()).isSymLink());
    EXPECT_TRUE(leeBytes(ruta()).startsWith("[idioma]\r\n"));
}

TEST_F(TablaIdiomasArchivo, guardaElIdiomaElegidoParaElProximoInicio) {
    // The menu stored English after the program started in Spanish.
    escribe("[idioma]\r\nidioma=English\r\n[Espa\xF1ol]\r\n1=Uno\r\n");
    // The stored English wins over the Spanish passed as the running language, which is used just
    // when the file has no entry.
    ASSERT_EQ(guardaTablaIdiomas(ruta(), QStringLiteral("Español"), dosIdiomas(), std::nullopt, "English").estado,
              EstadoGuardado::guardado);
    EXPECT_TRUE(leeBytes(ruta()).startsWith("[idioma]\r\nidioma=English\r\n\r\n"));
    // A file without the entry takes the running language.
    escribe("[Espa\xF1ol]\r\n1=Uno\r\n");
    ASSERT_EQ(guardaTablaIdiomas(ruta(), QStringLiteral("Español"), dosIdiomas(), std::nullopt, "English").estado,
              EstadoGuardado::guardado);
    EXPECT_TRUE(leeBytes(ruta()).startsWith("[idioma]\r\nidioma=Espa\xF1ol\r\n\r\n"));
}

TEST_F(TablaIdiomasArchivo, sinNombreEnLaUltimaColumnaSoloSeGuardanLosConocidos) {
    escribe("[idioma]\r\nidioma=English\r\n");
    const auto r = guardaTablaIdiomas(ruta(), "English", dosIdiomas(), SeccionIdioma{QString(), {"U", "D"}}, QString());
    // This result does not mean that nothing was written: the two known languages are saved and
    // the unnamed column alone is left out.
    EXPECT_EQ(r.estado, EstadoGuardado::rechazado);
    const QByteArray bytes = leeBytes(ruta());
    EXPECT_TRUE(bytes.endsWith("[English]\r\n1=One\r\n2=Two\r\n\r\n")) << bytes.toStdString();
    EXPECT_FALSE(bytes.contains("\r\n1=U\r\n"));
}

TEST_F(TablaIdiomasArchivo, unTextoQueElArchivoNoPuedeGuardarNoSeGuarda) {
    const QByteArray original = "[idioma]\r\nidioma=English\r\n[English]\r\n1=One\r\n";
    escribe(original);
    TablaIdiomas conFlecha = dosIdiomas();
    conFlecha.idiomas[1].textos[1] = QStringLiteral("Two → three");  // no Windows-1252 byte for the arrow
    const auto r = guardaTablaIdiomas(ruta(), "English", conFlecha, std::nullopt, "English");
    // Unlike a rejected column, a failure leaves the earlier file byte for byte, so one text that
    // cannot be encoded must not cost the others.
    EXPECT_EQ(r.estado, EstadoGuardado::fallido);
    EXPECT_TRUE(r.error.contains(ruta()));
    EXPECT_EQ(leeBytes(ruta()), original);
}

}  // namespace
}  // namespace quorvex
