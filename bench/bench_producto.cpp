// The product engines (Morvik and Zelvar) on xenon in the double-zeta basis: 54 functions, 27 + 27 orbitals.
// Through the entry points with the Hartree-Fock coefficients of the recorded cases and the shipped language
// file; and through the static engines with each orbital a fixed mix of its slot's two functions.
// Run by hand: build/bench/bench_producto (it works in a temporary folder).

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <benchmark/benchmark.h>

#include "bench_corrida.h"
#include "morvik.h"
#include "runtime.h"
#include "zelvar.h"

namespace {

using quorvex::bench::corrida_grabada;

using namespace quorvex::motor::producto;

// Exponents of the 1974 double-zeta table for xenon, subshells 1s .. 5p.
constexpr double kPrimero[11] = {55.1978, 27.4149, 34.7735, 15.3977, 12.4732, 19.761,
                                 7.42968, 7.6011,  6.85814, 3.48079, 3.09473};
constexpr double kSegundo[11] = {36.8343, 23.1023, 23.2704, 12.3472, 10.971, 11.5918,
                                 5.41398, 5.22922, 4.14854, 2.14824, 1.78077};
constexpr int kFunciones[11] = {1, 1, 3, 1, 3, 5, 1, 3, 5, 1, 3};
constexpr int kPotencia[11] = {0, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4};

std::string dat_xenon() {
    std::string base, filas;
    for (const double* exponentes : {kPrimero, kSegundo})
        for (int s = 0; s < 11; ++s)
            for (int f = 0; f < kFunciones[s]; ++f) {
                const int ang = kFunciones[s] == 1 ? 0 : kFunciones[s] == 3 ? 1 + f : 4 + f;
                base += std::to_string(kPotencia[s]) + "  " + std::to_string(exponentes[s]) + "  " +
                        std::to_string(ang) + "\r\n";
            }
    for (int i = 0; i < 27; ++i) {
        std::string fila;
        for (int j = 0; j < 54; ++j) fila += (j ? "  " : "") + std::string(j == i ? "0.6" : j == i + 27 ? "0.5" : "0");
        filas += fila + "\r\n";
    }
    std::string banderas = " ";
    for (int i = 0; i < 27; ++i) banderas += "1 ";
    return "PSO\r\nBohr\r\n 54 \r\n 0 \r\n 0\r\nCALCULAR ENERGIA\r\nATOMO COMPLETO\r\n" + banderas + "\r\n" + banderas +
           "\r\n 3 \r\n 54 \r\n" + base + filas + filas + "0  0  0  0  0  0  0\r\n";
}

// A temporary current folder with the engine input and a language file.
struct Carpeta {
    Carpeta() {
        std::string plantilla = (std::filesystem::temp_directory_path() / "bench_producto_XXXXXX").string();
        if (mkdtemp(plantilla.data()) == nullptr) return;
        carpeta = plantilla;
        anterior = std::filesystem::current_path();
        std::filesystem::current_path(carpeta);
        std::ofstream("idioma.lng", std::ios::binary) << "[idioma]\r\nidioma=Prueba\r\n\r\n[Prueba]\r\n1053=Xenon\r\n";
        std::ofstream("Dat", std::ios::binary) << dat_xenon();
    }
    ~Carpeta() {
        std::filesystem::current_path(anterior);
        std::filesystem::remove_all(carpeta);
    }
    std::filesystem::path carpeta, anterior;
};

template <class Motor>
void corrida_completa(benchmark::State& estado) {
    Carpeta carpeta;
    Motor motor;
    for (auto _ : estado) motor.ejecutar();
    estado.counters["energia"] = motor.datos.energia_total;
}

template <class Motor, class Energia>
void solo_energia(benchmark::State& estado, Energia energia) {
    Carpeta carpeta;
    Motor motor;
    motor.ejecutar();
    const DatosProducto entrada = motor.datos;
    for (auto _ : estado) {
        estado.PauseTiming();
        motor.datos = entrada;
        estado.ResumeTiming();
        integrales(motor.datos);
        energia(motor);
    }
}

void BM_MorvikXenon(benchmark::State& estado) { corrida_completa<MotorMorvik>(estado); }
void BM_MorvikXenonEnergia(benchmark::State& estado) {
    solo_energia<MotorMorvik>(estado, [](MotorMorvik& m) { energia_producto_simple(m.datos); });
}

void BM_ZelvarXenon(benchmark::State& estado) { corrida_completa<MotorZelvar>(estado); }
void BM_ZelvarXenonEnergia(benchmark::State& estado) {
    solo_energia<MotorZelvar>(estado, [](MotorZelvar& m) { energia_antisimetrizada(m.datos, m.zelvar); });
}

// Through the entry points, xenon with the Hartree-Fock coefficients, shipped language file.
BENCHMARK_CAPTURE(corrida_grabada, morvik_xe_dz, "Morvik", "morvik_xe_dz")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(corrida_grabada, zelvar_xe_dz, "Zelvar", "zelvar_xe_dz")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MorvikXenon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MorvikXenonEnergia)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZelvarXenon)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZelvarXenonEnergia)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
