#pragma once

#include <map>
#include <optional>

#include <QString>
#include <QStringList>

#include "huella_biblioteca.h"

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

// Loads engine libraries by name on their first use and keeps them loaded for the life
// of the process, so an engine's module state survives between calls. The file
// lib<Name>.so is looked for in the given folders in order, always by absolute path,
// never through the system's library search. A file cut short, or one whose bytes differ
// from those the build recorded, is refused before it is loaded, as mapping it could end
// the process; what is loaded is the very bytes checked (huella_biblioteca.h). A failure
// is not remembered: the next call tries again. The workbench's own runs go through the
// engine runner; this loader serves the tests and benchmarks.
class CargadorMotores {
public:
    using PuntoEntrada = void (*)();

    struct Resultado {
        PuntoEntrada funcion = nullptr;
        QString error;  // names the path tried and the loader's reason when funcion is null
    };

    explicit CargadorMotores(QStringList carpetas);
    CargadorMotores(const CargadorMotores&) = delete;
    CargadorMotores& operator=(const CargadorMotores&) = delete;

    // The entry point `puntoEntrada` of library `biblioteca`.
    Resultado resuelve(const QString& biblioteca, const QString& puntoEntrada);
    // The engine's entry point, named like its library.
    Resultado resuelve(const QString& motor) { return resuelve(motor, motor); }

private:
    QStringList m_carpetas;
    struct Cargada {
        QString ruta;
        void* libreria = nullptr;
    };
    std::map<QString, Cargada> m_bibliotecas;    // never unloaded
    std::map<QString, PuntoEntrada> m_entradas;  // "biblioteca/entrada"
};

}  // namespace quorvex
