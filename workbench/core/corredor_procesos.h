#pragma once

#include <QStringList>

#include "puertos.h"

// The workbench's own engine runs: each call in a process of its own, through the engine
// runner of the program folder, so that no fault, abort, loop or excess of an engine can
// end or freeze the workbench.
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

    // The loader's answer, for callers that still want an entry point in this process.
    CargadorMotores::Resultado resuelve(const QString& biblioteca, const QString& puntoEntrada) override {
        return m_cargador.resuelve(biblioteca, puntoEntrada);
    }
    // Runs the call in the runner, keeping the event loop running through `vigilancia`.
    // A cancel ends the runner at once; a crash, an abort, a signal or a bound reached
    // comes back as a problem that names the engine and what happened.
    FinMotor corre(const QString& biblioteca, const QString& puntoEntrada, const QString& carpeta,
                   Vigilancia& vigilancia) override;

private:
    QStringList m_carpetas;
    QString m_programa;
    LimitesCorrida m_limites;
    CargadorMotores m_cargador;
};

}  // namespace quorvex
