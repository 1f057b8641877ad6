// The help command with the workbench's own help window: the running language's help file
// shown as HTML, its internal links, a missing file's message, and the shipped help files.
#include "ventana_ayuda.h"

#include <QFile>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTextBrowser>

#include "entorno_ventanas.h"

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
    QTextBrowser* b = v->navegador();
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

}  // namespace
}  // namespace quorvex::prueba
