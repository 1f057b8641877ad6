/*
 * Checks byte-level text handling: splitting bytes into lines, building CR LF text in
 * Windows-1252, judging whether bytes are an acceptable document, and reading, writing and
 * replacing files on disk. The splitting and checking tests run from tables of cases in memory.
 * The disk tests work in temporary folders, mostly writing with one function and reading back
 * through leeArchivo, so a fault in that reader shows up in the writers' tests too. Failures are
 * expected as returned results whose error text names the path, not as exceptions.
 */
#include "archivo_texto.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "carpeta_temporal.h"
#include "limite_tamano.h"
#include "windows1252.h"

namespace quorvex {
namespace {

struct CasoLineas {
    const char* nombre;
    QByteArray bytes;
    QList<QByteArray> lineas;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name for the parameter
// instead of a dump of its contents.
void PrintTo(const CasoLineas& c, std::ostream* os) { *os << c.nombre; }

class PartirLineas : public ::testing::TestWithParam<CasoLineas> {};

TEST_P(PartirLineas, reconoceLosTresFinalesDeLinea) { EXPECT_EQ(parteLineas(GetParam().bytes), GetParam().lineas); }

// CR LF counts as one ending, and a CR not followed by LF is an ending by itself. So
// "a\r\r\nb\r\n" gives "a", then an empty line closed by the CR LF, then "b". A final ending opens
// no extra line: "\r\n" is one empty line, while no bytes at all give no lines. Blanks and tabs
// before an ending stay in the line.
INSTANTIATE_TEST_SUITE_P(
    Finales, PartirLineas,
    ::testing::Values(CasoLineas{"crlf", "a\r\nb\r\n", {"a", "b"}}, CasoLineas{"lf_sin_final", "a\nb", {"a", "b"}},
                      CasoLineas{"cr", "a\rb\r", {"a", "b"}}, CasoLineas{"cr_cr_lf", "a\r\r\nb\r\n", {"a", "", "b"}},
                      CasoLineas{"linea_solo_cr", "x\r\n\r\r\ny\r\n", {"x", "", "", "y"}}, CasoLineas{"vacio", "", {}},
                      CasoLineas{"solo_crlf", "\r\n", {""}}, CasoLineas{"sin_final", "a", {"a"}},
                      CasoLineas{"tabs_y_blancos", "x\ty \r\n", {"x\ty "}}),
    [](const auto& info) { return std::string(info.param.nombre); });

// Raw lines carry their own endings, so writing them back with crudo must add nothing. In
// "x\r\n\r\r\ny" the lone CR and the CR LF after it are two separate pieces, and the last piece
// has no ending.
TEST(LineasCrudas, conservanSusFinalesYSeReescribenIguales) {
    const QByteArray bytes("x\r\n\r\r\ny");
    const QList<QByteArray> crudas = parteLineasCrudas(bytes);
    EXPECT_EQ(crudas, (QList<QByteArray>{"x\r\n", "\r", "\r\n", "y"}));
    EscritorLineas escritor;
    for (const QByteArray& l : crudas) escritor.crudo(l);
    EXPECT_EQ(escritor.bytes(), bytes);
}

TEST(EscritorLineas, terminaCadaLineaEnCrLf) {
    EscritorLineas dos;
    dos.linea(u"a");
    dos.linea(u"b");
    EXPECT_EQ(dos.bytes(), QByteArray("a\r\nb\r\n"));

    EscritorLineas soloCr;
    // The line's content is a single CR and the usual CR LF follows it, hence three bytes.
    // parteLineas would read them back as two empty lines.
    soloCr.lineaSoloCr();
    EXPECT_EQ(soloCr.bytes(), QByteArray("\r\r\n"));

    EXPECT_TRUE(EscritorLineas().bytes().isEmpty());

    EscritorLineas acento;
    acento.linea(u"Español Ω");
    // ñ has a Windows-1252 byte, 0xF1. Ω has none, so it becomes '?' and is counted once in
    // reemplazos, which lets a caller learn that text was lost.
    EXPECT_EQ(acento.bytes(), QByteArray("Espa\xF1ol ?\r\n"));
    EXPECT_EQ(acento.reemplazos(), 1);
}

TEST(EscribeArchivo, guardaYSeLeeIgual) {
    prueba::CarpetaTemporalActual carpeta;
    EscritorLineas escritor;
    escritor.linea(u"uno");
    escritor.linea(u"año");
    const QString ruta = carpeta.archivo("texto");
    ASSERT_TRUE(escritor.guarda(ruta).ok);
    const ResultadoLectura leido = leeArchivo(ruta);
    ASSERT_TRUE(leido.ok);
    // The bytes on disk are Windows-1252: ñ takes one byte here, where UTF-8 would take two.
    EXPECT_EQ(leido.bytes, QByteArray("uno\r\na\xF1o\r\n"));
    // An empty writer empties the file.
    ASSERT_TRUE(EscritorLineas().guarda(ruta).ok);
    EXPECT_TRUE(leeArchivo(ruta).bytes.isEmpty());
}

TEST(EscribeArchivo, unFalloAMitadDejaElArchivoAnteriorIntacto) {
    prueba::CarpetaTemporalActual carpeta;
    const QString ruta = carpeta.archivo("viejo");
    ASSERT_TRUE(escribeArchivo(ruta, QByteArray("antes\r\n")).ok);

    // 64 KiB against a limit of 1024 bytes makes the write fail after it could have begun, the
    // case in which writing straight over the old file would destroy it.
    const QByteArray grande(64 * 1024, 'x');
    ResultadoEscritura r;
    {
        // The limit object has a block of its own so that it is gone before the checks below run.
        prueba::LimiteTamano limite(1024);
        r = escribeArchivo(ruta, grande);
    }
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(ruta)) << r.error.toStdString();
    // Looks for the system's own reason, "File too large", passed on in the error next to the
    // path.
    EXPECT_TRUE(r.error.contains("large", Qt::CaseInsensitive)) << r.error.toStdString();
    EXPECT_EQ(leeArchivo(ruta).bytes, QByteArray("antes\r\n"));
}

// In a child process that starts with the signal's default action, as the workbench does.
TEST(EscribeArchivo, trasIgnorarLaSenalUnArchivoDemasiadoGrandeEsUnError) {
    prueba::CarpetaTemporalActual carpeta;
    const QString ruta = carpeta.archivo("grande");
    // The signal action and the size limit belong to the whole process, so they are changed in the
    // child alone. Expectations failing there would not reach the parent, so the outcome travels
    // as the exit code. Without the call that ignores SIGXFSZ, its default action would kill the
    // child at the oversized write and no exit code 0 would arrive. std::exit does not run the
    // destructors of local objects, so the child leaves the parent's temporary folder alone.
    EXPECT_EXIT(
        {
            std::signal(SIGXFSZ, SIG_DFL);
            ignoraSenalTamanoArchivo();
            rlimit limite{};
            getrlimit(RLIMIT_FSIZE, &limite);
            limite.rlim_cur = 1024;
            setrlimit(RLIMIT_FSIZE, &limite);
            const ResultadoEscritura r = escribeArchivo(ruta, QByteArray(64 * 1024, 'x'));
            std::exit(!r.ok && r.error.contains(ruta) ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(EscribeArchivo, rutasImposiblesDanError) {
    prueba::CarpetaTemporalActual carpeta;
    const QString regular = carpeta.archivo("regular");
    ASSERT_TRUE(escribeArchivo(regular, QByteArray("x")).ok);
    // Two different causes: a path that treats a regular file as a folder, and a path inside a
    // folder that does not exist. Missing parents are not created.
    for (const QString& ruta : {regular + "/dentro", carpeta.archivo("no_existe/archivo")}) {
        const ResultadoEscritura r = escribeArchivo(ruta, QByteArray("y"));
        EXPECT_FALSE(r.ok) << ruta.toStdString();
        EXPECT_TRUE(r.error.contains(ruta)) << r.error.toStdString();
    }
    const ResultadoLectura falta = leeArchivo(carpeta.archivo("falta"));
    EXPECT_FALSE(falta.ok);
    EXPECT_TRUE(falta.error.contains("falta"));
}

struct CasoTexto {
    const char* nombre;
    QByteArray bytes;
    DefectoTexto defecto;
    // Counted from 1, and 0 when there is no defect.
    int linea;
};

void PrintTo(const CasoTexto& c, std::ostream* os) { *os << c.nombre; }

class ComprobarTexto : public ::testing::TestWithParam<CasoTexto> {};

TEST_P(ComprobarTexto, binarioYLineasLargasSeVenEnUnaPasada) {
    const ComprobacionTexto c = compruebaTexto(GetParam().bytes);
    EXPECT_EQ(c.defecto, GetParam().defecto);
    EXPECT_EQ(c.linea, GetParam().linea);
}

// The longest line still accepted; the cases below append one more 'x' to cross the limit.
const QByteArray kLimite(kLineaMaximaDocumento, 'x');

INSTANTIATE_TEST_SUITE_P(
    Casos, ComprobarTexto,
    ::testing::Values(CasoTexto{"vacio", "", DefectoTexto::ninguno, 0},
                      CasoTexto{"texto_con_tab_ff_sub_y_1252", "a\tb\r\n\f\x1A\xE1\x85\r\n", DefectoTexto::ninguno, 0},
                      CasoTexto{"nul_en_la_tercera_linea", QByteArray("a\r\nb\nc\0", 7), DefectoTexto::binario, 3},
                      CasoTexto{"cr_solo_tambien_cuenta", "a\rb\r\x01", DefectoTexto::binario, 3},
                      CasoTexto{"escape", "\x1B[0m", DefectoTexto::binario, 1},
                      CasoTexto{"linea_en_el_limite", kLimite + "\r\n" + kLimite, DefectoTexto::ninguno, 0},
                      CasoTexto{"linea_larga_al_final_sin_fin", "a\r\n" + kLimite + "x", DefectoTexto::lineaLarga, 2},
                      CasoTexto{"linea_larga_con_fin", kLimite + "x\r\nb", DefectoTexto::lineaLarga, 1}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(LeeDocumento, rechazaSinLeerDeMasYDaLosBytesDeUnTexto) {
    prueba::CarpetaTemporalActual carpeta;
    const QString ruta = carpeta.archivo("doc");
    // The oversized case is made of newlines, so it has no long line or binary byte and size is
    // its single defect.
    const struct {
        QByteArray bytes;
        DefectoTexto defecto;
    } casos[] = {
        {"UHF\r\n1\r\n", DefectoTexto::ninguno},
        {QByteArray("a\0b", 3), DefectoTexto::binario},
        {QByteArray(kTamanoMaximoDocumento + 1, '\n'), DefectoTexto::demasiadoGrande},
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(escribeArchivo(ruta, c.bytes).ok);
        const LecturaDocumento d = leeDocumento(ruta);
        EXPECT_EQ(d.comprobacion.defecto, c.defecto);
        EXPECT_EQ(d.lectura.ok, c.defecto == DefectoTexto::ninguno);
        EXPECT_EQ(d.lectura.bytes, c.defecto == DefectoTexto::ninguno ? c.bytes : QByteArray());
        // A document refused for its content has ok false but an empty error: the reason is in
        // comprobacion.defecto. A file that cannot be read is the reverse, with an error text and
        // the defect left at ninguno, so callers must look at both.
        EXPECT_TRUE(d.lectura.error.isEmpty());
    }
    const LecturaDocumento falta = leeDocumento(carpeta.archivo("falta"));
    EXPECT_FALSE(falta.lectura.ok);
    EXPECT_TRUE(falta.lectura.error.contains("falta"));
    EXPECT_EQ(falta.comprobacion.defecto, DefectoTexto::ninguno);
}

// What is not a regular file is refused at once, by every reader: a pipe would block the
// window for ever and /dev/zero would fill the memory.
TEST(LecturaAcotada, soloArchivosCorrientesYHastaElLimite) {
    prueba::CarpetaTemporalActual carpeta;
    const QString tuberia = carpeta.archivo("tuberia");
    // Nothing opens the other end, so an ordinary blocking open for reading would wait here
    // without end.
    ASSERT_EQ(mkfifo(QFile::encodeName(tuberia).constData(), 0600), 0);
    const QString enlaceCero = carpeta.archivo("cero");
    // The refusal must look at what the link leads to, since the link itself sits in an ordinary
    // folder.
    ASSERT_TRUE(QFile::link("/dev/zero", enlaceCero));
    const auto inicio = std::chrono::steady_clock::now();
    for (const QString& ruta : {tuberia, enlaceCero, carpeta.ruta()}) {
        const ResultadoLectura a = leeArchivo(ruta);
        EXPECT_FALSE(a.ok);
        EXPECT_TRUE(a.bytes.isEmpty());
        EXPECT_EQ(a.error, "[270] " + ruta);
        const LecturaDocumento d = leeDocumento(ruta);
        EXPECT_FALSE(d.lectura.ok);
        EXPECT_EQ(d.lectura.error, "[270] " + ruta);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - inicio, std::chrono::seconds(5));

    const QString ruta = carpeta.archivo("texto");
    ASSERT_TRUE(escribeArchivo(ruta, QByteArray(1001, 'x')).ok);
    // The limit is inclusive: 1001 bytes pass with a limit of 1001 and are refused with 1000.
    // leeArchivo reports the excess as an error text, leeDocumento as the defect demasiadoGrande.
    EXPECT_EQ(leeArchivo(ruta, 1001).bytes.size(), 1001);
    const ResultadoLectura grande = leeArchivo(ruta, 1000);
    EXPECT_FALSE(grande.ok);
    EXPECT_EQ(grande.error, "[271] " + ruta + " 0");
    EXPECT_EQ(leeDocumento(ruta, 1000).comprobacion.defecto, DefectoTexto::demasiadoGrande);
}

// A UTF-8 byte-order mark is dropped at the start only, by both readers.
TEST(LecturaAcotada, saltaLaMarcaDeOrdenDeBytes) {
    prueba::CarpetaTemporalActual carpeta;
    const QString ruta = carpeta.archivo("con_marca");
    // A mark alone leaves an empty text, a mark after other bytes is kept as content, and the
    // first two bytes of a mark without the third are not taken for one.
    const struct {
        QByteArray escrito;
        QByteArray leido;
    } casos[] = {
        {"\xEF\xBB\xBFUHF\r\n", "UHF\r\n"},
        {"\xEF\xBB\xBF", ""},
        {"a\xEF\xBB\xBF", "a\xEF\xBB\xBF"},
        {"\xEF\xBB", "\xEF\xBB"},
    };
    for (const auto& c : casos) {
        ASSERT_TRUE(escribeArchivo(ruta, c.escrito).ok);
        EXPECT_EQ(leeArchivo(ruta).bytes, c.leido);
        EXPECT_EQ(leeDocumento(ruta).lectura.bytes, c.leido);
    }
}

// A link named like an exchange file is replaced by the new file; what it pointed at keeps
// its bytes. A regular file keeps its permissions, and no temporary remains.
TEST(ReemplazaArchivo, reemplazaElEnlaceSinEscribirAtraves) {
    prueba::CarpetaTemporalActual carpeta;
    QTemporaryDir fuera;
    const QString victima = fuera.filePath("victima");
    ASSERT_TRUE(escribeArchivo(victima, QByteArray("intacto")).ok);
    const QString res = carpeta.archivo("Res");
    const QString dat = carpeta.archivo("Dat");
    ASSERT_TRUE(QFile::link(victima, res));
    // A dangling link: opening it for writing in the ordinary way would create the file it names,
    // which is why no_existe is checked afterwards.
    ASSERT_TRUE(QFile::link(fuera.filePath("no_existe"), dat));
    for (const QString& ruta : {res, dat}) {
        ASSERT_TRUE(reemplazaArchivo(ruta, QByteArray()).ok) << ruta.toStdString();
        EXPECT_FALSE(QFileInfo(ruta).isSymLink());
        EXPECT_TRUE(leeArchivo(ruta).ok);
    }
    EXPECT_EQ(leeArchivo(victima).bytes, "intacto");
    EXPECT_FALSE(QFileInfo::exists(fuera.filePath("no_existe")));

    const QString idioma = carpeta.archivo("idioma.lng");
    ASSERT_TRUE(escribeArchivo(idioma, QByteArray("a")).ok);
    ASSERT_TRUE(QFile::setPermissions(idioma, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
    ASSERT_TRUE(reemplazaArchivo(idioma, QByteArray("b")).ok);
    EXPECT_EQ(leeArchivo(idioma).bytes, "b");
    // Qt also reports the current user's rights in the 0x0700 bits. The mask drops those and
    // compares owner, group and others, here 0x6004.
    EXPECT_EQ(QFile::permissions(idioma) & 0x7077, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther);

    // A folder of that name cannot be replaced: an error, the folder as it was.
    const QString carpetaRes = carpeta.archivo("Dib");
    ASSERT_TRUE(QDir().mkdir(carpetaRes));
    const ResultadoEscritura r = reemplazaArchivo(carpetaRes, QByteArray("x"));
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(carpetaRes)) << r.error.toStdString();
    EXPECT_TRUE(QFileInfo(carpetaRes).isDir());
    // Hidden entries are listed as well, so a leftover temporary whose name starts with a dot
    // would be noticed.
    QStringList quedan = QDir(carpeta.ruta()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    quedan.sort();
    EXPECT_EQ(quedan, (QStringList{"Dat", "Dib", "Res", "idioma.lng"}));
}

// A save into the shared program folder (here through a link to its "files" folder) replaces
// a link planted there, and what it led to keeps its bytes; in the user's own folder the
// save goes where the link leads, as an editor's would.
TEST(GuardaArchivoUsuario, enLaCarpetaCompartidaReemplazaElEnlaceYFueraLoSigue) {
    QTemporaryDir programa;
    QTemporaryDir usuario;
    QTemporaryDir otro;
    ASSERT_TRUE(QDir(programa.path()).mkdir("files"));
    ASSERT_TRUE(QFile::link(programa.filePath("files"), usuario.filePath("atajo")));
    const QString victima = otro.filePath("suyo.ato");
    // compartida says whether the folder, once links are resolved, is the program's "files". The
    // second path is written through atajo but lands in that folder, so comparing path text alone
    // would misjudge it.
    const struct {
        const char* nombre;
        QString ruta;
        bool compartida;
    } casos[] = {
        {"files", programa.filePath("files/a.ato"), true},
        {"files through a link to it", usuario.filePath("atajo/b.ato"), true},
        {"user folder", usuario.filePath("c.ato"), false},
    };
    for (const auto& c : casos) {
        // Reset on each round, because a save that follows the link overwrites this file.
        ASSERT_TRUE(escribeArchivo(victima, QByteArray("de otro")).ok);
        ASSERT_TRUE(QFile::link(victima, c.ruta)) << c.nombre;
        ASSERT_TRUE(guardaArchivoUsuario(c.ruta, QByteArray("nuevo"), programa.path()).ok) << c.nombre;
        EXPECT_EQ(leeArchivo(c.ruta).bytes, "nuevo") << c.nombre;
        // In the shared folder the link has become a regular file and the target still reads "de
        // otro"; in the user's folder the link survives and its target reads "nuevo".
        EXPECT_EQ(QFileInfo(c.ruta).isSymLink(), !c.compartida) << c.nombre;
        EXPECT_EQ(leeArchivo(victima).bytes, c.compartida ? "de otro" : "nuevo") << c.nombre;
    }
    // A regular file there is rewritten in place of the old one.
    ASSERT_TRUE(guardaArchivoUsuario(programa.filePath("files/a.ato"), QByteArray("otra vez"), programa.path()).ok);
    EXPECT_EQ(leeArchivo(programa.filePath("files/a.ato")).bytes, "otra vez");
    QStringList quedan = QDir(programa.filePath("files")).entryList(QDir::Files | QDir::Hidden | QDir::System);
    quedan.sort();
    // b.ato is here because it was saved through atajo; c.ato went to the user's folder. Any
    // temporary left by the saves would add a name.
    EXPECT_EQ(quedan, (QStringList{"a.ato", "b.ato"}));
}

TEST(Extracto, unaLineaDeOchentaCaracteresComoMucho) {
    const QString ochenta(80, QLatin1Char('a'));
    EXPECT_EQ(extracto(u"corto"), "corto");
    EXPECT_EQ(extracto(ochenta), ochenta);
    // The ellipsis counts towards the limit: 81 characters become 79 plus the ellipsis, 80 in all,
    // while exactly 80 stay untouched.
    EXPECT_EQ(extracto(ochenta + "b"), QString(79, QLatin1Char('a')) + QChar(0x2026));
    // CR, LF and tab each turn into one space, so CR LF leaves two.
    EXPECT_EQ(extracto(u"a\r\nb\tc"), "a  b c");
    EXPECT_EQ(extracto(u"abcdef", 4), QStringLiteral("abc…"));
    // Bytes that would show as other letters or as nothing are shown escaped.
    EXPECT_EQ(extracto(QStringLiteral("Xen\u00F3n")), QStringLiteral("Xen\u00F3n"));
    // 0xC3 0xB3 is ó in UTF-8 but two unrelated characters in Windows-1252, so the bytes are shown
    // instead. In this text 0xF1 is escaped as well, whereas the lone ó of the line above stays a
    // letter.
    EXPECT_EQ(extracto(decodificaWindows1252("Xen\xC3\xB3n \xF1")), "Xen\\xC3\\xB3n \\xF1");
    EXPECT_EQ(extracto(decodificaWindows1252(QByteArray("a\x1B[0m\0b", 7))), "a\\x1B[0m\\x00b");
}

}  // namespace
}  // namespace quorvex
