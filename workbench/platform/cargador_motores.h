#pragma once

#include <optional>

#include <QString>
#include <QStringList>

#include "huella_biblioteca.h"

// How the workbench finds an engine library and names what is wrong with it: the engine
// runner loads it (huella_biblioteca.h), and the workbench says why a load was refused.
namespace quorvex {

// Whether the file at `ruta`, when it is an ELF object, holds its whole header, its
// program headers and every loadable segment; the text says what is cut short. Files
// that are not ELF objects are left to the loader, which refuses them safely.
std::optional<QString> compruebaObjetoCompleto(const QString& ruta);

// Why the library at `ruta` was refused by its check against the digest record of its own
// folder (huella_biblioteca.h): `estado` and `error` as the check gives them. The record
// is named, and what is wrong with it said in the running language.
QString motivoHuella(const QString& ruta, huellas::Estado estado, int error);

// Where the library lib<biblioteca>.so is: the first of `carpetas` that holds it, always
// by absolute path, never through the system's library search. `error` (when `ruta` is
// empty) names the paths tried, or the file that is cut short.
struct UbicacionBiblioteca {
    QString ruta;
    QString error;
};
UbicacionBiblioteca localizaBiblioteca(const QStringList& carpetas, const QString& biblioteca);

}  // namespace quorvex
