/*
 * Exercises the main window from start-up onwards: the splash countdown, menu texts and states,
 * access keys, language slots, status panels and start-up messages. Tests that need a different
 * language file or folder content change it before calling Main or arranca, because start-up is
 * what reads them. Afterwards they reach menu items by object name and find the messages shown in
 * en.ui.mensajes. The access-key tests share a chain of helpers: letraAcceso takes the key out of
 * one caption, repetidas groups captions by it, and compruebaMenu applies that to each level of a
 * menu.
 */
#include "ventana_principal.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRadioButton>
#include <QTemporaryDir>

#include "carpeta_solo_lectura.h"
#include "entorno_ventanas.h"
#include "frmpsoopt.h"
#include "frmuhfopt.h"
#include "hijos_ventana.h"
#include "idiomas.h"

namespace quorvex {
namespace {

using prueba::Ventanas;

TEST_F(Ventanas, arrancaConElSplashYMuestraLaVentanaAlQuintoTic) {
    Main(en.nucleo);
    frmSplash* splash = prueba::ventanaEnPantalla<frmSplash>();
    ASSERT_NE(splash, nullptr);
    EXPECT_TRUE(splash->isVisible());
    EXPECT_FALSE(mdi->isVisible());
    EXPECT_TRUE(prueba::hijo<QTimer>(mdi, "Reloj")->isActive());
    // The tick handler is called directly, so the test waits for no real time: four calls leave
    // the splash up and the fifth swaps it for the main window.
    for (int i = 0; i < 4; ++i) splash->Timer1_Timer();
    EXPECT_EQ(prueba::ventanaEnPantalla<frmSplash>(), splash);
    EXPECT_FALSE(mdi->isVisible());
    // The clock's timer is active but no tick of it has been handled yet, so its panel is still
    // blank.
    EXPECT_EQ(mdi->panel(1)->text(), "");

    splash->Timer1_Timer();
    EXPECT_EQ(prueba::ventanaEnPantalla<frmSplash>(), nullptr);
    EXPECT_TRUE(mdi->isVisible());
    EXPECT_TRUE(mdi->windowState() & Qt::WindowMaximized);
    EXPECT_EQ(mdi->windowTitle(), "Quorvex V2.0");
    EXPECT_EQ(mdi->codigoSalida(), 0);
    EXPECT_TRUE(QFileInfo(en.archivo("files")).isDir());
}

TEST_F(Ventanas, elMenuTomaSusTextosYSuEstadoInicial) {
    arranca();
    const std::pair<const char*, const char*> textos[] = {{"mnuArchivo", "T1"},       {"mnuAtomo", "T223"},
                                                          {"mnuAbrirDibujo1", "T17"}, {"mnuresultados", "T210"},
                                                          {"mnuContenido", ""},       {"mnuSalir", "T21"}};
    for (const auto& [nombre, texto] : textos) EXPECT_EQ(accion(nombre)->text(), texto) << nombre;

    for (const char* oculto : {"mnuEdicion", "mnuDibujo", "mnuTarea", "mnuresultados", "mnuVentana"})
        EXPECT_FALSE(accion(oculto)->isVisible()) << oculto;
    for (const char* visible : {"mnuArchivo", "mnuidioma", "mnuAyuda"})
        EXPECT_TRUE(accion(visible)->isVisible()) << visible;
    for (const char* apagado : {"mnuGuardar", "mnuGuardarComo", "mnuGuardarResultComo", "mnuGuardarDibComo",
                                "mnuGuardarDibComo1", "mnuExpoDib", "mnuExpoDib1", "mnuImprimir"})
        EXPECT_FALSE(accion(apagado)->isEnabled()) << apagado;
    EXPECT_TRUE(accion("mnuAbrir")->isEnabled());

    // Some of these differ from the usual desktop keys: Ctrl+S leaves the program here instead of
    // saving, so a standard key set cannot simply replace the list.
    const std::pair<const char*, const char*> atajos[] = {{"mnuAtomo", "Ctrl+N"},
                                                          {"mnupredefinido", "Ctrl+P"},
                                                          {"mnuAbrir", "Ctrl+A"},
                                                          {"mnuGuardar", "Ctrl+G"},
                                                          {"mnuGuardarResultComo", "Ctrl+R"},
                                                          {"mnuGuardarDibComo", "Ctrl+D"},
                                                          {"mnuSalir", "Ctrl+S"},
                                                          {"mnuCortar", "Ctrl+X"},
                                                          {"mnuCopiar", "Ctrl+C"},
                                                          {"mnuPegar", "Ctrl+V"},
                                                          {"mnuSelTodo", "Ctrl+E"},
                                                          {"mnuCambiaX", "Ctrl+I"}};
    for (const auto& [nombre, atajo] : atajos)
        EXPECT_EQ(accion(nombre)->shortcut(), QKeySequence(QString::fromLatin1(atajo))) << nombre;

    EXPECT_FALSE(mdi->panel(2)->isVisible());
    EXPECT_EQ(mdi->panel(3)->text(), "T70");
    // Ayuda holds the help file, the data tables, a separator and the about box.
    const QList<QAction*> ayuda = accion("mnuAyuda")->menu()->actions();
    // Fatal, because the next line reads the item at index 2.
    ASSERT_EQ(ayuda.size(), 4);
    EXPECT_TRUE(ayuda[2]->isSeparator());
}

// Every item a user can pick in the menu bar, language slots included, is connected to a
// command of the frame (found by taking the connection away).
TEST_F(Ventanas, cadaOrdenDelMenuTieneSuComando) {
    arranca();
    // Menus still to be visited. Submenus are pushed as they are met, so any depth is covered
    // without recursion, and the visiting order does not affect the result.
    std::vector<QMenu*> pendientes;
    for (QAction* a : mdi->menuBar()->actions()) pendientes.push_back(a->menu());
    int ordenes = 0;
    while (!pendientes.empty()) {
        QMenu* menu = pendientes.back();
        pendientes.pop_back();
        for (QAction* a : menu->actions()) {
            if (a->menu()) {
                pendientes.push_back(a->menu());
            } else if (!a->isSeparator()) {
                // disconnect returns true only if it removed at least one connection; the null
                // slot matches whichever slot of the frame is connected. The item stays
                // disconnected afterwards, so its command cannot be used later in this test.
                EXPECT_TRUE(QObject::disconnect(a, SIGNAL(triggered(bool)), mdi.get(), nullptr))
                    << a->objectName().toStdString();
                ++ordenes;
            }
        }
    }
    // Without this the test would pass on a menu bar where the walk found no items at all.
    EXPECT_GT(ordenes, 0);
}

TEST_F(Ventanas, salirCierraLaVentanaPrincipal) {
    arranca();
    dispara("mnuSalir");
    EXPECT_FALSE(mdi->isVisible());
}

TEST_F(Ventanas, unArchivoLlamadoFilesNoSeSustituye) {
    // Takes, with a plain file, the name that is a folder after a normal start-up.
    prueba::escribeBytes(en.archivo("files"), "x");
    arranca();
    EXPECT_TRUE(QFileInfo(en.archivo("files")).isFile());
}

TEST_F(Ventanas, sinArchivoDeIdiomasNoHayVentanaYElCodigoEsDistintoDeCero) {
    QFile::remove(en.archivo("idioma.lng"));
    Main(en.nucleo);
    EXPECT_NE(mdi->codigoSalida(), 0);
    EXPECT_EQ(prueba::ventanaEnPantalla<frmSplash>(), nullptr);
    EXPECT_FALSE(mdi->isVisible());
    ASSERT_EQ(en.ui.mensajes.size(), 1u);
    EXPECT_TRUE(en.ui.mensajes[0].texto.contains(en.archivo("idioma.lng")));
}

class SinEscritura : public Ventanas, public ::testing::WithParamInterface<const char*> {};

TEST_P(SinEscritura, laCarpetaDelProgramaSeAvisaAlArrancarYElProgramaSigue) {
    prueba::escribeBytes(en.archivo("idioma.lng"), prueba::idiomaEnviado(GetParam()));
    {
        // The folder is read-only just while this object lives: start-up runs inside the block and
        // meets the condition, while the check for a writable folder further down runs after it.
        const prueba::CarpetaSoloLectura soloLectura(en.carpeta());
        arranca();
    }
    ASSERT_EQ(en.ui.mensajes.size(), 1u);
    const QString& texto = en.ui.mensajes[0].texto;
    // The running language's text, naming the folder and the way out.
    const QString plantilla = lee_mensaje(en.archivo("idioma.lng"), QString::fromUtf8(GetParam()), "242");
    // The shown message has its placeholders filled in, so only the part of the template before %1
    // can be compared.
    EXPECT_TRUE(texto.startsWith(plantilla.left(plantilla.indexOf("%1")))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QDir::toNativeSeparators(en.carpeta()))) << texto.toStdString();
    EXPECT_TRUE(texto.contains("QUORVEX_HOME")) << texto.toStdString();
    EXPECT_TRUE(mdi->isVisible());
    // A writable folder says nothing.
    EXPECT_EQ(carpetaSinEscritura(en.carpeta()), std::nullopt);

    // Followed to the letter, the message's commands give a copy the program can write to
    // and start the program on it.
    const QStringList lineas = texto.split(QLatin1Char('\n'));
    // The two commands are the last two lines of the message, the copy and then the start; with
    // fewer lines the index below would be negative.
    ASSERT_GE(lineas.size(), 2);
    const QString copia = lineas[lineas.size() - 2];
    EXPECT_TRUE(copia.startsWith(QLatin1String("cp -r "))) << texto.toStdString();
    EXPECT_TRUE(lineas.last().startsWith(QLatin1String("QUORVEX_HOME=~/quorvex "))) << texto.toStdString();
    QTemporaryDir casa;
    {
        // Read-only again while copying, because cp -r can carry the source's modes over to the
        // copy. The message's command has to deal with that, and the check on the new folder shows
        // whether it did.
        const prueba::CarpetaSoloLectura soloLectura(en.carpeta());
        QProcess sh;
        QProcessEnvironment entorno = QProcessEnvironment::systemEnvironment();
        // The shell expands ~ from HOME, so the copy lands in the temporary folder and not in the
        // real home of whoever runs the tests.
        entorno.insert(QStringLiteral("HOME"), casa.path());
        sh.setProcessEnvironment(entorno);
        sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), copia});
        ASSERT_TRUE(sh.waitForFinished());
        ASSERT_EQ(sh.exitCode(), 0) << sh.readAllStandardError().toStdString();
        EXPECT_EQ(carpetaSinEscritura(casa.filePath(QStringLiteral("quorvex"))), std::nullopt);
    }
    EXPECT_TRUE(QFileInfo(casa.filePath(QStringLiteral("quorvex/idioma.lng"))).isFile());
}

// The test names come from the index because googletest accepts only ASCII letters, digits and
// underscores in them, and one of the values has an ñ.
INSTANTIATE_TEST_SUITE_P(Idiomas, SinEscritura, ::testing::Values("Español", "English"),
                         [](const auto& info) { return std::string(info.index == 0 ? "espanol" : "ingles"); });

// The access key of a caption ("&Archivo" gives 'a'), or none.
std::optional<QChar> letraAcceso(const QString& texto) {
    // Stops one short of the end, since a final & has no letter after it. A doubled && is a
    // literal ampersand and is skipped as a pair: "A&&B&C" gives 'c'. The key is lowered because
    // Alt does not tell the cases apart.
    for (qsizetype i = 0; i + 1 < texto.size(); ++i) {
        if (texto[i] != QLatin1Char('&')) continue;
        if (texto[i + 1] != QLatin1Char('&')) return texto[i + 1].toLower();
        ++i;
    }
    return std::nullopt;
}

// "<letter>: <caption>, <caption>" for each access key that two of `textos` share.
QStringList repetidas(const QStringList& textos) {
    // Captions with no access key are left out. "&Archivo", "A&yuda" and "&Abrir" give the single
    // entry "a: &Archivo, &Abrir". The map is sorted, so the entries come in a fixed order.
    QMap<QChar, QStringList> porLetra;
    for (const QString& t : textos)
        if (const auto letra = letraAcceso(t)) porLetra[*letra].append(t);
    QStringList r;
    for (auto it = porLetra.cbegin(); it != porLetra.cend(); ++it)
        if (it.value().size() > 1) r.append(QString(it.key()) + QStringLiteral(": ") + it.value().join(u", "));
    return r;
}

// The access keys of the visible items of `menu` and of each visible submenu under it.
void compruebaMenu(const QMenu* menu, const std::string& donde) {
    // Holds one level only: a submenu is checked by its own call, so a letter may appear again in
    // a different menu. Hidden items are passed over along with everything under them.
    QStringList textos;
    for (const QAction* a : menu->actions()) {
        if (!a->isVisible() || a->isSeparator()) continue;
        textos.append(a->text());
        if (a->menu()) compruebaMenu(a->menu(), donde + " > " + a->text().toStdString());
    }
    EXPECT_TRUE(repetidas(textos).isEmpty()) << donde << ": " << repetidas(textos).join(u"; ").toStdString();
}

class Teclado : public Ventanas, public ::testing::WithParamInterface<const char*> {};

// With each kind of child active, the menu bar's titles and the child's buttons answer Alt
// with letters of their own, and so do the items of every menu that can be opened.
TEST_P(Teclado, ningunaLetraDeAccesoSeRepiteConCadaHijaActiva) {
    prueba::escribeBytes(en.archivo("idioma.lng"), prueba::idiomaEnviado(GetParam()));
    arranca();
    // A fatal assertion inside a helper leaves only that helper; this macro makes the test stop
    // too.
    ASSERT_NO_FATAL_FAILURE(abreHijas());
    QMdiArea* area = prueba::hijo<QMdiArea>(mdi, "areaHijas");
    ASSERT_EQ(area->subWindowList().size(), 4);
    for (QMdiSubWindow* hija : area->subWindowList()) {
        area->setActiveSubWindow(hija);
        // Lets whatever the activation triggers finish before the visible captions are read.
        QApplication::processEvents();
        const std::string quien = GetParam() + std::string(" with ") + hija->metaObject()->className() + " active";
        QStringList alcanzables;
        for (const QAction* a : mdi->menuBar()->actions())
            if (a->isVisible()) alcanzables.append(a->text());
        for (const QAbstractButton* b : hija->findChildren<QAbstractButton*>())
            if (b->isVisible()) alcanzables.append(b->text());
        EXPECT_TRUE(repetidas(alcanzables).isEmpty())
            << quien << ": " << repetidas(alcanzables).join(u"; ").toStdString();
        for (const QAction* a : mdi->menuBar()->actions())
            if (a->isVisible() && a->menu()) compruebaMenu(a->menu(), quien + ", " + a->text().toStdString());
    }
}

// In each options dialog, in its edit mode, every button answers Alt with a letter of its
// own (the orbital-product dialog has one Save button for the basis, one for the
// coefficients).
TEST_P(Teclado, losBotonesDeLosDialogosDeOpcionesTienenLetrasPropias) {
    prueba::escribeBytes(en.archivo("idioma.lng"), prueba::idiomaEnviado(GetParam()));
    arranca();
    ASSERT_NE(nuevoAtomo(), nullptr);
    // Both dialogs have the main window as parent but live on the stack: they are destroyed when
    // the test body ends, before the fixture's window, and so are not deleted twice.
    opciones::frmPSOOpt pso(en.nucleo, en.bases, mdi.get());
    opciones::frmUHFOpt uhf(en.nucleo, en.bases, mdi.get());
    for (auto [d, edicion] : {std::pair<QDialog*, const char*>{&pso, "optPSONo"}, {&uhf, "optUHFNo"}}) {
        // Must come before the captions are gathered, as children of a hidden dialog do not count
        // as visible and the list would be empty.
        d->show();
        prueba::hijo<QRadioButton>(d, edicion)->click();
        QApplication::processEvents();
        QStringList textos;
        for (const QAbstractButton* b : d->findChildren<QAbstractButton*>())
            if (b->isVisible()) textos.append(b->text());
        // Keeps the uniqueness check from passing on a nearly empty list.
        EXPECT_TRUE(textos.size() > 3) << d->objectName().toStdString();
        EXPECT_TRUE(repetidas(textos).isEmpty()) << GetParam() << ", " << d->objectName().toStdString() << ": "
                                                 << repetidas(textos).join(u"; ").toStdString();
        d->hide();
    }
}

INSTANTIATE_TEST_SUITE_P(Idiomas, Teclado, ::testing::Values("Español", "English"),
                         [](const auto& info) { return std::string(info.index == 0 ? "espanol" : "ingles"); });

struct CasoIdiomas {
    const char* nombre;
    QByteArray archivo;
    std::vector<const char*> ranuras;  // captions of the visible slots, in order
    // Null means that no message at all may appear.
    const char* aviso = nullptr;       // the message naming the languages left out
};

class RanurasDeIdioma : public Ventanas, public ::testing::WithParamInterface<CasoIdiomas> {};

// Builds a file of n sections, L1 to Ln, with L1 as the language in use. Entry 243 is the template
// of the message about languages left out: with n = 9 it must come out as "T243 8: L9".
QByteArray idiomas(int n) {
    QByteArray b = "[idioma]\r\nidioma=L1\r\n";
    for (int i = 1; i <= n; ++i) b += "[L" + QByteArray::number(i) + "]\r\n29=T29\r\n243=T243 %1: %2\r\n";
    return b;
}

TEST_P(RanurasDeIdioma, elMenuDeIdiomasMuestraLasSecciones) {
    prueba::escribeBytes(en.archivo("idioma.lng"), GetParam().archivo);
    arranca();
    // A separator shows as "-"; it carries no text of its own, and only a language can be
    // checked.
    std::vector<QString> vistas;
    // Ten slots hold the fullest menu: eight languages, the separator and the T29 entry. Hidden
    // slots are skipped, so what is gathered keeps the menu's order without gaps.
    for (int i = 1; i <= 10; ++i) {
        QAction* a = mdi->accion(QStringLiteral("mnuidiomas%1").arg(i));
        if (!a->isVisible()) continue;
        vistas.push_back(a->isSeparator() ? QStringLiteral("-") : a->text());
        if (a->isSeparator()) {
            EXPECT_EQ(a->text(), QString());
        }
        if (a->isSeparator() || a->text() == QLatin1String("T29") || a->text().isEmpty()) {
            EXPECT_FALSE(a->isCheckable()) << i;
        }
    }
    std::vector<QString> esperadas(GetParam().ranuras.begin(), GetParam().ranuras.end());
    EXPECT_EQ(vistas, esperadas);
    std::vector<QString> avisos;
    for (const auto& m : en.ui.mensajes) avisos.push_back(m.texto);
    // The whole list is compared, so an unexpected extra message fails the case as well.
    EXPECT_EQ(avisos, GetParam().aviso ? std::vector<QString>{GetParam().aviso} : std::vector<QString>{});
}

// A file with no language section still shows the separator and one entry, whose caption is empty
// because the file has no text 29. Past eight sections the first eight in file order keep their
// places and the rest are named in the message.
INSTANTIATE_TEST_SUITE_P(
    Secciones, RanurasDeIdioma,
    ::testing::Values(
        CasoIdiomas{"soloIdioma", "[idioma]\r\nidioma=Esp\r\n", {"-", ""}},
        CasoIdiomas{"sinCabeceras", "idioma=Esp\r\n", {"-", ""}},
        CasoIdiomas{"dos", prueba::idiomaVentanas(), {"Esp", "Eng", "-", "T29"}},
        CasoIdiomas{"ocho", idiomas(8), {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "-", "T29"}},
        CasoIdiomas{"nueve", idiomas(9), {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "-", "T29"}, "T243 8: L9"},
        CasoIdiomas{
            "once", idiomas(11), {"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8", "-", "T29"}, "T243 8: L9, L10, L11"}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(Ventanas, elIdiomaEnUsoLlevaLaMarca) {
    arranca();
    EXPECT_TRUE(accion("mnuidiomas1")->isChecked());
    EXPECT_FALSE(accion("mnuidiomas2")->isChecked());
}

TEST(Reloj, horasSinCeroYMinutosConDosCifras) {
    EXPECT_EQ(textoReloj(QTime(9, 5)), "9:05");
    EXPECT_EQ(textoReloj(QTime(14, 30)), "14:30");
    EXPECT_EQ(textoReloj(QTime(0, 7)), "0:07");
}

TEST_F(Ventanas, unClicEnElPanelDosMuestraLaVentanaAtomoOculta) {
    arranca();
    Atomo* a = nuevoAtomo();
    a->hide();
    // The other panels are clicked first, while the window is still hidden; once panel 2 has shown
    // it, they could prove nothing.
    for (int i : {1, 3, 4}) {
        QTest::mouseClick(mdi->panel(i), Qt::LeftButton);
        EXPECT_FALSE(a->isVisible()) << i;
    }
    QTest::mouseClick(mdi->panel(2), Qt::LeftButton);
    EXPECT_TRUE(a->isVisible());
    EXPECT_EQ(prueba::hijo<QMdiArea>(mdi, "areaHijas")->activeSubWindow(), a);
}

TEST_F(Ventanas, elRelojEscribeElPanelUno) {
    arranca();
    // The time is taken on both sides of the tick because the minute may turn in between: from
    // 9:05 to 9:06, either text is right.
    const QString antes = textoReloj(QTime::currentTime());
    // Emits the timer's signal by name, so the test need not wait for the interval to run out.
    QMetaObject::invokeMethod(prueba::hijo<QTimer>(mdi, "Reloj"), "timeout");
    const QString despues = textoReloj(QTime::currentTime());
    EXPECT_TRUE(mdi->panel(1)->text() == antes || mdi->panel(1)->text() == despues)
        << mdi->panel(1)->text().toStdString();
}

}  // namespace
}  // namespace quorvex
