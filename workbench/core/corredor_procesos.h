#pragma once

#include <map>
#include <memory>

#include <QStringList>

#include "puertos.h"

class QProcess;

// The workbench's own engine runs: in a process of their own, through the engine runner of
// the program folder, so that no fault, abort, loop or excess of an engine can end or
// freeze the workbench.
namespace quorvex {

// The runner's bounds for one run.
struct LimitesCorrida {
    double segundosCpu = 0;  // processor time; the dialog shows it as the ceiling
    double bytes = 0;        // working storage the engine may take
};

// The bounds every run of the workbench gets: the ceiling of processor time, and the
// engines' working storage plus room for the runner, the library and its stacks.
LimitesCorrida limitesEstandar();

class CorredorProcesos : public ResolutorMotores {
public:
    // Libraries are looked for in `carpetas` in order (as the loader does); `programa` is
    // the runner's path.
    CorredorProcesos(QStringList carpetas, QString programa, LimitesCorrida limites = limitesEstandar());
    // Ends the runners, and everything their engines started.
    ~CorredorProcesos() override;
    CorredorProcesos(const CorredorProcesos&) = delete;
    CorredorProcesos& operator=(const CorredorProcesos&) = delete;

    // Runs the call in the library's runner, keeping the event loop running through
    // `vigilancia`. Each library has a runner of its own that stays alive from one run to
    // the next with the library loaded, so that what an engine carries from one call to
    // the next reaches the next run, as it did when the engines ran in this process (and
    // what one engine keeps allocated between its runs never counts against another's
    // memory bound). A cancel ends the runner at once, with every process its engine
    // started; a crash, an abort, a signal, an exit of its own or a bound reached comes
    // back as a problem that names the engine and what happened, and the next run starts
    // from a fresh copy of the library. A runner that has ended since its last run is
    // replaced.
    FinMotor corre(const QString& biblioteca, const QString& puntoEntrada, const QString& carpeta,
                   Vigilancia& vigilancia) override;

    // The bound on working storage the runner applies to a run (the address space of its
    // process): the engines' own plus room for the runner, the library and its stacks.
    double bytesAplicados() const;

    // How much of an engine's standard error is kept for the message about its run.
    static constexpr qsizetype kColaErrores = 64 * 1024;

private:
    struct Corredor {
        std::unique_ptr<QProcess> proceso;
        QByteArray errores;  // the last kColaErrores bytes of its standard error
    };
    // The runner of the library at `ruta`, started when there is none alive; null when it
    // cannot be started (`error` says why). `nuevo` tells whether it was started now.
    Corredor* corredorDe(const QString& ruta, QString& error, bool& nuevo);
    // Ends the runner of `ruta` and everything below it, and forgets it.
    void termina(const QString& ruta);
    // What the runner's answer `linea` (not kListo) means for the run.
    FinMotor problema(const QString& biblioteca, const QString& ruta, const QString& puntoEntrada,
                      const QByteArray& linea, const QByteArray& errores) const;

    QStringList m_carpetas;
    QString m_programa;
    LimitesCorrida m_limites;
    std::map<QString, Corredor> m_corredores;  // by library path
};

}  // namespace quorvex
