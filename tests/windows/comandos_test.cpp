/*
 * Drives the main window's menu actions on real child windows and checks what comes of them:
 * windows opened, menus shown or enabled, messages logged, files written. The fixture sets up the
 * engines and language file, starts the window and opens an atom window; a test then changes the
 * shared state in `en`, fires an action and looks at `mdi`. An answer to a modal dialog has to be
 * armed before the action that opens it, because that action does not return while the dialog is
 * up. Two table-driven suites check the tiling arithmetic without the main window.
 */
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>

#include "acercade.h"
#include "constructor_bases.h"
#include "datos_dibujo.h"
#include "dialogo_opciones.h"
#include "editor_idiomas.h"
#include "entorno_ventanas.h"
#include "hijos_ventana.h"
#include "selectores.h"
#include "tablaperiodica.h"

namespace quorvex {
namespace {

using prueba::MotoresFalsos;
using prueba::Ventanas;

// The main window's commands on real drawing windows, computed by the engines of the build.
class Comandos : public Ventanas {
protected:
    // The engine port and the language file are in place before arranca(), and the atom window
    // comes last because it needs the running main window. The replace() adds key 64 right after
    // 63; if that exact line with its CRLF were not in the text, replace() would change nothing
    // and give no error.
    void SetUp() override {
        en.nucleo.puertos.motores = &m_reales;
        // Both sections with every key, as the language editor needs them.
        prueba::escribeBytes(en.archivo("idioma.lng"),
                             prueba::idiomaVentanas().replace("63=T63\r\n", "63=T63\r\n64=T64\r\n"));
        arranca();
        a = nuevoAtomo();
    }
    // Lists the open drawings oldest first, so [0] is the first one made and back() the newest.
    // The cast drops atom and results windows, which live in the same area. Each call builds a new
    // list, so call it again after a window opens or closes.
    std::vector<Dibujo*> dibujos() const {
        std::vector<Dibujo*> r;
        for (QMdiSubWindow* w : prueba::hijo<QMdiArea>(mdi, "areaHijas")->subWindowList(QMdiArea::CreationOrder))
            if (auto* d = qobject_cast<Dibujo*>(w)) r.push_back(d);
        return r;
    }
    // Finds the button by object name anywhere below the dialog. The result is not checked for
    // null, so the name must be that of an existing button.
    static void pulsa(QWidget* dialogo, const char* boton) {
        QTest::mouseClick(dialogo->findChild<QPushButton*>(QString::fromLatin1(boton)), Qt::LeftButton);
    }
    // The next picker: option `opcion` of `grupo` ("Orbital", "PartAng") chosen, then the button.
    static void enSelector(const char* grupo, int opcion, const char* boton) {
        // Only arms the answer; the click comes later, when the next action opens the picker. The
        // option's object name is group plus number, so "PartAng" and 3 give "PartAng3". The copy
        // capture keeps just the pointers of `grupo` and `boton`, so pass string literals, which
        // outlive this call.
        enModal([=](QWidget* w) {
            auto* o = w->findChild<QRadioButton*>(QStringLiteral("%1%2").arg(QString::fromLatin1(grupo)).arg(opcion));
            if (o) QTest::mouseClick(o, Qt::LeftButton);
            pulsa(w, boton);
        });
    }
    // Printing goes to a PDF at `ruta`.
    void imprimeEn(const QString& ruta) {
        // The callback takes the place of the printer choice and stays installed after this
        // function returns, hence the copy of `ruta`. Returning true stands for an accepted
        // choice.
        mdi->ponEleccionImpresora([ruta](QPrinter& p) {
            p.setOutputFormat(QPrinter::PdfFormat);
            p.setOutputFileName(ruta);
            return true;
        });
    }

    // The atom window opened by SetUp. After a test closes or replaces it, this pointer no longer
    // leads to the current one; ask mdi->atomo() instead.
    Atomo* a = nullptr;

private:
    // The core holds only the address of this resolver, so it has to live as long as engines may
    // run. As a member of the derived fixture it is destroyed before the base class's members.
    ResolutorCargador m_reales{QStringList{QStringLiteral(QUORVEX_PROGRAM_DIR)}};
};

// Follows one drawing through its whole life: created, saved, exported, copied, re-ranged, and
// loaded again from its own file. The later steps depend on the files and the title left by the
// earlier ones.
TEST_F(Comandos, laDistribucionRadialTotalAbreUnDibujoConSusMenus) {
    en.ui.rminimo = 0;
    en.ui.rmaximo = 6;
    dispara("mnuFDRT");
    EXPECT_TRUE(en.ui.canceladoAlEntrarMinMax);
    ASSERT_EQ(dibujos().size(), 1u);
    Dibujo* d = dibujos()[0];
    EXPECT_EQ(d->windowTitle(), "T3 1");
    // Over [0, 6]: the read-out at the picture's middle gives the middle of the range.
    d->PicBoxDibujo_MouseMove(QPointF(d->imagen().width() / 2.0, d->imagen().height() / 2.0));
    EXPECT_TRUE(mdi->panel(4)->text().startsWith(QLatin1String("T111 (3.00 ,"))) << mdi->panel(4)->text().toStdString();
    EXPECT_EQ(prueba::hijo<QMdiArea>(mdi, "areaHijas")->currentSubWindow(), d);
    // The core must see the same active child as the MDI area, since the checks after this one act
    // on the active window.
    EXPECT_EQ(en.nucleo.ui().hijaActiva().dibujo, d);
    EXPECT_TRUE(accion("mnuDibujo")->isVisible());
    for (const char* m : {"mnuGuardarDibComo", "mnuGuardarDibComo1", "mnuExpoDib", "mnuExpoDib1", "mnuImprimir"})
        EXPECT_TRUE(accion(m)->isEnabled()) << m;
    EXPECT_EQ(mdi->panel(3)->text(), "T193");

    // Saved, exported and copied from the active window.
    en.ui.respuestasDialogo = {en.archivo("c.dib"), en.archivo("c.bmp")};
    // The two scripted paths are used in order: the save takes c.dib and the export c.bmp. The
    // title must then be the saved path, although the export ran last.
    dispara("mnuGuardarDibComo1");
    dispara("mnuExpoDib");
    EXPECT_EQ(d->windowTitle(), en.archivo("c.dib"));
    CurvaDibujo guardada;
    // An empty optional is the reader's success value; anything else would be an error.
    EXPECT_EQ(leeDatosDib(prueba::leeBytes(en.archivo("c.dib")), guardada), std::nullopt);
    EXPECT_EQ(guardada.tipo, intercambio::TipoDibujo::distribucionAtomo);
    EXPECT_TRUE(prueba::leeBytes(en.archivo("c.bmp")).startsWith("BM"));
    // Emptied first, so that an image of the right size can only come from the copy action.
    QApplication::clipboard()->clear();
    dispara("mnuCopiarDib");
    EXPECT_EQ(QApplication::clipboard()->image().size(), d->imagen().size());
    // The save had changed the caption. Putting back a known one lets the check after the
    // re-ranging show that the caption is left alone.
    d->setWindowTitle(QStringLiteral("T3 1"));

    // Re-ranged in place: no new window, no engine run.
    en.ui.rmaximo = 3;
    // rminimo is still 0, so the range becomes [0, 3] and the same middle pixel now reads 1.50
    // instead of 3.00.
    dispara("mnuCambiaX");
    EXPECT_EQ(dibujos().size(), 1u);
    d->PicBoxDibujo_MouseMove(QPointF(d->imagen().width() / 2.0, d->imagen().height() / 2.0));
    EXPECT_TRUE(mdi->panel(4)->text().startsWith(QLatin1String("T111 (1.50 ,"))) << mdi->panel(4)->text().toStdString();
    EXPECT_EQ(d->windowTitle(), "T3 1");

    // The saved drawing opened again, in a window captioned with its path.
    en.ui.respuestasDialogo = {en.archivo("c.dib")};
    dispara("mnuAbrirDibujo1");
    ASSERT_EQ(dibujos().size(), 2u);
    EXPECT_EQ(dibujos()[1]->windowTitle(), en.archivo("c.dib"));
}

// The read-out of the point under the pointer goes from the status bar when the pointer
// leaves the drawing.
TEST_F(Comandos, laLecturaDelCursorSeBorraAlSalirDelDibujo) {
    // Uses real mouse events instead of calling the handler, because the clearing depends on the
    // pointer leaving the widget. processEvents() lets those events arrive before each check;
    // panel 3 merely serves as a place outside the drawing.
    dispara("mnuFDRT");
    ASSERT_EQ(dibujos().size(), 1u);
    QWidget* caja = prueba::hijo<QWidget>(dibujos()[0], "PicBoxDibujo");
    QTest::mouseMove(caja, caja->rect().center());
    QApplication::processEvents();
    EXPECT_TRUE(mdi->panel(4)->text().startsWith(QLatin1String("T111 ("))) << mdi->panel(4)->text().toStdString();
    QTest::mouseMove(mdi->panel(3), mdi->panel(3)->rect().center());
    QApplication::processEvents();
    EXPECT_EQ(mdi->panel(4)->text(), "");
}

// A new drawing window, like a results window, leaves the atom window in view.
TEST_F(Comandos, unDibujoNuevoNoTapaLaVentanaAtomo) {
    // The atom window is tried at the top left, in the centre and at the bottom right.
    // QRect::bottomRight() is the last pixel inside, so in an area 800 wide a window 300 wide
    // lands at x = 799 - 300 = 499 and ends at pixel 798, still inside.
    const QRect area = prueba::hijo<QMdiArea>(mdi, "areaHijas")->viewport()->rect();
    for (const QPoint esquina :
         {QPoint(0, 0), area.center() - a->rect().center(), area.bottomRight() - QPoint(a->width(), a->height())}) {
        a->move(esquina);
        // The second round places a drawing while another is already open. Only overlap with the
        // atom window is checked; the two drawings may cover each other.
        for (int i = 0; i < 2; ++i) {
            dispara("mnuFDRT");
            ASSERT_FALSE(dibujos().empty());
            Dibujo* d = dibujos().back();
            EXPECT_FALSE(d->geometry().intersects(a->geometry()))
                << esquina.x() << "," << esquina.y() << " #" << i << ": " << d->x() << "," << d->y() << " "
                << d->width() << "x" << d->height();
        }
        // Closing them gives the next corner an area without drawings. The loop runs over a copy
        // of the list, so closing windows does not disturb it.
        for (Dibujo* d : dibujos()) d->close();
        QApplication::processEvents();
    }
}

// The frame's own range dialog instead of the scripted one.
class ComandosConIntervalo : public Comandos {
protected:
    // Passing null leaves out the scripted dialogs, so the window falls back on its own range
    // dialog. This has to come before the base SetUp, which starts the window and opens the atom
    // in it.
    void SetUp() override {
        montaVentana(nullptr);
        Comandos::SetUp();
    }
};

// Cancels the range dialog once and accepts it once, then compares the two addresses: the dialog
// object must survive being closed. The callbacks may capture locals by reference because they run
// inside dispara(), before the test returns.
TEST_F(ComandosConIntervalo, elDialogoDeIntervaloEsUnoParaTodaLaSesion) {
    QWidget* primero = nullptr;
    QWidget* segundo = nullptr;
    enModal([&](QWidget* w) {
        primero = w;
        pulsa(w, "MinMaxCancelar");
    });
    dispara("mnuFDRT");
    EXPECT_TRUE(dibujos().empty());
    enModal([&](QWidget* w) {
        segundo = w;
        pulsa(w, "MinMaxAceptar");
    });
    dispara("mnuFDRT");
    ASSERT_NE(primero, nullptr);
    EXPECT_EQ(primero, segundo);
    EXPECT_EQ(primero->objectName(), "MinMax");
    ASSERT_EQ(dibujos().size(), 1u);
    // The test never sets the range; it accepts what the dialog offers and reads the limit back
    // from the state. A limit of 5, for example, would make the expected text start "T111 (2.50
    // ,".
    EXPECT_GT(en.estado.rmaximo, 0);
    // Drawn over [0, rmaximo]: the read-out at the picture's middle gives half of it.
    Dibujo* d = dibujos()[0];
    d->PicBoxDibujo_MouseMove(QPointF(d->imagen().width() / 2.0, d->imagen().height() / 2.0));
    EXPECT_TRUE(mdi->panel(4)->text().startsWith(QStringLiteral("T111 (%1 ,").arg(en.estado.rmaximo / 2, 0, 'f', 2)))
        << mdi->panel(4)->text().toStdString();
}

// Runs the chain from options dialog to basis builder to engine and checks it against a value
// worked out by hand: 1.70² - 3.375 × 1.70 = 2.89 - 5.7375 = -2.8475, printed with seven decimals.
// Any other basis choice reaching the engine would show as a different energy.
TEST_F(Comandos, helioHartreeFockConLaBaseDeSlaterElegidaEnOpciones) {
    ConstructorBases bases(en.estado, en.ui);
    // Puts the real basis builder into the core before the dialog is accepted. `bases` is a local,
    // so nothing may use the port after this test body ends.
    en.nucleo.reconstruccion.ponPuerto(bases);
    a->cajaZ()->setText(QStringLiteral("2"));
    a->caja(1)->setText(QStringLiteral("2"));
    a->eligeMetodo(5);
    // Armed before the click on cmdOpciones, which opens the dialog. A failed ASSERT inside the
    // callback leaves only the callback, not the test.
    enModal([](QWidget* w) {
        auto* d = qobject_cast<opciones::DialogoOpciones*>(w);
        ASSERT_NE(d, nullptr);
        d->optExpo(1)->click();
        d->cmdAceptar_Click();
    });
    QTest::mouseClick(prueba::hijo<QPushButton>(a, "cmdOpciones"), Qt::LeftButton);
    ASSERT_TRUE(accion("mnuTarea")->isEnabled());
    dispara("mnuCalcAtomo");
    ASSERT_EQ(resultados().size(), 1u) << (en.ui.mensajes.empty() ? "" : en.ui.mensajes[0].texto.toStdString());
    // One 1s function with Slater's exponent 2 - 0.30 = 1.70: E = z^2 - (27/8) z = -2.8475 hartree.
    EXPECT_TRUE(resultados()[0]->texto().contains("-2.8475000 Hartrees")) << resultados()[0]->texto().toStdString();
}

// Four actions but only two range dialogs: the total distribution asks at once, the orbital
// function asks after its picker is accepted, and the two cancelled pickers stop before the range.
TEST_F(Comandos, unSelectorOUnIntervaloCanceladoNoDibuja) {
    en.ui.aceptaMinMax = false;
    dispara("mnuFDRT");
    // The orbital accepted, the range cancelled.
    enSelector("Orbital", 0, "SelecAceptar");
    dispara("mnuFOR");
    EXPECT_EQ(en.ui.llamadasMinMax, 2);
    EXPECT_TRUE(en.ui.canceladoAlEntrarMinMax);
    // The orbital cancelled: no range dialog.
    enSelector("Orbital", 0, "SelecCancelar");
    dispara("mnuFDRO");
    enSelector("PartAng", 3, "SelecCancelar");
    dispara("mnuFDAOT");
    EXPECT_EQ(en.ui.llamadasMinMax, 2);
    EXPECT_TRUE(dibujos().empty());
    // The option clicked in the angular picker stays in the state even though the picker was
    // cancelled: PartAng3 is recorded as "pz".
    EXPECT_EQ(en.estado.atomoActual.alcance, "pz");
}

// An accepted picker leaves its trace in the state: the task text comes from the menu action, the
// scope from the option, with Orbital0 giving "ORBITAL 1s".
TEST_F(Comandos, losDibujosDeUnOrbitalPasanPorElSelector) {
    enSelector("Orbital", 0, "SelecAceptar");
    dispara("mnuFOR");
    ASSERT_EQ(dibujos().size(), 1u);
    EXPECT_EQ(en.estado.atomoActual.tarea, "DIBUJAR FUNCION RADIAL");
    EXPECT_EQ(en.estado.atomoActual.alcance, "ORBITAL 1s");
}

TEST_F(Comandos, unDibujoAngularNoLlamaAlMotorNiMuestraElMenuDibujo) {
    // Swaps the real engines for counting fakes, so a count of zero shows that no engine was asked
    // for.
    en.nucleo.puertos.motores = &en.motores;
    enSelector("PartAng", 4, "SelecAceptar");
    dispara("mnuFDAOP");
    EXPECT_EQ(MotoresFalsos::llamadas, 0);
    EXPECT_EQ(en.ui.llamadasMinMax, 0);
    ASSERT_EQ(dibujos().size(), 1u);
    EXPECT_EQ(en.estado.atomoActual.alcance, "dxy");
    // An angular drawing offers printing but neither saving nor the drawing menu, unlike the
    // radial ones in the tests above.
    EXPECT_FALSE(accion("mnuDibujo")->isVisible());
    EXPECT_FALSE(accion("mnuGuardarDibComo")->isEnabled());
    EXPECT_TRUE(accion("mnuImprimir")->isEnabled());
}

// The file breaks off after five fields. It must be refused while being read, so the user is not
// asked for a range first, and the message names the path with the platform's own separators.
TEST_F(Comandos, unDibujoQueNoSePuedeLeerSeRechazaAntesDelIntervalo) {
    prueba::escribeBytes(en.archivo("roto.dib"), "\"t\"\r\n\"STO\"\r\n5\r\n300\r\n\"Bohr\"\r\n");
    en.ui.respuestasDialogo = {en.archivo("roto.dib")};
    dispara("mnuAbrirDibujo");
    EXPECT_EQ(en.ui.llamadasMinMax, 0);
    EXPECT_TRUE(dibujos().empty());
    ASSERT_EQ(en.ui.mensajes.size(), 1u);
    EXPECT_TRUE(en.ui.mensajes[0].texto.startsWith("T341 " + QDir::toNativeSeparators(en.archivo("roto.dib"))))
        << en.ui.mensajes[0].texto.toStdString();
}

// Covers three ways to print: a drawing from the menu, results from the menu, and results from
// their window's own button. Each writes to its own file, so one job's output cannot make the next
// check pass.
TEST_F(Comandos, imprimirUnDibujoOUnosResultadosEscribeElTrabajo) {
    dispara("mnuFDRT");
    const QString pdfDibujo = en.archivo("dibujo.pdf");
    imprimeEn(pdfDibujo);
    dispara("mnuImprimir");
    EXPECT_TRUE(QFile::exists(pdfDibujo));

    dispara("mnuCalcAtomo");
    ASSERT_EQ(resultados().size(), 1u);
    frmedit* w = resultados()[0];
    EXPECT_EQ(prueba::hijo<QMdiArea>(mdi, "areaHijas")->currentSubWindow(), w);
    EXPECT_TRUE(accion("mnuImprimir")->isEnabled());
    const QString pdfMenu = en.archivo("menu.pdf");
    imprimeEn(pdfMenu);
    dispara("mnuImprimir");
    EXPECT_TRUE(QFile::exists(pdfMenu));
    const QString pdfBoton = en.archivo("boton.pdf");
    imprimeEn(pdfBoton);
    QTest::mouseClick(w->btprint, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(pdfBoton));
    EXPECT_TRUE(en.ui.mensajes.empty());
}

// The drawing is made last and so starts as the active window. Activating the results and then the
// atom window must switch the menus each time; with the atom active there is nothing to print.
TEST_F(Comandos, losMenusSiguenALaVentanaActiva) {
    dispara("mnuCalcAtomo");
    dispara("mnuFDRT");
    const std::pair<const char*, bool> conDibujo[] = {{"mnuDibujo", true}, {"mnuEdicion", false}};
    for (const auto& [m, visible] : conDibujo) EXPECT_EQ(accion(m)->isVisible(), visible) << m;
    EXPECT_TRUE(accion("mnuImprimir")->isEnabled());

    prueba::hijo<QMdiArea>(mdi, "areaHijas")->setActiveSubWindow(resultados()[0]);
    const std::pair<const char*, bool> conTexto[] = {{"mnuDibujo", false}, {"mnuEdicion", true}};
    for (const auto& [m, visible] : conTexto) EXPECT_EQ(accion(m)->isVisible(), visible) << m;
    EXPECT_TRUE(accion("mnuImprimir")->isEnabled());
    EXPECT_FALSE(accion("mnuExpoDib")->isEnabled());

    prueba::hijo<QMdiArea>(mdi, "areaHijas")->setActiveSubWindow(a);
    EXPECT_FALSE(accion("mnuImprimir")->isEnabled());
}

TEST_F(Comandos, unFalloDeLaImpresoraDaElMensaje78) {
    dispara("mnuFDRT");
    // The folder does not exist, so the output file cannot be created. The printer choice stays
    // installed, so both jobs fail, the drawing's and the results', and each logs message 78.
    imprimeEn(en.archivo("no/existe/dibujo.pdf"));
    dispara("mnuImprimir");
    dispara("mnuCalcAtomo");
    dispara("mnuImprimir");
    EXPECT_EQ(mensajesMostrados(), (std::vector<int>{78, 78}));
}

// Tiling hides the atom window and shares the area among the results, while cascading brings it
// back. The pointers in `r` stay good throughout because no results window is closed.
TEST_F(Comandos, mosaicoVerticalOcultaElAtomoYCascadaLoDevuelve) {
    dispara("mnuCalcAtomo");
    dispara("mnuCalcAtomo");
    dispara("mnuMosaicoV");
    EXPECT_FALSE(a->isVisible());
    const std::vector<frmedit*> r = resultados();
    ASSERT_EQ(r.size(), 2u);
    // Each in a place of its own from the area's corner, never smaller than its minimum size:
    // side by side, then one above the other.
    const auto enSuSitio = [&](const char* orden, bool ladoALado) {
        EXPECT_EQ(r[0]->pos(), QPoint(0, 0)) << orden;
        EXPECT_FALSE(r[0]->geometry().intersects(r[1]->geometry())) << orden;
        // The second window starts exactly where the first one ends, so there is neither a gap nor
        // an overlap: at x = its width when side by side, at y = its height when stacked.
        EXPECT_EQ(r[1]->pos(), ladoALado ? QPoint(r[0]->width(), 0) : QPoint(0, r[0]->height())) << orden;
        for (frmedit* w : r) {
            const QSize minimo = w->minimumSizeHint();
            EXPECT_GE(w->width(), minimo.width()) << orden;
            EXPECT_GE(w->height(), minimo.height()) << orden;
        }
    };
    enSuSitio("Tile vertically", true);
    dispara("mnuMosaicoH");
    enSuSitio("Tile horizontally", false);

    dispara("mnuCascada");
    EXPECT_TRUE(a->isVisible());

    for (frmedit* w : r) w->showMinimized();
    // Moved away on purpose, so that the arranging has something to put right. Icons line up from
    // the bottom left: in a viewport 600 high, an icon 30 high goes to y = 570 and the next one
    // starts at its right edge.
    r[0]->move(300, 40);
    dispara("mnuOrganizarIconos");
    EXPECT_EQ(r[0]->pos(), QPoint(0, prueba::hijo<QMdiArea>(mdi, "areaHijas")->viewport()->height() - r[0]->height()));
    EXPECT_EQ(r[1]->pos(), QPoint(r[0]->width(), r[0]->y()));
}

// With no atom window open, tiling makes one but keeps it hidden, and the task menu shows all the
// same. Arranging the icons then makes it visible.
TEST_F(Comandos, organizarSinVentanaAtomoLaCrea) {
    a->cierraSinPreguntar();
    ASSERT_EQ(mdi->atomo(), nullptr);
    dispara("mnuMosaicoH");
    ASSERT_NE(mdi->atomo(), nullptr);
    EXPECT_FALSE(mdi->atomo()->isVisible());
    EXPECT_TRUE(accion("mnuTarea")->isVisible());
    dispara("mnuOrganizarIconos");
    EXPECT_TRUE(mdi->atomo()->isVisible());
}

// One tiling case: `n` windows in `area`, side by side when `vertical` is true, stacked otherwise.
// `sitios` holds the expected rectangles in window order.
struct CasoMosaico {
    QRect area;
    int n;
    bool vertical;
    std::vector<QRect> sitios;
};

class Mosaico : public ::testing::TestWithParam<CasoMosaico> {};

// The strips must fill the area exactly, so the last one takes what integer division leaves over:
// 100 / 3 gives widths 33, 33 and 34. A height of 51 for two gives 25 and 26, starting at 20 and
// 45, because the area's own offset is kept. Zero windows give an empty list.
TEST_P(Mosaico, reparteElAreaSinHuecos) {
    const QList<QRect> r = mosaico(GetParam().area, GetParam().n, GetParam().vertical);
    EXPECT_EQ(std::vector<QRect>(r.begin(), r.end()), GetParam().sitios);
}

INSTANTIATE_TEST_SUITE_P(
    Areas, Mosaico,
    ::testing::Values(
        CasoMosaico{QRect(0, 0, 100, 50), 0, true, {}},
        CasoMosaico{QRect(0, 0, 100, 50), 1, false, {QRect(0, 0, 100, 50)}},
        CasoMosaico{QRect(0, 0, 100, 50), 3, true, {QRect(0, 0, 33, 50), QRect(33, 0, 33, 50), QRect(66, 0, 34, 50)}},
        CasoMosaico{QRect(10, 20, 100, 51), 2, false, {QRect(10, 20, 100, 25), QRect(10, 45, 100, 26)}}));

// Like CasoMosaico, but with a minimum size per window, whose number is the length of `minimos`.
// `nombre` becomes the test's name in GoogleTest, so it must be unique and hold only letters,
// digits and underscores.
struct CasoMinimos {
    const char* nombre;
    QRect area;
    QList<QSize> minimos;
    bool vertical;
    std::vector<QRect> sitios;
};

class MosaicoConMinimos : public ::testing::TestWithParam<CasoMinimos> {};

// For three windows in 100 x 100, strips would be 33 wide or high, under the minimum of 40, so two
// lines of 50 are used and the window alone in its line gets the full 100. Seven windows in two
// columns need four rows, only 25 high each; the cells keep 50 x 40 and the last one starts at y =
// 120, below the area.
TEST_P(MosaicoConMinimos, daACadaVentanaSuMinimoComoDiceLaOrden) {
    const QList<QRect> r = mosaicoConMinimos(GetParam().area, GetParam().minimos, GetParam().vertical);
    EXPECT_EQ(std::vector<QRect>(r.begin(), r.end()), GetParam().sitios);
}

// Three windows of 40 x 40 at least: strips where they fit; where not, Tile horizontally
// (one above the other) makes columns, Tile vertically (side by side) rows, the first one
// holding two windows; four make two lines of two, filled down or across; seven that fit
// no arrangement run past the area's edge in cells of the largest minimum.
INSTANTIATE_TEST_SUITE_P(
    Areas, MosaicoConMinimos,
    ::testing::Values(
        CasoMinimos{"tresEnFilas",
                    QRect(0, 0, 100, 150),
                    QList<QSize>(3, QSize(40, 40)),
                    false,
                    {QRect(0, 0, 100, 50), QRect(0, 50, 100, 50), QRect(0, 100, 100, 50)}},
        CasoMinimos{"tresEnColumnas",
                    QRect(0, 0, 150, 100),
                    QList<QSize>(3, QSize(40, 40)),
                    true,
                    {QRect(0, 0, 50, 100), QRect(50, 0, 50, 100), QRect(100, 0, 50, 100)}},
        CasoMinimos{"tresUnaSobreOtraEnDosColumnas",
                    QRect(0, 0, 100, 100),
                    QList<QSize>(3, QSize(40, 40)),
                    false,
                    {QRect(0, 0, 50, 50), QRect(0, 50, 50, 50), QRect(50, 0, 50, 100)}},
        CasoMinimos{"tresLadoALadoEnDosFilas",
                    QRect(0, 0, 100, 100),
                    QList<QSize>(3, QSize(40, 40)),
                    true,
                    {QRect(0, 0, 50, 50), QRect(50, 0, 50, 50), QRect(0, 50, 100, 50)}},
        CasoMinimos{"cuatroEnColumnas",
                    QRect(0, 0, 100, 100),
                    QList<QSize>(4, QSize(40, 40)),
                    false,
                    {QRect(0, 0, 50, 50), QRect(0, 50, 50, 50), QRect(50, 0, 50, 50), QRect(50, 50, 50, 50)}},
        CasoMinimos{"cuatroEnFilas",
                    QRect(0, 0, 100, 100),
                    QList<QSize>(4, QSize(40, 40)),
                    true,
                    {QRect(0, 0, 50, 50), QRect(50, 0, 50, 50), QRect(0, 50, 50, 50), QRect(50, 50, 50, 50)}},
        CasoMinimos{"sieteQueNoCaben",
                    QRect(0, 0, 100, 100),
                    QList<QSize>(7, QSize(40, 40)),
                    false,
                    {QRect(0, 0, 50, 40), QRect(50, 0, 50, 40), QRect(0, 40, 50, 40), QRect(50, 40, 50, 40),
                     QRect(0, 80, 50, 40), QRect(50, 80, 50, 40), QRect(0, 120, 50, 40)}},
        CasoMinimos{"ninguna", QRect(0, 0, 100, 100), {}, true, {}}),
    [](const auto& i) { return std::string(i.param.nombre); });

// The table is shown in the same kind of window as results, with CRLF turned into plain line ends,
// but it must not count as a result: numResultados stays 0.
TEST_F(Comandos, laTablaDeDatosSeAbreEnUnaVentanaDeTexto) {
    prueba::escribeBytes(en.archivo("Esp.tbl"), "Z  Simbolo\r\n1  H\r\n");
    dispara("mnuContenido");
    ASSERT_EQ(resultados().size(), 1u);
    EXPECT_EQ(resultados()[0]->windowTitle(), "T71");
    EXPECT_EQ(resultados()[0]->texto(), "Z  Simbolo\n1  H\n");
    EXPECT_EQ(en.estado.numResultados, 0);

    // A language without a table: the window stays, empty, and the missing file is named.
    QFile::remove(en.archivo("Esp.tbl"));
    dispara("mnuContenido");
    ASSERT_EQ(resultados().size(), 2u);
    EXPECT_EQ(resultados()[1]->texto(), "");
    ASSERT_EQ(en.ui.mensajes.size(), 1u);
    EXPECT_TRUE(en.ui.mensajes[0].texto.contains("Esp.tbl"));
    // The table is loaded, not typed: its window closes without asking to save it.
    resultados()[0]->close();
    // One window is left, and the only message is still the one about the missing file, so closing
    // asked nothing.
    EXPECT_EQ(resultados().size(), 1u);
    EXPECT_EQ(en.ui.mensajes.size(), 1u);
}

// The program folder is set to a subfolder, from which "../fuera" would lead to a table that
// really exists. That file is needed: without it an empty window would prove nothing. The name
// must be refused and reported as given.
TEST_F(Comandos, unNombreDeIdiomaConCarpetaNoAbreUnaTablaDeFuera) {
    QDir(en.carpeta()).mkpath(QStringLiteral("dentro"));
    prueba::escribeBytes(en.archivo("fuera.tbl"), "no debe verse\r\n");
    en.estado.carpetaPrograma = en.archivo("dentro");
    en.estado.idiomaActual = QStringLiteral("../fuera");
    dispara("mnuContenido");
    ASSERT_EQ(resultados().size(), 1u);
    EXPECT_EQ(resultados()[0]->texto(), "");
    ASSERT_EQ(en.ui.mensajes.size(), 1u);
    EXPECT_TRUE(en.ui.mensajes[0].texto.endsWith(": ../fuera")) << en.ui.mensajes[0].texto.toStdString();
}

// Slot 1 is already ticked and gives no message. Slot 2 gives message 168 and leaves the tick on
// slot 1, although the language file then names Eng. Slot 4 opens the editor, and a second trigger
// must reuse the same editor object.
TEST_F(Comandos, lasRanurasDeIdiomaEligenOAbrenElEditor) {
    dispara("mnuidiomas1");
    EXPECT_TRUE(en.ui.mensajes.empty());
    EXPECT_TRUE(accion("mnuidiomas1")->isChecked());

    dispara("mnuidiomas2");
    EXPECT_EQ(mensajesMostrados(), std::vector<int>{168});
    EXPECT_TRUE(accion("mnuidiomas1")->isChecked());
    EXPECT_FALSE(accion("mnuidiomas2")->isChecked());
    EXPECT_TRUE(prueba::leeBytes(en.archivo("idioma.lng")).startsWith("[idioma]\r\nidioma=Eng\r\n"));

    dispara("mnuidiomas4");
    frmIdioma* editor = prueba::hijo<frmIdioma>(mdi, "frmIdioma");
    EXPECT_TRUE(editor->isVisible());
    dispara("mnuidiomas4");
    EXPECT_EQ(prueba::hijo<frmIdioma>(mdi, "frmIdioma"), editor);
}

TEST_F(Comandos, cerrarElProgramaPreguntaAlEditorDeIdiomasModificado) {
    dispara("mnuidiomas4");
    frmIdioma* editor = prueba::hijo<frmIdioma>(mdi, "frmIdioma");
    // Picks a cell first, so that the text typed next changes an entry and the editor has
    // something to lose.
    editor->MSFlexIdiomas_Click(1, 1);
    prueba::hijo<QLineEdit>(editor, "txtidioma")->setText(QStringLiteral("cambiado"));
    // Takes the atom window out of the way, so that the editor's question is the only one asked on
    // closing.
    a->cierraSinPreguntar();
    // Cancel must stop the whole close and keep both the editor and the main window. Each answer
    // is queued just before the close that uses it, and the message log grows, so the second check
    // expects 171 twice.
    en.ui.respuestas.push_back(RespuestaMensaje::cancelar);
    EXPECT_FALSE(mdi->close());
    EXPECT_EQ(mensajesMostrados(), std::vector<int>{171});
    EXPECT_TRUE(mdi->isVisible());
    EXPECT_EQ(prueba::hijo<frmIdioma>(mdi, "frmIdioma"), editor);

    en.ui.respuestas.push_back(RespuestaMensaje::no);
    EXPECT_TRUE(mdi->close());
    EXPECT_EQ(mensajesMostrados(), (std::vector<int>{171, 171}));
}

TEST_F(Comandos, predefinidoAbreLaTablaSobreUnAtomoNuevo) {
    // Gives the atom some content, so that replacing it raises a question; the queued "no" answers
    // it.
    a->caja(1)->setText(QStringLiteral("2"));
    en.ui.respuestas.push_back(RespuestaMensaje::no);
    enModal([](QWidget* w) {
        auto* tabla = qobject_cast<frmTP*>(w);
        ASSERT_NE(tabla, nullptr);
        tabla->cmdElemento_Click(6);
        tabla->cmdAceptar_Click();
    });
    dispara("mnupredefinido");
    ASSERT_NE(mdi->atomo(), nullptr);
    EXPECT_NE(mdi->atomo(), a);
    EXPECT_EQ(mdi->atomo()->cajaZ()->text(), "6");
    // Element 6 is carbon, 1s² 2s² 2p², and its two 2p electrons are expected at index 3.
    EXPECT_EQ(en.estado.atomoActual.ocupacion[3], 2);
    EXPECT_TRUE(accion("mnuTarea")->isEnabled());
    // The table object is still there after being accepted, so a closed dialog does not mean a
    // deleted one.
    EXPECT_NE(mdi->findChild<frmTP*>(QStringLiteral("frmTP")), nullptr);
}

// The callback has to accept the dialog, or the action would never return. The type is noted
// before that, while the dialog is certainly open.
TEST_F(Comandos, acercaDeSeMuestraModal) {
    bool mostrada = false;
    enModal([&](QWidget* w) {
        mostrada = qobject_cast<frmAbout*>(w) != nullptr;
        qobject_cast<QDialog*>(w)->accept();
    });
    dispara("mnuAcercaDe");
    EXPECT_TRUE(mostrada);
}

TEST_F(Comandos, sinArchivoDeAyudaSeAvisaConElMensaje75) {
    // Cleared after start-up, so the help action must look at the state when it is fired.
    en.estado.appHelpFile.clear();
    dispara("mnuprogram");
    EXPECT_EQ(mensajesMostrados(), std::vector<int>{75});
}

}  // namespace
}  // namespace quorvex
