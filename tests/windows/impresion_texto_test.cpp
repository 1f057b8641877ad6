/*
 * Prints short texts to PDF files and judges the outcome by the page objects counted in the file.
 * The first test sets up its own printer and calls imprime_texto directly. The other two go
 * through imprimeConAviso, which gets its printer from a chooser callback, and read the messages
 * the fake interface recorded.
 */
#include "impresion_texto.h"

#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fakes_nucleo.h"
#include "impresion_qt.h"

namespace quorvex {
namespace {

// The printer writes a PDF file instead of reaching a device.
EleccionImpresora aPdf(const QString& ruta) {
    // Captures the path by value, so the chooser stays usable after the caller's string is gone.
    // Returning true lets the printing go ahead; false stands for a cancelled choice.
    return [ruta](QPrinter& impresora) {
        impresora.setOutputFormat(QPrinter::PdfFormat);
        impresora.setOutputFileName(ruta);
        return true;
    };
}

int paginasPdf(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray pdf = f.readAll();
    if (!pdf.startsWith("%PDF")) return -1;
    // The [^s] keeps the page tree's "/Type /Pages" out of the count, leaving one match per page.
    return static_cast<int>(QString::fromLatin1(pdf).count(QRegularExpression(QStringLiteral("/Type\\s*/Page[^s]"))));
}

TEST(ImpresionTexto, unTrabajoPorLlamadaConSusPaginas) {
    QTemporaryDir carpeta;
    const QString pdf = carpeta.filePath("texto.pdf");
    QPrinter impresora(QPrinter::HighResolution);
    aPdf(pdf)(impresora);
    // False means success here: the file exists with two pages, though the text is far too short
    // to fill one.
    EXPECT_FALSE(imprime_texto(impresora, QStringLiteral("uno\r\ndos .../... tres\tcuatro"), "Titulo", "Sub"));
    EXPECT_EQ(paginasPdf(pdf), 2);
    EXPECT_EQ(impresora.pageLayout().pageSize().id(), QPageSize::A4);

    QPrinter vacia(QPrinter::HighResolution);
    aPdf(carpeta.filePath("vacio.pdf"))(vacia);
    // An empty text still gives one page, not an empty job.
    EXPECT_FALSE(imprime_texto(vacia, QString(), "Titulo", QString()));
    EXPECT_EQ(paginasPdf(carpeta.filePath("vacio.pdf")), 1);
}

TEST(ImpresionTexto, unFalloDeLaImpresoraSeAvisaConElMensaje78) {
    prueba::EntornoNucleo e;
    // The folder does not exist, so the PDF cannot be opened. False is also the result of a
    // cancelled choice; only the recorded message tells the two apart.
    EXPECT_FALSE(imprimeConAviso(e.nucleo, QStringLiteral("texto"), aPdf(e.archivo("no/existe/texto.pdf"))));
    ASSERT_EQ(e.ui.mensajes.size(), 1u);
    EXPECT_EQ(e.ui.mensajes[0].texto, "T78");
    EXPECT_EQ(e.ui.mensajes[0].icono, IconoMensaje::ninguno);
    EXPECT_EQ(e.ui.mensajes[0].botones, BotonesMensaje::aceptar);
}

TEST(ImpresionTexto, cancelarLaImpresoraNoImprimeNiAvisa) {
    prueba::EntornoNucleo e;
    EXPECT_FALSE(imprimeConAviso(e.nucleo, QStringLiteral("texto"), [](QPrinter&) { return false; }));
    EXPECT_TRUE(e.ui.mensajes.empty());
    EXPECT_TRUE(imprimeConAviso(e.nucleo, QStringLiteral("texto"), aPdf(e.archivo("texto.pdf"))));
    EXPECT_TRUE(e.ui.mensajes.empty());
    EXPECT_EQ(paginasPdf(e.archivo("texto.pdf")), 1);
}

}  // namespace
}  // namespace quorvex
