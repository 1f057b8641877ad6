/*
 * Checks how idioma.lng, a text file of [section] headers and key=value lines, is read, rewritten
 * and turned into the language slots of the state. Most tests write raw Latin-1 bytes to a
 * temporary file, call one function and compare the returned text, the state or the bytes left on
 * disk. inicia_idiomas needs rutaIdioma set beforehand, and carpetaPrograma for the help file;
 * cambia_idioma then changes the file but not the loaded state. Failed writes are provoked with a
 * file size limit, and messages are caught by a fake port. The last tests read the shipped
 * language file itself.
 */
#include "idiomas.h"

#include <sys/stat.h>

#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "idioma_prueba.h"
#include "limite_tamano.h"
#include "puertos_falsos.h"
#include "vocabulario.h"

namespace quorvex {
namespace {

using prueba::escribeBytes;
using prueba::leeBytes;

// A temporary folder holding an idioma.lng of the given bytes.
class ArchivoIdioma {
public:
    // The member folder is built before this body runs, so ruta() is already valid here. The
    // folder is removed with the object, which must therefore outlive every use of its path.
    explicit ArchivoIdioma(const QByteArray& bytes) { escribeBytes(ruta(), bytes); }
    QString carpeta() const { return m_carpeta.path(); }
    QString ruta() const { return m_carpeta.filePath("idioma.lng"); }
    // Anything beside the language file is a temporary left behind.
    bool quedaTemporal() const {
        // Hidden entries are listed too, so a temporary with a leading dot is also noticed. The
        // list must equal the single name, so a vanished idioma.lng gives true as well.
        return QDir(carpeta()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot) !=
               QStringList{"idioma.lng"};
    }

private:
    QTemporaryDir m_carpeta;
};

// bytes is the file's own Latin-1, while seccion is UTF-8 and is decoded with fromUtf8 before the
// lookup.
struct CasoLectura {
    const char* nombre;
    QByteArray bytes;
    const char* seccion;
    const char* clave;
    QString esperado;
};

// 0xF1 is the Latin-1 byte for the n with tilde, which takes two bytes, C3 B1, in the UTF-8 names
// below.
const QByteArray kEsp = "[idioma]\r\nidioma=Espa\xF1ol\r\n";

// The lookup takes the first section whose name matches in any case, then the first line in it
// whose key matches, and splits that line at its first =. So "5=a=b" gives "a=b", and a later
// section of the same name is not consulted. Blanks are significant: "29 " is not the key "29",
// and "[x] " does not open section x. Any line starting with [ ends the section, and a lone [
// opens one with an empty name. A missing key and an empty value both give an empty string.
TEST(LeeMensaje, reglasDelArchivo) {
    const CasoLectura casos[] = {
        {"key only in a later section", kEsp + "[Espa\xF1ol]\r\n1=a\r\n[English]\r\n5=x\r\n", "Espa\xC3\xB1ol", "5",
         ""},
        {"accented upper-case header", "[ESPA\xD1OL]\r\n5=z\r\n", "Espa\xC3\xB1ol", "5", "z"},
        {"value keeps further =", "[e]\r\n5=a=b\r\n", "e", "5", "a=b"},
        {"empty value", "[e]\r\n29=\r\n29=x\r\n", "e", "29", ""},
        {"blank before =", "[e]\r\n29 =x\r\n", "e", "29", ""},
        {"blank before the key", "[e]\r\n 29=x\r\n", "e", "29", ""},
        {"blank and CR-only lines", "\r\n\r\r\n[e]\r\n\r\r\n\r\n5=v\r\n\r\r\n", "e", "5", "v"},
        {"bare LF and CR line ends", "[e]\n\r4=w\r5=v\n", "e", "5", "v"},
        {"blank after ]", "[x] \r\n5=v\r\n", "x", "5", ""},
        {"first key wins", "[e]\r\n5=a\r\n5=b\r\n", "e", "5", "a"},
        {"first section wins", "[e]\r\n5=a\r\n[e]\r\n6=c\r\n", "e", "6", ""},
        {"key in other case", "[idioma]\r\nIDIOMA=x\r\n", "idioma", "idioma", "x"},
        {"line without = before the key", "[e]\r\nbasura\r\n5=v\r\n", "e", "5", "v"},
        {"a [ line ends the section", "[e]\r\n[\r\n5=v\r\n", "e", "5", ""},
        {"section named by [", "[\r\n5=v\r\n", "", "5", "v"},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF[e]\r\n5=v\r\n", "e", "5", "v"},
    };
    for (const CasoLectura& c : casos) {
        ArchivoIdioma a(c.bytes);
        EXPECT_EQ(lee_mensaje(a.ruta(), QString::fromUtf8(c.seccion), c.clave), c.esperado) << c.nombre;
    }
    // A file that cannot be opened gives an empty text, just like a missing key.
    EXPECT_EQ(lee_mensaje(QStringLiteral("/no/existe/idioma.lng"), "e", "5"), "");
}

TEST(LeeMensaje, noGuardaNadaEntreLlamadas) {
    ArchivoIdioma a("[e]\r\n5=a\r\n");
    EXPECT_EQ(lee_mensaje(a.ruta(), "e", "5"), "a");
    // The file changes between two reads of the same key, so a remembered value would come back as
    // "a".
    ASSERT_TRUE(escribe_clave(a.ruta(), "e", "5", "b").ok);
    EXPECT_EQ(lee_mensaje(a.ruta(), "e", "5"), "b");
}

// Builds a file with sections L1 to Ln and L1 as the current language. Each section holds only key
// 29, whose text becomes the caption of the editor slot.
QByteArray idiomas(int n) {
    QByteArray b = "[idioma]\r\nidioma=L1\r\n";
    for (int i = 1; i <= n; ++i) b += "[L" + QByteArray::number(i) + "]\r\n29=T29\r\n";
    return b;
}

struct CasoRanuras {
    const char* nombre;
    QByteArray bytes;
    // Counts every language section, even those beyond the eight that get a slot.
    int numIdiomas;
    QStringList captions;  // slots 1.. as far as listed
};

// The ten slots hold up to eight languages, then a separator "-", then the editor entry. With nine
// languages the ninth is counted and named but gets no slot; with none, the separator moves up to
// slot 1 and the editor caption is empty.
TEST(IniciaIdiomas, listaDeIdiomasYRanuras) {
    const QStringList ocho{"L1", "L2", "L3", "L4", "L5", "L6", "L7", "L8"};
    const CasoRanuras casos[] = {
        {"only [idioma]", "[idioma]\r\nidioma=L1\r\n", 0, {"-", ""}},
        {"no header", "idioma=L1\r\n", 0, {"-", ""}},
        {"one language", idiomas(1), 1, {"L1", "-", "T29"}},
        {"8 languages", idiomas(8), 8, ocho + QStringList{"-", "T29"}},
        {"9 languages", idiomas(9), 9, ocho + QStringList{"-", "T29"}},
    };
    for (const CasoRanuras& c : casos) {
        ArchivoIdioma a(c.bytes);
        EstadoWorkbench e;
        e.rutaIdioma = a.ruta();
        e.carpetaPrograma = a.carpeta();
        ASSERT_TRUE(inicia_idiomas(e).ok) << c.nombre;
        EXPECT_EQ(e.numIdiomas, c.numIdiomas) << c.nombre;
        EXPECT_EQ(e.nombresIdiomas.size(), c.numIdiomas) << c.nombre;
        const int n = static_cast<int>(c.captions.size());
        for (int i = 1; i <= n; ++i) {
            const RanuraIdioma& r = e.ranurasIdioma.ranura(i);
            EXPECT_EQ(r.caption, c.captions[i - 1]) << c.nombre << " slot " << i;
            EXPECT_TRUE(r.visible) << c.nombre << " slot " << i;
            // The last two listed captions are the separator and the editor, and whatever comes
            // before is a language. With one language n is 3: slot 1 is the language, slot 2 the
            // separator and slot 3 the editor.
            const PapelRanura papel = i == n       ? PapelRanura::editor
                                      : i == n - 1 ? PapelRanura::separador
                                                   : PapelRanura::idioma;
            EXPECT_EQ(r.papel, papel) << c.nombre << " slot " << i;
            if (papel == PapelRanura::idioma) {
                EXPECT_EQ(r.idioma, i);
            }
            // L1 is the current language, so only slot 1 may be checked, and not when it holds the
            // separator.
            EXPECT_EQ(r.checked, i == 1 && papel == PapelRanura::idioma) << c.nombre << " slot " << i;
        }
        for (int i = n + 1; i <= 10; ++i) {
            EXPECT_FALSE(e.ranurasIdioma.ranura(i).visible) << c.nombre << " slot " << i;
            EXPECT_EQ(e.ranurasIdioma.ranura(i).papel, PapelRanura::sinUso);
        }
    }
}

// A language file that is a device, a pipe or a folder, or far too large, stops the start
// at once with a reason in both languages (no language is loaded yet), and no text is
// looked up in it.
TEST(IniciaIdiomas, unArchivoQueNoEsCorrienteOEsEnormeSeRechazaEnSeguida) {
    QTemporaryDir carpeta;
    const QString tuberia = carpeta.filePath("tuberia");
    // Opening a pipe for reading normally blocks until someone writes to it. Nobody does here, so
    // the test would hang if the kind of file were not checked first.
    ASSERT_EQ(mkfifo(QFile::encodeName(tuberia).constData(), 0600), 0);
    const QString enorme = carpeta.filePath("enorme");
    // The ten bytes of the header line push the file just past the limit.
    escribeBytes(enorme, "[idioma]\r\n" + QByteArray(kTamanoMaximoIdioma, ' '));
    const struct {
        QString ruta;
        const char* motivo;
    } casos[] = {
        {QStringLiteral("/dev/zero"), "is not a regular file"},
        {tuberia, "is not a regular file"},
        {carpeta.path(), "is not a regular file"},
        {enorme, "is larger than 4 MB"},
    };
    for (const auto& c : casos) {
        EstadoWorkbench e;
        e.rutaIdioma = c.ruta;
        e.carpetaPrograma = carpeta.path();
        bool cargada = false;
        const ResultadoIdioma r = inicia_idiomas(e, [&] { cargada = true; });
        EXPECT_FALSE(r.ok) << c.ruta.toStdString();
        EXPECT_TRUE(r.error.contains(c.motivo)) << r.error.toStdString();
        // The load callback must not run once the file has been refused.
        EXPECT_FALSE(cargada);
        EXPECT_EQ(lee_mensaje(c.ruta, "idioma", "idioma"), "");
    }
}

// The file says "english" but the section is [English]: the match ignores case, idiomaActual keeps
// the spelling of the value, and the help file takes that of the section.
TEST(IniciaIdiomas, idiomaActualAyudaYOrdenDeLaCarga) {
    ArchivoIdioma a(QByteArray("[idioma]\r\nidioma=english\r\n[Espa\xF1ol]\r\n29=T29\r\n[English]\r\n29=E29\r\n"));
    EstadoWorkbench e;
    e.rutaIdioma = a.ruta();
    e.carpetaPrograma = QStringLiteral("/prog");
    QString actualEnLaCarga;
    // A start value that no slot has, so a callback that never ran cannot be mistaken for an empty
    // caption.
    QString ranuraEnLaCarga = "sin llamar";
    ASSERT_TRUE(inicia_idiomas(e, [&] {
                    actualEnLaCarga = e.idiomaActual;
                    ranuraEnLaCarga = e.ranurasIdioma.ranura(1).caption;
                }).ok);
    // The callback runs between two steps: the current language is already known, but the slots
    // are not filled yet.
    EXPECT_EQ(actualEnLaCarga, "english");
    EXPECT_EQ(ranuraEnLaCarga, "");
    EXPECT_FALSE(e.ranurasIdioma.ranura(1).checked);
    EXPECT_TRUE(e.ranurasIdioma.ranura(2).checked);
    EXPECT_EQ(e.appHelpFile, "/prog/English.html");

    // A current language without a section is no error: the start succeeds with no slot checked
    // and no help file.
    ArchivoIdioma otro(QByteArray("[idioma]\r\nidioma=Nada\r\n[English]\r\n"));
    EstadoWorkbench f;
    f.rutaIdioma = otro.ruta();
    ASSERT_TRUE(inicia_idiomas(f).ok);
    EXPECT_FALSE(f.ranurasIdioma.ranura(1).checked);
    EXPECT_EQ(f.appHelpFile, "");
}

// A language name read from the file names files in the program folder only.
TEST(ArchivoDeIdioma, soloUnNombreDeArchivoSimple) {
    EstadoWorkbench e;
    e.carpetaPrograma = QStringLiteral("/p");
    EXPECT_EQ(archivoDeIdioma(e, QStringLiteral("Espa\u00F1ol"), QLatin1StringView(".tbl")),
              QStringLiteral("/p/Espa\u00F1ol.tbl"));
    // A dot inside a name is allowed, and the extension is added after it rather than replacing
    // ".v2".
    EXPECT_EQ(archivoDeIdioma(e, QStringLiteral("L.v2"), QLatin1StringView(".html")), QStringLiteral("/p/L.v2.html"));
    // Refused are the empty name, the two dot folders, names with a slash or a backslash, and
    // names with a control character such as the tab.
    for (const char* nombre : {"", ".", "..", "../fuera", "../../etc/passwd", "a/b", "/abs", "a\\b", "..\\x", "a\tb"})
        EXPECT_EQ(archivoDeIdioma(e, QString::fromLatin1(nombre), QLatin1StringView(".tbl")), std::nullopt) << nombre;

    // The start still succeeds with such a name: idiomaActual keeps it as read, and only the help
    // path stays empty.
    ArchivoIdioma a(QByteArray("[idioma]\r\nidioma=../fuera\r\n[../fuera]\r\n"));
    e.rutaIdioma = a.ruta();
    ASSERT_TRUE(inicia_idiomas(e).ok);
    EXPECT_EQ(e.idiomaActual, "../fuera");
    EXPECT_EQ(e.appHelpFile, "");
}

// L9 is the ninth language and has no slot, so none is checked, yet its help file is found because
// the search covers all the names.
TEST(IniciaIdiomas, laAyudaSaleDeCualquierIdiomaAunqueNoSeMuestre) {
    QByteArray b = "[idioma]\r\nidioma=L9\r\n";
    for (int i = 1; i <= 9; ++i) b += "[L" + QByteArray::number(i) + "]\r\n";
    ArchivoIdioma a(b);
    EstadoWorkbench e;
    e.rutaIdioma = a.ruta();
    e.carpetaPrograma = QStringLiteral("/p");
    ASSERT_TRUE(inicia_idiomas(e).ok);
    EXPECT_EQ(e.appHelpFile, "/p/L9.html");
    for (int i = 1; i <= 10; ++i) EXPECT_FALSE(e.ranurasIdioma.ranura(i).checked);
}

TEST(IniciaIdiomas, sinArchivoDaUnErrorQueLoNombra) {
    EstadoWorkbench e;
    e.rutaIdioma = QStringLiteral("/no/existe/idioma.lng");
    bool cargada = false;
    const ResultadoIdioma r = inicia_idiomas(e, [&] { cargada = true; });
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(e.rutaIdioma)) << r.error.toStdString();
    EXPECT_FALSE(cargada);
}

struct CasoReescritura {
    const char* nombre;
    QByteArray antes;
    const char* valor;
    QByteArray despues;
};

// The new key line takes the caller's spelling and replaces the old one, and what follows it is
// copied byte for byte, odd line ends included. Blank lines passed on the way to the key are
// dropped, but at the end of the file they stay and the key goes after them. A header that follows
// an added key, or a section that is added, is set off by a CR-only line. So "[e]\r\n7=T7" first
// gets its missing line end, then "\r\r\n", then the header and the key.
TEST(EscribeClave, bytesExactos) {
    const CasoReescritura casos[] = {
        {"blank lines before the key dropped", "[idioma]\r\n\r\n\r\nidioma=Espa\xF1ol\r\n[E]\r\n", "x",
         "[idioma]\r\nidioma=x\r\n[E]\r\n"},
        {"key missing before a header", "[idioma]\r\n\r\n[Espa\xF1ol]\r\n7=T7\r\n", "x",
         "[idioma]\r\nidioma=x\r\n\r\r\n[Espa\xF1ol]\r\n7=T7\r\n"},
        {"caller's key spelling", "[idioma]\r\nIDIOMA=Espa\xF1ol\r\n", "x", "[idioma]\r\nidioma=x\r\n"},
        {"line without = copied", "[idioma]\r\nbasura\r\nidioma=Espa\xF1ol\r\n", "x",
         "[idioma]\r\nbasura\r\nidioma=x\r\n"},
        {"section missing", "[Espa\xF1ol]\r\n7=T7\r\n", "x", "[Espa\xF1ol]\r\n7=T7\r\n\r\r\n[idioma]\r\nidioma=x\r\n"},
        {"CR-only line copied as it was", "[Espa\xF1ol]\r\n7=T7\r\n\r\r\n[idioma]\r\nidioma=x\r\n", "y",
         "[Espa\xF1ol]\r\n7=T7\r\n\r\r\n[idioma]\r\nidioma=y\r\n"},
        {"last section keeps its blank lines", "[Espa\xF1ol]\r\n7=T7\r\n[idioma]\r\n\r\n", "x",
         "[Espa\xF1ol]\r\n7=T7\r\n[idioma]\r\n\r\nidioma=x\r\n"},
        {"no final line end", "[Espa\xF1ol]\r\n7=T7\r\n[idioma]", "x",
         "[Espa\xF1ol]\r\n7=T7\r\n[idioma]\r\nidioma=x\r\n"},
        {"no final line end, section missing", "[e]\r\n7=T7", "x", "[e]\r\n7=T7\r\n\r\r\n[idioma]\r\nidioma=x\r\n"},
        {"later lines and sections unchanged", "[idioma]\r\nidioma=a\r\n\n[idioma]\ridioma=b\r\n", "x",
         "[idioma]\r\nidioma=x\r\n\n[idioma]\ridioma=b\r\n"},
        {"accented value", "[idioma]\r\nidioma=a\r\n", "Espa\xC3\xB1ol", "[idioma]\r\nidioma=Espa\xF1ol\r\n"},
    };
    for (const CasoReescritura& c : casos) {
        ArchivoIdioma a(c.antes);
        const ResultadoIdioma r = escribe_clave(a.ruta(), "idioma", "idioma", QString::fromUtf8(c.valor));
        EXPECT_TRUE(r.ok) << c.nombre << ": " << r.error.toStdString();
        // The raw bytes are compared because reading the key back would not show a changed line
        // end or a lost blank line.
        EXPECT_EQ(leeBytes(a.ruta()), c.despues) << c.nombre;
        EXPECT_FALSE(a.quedaTemporal()) << c.nombre;
    }
}

TEST(CreaSeccion, soloCuandoFalta) {
    ArchivoIdioma a("[E]\r\n1=a");
    ASSERT_TRUE(crea_seccion(a.ruta(), "e").ok);
    // "e" finds [E], so nothing is written and the file does not even gain a final line end.
    EXPECT_EQ(leeBytes(a.ruta()), "[E]\r\n1=a");
    ASSERT_TRUE(crea_seccion(a.ruta(), "F").ok);
    // The open last line is closed first, then come the CR-only line and the bare header, with no
    // key under it.
    EXPECT_EQ(leeBytes(a.ruta()), "[E]\r\n1=a\r\n\r\r\n[F]\r\n");
    EXPECT_TRUE(existe_seccion(a.ruta(), "f"));
    EXPECT_TRUE(existe_seccion(a.ruta(), "E"));
    EXPECT_FALSE(existe_seccion(a.ruta(), "G"));
    EXPECT_FALSE(a.quedaTemporal());
}

// A rewrite cut short by a full disk leaves the file as it was and says why.
TEST(ReescrituraFallida, dejaElArchivoIntactoYDaElMotivo) {
    struct {
        const char* nombre;
        // The lambdas capture nothing, so they convert to this plain pointer and the three
        // functions can share one loop.
        ResultadoIdioma (*reescribe)(const QString& ruta);
    } casos[] = {
        {"escribe_clave", [](const QString& ruta) { return escribe_clave(ruta, "idioma", "idioma", "English"); }},
        {"crea_seccion", [](const QString& ruta) { return crea_seccion(ruta, "Nueva"); }},
        {"cambia_idioma",
         [](const QString& ruta) {
             EstadoWorkbench e;
             e.rutaIdioma = ruta;
             e.idiomaActual = QStringLiteral("Español");
             prueba::PuertoMensajesFalso puerto;
             const bool ok = cambia_idioma(e, puerto, "English");
             EXPECT_EQ(puerto.mensajes.size(), 1u);
             // cambia_idioma returns only a bool and puts the reason in its message, so both are
             // packed into the result type the other two return.
             return ResultadoIdioma{ok, puerto.mensajes.empty() ? QString() : puerto.mensajes[0].texto};
         }},
    };
    const QByteArray antes = leeBytes(prueba::rutaIdiomaPrueba());
    // The file must be well above the 1024-byte limit used below, so that a full rewrite cannot
    // fit whatever the few changed bytes add or remove.
    ASSERT_GT(antes.size(), 2048);
    for (const auto& c : casos) {
        ArchivoIdioma a(antes);
        ResultadoIdioma r;
        {
            // The limit lives only in this block. The file is written before it and read back
            // after it, so only the rewrite runs under the limit.
            prueba::LimiteTamano limite(1024);
            r = c.reescribe(a.ruta());
        }
        EXPECT_FALSE(r.ok) << c.nombre;
        EXPECT_TRUE(r.error.contains("idioma.lng")) << c.nombre << ": " << r.error.toStdString();
        // The system's text for a write over the size limit is "File too large"; any letter case
        // is accepted.
        EXPECT_TRUE(r.error.contains("large", Qt::CaseInsensitive)) << c.nombre << ": " << r.error.toStdString();
        EXPECT_EQ(leeBytes(a.ruta()), antes) << c.nombre;
        EXPECT_FALSE(a.quedaTemporal()) << c.nombre;
    }
}

// Notes the bytes of the language file at the moment each message is shown.
class PuertoQueLeeElArchivo : public prueba::PuertoMensajesFalso {
public:
    RespuestaMensaje muestraMensaje(const QString& texto, const QString& titulo, IconoMensaje icono,
                                    BotonesMensaje botones) override {
        // The file is read before passing the call on, so the copy shows what was on disk when the
        // message appeared. ruta has to be set by then.
        archivoAlAvisar = leeBytes(ruta);
        return prueba::PuertoMensajesFalso::muestraMensaje(texto, titulo, icono, botones);
    }

    QString ruta;
    QByteArray archivoAlAvisar;
};

// Fixture for cambia_idioma on a state that was really loaded. prepara must come first in each
// test, because the file, the paths and the slots do not exist until then. The file is held by
// pointer since its bytes differ from test to test.
class CambiaIdioma : public ::testing::Test {
protected:
    void prepara(const QByteArray& bytes) {
        m_archivo = std::make_unique<ArchivoIdioma>(bytes);
        e.rutaIdioma = m_archivo->ruta();
        e.carpetaPrograma = m_archivo->carpeta();
        puerto.ruta = e.rutaIdioma;
        ASSERT_TRUE(inicia_idiomas(e).ok);
    }
    // Holds after success and failure alike: the state keeps the language it was loaded with, even
    // when the file already names another. The file must list Español first and English second.
    void compruebaNadaCambiaEnElEstado() {
        EXPECT_EQ(e.idiomaActual, QStringLiteral("Español"));
        EXPECT_TRUE(e.ranurasIdioma.ranura(1).checked);
        EXPECT_FALSE(e.ranurasIdioma.ranura(2).checked);
        EXPECT_EQ(e.appHelpFile, e.carpetaPrograma + QStringLiteral("/Español.html"));
        EXPECT_FALSE(m_archivo->quedaTemporal());
    }
    void esperaUnMensaje(const QString& texto, IconoMensaje icono) {
        // An assertion, not an expectation, so that the helper returns before indexing an empty
        // list.
        ASSERT_EQ(puerto.mensajes.size(), 1u);
        EXPECT_EQ(puerto.mensajes[0].texto, texto);
        EXPECT_EQ(puerto.mensajes[0].titulo, "T7");
        EXPECT_EQ(puerto.mensajes[0].icono, icono);
    }

    EstadoWorkbench e;
    PuertoQueLeeElArchivo puerto;
    std::unique_ptr<ArchivoIdioma> m_archivo;
};

TEST_F(CambiaIdioma, escribeYLuegoAvisa) {
    // Only the Spanish section has key 168, and the titles differ (T7 and E7), so the checks below
    // show that the message uses the loaded language and not the newly chosen one.
    const QByteArray antes =
        "[idioma]\r\nidioma=Espa\xF1ol\r\n\r\n[Espa\xF1ol]\r\n7=T7\r\n168=T168\r\n[English]\r\n7=E7\r\n";
    prepara(antes);
    EXPECT_TRUE(cambia_idioma(e, puerto, "English"));
    // The expected file is the old one with a single value exchanged; every other byte has to
    // match.
    QByteArray despues = antes;
    despues.replace("idioma=Espa\xF1ol", "idioma=English");
    EXPECT_EQ(leeBytes(e.rutaIdioma), despues);
    esperaUnMensaje("T168", IconoMensaje::informacion);
    // The new value was already on disk when the message was shown, so success is not announced
    // before the write.
    EXPECT_EQ(puerto.archivoAlAvisar, despues);
    compruebaNadaCambiaEnElEstado();
}

TEST_F(CambiaIdioma, idiomaDesconocidoNoTocaElArchivo) {
    prepara(leeBytes(prueba::rutaIdiomaPrueba()));
    EXPECT_FALSE(cambia_idioma(e, puerto, "Nada"));
    EXPECT_EQ(leeBytes(e.rutaIdioma), leeBytes(prueba::rutaIdiomaPrueba()));
    // The unknown name is reported with key 167 of the current language and the error icon.
    esperaUnMensaje("T167", IconoMensaje::error);
    compruebaNadaCambiaEnElEstado();
}

TEST_F(CambiaIdioma, unFalloDeEscrituraSeAvisaYElArchivoQuedaIgual) {
    prepara(leeBytes(prueba::rutaIdiomaPrueba()));
    {
        // Sixteen bytes are too few for any rewrite of this file, so the write has to fail.
        prueba::LimiteTamano limite(16);
        EXPECT_FALSE(cambia_idioma(e, puerto, "English"));
    }
    EXPECT_EQ(leeBytes(e.rutaIdioma), leeBytes(prueba::rutaIdiomaPrueba()));
    ASSERT_EQ(puerto.mensajes.size(), 1u);
    EXPECT_TRUE(puerto.mensajes[0].texto.contains("idioma.lng")) << puerto.mensajes[0].texto.toStdString();
    // The message carries the reason for the failure and not the text that announces success.
    EXPECT_NE(puerto.mensajes[0].texto, "T168");
    compruebaNadaCambiaEnElEstado();
}

TEST_F(CambiaIdioma, elTituloPierdeElAcelerador) {
    // Key 167 is left out of this file, so only the title is checked.
    prepara("[idioma]\r\nidioma=Espa\xF1ol\r\n[Espa\xF1ol]\r\n7=&Idioma\r\n");
    EXPECT_FALSE(cambia_idioma(e, puerto, "Nada"));
    ASSERT_EQ(puerto.mensajes.size(), 1u);
    EXPECT_EQ(puerto.mensajes[0].titulo, "Idioma");
}

TEST(QuitaAcelerador, casos) {
    EXPECT_EQ(quitaAcelerador("&Idioma"), "Idioma");
    EXPECT_EQ(quitaAcelerador("A&&B"), "A&B");
    EXPECT_EQ(quitaAcelerador("Sin"), "Sin");
    // Read from the left, "&&" gives one &, "&x" gives x, and the last & has nothing to mark and
    // is dropped.
    EXPECT_EQ(quitaAcelerador("&&&x&"), "&x");
}

// The shipped language file holds every key the core uses, in both languages. The name of
// each basis set of the table fits the Hartree-Fock input's first record, "UHF (<name>)",
// which the engine reads as 40 characters.
TEST(IdiomaEnviado, tieneLasClavesDelNucleo) {
    const QString ruta = QStringLiteral(QUORVEX_SOURCE_DIR "/resources/idioma.lng");
    const int claves[] = {3,   7,   29,  45,  75,  76,  158, 160, 161, 167, 168, 170,
                          190, 191, 192, 193, 200, 201, 202, 203, 204, 205, 206, 207};
    for (const char* seccion : {"Espa\xC3\xB1ol", "English"}) {
        // A missing key and an empty text look the same to lee_mensaje, so this one check covers
        // both.
        for (int k : claves)
            EXPECT_FALSE(lee_mensaje(ruta, QString::fromUtf8(seccion), QString::number(k)).isEmpty())
                << seccion << " " << k;
        for (const intercambio::FilaBase& f : intercambio::kTiposBase) {
            const QString nombre = lee_mensaje(ruta, QString::fromUtf8(seccion), QString::number(f.clave_caption));
            EXPECT_FALSE(nombre.isEmpty()) << seccion << " " << f.nombre;
            // "UHF (" and ")" take 6 of the 40 characters, which leaves 34 for the name.
            EXPECT_LE(nombre.size(), 34) << seccion << " " << f.nombre;
        }
    }
}

// The shipped language file holds every key the main windows use, in both languages.
TEST(IdiomaEnviado, tieneLasClavesDeLasVentanasPrincipales) {
    const QString ruta = QStringLiteral(QUORVEX_SOURCE_DIR "/resources/idioma.lng");
    // Both ends of each pair are included, so a single key is written as {70, 70}.
    const std::pair<int, int> tramos[] = {{1, 5},     {7, 10},    {12, 21},   {29, 33},   {40, 50},
                                          {55, 59},   {64, 65},   {70, 70},   {77, 77},   {79, 79},
                                          {90, 104},  {108, 108}, {118, 118}, {120, 120}, {154, 154},
                                          {171, 175}, {180, 183}, {210, 211}, {213, 219}, {223, 223}};
    for (const char* seccion : {"Espa\xC3\xB1ol", "English"}) {
        for (const auto& [desde, hasta] : tramos) {
            for (int k = desde; k <= hasta; ++k) {
                EXPECT_FALSE(lee_mensaje(ruta, QString::fromUtf8(seccion), QString::number(k)).isEmpty())
                    << seccion << " " << k;
            }
        }
    }
}

}  // namespace
}  // namespace quorvex
