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
    // Ends the runners: they see their input end.
    ~CorredorProcesos() override;
    CorredorProcesos(const CorredorProcesos&) = delete;
    CorredorProcesos& operator=(const CorredorProcesos&) = delete;

    // The loader's answer, for callers that still want an entry point in this process.
    CargadorMotores::Resultado resuelve(const QString& biblioteca, const QString& puntoEntrada) override {
        return m_cargador.resuelve(biblioteca, puntoEntrada);
    }
    // Runs the call in the library's runner, keeping the event loop running through
    // `vigilancia`. Each library has a runner of its own that stays alive from one run to
    // the next with the library loaded, so that what an engine carries from one call to
    // the next reaches the next run, as it did when the engines ran in this process (and
    // what one engine keeps allocated between its runs never counts against another's
    // memory bound). A
    // cancel ends the runner at once; a crash, an abort, a signal or a bound reached comes
    // back as a problem that names the engine and what happened, and the runner is gone:
    // the next run starts a fresh one.
    FinMotor corre(const QString& biblioteca, const QString& puntoEntrada, const QString& carpeta,
                   Vigilancia& vigilancia) override;

private:
    // The runner of the library at `ruta`, started when there is none alive; null when it
    // cannot be started (`error` says why).
    QProcess* corredorDe(const QString& ruta, QString& error);

    QStringList m_carpetas;
    QString m_programa;
    LimitesCorrida m_limites;
    CargadorMotores m_cargador;
    std::map<QString, std::unique_ptr<QProcess>> m_corredores;  // by library path
};

}  // namespace quorvex
