#pragma once

// What a UHF run of a given basis costs at most: its working storage and its processor
// time, from the basis shape alone. The engine refuses a basis beyond the limits of
// limites_entrada.h with this estimate before its self-consistent field starts, and the
// workbench's options dialog applies the same estimate when a basis is accepted, so both
// sides draw the line at the same basis. Header only, no dependency beyond the standard
// library and the limits beside it.
//
// What it counts, for n_t functions of angular code t (0..8), n = Σ n_t:
//   - the two-electron list the pairing rule keeps: L = G0 (G0 + 1) / 2 + Σ_{t<u} m_tu (m_tu + 1) / 2,
//     G0 = Σ_t n_t (n_t + 1) / 2 the same-code pairs, m_tu = n_t n_u the pairs of codes t and u;
//   - bytes: 8 L for the list; the Fock build's term tables where the run uses them (two
//     integrals per term, G0 Σ_t n_t² terms, up to kMaxTerminosTabla); the radial table of
//     the integral computation (5 values per pair of pair classes, up to 4M values, counted
//     in full); the
//     places of every pair while the tables are laid out (24 (n + 1)^2); the run's matrices
//     and the list build's sums (40 n x n doubles); and the process itself (kBytesProceso);
//   - processor seconds: computing the L integrals once; then, per SCF iteration (the
//     starting one and max_iteraciones more: a run that never converges runs them all), one
//     Fock build (reading the list once, or its term tables) and the per-block
//     diagonalisations of two spins (Σ_t n_t³ each; a closed shell does one, so the
//     estimate holds for every configuration of the same basis).
// The seconds are calibrated against measured runs of this engine (bench_uhf's
// berilio_bloque_s and partes_del_coste) on one core of a present-day x86-64 machine,
// rounded up; they decide which bases are refused, they do not promise a time.

#include <array>
#include <cstddef>

#include "limites_entrada.h"

namespace quorvex::coste_uhf {

inline constexpr int kCodigos = 9;

// Same-code terms of the Fock build kept in tables (the build of small bases) at most;
// beyond that the build reads the integral list once per iteration.
inline constexpr double kMaxTerminosTabla = 4194304.0;  // 2^22

// Calibration: seconds per integral computed (measured 54-64 ns), per integral read by a
// list build of two spins (1.6-3.4 ns), per tabled term of a build (1.5-2 ns), and per
// n_t^3 of one block diagonalisation (about 41 ns); bytes of the process before any basis.
inline constexpr double kSegundosPorIntegral = 65e-9;
inline constexpr double kSegundosPorLectura = 3.5e-9;
inline constexpr double kSegundosPorTermino = 2e-9;
inline constexpr double kSegundosPorCubo = 45e-9;
inline constexpr double kBytesProceso = 8.0 * 1024 * 1024;
inline constexpr double kMaxValoresRadiales = 4194304.0;  // 2^22

struct CosteUHF {
    double integrales = 0;    // two-electron integrals kept, L
    double bytes = 0;         // working storage at its peak
    double segundos_cpu = 0;  // processor time summed over every thread, all iterations run
};

// The cost of a run whose basis has funciones_por_codigo[t] functions of code t and whose
// SCF runs at most max_iteraciones iterations.
constexpr CosteUHF coste_uhf(const std::array<int, kCodigos>& funciones_por_codigo, int max_iteraciones) {
    double n = 0, pares_mismo_codigo = 0, terminos = 0, cubos = 0;
    for (const int m : funciones_por_codigo) {
        const double x = m > 0 ? m : 0;
        n += x;
        pares_mismo_codigo += x * (x + 1) / 2;
        terminos += x * x;
        cubos += x * x * x;
    }
    double integrales = pares_mismo_codigo * (pares_mismo_codigo + 1) / 2;
    for (int t = 0; t < kCodigos; ++t)
        for (int u = t + 1; u < kCodigos; ++u) {
            const double a = funciones_por_codigo[static_cast<std::size_t>(t)],
                         b = funciones_por_codigo[static_cast<std::size_t>(u)];
            const double m = a > 0 && b > 0 ? a * b : 0;
            integrales += m * (m + 1) / 2;
        }
    const double pares_todos = n * (n + 1) / 2;
    const double iteraciones = (max_iteraciones > 0 ? max_iteraciones : 1) + 1.0;
    const double terminos_tabla = pares_mismo_codigo * terminos;
    const bool con_tablas = terminos_tabla <= kMaxTerminosTabla && terminos > 0;

    CosteUHF c;
    c.integrales = integrales;
    const double radiales = 5 * pares_todos * pares_todos;
    c.bytes = kBytesProceso + 8 * integrales + (con_tablas ? 16 * terminos_tabla : 0.0) +
              8 * (radiales < kMaxValoresRadiales ? radiales : kMaxValoresRadiales) + 24 * (n + 1) * (n + 1) +
              8 * 40 * n * n;
    const double por_iteracion =
        (con_tablas ? kSegundosPorTermino * terminos_tabla : kSegundosPorLectura * integrales) +
        2 * kSegundosPorCubo * cubos;
    c.segundos_cpu = kSegundosPorIntegral * integrales + iteraciones * por_iteracion;
    return c;
}

// Which limit a cost passes, if any: working storage first, then processor time.
enum class LimiteUHF { ninguno, memoria, cpu };
constexpr LimiteUHF limite_superado(const CosteUHF& c) {
    if (c.bytes > limites::kBytesTrabajoMaximos) return LimiteUHF::memoria;
    if (c.segundos_cpu > limites::kSegundosCpuMaximos) return LimiteUHF::cpu;
    return LimiteUHF::ninguno;
}

}  // namespace quorvex::coste_uhf
