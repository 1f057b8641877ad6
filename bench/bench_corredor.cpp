// The standard double-zeta Hartree-Fock run of xenon from the Tarea command to its results
// window, through the run driver with the core's recording windows: the engine called in
// this process (the loader) against the engine runner's process of its own. The runner's
// cost is the difference: starting it, checking the library's digest and loading it.
#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include "codigos_corredor.h"
#include "conductor.h"
#include "constructor_bases.h"
#include "corredor_procesos.h"
#include "corridas_reales.h"
#include "fakes_nucleo.h"

namespace {

using namespace quorvex;

void corrida_xe_dz(benchmark::State& estado, bool conCorredor) {
    prueba::EntornoNucleo en;
    ResolutorCargador cargador{QStringList{QStringLiteral(QUORVEX_PROGRAM_DIR)}};
    CorredorProcesos corredor{QStringList{QStringLiteral(QUORVEX_PROGRAM_DIR)},
                              QStringLiteral(QUORVEX_PROGRAM_DIR "/") + QString::fromLatin1(corredor::kPrograma)};
    ConstructorBases bases{en.estado, en.ui};
    en.nucleo.puertos.motores = conCorredor ? static_cast<ResolutorMotores*>(&corredor) : &cargador;
    en.nucleo.reconstruccion.ponPuerto(bases);
    if (!prueba::ponIdiomaEnviado(en.estado, QStringLiteral(QUORVEX_SOURCE_DIR "/resources/idioma.lng")))
        return estado.SkipWithError("no language file");
    prueba::ponAtomoReal(en.estado, bases, 54, prueba::kXenon, 5);
    for (auto _ : estado) {
        ejecuta_tarea(en.nucleo, intercambio::Tarea::calcularCompleto);
        if (!en.ui.mensajes.empty() || en.resultados.ventanas.size() != 1)
            return estado.SkipWithError("the run did not open its results window");
        en.resultados.ventanas.clear();
        en.ui.paneles.clear();
        en.ui.cursores.clear();
    }
}

BENCHMARK_CAPTURE(corrida_xe_dz, en_proceso, false)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(corrida_xe_dz, con_corredor, true)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
