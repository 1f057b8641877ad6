#pragma once

#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// The language file as the language-table editor sees it: one row per key of the first
// language section, one column per language section, texts matched to keys by position.
namespace quorvex {

// The most languages the language menu has slots for.
inline constexpr int kMaxIdiomas = 8;

struct SeccionIdioma {
    QString nombre;      // as its header spells it
    QStringList textos;  // text of row k at k; a short section leaves empty texts
};

struct TablaIdiomas {
    QStringList claves;  // keys of the first language section, in file order
    QList<SeccionIdioma> idiomas;
};

struct ResultadoTablaIdiomas {
    bool ok = false;
    QString error;  // names the file and what is wrong
    TablaIdiomas tabla;
};

// Reads every section after the first, each by its own position in the file (two sections
// spelled alike stay two columns). Empty lines are skipped. A file that cannot be shown by
// position is refused, so that no save can drop part of it: an entry line without "=", a
// header "[" alone, a language section with more entries than the first.
ResultadoTablaIdiomas leeTablaIdiomas(const QString& archivo);

enum class EstadoGuardado { guardado, rechazado, fallido };

struct ResultadoGuardadoIdiomas {
    EstadoGuardado estado = EstadoGuardado::fallido;
    QString error;  // for fallido: names the file and the reason
};

// The editor's save: the whole file in the editor's layout, CR LF line ends, Windows-1252:
// "[idioma]", "idioma=" + language, an empty line, then for each section "[name]", one
// key=text line per key and an empty line. `tabla` holds the known languages; `nuevo` the pending new language,
// if any; `cabeceraUltima` the header cell of the grid's last column. When that header is
// empty only the known languages are written and the save is refused (the new language
// is not written). The file is replaced through a temporary file and a rename, so a failed
// write leaves it whole; a text that Windows-1252 cannot hold fails the save and writes
// nothing. "idioma=" keeps the language stored in the file for the next start (a choice
// made from the menu since start-up); `idiomaActual` stands in when the file holds none.
ResultadoGuardadoIdiomas guardaTablaIdiomas(const QString& archivo, const QString& idiomaActual,
                                            const TablaIdiomas& tabla, const std::optional<SeccionIdioma>& nuevo,
                                            const QString& cabeceraUltima);

}  // namespace quorvex
