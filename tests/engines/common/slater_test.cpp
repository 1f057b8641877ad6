// Slater's rules: the shared screening terms give, combined in each engine's order, the very
// doubles the two engines formed with their own formulas.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "slater.h"

namespace quorvex::motor {
namespace {

using Ocupacion = std::array<std::int16_t, 12>;  // index 1..11

constexpr std::array<int, 12> kCapacidad{0, 2, 2, 6, 2, 6, 10, 2, 6, 10, 2, 6};

// The analytic engine's screening constants, summed as it always did.
std::array<double, 12> constantes_analiticas(const Ocupacion& o) {
    const auto suma = [&](int desde, int hasta) {
        std::int16_t s = 0;
        for (int i = desde; i <= hasta; ++i) s = static_cast<std::int16_t>(s + o[i]);
        return s;
    };
    std::array<double, 12> s{};
    s[1] = 0.30 * (o[1] - 1);
    s[2] = s[3] = 0.35 * (suma(2, 3) - 1) + 0.85 * o[1];
    s[4] = s[5] = 0.35 * (suma(4, 5) - 1) + 0.85 * suma(2, 3) + 1.00 * o[1];
    s[6] = 0.35 * (o[6] - 1) + 1.00 * suma(1, 5);
    s[7] = s[8] = 0.35 * (suma(7, 8) - 1) + 0.85 * suma(4, 6) + 1.00 * suma(1, 3);
    s[9] = 0.35 * (o[9] - 1) + 1.00 * suma(1, 8);
    s[10] = s[11] = 0.35 * (suma(10, 11) - 1) + 0.85 * suma(7, 9) + 1.00 * suma(1, 6);
    return s;
}

// The Hartree-Fock initial guess's effective charges, subtracted as it always did.
std::array<double, 12> cargas_hartree_fock(int z, const Ocupacion& oc) {
    const auto o = [&](int x) { return static_cast<int>(oc[x]); };
    const double s1 = z - 0.30 * (o(1) - 1);
    const double s2 = z - 0.35 * (o(2) + o(3) - 1) - 0.85 * o(1);
    const double s3 = z - 0.35 * (o(4) + o(5) - 1) - 0.85 * (o(2) + o(3)) - 1.0 * o(1);
    const double d3 = z - 0.35 * (o(6) - 1) - 1.0 * (o(1) + o(2) + o(3) + o(4) + o(5));
    const double s4 = z - 0.35 * (o(7) + o(8) - 1) - 0.85 * (o(4) + o(5) + o(6)) - 1.0 * (o(1) + o(2) + o(3));
    const double d4 = z - 0.35 * (o(9) - 1) - 1.0 * (o(1) + o(2) + o(3) + o(4) + o(5) + o(6) + o(7) + o(8));
    const double s5 =
        z - 0.35 * (o(10) + o(11) - 1) - 0.85 * (o(7) + o(8) + o(9)) - 1.0 * (o(1) + o(2) + o(3) + o(4) + o(5) + o(6));
    return {0, s1, s2, s2, s3, s3, d3, s4, s4, d4, s5, s5};
}

// Compares bit patterns, so that even the sign of a zero counts. Returns the mismatches.
int comparar(int z, const Ocupacion& o) {
    const auto s = constantes_analiticas(o);
    const auto c = cargas_hartree_fock(z, o);
    int fallos = 0;
    for (int i = 1; i <= 11; ++i) {
        const ApantallamientoSlater a = apantallamiento_slater(i, o);
        const double analitica = z - s[static_cast<std::size_t>(i)];
        fallos += std::bit_cast<std::uint64_t>(a.constante()) != std::bit_cast<std::uint64_t>(s[i]);
        fallos += std::bit_cast<std::uint64_t>(z - a.constante()) != std::bit_cast<std::uint64_t>(analitica);
        fallos += std::bit_cast<std::uint64_t>(a.carga_restada(z)) != std::bit_cast<std::uint64_t>(c[i]);
    }
    return fallos;
}

// Fills the subshells in their order 1s..5p with `electrones` electrons.
Ocupacion fundamental(int electrones) {
    Ocupacion o{};
    for (int i = 1; i <= 11 && electrones > 0; ++i) {
        o[i] = static_cast<std::int16_t>(std::min(electrones, kCapacidad[i]));
        electrones -= o[i];
    }
    return o;
}

TEST(ApantallamientoSlater, mismosDoblesQueLasDosFormulasDeLosMotores) {
    std::vector<Ocupacion> casos;
    // Ground states of every electron count, and every one-electron excitation of them.
    for (int n = 0; n <= 54; ++n) {
        const Ocupacion g = fundamental(n);
        casos.push_back(g);
        for (int desde = 1; desde <= 11; ++desde)
            for (int hacia = 1; hacia <= 11; ++hacia) {
                if (desde == hacia || g[desde] == 0 || g[hacia] == kCapacidad[hacia]) continue;
                Ocupacion e = g;
                --e[desde];
                ++e[hacia];
                casos.push_back(e);
            }
    }
    // Any occupation within the capacities.
    std::mt19937 azar(18);
    for (int k = 0; k < 20000; ++k) {
        Ocupacion o{};
        for (int i = 1; i <= 11; ++i)
            o[i] = static_cast<std::int16_t>(std::uniform_int_distribution<int>(0, kCapacidad[i])(azar));
        casos.push_back(o);
    }
    // Each with every nuclear charge: neutral atoms, cations, anions.
    int fallos = 0;
    for (const Ocupacion& o : casos)
        for (int z = 1; z <= 54; ++z) fallos += comparar(z, o);
    EXPECT_EQ(fallos, 0) << "of " << casos.size() << " occupations";
}

TEST(ApantallamientoSlater, valoresDeLaRegla) {
    // Carbon 1s2 2s2 2p2: 2p is screened 3 x 0.35 + 2 x 0.85 = 2.75, Z* = 3.25; 1s 0.30.
    Ocupacion c{0, 2, 2, 2};
    EXPECT_DOUBLE_EQ(apantallamiento_slater(3, c).carga_restada(6), 3.25);
    EXPECT_DOUBLE_EQ(apantallamiento_slater(1, c).constante(), 0.30);
    // Zinc 3d10 4s2: 4s is screened 0.35 + 18 x 0.85 + 10 x 1.00 = 25.65; 3d 9 x 0.35 + 18.
    Ocupacion zn{0, 2, 2, 6, 2, 6, 10, 2};
    EXPECT_DOUBLE_EQ(apantallamiento_slater(7, zn).constante(), 25.65);
    EXPECT_DOUBLE_EQ(apantallamiento_slater(6, zn).constante(), 21.15);
    // 4d electrons do not screen 4s and 4p; 4d screens 5s and 5p at 0.85.
    Ocupacion cd{0, 2, 2, 6, 2, 6, 10, 2, 6, 10, 2};
    Ocupacion sin_4d = cd;
    sin_4d[9] = 0;
    EXPECT_EQ(apantallamiento_slater(8, cd).constante(), apantallamiento_slater(8, sin_4d).constante());
    EXPECT_DOUBLE_EQ(apantallamiento_slater(10, cd).cercana, 0.85 * 18);
    // Outside 1..11: nothing.
    EXPECT_EQ(apantallamiento_slater(0, cd).constante(), 0.0);
    EXPECT_EQ(apantallamiento_slater(12, cd).constante(), 0.0);
}

}  // namespace
}  // namespace quorvex::motor
