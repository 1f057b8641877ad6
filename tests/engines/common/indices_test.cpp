/*
 * Checks the packing of symmetric index pairs and quadruples into single numbers, and the way
 * back. A pair with larger index m and smaller l packs to m(m - 1)/2 + l, counted from 1, and a
 * quadruple applies the same formula to its two packed pairs. Unpacking therefore recovers the
 * indices only up to order, smaller first.
 */
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

#include <gtest/gtest.h>

#include "comun.h"
#include "runtime.h"

namespace quorvex::motor {
namespace {

TEST(Indices, empaquetaPares) {
    EXPECT_EQ(INPQ_F(1, 1), 1);
    EXPECT_EQ(INPQ_F(2, 1), 2);
    EXPECT_EQ(INPQ_F(1, 2), 2);
    EXPECT_EQ(INPQ_F(2, 2), 3);
    EXPECT_EQ(INPQ_F(3, 1), 4);
    for (const auto& [k, i, j] :
         {std::array{1, 1, 1}, {2, 1, 2}, {3, 2, 2}, {4, 1, 3}, {6, 3, 3}, {7, 1, 4}, {31125, 249, 249}}) {
        std::int32_t a = 0, b = 0;
        INDPQ(k, a, b);
        EXPECT_EQ(std::pair(a, b), std::pair(i, j)) << k;
    }
}

TEST(Indices, empaquetaCuadruplas) {
    // INDK(1, 2, 2, 1) has both pairs at 2, so it packs to 2 * 1 / 2 + 2 = 3.
    EXPECT_EQ(INDK(1, 1, 1, 1), 1);
    EXPECT_EQ(INDK(2, 1, 1, 1), 2);
    EXPECT_EQ(INDK(1, 2, 2, 1), 3);
    EXPECT_EQ(INDK(2, 2, 1, 1), 4);
    EXPECT_EQ(INDK(2, 2, 2, 2), 6);
    EXPECT_EQ(INDK(249, 249, 249, 249), 484398375);
    // The pair with the lower packed index comes out first: 4 = 3 * 2 / 2 + 1 joins pairs 3 and 1,
    // read back as (1, 1), (2, 2).
    for (const auto& [k, p, q, r, s] : {std::array{2, 1, 1, 1, 2},
                                        {3, 1, 2, 1, 2},
                                        {4, 1, 1, 2, 2},
                                        {21, 3, 3, 3, 3},
                                        {484398375, 249, 249, 249, 249}}) {
        std::int32_t a, b, c, d;
        IND_PQRS(k, a, b, c, d);
        EXPECT_EQ((std::array{a, b, c, d}), (std::array{p, q, r, s})) << k;
    }
}

TEST(Indices, idaYVueltaDaLosParesOrdenados) {
    for (int p = 1; p <= 6; ++p)
        for (int q = 1; q <= 6; ++q)
            for (int r = 1; r <= 6; ++r)
                for (int s = 1; s <= 6; ++s) {
                    // std::minmax returns const references; naming the pair type copies the
                    // values, which the swap below needs.
                    std::pair<int, int> uno = std::minmax(p, q);
                    std::pair<int, int> otro = std::minmax(r, s);
                    if (INPQ_F(p, q) > INPQ_F(r, s)) std::swap(uno, otro);
                    std::int32_t a, b, c, d;
                    IND_PQRS(INDK(p, q, r, s), a, b, c, d);
                    ASSERT_EQ((std::array{a, b, c, d}), (std::array{uno.first, uno.second, otro.first, otro.second}))
                        << p << q << r << s;
                }
}

TEST(Indices, elLugarDelParEsElIndiceEmpaquetadoMenosUno) {
    // The lower triangle by rows, (i, j) and (j, i) alike, fills the storage 0, 1, 2, ...
    std::size_t siguiente = 0;
    for (std::int64_t i = 1; i <= 40; ++i)
        for (std::int64_t j = 1; j <= i; ++j) {
            ASSERT_EQ(pos_par(i, j), siguiente) << i << " " << j;
            ASSERT_EQ(pos_par(j, i), siguiente) << j << " " << i;
            ASSERT_EQ(pos_par(i, j),
                      static_cast<std::size_t>(INPQ_F(static_cast<std::int32_t>(i), static_cast<std::int32_t>(j)) - 1));
            ++siguiente;
        }
    // Past the reach of 32-bit arithmetic: m(m - 1)/2 + l - 1 with m the larger index.
    EXPECT_EQ(pos_par(70000, 3), std::size_t{70000} * 69999 / 2 + 2);
    // The expected place is 2449965002, above the int32 maximum of 2147483647.
    EXPECT_EQ(pos_par(3, 70000), std::size_t{70000} * 69999 / 2 + 2);
}

TEST(Indices, unIndiceNoPositivoEsUnError) {
    std::int32_t a, b, c, d;
    EXPECT_THROW(INDPQ(0, a, b), ErrorMotor);
    EXPECT_THROW(IND_PQRS(-5, a, b, c, d), ErrorMotor);
    // Pair (400, 400) packs to 80200, whose own quadruple index, 3216060100, does not fit in
    // int32.
    EXPECT_THROW(INDK(400, 400, 400, 400), ErrorMotor);
}

}  // namespace
}  // namespace quorvex::motor
