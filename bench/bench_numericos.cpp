// Jacobi diagonalisation of random symmetric matrices and the inverse square root.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <vector>

#include "numericos.h"

namespace {

using quorvex::motor::MatrizCol;

// Symmetric with entries uniform in [-1, 1], fixed seed; with `definida` the diagonal is
// raised by n so the matrix is positive definite, like an overlap matrix.
std::vector<double> simetrica_aleatoria(std::int32_t n, bool definida = false) {
    std::mt19937 generador(12345);
    std::uniform_real_distribution<double> real(-1.0, 1.0);
    std::vector<double> m(static_cast<std::size_t>(n) * n);
    const MatrizCol<double> mm(m, n);
    for (std::int32_t j = 1; j <= n; ++j) {
        for (std::int32_t i = 1; i <= j; ++i) mm(i, j) = mm(j, i) = real(generador);
        if (definida) mm(j, j) += n;
    }
    return m;
}

void BM_Jacobi(benchmark::State& estado) {
    const auto n = static_cast<std::int32_t>(estado.range(0));
    const std::vector<double> original = simetrica_aleatoria(n);
    std::vector<double> a(original.size()), v(original.size());
    for (auto _ : estado) {
        estado.PauseTiming();
        a = original;
        estado.ResumeTiming();
        benchmark::DoNotOptimize(quorvex::motor::JACOBI(n, a, v, 0));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Jacobi)->Arg(14)->Arg(27)->Arg(54)->Unit(benchmark::kMicrosecond);

void BM_Matinvr(benchmark::State& estado) {
    const auto n = static_cast<std::int32_t>(estado.range(0));
    const std::vector<double> s = simetrica_aleatoria(n, true);
    std::vector<double> x(s.size());
    for (auto _ : estado) {
        quorvex::motor::MATINVR(n, s, x);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Matinvr)->Arg(27)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
