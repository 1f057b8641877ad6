#pragma once

#include <map>
#include <memory>
#include <optional>

#include <QLibrary>
#include <QString>
#include <QStringList>

namespace quorvex {

// Whether the file at `ruta`, when it is an ELF object, holds its whole header, its
// program headers and every loadable segment; the text says what is cut short. Files
// that are not ELF objects are left to the loader, which refuses them safely.
std::optional<QString> compruebaObjetoCompleto(const QString& ruta);

// The record of the engine libraries' SHA-256 digests that the build writes into the
// program folder beside them, one line "<digest>  <file name>" per library.
inline constexpr const char* kArchivoHuellas = "motores.sha256";

// Whether the library at `ruta` has the digest recorded for it in the digest record of its
// own folder; the text says why not (a digest that differs, a library the record does not
// list, a record that cannot be read). A folder without a record (a test's copy of a
// single library) is not checked.
std::optional<QString> compruebaHuella(const QString& ruta);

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
// the process. A failure is not remembered: the next call
// tries again.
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
    std::map<QString, std::unique_ptr<QLibrary>> m_bibliotecas;  // never unloaded
    std::map<QString, PuntoEntrada> m_entradas;                  // "biblioteca/entrada"
};

}  // namespace quorvex
