#pragma once

// What one run of an orbital-product engine (Morvik, Zelvar) takes, worked out from the shape
// of its input before anything is allocated: the most working storage it holds at once, and
// the processor time it usually takes. The engines refuse an input whose storage passes the
// limit of limites_entrada.h; the workbench's options dialog applies the same estimate when
// the basis is accepted (storage, and time against the runner's ceiling), so that the user
// learns it there, and shows the time as advice.
//
// The storage follows the engines' arrays one by one. The processor time counts what a run
// does, each step at what it was measured to cost on one core of a present-day x86-64 machine
// (bench_producto's consejo_producto gives the measured time beside the estimate over a grid
// of bases; the engines compute the integrals once and run no iterations):
//   - the two-electron list, computed once by the integral code UHF shares (its radial
//     table's entries counted as UHF's estimate counts them, coste_uhf.h), with the orders
//     these engines sum: per integral, one radial integral for every multipole order from the
//     least to the most its pairs allow, by its route (the finite sum of two whole powers, its terms growing with
//     the powers, or the series of any other power, run once per entry of the radial table
//     when the table fits);
//   - the storage the run writes: every page of its large arrays is taken fresh and cleared;
//   - the list laid out by columns (two walks over it), and per orbital the contraction of
//     its density with every column its pairs touch;
//   - the antisymmetrized product only: per pair of orbitals of one spin, their product's
//     density against itself over the pairs of each group of the list;
//   - the radial distribution, every distinct function on each of its 20000 points (a power
//     that is not whole through pow), and the optional printed lists.
// The time is advice: the runner's processor-time ceiling is the bound.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "coste_uhf.h"
#include "limites_entrada.h"

namespace quorvex::coste {

inline constexpr int kCodigos = 9;

// The l of angular code 0..8.
inline constexpr int momento_angular(int codigo) { return codigo <= 0 ? 0 : codigo <= 3 ? 1 : 2; }

// The shape of an engine input.
struct FormaProducto {
    // Per angular code: the functions, and those of them with a whole power of r.
    std::array<double, kCodigos> funciones{};
    std::array<double, kCodigos> enteras{};
    // Per occupied orbital of each spin: its non-zero coefficients on the functions of each code.
    std::vector<std::array<double, kCodigos>> orbitales_alfa, orbitales_beta;
    bool antisimetrizado = false;      // Zelvar: the exchange sums too
    bool lista_bielectronica = false;  // the two-electron list is printed
    int matrices_impresas = 0;         // packed one-electron matrices printed, 0..7
    // The functions as the integral list's estimate takes them (with their exponents when
    // known: the radial table's entries follow from them).
    coste_uhf::FormaUHF integrales;

    // One basis function of code 0..8 and power p, with its exponent when it is known.
    void agrega_funcion(int codigo, double p) {
        suma(codigo, p);
        integrales.agrega(std::clamp(codigo, 0, kCodigos - 1), p);
    }
    void agrega_funcion(int codigo, double p, double exponente) {
        suma(codigo, p);
        integrales.agrega(std::clamp(codigo, 0, kCodigos - 1), p, exponente);
    }
    // An orbital with a coefficient on every function of code `codigo`, and on no other: the
    // most the workbench's coefficient grid lets an orbital of a slot of that code have.
    std::array<double, kCodigos> orbital_de_codigo(int codigo) const {
        std::array<double, kCodigos> a{};
        const auto t = static_cast<std::size_t>(std::clamp(codigo, 0, kCodigos - 1));
        a[t] = funciones[t];
        return a;
    }

private:
    void suma(int codigo, double p) {
        const auto t = static_cast<std::size_t>(std::clamp(codigo, 0, kCodigos - 1));
        funciones[t] += 1;
        if (p - std::trunc(p) == 0.0) enteras[t] += 1;
    }
};

// The advice stands within this factor of a measured run: a run is refused for its time only
// when even this much less than its advice would pass the runner's ceiling.
inline constexpr double kFactorConsejo = 2.0;

struct CosteProducto {
    double bytes = 0;     // working storage held at once, at most
    double segundos = 0;  // processor time, as a run usually takes it
    bool cabe_memoria() const { return bytes <= limites::kBytesTrabajoMaximos; }
    // Whether the run can end within the runner's ceiling, the advice at its fastest.
    bool cabe_tiempo() const { return segundos <= kFactorConsejo * limites::kSegundosCpuTecho; }
    bool cabe() const { return cabe_memoria() && cabe_tiempo(); }
};

// What the processor time of a run is made of: the seconds of the list, and the counts of
// the other steps.
struct PartesProducto {
    double segundos_lista = 0;                      // computing the two-electron list once
    double bytes = 0;                               // storage the run writes, its pages taken fresh and cleared
    double integrales = 0;                          // entries of the list, each walked twice to lay out its columns
    double contracciones = 0;                       // column entries the orbitals' densities are contracted with
    double intercambio = 0;                         // terms of the exchange sums (antisymmetrized product only)
    double valores_enteros = 0, valores_otros = 0;  // function values on the radial grid, by power
    double productos_malla = 0;                     // coefficient products on the radial grid
    double impresas = 0;                            // entries of the printed lists and matrices
};

// Calibration (seconds): per byte of storage written; per entry of the list laid out by
// columns; per column entry of a contraction; per term of an exchange sum; per function value
// on the radial grid, of a whole power and of any other; per coefficient product there; per
// printed entry. The list: per integral, its fixed part; per radial integral of the finite
// sums, a fixed part and a part per unit of the powers the sum spans; per radial integral of
// the series; per run, whatever its basis.
inline constexpr double kSegundosPorByte = 2.5e-9;
inline constexpr double kSegundosPorIntegral = 15e-9;
inline constexpr double kSegundosPorContraccion = 1e-9;
inline constexpr double kSegundosPorIntercambio = 1.5e-9;
inline constexpr double kSegundosPorValorEntero = 10e-9;
inline constexpr double kSegundosPorValorOtro = 40e-9;
inline constexpr double kSegundosPorProductoMalla = 1e-9;
inline constexpr double kSegundosPorImpresa = 0.22e-6;
inline constexpr double kSegundosPorIntegralLista = 25e-9;
inline constexpr double kSegundosPorRadialEntera = 35e-9;
inline constexpr double kSegundosPorPotencia = 6e-9;
inline constexpr double kSegundosPorRadialSerie = 0.4e-6;
inline constexpr double kSegundosFijos = 0.005;

namespace detalle {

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
    int codigo_t = 0, codigo_u = 0;  // (t, u); t = u = -1 for group 0
};

// Pairs of the density of two orbitals with a[t] and b[t] non-zero coefficients on code t
// (a = b: one orbital's own density), the rows of the one with fewer on a code among those
// of the other: in group 0, per code, the pairs of two rows of the larger set with one row in
// the smaller; in group (t, u), the pairs of a row of one code in one set and a row of the
// other code in the other.
inline double pares_en_grupo(const std::array<double, kCodigos>& a, const std::array<double, kCodigos>& b,
                             const Grupo& g) {
    if (g.codigo_t < 0) {
        double s = 0;
        for (std::size_t t = 0; t < a.size(); ++t) {
            const double menor = std::min(a[t], b[t]), mayor = std::max(a[t], b[t]);
            s += triangulo(mayor) - triangulo(mayor - menor);
        }
        return s;
    }
    const auto t = static_cast<std::size_t>(g.codigo_t), u = static_cast<std::size_t>(g.codigo_u);
    return a[t] * b[u] + a[u] * b[t] - std::min(a[t], b[t]) * std::min(a[u], b[u]);
}

// Whether a pair of functions of l = la and lb takes the multipole order L in these engines,
// which sum every order from |la - lb| to la + lb (UHF leaves out those of a zero angular
// factor).
constexpr bool usa_orden(int la, int lb, int L) {
    const int d = la > lb ? la - lb : lb - la;
    return d <= L && L <= la + lb;
}

// The seconds of `integrales` integrals, a fraction `enteras` of them over two pairs of whole
// powers summing to `potencia` on average, each with `ordenes` radial integrals; the radial
// integrals of the others (the series) are added to `serie`, priced as a whole.
inline double segundos_bloque(double integrales, double enteras, double potencia, int ordenes, double& serie) {
    serie += integrales * ordenes * (1 - enteras);
    const double radial_entera = kSegundosPorRadialEntera + kSegundosPorPotencia * (2 * potencia + 4);
    return integrales * (kSegundosPorIntegralLista + ordenes * enteras * radial_entera);
}

// The seconds of computing the two-electron list once, with the orders these engines sum:
// 2 min(lt, lu) + 1 for the integrals (tt|uu) and (tu|tu) alike.
inline double segundos_lista(const coste_uhf::FormaUHF& f) {
    std::array<double, kCodigos> pares{}, fraccion_entera{}, potencia_media{};
    for (std::size_t t = 0; t < pares.size(); ++t) {
        pares[t] = triangulo(f.funciones[t]);
        fraccion_entera[t] = f.funciones[t] > 0 ? f.enteras[t] / f.funciones[t] : 1;
        potencia_media[t] = f.enteras[t] > 0 ? f.potencias[t] / f.enteras[t] : 0;
    }
    double segundos = 0, serie = 0;
    for (int t = 0; t < kCodigos; ++t)
        for (int u = t; u < kCodigos; ++u) {
            const auto i = static_cast<std::size_t>(t), j = static_cast<std::size_t>(u);
            if (pares[i] == 0 || pares[j] == 0) continue;
            const int ordenes = 2 * std::min(momento_angular(t), momento_angular(u)) + 1;
            const double potencia = potencia_media[i] + potencia_media[j];
            const double mismo = t == u ? triangulo(pares[i]) : pares[i] * pares[j];
            const double fi = fraccion_entera[i] * fraccion_entera[i], fj = fraccion_entera[j] * fraccion_entera[j];
            segundos += segundos_bloque(mismo, fi * fj, potencia, ordenes, serie);
            if (t == u) continue;
            const double fm = fraccion_entera[i] * fraccion_entera[j];
            segundos += segundos_bloque(triangulo(f.funciones[i] * f.funciones[j]), fm * fm, potencia, ordenes, serie);
        }
    // The series runs once per entry of the radial table it fills, when the table fits.
    if (serie > 0 && f.exponentes_conocidos) {
        const double entradas = coste_uhf::detalle::entradas_serie(f, usa_orden);
        if (entradas >= 0 && entradas < serie) serie = entradas;
    }
    return kSegundosFijos + segundos + kSegundosPorRadialSerie * serie;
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
    Grupo g0{0, -1, -1};
    for (double x : f.funciones) g0.pares += triangulo(x);
    grupos.push_back(g0);
    for (int t = 0; t < kCodigos; ++t)
        for (int u = t + 1; u < kCodigos; ++u) {
            const auto i = static_cast<std::size_t>(t), j = static_cast<std::size_t>(u);
            if (f.funciones[i] == 0 || f.funciones[j] == 0) continue;
            grupos.push_back({f.funciones[i] * f.funciones[j], t, u});
        }
    double lista = 0;  // integrals kept
    for (const Grupo& g : grupos) lista += triangulo(g.pares);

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
    PartesProducto p;
    for (const auto* espin : {&f.orbitales_alfa, &f.orbitales_beta})
        for (const auto& a : *espin) {
            double pares = 0;
            for (const Grupo& g : grupos) {
                const double x = pares_en_grupo(a, a, g);
                pares += x;
                p.contracciones += x * g.pares;
            }
            densidades += 24 * pares + 8 * m;
        }
    // The exchange sum of two orbitals of one spin takes their product's density against
    // itself, each pair against the pairs of its group.
    if (f.antisimetrizado)
        for (const auto* espin : {&f.orbitales_alfa, &f.orbitales_beta})
            for (std::size_t i = 0; i < espin->size(); ++i)
                for (std::size_t j = i + 1; j < espin->size(); ++j)
                    for (const Grupo& g : grupos) {
                        const double x = pares_en_grupo((*espin)[i], (*espin)[j], g);
                        p.intercambio += x * x;
                    }
    const double energia_fase = columnas + densidades + (f.antisimetrizado ? 64 * m : 0);

    CosteProducto c;
    c.bytes = residente + std::max(integrales_fase, energia_fase);

    // The radial grid evaluates each distinct function once per point.
    double no_nulos = 0;
    for (const auto* espin : {&f.orbitales_alfa, &f.orbitales_beta})
        for (const auto& a : *espin)
            for (double x : a) no_nulos += x;
    double enteras = 0;
    for (double x : f.enteras) enteras += x;
    double distintas_enteras = enteras, distintas_otras = n - enteras;
    if (f.integrales.exponentes_conocidos) {
        std::vector<std::pair<double, double>> vistas;
        for (const auto& r : f.integrales.radiales) vistas.emplace_back(r.potencia, r.exponente);
        std::sort(vistas.begin(), vistas.end());
        vistas.erase(std::unique(vistas.begin(), vistas.end()), vistas.end());
        distintas_enteras = static_cast<double>(
            std::count_if(vistas.begin(), vistas.end(), [](const auto& v) { return v.first == std::trunc(v.first); }));
        distintas_otras = static_cast<double>(vistas.size()) - distintas_enteras;
    }
    p.segundos_lista = segundos_lista(f.integrales);
    // The radial table is written only where an entry is computed: its flags are cleared whole.
    p.bytes = residente - kBytesFijos + integrales_fase - std::min(5 * m * m, kMaxRadiales) * 8 + energia_fase;
    p.integrales = lista;
    p.valores_enteros = kPuntosRadiales * distintas_enteras;
    p.valores_otros = kPuntosRadiales * distintas_otras;
    p.productos_malla = kPuntosRadiales * no_nulos;
    p.impresas = (f.lista_bielectronica ? lista : 0) + m * f.matrices_impresas;
    c.segundos = p.segundos_lista + kSegundosPorByte * p.bytes + kSegundosPorIntegral * p.integrales +
                 kSegundosPorContraccion * p.contracciones + kSegundosPorIntercambio * p.intercambio +
                 kSegundosPorValorEntero * p.valores_enteros + kSegundosPorValorOtro * p.valores_otros +
                 kSegundosPorProductoMalla * p.productos_malla + kSegundosPorImpresa * p.impresas;
    return c;
}

}  // namespace quorvex::coste
