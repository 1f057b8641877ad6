// One- and two-electron integrals over Slater-type functions, against
// closed forms.
#include <cmath>
#include <tuple>

#include <gtest/gtest.h>

#include "base_uhf.h"
#include "comun.h"
#include "emparejamiento.h"
#include "tareas.h"
#include "uhf_datos.h"
#include "uhf_integrales.h"

namespace quorvex::motor::uhf {
namespace {

using prueba::con_base;
using prueba::Funcion;

// The floor of 1e-300 keeps the quotient defined when b is 0: two zeros then give 0, and any other
// a of ordinary size gives a huge value that fails the bound.
double relativo(double a, double b) { return std::abs(a - b) / std::max(std::abs(b), 1e-300); }

// Each row checks both outputs because they are set independently. Matching is case-sensitive:
// "calcular energia" leaves 6 and 9 as they were, while "ORBITAL 2P" still gives code 2 but keeps
// subshell 9.
TEST(Tarea, codigoYSubcapaPorFila) {
    struct Caso {
        const char* tarea;
        const char* alcance;
        int codigo, subcapa;  // from code 6 and subshell 9 before the call
    };
    for (const Caso& c :
         {Caso{"CALCULAR ENERGIA", "ATOMO COMPLETO", 1, 9}, Caso{"CALCULAR ENERGIA", "ORBITAL 3d", 2, 6},
          Caso{"DIBUJAR FUNCION RADIAL", "ATOMO COMPLETO", 3, 9}, Caso{"DIBUJAR FUNCION RADIAL", "ORBITAL 1s", 3, 1},
          Caso{"DIBUJAR DISTRIBUCION RADIAL", "ORBITAL 5p", 4, 11},
          Caso{"DIBUJAR DISTRIBUCION RADIAL", "ATOMO COMPLETO", 5, 9},
          Caso{"DIBUJAR FUNCION ANGULAR", "ORBITAL 2s", 4, 2}, Caso{"DIBUJAR DISTRIBUCION ANGULAR", "ORBITAL 4p", 7, 8},
          Caso{"DIBUJAR DISTRIBUCION ANGULAR", "ATOMO COMPLETO", 8, 9},
          Caso{"DIBUJAR FUNCION ANGULAR THETA", "ORBITAL px", 6, 9}, Caso{"CALCULAR COEFICIENTES", "ORBITAL 2p", 6, 9},
          Caso{"calcular energia", "ATOMO COMPLETO", 6, 9}, Caso{"CALCULAR ENERGIA", "ORBITAL 2P", 2, 9}}) {
        Arrastre g;
        g.codigo_tarea = 6;
        g.subcapa = 9;
        std::string tarea = c.tarea, alcance = c.alcance;
        // The call takes fixed-width fields, so short texts are padded with blanks and long ones
        // cut. "DIBUJAR DISTRIBUCION ANGULAR" has 28 characters and loses its R. "ATOMO COMPLETO"
        // becomes "ATOMO COMP", which splits into "ATOMO CO" and "MP", whereas "ORBITAL 3d" splits
        // into "ORBITAL " and "3d".
        tarea.resize(27, ' ');
        alcance.resize(10, ' ');
        asignar_codigo_tarea(tarea, alcance.substr(0, 8), alcance.substr(8, 2), g.codigo_tarea, g.subcapa);
        EXPECT_EQ(g.codigo_tarea, c.codigo) << c.tarea << " / " << c.alcance;
        EXPECT_EQ(g.subcapa, c.subcapa) << c.tarea << " / " << c.alcance;
    }
}

// Pins the order among functions of equal code, which a stable sort would change: it would give 2,
// 4, 1, 3. Here A trades places with B and then with D, so it ends behind C.
TEST(OrdenaBase, intercambioNoEstable) {
    // Codes 1, 0, 1, 0 on A, B, C, D end as B, D, C, A.
    EstadoUHF e = con_base({{1, 1, 1}, {0, 2, 0}, {1, 3, 1}, {0, 4, 0}});
    std::vector<int> indices;
    for (int i = 1; i <= 4; ++i) indices.push_back(e.funcion_sto[i].indice);
    EXPECT_EQ(indices, (std::vector<int>{2, 4, 3, 1}));

    // A sodium double-zeta list.
    std::vector<Funcion> na;
    for (int ang : {0, 0, 1, 2, 3, 0, 0, 0, 1, 2, 3, 0}) na.push_back({ang == 0 ? 0.0 : 1.0, 1.0, ang});
    EstadoUHF s;
    s.num_funciones = 12;
    // The count is set before this call and the list filled after it, in slots 1 to 12, since the
    // functions are numbered from one.
    MEMORIA(s);
    for (int i = 1; i <= 12; ++i) s.funcion_sto[i] = {i, na[i - 1].ang, "", 1, na[i - 1].pot_r, 1};
    ordena_base(s.funcion_sto);
    indices.clear();
    for (int i = 1; i <= 12; ++i) indices.push_back(s.funcion_sto[i].indice);
    EXPECT_EQ(indices, (std::vector<int>{1, 2, 6, 7, 8, 12, 9, 3, 10, 4, 11, 5}));
}

// For one normalised exp(-a r) the kinetic energy is a²/2 and the nuclear attraction -Z a. With a
// = 1.3 and Z = 2 these are 0.845 and -2.6, and the energy element is their sum, -1.755.
TEST(Monoana, unaFuncion1s) {
    const double a = 1.3;
    EstadoUHF e = con_base({{0, a, 0}}, 2);
    MONOANA(e);
    EXPECT_NEAR(e.matriz_solapamiento[0], 1.0, 1e-13);
    EXPECT_NEAR(e.matriz_cinetica[0], a * a / 2, 1e-13);
    EXPECT_NEAR(e.matriz_potencial[0], -2 * a, 1e-13);
    EXPECT_NEAR(e.matriz_energias[0], a * a / 2 - 2 * a, 1e-13);
}

// A power of 2.7 has no plain factorial, so the norm and the overlap integral must agree on the
// same gamma function for the self-overlap to be 1. INPQ_F numbers packed elements from one, hence
// the -1.
TEST(Monoana, solapamientoPropioConPotenciaNoEntera) {
    EstadoUHF e = con_base({{2.7, 0.9, 0}, {1, 2, 0}, {1, 1, 1}});
    MONOANA(e);
    EXPECT_NEAR(e.matriz_solapamiento[INPQ_F(1, 1) - 1], 1.0, 1e-9);
    // Different codes: exactly zero.
    EXPECT_EQ(e.matriz_solapamiento[INPQ_F(1, 3) - 1], 0.0);
    EXPECT_EQ(e.matriz_cinetica[INPQ_F(2, 3) - 1], 0.0);
    EXPECT_EQ(e.matriz_energias[INPQ_F(2, 3) - 1], 0.0);
}

// The first-moment factors of each pair of codes (after R·Np·Nq).
TEST(Monoana, momentosPorParDeCodigos) {
    // All nine functions share one power and one exponent, so the radial part is common and only
    // the angular factor varies. Function p + 1 carries code p.
    EstadoUHF e =
        con_base({{2, 1, 0}, {2, 1, 1}, {2, 1, 2}, {2, 1, 3}, {2, 1, 4}, {2, 1, 5}, {2, 1, 6}, {2, 1, 7}, {2, 1, 8}});
    MONOANA(e);
    const double r3 = 1 / std::sqrt(3.0), r5 = 1 / std::sqrt(5.0), r15 = 1 / std::sqrt(15.0);
    struct Fila {
        int p, q;
        double f[3];
    };
    const std::vector<Fila> tabla = {
        {0, 1, {0, r3, 0}},   {0, 2, {r3, 0, 0}},   {0, 3, {0, 0, r3}}, {1, 4, {r5, 0, 0}},     {1, 5, {0, -r5, 0}},
        {1, 6, {0, 0, r5}},   {1, 8, {0, -r15, 0}}, {2, 4, {0, r5, 0}}, {2, 5, {r5, 0, 0}},     {2, 7, {0, 0, r5}},
        {2, 8, {-r15, 0, 0}}, {3, 6, {0, r5, 0}},   {3, 7, {r5, 0, 0}}, {3, 8, {0, 0, 2 * r15}}};
    // The norm squared is 2^7/6!, so r times it is 3.5. The pair of codes 0 and 1 is therefore
    // expected to give 3.5/√3, about 2.02, in the second matrix.
    const double norma = norma_sto(2, 1, quorvex::motor::FactorialNorma::doble);
    const double r = 5040.0 / std::pow(2.0, 8);  // A(4) = 7!/2^8 for s = 4, ζ = 2
    for (int p = 0; p < 9; ++p)
        for (int q = p; q < 9; ++q) {
            // A pair without a row in the table, such as a function with itself, must vanish in
            // all three matrices.
            double esperado[3] = {0, 0, 0};
            for (const Fila& f : tabla)
                if (f.p == p && f.q == q) std::copy(f.f, f.f + 3, esperado);
            for (int m = 0; m < 3; ++m)
                EXPECT_NEAR(e.matriz_momentos[m][INPQ_F(p + 1, q + 1) - 1], esperado[m] * r * norma * norma, 1e-12)
                    << "codes " << p << "," << q << " matrix " << m + 1;
        }
    // s-s elements of the second matrix are -0.0.
    EstadoUHF s = con_base({{0, 1, 0}});
    MONOANA(s);
    // An equality test cannot tell -0.0 from 0.0, so the sign bit is read directly.
    EXPECT_TRUE(std::signbit(s.matriz_momentos[1][0]));
}

// Both closed forms grow linearly with the exponent, so the tolerance is scaled by it too. For a =
// 1.6875 the first is 1.0546875.
TEST(Pqrs, cuatroFuncionesIguales) {
    for (const double a : {1.0, 1.6875, 2.91093}) {
        EstadoUHF s1 = con_base({{0, a, 0}});
        EXPECT_NEAR(integrales_de(s1.funcion_sto).PQRS(1, 1, 1, 1), 5 * a / 8, 1e-13 * a);
        EstadoUHF s2 = con_base({{1, a, 0}});
        EXPECT_NEAR(integrales_de(s2.funcion_sto).PQRS(1, 1, 1, 1), 93 * a / 256, 1e-13 * a);
    }
}

// The factor carries 2L + 1, divided out here to leave the bare angular product. Odd L vanish for
// p pairs. The L = 2 values also fit together as rotation requires: 4/25 = -2/25 + 2 · 3/25.
TEST(Pqrs, factoresAngularesDeFuncionesP) {
    struct Caso {
        int a, b, c, d, L;
        double esperado;
    };
    for (const Caso& c :
         {Caso{1, 1, 1, 1, 0, 1}, Caso{1, 1, 1, 1, 2, 4.0 / 25}, Caso{1, 1, 1, 1, 1, 0}, Caso{1, 1, 2, 2, 0, 1},
          Caso{1, 1, 2, 2, 2, -2.0 / 25}, Caso{3, 3, 1, 1, 2, -2.0 / 25}, Caso{1, 2, 1, 2, 0, 0},
          Caso{1, 2, 1, 2, 2, 3.0 / 25}, Caso{2, 3, 2, 3, 2, 3.0 / 25}, Caso{1, 2, 1, 2, 1, 0}}) {
        EXPECT_NEAR(factor_angular_sto(c.a, c.b, c.c, c.d, c.L) / (2 * c.L + 1), c.esperado, 1e-14)
            << c.a << c.b << c.c << c.d << " L " << c.L;
    }
}

// The last argument of radial switches between the two methods. Every case has whole-number
// powers, without which the finite sums would not exist. The single function in the basis only
// serves to build the object, as powers and exponents are passed in.
TEST(Pqrs, serieFrenteASumasFinitas) {
    EstadoUHF e = con_base({{0, 1, 0}});
    IntegralesSto i = integrales_de(e.funcion_sto);
    struct Caso {
        double n1, n2, z1, z2;
        int L;
    };
    for (const Caso& c : {Caso{0, 0, 2, 2, 0}, Caso{2, 0, 5.8, 2.9, 0}, Caso{2, 2, 6, 3, 2}, Caso{4, 2, 9, 1.5, 1},
                          Caso{6, 6, 10, 4, 4}, Caso{8, 4, 3, 3, 3}}) {
        EXPECT_LT(relativo(i.radial(c.n1, c.n2, c.z1, c.z2, c.L, false), i.radial(c.n1, c.n2, c.z1, c.z2, c.L, true)),
                  1e-7)
            << c.n1 << " " << c.n2 << " " << c.z1 << " " << c.z2 << " L " << c.L;
    }
}

TEST(Pqrs, simetriaDePares) {
    // Integral and non-integral powers, s, p and d codes.
    EstadoUHF e = con_base({{1, 1.2, 1}, {2, 3.1, 1}, {2, 0.8, 4}, {2.7, 2.2, 4}, {0, 4.5, 0}, {1, 0.7, 0}});
    IntegralesSto i = integrales_de(e.funcion_sto);
    for (int a = 1; a <= 6; ++a)
        for (int b = 1; b <= 6; ++b)
            for (int c = 1; c <= 6; ++c)
                for (int d = 1; d <= 6; ++d) {
                    const auto ca = [&](int k) { return e.funcion_sto[k].ang; };
                    // Quadruples whose codes do not pair up are skipped, so PQRS is compared only
                    // where se_emparejan admits the integral.
                    if (!se_emparejan(ca(a), ca(b), ca(c), ca(d))) continue;
                    const double v = i.PQRS(a, b, c, d);
                    // Swapping the two pairs, or the members of either pair, must not change the
                    // value beyond rounding. The added 1e-300 keeps the bound above zero if v is
                    // 0.
                    for (const double otro : {i.PQRS(c, d, a, b), i.PQRS(b, a, c, d), i.PQRS(a, b, d, c)})
                        EXPECT_LE(std::abs(otro - v), 1e-14 * std::abs(v) + 1e-300) << a << b << c << d;
                }
}

TEST(Rana, soloLosCuadruplesQueSeEmparejan) {
    // Codes 1, 2, 0, 4 do not pair up.
    EXPECT_FALSE(se_emparejan(1, 2, 0, 4));
    EXPECT_TRUE(se_emparejan(1, 2, 2, 1));
    EXPECT_TRUE(se_emparejan(1, 1, 4, 4));
    EXPECT_TRUE(se_emparejan(1, 2, 1, 2));
    EstadoUHF e = con_base({{1, 1, 1}, {1, 2, 2}, {0, 1, 0}, {2, 1, 4}, {1, 3, 0}});
    // RANA returns how many integrals it computed, which is checked below against a count made
    // independently from the codes.
    const std::int64_t calculados = RANA(e);
    std::int64_t emparejados = 0;
    for (int i = 1; i <= 5; ++i)
        for (int j = 1; j <= i; ++j)
            for (int k = 1; k <= 5; ++k)
                for (int l = 1; l <= k; ++l) {
                    // Keeps one of each pair of mirrored quadruples, so nothing is counted twice:
                    // 5 functions give 15 pairs and 15 · 16 / 2 = 120 integrals.
                    if (INPQ_F(k, l) > INPQ_F(i, j)) continue;
                    // Codes are read back from the state because con_base leaves the functions
                    // sorted by code: function 1 here is the third one listed.
                    const auto c = [&](int x) { return e.funcion_sto[x].ang; };
                    const double v = e.integrales_2e[INPQ_F(INPQ_F(i, j), INPQ_F(k, l)) - 1];
                    if (se_emparejan(c(i), c(j), c(k), c(l))) {
                        ++emparejados;
                    } else {
                        EXPECT_EQ(v, 0.0);
                        // The skipped elements must be positive zero, and the comparison above
                        // would also accept -0.0.
                        EXPECT_FALSE(std::signbit(v));
                    }
                }
    EXPECT_EQ(calculados, emparejados);
}

// At 8 bytes per integral, 214 functions need 2117012120 bytes, just under 2^31, and 215 need
// 2156766480, just over it. The two rows therefore straddle the limit of a signed 32-bit byte
// count. The row for 249 is the largest basis the engine accepts.
TEST(Memoria, cuentasEn64Bits) {
    struct Caso {
        std::int64_t n, pares, integrales;
    };
    for (const Caso& c : {Caso{0, 0, 0}, Caso{1, 1, 1}, Caso{2, 3, 6}, Caso{54, 1485, 1103355},
                          Caso{214, 23005, 264626515}, Caso{215, 23220, 269595810}, Caso{249, 31125, 484398375}}) {
        EXPECT_EQ(cuenta_pares(c.n), c.pares) << c.n;
        EXPECT_EQ(cuenta_integrales(c.n), c.integrales) << c.n;
        EXPECT_EQ(cuenta_integrales(c.n), c.pares * (c.pares + 1) / 2) << c.n;
    }
}

}  // namespace
}  // namespace quorvex::motor::uhf
