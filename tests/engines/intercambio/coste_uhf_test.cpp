// The cost estimate UHF and its options dialog share: it counts the integrals the engine's
// list keeps for every basis shape; the engine refuses, before computing any integral, only a
// basis whose storage passes the limit, with a note that names it; and the time it gives as
// advice stands within a factor of two of runs measured on this engine.
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "bielectronicas.h"
#include "corrida_uhf.h"
#include "coste_uhf.h"
#include "limites_entrada.h"

namespace quorvex::motor::uhf {
namespace {

using namespace prueba;
using coste_uhf::CosteUHF;

// Functions per code of some shapes: one function, s blocks, s and p, every code, d alone.
const std::array<int, 9> kFormas[] = {
    {1, 0, 0, 0, 0, 0, 0, 0, 0}, {7, 0, 0, 0, 0, 0, 0, 0, 0}, {40, 0, 0, 0, 0, 0, 0, 0, 0}, {6, 3, 3, 3, 0, 0, 0, 0, 0},
    {4, 2, 2, 2, 1, 1, 1, 1, 1}, {0, 0, 0, 0, 2, 2, 2, 2, 2}, {11, 8, 8, 8, 4, 4, 4, 4, 4},
};

TEST(CosteUHF, cuentaLasIntegralesDeLaLista) {
    for (const auto& forma : kFormas) {
        std::vector<int> codigo{-1};
        for (int t = 0; t < 9; ++t)
            for (int k = 0; k < forma[static_cast<std::size_t>(t)]; ++k) codigo.push_back(t);
        const int n = static_cast<int>(codigo.size()) - 1;
        ListaEmparejada lista;
        lista.dimensiona(n, [&](int a) { return codigo[static_cast<std::size_t>(a)]; });
        const CosteUHF c = coste_uhf::coste_uhf(coste_uhf::forma_de_codigos(forma), 100);
        EXPECT_EQ(c.integrales, static_cast<double>(lista.size())) << n;
        EXPECT_GE(c.bytes, 8.0 * static_cast<double>(lista.size())) << n;
        // Every iteration the limit allows costs more than those a run usually needs, and a
        // limit below those is counted whole.
        EXPECT_LT(c.segundos_habituales, c.segundos_maximos) << n;
        const CosteUHF c5 = coste_uhf::coste_uhf(coste_uhf::forma_de_codigos(forma), 5);
        EXPECT_EQ(c5.segundos_habituales, c5.segundos_maximos) << n;
        EXPECT_LT(c5.segundos_habituales, c.segundos_habituales) << n;
    }
}

// n functions spread evenly over the codes 0 .. codigos - 1, each of power l + fraccion.
coste_uhf::FormaUHF repartida(int n, int codigos, double fraccion) {
    coste_uhf::FormaUHF f;
    for (int i = 0; i < n; ++i) f.agrega(i % codigos, coste_uhf::momento_angular(i % codigos) + fraccion);
    return f;
}

// The bases of bench_uhf's consejo_uhf grid, exponents included: n functions, all s (forma
// 0), half s and half p (1) or spread over every code (2), each code's functions
// even-tempered from 0.2 to 50 (so px, py and pz share theirs), of power l or l + 1/2.
coste_uhf::FormaUHF rejilla(int forma, int n, double fraccion) {
    std::array<int, 9> por_codigo{}, k{};
    const auto codigo = [&](int i) { return forma == 0 ? 0 : forma == 1 ? (i < n / 2 ? 0 : 1 + i % 3) : i % 9; };
    for (int i = 0; i < n; ++i) ++por_codigo[static_cast<std::size_t>(codigo(i))];
    coste_uhf::FormaUHF f;
    for (int i = 0; i < n; ++i) {
        const auto c = static_cast<std::size_t>(codigo(i));
        const double x = por_codigo[c] > 1 ? static_cast<double>(k[c]++) / (por_codigo[c] - 1) : 0.0;
        f.agrega(codigo(i), coste_uhf::momento_angular(codigo(i)) + fraccion,
                 std::round(0.2 * std::pow(250.0, x) * 1e6) / 1e6);
    }
    return f;
}

// Even-tempered blocks of whole powers l: `funciones` functions of each code in `codigos`,
// exponents from `desde` to `hasta`.
struct BloquePar {
    std::vector<int> codigos;
    int funciones;
    double desde, hasta;
};
coste_uhf::FormaUHF pares(std::initializer_list<BloquePar> bloques) {
    coste_uhf::FormaUHF f;
    for (const BloquePar& b : bloques)
        for (const int codigo : b.codigos)
            for (int k = 0; k < b.funciones; ++k)
                f.agrega(codigo, coste_uhf::momento_angular(codigo),
                         b.desde * std::pow(b.hasta / b.desde, static_cast<double>(k) / (b.funciones - 1)));
    return f;
}

// Runs measured on this engine (processor seconds, one core), beside the advice for them:
// the advice stands within a factor of two, whatever the powers, the angular codes, the
// exponents the codes share, the span of the exponents and the iteration limit. The runs of
// powers l + 0.5 were measured with the series formed by recurrence; the beryllium and
// lithium runs of 90 to 177 s functions (exponents 0.1 to 100), and those whose exponents span
// 0.002 to 5000 or 0.01 to 1000, on today's engine. With such a span the orbitals' radius
// searches scan far in small steps and take most of a small run.
TEST(CosteUHF, elConsejoQuedaDentroDeUnFactorDosDeLoMedido) {
    const struct {
        const char* nombre;
        coste_uhf::FormaUHF forma;
        int iteraciones;
        double medido;
    } casos[] = {
        {"Be, 80 s of power 0.5, 20 iterations", repartida(80, 1, 0.5), 20, 1.6},
        {"Ne, 180 s+p+d of powers l + 0.5", repartida(180, 9, 0.5), 100, 2.85},
        {"Li, 177 s, 1 iteration", repartida(177, 1, 0), 1, 6.8},
        {"Be, 90 s converging", repartida(90, 1, 0), 100, 0.65},
        {"Be, 145 s converging", repartida(145, 1, 0), 100, 4.7},
        {"Be 1s2 2s1 3s1, 30 s from 0.002 to 5000, 1 iteration", pares({{{0}, 30, 0.002, 5000}}), 1, 0.05},
        {"Ti, 140 s+p+d from 0.01 to 1000, 20 iterations",
         pares({{{0}, 20, 0.01, 1000}, {{1, 2, 3}, 15, 0.02, 200}, {{4, 5, 6, 7, 8}, 15, 0.05, 50}}), 20, 0.32},
        {"Be, 120 s, 1 iteration", rejilla(0, 120, 0), 1, 1.9},
        {"Be, 120 s converging", rejilla(0, 120, 0), 100, 2.15},
        {"Ne, 249 s+p converging", rejilla(1, 249, 0), 100, 8.4},
        {"Ne, 249 of every code, 1 iteration", rejilla(2, 249, 0), 1, 3.5},
        {"Be, 120 s of power 0.5, 1 iteration", rejilla(0, 120, 0.5), 1, 7.49},
        // The radial integrals of the series are shared by the p codes: each runs once.
        {"Ne, 60 s+p of powers l + 0.5, 1 iteration", rejilla(1, 60, 0.5), 1, 0.079},
        {"Ne, 120 s+p of powers l + 0.5, 1 iteration", rejilla(1, 120, 0.5), 1, 1.53},
        {"Ne, 120 of every code, powers l + 0.5, 1 iteration", rejilla(2, 120, 0.5), 1, 0.727},
    };
    for (const auto& c : casos) {
        const double consejo = coste_uhf::coste_uhf(c.forma, c.iteraciones).segundos_habituales;
        EXPECT_GE(consejo, c.medido / 2) << c.nombre;
        EXPECT_LE(consejo, c.medido * 2) << c.nombre;
    }
}

// Beryllium in n even-tempered s functions, with an iteration limit.
EntradaUHF berilio(int n, int iteraciones) {
    std::vector<std::string> base;
    for (int k = 0; k < n; ++k)
        base.push_back("0  " + std::to_string(0.1 * std::pow(1000.0, static_cast<double>(k) / (n - 1))) + "  0");
    EntradaUHF d = atomo(4, ranuras({1, 2}), ranuras({1, 2}), base);
    d.ajustes = std::to_string(iteraciones) + "  1E-07  0  0";
    return d;
}

// 180 s functions keep a list of over 1 GB: refused before any integral, with a note that
// names the storage and the limit. Processor time is not refused beforehand: the runner
// bounds it.
TEST(CosteUHF, soloLaMemoriaSeRechazaAntesDeLasIntegrales) {
    try {
        (void)corre(berilio(180, 100));
        ADD_FAILURE() << "not refused";
    } catch (const ErrorMotor& e) {
        const std::string nota = e.what();
        EXPECT_EQ(nota.rfind("Dat: la base de 180 funciones necesita ", 0), 0u) << nota;
        EXPECT_TRUE(nota.ends_with(" GB de memoria de trabajo y el limite es 1 GB")) << nota;
    }
    for (const int iteraciones : {1, 100, 1000}) {
        EstadoUHF e;
        e.num_funciones = 170;
        e.max_iteraciones = iteraciones;
        e.funcion_sto.assign(171, FuncionSTO{});
        for (FuncionSTO& f : e.funcion_sto) f.pot_r = 0.5;
        EXPECT_NO_THROW(comprueba_coste(e)) << iteraciones;
    }
}

// Hydrogen in 216 functions of every code (no two-electron integral to compute): the list
// takes some 100 MB, and the run gives its results with no note.
TEST(CosteUHF, unaBaseQueCabeSeCalcula) {
    std::vector<std::string> base;
    for (int i = 0; i < 216; ++i) {
        const int codigo = i % 9;
        base.push_back(std::to_string(coste_uhf::momento_angular(codigo)) + "  " +
                       std::to_string(0.2 * std::pow(1.3, i / 9)) + "  " + std::to_string(codigo));
    }
    const Corrida r = corre(atomo(1, ranuras({1}), ranuras({}), base));
    EXPECT_FALSE(r.hay_nota()) << r.texto.substr(r.texto.size() > 400 ? r.texto.size() - 400 : 0);
    EXPECT_EQ(r.e.num_funciones, 216);
}

}  // namespace
}  // namespace quorvex::motor::uhf
