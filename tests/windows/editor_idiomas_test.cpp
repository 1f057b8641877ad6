/*
 * Drives the language-table editor against a small language file on disk and checks the grid, the
 * bytes saved and the messages raised. The fixture writes the file, opens the editor on it and
 * offers helpers to read a cell, type into one and see whether closing asks. Tests act through the
 * click handlers or through real mouse and key events, then compare the file byte for byte.
 * Answers to the editor's questions go into e.ui.respuestas before the action that asks, and what
 * it showed is read back from e.ui.mensajes. The later tests swap in a 300-key file to cover
 * scrolling, focus and layout.
 */
#include "editor_idiomas.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

#include "fakes_nucleo.h"
#include "hijos_ventana.h"
#include "idioma_prueba.h"
#include "impresion_qt.h"

namespace quorvex {
namespace {

using prueba::escribeBytes;
using prueba::leeBytes;

// Four keys; English lacks the last one.
const QByteArray kArchivo =
    "[idioma]\r\nidioma=Espa\xF1ol\r\n\r\n"
    "[Espa\xF1ol]\r\n7=&Idioma\r\n29=Editor\r\n169=Falta el nombre\r\n171=\xBFGuardar\r\n\r\n"
    "[English]\r\n7=&Language\r\n29=Editor\r\n169=Name missing\r\n";

// Starts each test with a fresh two-language file and an open editor. Grid row 0 holds the
// language names and column 0 the keys, so key 7 in English is cell (1, 2).
class EditorIdiomas : public ::testing::Test {
protected:
    // The file has to be written before abre(), because the editor takes its table from it. The
    // names and their count in estado match the two language sections.
    void SetUp() override {
        escribeBytes(e.estado.rutaIdioma, kArchivo);
        e.estado.nombresIdiomas = {QStringLiteral("Español"), QStringLiteral("English")};
        e.estado.numIdiomas = 2;
        abre();
    }
    // Deleting the editor does not go through close(), so unsaved edits left by a test raise no
    // question here. A null pointer is fine too.
    void TearDown() override { delete ed.data(); }
    // Delete-on-close is turned off because several tests go on using the editor after a close
    // that succeeded. A test that calls this again deletes the earlier editor first, since ed is
    // overwritten and owns nothing.
    void abre() {
        ed = frmIdioma::crea(e.nucleo);
        ASSERT_TRUE(ed);
        ed->setAttribute(Qt::WA_DeleteOnClose, false);
        ed->show();
        QApplication::setActiveWindow(ed);
    }
    // A cell without an item reads as an empty string, so tests cannot tell it from a cell holding
    // empty text.
    QString celda(int f, int c) const {
        const QTableWidgetItem* i = prueba::hijo<QTableWidget>(ed, "MSFlexIdiomas")->item(f, c);
        return i ? i->text() : QString();
    }
    // One line edit serves the whole grid: the click places it on the cell, and its text reaches
    // the cell as it changes, with no Enter needed.
    void escribeEn(int f, int c, const QString& texto) {
        ed->MSFlexIdiomas_Click(f, c);
        prueba::hijo<QLineEdit>(ed, "txtidioma")->setText(texto);
    }
    QByteArray archivo() const { return leeBytes(e.estado.rutaIdioma); }
    // Whether closing the editor now asks to save the table. The question is answered
    // Cancel, which keeps the editor and its table as they are.
    bool preguntaAlCerrar() {
        // Closing must agree with asking: either the editor closes and no message is added, or it
        // stays and exactly one is. When this returns false the editor really has closed and is
        // hidden, though still alive; when it returns true, the question stays in e.ui.mensajes.
        const std::size_t antes = e.ui.mensajes.size();
        e.ui.respuestas = {RespuestaMensaje::cancelar};
        const bool cierra = ed->close();
        e.ui.respuestas.clear();
        EXPECT_NE(cierra, e.ui.mensajes.size() == antes + 1)
            << "the editor closed after asking, or stayed without asking";
        return !cierra;
    }
    int columnas() const { return prueba::hijo<QTableWidget>(ed, "MSFlexIdiomas")->columnCount(); }

    // The editor is created on this environment's nucleo, so it must go first: TearDown deletes it
    // before the members are destroyed.
    prueba::EntornoNucleo e;
    QPointer<frmIdioma> ed;
};

// Four keys plus the heading row give five rows, and two languages plus the key column give three
// columns.
TEST_F(EditorIdiomas, cargaUnaFilaPorClaveYUnaColumnaPorIdioma) {
    QTableWidget* g = prueba::hijo<QTableWidget>(ed, "MSFlexIdiomas");
    EXPECT_EQ(ed->windowTitle(), "Idioma");
    ASSERT_EQ(g->columnCount(), 3);
    ASSERT_EQ(g->rowCount(), 5);
    EXPECT_EQ((QStringList{celda(0, 0), celda(0, 1), celda(0, 2)}),
              (QStringList{"Idioma", QStringLiteral("Español"), "English"}));
    EXPECT_EQ((QStringList{celda(1, 0), celda(2, 0), celda(3, 0), celda(4, 0)}),
              (QStringList{"7", "29", "169", "171"}));
    // The byte 0xBF in the file shows as an inverted question mark, so the single-byte text is
    // decoded on loading.
    EXPECT_EQ(celda(4, 1), QStringLiteral("¿Guardar"));
    // English has no key 171, yet the row exists because Español has it; the gap shows as an empty
    // cell.
    EXPECT_EQ(celda(4, 2), "");
    EXPECT_TRUE(g->item(0, 1)->font().bold());
    EXPECT_FALSE(g->item(0, 2)->font().bold());
    EXPECT_FALSE(g->item(2, 0)->flags() & Qt::ItemIsSelectable);
    EXPECT_FALSE(preguntaAlCerrar());
}

// Enter moves the edit one row down in the same column and selects the text found there; on the
// last row it hides the line edit instead.
TEST_F(EditorIdiomas, editarEnElSitioYEnterBaja) {
    ed->MSFlexIdiomas_Click(2, 2);
    EXPECT_TRUE(prueba::hijo<QLineEdit>(ed, "txtidioma")->isVisible());
    EXPECT_EQ(prueba::hijo<QLineEdit>(ed, "txtidioma")->text(), "Editor");
    prueba::hijo<QLineEdit>(ed, "txtidioma")->setText("Table editor");
    // The grid already holds the new text while the line edit is still open, so closing at this
    // point has something to ask about.
    EXPECT_EQ(celda(2, 2), "Table editor");
    EXPECT_TRUE(preguntaAlCerrar());

    QTest::keyClick(prueba::hijo<QLineEdit>(ed, "txtidioma"), Qt::Key_Return);
    EXPECT_EQ(prueba::hijo<QTableWidget>(ed, "MSFlexIdiomas")->currentRow(), 3);
    EXPECT_EQ(prueba::hijo<QLineEdit>(ed, "txtidioma")->text(), "Name missing");
    EXPECT_EQ(prueba::hijo<QLineEdit>(ed, "txtidioma")->selectedText(), "Name missing");
    // Row 4 is the last one, key 171, so there is no row below to move to.
    ed->MSFlexIdiomas_Click(4, 2);
    QTest::keyClick(prueba::hijo<QLineEdit>(ed, "txtidioma"), Qt::Key_Return);
    EXPECT_FALSE(prueba::hijo<QLineEdit>(ed, "txtidioma")->isVisible());
    // Row 0 goes down to row 1.
    ed->MSFlexIdiomas_Click(0, 1);
    QTest::keyClick(prueba::hijo<QLineEdit>(ed, "txtidioma"), Qt::Key_Return);
    EXPECT_EQ(prueba::hijo<QTableWidget>(ed, "MSFlexIdiomas")->currentRow(), 1);
}

// A save rewrites the whole file from the grid and clears the unsaved state, so the next save
// reports no changes.
TEST_F(EditorIdiomas, guardarReescribeElArchivoEntero) {
    EXPECT_EQ(ed->btguardar_Click(), ResultadoGuardar::sinCambios);
    escribeEn(3, 2, "No name");
    escribeEn(0, 2, "Ingles");  // typing over a known language's name changes no section name
    EXPECT_EQ(ed->btguardar_Click(), ResultadoGuardar::guardado);
    // The section is still [English] although its heading cell now reads "Ingles". The key English
    // lacked is written out as an empty "171=", and a blank line closes the section.
    EXPECT_EQ(archivo(),
              "[idioma]\r\nidioma=Espa\xF1ol\r\n\r\n"
              "[Espa\xF1ol]\r\n7=&Idioma\r\n29=Editor\r\n169=Falta el nombre\r\n171=\xBFGuardar\r\n\r\n"
              "[English]\r\n7=&Language\r\n29=Editor\r\n169=No name\r\n171=\r\n\r\n");
    EXPECT_FALSE(preguntaAlCerrar());
    EXPECT_EQ(ed->btguardar_Click(), ResultadoGuardar::sinCambios);
}

// Opening a cell is enough to make closing ask, even with no text typed and the focus gone from
// the line edit.
TEST_F(EditorIdiomas, abrirUnaCeldaYCerrarPreguntaSiCambioElEditor) {
    ed->MSFlexIdiomas_Click(1, 1);
    prueba::hijo<QLineEdit>(ed, "txtidioma")->clearFocus();
    e.ui.respuestas = {RespuestaMensaje::cancelar};
    EXPECT_FALSE(ed->close());
    ASSERT_EQ(e.ui.mensajes.size(), 1u);
    // The expected text is key 171's "¿Guardar" followed by "Idioma", which is key 7 without its
    // ampersand, and a question mark.
    EXPECT_EQ(e.ui.mensajes[0].texto, QStringLiteral("¿Guardar Idioma?"));
    EXPECT_EQ(e.ui.mensajes[0].titulo, "Idioma");
    EXPECT_EQ(e.ui.mensajes[0].icono, IconoMensaje::exclamacion);
    EXPECT_EQ(e.ui.mensajes[0].botones, BotonesMensaje::siNoCancelar);

    // No closes the editor and leaves the file exactly as SetUp wrote it.
    e.ui.respuestas = {RespuestaMensaje::no};
    EXPECT_TRUE(ed->close());
    EXPECT_EQ(archivo(), kArchivo);
}

TEST_F(EditorIdiomas, siAlCerrarGuarda) {
    escribeEn(1, 2, "&Lang");
    e.ui.respuestas = {RespuestaMensaje::si};
    EXPECT_TRUE(ed->close());
    EXPECT_TRUE(archivo().contains("[English]\r\n7=&Lang\r\n"));
}

// Only one new language column can be pending: a second request adds nothing until a save has
// accepted the first.
TEST_F(EditorIdiomas, unIdiomaNuevoPorGuardado) {
    ed->btnuevo_Click();
    // An empty new column alone is nothing to save.
    EXPECT_FALSE(preguntaAlCerrar());
    ASSERT_EQ(columnas(), 4);
    EXPECT_EQ(prueba::hijo<QTableWidget>(ed, "MSFlexIdiomas")->currentColumn(), 3);
    // The count stays at 4, the key column, two saved languages and the pending one.
    ed->btnuevo_Click();
    EXPECT_EQ(columnas(), 4);

    escribeEn(0, 3, QStringLiteral("Català"));
    escribeEn(1, 3, "&Idioma");
    EXPECT_EQ(ed->btguardar_Click(), ResultadoGuardar::guardado);
    // Keys left blank in the new column are still written, so the section lists the same four keys
    // as the others.
    EXPECT_TRUE(archivo().endsWith("[Catal\xE0]\r\n7=&Idioma\r\n29=\r\n169=\r\n171=\r\n\r\n"));
    EXPECT_EQ(e.estado.numIdiomas, 3);
    EXPECT_EQ(e.estado.nombresIdiomas.last(), QStringLiteral("Català"));
    // The menu slots follow the language count: with three languages the new name is in slot 3,
    // the separator in slot 4 and the editor entry in slot 5.
    EXPECT_EQ(e.estado.ranurasIdioma.ranura(3).caption, QStringLiteral("Català"));
    EXPECT_EQ(e.estado.ranurasIdioma.ranura(4).papel, PapelRanura::separador);
    EXPECT_EQ(e.estado.ranurasIdioma.ranura(5).caption, "Editor");
    EXPECT_FALSE(preguntaAlCerrar());
    // The next language needs the next save.
    ed->btnuevo_Click();
    EXPECT_EQ(columnas(), 5);
}

TEST_F(EditorIdiomas, sinNombreElGuardadoSeRechaza) {
    ed->btnuevo_Click();
    // This edit in an existing column gives the save something to write; the new column's heading
    // is still empty.
    escribeEn(1, 1, "Idioma");
    EXPECT_EQ(ed->btguardar_Click(), ResultadoGuardar::rechazado);
    ASSERT_EQ(e.ui.mensajes.size(), 1u);
    EXPECT_EQ(e.ui.mensajes[0].texto, "Falta el nombre");
    EXPECT_EQ(e.ui.mensajes[0].icono, IconoMensaje::error);
    // The refusal leads the user to the missing name by opening the line edit on the heading of
    // column 3.
    EXPECT_TRUE(prueba::hijo<QLineEdit>(ed, "txtidioma")->isVisible());
    EXPECT_EQ(prueba::hijo<QTableWidget>(ed, "MSFlexIdiomas")->currentRow(), 0);
    EXPECT_EQ(prueba::hijo<QTableWidget>(ed, "MSFlexIdiomas")->currentColumn(), 3);
    // A refused save still writes the languages that have names: the file now ends with English in
    // its rewritten form, including the empty 171. Only the unnamed column is left out.
    EXPECT_TRUE(archivo().endsWith("[English]\r\n7=&Language\r\n29=Editor\r\n169=Name missing\r\n171=\r\n\r\n"));
    EXPECT_EQ(e.estado.numIdiomas, 2);
    // The new column stays, still the only one the next save may add, and the edit is still
    // unsaved.
    ed->btnuevo_Click();
    EXPECT_EQ(columnas(), 4);
    EXPECT_TRUE(preguntaAlCerrar());

    // Closing with Yes saves again, is refused again, and the editor stays.
    e.ui.respuestas = {RespuestaMensaje::si};
    EXPECT_FALSE(ed->close());
    EXPECT_EQ(e.ui.mensajes.back().texto, "Falta el nombre");
    // Once named, the language is saved.
    escribeEn(0, 3, "Nuevo");
    EXPECT_EQ(ed->btguardar_Click(), ResultadoGuardar::guardado);
    EXPECT_TRUE(archivo().endsWith("[Nuevo]\r\n7=\r\n29=\r\n169=\r\n171=\r\n\r\n"));
}

// Eight languages are the limit: with the key column that makes nine grid columns, and asking for
// another changes nothing.
TEST_F(EditorIdiomas, conOchoIdiomasNoSeAnadeOtro) {
    QByteArray ocho = "[idioma]\r\nidioma=L1\r\n";
    for (int i = 1; i <= 8; ++i) ocho += "[L" + QByteArray::number(i) + "]\r\n1=x\r\n";
    escribeBytes(e.estado.rutaIdioma, ocho);
    // The first editor shows the old file, so it is replaced by one opened on the new content.
    delete ed.data();
    abre();
    ASSERT_EQ(columnas(), 9);
    ed->btnuevo_Click();
    EXPECT_EQ(columnas(), 9);
    // A save writes the eight languages and no ninth.
    escribeEn(1, 8, "y");
    EXPECT_EQ(ed->btguardar_Click(), ResultadoGuardar::guardado);
    EXPECT_TRUE(archivo().endsWith("[L7]\r\n1=x\r\n\r\n[L8]\r\n1=y\r\n\r\n")) << archivo().toStdString();
}

TEST_F(EditorIdiomas, unArchivoQueNoSePuedeMostrarNoAbreElEditor) {
    // Here the second language has a key, 2, that the first lacks. The reverse, as in kArchivo
    // where English is missing a key, is accepted.
    const QByteArray malo = "[idioma]\r\nidioma=A\r\n[A]\r\n1=a\r\n[B]\r\n1=b\r\n2=c\r\n";
    escribeBytes(e.estado.rutaIdioma, malo);
    EXPECT_EQ(frmIdioma::crea(e.nucleo), nullptr);
    ASSERT_EQ(e.ui.mensajes.size(), 1u);
    EXPECT_TRUE(e.ui.mensajes[0].texto.contains(e.estado.rutaIdioma));
    EXPECT_EQ(archivo(), malo);
}

TEST_F(EditorIdiomas, imprimeElArchivoComoEstaGuardado) {
    escribeEn(1, 1, "sin guardar");
    const QString pdf = e.archivo("idioma.pdf");
    // The chooser replaces the printer dialog and sends the output to a PDF file. It holds pdf by
    // reference, so printing has to happen while this test's variable exists.
    ed->ponEleccionImpresora([&](QPrinter& p) {
        p.setOutputFormat(QPrinter::PdfFormat);
        p.setOutputFileName(pdf);
        return true;
    });
    ed->btimprimir_Click();
    EXPECT_TRUE(e.ui.mensajes.empty());
    EXPECT_TRUE(QFile::exists(pdf));
    // Printing does not save: the text typed above has not reached the file.
    EXPECT_EQ(archivo(), kArchivo);
}

TEST_F(EditorIdiomas, unaSolaVentanaHijaQueSoloSeCierraSiElEditorQuiere) {
    QMdiArea area;
    area.show();
    QPointer<frmIdioma> ventana;
    frmIdioma::muestra(e.nucleo, ventana, area);
    ASSERT_TRUE(ventana);
    // The second call finds ventana already set and reuses that window, so the area still holds
    // one subwindow.
    frmIdioma::muestra(e.nucleo, ventana, area);
    EXPECT_EQ(area.subWindowList().size(), 1);

    ventana->MSFlexIdiomas_Click(1, 1);
    prueba::hijo<QLineEdit>(ventana, "txtidioma")->setText("cambio");
    e.ui.respuestas = {RespuestaMensaje::cancelar};
    // Closing the subwindow asks the editor first, and Cancel keeps both open.
    area.subWindowList().first()->close();
    EXPECT_EQ(area.subWindowList().size(), 1);
    e.ui.respuestas = {RespuestaMensaje::no};
    area.subWindowList().first()->close();
    // The closed window is deleted through a deferred event, and no event loop runs here to
    // deliver it, so it is sent by hand before checking that the pointer is null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area.subWindowList().isEmpty());
    EXPECT_FALSE(ventana);
}

// Three languages of 300 keys each, "<language><key>" as text.
QByteArray muchasClaves(std::initializer_list<const char*> idiomas = {"A", "B", "C"}) {
    QByteArray b = "[idioma]\r\nidioma=A\r\n\r\n";
    for (const char* idioma : idiomas) {
        b += QByteArray("[") + idioma + "]\r\n";
        // Keys run from 1 without gaps, so a key equals its grid row; the tests below use the row
        // number as the key.
        for (int k = 1; k <= 300; ++k) b += QByteArray::number(k) + "=" + idioma + QByteArray::number(k) + "\r\n";
        b += "\r\n";
    }
    return b;
}

// As a user does it: the editor opened from the menu into the frame, a click on a cell of
// each language column (in the row the window shows only in part), a pause long enough
// for any scrolling the click sets off, then typing and Enter; the file saved holds every
// text typed.
TEST_F(EditorIdiomas, loTecleadoConRatonYTecladoLlegaAlArchivo) {
    escribeBytes(e.estado.rutaIdioma, muchasClaves());
    e.estado.nombresIdiomas = {"A", "B", "C"};
    e.estado.numIdiomas = 3;
    QMdiArea area;
    area.resize(1200, 800);
    area.show();
    QPointer<frmIdioma> ventana;
    frmIdioma::muestra(e.nucleo, ventana, area);
    ASSERT_TRUE(ventana);
    QApplication::setActiveWindow(&area);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&area));
    // It opens at its design size, 7470 x 4545 twips.
    EXPECT_GE(ventana->width(), qRound(7470 * ventana->logicalDpiX() / 1440.0));
    // There are 1440 twips to the inch, so at 96 dpi the minimum is 498 x 303 pixels.
    EXPECT_GE(ventana->height(), qRound(4545 * ventana->logicalDpiY() / 1440.0));

    QTableWidget* g = prueba::hijo<QTableWidget>(ventana, "MSFlexIdiomas");
    QWidget* vista = g->viewport();
    EXPECT_LE(g->columnViewportPosition(3) + g->columnWidth(3), vista->width()) << "the last column is cut";
    for (int columna = 1; columna <= 3; ++columna) {
        // Two pixels above the bottom edge lies the last row in view, often cut off. It is looked
        // up again for each column because earlier edits may have scrolled the grid. Row 0 is the
        // heading, and -1 would mean no row.
        const int fila = g->rowAt(vista->height() - 2);
        ASSERT_GT(fila, 0);
        const QRect r = g->visualRect(g->model()->index(fila, columna));
        // The centre of a cut row can lie below the viewport, so the click's height is capped to
        // stay inside it.
        QTest::mouseClick(vista, Qt::LeftButton, {}, QPoint(r.center().x(), qMin(r.center().y(), vista->height() - 2)));
        QTest::qWait(QApplication::doubleClickInterval() + 200);
        ASSERT_TRUE(prueba::hijo<QLineEdit>(ventana, "txtidioma")->isVisible()) << "column " << columna;
        // Keys go to whichever widget has the focus, not to the line edit by name, so a focus lost
        // to scrolling shows up as missing text. The saved value must be exactly "nuevo 1", so
        // typing has to replace the old text.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("nuevo %1").arg(columna));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("debajo %1").arg(columna));
        const QByteArray clave = QByteArray::number(fila);
        prueba::hijo<QLineEdit>(ventana, "txtidioma")->clearFocus();
        QTest::mouseClick(prueba::hijo<QPushButton>(ventana, "btguardar"), Qt::LeftButton);
        const QByteArray guardado = archivo();
        // Column 2 gives "[B]", and the slice runs from that heading to the end of the file.
        const QByteArray seccion = guardado.mid(guardado.indexOf(QByteArray("[") + char('A' + columna - 1) + "]"));
        EXPECT_TRUE(seccion.contains("\r\n" + clave + "=nuevo " + QByteArray::number(columna) + "\r\n"))
            << "column " << columna << " row " << fila;
        EXPECT_TRUE(
            seccion.contains("\r\n" + QByteArray::number(fila + 1) + "=debajo " + QByteArray::number(columna) + "\r\n"))
            << "column " << columna << " row " << fila + 1;
    }
}

// With more languages than fit, the language columns scroll sideways under the key column,
// which stays at the grid's left edge beside the same rows; a cell clicked at the left is
// brought out from under it, and the rows scroll together.
TEST_F(EditorIdiomas, laColumnaDeClavesSeQuedaALaVista) {
    escribeBytes(e.estado.rutaIdioma, muchasClaves({"A", "B", "C", "D", "E", "F"}));
    delete ed.data();
    abre();
    QTableWidget* g = prueba::hijo<QTableWidget>(ed, "MSFlexIdiomas");
    const QTableView* claves = prueba::hijo<QTableView>(ed, "columnaClaves");
    QScrollBar* lado = g->horizontalScrollBar();
    ASSERT_GT(lado->maximum(), 0) << "six languages should not fit";
    const auto compruebaClaves = [&](const char* momento) {
        SCOPED_TRACE(momento);
        ASSERT_TRUE(claves->isVisible());
        EXPECT_EQ(claves->geometry().topLeft(), g->viewport()->geometry().topLeft());
        EXPECT_EQ(claves->width(), g->columnWidth(0));
        // Row 1 is out of view after scrolling, but its position is still computed, so the two
        // views can be compared there as well as mid-window.
        for (int fila : {1, g->rowAt(g->viewport()->height() / 2)}) {
            const QModelIndex i = claves->model()->index(fila, 0);
            EXPECT_EQ(claves->visualRect(i).top(), g->visualRect(g->model()->index(fila, 1)).top()) << fila;
            EXPECT_EQ(i.data().toString(), QString::number(fila));
        }
        // The key view has the grid's other columns too, but keeps them hidden and shows column 0
        // alone.
        for (int j = 1; j < g->columnCount(); ++j) EXPECT_TRUE(claves->isColumnHidden(j));
    };
    compruebaClaves("at the start");
    lado->setValue(lado->maximum());
    g->verticalScrollBar()->setValue(100);
    QApplication::processEvents();
    compruebaClaves("scrolled to the last language and down");
    EXPECT_EQ(claves->verticalScrollBar()->value(), 100);

    // The first language's column now lies under the key column; a click on it shows it beside.
    const int fila = g->rowAt(10);
    // The call scrolls sideways as needed: the cell and the line edit must both start at or right
    // of the key column's width.
    ed->MSFlexIdiomas_Click(fila, 1);
    EXPECT_GE(g->visualRect(g->model()->index(fila, 1)).left(), g->columnWidth(0));
    EXPECT_GE(prueba::hijo<QLineEdit>(ed, "txtidioma")->x(), g->columnWidth(0));
}

// The grid follows the window: wider and taller when the window grows.
TEST_F(EditorIdiomas, laRejillaSigueAlTamanoDeLaVentana) {
    QTableWidget* g = prueba::hijo<QTableWidget>(ed, "MSFlexIdiomas");
    const QSize antes = g->size();
    const QPoint guardar = prueba::hijo<QPushButton>(ed, "btguardar")->pos();
    // On a visible window the resize is handled at once, so the new geometry can be checked
    // without running events.
    ed->resize(ed->width() + 200, ed->height() + 100);
    EXPECT_EQ(g->size(), antes + QSize(200, 100));
    // The button keeps its distance from the bottom right corner: it moves by the same 200 x 100
    // that the grid grows.
    EXPECT_EQ(prueba::hijo<QPushButton>(ed, "btguardar")->pos(), guardar + QPoint(200, 100));
    EXPECT_LE(g->columnViewportPosition(2) + g->columnWidth(2), g->viewport()->width());
}

}  // namespace
}  // namespace quorvex
