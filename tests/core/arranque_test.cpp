/*
 * Runs the startup sequence against fakes and checks both its final state and the order in which
 * it gets there. Main only shows the splash; cargaSplash then does the work, loads the main window
 * and returns 0, or nonzero when the language file is missing. The fakes in EntornoNucleo record
 * steps, messages and opened help files. Startup changes the current directory and the default
 * locale, which belong to the whole process, so the fixture restores them after each test. The
 * toolkit translation test stands apart because it needs its own QCoreApplication.
 */
#include "arranque.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "fakes_nucleo.h"
#include "idioma_prueba.h"
#include "impresion_qt.h"

namespace quorvex {
namespace {

using prueba::EntornoNucleo;

class Arranque : public ::testing::Test {
protected:
    void TearDown() override {
        QDir::setCurrent(m_anterior);
        QLocale::setDefault(QLocale::system());
    }
    EntornoNucleo en;

private:
    QString m_anterior = QDir::currentPath();
};

TEST_F(Arranque, ordenDeLaCarga) {
    // With the language cleared, the name seen later must come from startup. The German locale
    // uses a decimal comma, so a "." proves that startup replaced it.
    en.estado.idiomaActual.clear();
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    struct {
        QString idioma, directorio, ranura1, ayuda, decimal;
        // These initial values are the opposite of what is expected below, so the test fails if
        // the callback never runs.
        int maxIteraciones = -1;
        bool files = true;
    } visto;
    // Takes a snapshot at the moment the main window loads. Language, locale and directory must be
    // set by then, while slot captions, help path, iteration limit and the files folder must still
    // be untouched.
    en.principal.alCargar = [&] {
        visto = {en.estado.idiomaActual,
                 QDir::current().canonicalPath(),
                 en.estado.ranurasIdioma.ranura(1).caption,
                 en.estado.appHelpFile,
                 QLocale().decimalPoint(),
                 en.estado.maxIteraciones,
                 QFileInfo::exists(en.archivo("files"))};
    };

    Main(en.nucleo);
    EXPECT_EQ(en.principal.pasos, QStringList{"splash"});
    EXPECT_EQ(cargaSplash(en.nucleo), 0);

    EXPECT_EQ(en.principal.pasos, (QStringList{"splash", "carga"}));
    EXPECT_EQ(visto.idioma, QStringLiteral("Español"));
    EXPECT_EQ(visto.decimal, ".");
    EXPECT_EQ(visto.directorio, QDir(en.carpeta()).canonicalPath());
    EXPECT_EQ(visto.ranura1, "");
    EXPECT_EQ(visto.ayuda, "");
    EXPECT_EQ(visto.maxIteraciones, 0);
    EXPECT_FALSE(visto.files);

    EXPECT_EQ(en.estado.rutaIdioma, en.carpeta() + "/idioma.lng");
    EXPECT_TRUE(QFileInfo(en.archivo("files")).isDir());
    EXPECT_EQ(en.estado.maxIteraciones, 100);
    EXPECT_EQ(en.estado.nivelConvergencia, 1e-07);
    EXPECT_EQ(en.estado.factorAmortiguacion, 0);
    EXPECT_EQ(en.estado.inicioAmortiguacion, 0);
    EXPECT_EQ(en.estado.ranurasIdioma.ranura(1).caption, QStringLiteral("Español"));
    EXPECT_EQ(en.estado.ranurasIdioma.ranura(4).caption, "T29");
    EXPECT_EQ(en.estado.appHelpFile, en.carpeta() + QStringLiteral("/Español.html"));
    EXPECT_TRUE(en.ui.mensajes.empty());

    // Loading the atom window must keep a limit already changed; the default of 100 belongs to
    // startup alone.
    en.estado.maxIteraciones = 7;
    cargaAtomo(en.nucleo);
    EXPECT_EQ(en.estado.maxIteraciones, 7);
    EXPECT_EQ(en.atomo.caption, "T76");
}

TEST_F(Arranque, sinArchivoDeIdiomasTerminaConUnMensaje) {
    QFile::remove(en.estado.rutaIdioma);
    Main(en.nucleo);
    EXPECT_NE(cargaSplash(en.nucleo), 0);
    ASSERT_EQ(en.ui.mensajes.size(), 1u);
    EXPECT_TRUE(en.ui.mensajes[0].texto.contains(en.carpeta() + "/idioma.lng"))
        << en.ui.mensajes[0].texto.toStdString();
    // Startup stops before the main window loads, so no second step is recorded and no files
    // folder is created.
    EXPECT_EQ(en.principal.pasos, QStringList{"splash"});
    EXPECT_FALSE(QFileInfo::exists(en.archivo("files")));
}

// Only the presence of the name counts: a plain file called files is left as it is, without a
// message or an error.
TEST_F(Arranque, unArchivoLlamadoFilesCuentaComoPresente) {
    prueba::escribeBytes(en.archivo("files"), "x");
    EXPECT_EQ(cargaSplash(en.nucleo), 0);
    EXPECT_TRUE(QFileInfo(en.archivo("files")).isFile());
    EXPECT_TRUE(en.ui.mensajes.empty());
}

TEST_F(Arranque, ayuda) {
    prueba::escribeBytes(en.archivo("Ayuda.html"), "<html/>");
    en.ui.caption = QStringLiteral("Quorvex V2.0");
    // An empty or missing path gives T75 without calling the opener. An existing file reaches the
    // opener, and only if that returns false does a message naming the file appear.
    const struct {
        QString ruta;
        bool abre;
        bool abridorLlamado;
        const char* mensaje;  // nullptr: none
    } casos[] = {
        {"", true, false, "T75"},
        {en.archivo("Falta.html"), true, false, "T75"},
        {en.archivo("Ayuda.html"), true, true, nullptr},
        {en.archivo("Ayuda.html"), false, true, "Ayuda.html"},
    };
    for (const auto& c : casos) {
        en.estado.appHelpFile = c.ruta;
        en.ayuda.resultado = c.abre;
        // The cases share one environment, so the records are emptied before each click.
        en.ayuda.abiertas.clear();
        en.ui.mensajes.clear();
        mnuprogram_Click(en.nucleo);
        EXPECT_EQ(en.ayuda.abiertas, c.abridorLlamado ? QStringList{c.ruta} : QStringList{}) << c.ruta.toStdString();
        if (!c.mensaje) {
            EXPECT_TRUE(en.ui.mensajes.empty());
            continue;
        }
        ASSERT_EQ(en.ui.mensajes.size(), 1u);
        EXPECT_TRUE(en.ui.mensajes[0].texto.contains(c.mensaje)) << en.ui.mensajes[0].texto.toStdString();
        if (QString(c.mensaje) == "T75") {
            EXPECT_EQ(en.ui.mensajes[0].icono, IconoMensaje::informacion);
            EXPECT_EQ(en.ui.mensajes[0].titulo, "Quorvex V2.0");
        }
    }
}

TEST(TraduccionesToolkit, sigueAlIdiomaEnCursoPorSuCodigo) {
    // QCoreApplication keeps a reference to argc and uses argv for its whole life, so both are
    // locals that outlive app.
    int argc = 1;
    char nombre[] = "arranque_test";
    char* argv[] = {nombre, nullptr};
    QCoreApplication app(argc, argv);
    QTemporaryDir carpeta;
    EstadoWorkbench e;
    e.rutaIdioma = carpeta.filePath(QStringLiteral("idioma.lng"));
    // The \xF1 byte is ñ in a single-byte encoding, while idiomaActual is built from UTF-8. Entry
    // 365 carries the language code; Otro has none and Raro has one without a translation.
    prueba::escribeBytes(e.rutaIdioma,
                         "[idioma]\r\nidioma=English\r\n[Espa\xF1ol]\r\n365=es\r\n[English]\r\n365=en\r\n"
                         "[Otro]\r\n1=x\r\n[Raro]\r\n365=zz\r\n");
    const struct {
        const char* idioma;
        bool instalada;
        const char* cancelar;
    } casos[] = {{"Español", true, "Cancelar"},
                 {"English", true, "Cancel"},
                 {"Otro", false, "Cancel"},
                 {"Raro", false, "Cancel"},
                 {"Español", true, "Cancelar"}};
    for (const auto& c : casos) {
        e.idiomaActual = QString::fromUtf8(c.idioma);
        EXPECT_EQ(instalaTraduccionesToolkit(e), c.instalada) << c.idioma;
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(c.cancelar)) << c.idioma;
    }
    // Switching to a language without a code removes the Spanish translation while app still
    // exists.
    e.idiomaActual = QStringLiteral("Otro");
    instalaTraduccionesToolkit(e);
}

}  // namespace
}  // namespace quorvex
