#pragma once

// Benchmarks of whole engine calls through the exported entry point, with the shipped
// language file: a recorded case's input, or a list of inputs called in turn per iteration.

#include <sys/resource.h>

#include <exception>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "corrida_motor.h"

namespace quorvex::bench {

// Processor seconds of this process so far, user and system, every thread.
inline double segundos_cpu() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return static_cast<double>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
           1e-6 * static_cast<double>(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec);
}

inline void corre_entradas(benchmark::State& estado, const std::string& motor, const std::vector<std::string>& dats) {
    try {
        const auto entrada = entrada_motor(carpeta_programa(), motor);
        CarpetaCorrida carpeta(carpeta_programa());
        if (dats.size() == 1) prueba::escribe("Dat", dats[0]);
        for (auto _ : estado)
            for (const std::string& dat : dats) {
                if (dats.size() > 1) prueba::escribe("Dat", dat);
                entrada();
            }
    } catch (const std::exception& e) {
        estado.SkipWithError(e.what());
    }
}

// The input of tests/fixtures/dorados/<caso>.
inline void corrida_grabada(benchmark::State& estado, const char* motor, const char* caso) {
    std::vector<std::string> dats;
    try {
        dats.push_back(dat_grabado(QUORVEX_SOURCE_DIR, caso));
    } catch (const std::exception& e) {
        estado.SkipWithError(e.what());
        return;
    }
    corre_entradas(estado, motor, dats);
}

}  // namespace quorvex::bench
