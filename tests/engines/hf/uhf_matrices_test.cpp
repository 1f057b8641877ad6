// The SCF's matrix work over the code blocks: each fast form against the plain reference
// beside it, bit for bit, and the sort within codes on a tie.
#include "uhf_matrices.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "numericos.h"

namespace quorvex::motor::uhf {
namespace {

TEST(Ordena, bloqueConEmpate) {
    std::vector<FuncionSTO> f(4);
    for (int i = 1; i <= 3; ++i) f[i].ang = 0;
    std::vector<double> energias = {2, 2, 1};
    // Column k holds the value 10 k in every row.
    std::vector<double> vectores;
    for (int k = 1; k <= 3; ++k)
        for (int r = 0; r < 3; ++r) vectores.push_back(10.0 * k);
    ORDENA(3, energias, vectores, f);
    EXPECT_EQ(energias, (std::vector<double>{1, 2, 2}));
    EXPECT_EQ(vectores, (std::vector<double>{30, 30, 30, 20, 20, 20, 10, 10, 10}));
}

// Bit patterns of two matrices, element by element.
void mismos_bits(const std::vector<double>& x, const std::vector<double>& y) {
    ASSERT_EQ(x.size(), y.size());
    for (std::size_t k = 0; k < x.size(); ++k)
        EXPECT_EQ(std::bit_cast<std::uint64_t>(x[k]), std::bit_cast<std::uint64_t>(y[k])) << k;
}

// The product in vector registers gives the element-by-element sums bit for bit: row counts
// around its runs of eight and two, no inner terms, and entries of both signs, zeros of
// both signs and magnitudes apart so that the order of the sums shows.
TEST(Producto, comoLaReferencia) {
    const auto entrada = [](int filas, int columnas, int semilla) {
        std::vector<double> a(static_cast<std::size_t>(filas) * columnas);
        for (std::size_t i = 0; i < a.size(); ++i) {
            const auto k = static_cast<int>(i) + semilla;
            a[i] = k % 7 == 3 ? (k % 2 ? -0.0 : 0.0) : std::pow(-1.7, k % 9) / (1.0 + k % 5) * (k % 4 ? 1 : 1e8);
        }
        return a;
    };
    for (const int n : {1, 2, 3, 7, 8, 9, 10, 17, 24})
        for (const int k : {0, 1, 2, 5, 11})
            for (const int m : {1, 3}) {
                SCOPED_TRACE(testing::Message() << n << " x " << k << " x " << m);
                const std::vector<double> a = entrada(n, k, n), b = entrada(k, m, m + 3);
                mismos_bits(producto(a, b, n, k, m), producto_referencia(a, b, n, k, m));
            }
}

// The density written block by block, a row of each block at a time, gives the reference's
// matrix bit for bit, also into the storage of an earlier density of the same blocks
// (only the blocks are written then): blocks of 1 to 9 functions, rows with no non-zero
// coefficient, columns of every code.
TEST(Densidad, comoLaReferenciaTambienSobreLaAnterior) {
    Bloques b;
    int n = 0;
    for (int t = 0; t < kCodigos; ++t) {
        b.inicio[t] = n + 1;
        b.tam[t] = t + 1;
        n += b.tam[t];
    }
    const int ocupados = 14;
    const auto orbitales = [&](int semilla) {
        std::vector<double> c(static_cast<std::size_t>(n) * ocupados, 0.0);
        for (int k = 1; k <= ocupados; ++k) {
            const int t = (k + semilla) % kCodigos;
            for (int i = b.inicio[t]; i < b.inicio[t] + b.tam[t]; ++i) {
                const int x = i * 31 + k * 17 + semilla;
                // Every third row of the block stays zero in this column.
                if (x % 3 != 0) el(c, n, i, k) = std::sin(x) * (x % 5 ? 1.0 : 1e-6);
            }
        }
        return c;
    };
    std::vector<double> anterior;
    for (const int semilla : {0, 4, 7}) {
        SCOPED_TRACE(semilla);
        const std::vector<double> c = orbitales(semilla);
        std::vector<double> referencia, nueva;
        densidad_referencia(c, n, b, ocupados, referencia);
        densidad(c, n, b, ocupados, nueva, false);
        mismos_bits(nueva, referencia);
        if (!anterior.empty()) {
            densidad(c, n, b, ocupados, anterior, true);
            mismos_bits(anterior, referencia);
        }
        anterior = nueva;
    }
}

// The sort that moves only the block rows makes ORDENA's exchanges: energies with ties and
// in every order within blocks of 1 to 5 functions, eigenvectors zero outside their block.
TEST(Ordena, porBloquesComoOrdena) {
    std::vector<FuncionSTO> f(1);
    for (const int t : {0, 0, 0, 0, 0, 1, 1, 1, 2, 4, 4, 4, 4, 8, 8}) f.push_back(FuncionSTO{}), f.back().ang = t;
    const int n = static_cast<int>(f.size()) - 1;
    const Bloques b = bloques_de(f);
    for (const int semilla : {1, 2, 3, 5}) {
        SCOPED_TRACE(semilla);
        std::vector<double> energias(static_cast<std::size_t>(n)), vectores(static_cast<std::size_t>(n) * n, 0.0);
        for (int i = 1; i <= n; ++i) {
            energias[static_cast<std::size_t>(i - 1)] = (i * 7 * semilla) % 5 - 2.0;
            for (int r = 1; r <= n; ++r)
                if (f[static_cast<std::size_t>(r)].ang == f[static_cast<std::size_t>(i)].ang)
                    el(vectores, n, r, i) = std::sin(r * 13.0 + i * semilla);
        }
        std::vector<double> e1 = energias, v1 = vectores;
        ORDENA(n, e1, v1, f);
        ordena_por_bloques(n, b, energias, vectores);
        EXPECT_EQ(energias, e1);
        mismos_bits(vectores, v1);
    }
}

}  // namespace
}  // namespace quorvex::motor::uhf
