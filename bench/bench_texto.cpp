// Decoding and splitting a results-sized Windows-1252 file, and formatting doubles.
#include <benchmark/benchmark.h>

#include <QByteArray>

#include "archivo_texto.h"
#include "textos_numericos.h"
#include "windows1252.h"

namespace {

// About 1 MB of results-like lines with accented letters and CR LF ends.
QByteArray textoDeResultados() {
    QByteArray linea(
        "     ENERG\xCD"
        "A ORBITAL (2p)   -0.123450E+02   Distancia m\xE1s probable     1.234\r\n");
    QByteArray texto;
    while (texto.size() < 1024 * 1024) texto.append(linea);
    return texto;
}

void BM_DecodificaYParte(benchmark::State& estado) {
    const QByteArray texto = textoDeResultados();
    for (auto _ : estado) {
        for (const QByteArray& linea : quorvex::parteLineas(texto)) {
            benchmark::DoNotOptimize(quorvex::decodificaWindows1252(linea));
        }
    }
    estado.SetBytesProcessed(estado.iterations() * texto.size());
}
BENCHMARK(BM_DecodificaYParte)->Unit(benchmark::kMillisecond);

void BM_TextoDoble(benchmark::State& estado) {
    for (auto _ : estado) {
        for (int i = 0; i < 100000; ++i) benchmark::DoNotOptimize(quorvex::textoDoble(i * 1.000001e-3));
    }
    estado.SetItemsProcessed(estado.iterations() * 100000);
}
BENCHMARK(BM_TextoDoble)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
