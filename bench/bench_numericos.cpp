// Jacobi diagonalisation of random symmetric matrices, the inverse square root, and the
// series of one radial integral of non-whole powers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "integrales_sto.h"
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

// One radial integral of non-whole powers by the series, the pair sums of two functions of
// power l + 1/2 (l = 0, 1, 2 on each side, the orders L they allow), exponent sums drawn
// from an even-tempered set 0.2..50 so that z2/z1 spans 0.004..1.
void BM_RadialSerie(benchmark::State& estado) {
    struct Caso {
        double n1, n2, z1, z2;
        int L;
    };
    std::mt19937 generador(2718);
    std::uniform_int_distribution<int> l(0, 2), exponente(0, 19);
    std::vector<Caso> casos;
    for (int i = 0; i < 1024; ++i) {
        const auto zeta = [&] { return 0.2 * std::pow(250.0, exponente(generador) / 19.0); };
        const int la = l(generador), lb = l(generador);
        double z1 = zeta() + zeta(), z2 = zeta() + zeta();
        if (z1 < z2) std::swap(z1, z2);
        casos.push_back({2 * la + 1.0, 2 * lb + 1.0, z1, z2, std::min(2 * la, 2 * lb)});
    }
    std::size_t i = 0;
    for (auto _ : estado) {
        const Caso& c = casos[i++ & 1023];
        benchmark::DoNotOptimize(quorvex::motor::radial_serie_sto(c.n1, c.n2, c.z1, c.z2, c.L));
    }
}
BENCHMARK(BM_RadialSerie)->Unit(benchmark::kNanosecond);

}  // namespace

BENCHMARK_MAIN();
