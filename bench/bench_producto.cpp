// The product engines (Morvik and Zelvar) on xenon in the double-zeta basis: 54 functions, 27 + 27 orbitals.
// Through the entry points with the Hartree-Fock coefficients of the recorded cases and the shipped language
// file; and through the static engines with each orbital a fixed mix of its slot's two functions.
// Run by hand: build/bench/bench_producto (it works in a temporary folder).

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_corrida.h"
#include "comun.h"
#include "coste_producto.h"
#include "morvik.h"
#include "runtime.h"
#include "zelvar.h"

namespace {

using quorvex::bench::corrida_grabada;
using quorvex::bench::segundos_cpu;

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
           "\r\n 3 \r\n 54 \r\n" + base + filas + filas + quorvex::prueba::linea_opciones() + "\r\n";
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
           std::to_string(codigo.size()) + " \r\n" + base + filas + filas + quorvex::prueba::linea_opciones() + "\r\n";
}

// One run of a large user basis through the static engine, its processor time beside the
// estimate the engine makes from the same input (counters estimado_s, the advice, and
// estimado_MB, the storage it refuses by: rechazada = 1).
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

// The grid of the advice: n functions, all s (forma 0), half s and half spread over the p
// codes (1) or spread over every code (2); each code's functions even-tempered from 0.2 to
// 50 (so px, py and pz share their exponents, as in a real basis), of power l or l + 1/2.
// Occupied: 1s 2s (forma 0), 1s 2s 2p (1), 1s 2s 2p 3s 3p 3d (2), each orbital with a
// coefficient on every function of its code, all different, as the coefficient grid allows.
struct FuncionConsejo {
    int codigo;
    double potencia, exponente;
};
std::vector<FuncionConsejo> base_consejo(int forma, int n, bool media) {
    const auto codigo = [&](int i) { return forma == 0 ? 0 : forma == 1 ? (i < n / 2 ? 0 : 1 + i % 3) : i % 9; };
    std::array<int, 9> por_codigo{}, k{};
    for (int i = 0; i < n; ++i) ++por_codigo[static_cast<std::size_t>(codigo(i))];
    std::vector<FuncionConsejo> base;
    for (int i = 0; i < n; ++i) {
        const auto c = static_cast<std::size_t>(codigo(i));
        const double x = por_codigo[c] > 1 ? static_cast<double>(k[c]++) / (por_codigo[c] - 1) : 0.0;
        char exponente[32];
        std::snprintf(exponente, sizeof exponente, "%.6f", 0.2 * std::pow(250.0, x));
        base.push_back(
            {codigo(i), quorvex::coste::momento_angular(codigo(i)) + (media ? 0.5 : 0.0), std::atof(exponente)});
    }
    return base;
}
// The slots occupied in each spin (1-based, in the order of the engines' slots).
int ocupados_consejo(int forma) { return forma == 0 ? 2 : forma == 1 ? 5 : 14; }
constexpr std::array<int, 27> kCodigoRanura = {0, 0, 1, 2, 3, 0, 1, 2, 3, 4, 5, 6, 7, 8,
                                               0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3};

quorvex::coste::FormaProducto forma_consejo(int forma, int n, bool media, bool antisimetrizado, bool imprime) {
    quorvex::coste::FormaProducto f;
    for (const FuncionConsejo& b : base_consejo(forma, n, media)) f.agrega_funcion(b.codigo, b.potencia, b.exponente);
    for (int k = 0; k < ocupados_consejo(forma); ++k) {
        f.orbitales_alfa.push_back(f.orbital_de_codigo(kCodigoRanura[static_cast<std::size_t>(k)]));
        f.orbitales_beta.push_back(f.orbital_de_codigo(kCodigoRanura[static_cast<std::size_t>(k)]));
    }
    f.antisimetrizado = antisimetrizado;
    f.lista_bielectronica = imprime;
    f.matrices_impresas = imprime ? 7 : 0;
    return f;
}

// `imprime`: the two-electron list and every one-electron matrix printed.
std::string dat_consejo(int forma, int n, bool media, bool imprime) {
    using O = quorvex::intercambio::OpcionImpresion;
    const std::vector<FuncionConsejo> base = base_consejo(forma, n, media);
    const int ocupados = ocupados_consejo(forma);
    std::string banderas = " ", lineas, filas;
    for (int k = 0; k < 27; ++k) banderas += k < ocupados ? "1 " : "0 ";
    for (const FuncionConsejo& b : base) {
        char linea[64];
        std::snprintf(linea, sizeof linea, "%g  %.6f  %d\r\n", b.potencia, b.exponente, b.codigo);
        lineas += linea;
    }
    for (int k = 0; k < ocupados; ++k) {
        for (std::size_t j = 0; j < base.size(); ++j) {
            const bool suyo = base[j].codigo == kCodigoRanura[static_cast<std::size_t>(k)];
            char c[32];
            std::snprintf(c, sizeof c, "%s%.4f", j ? "  " : "", suyo ? 0.05 + 0.01 * ((j * (k + 3) + k) % 17) : 0.0);
            filas += c;
        }
        filas += "\r\n";
    }
    return "PSO\r\nBohr\r\n " + std::to_string(2 * ocupados) +
           " \r\n 0 \r\n 0\r\nCALCULAR ENERGIA\r\nATOMO COMPLETO\r\n" + banderas + "\r\n" + banderas + "\r\n 4 \r\n " +
           std::to_string(n) + " \r\n" + lineas + filas + filas +
           (imprime ? quorvex::prueba::linea_opciones(
                          {O::solapamiento, O::hamiltoniano, O::cinetica, O::potencial, O::momentos, O::bielectronicas})
                    : quorvex::prueba::linea_opciones()) +
           "\r\n";
}

// One run of each basis of the grid through the static engine beside the advice the options
// dialog gives for it: the processor seconds of the run against the advice's, their ratio,
// and whether the dialog refuses the basis (1 working storage, 2 the processor-time
// ceiling); a refused basis is not run. Arguments: forma, n, engine (0 Morvik, 1 Zelvar),
// powers (0 whole, 1 l + 1/2) and, optionally, 1 to print the two-electron list and every
// one-electron matrix.
void consejo_producto(benchmark::State& estado) {
    const int forma = static_cast<int>(estado.range(0)), n = static_cast<int>(estado.range(1));
    const bool zelvar = estado.range(2) != 0, media = estado.range(3) != 0;
    const bool imprime = estado.range(4) != 0;
    const quorvex::coste::CosteProducto coste =
        quorvex::coste::coste_producto(forma_consejo(forma, n, media, zelvar, imprime));
    const int limite = !coste.cabe_memoria() ? 1 : !coste.cabe_tiempo() ? 2 : 0;
    estado.counters["consejo_s"] = coste.segundos;
    estado.counters["estimado_MB"] = coste.bytes / (1024.0 * 1024.0);
    estado.counters["rechazada"] = limite;
    const char* nombres[] = {"s", "s+p", "s+p+d"};
    estado.SetLabel(std::string(zelvar ? "Zelvar, " : "Morvik, ") + nombres[forma] + ", " + std::to_string(n) +
                    " functions, " + (media ? "powers l + 1/2" : "whole powers") + (imprime ? ", all printed" : ""));
    if (limite != 0) {
        for (auto _ : estado) {}
        return;
    }
    Carpeta carpeta;
    std::ofstream("Dat", std::ios::binary | std::ios::trunc) << dat_consejo(forma, n, media, imprime);
    MotorMorvik morvik;
    MotorZelvar motor_zelvar;
    const double cpu0 = segundos_cpu();
    for (auto _ : estado) {
        if (zelvar)
            quorvex::motor::ejecutar_motor([&motor_zelvar] { motor_zelvar.ejecutar(); });
        else
            quorvex::motor::ejecutar_motor([&morvik] { morvik.ejecutar(); });
    }
    const double cpu =
        (segundos_cpu() - cpu0) / static_cast<double>(std::max<benchmark::IterationCount>(estado.iterations(), 1));
    const double energia = zelvar ? motor_zelvar.datos.energia_total : morvik.datos.energia_total;
    if (energia == 0.0 || !std::isfinite(energia)) estado.SkipWithError("the run gave no energy");
    estado.counters["cpu_s"] = cpu;
    estado.counters["medido_entre_consejo"] = cpu / coste.segundos;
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
BENCHMARK(consejo_producto)
    ->ArgsProduct({{0, 1, 2}, {20, 60, 90, 120, 150, 180, 249}, {0, 1}, {0, 1}, {0}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(consejo_producto)
    ->ArgsProduct({{0, 1, 2}, {60, 120}, {1}, {0}, {1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
