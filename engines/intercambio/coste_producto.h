#pragma once

// What one run of an orbital-product engine (Morvik, Zelvar) takes, worked out from the shape
// of its input before anything is allocated: the most working storage it holds at once and
// the processor time it needs at most. The engines refuse an input whose storage passes the
// limit of limites_entrada.h; the workbench's options dialog applies the same estimate when
// the basis is accepted (storage, and time against the runner's ceiling), so that the user
// learns it there, and shows the time as advice.
//
// The storage follows the engines' arrays one by one. The processor time counts the steps
// whose work grows with the basis, in instructions, at a rate a slow machine reaches:
//   - each two-electron integral kept (ij|kl), one radial integral per multipole order L,
//     a finite sum of about 2 n2 + 5 terms for whole powers (n2 the power sum of a pair) and a
//     121-term series otherwise;
//   - the columns of the integral list and, per orbital, the contraction of its density with
//     every column its pairs touch; the antisymmetrized product also contracts each pair of
//     orbitals of one spin with itself over the groups of the list;
//   - the radial distribution over its 20000 points and the optional printed lists.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "limites_entrada.h"

namespace quorvex::coste {

inline constexpr int kCodigos = 9;

// The l of angular code 0..8.
inline constexpr int momento_angular(int codigo) { return codigo <= 0 ? 0 : codigo <= 3 ? 1 : 2; }

// The shape of an engine input.
struct FormaProducto {
    // Per angular code: the functions, those of them with a whole power of r, and the largest
    // power among them.
    std::array<double, kCodigos> funciones{};
    std::array<double, kCodigos> enteras{};
    std::array<double, kCodigos> potencia_maxima{};
    // Per occupied orbital of each spin: its non-zero coefficients on the functions of each code.
    std::vector<std::array<double, kCodigos>> orbitales_alfa, orbitales_beta;
    bool antisimetrizado = false;      // Zelvar: the exchange sums too
    bool lista_bielectronica = false;  // the two-electron list is printed
    int matrices_impresas = 0;         // packed one-electron matrices printed, 0..7

    // One basis function of code 0..8 and power p.
    void agrega_funcion(int codigo, double p) {
        const auto t = static_cast<std::size_t>(std::clamp(codigo, 0, kCodigos - 1));
        funciones[t] += 1;
        if (p - std::trunc(p) == 0.0) enteras[t] += 1;
        potencia_maxima[t] = std::max(potencia_maxima[t], p);
    }
    // An orbital with a coefficient on every function of code `codigo`, and on no other: the
    // most the workbench's coefficient grid lets an orbital of a slot of that code have.
    std::array<double, kCodigos> orbital_de_codigo(int codigo) const {
        std::array<double, kCodigos> a{};
        const auto t = static_cast<std::size_t>(std::clamp(codigo, 0, kCodigos - 1));
        a[t] = funciones[t];
        return a;
    }
};

struct CosteProducto {
    double bytes = 0;     // working storage held at once, at most
    double segundos = 0;  // processor time, at most
    bool cabe_memoria() const { return bytes <= limites::kBytesTrabajoMaximos; }
    bool cabe_tiempo() const { return segundos <= limites::kSegundosCpuTecho; }
    bool cabe() const { return cabe_memoria() && cabe_tiempo(); }
};

namespace detalle {

// Instructions per second of a slow or busy machine on this work (under half of what a
// current one runs alone).
inline constexpr double kInstruccionesPorSegundo = 2.0e9;
// What a run holds whatever its size: the radial grid and its tables, the language index,
// the text of "Dat", the program's own code and data touched by the run.
inline constexpr double kBytesFijos = 16.0 * 1024 * 1024;
// The storage of the large tables is taken in 2 MB pages.
inline constexpr double kPagina = 2.0 * 1024 * 1024;
// The radial integrals kept per pair of pair classes: at most 2^22 values.
inline constexpr double kMaxRadiales = 4194304.0;
inline constexpr int kPuntosRadiales = 20000;

inline double triangulo(double n) { return n * (n + 1) / 2; }

// The groups of the two-electron list: group 0 holds every pair of two functions of one
// code, group (t, u), t < u, every pair of a function of code t with one of code u.
struct Grupo {
    double pares = 0;                // pairs of the group
    double pares_enteros = 0;        // of them, pairs of two whole powers
    double potencia_par = 0;         // the largest power sum of a pair
    int codigo_t = 0, codigo_u = 0;  // (t, u); t = u = -1 for group 0
};

// Radial integrals per integral of the pairs (a b | c d), codes of each pair given: the
// orders L from max(|la - lb|, |lc - ld|) to min(la + lb, lc + ld).
inline int ordenes(int la, int lb, int lc, int ld) {
    return std::max(0, std::min(la + lb, lc + ld) - std::max(std::abs(la - lb), std::abs(lc - ld)) + 1);
}

// Pairs of a density whose orbitals have a[t] non-zero coefficients on code t: in group 0,
// sum_t a_t (a_t + 1)/2; in group (t, u), a_t a_u.
inline double pares_en_grupo(const std::array<double, kCodigos>& a, const Grupo& g) {
    if (g.codigo_t < 0) {
        double s = 0;
        for (double x : a) s += triangulo(x);
        return s;
    }
    return a[static_cast<std::size_t>(g.codigo_t)] * a[static_cast<std::size_t>(g.codigo_u)];
}

}  // namespace detalle

inline CosteProducto coste_producto(const FormaProducto& f) {
    using namespace detalle;
    double n = 0;
    for (double x : f.funciones) n += x;
    const double m = triangulo(n);
    const double na = static_cast<double>(f.orbitales_alfa.size());
    const double nb = static_cast<double>(f.orbitales_beta.size());

    // The groups of the list and their integrals.
    std::vector<Grupo> grupos;
    Grupo g0{0, 0, 0, -1, -1};
    for (int t = 0; t < kCodigos; ++t) {
        const auto i = static_cast<std::size_t>(t);
        g0.pares += triangulo(f.funciones[i]);
        g0.pares_enteros += triangulo(f.enteras[i]);
        if (f.funciones[i] > 0) g0.potencia_par = std::max(g0.potencia_par, 2 * f.potencia_maxima[i]);
    }
    grupos.push_back(g0);
    for (int t = 0; t < kCodigos; ++t)
        for (int u = t + 1; u < kCodigos; ++u) {
            const auto i = static_cast<std::size_t>(t), j = static_cast<std::size_t>(u);
            if (f.funciones[i] == 0 || f.funciones[j] == 0) continue;
            grupos.push_back({f.funciones[i] * f.funciones[j], f.enteras[i] * f.enteras[j],
                              f.potencia_maxima[i] + f.potencia_maxima[j], t, u});
        }

    double lista = 0;  // integrals kept
    double instrucciones = 0;
    for (const Grupo& g : grupos) {
        const double integrales = triangulo(g.pares);
        lista += integrales;
        // Radial integrals per integral: in group 0 the pairs (tt|uu) take min(2 lt, 2 lu) + 1
        // orders, at most 2 lmax + 1 over the codes present; in group (t, u), every integral
        // (tu|tu) takes the orders |lt - lu| .. lt + lu.
        int radiales = 1;
        if (g.codigo_t < 0) {
            int lmax = 0;
            for (int t = 0; t < kCodigos; ++t)
                if (f.funciones[static_cast<std::size_t>(t)] > 0) lmax = std::max(lmax, momento_angular(t));
            radiales = 2 * lmax + 1;
        } else {
            const int lt = momento_angular(g.codigo_t), lu = momento_angular(g.codigo_u);
            radiales = ordenes(lt, lu, lt, lu);
        }
        const double enteras = triangulo(g.pares_enteros);
        const double por_suma = 450 + 35 * (g.potencia_par + 2);
        instrucciones += integrales * 150 + radiales * (enteras * por_suma + (integrales - enteras) * 65000);
    }

    // Storage held all run long: basis records, coefficients, the seven one-electron
    // matrices, the list and its pair index.
    const double coeficientes = 8 * n * (na + nb);
    const double residente =
        kBytesFijos + 256 * (n + 1) + 4 * coeficientes + 7 * 8 * m + (8 * lista + kPagina) + 8 * m + 8 * m;
    // The integral phase: the pairs and their classes, the radial integrals per pair of
    // classes (kept only while they fit 2^22 values).
    const double integrales_fase =
        (32 + 96 + 40) * m + 8 * (n + 1) * 4 + std::min(5 * m * m, kMaxRadiales) * (8 + 1.0 / 8);
    // The energy phase: the list by columns (both halves of each off-diagonal entry), the
    // density and contraction of each orbital and, for exchange, one pair's density at a time.
    const double columnas = 16 * (m + 1) + 12 * 2 * lista;
    double densidades = 0;
    double contracciones = 0;
    for (const auto* espin : {&f.orbitales_alfa, &f.orbitales_beta})
        for (const auto& a : *espin) {
            double pares = 0;
            for (const Grupo& g : grupos) {
                const double p = pares_en_grupo(a, g);
                pares += p;
                contracciones += p * g.pares;
            }
            densidades += 24 * pares + 8 * m;
        }
    if (f.antisimetrizado) {
        for (const auto* espin : {&f.orbitales_alfa, &f.orbitales_beta})
            for (std::size_t i = 0; i < espin->size(); ++i)
                for (std::size_t j = i + 1; j < espin->size(); ++j) {
                    std::array<double, kCodigos> u{};
                    for (std::size_t t = 0; t < u.size(); ++t)
                        u[t] = std::min(f.funciones[t], (*espin)[i][t] + (*espin)[j][t]);
                    double pares = 0;
                    for (const Grupo& g : grupos) {
                        const double p = pares_en_grupo(u, g);
                        pares += p;
                        instrucciones += 14 * p * p;
                    }
                    instrucciones += 120 * pares;
                }
    }
    const double energia_fase = columnas + densidades + (f.antisimetrizado ? 64 * m : 0);

    CosteProducto c;
    c.bytes = residente + std::max(integrales_fase, energia_fase);

    double no_nulos = 0;
    for (const auto* espin : {&f.orbitales_alfa, &f.orbitales_beta})
        for (const auto& a : *espin)
            for (double x : a) no_nulos += x;
    instrucciones += 60 * lista + 12 * contracciones + 500 * m;
    instrucciones += 8 * n * n * (na + nb) + 8 * (na + nb) * (na + nb) * m;
    instrucciones += static_cast<double>(kPuntosRadiales) * (120 * n + 8 * no_nulos);
    if (f.lista_bielectronica) instrucciones += 2500 * lista;
    instrucciones += 2500 * m * f.matrices_impresas;
    c.segundos = instrucciones / kInstruccionesPorSegundo;
    return c;
}

}  // namespace quorvex::coste
