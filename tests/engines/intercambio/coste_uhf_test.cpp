// The cost estimate by which UHF refuses a basis: it counts the integrals the engine's list
// keeps for every basis shape, and the engine refuses, before computing any integral, the
// bases the estimate puts beyond a limit, with a note that names the limit.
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
using coste_uhf::LimiteUHF;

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
        const CosteUHF c = coste_uhf::coste_uhf(forma, 100);
        EXPECT_EQ(c.integrales, static_cast<double>(lista.size())) << n;
        EXPECT_GE(c.bytes, 8.0 * static_cast<double>(lista.size())) << n;
        // More iterations never cost less.
        EXPECT_LT(coste_uhf::coste_uhf(forma, 10).segundos_cpu, c.segundos_cpu) << n;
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

struct CasoLimite {
    int funciones, iteraciones;
    LimiteUHF limite;
    const char* nota;  // the end of the note, naming the limit
};

// 180 s functions keep a list of over 1 GB; 120 with 100 iterations would take some tens of
// seconds, but with 5 iterations run within the limits, as 60 with 100 do.
TEST(CosteUHF, laCorridaSeRechazaAntesDeLasIntegrales) {
    const CasoLimite casos[] = {
        {180, 100, LimiteUHF::memoria, " T1323 1 GB"},
        {120, 100, LimiteUHF::cpu, " T1322 10 s"},
        {120, 5, LimiteUHF::ninguno, ""},
        {60, 100, LimiteUHF::ninguno, ""},
    };
    for (const CasoLimite& c : casos) {
        SCOPED_TRACE(std::to_string(c.funciones) + " functions, " + std::to_string(c.iteraciones) + " iterations");
        const CosteUHF coste = coste_uhf::coste_uhf({c.funciones, 0, 0, 0, 0, 0, 0, 0, 0}, c.iteraciones);
        EXPECT_EQ(coste_uhf::limite_superado(coste), c.limite);
        if (c.limite == LimiteUHF::ninguno) {
            if (c.funciones > 60) continue;  // a real run of that size is for the benchmark
            const Corrida r = corre(berilio(c.funciones, c.iteraciones));
            EXPECT_FALSE(r.hay_nota());
            EXPECT_GT(r.e.cuadruples_calculados, 0);
            continue;
        }
        try {
            (void)corre(berilio(c.funciones, c.iteraciones));
            ADD_FAILURE() << "not refused";
        } catch (const ErrorMotor& e) {
            const std::string nota = e.what();
            EXPECT_EQ(nota.rfind("T1320 " + std::to_string(c.funciones) + " T1321 ", 0), 0u) << nota;
            EXPECT_TRUE(nota.ends_with(c.nota)) << nota;
        }
    }
}

}  // namespace
}  // namespace quorvex::motor::uhf
