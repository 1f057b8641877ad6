// Every text a user reads in the workbench comes from the language file. This test reads
// the workbench's sources and lists each string literal that looks Spanish (a Spanish
// letter, or a word only Spanish uses) and is not one of the fixed texts below.

#include <set>
#include <string>
#include <utility>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct Literal {
    QString archivo;  // relative to workbench/
    int linea = 0;
    QString texto;  // as written between the quotes
};

// The string literals of a C++ source, comments skipped.
std::vector<Literal> literales(const QString& archivo, const QString& fuente) {
    std::vector<Literal> r;
    int linea = 1;
    qsizetype i = 0;
    const qsizetype n = fuente.size();
    while (i < n) {
        const QChar c = fuente[i];
        if (c == QLatin1Char('\n')) {
            ++linea;
            ++i;
        } else if (c == QLatin1Char('#') && (i == 0 || fuente[i - 1] == QLatin1Char('\n'))) {
            while (i < n && fuente[i] != QLatin1Char('\n')) ++i;  // a preprocessor line
        } else if (fuente.mid(i, 2) == QLatin1String("//")) {
            while (i < n && fuente[i] != QLatin1Char('\n')) ++i;
        } else if (fuente.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype fin = fuente.indexOf(QLatin1String("*/"), i + 2);
            const qsizetype hasta = fin < 0 ? n : fin + 2;
            linea += static_cast<int>(fuente.mid(i, hasta - i).count(QLatin1Char('\n')));
            i = hasta;
        } else if (c == QLatin1Char('\'')) {
            ++i;
            while (i < n && fuente[i] != QLatin1Char('\'')) i += fuente[i] == QLatin1Char('\\') ? 2 : 1;
            ++i;
        } else if (c == QLatin1Char('"')) {
            const int inicioLinea = linea;
            QString texto;
            ++i;
            while (i < n && fuente[i] != QLatin1Char('"') && fuente[i] != QLatin1Char('\n')) {
                if (fuente[i] == QLatin1Char('\\') && i + 1 < n) texto += fuente[i++];
                texto += fuente[i++];
            }
            ++i;
            r.push_back({archivo, inicioLinea, texto});
        } else {
            ++i;
        }
    }
    return r;
}

// Words of Spanish prose that English prose and the code's identifiers do not use: the
// small ones in lower case only (element symbols such as "Se" are not words), the
// words of commands and captions in any case.
const QRegularExpression kPalabraEspanola(
    QStringLiteral("(?<![\\w%])((el|la|los|las|del|de|se|un|una|que|es|por|para|con)|(?i)(archivo|aceptar|cancelar|"
                   "guardar|leer|imprimir|abrir|dibujo|grafico|predefinido|exponentes|coeficientes|nivel|inicio|"
                   "modificar|bases|calcular|dibujar|funciones|ayuda|resultados|idioma|motor|impresora|p\\x{e1}gina))"
                   "(?![\\w])"));
const QRegularExpression kLetraEspanola(
    QStringLiteral("[\\x{e1}\\x{e9}\\x{ed}\\x{f3}\\x{fa}\\x{f1}\\x{c1}\\x{c9}"
                   "\\x{cd}\\x{d3}\\x{da}\\x{d1}\\x{bf}\\x{a1}\\x{ba}]"));

// Fixed texts: each file and literal, and why it stays as it is.
const std::set<std::pair<QString, QString>> kFijos = {
    // The names of the predefined basis sets, as the engine input carries them.
    {"bases/bases.h", "SZ de Slater (1930) "},
    {"bases/bases.h", "SZ de Clementi y Raimondi (1963)"},
    {"bases/bases.h", "DZ de Roetti y Clementi (1974)"},
    // The header section and key of the language file itself.
    {"core/tabla_idiomas.cpp", "[idioma]"},
    {"core/tabla_idiomas.cpp", "idioma="},
    {"core/tabla_idiomas.cpp", "idioma"},
    {"core/idiomas.cpp", "idioma"},
    // The page footer of printouts, fixed in every language.
    {"core/paginacion_texto.cpp", "P\u00e1gina: "},
    // Shown when no language file can be read: in both languages.
    {"core/textos_core.cpp", "No se puede iniciar el programa sin el archivo de idiomas / "},
    {"core/idiomas.cpp", "no es un archivo corriente / is not a regular file"},
    {"core/idiomas.cpp", "ocupa más de %1 MB / is larger than %1 MB"},
    {"platform/fallos_plataforma.cpp", "La carpeta del programa indicada en QUORVEX_HOME no existe / "},
    // A person's name.
    {"windows/acercade.cpp", "Tom\u00e1s Ledesma Prieto  (tledesma@quorvex.example)"},
    // The object name of the drawing window, never shown.
    {"plot/dibujo.cpp", "Dibujo"},
};

TEST(TextosFijos, ningunTextoEnEspanolFueraDelArchivoDeIdiomas) {
    const QDir raiz(QStringLiteral(QUORVEX_SOURCE_DIR "/workbench"));
    ASSERT_TRUE(raiz.exists());
    QStringList hallados;
    int archivos = 0;
    QDirIterator it(raiz.path(), {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString ruta = it.next();
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << ruta.toStdString();
        ++archivos;
        const QString relativa = raiz.relativeFilePath(ruta);
        for (const Literal& l : literales(relativa, QString::fromUtf8(f.readAll()))) {
            if (!kLetraEspanola.match(l.texto).hasMatch() && !kPalabraEspanola.match(l.texto).hasMatch()) continue;
            if (kFijos.count({relativa, l.texto})) continue;
            hallados.append(QStringLiteral("%1:%2: \"%3\"").arg(relativa).arg(l.linea).arg(l.texto));
        }
    }
    EXPECT_GT(archivos, 50);
    EXPECT_TRUE(hallados.isEmpty()) << "Texts to move into the language file (or, when fixed, to list here):\n"
                                    << hallados.join(QLatin1Char('\n')).toStdString();
}

TEST(TextosFijos, elLectorVeLiteralesYSaltaComentarios) {
    const QString fuente = QStringLiteral(
        "// \"en comentario\"\n"
        "auto a = QStringLiteral(\"uno\"); /* \"bloque\"\n\"sigue\" */ char c = '\"';\n"
        "f(\"dos \\\"tres\\\"\", \"http://x\"); // \"fin\"\n");
    std::vector<std::pair<int, QString>> vistos;
    for (const Literal& l : literales(QStringLiteral("x.cpp"), fuente)) vistos.emplace_back(l.linea, l.texto);
    EXPECT_EQ(vistos, (std::vector<std::pair<int, QString>>{{2, "uno"}, {4, "dos \\\"tres\\\""}, {4, "http://x"}}));
    EXPECT_TRUE(kPalabraEspanola.match(QStringLiteral("No se puede leer %1")).hasMatch());
    EXPECT_TRUE(kPalabraEspanola.match(QStringLiteral("&Aceptar")).hasMatch());
    EXPECT_FALSE(kPalabraEspanola.match(QStringLiteral("lblOrbital%1")).hasMatch());
    EXPECT_FALSE(kPalabraEspanola.match(QStringLiteral("The file %1 is not valid")).hasMatch());
    EXPECT_TRUE(kLetraEspanola.match(QStringLiteral("Versión")).hasMatch());
}

}  // namespace
