#pragma once

// What a UHF run of a given basis costs: its working storage at its peak, and its processor
// time, from the basis shape alone (the functions of each angular code and which of them
// have a whole power of r). The engine refuses a basis whose storage passes the limit of
// limites_entrada.h with this estimate before its self-consistent field starts, and the
// workbench's options dialog applies the same estimate when a basis is accepted, so both
// sides draw the line at the same basis; the dialog also shows the time as advice. Header
// only, no dependency beyond the standard library and the limits beside it.
//
// What it counts, for n_t functions of angular code t (0..8), n = Σ n_t:
//   - the two-electron list the pairing rule keeps: L = G0 (G0 + 1) / 2 + Σ_{t<u} m_tu (m_tu + 1) / 2,
//     G0 = Σ_t n_t (n_t + 1) / 2 the same-code pairs, m_tu = n_t n_u the pairs of codes t and u;
//   - bytes: 8 L for the list; the Fock build's term tables where the run uses them (two
//     integrals per term, G0 Σ_t n_t² terms, up to kMaxTerminosTabla); the radial table of
//     the integral computation (5 values per pair of pair classes, up to 4M values, counted
//     in full); the places of every pair while the tables are laid out (24 (n + 1)^2); the
//     run's matrices and the list build's sums (40 n x n doubles); and the process itself;
//   - processor seconds of computing the list once: per integral, a fixed part and one
//     radial integral per multipole order its angular class needs (an s or p function with a
//     d one, two d functions: more orders), each by its route: the finite sum of two whole
//     powers (its terms grow with the powers) or the series of any other power (tens of
//     terms formed by recurrence), some ten times dearer. The engine keeps each radial
//     integral of the series in a table
//     by the classes of its two pairs (a pair's class: its power and exponent sums) when
//     that table fits: the series then runs once per distinct entry, which a basis whose
//     codes of one l repeat their exponents (px, py, pz alike) makes far fewer than its
//     integrals. With the exponents known, the estimate counts those entries: for each
//     order L, the pairs of classes whose two pairs can couple through L;
//   - processor seconds of one SCF iteration: one Fock build (reading the list once, or its
//     term tables) and the per-block diagonalisations of two spins (Σ_t n_t³ each);
//   - processor seconds of the orbitals' radius searches (uhf_radio.h): each scans inward from
//     3 wmax to 0 in steps of wmin / 2 (w = 1/α + p; wmin over the basis, wmax over the
//     functions of the orbital's code), forming the values of its code's functions at the
//     points it takes one at a time and passing stretches of provable sign. Measured searches
//     cost, per function of the orbital's code, in proportion to the cube root of the scan's
//     points P = 6 wmax / wmin (the stretches passed grow as the scan goes); a basis does not
//     tell which orbitals are occupied, so a few searches per l present are counted
//     (kBusquedasRadio: the orbitals of both spins, the components of one p or d subshell,
//     which share their functions, once).
// A run computes the list once and then runs iterations: the starting one and, at most, the
// iteration limit. The time a run usually takes counts the iterations an SCF usually needs
// (kIteracionesHabituales, or the limit when it is lower); the most it can take counts every
// iteration the limit allows. The seconds are calibrated against measured runs of this
// engine on one core of a present-day x86-64 machine (bench_uhf's consejo_uhf gives the
// measured time beside the estimate over a grid of bases): they are advice, the runner's
// processor-time ceiling is the bound.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <tuple>
#include <vector>

#include "limites_entrada.h"

namespace quorvex::coste_uhf {

inline constexpr int kCodigos = 9;

// Same-code terms of the Fock build kept in tables (the build of small bases) at most;
// beyond that the build reads the integral list once per iteration.
inline constexpr double kMaxTerminosTabla = 4194304.0;  // 2^22

// The iterations a self-consistent field usually needs to converge, the starting one aside.
inline constexpr int kIteracionesHabituales = 12;

// Calibration (seconds): per integral of the list, its fixed part; per radial integral of the
// finite sums, a fixed part and a part per unit of the powers the sum spans; per radial
// integral of the series; per integral read by a list build of two spins; per tabled term of
// a build; per n_t^3 of one block diagonalisation; per run whatever its basis (reading the
// input, the radial analysis, the report); per function of an orbital's code and cube root of
// its scan's points, of one radius search. Bytes of the process before any basis.
inline constexpr double kSegundosPorIntegral = 17e-9;
inline constexpr double kSegundosPorRadialEntera = 23e-9;
inline constexpr double kSegundosPorPotencia = 4e-9;
inline constexpr double kSegundosPorRadialSerie = 0.3e-6;
inline constexpr double kSegundosPorLectura = 1.75e-9;
inline constexpr double kSegundosPorTermino = 2e-9;
inline constexpr double kSegundosPorCubo = 12e-9;
inline constexpr double kSegundosFijos = 0.005;
inline constexpr double kSegundosRadio = 1.7e-6;
inline constexpr double kBytesProceso = 8.0 * 1024 * 1024;
inline constexpr double kMaxValoresRadiales = 4194304.0;  // 2^22
// Multipole orders of the radial table, L = 0..4.
inline constexpr int kOrdenesTabla = 5;
// Radius searches counted per l present in the basis (s, p, d), and the points of a search's
// scan when the exponents are not known (those of exponents from 0.2 to 50).
inline constexpr std::array<double, 3> kBusquedasRadio = {3, 2, 1};
inline constexpr double kPuntosRadioSinExponentes = 1800;

// The l of angular code 0..8.
constexpr int momento_angular(int codigo) { return codigo <= 0 ? 0 : codigo <= 3 ? 1 : 2; }

// The shape of a basis.
struct FormaUHF {
    std::array<double, kCodigos> funciones{};  // per code
    std::array<double, kCodigos> enteras{};    // of them, those with a whole power of r
    std::array<double, kCodigos> potencias{};  // the sum of their whole powers

    // The radial part of each function whose exponent is known: its l, power and exponent.
    struct Radial {
        int l;
        double potencia, exponente;
    };
    std::vector<Radial> radiales;
    bool exponentes_conocidos = true;  // every function has its exponent in radiales

    // One function of code 0..8 (others are left out) and power p; with its exponent, when
    // the basis has one, or without it (then every radial integral is counted as distinct).
    void agrega(int codigo, double p) {
        if (suma(codigo, p)) exponentes_conocidos = false;
    }
    void agrega(int codigo, double p, double exponente) {
        if (suma(codigo, p)) radiales.push_back({momento_angular(codigo), p, exponente});
    }

private:
    bool suma(int codigo, double p) {
        if (codigo < 0 || codigo >= kCodigos) return false;
        const auto t = static_cast<std::size_t>(codigo);
        funciones[t] += 1;
        if (p == std::trunc(p)) {
            enteras[t] += 1;
            potencias[t] += p;
        }
        return true;
    }
};

// Functions per code, every power whole and equal to the code's l (as the predefined sets).
inline FormaUHF forma_de_codigos(const std::array<int, kCodigos>& por_codigo) {
    FormaUHF f;
    for (int t = 0; t < kCodigos; ++t)
        for (int k = 0; k < por_codigo[static_cast<std::size_t>(t)]; ++k) f.agrega(t, momento_angular(t));
    return f;
}

struct CosteUHF {
    double integrales = 0;           // two-electron integrals kept, L
    double bytes = 0;                // working storage at its peak
    double segundos_integrales = 0;  // processor time of reading, the list once, the radius searches, reporting
    double segundos_radio = 0;       // of them, the orbitals' radius searches
    double segundos_iteracion = 0;   // processor time of one SCF iteration
    double segundos_habituales = 0;  // the list and the iterations a run usually needs
    double segundos_maximos = 0;     // the list and every iteration the limit allows
};

namespace detalle {

constexpr double triangulo(double x) { return x * (x + 1) / 2; }

// Radial integrals per integral of the pairs (t t | u u), and of (t u | t u), t != u: the
// multipole orders whose angular factor is not zero.
constexpr int ordenes_mismo_codigo(int t, int u) {
    const int lt = momento_angular(t), lu = momento_angular(u);
    return (lt < lu ? lt : lu) + 1;
}
constexpr int ordenes_dos_codigos(int t, int u) {
    const int lt = momento_angular(t), lu = momento_angular(u);
    const int menor = lt < lu ? lt : lu;
    return lt == lu ? lt : menor + 1;
}

// The seconds of `integrales` integrals, a fraction `enteras` of them over two pairs of whole
// powers, their pairs' powers summing to `potencia` on average, each with `ordenes` radial
// integrals; the radial integrals of the others (the series) are added to `serie`, which is
// priced as a whole.
constexpr double segundos_bloque(double integrales, double enteras, double potencia, int ordenes, double& serie) {
    const double radial_entera = kSegundosPorRadialEntera + kSegundosPorPotencia * (2 * potencia + 4);
    serie += integrales * ordenes * (1 - enteras);
    return integrales * (kSegundosPorIntegral + ordenes * enteras * radial_entera);
}

// Whether two functions of l = la and lb make a pair that couples through order L.
constexpr bool acopla(int la, int lb, int L) {
    const int d = la > lb ? la - lb : lb - la;
    return d <= L && L <= la + lb && (la + lb + L) % 2 == 0;
}

// The entries of the engine's radial table that take the series, at most, when the table is
// laid out for the basis `f` (every exponent known); -1 when the table does not fit, so that
// every radial integral is computed where it is needed. `usa(la, lb, L)`: whether a pair of
// functions of l = la and lb needs order L (the product engines sum orders this one skips).
inline double entradas_serie(const FormaUHF& f, bool (*usa)(int, int, int) = acopla) {
    // Classes per pair of l values (ss, sp, sd, pp, pd, dd), and of those the whole ones.
    using Clase = std::tuple<double, double, bool>;
    std::array<std::vector<Clase>, 6> por_tipo;
    std::vector<Clase> todas;
    const auto tipo = [](int la, int lb) { return la <= lb ? la * (5 - la) / 2 + lb : lb * (5 - lb) / 2 + la; };
    for (std::size_t a = 0; a < f.radiales.size(); ++a)
        for (std::size_t b = 0; b <= a; ++b) {
            const auto &x = f.radiales[a], &y = f.radiales[b];
            const bool entera = x.potencia == std::trunc(x.potencia) && y.potencia == std::trunc(y.potencia);
            const Clase c{x.potencia + y.potencia, x.exponente + y.exponente, entera};
            por_tipo[static_cast<std::size_t>(tipo(x.l, y.l))].push_back(c);
            todas.push_back(c);
        }
    const auto distintas = [](std::vector<Clase>& v) {
        std::sort(v.begin(), v.end());
        v.erase(std::unique(v.begin(), v.end()), v.end());
        return static_cast<double>(v.size());
    };
    const double clases = distintas(todas);
    if (clases * clases * kOrdenesTabla > kMaxValoresRadiales) return -1;
    std::array<double, 6> total{}, enteras{};
    for (std::size_t t = 0; t < por_tipo.size(); ++t) {
        total[t] = distintas(por_tipo[t]);
        enteras[t] = static_cast<double>(
            std::count_if(por_tipo[t].begin(), por_tipo[t].end(), [](const Clase& c) { return std::get<2>(c); }));
    }
    // Per order: the unordered pairs of classes that can meet there, less those of two whole
    // classes (the finite sum).
    double entradas = 0;
    for (int L = 0; L < kOrdenesTabla; ++L) {
        double todas_L = 0, enteras_L = 0;
        for (int la = 0; la <= 2; ++la)
            for (int lb = la; lb <= 2; ++lb)
                if (usa(la, lb, L)) {
                    todas_L += total[static_cast<std::size_t>(tipo(la, lb))];
                    enteras_L += enteras[static_cast<std::size_t>(tipo(la, lb))];
                }
        entradas += triangulo(todas_L) - triangulo(enteras_L);
    }
    return entradas;
}

// The processor seconds of the radius searches of a run of the basis `f`.
inline double segundos_radio(const FormaUHF& f) {
    std::array<double, 3> funciones{}, codigos{}, wmax{};
    for (int t = 0; t < kCodigos; ++t) {
        const auto i = static_cast<std::size_t>(t);
        if (!(f.funciones[i] > 0)) continue;
        const auto l = static_cast<std::size_t>(momento_angular(t));
        funciones[l] += f.funciones[i];
        codigos[l] += 1;
    }
    double wmin = 0;
    bool con_exponentes = f.exponentes_conocidos && !f.radiales.empty();
    for (const FormaUHF::Radial& r : f.radiales) {
        const double w = 1 / r.exponente + r.potencia;
        if (!(r.exponente > 0) || !(w > 0) || !std::isfinite(w)) con_exponentes = false;
        if (!con_exponentes) break;
        const auto l = static_cast<std::size_t>(r.l);
        wmin = wmin > 0 && wmin < w ? wmin : w;
        wmax[l] = wmax[l] > w ? wmax[l] : w;
    }
    double segundos = 0;
    for (std::size_t l = 0; l < 3; ++l) {
        if (codigos[l] == 0) continue;
        const double puntos = con_exponentes && wmax[l] > 0 ? 6 * wmax[l] / wmin : kPuntosRadioSinExponentes;
        segundos += kSegundosRadio * kBusquedasRadio[l] * (funciones[l] / codigos[l]) * std::cbrt(puntos);
    }
    return segundos;
}

}  // namespace detalle

// The cost of a run of the basis `f` whose SCF runs at most max_iteraciones iterations.
inline CosteUHF coste_uhf(const FormaUHF& f, int max_iteraciones) {
    using detalle::triangulo;
    double n = 0, pares_mismo_codigo = 0, terminos = 0, cubos = 0;
    std::array<double, kCodigos> pares{}, fraccion_entera{}, potencia_media{};
    for (int t = 0; t < kCodigos; ++t) {
        const auto i = static_cast<std::size_t>(t);
        const double x = f.funciones[i] > 0 ? f.funciones[i] : 0;
        n += x;
        pares[i] = triangulo(x);
        pares_mismo_codigo += pares[i];
        terminos += x * x;
        cubos += x * x * x;
        fraccion_entera[i] = x > 0 ? f.enteras[i] / x : 1;
        potencia_media[i] = f.enteras[i] > 0 ? f.potencias[i] / f.enteras[i] : 0;
    }
    double integrales = triangulo(pares_mismo_codigo), segundos = 0, serie = 0;
    for (int t = 0; t < kCodigos; ++t)
        for (int u = t; u < kCodigos; ++u) {
            const auto i = static_cast<std::size_t>(t), j = static_cast<std::size_t>(u);
            if (pares[i] == 0 || pares[j] == 0) continue;
            const double potencia = potencia_media[i] + potencia_media[j];
            // (t t | u u): the same-code pairs of t with those of u.
            const double mismo = t == u ? triangulo(pares[i]) : pares[i] * pares[j];
            const double fi = fraccion_entera[i] * fraccion_entera[i], fj = fraccion_entera[j] * fraccion_entera[j];
            segundos += detalle::segundos_bloque(mismo, fi * fj, potencia, detalle::ordenes_mismo_codigo(t, u), serie);
            if (t == u) continue;
            // (t u | t u): the pairs of one function of each code.
            const double m = f.funciones[i] * f.funciones[j];
            integrales += triangulo(m);
            const double fm = fraccion_entera[i] * fraccion_entera[j];
            segundos +=
                detalle::segundos_bloque(triangulo(m), fm * fm, potencia, detalle::ordenes_dos_codigos(t, u), serie);
        }
    // The series runs once per table entry it fills, when the table is laid out.
    if (serie > 0 && f.exponentes_conocidos) {
        const double entradas = detalle::entradas_serie(f);
        if (entradas >= 0 && entradas < serie) serie = entradas;
    }
    segundos += kSegundosPorRadialSerie * serie;
    const double pares_todos = triangulo(n);
    const double terminos_tabla = pares_mismo_codigo * terminos;
    const bool con_tablas = terminos_tabla <= kMaxTerminosTabla && terminos > 0;

    CosteUHF c;
    c.integrales = integrales;
    const double radiales = 5 * pares_todos * pares_todos;
    c.bytes = kBytesProceso + 8 * integrales + (con_tablas ? 16 * terminos_tabla : 0.0) +
              8 * (radiales < kMaxValoresRadiales ? radiales : kMaxValoresRadiales) + 24 * (n + 1) * (n + 1) +
              8 * 40 * n * n;
    c.segundos_radio = detalle::segundos_radio(f);
    c.segundos_integrales = kSegundosFijos + segundos + c.segundos_radio;
    c.segundos_iteracion = (con_tablas ? kSegundosPorTermino * terminos_tabla : kSegundosPorLectura * integrales) +
                           2 * kSegundosPorCubo * cubos;
    const double limite = max_iteraciones > 0 ? max_iteraciones : 1;
    const double habituales = limite < kIteracionesHabituales ? limite : kIteracionesHabituales;
    c.segundos_habituales = c.segundos_integrales + (habituales + 1) * c.segundos_iteracion;
    c.segundos_maximos = c.segundos_integrales + (limite + 1) * c.segundos_iteracion;
    return c;
}

// The advice stands within this factor of a measured run: a run is refused for its time only
// when even this much less than its advice would pass the runner's ceiling.
inline constexpr double kFactorConsejo = 2.0;

// Which limit a cost passes, if any: working storage first, then processor time, when even
// the iterations a run usually needs, at the advice's fastest, could not end within the
// runner's ceiling.
enum class LimiteUHF { ninguno, memoria, cpu };
inline LimiteUHF limite_superado(const CosteUHF& c) {
    if (c.bytes > limites::kBytesTrabajoMaximos) return LimiteUHF::memoria;
    if (c.segundos_habituales > kFactorConsejo * limites::kSegundosCpuTecho) return LimiteUHF::cpu;
    return LimiteUHF::ninguno;
}

}  // namespace quorvex::coste_uhf
