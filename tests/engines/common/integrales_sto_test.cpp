// The compact two-electron list, its walk and its filling, against the packed list of every
// canonical quadruple and against the integrals computed one by one.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <quadmath.h>

#include <gtest/gtest.h>

#include "bielectronicas.h"
#include "comun.h"
#include "emparejamiento.h"
#include "integrales_sto.h"
#include "numericos.h"

namespace quorvex::motor {
namespace {

// Functions sorted by code, every code present, whole and non-whole powers, and exponent
// sums that tie (so the pair order on r1 is the given one).
std::vector<FuncionSlater> base_mixta() {
    std::vector<FuncionSlater> f(1);
    const struct {
        int ang;
        double pot_r, alfa;
    } lineas[] = {{0, 0, 5.3}, {0, 1, 1.7},   {0, 2.5, 0.9}, {1, 1, 2.2},   {1, 1.5, 0.8}, {2, 1, 2.2}, {3, 2, 1.3},
                  {4, 2, 1.9}, {4, 2.7, 0.6}, {5, 3, 0.7},   {6, 2.5, 1.2}, {7, 2, 3.1},   {8, 4, 0.6}};
    for (const auto& l : lineas) f.push_back({l.ang, 1.0 + 0.1 * l.alfa, l.pot_r, l.alfa});
    return f;
}

// visita(i, j, k, l, ij, kl) for every canonical quadruple, i >= j, k >= l, kl <= ij.
template <class Visita>
void cada_cuadruple(int n, Visita visita) {
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= i; ++j)
            for (int k = 1; k <= n; ++k)
                for (int l = 1; l <= k; ++l) {
                    const std::int64_t ij = par_empaquetado(i, j), kl = par_empaquetado(k, l);
                    if (kl <= ij) visita(i, j, k, l, ij, kl);
                }
}

TEST(ListaEmparejada, unaPosicionPorCuadrupleQueSeEmpareja) {
    const std::vector<FuncionSlater> f = base_mixta();
    const int n = static_cast<int>(f.size()) - 1;
    ListaEmparejada lista;
    lista.dimensiona(n, [&f](int a) { return f[static_cast<std::size_t>(a)].ang; });
    std::set<std::int64_t> vistas;
    std::int64_t emparejados = 0;
    const auto c = [&f](int a) { return f[static_cast<std::size_t>(a)].ang; };
    cada_cuadruple(n, [&](int i, int j, int k, int l, std::int64_t ij, std::int64_t kl) {
        const std::int64_t p = lista.posicion(ij, kl);
        EXPECT_EQ(p, lista.posicion(kl, ij));
        if (!se_emparejan(c(i), c(j), c(k), c(l))) {
            EXPECT_EQ(p, -1) << i << j << k << l;
            return;
        }
        ++emparejados;
        ASSERT_GE(p, 0);
        ASSERT_LT(p, static_cast<std::int64_t>(lista.size()));
        EXPECT_TRUE(vistas.insert(p).second) << "position used twice: " << i << j << k << l;
    });
    EXPECT_EQ(static_cast<std::int64_t>(lista.size()), emparejados);

    // Read through the index of the full packed list, every entry of the compact one.
    for (std::size_t x = 0; x < lista.size(); ++x) lista.data()[x] = static_cast<double>(x + 1);
    cada_cuadruple(n, [&](int, int, int, int, std::int64_t ij, std::int64_t kl) {
        const std::int64_t p = lista.posicion(ij, kl);
        const double v = lista[static_cast<std::size_t>(par_empaquetado(ij, kl) - 1)];
        EXPECT_EQ(v, p < 0 ? 0.0 : static_cast<double>(p + 1));
        EXPECT_EQ(lista.pares(kl, ij), v);
    });
}

// The walk over the non-zero integrals gives, in order, exactly what a scan of the full
// packed list gives when it keeps the quadruples whose codes pair up and whose value is not
// 0: the functions sorted by code or interleaved as a basis file lists them (s, p and d
// shells in turn), with values 0, -0 and NaN among the kept ones.
TEST(ListaEmparejada, recorreLasNoNulasEnElOrdenDeLaListaEntera) {
    const std::vector<std::vector<int>> bases = {{0, 0, 0, 1, 1, 2, 3, 4, 4, 5, 6, 7, 8},
                                                 {0, 0, 1, 2, 3, 4, 5, 6, 0, 1, 2, 3, 7, 8, 0, 4, 5, 6, 7, 8, 1, 2, 3}};
    for (const std::vector<int>& codigos : bases) {
        const int n = static_cast<int>(codigos.size());
        const auto codigo = [&codigos](int a) { return codigos[static_cast<std::size_t>(a - 1)]; };
        ListaEmparejada lista;
        lista.dimensiona(n, codigo);
        for (std::size_t x = 0; x < lista.size(); ++x) {
            const double valores[] = {0.0, -0.0, std::nan(""), 1.5, -2.25, 3.0, 0.0};
            lista.data()[x] = x < 7 ? valores[x] : (x % 5 == 0 ? 0.0 : static_cast<double>(x));
        }
        struct Visita {
            std::int32_t p, r;
            std::uint64_t bits;
            bool operator==(const Visita&) const = default;
        };
        std::vector<Visita> esperadas, vistas;
        const std::int32_t m = n * (n + 1) / 2;
        for (std::int32_t k = 1; k <= m * (m + 1) / 2; ++k) {
            std::int32_t a, b, c, d;
            IND_PQRS(k, a, b, c, d);
            const double v = lista[static_cast<std::size_t>(k - 1)];
            if (!se_emparejan(codigo(a), codigo(b), codigo(c), codigo(d)) || v == 0.0) continue;
            esperadas.push_back({INPQ_F(c, d), INPQ_F(a, b), std::bit_cast<std::uint64_t>(v)});
        }
        recorre_no_nulas(lista, m, [&vistas](std::int32_t p, std::int32_t r, double v) {
            vistas.push_back({p, r, std::bit_cast<std::uint64_t>(v)});
        });
        EXPECT_GT(esperadas.size(), 200u);
        ASSERT_EQ(vistas.size(), esperadas.size());
        for (std::size_t i = 0; i < vistas.size(); ++i)
            ASSERT_EQ(vistas[i], esperadas[i]) << i << ": " << vistas[i].p << " " << vistas[i].r;
    }
}

// The list filled group by group holds, bit for bit, the integral (ij|kl) computed alone as
// (j i | l k), in both arithmetic orders.
TEST(IntegralesSto, llenaComoUnaAUna) {
    const std::vector<FuncionSlater> f = base_mixta();
    const int n = static_cast<int>(f.size()) - 1;
    for (const OrdenSto orden : {OrdenSto::hartree_fock, OrdenSto::producto}) {
        ListaEmparejada lista;
        lista.dimensiona(n, [&f](int a) { return f[static_cast<std::size_t>(a)].ang; });
        IntegralesSto(f, orden).llena(lista);
        IntegralesSto una(f, orden);
        int no_nulas = 0;
        const auto c = [&f](int a) { return f[static_cast<std::size_t>(a)].ang; };
        cada_cuadruple(n, [&](int i, int j, int k, int l, std::int64_t ij, std::int64_t kl) {
            if (!se_emparejan(c(i), c(j), c(k), c(l))) return;
            const double v = lista.pares(ij, kl);
            const double esperado = una.PQRS(j, i, l, k);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(esperado)) << i << j << k << l;
            no_nulas += v != 0.0;
        });
        EXPECT_GT(no_nulas, 300);
    }
}

// The radial integrals come from a table per pair of pair classes, with the first term's
// powers of each class, the powers of z2 and the factors of the sums' terms formed once:
// every integral of a whole-power basis is the formula's with each radial integral
// computed on its own, bit for bit, in both orders. Powers of r up to 29 take the sums past
// the reach of those tables (the formula's routine then).
TEST(IntegralesSto, conLaTablaComoConCadaRadialSola) {
    std::vector<FuncionSlater> f(1);
    const struct {
        int ang;
        double pot_r, alfa;
    } lineas[] = {{0, 0, 5.3}, {0, 1, 1.7},  {0, 2, 0.9}, {0, 4, 0.31}, {0, 21, 6.0}, {0, 29, 9.5},
                  {1, 1, 2.2}, {1, 3, 0.45}, {2, 1, 2.2}, {3, 2, 1.3},  {4, 2, 1.9},  {6, 3, 1.2}};
    for (const auto& l : lineas) f.push_back({l.ang, 1.0 + 0.1 * l.alfa, l.pot_r, l.alfa});
    const int n = static_cast<int>(f.size()) - 1;
    for (const OrdenSto orden : {OrdenSto::hartree_fock, OrdenSto::producto}) {
        IntegralesSto tabla(f, orden);
        cada_cuadruple(n, [&](int i, int j, int k, int l, std::int64_t, std::int64_t) {
            const FuncionSlater *P = &f[static_cast<std::size_t>(j)], *Q = &f[static_cast<std::size_t>(i)],
                                *R = &f[static_cast<std::size_t>(l)], *S = &f[static_cast<std::size_t>(k)];
            if (P->alfa + Q->alfa < R->alfa + S->alfa) {
                std::swap(P, R);
                std::swap(Q, S);
            }
            const int lP = LNUM(P->ang), lQ = LNUM(Q->ang), lR = LNUM(R->ang), lS = LNUM(S->ang);
            double suma = 0.0;
            for (int L = std::max(std::abs(lP - lQ), std::abs(lR - lS)); L <= std::min(lP + lQ, lR + lS); ++L) {
                const double ang = factor_angular_sto(P->ang, Q->ang, R->ang, S->ang, L);
                if (orden == OrdenSto::hartree_fock && ang == 0.0) continue;
                const double rl =
                    radial_entera_sto(static_cast<int>(P->pot_r + Q->pot_r), static_cast<int>(R->pot_r + S->pot_r),
                                      P->alfa + Q->alfa, R->alfa + S->alfa, L, orden);
                suma = suma + (1.0 / (2 * L + 1)) * rl * ang;
            }
            const double esperado = suma * P->norma * Q->norma * R->norma * S->norma;
            const double v = tabla.PQRS(j, i, l, k);
            EXPECT_EQ(std::bit_cast<std::uint64_t>(v), std::bit_cast<std::uint64_t>(esperado)) << i << j << k << l;
        });
    }
}

// The two orders evaluate the same formulas: they agree to rounding.
TEST(IntegralesSto, ordenesDeAritmeticaAcuerdan) {
    const std::vector<FuncionSlater> f = base_mixta();
    IntegralesSto hf(f, OrdenSto::hartree_fock), producto(f, OrdenSto::producto);
    for (const auto& [a, b, c, d] : {std::array{1, 1, 1, 1}, std::array{2, 3, 4, 5}, std::array{3, 3, 2, 2},
                                     std::array{8, 9, 8, 9}, std::array{13, 12, 13, 12}, std::array{4, 10, 4, 10}}) {
        const double x = hf.PQRS(a, b, c, d), y = producto.PQRS(a, b, c, d);
        EXPECT_NEAR(x, y, 1e-12 * std::abs(x)) << a << b << c << d;
    }
    for (int p = 1; p <= 13; ++p)
        for (int q = p; q <= 13; ++q) {
            const MonoelectronicasPar x = monoelectronicas_par(f[p], f[q], 7, OrdenSto::hartree_fock);
            const MonoelectronicasPar y = monoelectronicas_par(f[p], f[q], 7, OrdenSto::producto);
            EXPECT_NEAR(x.energia, y.energia, 1e-12 * std::abs(x.energia));
            for (int m = 0; m < 3; ++m) EXPECT_NEAR(x.momento[m], y.momento[m], 1e-12 * std::abs(x.momento[m]));
        }
}

// ------------------------------------------- accuracy against quadruple precision

using Cuadruple = __float128;

// The radial integral R(L) of integrales_sto.h in quadruple precision, by the formula's own
// terms: for whole powers the finite sums with exact factorials; otherwise the series, each
// term x^k Γ(c+k)/Γ(d+k) from its own Γ values, summed until the terms no longer count.
// The finite sums cancel badly when z2 is far below z1: `fiable` tells whether the sum of
// their magnitudes still leaves the result good to 1e-17.
Cuadruple factorial_q(int n) {
    Cuadruple f = 1;
    for (int k = 2; k <= n; ++k) f *= k;
    return f;
}
Cuadruple radial_cuadruple(double n1d, double n2d, double z1d, double z2d, int L, bool& fiable) {
    const Cuadruple z1 = z1d, z2 = z2d, z = z1 + z2;
    fiable = true;
    if (es_entero(n1d) && es_entero(n2d)) {
        const int n1 = static_cast<int>(n1d), n2 = static_cast<int>(n2d);
        const int a = n1 + 1 - L, b = n2 + 2 + L, c = n2 + 1 - L, d = n1 + 2 + L;
        Cuadruple r = factorial_q(a) * factorial_q(b) / (powq(z1, a + 1) * powq(z2, b + 1)), magnitudes = r;
        for (int k = 1; k <= b + 1; ++k) {
            const Cuadruple t = factorial_q(b) / factorial_q(b - k + 1) * factorial_q(a + b - k + 1) /
                                (powq(z2, k) * powq(z, a + b - k + 2));
            r -= t;
            magnitudes += t;
        }
        for (int k = 1; k <= c + 1; ++k) {
            const Cuadruple t = factorial_q(c) / factorial_q(c - k + 1) * factorial_q(c + d - k + 1) /
                                (powq(z2, k) * powq(z, c + d - k + 2));
            r += t;
            magnitudes += t;
        }
        fiable = magnitudes * static_cast<Cuadruple>(0x1p-112) < static_cast<Cuadruple>(1e-17) * fabsq(r);
        return r;
    }
    const Cuadruple n1 = n1d, n2 = n2d, x = z2 / z;
    const Cuadruple c = n1 + n2 + 5, a = n2 + L + 3, b = n2 + 2 - L, u = n1 + L + 3;
    Cuadruple s1 = 0, s2 = 0;
    for (int k = 0; k < 2000; ++k) {
        const Cuadruple xk = powq(x, k), g = tgammaq(c + k);
        const Cuadruple d1 = xk * g / tgammaq(a + 1 + k), d2 = xk * g / tgammaq(b + 1 + k);
        s1 += d1;
        s2 += d2;
        if (k > 20 && fabsq(d1) < static_cast<Cuadruple>(1e-40) * fabsq(s1) &&
            fabsq(d2) < static_cast<Cuadruple>(1e-40) * fabsq(s2))
            break;
    }
    const Cuadruple zc = powq(z, c);
    return tgammaq(a) / zc * s1 + tgammaq(u) * tgammaq(b) / (powq(z1, u) * powq(z2, b)) - tgammaq(b) / zc * s2;
}

// A random power of r: whole (0..4), half-integer, or any fraction (2.7 as in Slater's rules).
double potencia_al_azar(std::mt19937_64& g) {
    std::uniform_int_distribution<int> tipo(0, 3), entera(0, 4);
    switch (tipo(g)) {
        case 0: return entera(g);
        case 1: return entera(g) + 0.5;
        case 2: return 2.7;
        default: return std::uniform_real_distribution<double>(0.0, 4.0)(g);
    }
}

// The series of every non-whole radial integral, and at whole powers the same series against
// the finite sums, lie within 1e-13 of the quadruple-precision value, over powers 0..8 of
// each pair, exponents 0.05..400 and every order L the powers allow.
TEST(SerieRadial, comoLaReferenciaEnPrecisionCuadruple) {
    std::mt19937_64 g(4242);
    std::uniform_real_distribution<double> log_exponente(std::log(0.05), std::log(400.0));
    int casos = 0, enteros = 0;
    double peor = 0;
    while (casos < 600) {
        // One case in four of whole powers only, checked against the finite sums.
        const bool solo_enteras = casos % 4 == 0;
        const auto potencia = [&] { return solo_enteras ? std::floor(potencia_al_azar(g)) : potencia_al_azar(g); };
        const double n1 = potencia() + potencia(), n2 = potencia() + potencia();
        double z1 = std::exp(log_exponente(g)) + std::exp(log_exponente(g));
        double z2 = std::exp(log_exponente(g)) + std::exp(log_exponente(g));
        double m1 = n1, m2 = n2;
        if (z1 < z2) {
            std::swap(z1, z2);
            std::swap(m1, m2);
        }
        const int lmax = std::min({4, static_cast<int>(m1), static_cast<int>(m2)});
        const int L = std::uniform_int_distribution<int>(0, lmax)(g);
        bool fiable = true;
        const Cuadruple esperado = radial_cuadruple(m1, m2, z1, z2, L, fiable);
        if (!fiable) continue;
        const double v = radial_serie_sto(m1, m2, z1, z2, L);
        const double error = static_cast<double>(fabsq((v - esperado) / esperado));
        peor = std::max(peor, error);
        EXPECT_LT(error, 1e-13) << m1 << " " << m2 << " " << z1 << " " << z2 << " L " << L;
        ++casos;
        enteros += es_entero(m1) && es_entero(m2);
    }
    EXPECT_GE(enteros, 150);
    RecordProperty("peor_error_relativo", std::to_string(peor));
}

// The one-electron integrals of non-whole powers (the norms included) lie within 1e-13 of
// quadruple precision: S, T and H of every pair of one code, against A(k) = Γ(s+k)/ζ^(s+k)
// and N = (2α)^(p+3/2)/sqrt(Γ(2p+3)) in quadruple precision.
TEST(Monoelectronicas, potenciasNoEnterasComoEnPrecisionCuadruple) {
    std::mt19937_64 g(77);
    std::uniform_real_distribution<double> log_exponente(std::log(0.05), std::log(400.0));
    std::uniform_int_distribution<int> codigo(0, 8);
    const auto norma_q = [](double p, double a) {
        return powq(2 * static_cast<Cuadruple>(a), p + static_cast<Cuadruple>(1.5)) /
               sqrtq(tgammaq(2 * static_cast<Cuadruple>(p) + 3));
    };
    for (int caso = 0; caso < 400; ++caso) {
        const int ang = codigo(g);
        const int l = LNUM(ang);
        FuncionSlater p{ang, 0, l + potencia_al_azar(g), std::exp(log_exponente(g))};
        FuncionSlater q{ang, 0, l + potencia_al_azar(g), std::exp(log_exponente(g))};
        if (es_entero(p.pot_r) && es_entero(q.pot_r)) q.pot_r += 0.5;
        p.norma = norma_sto(p.pot_r, p.alfa, FactorialNorma::doble);
        q.norma = norma_sto(q.pot_r, q.alfa, FactorialNorma::doble);
        const Cuadruple np = norma_q(p.pot_r, p.alfa), nq = norma_q(q.pot_r, q.alfa);
        EXPECT_NEAR(static_cast<double>((p.norma - np) / np), 0.0, 1e-14) << p.pot_r << " " << p.alfa;
        const Cuadruple s = static_cast<Cuadruple>(p.pot_r) + q.pot_r, zeta = static_cast<Cuadruple>(p.alfa) + q.alfa;
        const auto A = [&](int k) { return tgammaq(s + k) / powq(zeta, s + k); };
        const Cuadruple pq = q.pot_r, aq = q.alfa, z = 7;
        const Cuadruple t =
            np * nq * ((l * (l + 1) / 2 - pq * (pq + 1) / 2) * A(1) + (pq + 1) * aq * A(2) - aq * aq / 2 * A(3));
        const Cuadruple esperados[] = {np * nq * A(3), t, t - z * np * nq * A(2)};
        // A term of T may cancel the others: the error is measured against the largest term.
        const Cuadruple escala = np * nq * fmaxq(fabsq(pq * (pq + 1) / 2 * A(1)), (pq + 1) * aq * A(2));
        for (const OrdenSto orden : {OrdenSto::hartree_fock, OrdenSto::producto}) {
            const MonoelectronicasPar v = monoelectronicas_par(p, q, 7, orden);
            const double obtenidos[] = {v.solapamiento, v.cinetica, v.energia};
            for (int i = 0; i < 3; ++i) {
                const Cuadruple referencia = i == 0 ? fabsq(esperados[0]) : fmaxq(fabsq(esperados[i]), escala);
                EXPECT_LT(static_cast<double>(fabsq(obtenidos[i] - esperados[i]) / referencia), 1e-13)
                    << i << ": " << p.pot_r << " " << p.alfa << " / " << q.pot_r << " " << q.alfa;
            }
        }
    }
}

// Whether the symmetric matrix a (n x n, by rows) is positive definite: its Cholesky
// factorisation in quadruple precision meets no pivot <= 0.
bool definida_positiva(std::vector<Cuadruple> a, int n) {
    for (int j = 0; j < n; ++j) {
        Cuadruple d = a[static_cast<std::size_t>(j * n + j)];
        for (int k = 0; k < j; ++k)
            d -= a[static_cast<std::size_t>(j * n + k)] * a[static_cast<std::size_t>(j * n + k)];
        if (!(d > 0)) return false;
        d = sqrtq(d);
        for (int i = j + 1; i < n; ++i) {
            Cuadruple x = a[static_cast<std::size_t>(i * n + j)];
            for (int k = 0; k < j; ++k)
                x -= a[static_cast<std::size_t>(i * n + k)] * a[static_cast<std::size_t>(j * n + k)];
            a[static_cast<std::size_t>(i * n + j)] = x / d;
        }
        a[static_cast<std::size_t>(j * n + j)] = d;
    }
    return true;
}

// Beryllium's dense basis of 41 s functions of power r^0.5, exponents geometric from 0.08
// to 400: its overlap matrix is nearly singular (eigenvalues down to about 1e-14), so errors
// of 1e-10 in the kinetic matrix made T - λS indefinite far below the true lowest
// generalized eigenvalue, about 2.3e-4 (-4e4 was found), and the SCF collapsed. T computed
// by the engines' integrals is positive in the S metric: T - 1e-4 S is positive definite,
// in both orders, and T - 1e-3 S is not.
TEST(Monoelectronicas, cineticaPositivaEnLaMetricaDeSolapamiento) {
    const int n = 41;
    std::vector<FuncionSlater> f(1);
    for (int k = 0; k < n; ++k) {
        const double alfa = 0.08 * std::pow(5000.0, static_cast<double>(k) / (n - 1));
        f.push_back({0, norma_sto(0.5, alfa, FactorialNorma::doble), 0.5, alfa});
    }
    for (const OrdenSto orden : {OrdenSto::hartree_fock, OrdenSto::producto}) {
        const std::size_t empaquetado = static_cast<std::size_t>(n) * (n + 1) / 2;
        std::vector<double> s(empaquetado), t(empaquetado), h(empaquetado), v(empaquetado), m0(empaquetado),
            m1(empaquetado), m2(empaquetado);
        monoelectronicas(f, 4, orden, {s, t, h, v, {m0, m1, m2}});
        const auto menos = [&](double mu) {
            std::vector<Cuadruple> a(static_cast<std::size_t>(n) * n);
            for (int i = 1; i <= n; ++i)
                for (int j = 1; j <= n; ++j)
                    a[static_cast<std::size_t>((i - 1) * n + j - 1)] =
                        static_cast<Cuadruple>(t[pos_par(i, j)]) - mu * static_cast<Cuadruple>(s[pos_par(i, j)]);
            return a;
        };
        EXPECT_TRUE(definida_positiva(menos(1e-4), n));
        EXPECT_FALSE(definida_positiva(menos(1e-3), n));
    }
}

}  // namespace
}  // namespace quorvex::motor
