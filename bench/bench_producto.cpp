// The product engines (Morvik and Zelvar) on xenon in the double-zeta basis: 54 functions, 27 + 27 orbitals.
// Through the entry points with the Hartree-Fock coefficients of the recorded cases and the shipped language
// file; and through the static engines with each orbital a fixed mix of its slot's two functions.
// Run by hand: build/bench/bench_producto (it works in a temporary folder).

#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_corrida.h"
#include "comun.h"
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

// A temporary current folder with the engine input and the shipped language file.
struct Carpeta : quorvex::bench::CarpetaCorrida {
    Carpeta() : CarpetaCorrida(quorvex::bench::carpeta_programa()) { quorvex::prueba::escribe("Dat", dat_xenon()); }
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

// A user basis of funciones[t] functions of code t (powers l .. l + 3 in turn, exponents all
// different) with `orbitales` slots of each spin occupied among the codes that have
// functions, each orbital with a coefficient on every function of its code.
std::string dat_grande(const std::array<int, 9>& funciones, int orbitales) {
    static constexpr std::array<int, 27> kCodigo = {0, 0, 1, 2, 3, 0, 1, 2, 3, 4, 5, 6, 7, 8,
                                                    0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3};
    std::string base, filas, banderas = " ";
    std::vector<int> codigo;
    for (int t = 0; t < 9; ++t)
        for (int i = 0; i < funciones[static_cast<std::size_t>(t)]; ++i) {
            const int l = t == 0 ? 0 : t <= 3 ? 1 : 2;
            base += std::to_string(l + i % 4) + "  " + std::to_string(0.2 * std::pow(1.031, i) + 0.013 * t) + "  " +
                    std::to_string(t) + "\r\n";
            codigo.push_back(t);
        }
    int ocupados = 0;
    for (int k = 0; k < 27; ++k) {
        const bool ocupado = ocupados < orbitales && funciones[static_cast<std::size_t>(kCodigo[k])] > 0;
        banderas += ocupado ? "1 " : "0 ";
        if (!ocupado) continue;
        ++ocupados;
        for (std::size_t j = 0; j < codigo.size(); ++j)
            filas += (j ? "  " : "") + std::string(codigo[j] == kCodigo[k] ? "0.1" : "0");
        filas += "\r\n";
    }
    return "PSO\r\nBohr\r\n " + std::to_string(2 * ocupados) +
           " \r\n 0 \r\n 0\r\nCALCULAR ENERGIA\r\nATOMO COMPLETO\r\n" + banderas + "\r\n" + banderas + "\r\n 4 \r\n " +
           std::to_string(codigo.size()) + " \r\n" + base + filas + filas + "0  0  0  0  0  0  0\r\n";
}

// One run of a large user basis through the static engine, its processor time beside the
// estimate the engine refuses by (counter estimado_s, from the same input): checked by hand
// that the measured CPU time stays below the estimate, and that a run refused (rechazada = 1)
// would have been the dearest.
template <class Motor>
void coste_estimado(benchmark::State& estado, std::array<int, 9> funciones, int orbitales) {
    Carpeta carpeta;
    std::ofstream("Dat", std::ios::binary | std::ios::trunc) << dat_grande(funciones, orbitales);
    Motor motor;
    for (auto _ : estado) quorvex::motor::ejecutar_motor([&motor] { motor.ejecutar(); });
    estado.counters["estimado_s"] = motor.datos.coste.segundos;
    estado.counters["estimado_MB"] = motor.datos.coste.bytes / (1024.0 * 1024.0);
    estado.counters["rechazada"] = motor.datos.energia_total == 0.0 ? 1 : 0;
}

void coste_morvik(benchmark::State& estado, std::array<int, 9> funciones, int orbitales) {
    coste_estimado<MotorMorvik>(estado, funciones, orbitales);
}
void coste_zelvar(benchmark::State& estado, std::array<int, 9> funciones, int orbitales) {
    coste_estimado<MotorZelvar>(estado, funciones, orbitales);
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

// Large user bases near the limits: all-s and mixed s, p, d.
#define COSTE(Motor, nombre, orbitales, ...)                                     \
    BENCHMARK_CAPTURE(Motor, nombre, std::array<int, 9>{__VA_ARGS__}, orbitales) \
        ->Unit(benchmark::kMillisecond)                                          \
        ->MeasureProcessCPUTime()                                                \
        ->Iterations(1)
COSTE(coste_morvik, s60, 5, 60);
COSTE(coste_morvik, s100, 5, 100);
COSTE(coste_morvik, s115, 5, 115);
COSTE(coste_morvik, spd150, 27, 50, 15, 15, 15, 11, 11, 11, 11, 11);
COSTE(coste_zelvar, s90, 5, 90);
COSTE(coste_zelvar, spd150, 27, 50, 15, 15, 15, 11, 11, 11, 11, 11);
COSTE(coste_zelvar, spd180, 27, 60, 20, 20, 20, 12, 12, 12, 12, 12);
#undef COSTE

}  // namespace

BENCHMARK_MAIN();
