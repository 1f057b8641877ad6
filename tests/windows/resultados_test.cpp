/*
 * Checks the results windows from the user's side: how their text is edited, saved, closed, copied
 * and laid out, and how the main window's menus and window list follow them. A test fires the
 * calculation command, takes the window that opens, sends it keys or menu commands and then reads
 * its text, its title, files on disk or the messages recorded in en.ui. Answers to questions and
 * file dialogs are scripted there and used in order, so they must be set before the action that
 * asks. Likewise, MotoresFalsos::res must be set before the run whose text it gives. Expected
 * captions such as "T170 1" show the message number in place of a real text.
 */
#include "frmedit.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>

#include "entorno_ventanas.h"
#include "escala_twips.h"
#include "hijos_ventana.h"

namespace quorvex {
namespace {

using prueba::aTwips;
using prueba::MotoresFalsos;
using prueba::Ventanas;

// Fixture for windows opened by a run or from a file. Tests that close a window hold it in a
// QPointer, since the object may be deleted once it has closed.
class Resultados : public Ventanas {
protected:
    void SetUp() override { arranca(); }
    // A results window opened by a run.
    frmedit* calcula() {
        // An atom window is opened only if there is none, so a second call adds another results
        // window to the same atom. The newest window is the last of resultados(); a run that
        // opened none would leave nothing valid to return in a first call.
        if (!mdi->atomo()) nuevoAtomo();
        dispara("mnuCalcAtomo");
        return resultados().back();
    }
    // The user types at the start of the text.
    static void escribe(frmedit* w, const QString& texto) {
        // The cursor goes to the start once, before the loop, so the characters keep their order:
        // "uno" typed over "resultado" gives "unoresultado". Each event carries its character as
        // text with Key_unknown, which lets "é" or "€" through without a key code of their own.
        w->rtxtdatos->setFocus();
        w->rtxtdatos->moveCursor(QTextCursor::Start);
        for (const QChar c : texto) QTest::sendKeyEvent(QTest::Click, w->rtxtdatos, Qt::Key_unknown, QString(c), {});
    }
    // A closed window counts whether its object is already gone, which makes the QPointer null, or
    // still exists and reports itself closed.
    static bool cerrada(QPointer<frmedit> w) { return !w || w->cerrada(); }
    // Whether closing the window now asks to save its text. The question is answered
    // Cancel, which keeps the window.
    bool preguntaAlCerrar(const QPointer<frmedit>& w) {
        // The count is compared before and after, so earlier messages in the test do not matter. A
        // window that does not ask really closes here: after a false result the caller must not
        // use it again. The answers are cleared so that an unused Cancel cannot reply to a later
        // question.
        const std::size_t antes = en.ui.mensajes.size();
        en.ui.respuestas = {RespuestaMensaje::cancelar};
        w->close();
        en.ui.respuestas.clear();
        const bool pregunto = en.ui.mensajes.size() == antes + 1;
        // Asking and closing must exclude each other, as the only answer given is Cancel.
        EXPECT_NE(pregunto, cerrada(w)) << "the window closed after asking, or stayed without asking";
        return pregunto;
    }
};

TEST_F(Resultados, unaVentanaSinEditarSeCierraSinPreguntar) {
    QPointer<frmedit> w = calcula();
    w->close();
    EXPECT_TRUE(cerrada(w));
    EXPECT_TRUE(en.ui.mensajes.empty());
}

TEST_F(Resultados, introCierraUnaVentanaRecienAbierta) {
    QPointer<frmedit> w = calcula();
    // The key goes to whichever widget has the focus, so the accept button must have it from the
    // start; in the text, Enter would be an edit instead.
    EXPECT_EQ(QApplication::focusWidget(), w->btdaceptar);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(cerrada(w));
    EXPECT_TRUE(en.ui.mensajes.empty());
}

TEST_F(Resultados, deshacerUnaEdicionNoQuitaLaMarca) {
    QPointer<frmedit> w = calcula();
    escribe(w, QStringLiteral("x"));
    QTest::keyClick(w->rtxtdatos, Qt::Key_Backspace);
    // The text is back to what the run gave, yet the close below must still ask: the mark records
    // that an edit took place, not that the text differs.
    EXPECT_EQ(w->texto(), "resultado\n");
    en.ui.respuestas = {RespuestaMensaje::no};
    w->close();
    ASSERT_EQ(en.ui.mensajes.size(), 1u);
    EXPECT_EQ(en.ui.mensajes[0].texto, "T171 T170 1?");
    EXPECT_EQ(en.ui.mensajes[0].icono, IconoMensaje::exclamacion);
    EXPECT_EQ(en.ui.mensajes[0].botones, BotonesMensaje::siNoCancelar);
    EXPECT_TRUE(cerrada(w));
}

TEST_F(Resultados, siGuardaElTextoDeLaVentanaYLaCierra) {
    QPointer<frmedit> w = calcula();
    escribe(w, QStringLiteral("é€"));
    const QString ruta = en.archivo("p.res");
    en.ui.respuestas = {RespuestaMensaje::si};
    en.ui.respuestasDialogo = {ruta};
    w->close();
    EXPECT_EQ(en.ui.mensajes.size(), 1u);
    // The object must outlive its own close here, since the title set by the save is read from it
    // next.
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), ruta);
    EXPECT_TRUE(cerrada(w));
    // The file is in Windows-1252, where "é" is E9 and "€" is 80. The window's single "\n" becomes
    // "\r\n", and one more line end follows the text.
    EXPECT_EQ(prueba::leeBytes(ruta), QByteArray("\xE9\x80resultado\r\n\r\n"));
}

TEST_F(Resultados, siConElDialogoCanceladoNoCierra) {
    QPointer<frmedit> w = calcula();
    escribe(w, QStringLiteral("x"));
    // No path is scripted for the file dialog, which stands for the user cancelling it. The window
    // must then stay open with its edit still marked, so that a second close asks again.
    en.ui.respuestas = {RespuestaMensaje::si};
    w->close();
    EXPECT_EQ(en.ui.mensajes.size(), 1u);
    EXPECT_FALSE(cerrada(w));
    EXPECT_TRUE(preguntaAlCerrar(w));
    EXPECT_TRUE(QDir(en.carpeta()).entryList({"*.res"}).isEmpty());
}

TEST_F(Resultados, siConUnaEscrituraFallidaNoCierraNiCambiaElTitulo) {
    QPointer<frmedit> w = calcula();
    escribe(w, QStringLiteral("x"));
    // A folder where the file should go: the write fails and the folder stays.
    const QString ruta = en.archivo("p.res");
    ASSERT_TRUE(QDir(en.carpeta()).mkdir("p.res"));
    en.ui.respuestas = {RespuestaMensaje::si};
    en.ui.respuestasDialogo = {ruta};
    w->close();
    // The save question and one further message after the failed write. The title must keep "T170
    // 1", as taking the path would claim a file that was not written.
    EXPECT_EQ(en.ui.mensajes.size(), 2u);
    EXPECT_FALSE(cerrada(w));
    EXPECT_EQ(w->windowTitle(), "T170 1");
    EXPECT_TRUE(preguntaAlCerrar(w));
    EXPECT_TRUE(QFileInfo(ruta).isDir());
}

TEST_F(Resultados, unCancelarAlCerrarLaPrincipalLoDejaTodoAbierto) {
    frmedit* w1 = calcula();
    frmedit* w2 = calcula();
    escribe(w1, QStringLiteral("a"));
    escribe(w2, QStringLiteral("b"));
    // No for the atom window, No for the first results window, Cancel for the second. The two that
    // were answered No must still be open afterwards, so no window may close before the last one
    // has agreed.
    en.ui.respuestas = {RespuestaMensaje::no, RespuestaMensaje::no, RespuestaMensaje::cancelar};
    mdi->close();
    // The atom window asks first, then each results window in turn.
    EXPECT_EQ(mensajesMostrados(), (std::vector<int>{100, 171, 171}));
    EXPECT_TRUE(mdi->isVisible());
    EXPECT_EQ(resultados().size(), 2u);
    EXPECT_NE(mdi->atomo(), nullptr);
}

TEST_F(Resultados, salirGuardaCadaVentanaConSuPropioTexto) {
    frmedit* w1 = calcula();
    frmedit* w2 = calcula();
    escribe(w1, QStringLiteral("uno"));
    escribe(w2, QStringLiteral("dos"));
    const QString p1 = en.archivo("1.res");
    const QString p2 = en.archivo("2.res");
    // The atom window's question takes the No; the two Yes answers then use p1 and p2 in order, so
    // the file contents also show that each window saves its own text and that the first opened
    // asks first.
    en.ui.respuestas = {RespuestaMensaje::no, RespuestaMensaje::si, RespuestaMensaje::si};
    en.ui.respuestasDialogo = {p1, p2};
    // Ctrl+S is the exit command here, not a save.
    QTest::keyClick(mdi.get(), Qt::Key_S, Qt::ControlModifier);
    EXPECT_EQ(en.ui.mensajes.size(), 3u);
    EXPECT_FALSE(mdi->isVisible());
    EXPECT_EQ(prueba::leeBytes(p1), "unoresultado\r\n\r\n");
    EXPECT_EQ(prueba::leeBytes(p2), "dosresultado\r\n\r\n");
}

TEST_F(Resultados, losMenusSiguenALaVentanaActiva) {
    frmedit* w = calcula();
    EXPECT_TRUE(accion("mnuEdicion")->isVisible());
    EXPECT_TRUE(accion("mnuGuardarResultComo")->isEnabled());
    EXPECT_TRUE(accion("mnuImprimir")->isEnabled());
    // The shared state holds the text of the active results window, and the run has just made this
    // one active.
    EXPECT_EQ(en.estado.textoResultados, w->texto());
    prueba::hijo<QMdiArea>(mdi, "areaHijas")->setActiveSubWindow(mdi->atomo());
    EXPECT_FALSE(accion("mnuEdicion")->isVisible());
    EXPECT_FALSE(accion("mnuGuardarResultComo")->isEnabled());
    EXPECT_FALSE(accion("mnuImprimir")->isEnabled());
}

TEST_F(Resultados, guardarComoDelMenuGuardaLaVentanaActiva) {
    QPointer<frmedit> primera = calcula();
    QPointer<frmedit> segunda = calcula();
    // Only the second window is edited, so a save that took the newest window instead of the
    // active one would show as a leading "x" in the file.
    escribe(segunda, QStringLiteral("x"));
    prueba::hijo<QMdiArea>(mdi, "areaHijas")->setActiveSubWindow(primera);
    const QString ruta = en.archivo("activa.res");
    en.ui.respuestasDialogo = {ruta};
    dispara("mnuGuardarResultComo");
    EXPECT_EQ(prueba::leeBytes(ruta), QByteArray("resultado\r\n\r\n"));
    EXPECT_EQ(primera->windowTitle(), ruta);
    EXPECT_EQ(segunda->windowTitle(), "T170 2");
}

TEST_F(Resultados, cerrarUnaDeDosDejaLaEdicionDeLaOtra) {
    calcula();
    QPointer<frmedit> w2 = calcula();
    w2->close();
    // Events left queued by the close are handled before the menus are read; the other results
    // window, not the atom window, must be the active one by then.
    QApplication::processEvents();
    EXPECT_TRUE(accion("mnuEdicion")->isVisible());
    EXPECT_TRUE(accion("mnuGuardarResultComo")->isEnabled());
}

TEST_F(Resultados, alEncogerseElTextoPierdeDosBotonesYLosBotonesSiguenALaVista) {
    // The atom window laid aside, so that the new window opens at its design size.
    nuevoAtomo()->showMinimized();
    frmedit* w = calcula();
    // Sizes are compared in twips, with a tolerance for the rounding to whole pixels: at 96 dots
    // per inch one pixel is 15 twips.
    EXPECT_NEAR(aTwips(w, prueba::hijo<QWidget>(w, "interiorResultados")->width()), 11220, 15);
    EXPECT_NEAR(aTwips(w, prueba::hijo<QWidget>(w, "interiorResultados")->height()), 6810, 15);
    EXPECT_NEAR(aTwips(w, w->btdaceptar->x()), 9990, 15);
    const QPoint aceptar = w->btdaceptar->pos();
    const QPoint imprimir = w->btprint->pos();
    QWidget* interior = prueba::hijo<QWidget>(w, "interiorResultados");
    // Larger than the design: the buttons keep their places.
    interior->resize(interior->width() + 200, interior->height() + 100);
    EXPECT_EQ(w->btdaceptar->pos(), aceptar);
    EXPECT_EQ(w->btprint->pos(), imprimir);
    // Smaller: the text loses two button heights and the buttons stand in that strip, at
    // the same distance from the bottom right corner as in the design.
    interior->resize(enPixeles(interior, 6000), enPixeles(interior, 3000));
    // 3000 less two button heights of 375 leaves 2250 for the text.
    EXPECT_NEAR(aTwips(interior, w->rtxtdatos->height()), 2250, 15);
    EXPECT_EQ(w->rtxtdatos->pos(), QPoint(0, 0));
    EXPECT_EQ(w->rtxtdatos->width(), interior->width());
    for (const QPushButton* b : {w->btdaceptar, w->btprint}) {
        EXPECT_TRUE(interior->rect().contains(b->geometry())) << b->objectName().toStdString();
        EXPECT_GE(b->y(), w->rtxtdatos->height());
    }
    // The distance to the right edge is 11220 - 9990 = 1230, so x is 6000 - 1230 = 4770. Likewise
    // y is 3000 - 555 = 2445, which lies below the text's 2250.
    EXPECT_NEAR(aTwips(interior, w->btdaceptar->x()), 6000 - (11220 - 9990), 15);
    EXPECT_NEAR(aTwips(interior, w->btdaceptar->y()), 3000 - (6810 - 6255), 15);
    EXPECT_EQ(w->btdaceptar->x() - w->btprint->x(), aceptar.x() - imprimir.x());
    // No smaller than a few lines of the text above both buttons whole.
    interior->resize(enPixeles(interior, 500), enPixeles(interior, 500));
    EXPECT_GE(w->rtxtdatos->viewport()->height(), w->rtxtdatos->fontMetrics().lineSpacing());
    for (const QPushButton* b : {w->btdaceptar, w->btprint}) {
        EXPECT_TRUE(interior->rect().contains(b->geometry())) << b->objectName().toStdString();
        EXPECT_GE(b->y(), w->rtxtdatos->height());
    }
}

TEST_F(Resultados, elTextoUsaLetraDeAnchoFijoSinAjuste) {
    frmedit* w = calcula();
    EXPECT_TRUE(w->rtxtdatos->font().fixedPitch());
    EXPECT_EQ(w->rtxtdatos->font().pointSizeF(), 9.75);
    EXPECT_EQ(w->rtxtdatos->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(w->btdaceptar->text(), "T355");
    EXPECT_EQ(w->btprint->text(), "T356");
}

// ---- Clipboard and shortcuts ----

TEST_F(Resultados, seleccionarTodoYCopiarDaLineasConSaltoSimple) {
    // Mixed line ends on purpose: "\r\n" and a lone "\r" must each come out as one "\n", on the
    // clipboard as in the window.
    MotoresFalsos::res = "uno\r\ndos\rtres\r\n";
    frmedit* w = calcula();
    w->rtxtdatos->setFocus();
    // Ctrl+E selects everything, as Ctrl+A opens an atom.
    QTest::keyClick(w->rtxtdatos, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(w->rtxtdatos, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "uno\ndos\ntres\n");
}

TEST_F(Resultados, copiarSinSeleccionDejaElPortapapelesVacio) {
    frmedit* w = calcula();
    // The earlier text shows that the copy really empties the clipboard; Qt's own copy without a
    // selection would leave "antes" there.
    QApplication::clipboard()->setText(QStringLiteral("antes"));
    w->rtxtdatos->setFocus();
    QTest::keyClick(w->rtxtdatos, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), "");
}

TEST_F(Resultados, pegarSinTextoBorraLaSeleccion) {
    MotoresFalsos::res = "abcd";
    frmedit* w = calcula();
    QApplication::clipboard()->clear();
    QTextCursor c = w->rtxtdatos->textCursor();
    c.setPosition(0);
    // Positions lie between characters: 0 to 2 selects "ab", and pasting nothing over it leaves
    // "cd".
    c.setPosition(2, QTextCursor::KeepAnchor);
    w->rtxtdatos->setTextCursor(c);
    w->rtxtdatos->setFocus();
    QTest::keyClick(w->rtxtdatos, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w->texto(), "cd");
}

TEST_F(Resultados, cortarPoneLaSeleccionYLaQuita) {
    MotoresFalsos::res = "abcd";
    frmedit* w = calcula();
    QTextCursor c = w->rtxtdatos->textCursor();
    c.setPosition(1);
    c.setPosition(3, QTextCursor::KeepAnchor);
    w->rtxtdatos->setTextCursor(c);
    w->btdaceptar->setFocus();  // the commands act on the text even from a button
    dispara("mnuCortar");
    EXPECT_EQ(QApplication::clipboard()->text(), "bc");
    EXPECT_EQ(w->texto(), "ad");
}

TEST_F(Resultados, ctrlAAbreUnAtomoDesdeElTextoYDesdeUnaCaja) {
    frmedit* w = calcula();
    w->rtxtdatos->setFocus();
    QTest::keyClick(w->rtxtdatos, Qt::Key_A, Qt::ControlModifier);
    ASSERT_EQ(en.ui.peticiones.size(), 1u);
    EXPECT_EQ(en.ui.peticiones[0].titulo, "T200");
    // Qt's text widgets take Ctrl+A as select all by default, so a selection here would mean that
    // the widget had handled the key as well.
    EXPECT_FALSE(w->rtxtdatos->textCursor().hasSelection());

    prueba::hijo<QMdiArea>(mdi, "areaHijas")->setActiveSubWindow(mdi->atomo());
    teclea(mdi->atomo()->cajaZ(), QString());
    // Drops any selection left by the typing helper, so that one found after the key could only
    // come from Ctrl+A.
    mdi->atomo()->cajaZ()->deselect();
    QTest::keyClick(mdi->atomo()->cajaZ(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(en.ui.peticiones.size(), 2u);
    EXPECT_FALSE(mdi->atomo()->cajaZ()->hasSelectedText());
}

TEST_F(Resultados, conLaVentanaAtomoActivaLaEdicionNoTomaSusAtajos) {
    calcula();
    prueba::hijo<QMdiArea>(mdi, "areaHijas")->setActiveSubWindow(mdi->atomo());
    // The box may handle Ctrl+C by itself, so the clipboard would not tell who took the key; the
    // spies count only the menu commands.
    QSignalSpy seleccion(accion("mnuSelTodo"), &QAction::triggered);
    QSignalSpy copia(accion("mnuCopiar"), &QAction::triggered);
    CajaNumerica* z = mdi->atomo()->cajaZ();
    teclea(z, QString());
    QTest::keyClick(z, Qt::Key_E, Qt::ControlModifier);
    QTest::keyClick(z, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(seleccion.count(), 0);
    EXPECT_EQ(copia.count(), 0);
}

TEST_F(Resultados, unDocumentoAbiertoLlevaSuRutaYNoSeNumera) {
    const QString ruta = en.archivo("r.txt");
    prueba::escribeBytes(ruta, "a\r\nb\rc\n");
    en.ui.respuestasDialogo = {ruta};
    dispara("mnuAbrirResult");
    ASSERT_EQ(resultados().size(), 1u);
    frmedit* w = resultados()[0];
    EXPECT_EQ(w->windowTitle(), ruta);
    EXPECT_EQ(w->texto(), "a\nb\nc\n");
    // This closes the window, as it was not edited, so w is not used after this point.
    EXPECT_FALSE(preguntaAlCerrar(w));
    EXPECT_EQ(en.estado.numResultados, 0);
    EXPECT_EQ(en.ui.peticiones[0].titulo, "T205");
}

TEST_F(Resultados, laListaDeVentanasMarcaLaActiva) {
    nuevoAtomo();
    frmedit* w = calcula();
    QMenu* ventana = accion("mnuVentana")->menu();
    // The entries are read after the signal that the menu sends before it opens, so the list is
    // brought up to date without showing the menu.
    emit ventana->aboutToShow();
    QStringList entradas;
    QStringList marcadas;
    for (QAction* a : ventana->actions()) {
        // Window entries are the ones without an object name; named actions are fixed commands of
        // the menu.
        if (a->isSeparator() || !a->objectName().isEmpty()) continue;
        entradas.append(a->text());
        if (a->isChecked()) marcadas.append(a->text());
    }
    EXPECT_EQ(entradas, (QStringList{"&1 T76", "&2 T170 1"}));
    EXPECT_EQ(marcadas, QStringList{"&2 T170 1"});
    EXPECT_EQ(prueba::hijo<QMdiArea>(mdi, "areaHijas")->activeSubWindow(), w);
}

// The list gives the numbers 1 to 9 as access keys and the later ones none, as 10 would
// share the key of 1; an "&" of a caption is shown as it stands, not taken for a key.
TEST_F(Resultados, laListaDeVentanasNoRepiteTeclasYMuestraLosAmpersand) {
    nuevoAtomo();
    for (int i = 1; i <= 10; ++i) {
        VentanaResultados* r = mdi->creaVentanaResultados();
        // Ten results windows after the atom window make eleven entries, so window i stands at
        // number i + 1: "T170 8" gets the last access key, 9, and the tenth window, with the "&"
        // in its caption, is number 11.
        r->ponCaption(i == 10 ? QStringLiteral("/datos/R&D.res") : QStringLiteral("T170 %1").arg(i));
        r->muestra();
    }
    QMenu* ventana = accion("mnuVentana")->menu();
    emit ventana->aboutToShow();
    QStringList entradas;
    for (QAction* a : ventana->actions())
        if (!a->isSeparator() && a->objectName().isEmpty()) entradas.append(a->text());
    ASSERT_EQ(entradas.size(), 11);
    EXPECT_EQ(entradas[0], "&1 T76");
    EXPECT_EQ(entradas[8], "&9 T170 8");
    EXPECT_EQ(entradas[9], "10 T170 9");
    EXPECT_EQ(entradas[10], "11 /datos/R&&D.res");
}

TEST_F(Resultados, elRatonSobreElAreaLibreElAtomoOElTextoVaciaElPanelCuatro) {
    frmedit* w = calcula();
    for (QWidget* superficie : {prueba::hijo<QMdiArea>(mdi, "areaHijas")->viewport(),
                                static_cast<QWidget*>(mdi->atomo()->widget()), w->rtxtdatos->viewport()}) {
        // The panel is filled again for each surface, so each one has to empty it by itself.
        mdi->panel(4)->setText(QStringLiteral("r = 1.0"));
        QMouseEvent movimiento(QEvent::MouseMove, QPointF(3, 3), superficie->mapToGlobal(QPointF(3, 3)), Qt::NoButton,
                               Qt::NoButton, Qt::NoModifier);
        // The move is sent straight to the widget with no button pressed, so the test does not
        // depend on the real pointer or on mouse tracking.
        QApplication::sendEvent(superficie, &movimiento);
        EXPECT_EQ(mdi->panel(4)->text(), "") << superficie->objectName().toStdString();
    }
}

}  // namespace
}  // namespace quorvex
