// The Hartree-Fock engine: whole runs through the exported entry point in a temporary
// folder with the shipped language file (the rare gases He to Xe and excited carbon in
// double zeta, the recorded cases, all 54 ground states in double zeta), and the integral
// phase alone.

#include <sys/resource.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench_corrida.h"
#include "coste_uhf.h"
#include "tabla_dz.h"
#include "uhf_datos.h"
#include "uhf_fock.h"
#include "uhf_integrales.h"

namespace {

using quorvex::bench::corrida_grabada;
using quorvex::bench::segundos_cpu;

using quorvex::motor::uhf::EstadoUHF;

struct Atomo {
    int z;
    int subcapas;                                 // filled subshells, 1s upwards
    std::vector<std::vector<double>> exponentes;  // first and second exponent per subshell
};

// Exponents of the 1974 double-zeta set.
const Atomo kHe{2, 1, {{2.91093}, {1.45363}}};
const Atomo kNe{10, 3, {{11.4216, 3.56883, 4.68773}, {8.50182, 2.19285, 2.05684}}};
const Atomo kKr{36,
                8,
                {{37.0533, 17.2528, 23.7797, 8.84771, 7.93594, 10.3652, 3.57716, 3.12737},
                 {25.7537, 14.6715, 14.7924, 6.38152, 5.37145, 5.19958, 2.19214, 1.74596}}};
const Atomo kXe{54,
                11,
                {{55.1978, 27.4149, 34.7735, 15.3977, 12.4732, 19.761, 7.42968, 7.6011, 6.85814, 3.48079, 3.09473},
                 {36.8343, 23.1023, 23.2704, 12.3472, 10.971, 11.5918, 5.41398, 5.22922, 4.14854, 2.14824, 1.78077}}};

// Argon's row is read from the project's double-zeta table when the program starts.
Atomo de_la_tabla(int z) {
    Atomo a{z, 0, quorvex::motor::uhf::prueba::fila_dz(z)};
    a.subcapas = static_cast<int>(a.exponentes[0].size());
    return a;
}
const Atomo kAr = de_la_tabla(18);

const Atomo* const kAtomos[] = {&kHe, &kNe, &kAr, &kKr, &kXe};
constexpr int kNumAtomos = 5;

// Excited carbon 1s2 2s2 2p1 3s1 in the double-zeta basis: the 3s functions keep the
// "missing" exponent 1e-5, so the radius search starts near 3e5 bohr.
std::string dat_carbono_excitado() {
    return "UHF (DZ)\r\nBohr\r\n 6 \r\n 0 \r\n 1\r\nCALCULAR ENERGIA\r\nATOMO COMPLETO\r\n"
           " 1 1 1 0 0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 \r\n"
           " 1 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 \r\n 3 \r\n 12 \r\n"
           "0  7.52232  0\r\n1  1.83068  0\r\n1  2.73045  1\r\n1  2.73045  2\r\n1  2.73045  3\r\n2  1E-05  0\r\n"
           "0  5.12306  0\r\n1  1.15282  0\r\n1  1.25656  1\r\n1  1.25656  2\r\n1  1.25656  3\r\n2  1E-05  0\r\n"
           "100  1E-07  0  0\r\n" +
           quorvex::prueba::linea_opciones() + "\r\n";
}

// Basis lines as the workbench lays out its predefined lists.
std::vector<std::string> base(const Atomo& a) {
    static const int funciones[] = {1, 1, 3, 1, 3, 5, 1, 3, 5, 1, 3};
    static const int codigo[] = {0, 0, 1, 0, 1, 4, 0, 1, 4, 0, 1};
    static const int potencia[] = {0, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4};
    std::vector<std::string> l;
    for (const auto& lista : a.exponentes)
        for (int s = 0; s < a.subcapas; ++s)
            for (int m = 0; m < funciones[s]; ++m)
                l.push_back(std::to_string(potencia[s]) + "  " + std::to_string(lista[s]) + "  " +
                            std::to_string(codigo[s] + m));
    return l;
}

std::string dat(const Atomo& a) {
    static const int ultimo_slot[] = {1, 2, 5, 6, 9, 14, 15, 18, 23, 24, 27};
    std::string flags = " ";
    for (int k = 1; k <= 27; ++k) flags += k <= ultimo_slot[a.subcapas - 1] ? "1 " : "0 ";
    const auto b = base(a);
    std::string s = "UHF (DZ)\r\nBohr\r\n " + std::to_string(a.z) + " \r\n 0 \r\n 0\r\nCALCULAR ENERGIA\r\n" +
                    "ATOMO COMPLETO\r\n" + flags + "\r\n" + flags + "\r\n 3 \r\n " + std::to_string(b.size()) + " \r\n";
    for (const auto& l : b) s += l + "\r\n";
    return s + "100  1E-07  0  0\r\n" + quorvex::prueba::linea_opciones() + "\r\n";
}

void corrida_completa(benchmark::State& estado) {
    const bool excitado = estado.range(0) == kNumAtomos;
    if (!excitado && kAtomos[estado.range(0)]->subcapas == 0) {
        estado.SkipWithError("no double-zeta row in resources/bases/dz1974.tsv");
        return;
    }
    quorvex::bench::corre_entradas(estado, "UHF", {excitado ? dat_carbono_excitado() : dat(*kAtomos[estado.range(0)])});
    estado.SetLabel(excitado ? "C 1s2 2s2 2p1 3s1" : "Z " + std::to_string(kAtomos[estado.range(0)]->z));
}

void integrales(benchmark::State& estado) {
    const Atomo& a = *kAtomos[estado.range(0)];
    if (a.subcapas == 0) {
        estado.SkipWithError("no double-zeta row in resources/bases/dz1974.tsv");
        return;
    }
    const auto lineas = base(a);
    for (auto _ : estado) {
        EstadoUHF e;
        e.carga_nuclear = static_cast<std::int16_t>(a.z);
        e.num_funciones = static_cast<std::int16_t>(lineas.size());
        quorvex::motor::uhf::MEMORIA(e);
        for (std::size_t i = 0; i < lineas.size(); ++i) {
            auto& f = e.funcion_sto[i + 1];
            f.indice = static_cast<int>(i + 1);
            sscanf(lineas[i].c_str(), "%lf %lf %d", &f.pot_r, &f.alfa, &f.ang);
            f.norma = quorvex::motor::norma_sto(f.pot_r, f.alfa, quorvex::motor::FactorialNorma::doble);
        }
        quorvex::motor::uhf::ordena_base(e.funcion_sto);
        quorvex::motor::uhf::MONOANA(e);
        benchmark::DoNotOptimize(quorvex::motor::uhf::RANA(e));
    }
    estado.SetLabel("Z " + std::to_string(a.z));
}

// Beryllium 1s2 2s2 in a user basis of n s functions in one block, even-tempered from
// exponent 0.1 to 100. With the tolerance 1e-7 the SCF converges in a few iterations; with
// 1e-30 it runs its 100 iterations.
std::string dat_berilio_s(int n, bool converge) {
    std::string flags = " ";
    for (int k = 1; k <= 27; ++k) flags += k <= 2 ? "1 " : "0 ";
    std::string s = "UHF (DZ)\r\nBohr\r\n 4 \r\n 0 \r\n 0\r\nCALCULAR ENERGIA\r\nATOMO COMPLETO\r\n" + flags + "\r\n" +
                    flags + "\r\n 3 \r\n " + std::to_string(n) + " \r\n";
    for (int k = 0; k < n; ++k) {
        char linea[64];
        std::snprintf(linea, sizeof linea, "0  %.6f  0\r\n", 0.1 * std::pow(1000.0, static_cast<double>(k) / (n - 1)));
        s += linea;
    }
    return s + (converge ? "100  1E-07  0  0\r\n" : "100  1E-30  0  0\r\n") + quorvex::prueba::linea_opciones() +
           "\r\n";
}

// One call per iteration, beside the cost estimate the engine refuses bases by: the
// processor seconds of the call (every thread) against the estimate's, and the peak
// resident size of the process so far (the larger bases run after the smaller) against the
// estimate's bytes. A refused basis runs no SCF; its counter `rechazada` is 1.
void berilio_bloque_s(benchmark::State& estado) {
    const int n = static_cast<int>(estado.range(0));
    const bool converge = estado.range(1) != 0;
    const double cpu0 = segundos_cpu();
    quorvex::bench::corre_entradas(estado, "UHF", {dat_berilio_s(n, converge)});
    const double cpu =
        (segundos_cpu() - cpu0) / static_cast<double>(std::max<benchmark::IterationCount>(estado.iterations(), 1));
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    const auto coste =
        quorvex::coste_uhf::coste_uhf(quorvex::coste_uhf::forma_de_codigos({n, 0, 0, 0, 0, 0, 0, 0, 0}), 100);
    estado.counters["cpu_s"] = cpu;
    estado.counters["cpu_estimado_s"] = converge ? coste.segundos_habituales : coste.segundos_maximos;
    estado.counters["rss_pico_MB"] = static_cast<double>(uso.ru_maxrss) / 1024.0;
    estado.counters["estimado_MB"] = coste.bytes / (1024.0 * 1024.0);
    estado.counters["rechazada"] = quorvex::coste_uhf::limite_superado(coste) != quorvex::coste_uhf::LimiteUHF::ninguno;
    estado.SetLabel("Be, " + std::to_string(n) + " s functions, " + (converge ? "converging" : "100 iterations"));
}

// The parts of the estimate one at a time, on a block of n s functions and on n/2 s with
// n/6 functions of each p code: computing the integrals, and one Fock build of each way
// (the tables only where they fit), with the estimate's seconds beside each.
void partes_del_coste(benchmark::State& estado) {
    using namespace quorvex::motor::uhf;
    const int n = static_cast<int>(estado.range(0));
    const bool con_p = estado.range(1) != 0;
    EstadoUHF e;
    e.carga_nuclear = 4;
    e.num_electrones = 4;
    e.num_funciones = static_cast<std::int16_t>(n);
    MEMORIA(e);
    std::array<int, 9> por_codigo{};
    for (int i = 1; i <= n; ++i) {
        auto& f = e.funcion_sto[static_cast<std::size_t>(i)];
        const int ns = con_p ? n / 2 : n;
        f.indice = i;
        f.ang = i <= ns ? 0 : 1 + (i - ns - 1) % 3;
        f.pot_r = f.ang == 0 ? 0 : 1;
        f.alfa = 0.1 * std::pow(1000.0, static_cast<double>(i % 60) / 59);
        f.norma = quorvex::motor::norma_sto(f.pot_r, f.alfa, quorvex::motor::FactorialNorma::doble);
        ++por_codigo[static_cast<std::size_t>(f.ang)];
    }
    ordena_base(e.funcion_sto);
    MONOANA(e);
    const auto coste0 = quorvex::coste_uhf::coste_uhf(quorvex::coste_uhf::forma_de_codigos(por_codigo), 0);
    const Bloques b = bloques_de(e.funcion_sto);
    std::vector<double> pa(static_cast<std::size_t>(n) * n, 0.0), fa, fb;
    for (int i = 0; i < n; ++i) pa[static_cast<std::size_t>(i) * n + i] = 0.01;
    double t_integrales = 0, t_fock = 0;
    for (auto _ : estado) {
        double t0 = segundos_cpu();
        RANA(e);
        t_integrales = segundos_cpu() - t0;
        const ConstructorFock fock(e, b, ConstructorFock::Via::lista, 1);
        t0 = segundos_cpu();
        fock.CALFAB(pa, pa, fa, fb, false);
        t_fock = segundos_cpu() - t0;
    }
    estado.counters["integrales_M"] = coste0.integrales / 1e6;
    estado.counters["integrales_s"] = t_integrales;
    estado.counters["integrales_estimado_s"] = coste0.segundos_integrales;
    estado.counters["fock_lista_s"] = t_fock;
    estado.counters["fock_lista_estimado_s"] = quorvex::coste_uhf::kSegundosPorLectura * coste0.integrales;
    estado.SetLabel(std::to_string(n) + (con_p ? " functions, s and p" : " s functions"));
}

// The advice grid: bases of three shapes (0 all s, 1 half s and half p, 2 every code alike),
// n functions (up to the 249 a list holds) even-tempered per code from exponent 0.2 to 50, of powers l or l + 1/2; beryllium
// for the s bases, neon for the others; an iteration limit and the convergence level 1e-8.
// The basis of a grid cell: n functions, all s (forma 0), half s and half p (1) or spread
// over every code (2); each code's functions even-tempered from 0.2 to 50, of power l or
// l + 1/2. Each line is (code, power, exponent).
struct FuncionConsejo {
    int codigo;
    double potencia, exponente;
};
std::vector<FuncionConsejo> base_consejo(int forma, int n, bool media) {
    std::array<int, 9> por_codigo{};
    std::vector<int> codigo;
    for (int i = 0; i < n; ++i) {
        const int c = forma == 0 ? 0 : forma == 1 ? (i < n / 2 ? 0 : 1 + i % 3) : i % 9;
        codigo.push_back(c);
        ++por_codigo[static_cast<std::size_t>(c)];
    }
    std::array<int, 9> k{};
    std::vector<FuncionConsejo> base;
    for (const int c : codigo) {
        const int m = por_codigo[static_cast<std::size_t>(c)];
        const double x = m > 1 ? static_cast<double>(k[static_cast<std::size_t>(c)]++) / (m - 1) : 0.0;
        char exponente[32];
        // The exponent as the Dat line gives it, so that the estimate sees the same classes.
        std::snprintf(exponente, sizeof exponente, "%.6f", 0.2 * std::pow(250.0, x));
        base.push_back({c, quorvex::coste_uhf::momento_angular(c) + (media ? 0.5 : 0.0), std::atof(exponente)});
    }
    return base;
}

quorvex::coste_uhf::FormaUHF forma_consejo(int forma, int n, bool media) {
    quorvex::coste_uhf::FormaUHF f;
    for (const FuncionConsejo& b : base_consejo(forma, n, media)) f.agrega(b.codigo, b.potencia, b.exponente);
    return f;
}

std::string dat_consejo(int forma, int n, int iteraciones, bool media) {
    const int z = forma == 0 ? 4 : 10;
    const int ocupados = forma == 0 ? 2 : 5;  // 1s 2s, or 1s 2s 2p
    std::string flags = " ";
    for (int k = 1; k <= 27; ++k) flags += k <= ocupados ? "1 " : "0 ";
    std::string s = "UHF\r\nBohr\r\n " + std::to_string(z) +
                    " \r\n 0 \r\n 0\r\nCALCULAR ENERGIA\r\nATOMO COMPLETO\r\n" + flags + "\r\n" + flags +
                    "\r\n 4 \r\n " + std::to_string(n) + " \r\n";
    for (const FuncionConsejo& b : base_consejo(forma, n, media)) {
        char linea[64];
        std::snprintf(linea, sizeof linea, "%g  %.6f  %d\r\n", b.potencia, b.exponente, b.codigo);
        s += linea;
    }
    return s + std::to_string(iteraciones) + "  1E-08  0  0\r\n" + quorvex::prueba::linea_opciones() + "\r\n";
}

// One run of each basis of the grid beside the advice the options dialog gives for it: the
// processor seconds of the run (every thread) against the advice's, their ratio, and whether
// the dialog refuses the basis (1 working storage, 2 the processor-time ceiling); a refused
// basis is not run.
void consejo_uhf(benchmark::State& estado) {
    const int forma = static_cast<int>(estado.range(0)), n = static_cast<int>(estado.range(1));
    const int iteraciones = static_cast<int>(estado.range(2));
    const bool media = estado.range(3) != 0;
    const quorvex::coste_uhf::FormaUHF f = forma_consejo(forma, n, media);
    const auto coste = quorvex::coste_uhf::coste_uhf(f, iteraciones);
    const auto limite = quorvex::coste_uhf::limite_superado(coste);
    estado.counters["consejo_s"] = coste.segundos_habituales;
    estado.counters["radio_s"] = coste.segundos_radio;
    estado.counters["estimado_MB"] = coste.bytes / (1024.0 * 1024.0);
    estado.counters["rechazada"] = static_cast<double>(limite);
    const char* nombres[] = {"s", "s+p", "s+p+d"};
    estado.SetLabel(std::string(nombres[forma]) + ", " + std::to_string(n) + " functions, " +
                    std::to_string(iteraciones) + " iterations, " + (media ? "powers l + 1/2" : "whole powers"));
    if (limite != quorvex::coste_uhf::LimiteUHF::ninguno) {
        for (auto _ : estado) {}
        return;
    }
    const double cpu0 = segundos_cpu();
    quorvex::bench::corre_entradas(estado, "UHF", {dat_consejo(forma, n, iteraciones, media)});
    const double cpu =
        (segundos_cpu() - cpu0) / static_cast<double>(std::max<benchmark::IterationCount>(estado.iterations(), 1));
    estado.counters["cpu_s"] = cpu;
    estado.counters["medido_entre_consejo"] = cpu / coste.segundos_habituales;
}

// User bases of two atoms, each block even-tempered: magnesium 1s2 2s2 2p6 3s2 in 75 functions
// (15 s, 20 of each p code) and titanium 1s2 2s2 2p6 3s2 3p6 4s2 3d2 (open shell) in 140 (20 s,
// 15 of each p code, 15 of each d code), with exponents over the span an atom's functions take
// (s from 0.1 to 60 or 80) and over a wide one (s from 0.01 to 1000), where the orbitals'
// radius searches scan from 300 bohr inward in steps of 1/2000; and beryllium in 30 s functions
// from 0.1 to 60 and from 0.002 to 5000, whose run the searches dominate.
struct BloqueAtomo {
    std::vector<int> codigos;
    int funciones;
    double desde, hasta;
};
struct BaseAtomo {
    const char* nombre;
    int z;
    std::vector<int> alfa, beta;  // occupied slots 1..27
    std::vector<BloqueAtomo> bloques;
};
const std::vector<int> kMg{1, 2, 3, 4, 5, 6};
const std::vector<int> kTiAlfa{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 15}, kTiBeta{1, 2, 3, 4, 5, 6, 7, 8, 9, 15};
const BaseAtomo kBasesAtomo[] = {
    {"Mg, 75 functions", 12, kMg, kMg, {{{0}, 15, 0.1, 60}, {{1, 2, 3}, 20, 0.15, 30}}},
    {"Ti, 140 functions",
     22,
     kTiAlfa,
     kTiBeta,
     {{{0}, 20, 0.1, 80}, {{1, 2, 3}, 15, 0.15, 40}, {{4, 5, 6, 7, 8}, 15, 0.2, 20}}},
    {"Mg, 75 functions, exponents 0.01 to 1000", 12, kMg, kMg, {{{0}, 15, 0.01, 1000}, {{1, 2, 3}, 20, 0.02, 200}}},
    {"Ti, 140 functions, exponents 0.01 to 1000",
     22,
     kTiAlfa,
     kTiBeta,
     {{{0}, 20, 0.01, 1000}, {{1, 2, 3}, 15, 0.02, 200}, {{4, 5, 6, 7, 8}, 15, 0.05, 50}}},
    {"Be, 30 s functions, exponents 0.1 to 60", 4, {1, 2}, {1, 2}, {{{0}, 30, 0.1, 60}}},
    {"Be, 30 s functions, exponents 0.002 to 5000", 4, {1, 2}, {1, 2}, {{{0}, 30, 0.002, 5000}}},
};

std::vector<FuncionConsejo> base_atomo(const BaseAtomo& a, bool media) {
    std::vector<FuncionConsejo> base;
    for (const BloqueAtomo& b : a.bloques)
        for (const int c : b.codigos)
            for (int k = 0; k < b.funciones; ++k) {
                char exponente[32];
                std::snprintf(exponente, sizeof exponente, "%.6f",
                              b.desde * std::pow(b.hasta / b.desde, static_cast<double>(k) / (b.funciones - 1)));
                base.push_back({c, quorvex::coste_uhf::momento_angular(c) + (media ? 0.5 : 0.0), std::atof(exponente)});
            }
    return base;
}

std::string dat_atomo(const BaseAtomo& a, int iteraciones, bool media) {
    const auto banderas = [](const std::vector<int>& ocupadas) {
        std::string s = " ";
        for (int k = 1; k <= 27; ++k)
            s += std::find(ocupadas.begin(), ocupadas.end(), k) != ocupadas.end() ? "1 " : "0 ";
        return s;
    };
    const auto base = base_atomo(a, media);
    std::string s = "UHF\r\nBohr\r\n " + std::to_string(a.z) +
                    " \r\n 0 \r\n 0\r\nCALCULAR ENERGIA\r\nATOMO COMPLETO\r\n" + banderas(a.alfa) + "\r\n" +
                    banderas(a.beta) + "\r\n 4 \r\n " + std::to_string(base.size()) + " \r\n";
    for (const FuncionConsejo& b : base) {
        char linea[64];
        std::snprintf(linea, sizeof linea, "%g  %.6f  %d\r\n", b.potencia, b.exponente, b.codigo);
        s += linea;
    }
    return s + std::to_string(iteraciones) + "  1E-08  0  0\r\n" + quorvex::prueba::linea_opciones() + "\r\n";
}

// The atoms' user bases beside the advice the options dialog gives for them, as consejo_uhf,
// with the part of the advice that prices the radius searches.
void consejo_uhf_atomos(benchmark::State& estado) {
    const BaseAtomo& a = kBasesAtomo[estado.range(0)];
    const int iteraciones = static_cast<int>(estado.range(1));
    const bool media = estado.range(2) != 0;
    quorvex::coste_uhf::FormaUHF f;
    for (const FuncionConsejo& b : base_atomo(a, media)) f.agrega(b.codigo, b.potencia, b.exponente);
    const auto coste = quorvex::coste_uhf::coste_uhf(f, iteraciones);
    estado.counters["consejo_s"] = coste.segundos_habituales;
    estado.counters["radio_s"] = coste.segundos_radio;
    estado.SetLabel(std::string(a.nombre) + ", " + std::to_string(iteraciones) + " iterations, " +
                    (media ? "powers l + 1/2" : "whole powers"));
    const double cpu0 = segundos_cpu();
    quorvex::bench::corre_entradas(estado, "UHF", {dat_atomo(a, iteraciones, media)});
    const double cpu =
        (segundos_cpu() - cpu0) / static_cast<double>(std::max<benchmark::IterationCount>(estado.iterations(), 1));
    estado.counters["cpu_s"] = cpu;
    estado.counters["medido_entre_consejo"] = cpu / coste.segundos_habituales;
}

// Neon in the grid's basis of 249 functions over every code (s, p and d even-tempered from
// 0.2 to 50), ten iterations, its powers whole (l) and then l + 1/2: the processor seconds of
// each run and their ratio, the price of the series of non-whole powers over a whole run.
void neon_249_media_entera(benchmark::State& estado) {
    double cpu[2] = {0, 0};
    try {
        const auto entrada = quorvex::bench::entrada_motor(quorvex::bench::carpeta_programa(), "UHF");
        quorvex::bench::CarpetaCorrida carpeta(quorvex::bench::carpeta_programa());
        for (auto _ : estado)
            for (const bool media : {false, true}) {
                quorvex::prueba::escribe("Dat", dat_consejo(2, 249, 10, media));
                const double cpu0 = segundos_cpu();
                entrada();
                cpu[media] += segundos_cpu() - cpu0;
            }
    } catch (const std::exception& e) {
        estado.SkipWithError(e.what());
        return;
    }
    estado.counters["cpu_enteras_s"] = benchmark::Counter(cpu[0], benchmark::Counter::kAvgIterations);
    estado.counters["cpu_medias_s"] = benchmark::Counter(cpu[1], benchmark::Counter::kAvgIterations);
    estado.counters["medias_entre_enteras"] = cpu[1] / cpu[0];
    estado.SetLabel("Ne, 249 s+p+d functions, 10 iterations");
}

}  // namespace

// The 54 ground states H..Xe in double zeta, one call each per iteration.
void fundamentales_dz(benchmark::State& estado) {
    std::vector<std::string> dats;
    for (int z = 1; z <= 54; ++z) dats.push_back(quorvex::bench::dat_uhf_fundamental_dz(QUORVEX_SOURCE_DIR, z));
    quorvex::bench::corre_entradas(estado, "UHF", dats);
}

BENCHMARK_CAPTURE(corrida_grabada, xe_dz, "UHF", "uhf_xe_dz")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(corrida_grabada, kr_dz, "UHF", "uhf_kr_dz")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(corrida_grabada, fe_dz, "UHF", "uhf_fe_dz")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(corrida_grabada, c_dz, "UHF", "uhf_c_dz")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(corrida_grabada, xe_sz, "UHF", "uhf_xe_sz")->Unit(benchmark::kMillisecond);
BENCHMARK(fundamentales_dz)->Unit(benchmark::kMillisecond);
BENCHMARK(corrida_completa)->DenseRange(0, kNumAtomos)->Unit(benchmark::kMillisecond);
BENCHMARK(integrales)->DenseRange(0, kNumAtomos - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(berilio_bloque_s)
    ->ArgsProduct({{40, 60, 80, 100, 120, 140, 160}, {1, 0}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(consejo_uhf)
    ->ArgsProduct({{0, 1, 2}, {20, 60, 120, 249}, {1, 20, 100}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(consejo_uhf_atomos)
    ->ArgsProduct({{0, 1, 2, 3, 4, 5}, {1, 20, 100}, {0, 1}})
    ->Iterations(1)
    ->Unit(benchmark::kSecond);
BENCHMARK(neon_249_media_entera)->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK(partes_del_coste)->ArgsProduct({{60, 100, 140, 180}, {0, 1}})->Iterations(1)->Unit(benchmark::kSecond);
BENCHMARK_MAIN();
