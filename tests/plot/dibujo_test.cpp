#include "dibujo.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QMdiArea>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include "archivo_texto.h"
#include "fakes_nucleo.h"
#include "hijos_ventana.h"
#include "idioma_prueba.h"
#include "impresion_qt.h"
#include "limite_tamano.h"
#include "textos_prueba.h"

namespace quorvex {
namespace {

using prueba::UiFalsa;

class AnfitrionFalso : public AnfitrionDibujo {
public:
    AnfitrionFalso() {
        area.resize(900, 700);
        area.show();
    }
    void agregaDibujo(Dibujo* w) override { area.addSubWindow(w); }
    void ponPanel4(const QString& t) override { panel4 = t; }
    void aplicaMenusDibujo(const MenusDibujo& m) override { menus.push_back(m); }
    QString panel4;
    std::vector<MenusDibujo> menus;
    QMdiArea area;
};

QString fixture(const char* nombre) { return QStringLiteral(QUORVEX_FIXTURES_DIR "/plot/") + QLatin1String(nombre); }
QByteArray bytesDe(const char* nombreFixture) { return prueba::leeBytes(fixture(nombreFixture)); }

// The curve of the drawing `dib` over `rango`, computed by the plot functions without a
// window; an angular curve replaces the range by its own extent.
CurvaDibujo curvaDe(const QByteArray& dib, RangoAbscisas& rango) {
    CurvaDibujo c;
    EXPECT_FALSE(leeDatosDib(dib, c));
    CalcularCurva(c, rango);
    return c;
}

// The scale of the drawing `dib` alone over `rango`: where a window puts a user point.
EscalaDibujo escalaDe(const QByteArray& dib, RangoAbscisas rango) {
    const CurvaDibujo c = curvaDe(dib, rango);
    return calculaEscala(c, nullptr, rango);
}

// The picture of `tamano` that the plot functions make of the drawing `propio` over
// `rango`, compared with `comparado` when one is given: what a window on them shows.
QImage dibujoEsperado(QSize tamano, RangoAbscisas rango, const QByteArray& propio, const QByteArray& comparado = {}) {
    const CurvaDibujo c1 = curvaDe(propio, rango);
    std::optional<CurvaDibujo> c2;
    if (!comparado.isEmpty()) c2 = curvaDe(comparado, rango);
    const CurvaDibujo* otra = c2 ? &*c2 : nullptr;
    EscalaDibujo e = calculaEscala(c1, otra, rango);
    QImage img(tamano, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    bool oculto = false;
    if (otra) dibujaCurva(p, e, *otra, kColorCurva2, oculto);
    dibujaCurva(p, e, c1, kColorCurva1, oculto);
    p.setRenderHint(QPainter::TextAntialiasing);
    dibujaEjes(p, e, c1, otra);
    return img;
}

class VentanaDibujoTest : public ::testing::Test {
protected:
    VentanaDibujoTest() {
        estado.carpetaPrograma = carpeta.path();
        estado.rutaIdioma = prueba::copiaIdiomaPrueba(carpeta.path());
        estado.idiomaActual = QStringLiteral("Español");
        estado.rminimo = 0;
        estado.rmaximo = 5;
        QDir(carpeta.path()).mkdir(QStringLiteral("files"));
    }
    // A window on a copy of the fixture as "Dib", drawn.
    Dibujo* abre(const char* nombreFixture) {
        copiaComoDib(nombreFixture);
        estado.archivodib = QStringLiteral("Dib");
        auto* w = dynamic_cast<Dibujo*>(fabrica.creaVentanaDibujo(estado.archivodib));
        if (!w) return nullptr;
        w->muestra();
        w->Dibujar();
        return w;
    }
    void copiaComoDib(const char* nombreFixture) {
        const QString dib = carpeta.filePath(QStringLiteral("Dib"));
        QFile::remove(dib);
        ASSERT_TRUE(QFile::copy(fixture(nombreFixture), dib));
        QFile::setPermissions(dib, QFile::ReadOwner | QFile::WriteOwner);
    }
    int pixelesDe(const QImage& img, const QColor& color) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (img.pixelColor(x, y) == color) ++n;
        return n;
    }

    QTemporaryDir carpeta;
    EstadoWorkbench estado;
    UiFalsa ui;
    AnfitrionFalso anfitrion;
    FabricaDibujos fabrica{estado, ui, anfitrion};
};

TEST_F(VentanaDibujoTest, dibujaUnDibujoDelMotorEnSuIntervalo) {
    Dibujo* w = abre("tovin_h_for_1s.dib");
    ASSERT_TRUE(w);
    EXPECT_EQ(w->objectName(), "Dibujo");
    EXPECT_TRUE(ui.mensajes.empty());
    // The radial function its file describes, over the range of the state.
    EXPECT_EQ(w->imagen(), dibujoEsperado(w->imagen().size(), {0, 5}, bytesDe("tovin_h_for_1s.dib")));
    EXPECT_GT(pixelesDe(w->imagen(), kColorCurva1), 100);
    EXPECT_EQ(pixelesDe(w->imagen(), kColorCurva2), 0);
}

TEST_F(VentanaDibujoTest, unArchivoIlegibleNoAbreVentana) {
    prueba::escribeBytes(carpeta.filePath(QStringLiteral("Dib")), "t\r\nUHF\r\n5\r\n0\r\nBohr\r\n300\r\n");
    estado.archivodib = QStringLiteral("Dib");
    EXPECT_EQ(fabrica.creaVentanaDibujo(estado.archivodib), nullptr);
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_TRUE(ui.mensajes[0].texto.contains(QLatin1String("[285]"))) << ui.mensajes[0].texto.toStdString();
    estado.archivodib = carpeta.filePath(QStringLiteral("no_existe.dib"));
    EXPECT_EQ(fabrica.creaVentanaDibujo(estado.archivodib), nullptr);
    EXPECT_EQ(ui.mensajes.size(), 2u);
    EXPECT_TRUE(anfitrion.area.subWindowList().isEmpty());
}

// A drawing document edited by hand: a kind that names no drawing, a radial drawing given
// the phi kind, an unknown length unit. None opens a window, and the message names the item.
TEST_F(VentanaDibujoTest, unTipoOUnaUnidadQueNoExistenNoAbrenVentana) {
    const QByteArray original = bytesDe("tovin_h_for_1s.dib");
    const struct {
        const char* de;
        const char* a;
        const char* item;
    } casos[] = {{"\r\n      3\r\n", "\r\n      9\r\n", "T336 3 T282 T420 9"},
                 {"\r\n      3\r\n", "\r\n      7\r\n", "T336 3 T282 T410 7 Subcapa 1s"},
                 {"\r\nBohr\r\n", "\r\nParsec\r\n", "T336 5 T284 T422 Parsec"}};
    const prueba::TextosDePrueba textos;
    for (const auto& c : casos) {
        QByteArray cambiado = original;
        ASSERT_EQ(cambiado.count(c.de), 1) << c.item;
        cambiado.replace(c.de, c.a);
        prueba::escribeBytes(carpeta.filePath(QStringLiteral("editado.dib")), cambiado);
        ui.mensajes.clear();
        EXPECT_EQ(fabrica.creaVentanaDibujo(carpeta.filePath(QStringLiteral("editado.dib"))), nullptr) << c.item;
        ASSERT_EQ(ui.mensajes.size(), 1u) << c.item;
        EXPECT_TRUE(ui.mensajes[0].texto.contains(QLatin1String(c.item))) << ui.mensajes[0].texto.toStdString();
        EXPECT_TRUE(anfitrion.area.subWindowList().isEmpty()) << c.item;
    }
}

TEST_F(VentanaDibujoTest, conservaSuDibujoAunqueOtraEjecucionReescribaDib) {
    Dibujo* w = abre("tovin_h_for_1s.dib");
    ASSERT_TRUE(w);
    copiaComoDib("kavro_c_fdrt.dib");
    estado.rmaximo = 3;
    w->limpia();
    w->Dibujar();
    EXPECT_EQ(w->imagen(), dibujoEsperado(w->imagen().size(), {0, 3}, bytesDe("tovin_h_for_1s.dib")));
}

TEST_F(VentanaDibujoTest, comparaEnRojoConUnDibujoDeLaMismaUnidad) {
    estado.comparar = true;
    estado.archivootrodib = fixture("tovin_c_fdrt.dib");
    Dibujo* w = abre("kavro_c_fdrt.dib");
    ASSERT_TRUE(w);
    EXPECT_TRUE(ui.mensajes.empty());
    // Both curves over the window's range, on the scale that holds them both.
    const QImage ambas =
        dibujoEsperado(w->imagen().size(), {0, 5}, bytesDe("kavro_c_fdrt.dib"), bytesDe("tovin_c_fdrt.dib"));
    EXPECT_GT(pixelesDe(ambas, kColorCurva2), 100);
    EXPECT_EQ(w->imagen(), ambas);
    // The next range dialog leaves the box unticked: the window keeps comparing.
    estado.comparar = false;
    w->limpia();
    w->Dibujar();
    EXPECT_EQ(w->imagen(), ambas);
}

TEST_F(VentanaDibujoTest, unidadesDistintasAvisanUnaVezYDejanDeComparar) {
    estado.comparar = true;
    estado.archivootrodib = fixture("kavro_c_fdrt_angs.dib");
    Dibujo* w = abre("kavro_c_fdrt.dib");
    ASSERT_TRUE(w);
    ASSERT_EQ(ui.mensajes.size(), 1u);
    EXPECT_EQ(ui.mensajes[0].texto, "T112");
    EXPECT_EQ(pixelesDe(w->imagen(), kColorCurva2), 0);
    estado.comparar = false;
    w->limpia();
    w->Dibujar();
    EXPECT_EQ(ui.mensajes.size(), 1u);
}

TEST_F(VentanaDibujoTest, unaComparacionIlegibleSeAvisaYSeDibujaSolo) {
    estado.comparar = true;
    estado.archivootrodib = carpeta.filePath(QStringLiteral("falta.dib"));
    Dibujo* w = abre("kavro_c_fdrt.dib");
    ASSERT_TRUE(w);
    EXPECT_EQ(ui.mensajes.size(), 1u);
    EXPECT_GT(pixelesDe(w->imagen(), kColorCurva1), 100);
    EXPECT_EQ(pixelesDe(w->imagen(), kColorCurva2), 0);
}

TEST_F(VentanaDibujoTest, unDibujoAngularNoSeComparaNiSeGuarda) {
    const QByteArray s = "\"s\"\r\n\"IND\"\r\n6\r\n0\r\n\"Bohr\"\r\n";
    prueba::escribeBytes(carpeta.filePath(QStringLiteral("Dib")), s);
    estado.archivodib = QStringLiteral("Dib");
    estado.comparar = true;
    estado.archivootrodib = fixture("kavro_c_fdrt.dib");
    auto* w = dynamic_cast<Dibujo*>(fabrica.creaVentanaDibujo(estado.archivodib));
    ASSERT_TRUE(w);
    w->muestra();
    w->Dibujar();
    EXPECT_TRUE(ui.mensajes.empty());
    // Over the polar curve's own extent, not the R range, and alone.
    EXPECT_EQ(w->imagen(), dibujoEsperado(w->imagen().size(), {0, 5}, s));
    EXPECT_GT(pixelesDe(w->imagen(), kColorCurva1), 50);
    EXPECT_EQ(pixelesDe(w->imagen(), kColorCurva2), 0);
    ASSERT_FALSE(anfitrion.menus.empty());
    const MenusDibujo& activa = anfitrion.menus.back();
    EXPECT_EQ(activa, menusDibujo(EventoDibujo::activa, true));
    EXPECT_EQ(activa.mnuDibujoVisible, false);
    EXPECT_EQ(activa.guardarHabilitado, false);
    EXPECT_EQ(activa.exportarHabilitado, true);

    // The read-out shows the radius line over the picture and names the angle.
    const QImage antes = w->imagen().copy();
    const CajaImagen* caja = prueba::hijo<CajaImagen>(w, "PicBoxDibujo");
    const QImage& img = w->imagen();
    w->PicBoxDibujo_MouseMove(aPixel(escalaDe(s, {0, 5}), 0.5, 0.5, img.width(), img.height()));
    EXPECT_TRUE(anfitrion.panel4.startsWith(QLatin1String("T111 (Theta=45.0")));
    EXPECT_NE(caja->vista(), antes);
    EXPECT_EQ(w->imagen(), antes);
    // A move outside changes neither the panel nor the line.
    const QString panel = anfitrion.panel4;
    const QImage conLinea = caja->vista();
    w->PicBoxDibujo_MouseMove(QPointF(1, 1));
    EXPECT_EQ(anfitrion.panel4, panel);
    EXPECT_EQ(caja->vista(), conLinea);
    // A new size draws the line again, from the radius it kept.
    w->resize(600, 450);
    QApplication::processEvents();
    EXPECT_NE(caja->vista(), w->imagen());
}

TEST_F(VentanaDibujoTest, lecturaRadialEnElPanel4) {
    Dibujo* w = abre("tovin_h_for_1s.dib");
    ASSERT_TRUE(w);
    const QImage& img = w->imagen();
    w->PicBoxDibujo_MouseMove(
        aPixel(escalaDe(bytesDe("tovin_h_for_1s.dib"), {0, 5}), 2.5, 1, img.width(), img.height()));
    EXPECT_TRUE(anfitrion.panel4.startsWith(QLatin1String("T111 (2.5"))) << anfitrion.panel4.toStdString();
    w->PicBoxDibujo_MouseMove(QPointF(0, 0));
    EXPECT_EQ(anfitrion.panel4, "");
}

TEST_F(VentanaDibujoTest, guardarEscribeLaCurva1YRenombraLaVentana) {
    Dibujo* w = abre("tovin_li_for_2s.dib");
    ASSERT_TRUE(w);
    w->ponCaption(QStringLiteral("Dibujo 1"));
    const QString ruta = carpeta.filePath(QStringLiteral("files/li.dib"));
    ui.respuestasDialogo.push_back(ruta);
    w->GuardarDibujo();
    ASSERT_EQ(ui.peticiones.size(), 1u);
    EXPECT_EQ(ui.peticiones[0].titulo, "T343");
    EXPECT_EQ(ui.peticiones[0].flags, 2054);
    EXPECT_EQ(ui.peticiones[0].carpetaInicial, carpeta.path() + "/files");
    EXPECT_EQ(w->windowTitle(), ruta);
    CurvaDibujo original;
    CurvaDibujo releida;
    ASSERT_FALSE(leeDatosDib(bytesDe("tovin_li_for_2s.dib"), original));
    ASSERT_FALSE(leeDatosDib(prueba::leeBytes(ruta), releida));
    EXPECT_EQ(releida.titulo, original.titulo);
    EXPECT_EQ(releida.termino[2].coef, original.termino[2].coef);
    EXPECT_EQ(releida.ocupacion, original.ocupacion);

    // Cancelled, or a folder that does not exist: nothing written, caption kept.
    w->GuardarDibujo();
    EXPECT_EQ(w->windowTitle(), ruta);
    ui.respuestasDialogo.push_back(carpeta.filePath(QStringLiteral("no/hay/carpeta.dib")));
    w->GuardarDibujo();
    EXPECT_EQ(w->windowTitle(), ruta);
    EXPECT_EQ(ui.mensajes.size(), 1u);
    EXPECT_EQ(QDir::currentPath(), QDir(carpeta.path()).canonicalPath());
}

TEST_F(VentanaDibujoTest, exportaUnMapaDeBitsDelDibujo) {
    Dibujo* w = abre("tovin_c_fdrt.dib");
    ASSERT_TRUE(w);
    const QString ruta = carpeta.filePath(QStringLiteral("c.bmp"));
    EXPECT_FALSE(w->exportaImagen(ruta));
    const QImage leida(ruta, "BMP");
    EXPECT_EQ(leida.size(), w->imagen().size());
    EXPECT_TRUE(w->exportaImagen(carpeta.filePath(QStringLiteral("no/hay/c.bmp"))));
}

// An exported picture is what its name says: the picture type its extension names when
// there is a writer for it, a bitmap under the name with ".bmp" added otherwise.
TEST_F(VentanaDibujoTest, exportaEnElTipoQueDiceElNombre) {
    Dibujo* w = abre("tovin_c_fdrt.dib");
    ASSERT_TRUE(w);
    const struct {
        const char* pedido;
        const char* escrito;
        const char* formato;
    } casos[] = {{"slide2.png", "slide2.png", "png"},
                 {"Slide3.JPG", "Slide3.JPG", "jpeg"},
                 {"d.bmp", "d.bmp", "bmp"},
                 {"notas.txt", "notas.txt.bmp", "bmp"}};
    for (const auto& c : casos) {
        EXPECT_FALSE(w->exportaImagen(carpeta.filePath(QLatin1String(c.pedido)))) << c.pedido;
        QImageReader lector(carpeta.filePath(QLatin1String(c.escrito)));
        lector.setDecideFormatFromContent(true);
        EXPECT_EQ(lector.format(), c.formato) << c.pedido;
        EXPECT_EQ(lector.read().size(), w->imagen().size()) << c.pedido;
    }
    EXPECT_FALSE(QFile::exists(carpeta.filePath(QStringLiteral("notas.txt"))));
}

// A disk that refuses the bytes (here the file-size limit) is named as the reason.
TEST_F(VentanaDibujoTest, unaExportacionQueNoSePuedeEscribirDaLaRazon) {
    Dibujo* w = abre("tovin_c_fdrt.dib");
    ASSERT_TRUE(w);
    const QString ruta = carpeta.filePath(QStringLiteral("c.bmp"));
    std::optional<QString> error;
    {
        prueba::LimiteTamano limite(1024);
        error = w->exportaImagen(ruta);
    }
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->contains(QStringLiteral("large"), Qt::CaseInsensitive)) << error->toStdString();
    EXPECT_FALSE(QFile::exists(ruta));
}

TEST_F(VentanaDibujoTest, redimensionarRedibujaDesdeLosPuntos) {
    Dibujo* w = abre("tovin_c_fdrt.dib");
    ASSERT_TRUE(w);
    // Neither another run's "Dib" nor another window's range reaches this window.
    copiaComoDib("kavro_c_fdrt.dib");
    estado.rmaximo = 3;
    w->resize(500, 20);
    QApplication::processEvents();
    EXPECT_GE(w->height(), w->logicalDpiY() * 1500 / 1440);
    EXPECT_EQ(w->imagen().size(), prueba::hijo<CajaImagen>(w, "PicBoxDibujo")->size());
    EXPECT_GT(pixelesDe(w->imagen(), kColorCurva1), 50);
    EXPECT_EQ(w->imagen(), dibujoEsperado(w->imagen().size(), {0, 5}, bytesDe("tovin_c_fdrt.dib")));
}

TEST_F(VentanaDibujoTest, cambiarIntervaloRedibujaLaMismaVentanaSoloSiSeAcepta) {
    Dibujo* w = abre("tovin_c_fdrt.dib");
    ASSERT_TRUE(w);
    const QByteArray c = bytesDe("tovin_c_fdrt.dib");
    ui.aceptaMinMax = false;
    cambia_intervalo(estado, ui, w);
    EXPECT_EQ(w->imagen(), dibujoEsperado(w->imagen().size(), {0, 5}, c));
    ui.aceptaMinMax = true;
    ui.rminimo = 1;
    ui.rmaximo = 2;
    cambia_intervalo(estado, ui, w);
    EXPECT_TRUE(ui.canceladoAlEntrarMinMax);
    EXPECT_EQ(w->imagen(), dibujoEsperado(w->imagen().size(), {1, 2}, c));
    EXPECT_EQ(anfitrion.area.subWindowList().size(), 1);
    cambia_intervalo(estado, ui, nullptr);
    EXPECT_EQ(ui.llamadasMinMax, 2);
}

TEST_F(VentanaDibujoTest, copiaEImprimeLaImagen) {
    Dibujo* w = abre("kavro_c_fdrt.dib");
    ASSERT_TRUE(w);
    w->copiaDibujo();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), w->imagen().size());
    QPrinter impresora;
    impresora.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = carpeta.filePath(QStringLiteral("dibujo.pdf"));
    impresora.setOutputFileName(pdf);
    EXPECT_FALSE(w->imprime(impresora));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

// An angular drawing of a basis-set method has no basis counts after its header: it opens
// and draws its part as the same drawing of any other method does.
TEST_F(VentanaDibujoTest, unDibujoAngularDeUnMetodoDeBaseSeAbre) {
    const auto dibuja = [&](const char* metodo) {
        prueba::escribeBytes(carpeta.filePath(QStringLiteral("Dib")),
                             "\"px\"\r\n\"" + QByteArray(metodo) + "\"\r\n6\r\n0\r\n\"Bohr\"\r\n");
        estado.archivodib = QStringLiteral("Dib");
        auto* w = dynamic_cast<Dibujo*>(fabrica.creaVentanaDibujo(estado.archivodib));
        if (!w) return QImage();
        w->muestra();
        w->Dibujar();
        return w->imagen().copy();
    };
    const QImage ind = dibuja("IND");
    ASSERT_FALSE(ind.isNull());
    for (const char* metodo : {"UHF", "PSO", "PAO"}) EXPECT_EQ(dibuja(metodo), ind) << metodo;
    EXPECT_TRUE(ui.mensajes.empty()) << ui.mensajes.front().texto.toStdString();
}

// What export, copy and print take after the pointer has crossed an angular drawing:
// the plot alone, pixel for pixel what they take from a window the pointer never crossed.
TEST_F(VentanaDibujoTest, laLineaDelCursorNoLlegaAlBmpNiAlPortapapelesNiAlPapel) {
    const QByteArray px = "\"px\"\r\n\"IND\"\r\n6\r\n0\r\n\"Bohr\"\r\n";
    prueba::escribeBytes(carpeta.filePath(QStringLiteral("Dib")), px);
    estado.archivodib = QStringLiteral("Dib");
    const auto abreAngular = [&] {
        auto* w = dynamic_cast<Dibujo*>(fabrica.creaVentanaDibujo(estado.archivodib));
        w->muestra();
        w->Dibujar();
        return w;
    };
    Dibujo* quieta = abreAngular();
    Dibujo* cruzada = abreAngular();
    ASSERT_TRUE(quieta && cruzada);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(cruzada));
    ASSERT_EQ(cruzada->imagen(), quieta->imagen());

    // The pointer as the user moves it over the shown window, ending inside the plot.
    CajaImagen* caja = prueba::hijo<CajaImagen>(cruzada, "PicBoxDibujo");
    const QImage& img = cruzada->imagen();
    const EscalaDibujo e = escalaDe(px, {0, 5});
    for (const auto& [x, y] : {std::pair{0.7, 0.3}, {-0.6, 0.4}, {0.2, 0.9}})
        QTest::mouseMove(caja, aPixel(e, x, y, img.width(), img.height()).toPoint());
    QApplication::processEvents();
    ASSERT_TRUE(anfitrion.panel4.startsWith(QLatin1String("T111 (Theta="))) << anfitrion.panel4.toStdString();
    ASSERT_NE(caja->vista(), cruzada->imagen());
    // The window shows the line.
    const QImage mostrada = caja->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_NE(mostrada, quieta->imagen().convertToFormat(QImage::Format_RGB32));

    const auto exporta = [&](Dibujo* w, const char* nombre) {
        const QString ruta = carpeta.filePath(QLatin1String(nombre));
        EXPECT_FALSE(w->exportaImagen(ruta));
        return prueba::leeBytes(ruta);
    };
    const QByteArray bmpQuieta = exporta(quieta, "quieta.bmp");
    ASSERT_TRUE(bmpQuieta.startsWith("BM"));
    EXPECT_EQ(exporta(cruzada, "cruzada.bmp"), bmpQuieta);

    quieta->copiaDibujo();
    const QImage copiaQuieta = QGuiApplication::clipboard()->image();
    cruzada->copiaDibujo();
    EXPECT_EQ(QGuiApplication::clipboard()->image(), copiaQuieta);

    // The page at twice the screen's resolution, as a printer would take it.
    const auto imprime = [&](Dibujo* w) {
        QImage pagina(img.width() * 2, img.height() * 2, QImage::Format_RGB32);
        pagina.fill(Qt::white);
        pagina.setDotsPerMeterX(qRound(w->logicalDpiX() * 2 / 0.0254));
        pagina.setDotsPerMeterY(qRound(w->logicalDpiY() * 2 / 0.0254));
        EXPECT_FALSE(w->imprime(pagina));
        return pagina;
    };
    const QImage paginaQuieta = imprime(quieta);
    EXPECT_GT(pixelesDe(paginaQuieta, kColorCurva1), 100);
    EXPECT_EQ(imprime(cruzada), paginaQuieta);

    // A new size redraws the picture from its points, still without the line, which the
    // window goes on showing.
    cruzada->resize(560, 420);
    quieta->resize(560, 420);
    QApplication::processEvents();
    EXPECT_EQ(cruzada->imagen(), quieta->imagen());
    EXPECT_NE(caja->vista(), cruzada->imagen());
}

TEST(MenusDibujo, cerrarNoTocaImprimir) {
    const MenusDibujo m = menusDibujo(EventoDibujo::termina, false);
    EXPECT_FALSE(m.mnuImprimirHabilitado.has_value());
    EXPECT_EQ(m.mnuDibujoVisible, false);
}

}  // namespace
}  // namespace quorvex
