// The help command with the workbench's own help window: the running language's help file
// shown as HTML, its internal links, a missing file's message, and the shipped help files.
#include "ventana_ayuda.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <thread>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTimer>

#include "entorno_ventanas.h"
#include "hijos_ventana.h"

namespace quorvex::prueba {
namespace {

class Ayuda : public Ventanas {
protected:
    Ayuda() { en.nucleo.puertos.ayuda = &abridor; }
    AbridorAyudaVentana abridor;
};

TEST_F(Ayuda, muestraElArchivoDelIdiomaOElMensajeSiFalta) {
    arranca();
    dispara("mnuprogram");
    EXPECT_EQ(mensajesMostrados(), std::vector<int>{75});
    EXPECT_EQ(abridor.ventana(), nullptr);

    // A long page, so that following the link at its top has to scroll.
    QByteArray html =
        "<html><head><meta charset=\"utf-8\"><title>Guía de Quorvex</title></head><body>"
        "<p><a href=\"#fin\">fin</a></p>";
    for (int i = 0; i < 200; ++i) html += "<p>párrafo</p>";
    html += "<h2 id=\"fin\">Fin</h2></body></html>";
    escribeBytes(en.archivo(QStringLiteral("Esp.html")), html);
    en.ui.mensajes.clear();
    dispara("mnuprogram");
    EXPECT_TRUE(en.ui.mensajes.empty());
    VentanaAyuda* v = abridor.ventana();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isVisible());
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Guía de Quorvex"));
    QTextBrowser* b = prueba::hijo<QTextBrowser>(v, "navegador");
    EXPECT_FALSE(b->toPlainText().contains(QStringLiteral("<p>")));  // read as HTML
    EXPECT_EQ(b->verticalScrollBar()->value(), 0);
    b->setSource(QUrl(b->source().toString() + QStringLiteral("#fin")));
    QApplication::processEvents();
    EXPECT_GT(b->verticalScrollBar()->value(), 0);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Guía de Quorvex"));

    // An unreadable file: the core's own failure message, and the window is not reloaded.
    EXPECT_FALSE(abridor.abre(en.archivo(QStringLiteral("Falta.html"))));
}

// Each shipped help file has a title and every internal link of its contents has a target.
TEST(AyudaInstalada, tituloYEnlacesInternos) {
    for (const char* idioma : {"Español", "English"}) {
        SCOPED_TRACE(idioma);
        QFile f(QStringLiteral(QUORVEX_PROGRAM_DIR "/") + QString::fromUtf8(idioma) + QStringLiteral(".html"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QString texto = QString::fromUtf8(f.readAll());
        QSet<QString> destinos;
        for (const auto& m : QRegularExpression(QStringLiteral("id=\"([^\"]+)\"")).globalMatch(texto))
            destinos << m.captured(1);
        int enlaces = 0;
        for (const auto& m : QRegularExpression(QStringLiteral("href=\"#([^\"]+)\"")).globalMatch(texto)) {
            EXPECT_TRUE(destinos.contains(m.captured(1))) << m.captured(1).toStdString();
            ++enlaces;
        }
        EXPECT_GT(enlaces, 5);

        VentanaAyuda v;
        ASSERT_TRUE(v.carga(f.fileName()));
        EXPECT_TRUE(v.windowTitle().contains(QStringLiteral("Quorvex"))) << v.windowTitle().toStdString();
    }
}

// A program folder beside another folder whose files the help must never read.
class AyudaConfinada : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QDir(m_raiz.path()).mkpath(QStringLiteral("programa")));
        ASSERT_TRUE(QDir(m_raiz.path()).mkpath(QStringLiteral("fuera")));
        // The page's own picture is blue, the one outside magenta.
        QImage imagen(16, 16, QImage::Format_RGB32);
        imagen.fill(Qt::blue);
        ASSERT_TRUE(imagen.save(ruta("programa/dentro.png")));
        imagen.fill(Qt::magenta);
        ASSERT_TRUE(imagen.save(ruta("fuera/imagen.png")));
        escribeBytes(ruta("fuera/secreto.html"), "<html><body><p>SECRETO</p></body></html>");
        escribeBytes(ruta("fuera/estilo.css"), "p.fuera { color: #ff0000 }");
        escribeBytes(ruta("programa/estilo.css"), "p.dentro { color: #00ff00 }");
        escribeBytes(ruta("programa/otra.html"), "<html><body><p>OTRA</p></body></html>");
        // Links inside the folder that lead out of it.
        ASSERT_TRUE(QFile::link(ruta("fuera/secreto.html"), ruta("programa/enlace.html")));
        ASSERT_TRUE(QFile::link(ruta("fuera/imagen.png"), ruta("programa/enlace.png")));
        ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), ruta("programa/cero.png")));
        const QByteArray fuera = QUrl::fromLocalFile(ruta("fuera")).toEncoded();
        escribeBytes(ruta("programa/Esp.html"),
                     "<html><head><title>Ayuda</title>"
                     "<link rel=\"stylesheet\" type=\"text/css\" href=\"estilo.css\">"
                     "<link rel=\"stylesheet\" type=\"text/css\" href=\"../fuera/estilo.css\"></head><body>"
                     "<p class=\"dentro\">verde</p><p class=\"fuera\">rojo</p>"
                     "<p><img src=\"dentro.png\"><img src=\"../fuera/imagen.png\"><img src=\"" +
                         fuera + "/imagen.png\"><img src=\"" + ruta("fuera/imagen.png").toUtf8() +
                         "\"><img src=\"enlace.png\"><img src=\"cero.png\"><img src=\"fifo.png\"></p>" +
                         "<p><a href=\"../fuera/secreto.html\">relativo</a></p>"
                         "<p><a href=\"" +
                         fuera +
                         "/secreto.html\">absoluto</a></p>"
                         "<p><a href=\"enlace.html\">simbolico</a></p>"
                         "<p><a href=\"otra.html\">otra</a></p>"
                         "<p><a href=\"https://example.org/guia\">web</a></p>"
                         "<p><a href=\"ftp://example.org/guia\">ftp</a></p>"
                         "<p><a href=\"mailto:alguien@example.org\">correo</a></p>"
                         "</body></html>");
    }

    QString ruta(const char* nombre) const { return m_raiz.filePath(QString::fromUtf8(nombre)); }

    // Opens the page in the help window of `abridor`, tall enough to show every link, and
    // clicks its web link.
    void pulsaEnlaceWeb(AbridorAyudaVentana& abridor) {
        ASSERT_TRUE(abridor.abre(ruta("programa/Esp.html")));
        abridor.ventana()->resize(760, 2000);
        QApplication::processEvents();
        pulsa(prueba::hijo<QTextBrowser>(abridor.ventana(), "navegador"), QStringLiteral("web"));
    }

    // Clicks the first link whose text is `texto`, as a user would.
    static void pulsa(QTextBrowser* b, const QString& texto) {
        const QTextCursor hallado = b->document()->find(texto);
        ASSERT_FALSE(hallado.isNull()) << texto.toStdString();
        QTextCursor c(b->document());
        c.setPosition(hallado.selectionStart() + 1);
        b->setTextCursor(c);
        b->ensureCursorVisible();
        const QPoint punto = b->cursorRect(c).center();
        QTest::mouseClick(b->viewport(), Qt::LeftButton, {}, punto);
        QApplication::processEvents();
    }

    QTemporaryDir m_raiz;
};

// Lets go whatever opens the fifo `ruta` for reading: a writer opens it (which only succeeds
// while a reader has it open), writes `bytes` and closes it, until the object ends. Counts
// the readers it let go.
class EscritorFifo {
public:
    EscritorFifo(const QString& ruta, QByteArray bytes)
        : m_ruta(QFile::encodeName(ruta)), m_bytes(std::move(bytes)), m_hilo([this] { escribe(); }) {}
    ~EscritorFifo() {
        m_fin = true;
        m_hilo.join();
    }
    int lectores() const { return m_lectores; }

private:
    void escribe() {
        while (!m_fin) {
            const int fd = ::open(m_ruta.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                ++m_lectores;
                [[maybe_unused]] const auto escritos = ::write(fd, m_bytes.constData(), m_bytes.size());
                ::close(fd);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }

    QByteArray m_ruta;
    QByteArray m_bytes;
    std::atomic<bool> m_fin{false};
    std::atomic<int> m_lectores{0};
    std::thread m_hilo;
};

// The page's own picture and style sheet are read. A picture outside the folder (relative,
// file://, an absolute path, through a symbolic link), a device or a fifo is not read by
// anyone, the help included, and shows as a placeholder; the window does not wait on the
// fifo. The workbench runs in the program folder, and so does this test.
TEST_F(AyudaConfinada, soloMuestraImagenesYEstilosDeSuCarpeta) {
    ASSERT_EQ(::mkfifo(ruta("programa/fifo.png").toLocal8Bit().constData(), 0600), 0);
    QByteArray magenta;
    {
        QBuffer b(&magenta);
        b.open(QIODevice::WriteOnly);
        ASSERT_TRUE(QImage(ruta("fuera/imagen.png")).save(&b, "PNG"));
    }
    const EscritorFifo escritor(ruta("programa/fifo.png"), magenta);
    const QString anterior = QDir::currentPath();
    QDir::setCurrent(ruta("programa"));
    VentanaAyuda v;
    ASSERT_TRUE(v.carga(ruta("programa/Esp.html")));
    v.resize(760, 640);
    v.show();
    QApplication::processEvents();
    QTextBrowser* b = prueba::hijo<QTextBrowser>(v, "navegador");
    const QImage pantalla = b->viewport()->grab().toImage();
    QDir::setCurrent(anterior);

    const auto pixeles = [&](const QColor& color) {
        int n = 0;
        for (int y = 0; y < pantalla.height(); ++y)
            for (int x = 0; x < pantalla.width(); ++x) n += pantalla.pixelColor(x, y) == color ? 1 : 0;
        return n;
    };
    EXPECT_GE(pixeles(Qt::blue), 16 * 16);
    EXPECT_EQ(pixeles(Qt::magenta), 0);
    EXPECT_EQ(escritor.lectores(), 0);

    QTextDocument* doc = b->document();
    const auto color = [&](const QString& texto) { return doc->find(texto).charFormat().foreground().color(); };
    EXPECT_EQ(color(QStringLiteral("verde")), QColor(0, 255, 0));
    EXPECT_NE(color(QStringLiteral("rojo")), QColor(255, 0, 0));
    // Each refused picture is the same placeholder, a picture of its own.
    const auto imagen = [&](const QString& src) {
        return doc->resource(QTextDocument::ImageResource, QUrl(src)).value<QPixmap>().toImage();
    };
    const QImage marcador = imagen(QStringLiteral("cero.png"));
    ASSERT_FALSE(marcador.isNull());
    EXPECT_NE(imagen(QStringLiteral("dentro.png")), marcador);
    for (const QString& src :
         {QStringLiteral("../fuera/imagen.png"), QUrl::fromLocalFile(ruta("fuera/imagen.png")).toString(),
          ruta("fuera/imagen.png"), QStringLiteral("enlace.png"), QStringLiteral("fifo.png")})
        EXPECT_EQ(imagen(src), marcador) << src.toStdString();
}

// Clicking a link to a page outside the folder changes nothing; a page of the folder opens;
// a web link goes out through enlaceWeb, other addresses nowhere.
TEST_F(AyudaConfinada, losEnlacesNoSalenDeLaCarpeta) {
    VentanaAyuda v;
    QSignalSpy web(&v, &VentanaAyuda::enlaceWeb);
    ASSERT_TRUE(v.carga(ruta("programa/Esp.html")));
    v.resize(760, 2000);
    v.show();
    QApplication::processEvents();
    QTextBrowser* b = prueba::hijo<QTextBrowser>(v, "navegador");
    const QUrl pagina = b->source();
    for (const char* enlace : {"relativo", "absoluto", "simbolico", "ftp", "correo"}) {
        SCOPED_TRACE(enlace);
        pulsa(b, QString::fromLatin1(enlace));
        EXPECT_EQ(b->source(), pagina);
        EXPECT_FALSE(b->toPlainText().contains(QStringLiteral("SECRETO")));
        EXPECT_TRUE(b->toPlainText().contains(QStringLiteral("verde")));
    }
    EXPECT_EQ(web.count(), 0);
    // The same addresses given to the browser directly are refused as well.
    b->setSource(QUrl::fromLocalFile(ruta("fuera/secreto.html")));
    b->setSource(QUrl::fromLocalFile(QStringLiteral("/dev/zero")));
    EXPECT_EQ(b->source(), pagina);

    pulsa(b, QStringLiteral("web"));
    ASSERT_EQ(web.count(), 1);
    EXPECT_EQ(web.at(0).at(0).toUrl(), QUrl(QStringLiteral("https://example.org/guia")));
    EXPECT_EQ(b->source(), pagina);

    pulsa(b, QStringLiteral("otra"));
    EXPECT_TRUE(b->toPlainText().contains(QStringLiteral("OTRA")));
    b->backward();
    EXPECT_EQ(b->source(), pagina);
}

// While it lives, closes the message box that comes up and keeps its text and its parent.
struct AvisoCerrado {
    AvisoCerrado() {
        m_reloj.setInterval(10);
        QObject::connect(&m_reloj, &QTimer::timeout, [this] {
            auto* caja = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!caja) return;
            texto = caja->text();
            sobre = caja->parentWidget();
            caja->close();
        });
        m_reloj.start();
    }
    QString texto;
    QWidget* sobre = nullptr;

private:
    QTimer m_reloj;
};

// A web link that no browser can be started for says so, in a message box over the help.
TEST_F(AyudaConfinada, unEnlaceWebSinNavegadorLoDice) {
    QList<QUrl> pedidas;
    AbridorAyudaVentana abridor([&pedidas](const QUrl& u, const std::function<void()>& sinNavegador) {
        pedidas.append(u);
        sinNavegador();
    });
    const AvisoCerrado aviso;
    pulsaEnlaceWeb(abridor);
    EXPECT_EQ(pedidas, QList<QUrl>{QUrl(QStringLiteral("https://example.org/guia"))});
    EXPECT_TRUE(aviso.texto.contains(QStringLiteral("https://example.org/guia"))) << aviso.texto.toStdString();
    EXPECT_EQ(aviso.sobre, abridor.ventana());
}

// The desktop's browser as the workbench starts it, through xdg-open on PATH: when xdg-open
// is not there, or ends with a failure (as it does when it finds no browser), the help says
// so; when it starts a browser, nothing is said.
TEST_F(AyudaConfinada, sinXdgOpenOSiFallaElEnlaceWebLoDice) {
    const QByteArray path = qgetenv("PATH"), browser = qgetenv("BROWSER");
    const bool habiaBrowser = qEnvironmentVariableIsSet("BROWSER");
    qunsetenv("BROWSER");
    qunsetenv("DEFAULT_BROWSER");
    const struct {
        const char* caso;
        const char* guion;  // xdg-open's script, none when it is missing
        bool aviso;
    } casos[] = {{"xdg-open missing", nullptr, true},
                 {"xdg-open fails", "#!/bin/sh\necho \"$1\" > \"${0%/*}/pedida\"\nexit 3\n", true},
                 {"xdg-open starts a browser", "#!/bin/sh\necho \"$1\" > \"${0%/*}/pedida\"\nexit 0\n", false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QTemporaryDir bin;
        if (c.guion) {
            QFile guion(bin.filePath(QStringLiteral("xdg-open")));
            ASSERT_TRUE(guion.open(QIODevice::WriteOnly));
            guion.write(c.guion);
            guion.close();
            guion.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(bin.path()));
        AbridorAyudaVentana abridor;
        const AvisoCerrado aviso;
        pulsaEnlaceWeb(abridor);
        const QString pedida = bin.filePath(QStringLiteral("pedida"));
        if (c.guion) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(pedida); }, 5000));
        }
        if (c.aviso) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return !aviso.texto.isEmpty(); }, 5000));
            EXPECT_TRUE(aviso.texto.contains(QStringLiteral("https://example.org/guia"))) << aviso.texto.toStdString();
        } else {
            QTest::qWait(300);
            EXPECT_TRUE(aviso.texto.isEmpty()) << aviso.texto.toStdString();
        }
        if (c.guion) {
            EXPECT_EQ(leeBytes(pedida).trimmed(), "https://example.org/guia");
        }
    }
    qputenv("PATH", path);
    if (habiaBrowser) qputenv("BROWSER", browser);
}

// A help page that is itself a link out of its folder, or a fifo, is not opened (and a
// fifo does not block the window).
TEST_F(AyudaConfinada, unaPaginaQueNoEsUnArchivoDeLaCarpetaNoSeAbre) {
    ASSERT_TRUE(QFile::link(ruta("fuera/secreto.html"), ruta("programa/Eng.html")));
    ASSERT_EQ(::mkfifo(ruta("programa/fifo.html").toLocal8Bit().constData(), 0600), 0);
    VentanaAyuda v;
    EXPECT_FALSE(v.carga(ruta("programa/Eng.html")));
    EXPECT_FALSE(v.carga(ruta("programa/fifo.html")));
    EXPECT_FALSE(prueba::hijo<QTextBrowser>(v, "navegador")->toPlainText().contains(QStringLiteral("SECRETO")));
}

}  // namespace
}  // namespace quorvex::prueba
