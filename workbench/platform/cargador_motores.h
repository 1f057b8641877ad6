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

// Loads engine libraries by name on their first use and keeps them loaded for the life
// of the process, so an engine's module state survives between calls. The file
// lib<Name>.so is looked for in the given folders in order, always by absolute path,
// never through the system's library search. A file cut short is refused before it is
// loaded, as mapping it would end the process. A failure is not remembered: the next call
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
