// Tovin and Kavro on the xenon ground state through their entry points, with the shipped
// language file. Run by hand: build/bench/bench_analiticos.
#include "bench_corrida.h"

using quorvex::bench::corrida_grabada;

BENCHMARK_CAPTURE(corrida_grabada, tovin_xe, "Tovin", "tovin_xe")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(corrida_grabada, kavro_xe, "Kavro", "kavro_xe")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(corrida_grabada, tovin_xe_dibujo, "Tovin", "tovin_xe_dibujo")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(corrida_grabada, kavro_xe_dibujo, "Kavro", "kavro_xe_dibujo")->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
