#pragma once

#include <map>

#include <QString>
#include <QStringList>

#include "cargador_motores.h"
#include "puertos.h"

// Engine calls in the tests' and benchmarks' own process: the program runs every engine
// call through the engine runner, never in its own process.
namespace quorvex {

// Loads engine libraries by name on their first use and keeps them loaded for the life
// of the process, so an engine's module state survives between calls. The file
// lib<Name>.so is looked for in the given folders in order, always by absolute path,
// never through the system's library search. A file cut short, or one whose bytes differ
// from those the build recorded, is refused before it is loaded, as mapping it could end
// the process; what is loaded is the very bytes checked (huella_biblioteca.h), as the
// engine runner loads them. A library is checked against the record of its own folder;
// one in a folder without a record (a test's copy of a library the build made) against
// the build's records, of the program folder and of the test engines' folders, so that
// only a library the build recorded is ever loaded. A failure is not remembered: the next
// call tries again.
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

// The build's own digest records, one after the other: the program folder's and the test
// engines' folders'.
QByteArray registrosDeLaConstruccion();

// Engine calls in this process, through the entry point resuelve() gives (ResolutorCargador,
// and the tests' fakes).
class ResolutorEnProceso : public ResolutorMotores {
public:
    virtual CargadorMotores::Resultado resuelve(const QString& biblioteca, const QString& puntoEntrada) = 0;
    FinMotor corre(const QString& biblioteca, const QString& puntoEntrada, const QString& carpeta,
                   Vigilancia& vigilancia) override;
};

// The in-process loader over the given folders, in order.
class ResolutorCargador : public ResolutorEnProceso {
public:
    explicit ResolutorCargador(QStringList carpetas) : m_cargador(std::move(carpetas)) {}
    CargadorMotores::Resultado resuelve(const QString& biblioteca, const QString& puntoEntrada) override {
        return m_cargador.resuelve(biblioteca, puntoEntrada);
    }

private:
    CargadorMotores m_cargador;
};

}  // namespace quorvex
