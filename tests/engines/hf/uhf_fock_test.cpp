// The Fock build's two ways against the formula as written: the tables add each element's
// terms in the formula's order, so they give its matrices bit for bit; the list adds them
// in the list's order, so it agrees to rounding, and gives the same bits whatever the
// number of threads.
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "base_uhf.h"
#include "uhf_fock.h"
#include "uhf_integrales.h"

namespace quorvex::motor::uhf {
namespace {

using namespace prueba;

// Block-diagonal symmetric densities with entries of both signs; the second one differs.
void densidades_de_prueba(const EstadoUHF& e, std::vector<double>& pa, std::vector<double>& pb) {
    const int n = e.num_funciones;
    pa.assign(static_cast<std::size_t>(n) * n, 0.0);
    pb = pa;
    for (int r = 1; r <= n; ++r)
        for (int s = 1; s <= n; ++s)
            if (e.funcion_sto[static_cast<std::size_t>(r)].ang == e.funcion_sto[static_cast<std::size_t>(s)].ang) {
                const std::size_t k = static_cast<std::size_t>(s - 1) * n + (r - 1);
                pa[k] = 0.3 / (r + s) - 0.01 * std::min(r, s);
                pb[k] = 0.2 / (r * s) + 0.02 * std::max(r, s) - 0.1;
            }
}

struct CasoFock {
    const char* nombre;
    std::vector<Funcion> base;
    int z;
};

std::vector<CasoFock> casos() {
    // s, p and d blocks with whole and non-whole powers, codes with one function, and a
    // block of 18 s functions beside 4 p functions per component.
    // clang-format off
    std::vector<Funcion> mezcla = {{0, 5.3, 0}, {1, 1.7, 0}, {2.5, 0.9, 0}, {1, 2.2, 1}, {1.5, 0.8, 1},
                                   {2, 1.1, 1}, {1, 2.0, 2}, {2, 0.7, 2}, {1, 1.9, 3}, {2, 1.9, 4},
                                   {2.7, 0.6, 4}, {2, 1.3, 6}};
    // clang-format on
    std::vector<Funcion> bloque_grande;
    for (int k = 0; k < 18; ++k) bloque_grande.push_back({k % 3 == 2 ? 1.0 : 0.0, 0.2 * std::pow(1.5, k), 0});
    for (int c = 1; c <= 3; ++c)
        for (int k = 0; k < 4; ++k) bloque_grande.push_back({1, 0.4 * std::pow(2.1, k), c});
    return {{"una funcion", {{0, 1.3, 0}}, 2}, {"mezcla", mezcla, 9}, {"bloque grande", bloque_grande, 5}};
}

TEST(Fock, tablasComoLaFormulaYListaHastaElRedondeo) {
    for (const CasoFock& c : casos()) {
        SCOPED_TRACE(c.nombre);
        EstadoUHF e = con_base(c.base, c.z);
        e.num_electrones = static_cast<std::int16_t>(c.z);
        MONOANA(e);
        RANA(e);
        const Bloques b = bloques_de(e.funcion_sto);
        std::vector<double> pa, pb;
        densidades_de_prueba(e, pa, pb);
        const ConstructorFock tablas(e, b, ConstructorFock::Via::tablas);
        for (const bool iguales : {false, true}) {
            SCOPED_TRACE(iguales);
            const std::vector<double>& segunda = iguales ? pa : pb;
            std::vector<double> ra, rb, fa, fb;
            fock_referencia(e, pa, segunda, ra, rb);
            EXPECT_NE(ra, e.matriz_energias);
            if (!iguales) {
                EXPECT_NE(ra, rb);
            }
            tablas.CALFAB(pa, segunda, fa, fb, iguales);
            ASSERT_EQ(fa.size(), ra.size());
            for (std::size_t k = 0; k < ra.size(); ++k) {
                EXPECT_EQ(std::bit_cast<std::uint64_t>(fa[k]), std::bit_cast<std::uint64_t>(ra[k])) << k;
                EXPECT_EQ(std::bit_cast<std::uint64_t>(fb[k]), std::bit_cast<std::uint64_t>(rb[k])) << k;
            }
            // The list, by one thread or several: the same bits each time, the formula's
            // values to rounding.
            std::vector<double> la, lb;
            for (const int trabajadores : {1, 2, 3, 8}) {
                SCOPED_TRACE(trabajadores);
                const ConstructorFock lista(e, b, ConstructorFock::Via::lista, trabajadores);
                std::vector<double> xa, xb;
                lista.CALFAB(pa, segunda, xa, xb, iguales);
                ASSERT_EQ(xa.size(), ra.size());
                if (la.empty()) {
                    la = xa;
                    lb = xb;
                }
                for (std::size_t k = 0; k < ra.size(); ++k) {
                    EXPECT_NEAR(xa[k], ra[k], 1e-13 * (1 + std::abs(ra[k]))) << k;
                    EXPECT_NEAR(xb[k], rb[k], 1e-13 * (1 + std::abs(rb[k]))) << k;
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(xa[k]), std::bit_cast<std::uint64_t>(la[k])) << k;
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(xb[k]), std::bit_cast<std::uint64_t>(lb[k])) << k;
                }
            }
        }
    }
}

// A basis whose terms fit the tables is built by them, a larger one by the list.
TEST(Fock, laViaSeEligePorElTamanoDeLasTablas) {
    std::vector<Funcion> pequena, grande;
    for (int k = 0; k < 20; ++k) pequena.push_back({0, 0.1 * std::pow(1.4, k), 0});
    for (int k = 0; k < 60; ++k) grande.push_back({0, 0.1 * std::pow(1.1, k), 0});
    for (const auto& [base, via] :
         {std::pair{pequena, ConstructorFock::Via::tablas}, std::pair{grande, ConstructorFock::Via::lista}}) {
        EstadoUHF e = con_base(base, 4);
        e.num_electrones = 4;
        MONOANA(e);
        RANA(e);
        EXPECT_EQ(ConstructorFock(e, bloques_de(e.funcion_sto)).via(), via) << base.size();
    }
}

}  // namespace
}  // namespace quorvex::motor::uhf
