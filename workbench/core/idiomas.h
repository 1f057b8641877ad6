#pragma once

#include <functional>
#include <optional>

#include <QString>
#include <QStringList>

#include "estado_workbench.h"
#include "puerto_mensajes.h"

// The language file idioma.lng: sections "[name]" of "key=text" entries. Every operation
// reads the file afresh (no cache). Section names and keys compare equal after decoding
// and turning to lower case; nothing is trimmed.
namespace quorvex {

// The extension of the per-language help file, program folder + "/" + language + this.
// The help is an HTML page, as this platform has no viewer for compiled help.
inline constexpr const char* kExtensionAyuda = ".html";

// The text of key `clave` in the first section named `seccion`, or "" when there is none
// (or the file cannot be read). The search stops at the next header.
QString lee_mensaje(const QString& archivo, const QString& seccion, const QString& clave);

// The workbench's text of message `numero` in the running language.
QString mensaje(const EstadoWorkbench& estado, int numero);

struct ResultadoSecciones {
    bool ok = false;
    int cuenta = -1;  // headers after the first; -1 when the file has none
    QString error;    // names the file when it cannot be read
};

// Fills `secciones` with the names of the headers after the first, in file order.
ResultadoSecciones lee_secciones(const QString& archivo, QStringList& secciones);

bool existe_seccion(const QString& archivo, const QString& seccion);

struct ResultadoIdioma {
    bool ok = false;
    QString error;  // names the file and the reason
};

// Appends a CR-only line and "[seccion]" when no header of that name exists. The file is
// rewritten whole through an exclusive temporary beside it and a rename.
ResultadoIdioma crea_seccion(const QString& archivo, const QString& seccion);

// Stores clave=valor in section `seccion` (created when missing), replacing the first
// entry of that key; same rewrite as crea_seccion. On failure the file keeps its bytes.
ResultadoIdioma escribe_clave(const QString& archivo, const QString& seccion, const QString& clave,
                              const QString& valor);

// Reads the language list and the running language from estado.rutaIdioma, runs `carga`
// (the main window's load), then fills the language slots and the help path. An
// unreadable file gives an error naming it and changes nothing.
ResultadoIdioma inicia_idiomas(EstadoWorkbench& estado, const std::function<void()>& carga = {});

// The file `nombre` + `extension` in the program folder (help page, atomic-data table),
// when the language name is a plain file name: not empty, not "." or "..", with no folder
// separator and no control character. Nothing otherwise, so that no text of the language
// file leads outside the program folder.
std::optional<QString> archivoDeIdioma(const EstadoWorkbench& estado, const QString& nombre,
                                       QLatin1StringView extension);

// Fills the language slots and the help path from nombresIdiomas and idiomaActual.
void llenaRanurasIdioma(EstadoWorkbench& estado);

// The menu's ten slots hold the languages, the separator and the editor command.
inline constexpr int kIdiomasEnMenu = RanurasIdioma::kRanuras - 2;

// The languages of nombresIdiomas that the menu has no slot for, in file order (the
// language editor still shows them).
QStringList idiomasSinRanura(const EstadoWorkbench& estado);

// Stores `nombre` as the language of the next start and says so; an unknown language or
// a failed write is reported instead and gives false. The running language stays.
bool cambia_idioma(EstadoWorkbench& estado, PuertoMensajes& puerto, const QString& nombre);

}  // namespace quorvex
