// The orbital density: its sums point by point, and the fast form against the reference
// bit for bit, on chosen bases and on thousands of seeded random ones.
#include "densidad_orbitales.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include <gtest/gtest.h>

namespace quorvex::motor {
namespace {

struct Funcion {
    double norma, pot_r, alfa;
};

// A basis that exercises every path of the evaluation: whole and fractional powers, groups
// that share a power or an exponent, a repeated function, an exponent whose exponential
// underflows on most of the grid and one that hardly decays.
const std::vector<Funcion> kBase = {
    {2.0, 0, 1.0},   {1.3, 1, 1.0}, {0.7, 1, 2.5},    {0.7, 1, 2.5}, {5.0, 2, 0.3},
    {0.4, 1.5, 0.8}, {3.0, 0, 1e9}, {1e-13, 1, 1e-9}, {0.9, 3, 4.0},
};

// The density as one point's sums: phi = sum of c N r^p e^(-a r) over the non-zero
// coefficients in row order, then (r phi)^2 summed over the alpha and the beta orbitals.
double cuadrado_directo(const std::vector<double>& c, double r) {
    double phi = 0.0;
    for (std::size_t mu = 0; mu < kBase.size(); ++mu) {
        if (c[mu] == 0.0) continue;
        phi += c[mu] * valor_sto(kBase[mu].norma, kBase[mu].pot_r, kBase[mu].alfa, r);
    }
    const double rr = r * phi;
    return rr * rr;
}

bool mismos_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

struct GastosDensidad {
    GastoDensidad rapida, referencia;
};

// densidad_orbitales against densidad_orbitales_referencia: the same bits in P and Q at every
// point (a fatal failure at the first that differs), and what each cost. A NaN's sign and
// payload follow which operand of an addition the compiler puts first; no output shows them
// (a field prints a NaN as asterisks, a comparison with one is false either way).
GastosDensidad compara_con_referencia(const BaseRadial& base, const MallaRadial& m, ColumnasOrbitales alfa,
                                      ColumnasOrbitales beta, OrbitalElegido elegido) {
    GastosDensidad g;
    std::vector<double> p, q, p_ref, q_ref;
    densidad_orbitales(base, m, alfa, beta, p, elegido, &q, &g.rapida);
    densidad_orbitales_referencia(base, m, alfa, beta, p_ref, elegido, &q_ref, &g.referencia);
    const auto iguales = [](double a, double b) { return mismos_bits(a, b) || (std::isnan(a) && std::isnan(b)); };
    [&] {
        ASSERT_EQ(p.size(), m.r.size());
        ASSERT_EQ(p_ref.size(), p.size());
        ASSERT_EQ(q_ref.size(), q.size());
        for (std::size_t k = 0; k < p.size(); ++k) {
            ASSERT_TRUE(iguales(p[k], p_ref[k])) << "r = " << m.r[k] << ": " << p[k] << " != " << p_ref[k];
            if (k < q.size()) {
                ASSERT_TRUE(iguales(q[k], q_ref[k])) << "r = " << m.r[k] << ": " << q[k] << " != " << q_ref[k];
            }
        }
    }();
    return g;
}

TEST(DensidadOrbitales, cadaPuntoLlevaLasMismasOperacionesQueSolo) {
    BaseRadial base;
    for (const Funcion& f : kBase) base.agrega(f.norma, f.pot_r, f.alfa);
    base.forma_exponenciales(BaseRadial::Exponenciales::directas);
    const int n = static_cast<int>(kBase.size());
    // Columns of n rows: zero coefficients, two equal alpha orbitals (a subshell's
    // components), a beta set unlike the alpha one.
    const std::vector<double> alfa = {
        0.5, 0.0, -0.25, 0.125, 0.0, 0.3, 0.2,  1e5, 0.0,  //
        0.5, 0.0, -0.25, 0.125, 0.0, 0.3, 0.2,  1e5, 0.0,  //
        0.0, 1.0, 0.0,   0.0,   2.0, 0.0, -1.0, 0.0, 0.75,
    };
    const std::vector<double> beta = {
        0.5, 0.0, -0.25, 0.0, 0.0, 0.3, 0.2, 1e5, 0.0,  //
    };
    // 10,000 points: not a whole number of blocks.
    const MallaRadial m = malla_radial(10000);
    std::vector<double> p, q;
    densidad_orbitales(base, m, {alfa.data(), n, 3}, {beta.data(), n, 1}, p, {0, 2}, &q);
    ASSERT_EQ(p.size(), m.r.size());
    ASSERT_EQ(q.size(), m.r.size());
    for (std::size_t k = 0; k < m.r.size(); ++k) {
        const double r = m.r[k];
        const std::vector<double> c1(alfa.begin(), alfa.begin() + n), c2(alfa.begin() + n, alfa.begin() + 2 * n),
            c3(alfa.begin() + 2 * n, alfa.end());
        double esperado = 0.0;
        esperado += cuadrado_directo(c1, r);
        esperado += cuadrado_directo(c2, r);
        esperado += cuadrado_directo(c3, r);
        esperado += cuadrado_directo(beta, r);
        ASSERT_TRUE(mismos_bits(p[k], esperado)) << "r = " << r << ": " << p[k] << " != " << esperado;
        ASSERT_TRUE(mismos_bits(q[k], cuadrado_directo(c3, r))) << "r = " << r;
    }
}

// Norm of r^p e^(-a r) over r² dr, for bases shaped like the engines'.
double norma_sto(double p, double a) { return std::pow(2 * a, p + 1.5) / std::sqrt(std::tgamma(2 * p + 3)); }

// The sums held in registers over a few points at a time, leaving unformed the groups whose
// terms every sum absorbs, against the reference's sums of every term a term at a time over
// a whole block: the same bits in P and Q for every point, on grids that fill a last block
// partly or are shorter than one, with both ways of forming the exponentials, coefficients
// that are not finite, no orbitals of a spin, and a basis of many groups whose orbitals
// share some of their terms. For the omissions: a double-zeta basis shaped like xenon's
// (tight groups negligible over most of the grid), where it forms under half the groups and
// adds under half the terms of the reference; orbitals whose sum crosses 0 far out, tight
// terms before an orbital's first kept one, a group small in one orbital and leading in
// another, a group left unformed that must be formed again further out (before and after
// the kept term), exponentials that underflow, and values that stop being finite partway or
// from the start.
TEST(DensidadOrbitales, laSumaPorTramosDaLosBitsDeLaReferencia) {
    std::vector<Funcion> grande;
    for (int k = 0; k < 40; ++k)
        grande.push_back({0.5 + 0.1 * k, static_cast<double>(k % 4) + (k % 7 == 3 ? 0.5 : 0.0), 0.05 * (k + 1)});
    std::vector<double> grande_alfa(40 * 11), grande_beta(40 * 5);
    for (std::size_t i = 0; i < grande_alfa.size(); ++i)
        grande_alfa[i] = i % 3 == 0 ? 0.0 : std::sin(0.7 * static_cast<double>(i)) * (i % 5 == 1 ? 1e6 : 1.0);
    for (std::size_t i = 0; i < grande_beta.size(); ++i) grande_beta[i] = grande_alfa[(i * 7) % grande_alfa.size()];
    const std::vector<double> alfa = {
        0.5, 0.0, -0.25, 0.125, 0.0, 0.3, 0.2,  1e5, 0.0,  //
        0.5, 0.0, -0.25, 0.125, 0.0, 0.3, 0.2,  1e5, 0.0,  //
        0.0, 1.0, 0.0,   0.0,   2.0, 0.0, -1.0, 0.0, 0.75,
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<double> no_finitos = {0.0, inf, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0, std::nan(""),  //
                                            1.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0};
    // (p, a) of xenon's double-zeta s, p and d functions, each p and d function once.
    const std::vector<std::pair<double, double>> xenon = {
        {0, 55.1978}, {1, 27.4149}, {2, 15.3977}, {3, 7.42968}, {4, 3.48079}, {0, 36.8343}, {1, 23.1023}, {2, 12.3472},
        {3, 5.41398}, {4, 2.14824}, {1, 34.7735}, {2, 12.4732}, {3, 7.6011},  {4, 3.09473}, {1, 23.2704}, {2, 10.971},
        {3, 5.22922}, {4, 1.78077}, {2, 19.761},  {3, 6.85814}, {2, 11.5918}, {3, 4.14854}};
    std::vector<Funcion> dz;
    for (const auto& [p, a] : xenon) dz.push_back({norma_sto(p, a), p, a});
    // Five s, four p and two d orbitals over their own functions, signs and sizes varied;
    // beta's the same a few ulps off, as an unrestricted run's are.
    const int n_dz = static_cast<int>(dz.size());
    std::vector<double> dz_alfa, dz_beta;
    const auto orbital = [&](int desde, int hasta, int k) {
        for (int mu = 0; mu < n_dz; ++mu) {
            const double c = mu >= desde && mu < hasta ? std::cos(1.3 * mu + 2.1 * k) * (1 + (mu + k) % 3) : 0.0;
            dz_alfa.push_back(c);
            dz_beta.push_back(c * (1 + 3e-16 * (mu % 5)));
        }
    };
    for (int k = 0; k < 5; ++k) orbital(0, 10, k);
    for (int k = 0; k < 4; ++k) orbital(10, 18, k);
    for (int k = 0; k < 2; ++k) orbital(18, 22, k);
    // Rows: a tight function, two diffuse ones, another tight one.
    const std::vector<Funcion> lejos = {{1.0, 1, 25.0}, {1.0, 0, 2.0}, {1.0, 0, 3.0}, {1.0, 0, 20.0}};
    const double e10 = std::exp(10.0);
    const std::vector<double> lejos_alfa = {
        0.0, 1.0,   -e10, 1e-3,  // crosses 0 at r = 10, the tight term after the crossing
        0.5, 1.0,   0.0,  0.0,   // the tight term before the diffuse one
        1.0, 0.0,   0.0,  1.0,   // tight terms only: the less tight one leads far out
        0.0, 1e-30, 0.0,  1.0,   // the group that leads the first orbital, negligible here
    };
    // A slow group, negligible near the nucleus, that the sum of a fast one stops absorbing
    // from r = 6 on: before the fast term, and after it (another group of the same shape).
    const std::vector<Funcion> lenta = {{1.0, 0, 1.0}, {1.0, 0, 10.0}, {2.0, 0, 1.0}};
    const std::vector<double> lenta_alfa = {1e-40, 1.0, 0.0, 0.0, 1.0, 1e-40};
    // A group whose values overflow from r = 3.3 on, after the omissions have started.
    std::vector<Funcion> desborda = lejos;
    desborda.push_back({1e300, 16, 0.1});
    const std::vector<double> desborda_alfa = {0.5, 1.0, 0.0, 1e-3, 1e-200, 0.0, 1.0, -e10, 0.0, 0.0};
    // A negative power: infinite at r = 0, so the omissions never start.
    std::vector<Funcion> negativa = lejos;
    negativa.push_back({1.0, -0.5, 30.0});
    const std::vector<double> negativa_alfa = {0.5, 1.0, 0.0, 1e-3, 1.0};
    struct Caso {
        const char* nombre;
        const std::vector<Funcion>& base;
        const std::vector<double>& alfa;
        int num_alfa;
        const std::vector<double>& beta;
        int num_beta;
        OrbitalElegido elegido;
        int puntos;
        double factor;
        BaseRadial::Exponenciales exponenciales;
    };
    const std::vector<double> nada;
    constexpr auto recurrencia = BaseRadial::Exponenciales::recurrencia;
    constexpr auto directas = BaseRadial::Exponenciales::directas;
    const Caso casos[] = {
        {"motores", kBase, alfa, 3, alfa, 1, {1, 0}, 10000, 1.0, recurrencia},
        {"directas", kBase, alfa, 3, alfa, 2, {0, 2}, 10000, 1.0, directas},
        {"bloqueCorto", kBase, alfa, 2, nada, 0, {0, 1}, 3, 1.0, recurrencia},
        {"ultimoBloqueParcial", kBase, alfa, 3, nada, 0, {0, 0}, 1001, 0.529177, recurrencia},
        {"noFinitos", kBase, no_finitos, 2, alfa, 3, {0, 0}, 401, 1.0, recurrencia},
        {"sinAlfa", kBase, nada, 0, alfa, 3, {1, 2}, 500, 1.0, recurrencia},
        {"baseGrande", grande, grande_alfa, 11, grande_beta, 5, {1, 4}, 10000, 1.0, recurrencia},
        {"dobleZeta", dz, dz_alfa, 11, dz_beta, 11, {1, 10}, 10000, 1.0, recurrencia},
        {"lejos", lejos, lejos_alfa, 4, nada, 0, {0, 0}, 10000, 1.0, recurrencia},
        {"lejosOtraUnidad", lejos, lejos_alfa, 4, lejos_alfa, 2, {1, 1}, 1001, 0.529177, directas},
        {"lenta", lenta, lenta_alfa, 2, nada, 0, {0, 1}, 10000, 1.0, recurrencia},
        {"desborda", desborda, desborda_alfa, 2, nada, 0, {0, 1}, 10000, 1.0, recurrencia},
        {"potenciaNegativa", negativa, negativa_alfa, 1, negativa_alfa, 1, {1, 0}, 4000, 1.0, recurrencia},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        BaseRadial base;
        for (const Funcion& f : c.base) base.agrega(f.norma, f.pot_r, f.alfa);
        base.forma_exponenciales(c.exponenciales);
        const int n = static_cast<int>(c.base.size());
        const GastosDensidad g =
            compara_con_referencia(base, malla_radial(c.puntos, c.factor), {c.alfa.data(), n, c.num_alfa},
                                   {c.beta.data(), n, c.num_beta}, c.elegido);
        if (::testing::Test::HasFatalFailure()) return;
        EXPECT_LE(g.rapida.grupos, g.referencia.grupos);
        EXPECT_LE(g.rapida.terminos, g.referencia.terminos);
        if (&c.base == &dz) {
            EXPECT_LT(2 * g.rapida.grupos, g.referencia.grupos);
            EXPECT_LT(2 * g.rapida.terminos, g.referencia.terminos);
        }
    }
}

// Random bases and orbitals built against the omissions, from fixed seeds: exponents from
// nearly constant functions to tight ones, whole powers up to 16, fractional and negative
// ones, repeated functions, coefficients of both signs over eighteen orders of magnitude.
// Orbitals start with a tight group that leads near the nucleus and is tiny further out,
// hold pairs of terms that cancel at a grid point or leave a small fraction of themselves
// (the same function in two rows: at every radius), with further terms some powers of two
// below what the pair leaves, a slow function far below a fast one that outgrows it further
// out, and share groups or whole term lists with other orbitals; beta's are alpha's, a few
// ulps off or other ones. Q of one orbital or none, grids with a last block full or partial,
// both ways of forming the exponentials. Every case gives the reference's bits.
TEST(DensidadOrbitales, basesAlAzarDanLosBitsDeLaReferencia) {
    constexpr int kCasos = 1000;
    for (const std::uint64_t semilla : {0x5eed0001ULL, 0x5eed0002ULL, 0x5eed0003ULL}) {
        std::mt19937_64 azar(semilla);
        // [0, 1), and a whole number in [0, n), the same on every library.
        const auto u = [&] { return static_cast<double>(azar() >> 11) * 0x1p-53; };
        const auto entre = [&](int n) { return static_cast<int>(azar() % static_cast<std::uint64_t>(n)); };
        const auto uno_de = [&](double prob) { return u() < prob; };
        const auto entre_reales = [&](double a, double b) { return a + (b - a) * u(); };
        for (int caso = 0; caso < kCasos; ++caso) {
            SCOPED_TRACE(::testing::Message() << "semilla " << semilla << ", caso " << caso);
            const int nf = 2 + entre(13);
            const bool negativas = uno_de(0.1);
            std::vector<Funcion> f;
            for (int mu = 0; mu < nf; ++mu) {
                if (mu > 0 && uno_de(0.2)) {  // a function again: the same group
                    f.push_back(f[static_cast<std::size_t>(entre(mu))]);
                    continue;
                }
                double pot;
                switch (entre(6)) {
                    case 0: pot = 5 + entre(12); break;                                   // large whole
                    case 1: pot = entre(4) + entre_reales(0.01, 0.99); break;             // fractional
                    case 2: pot = negativas ? -entre_reales(0.1, 2.0) : entre(3); break;  // negative
                    default: pot = entre(5); break;
                }
                if (mu > 0 && uno_de(0.15)) pot = f[static_cast<std::size_t>(entre(mu))].pot_r;
                double alfa = std::pow(10.0, entre_reales(-2.0, 3.0));
                if (uno_de(0.05)) alfa = 1e-18;  // e^(-a r) is 1 on the whole grid
                if (mu > 0 && uno_de(0.15)) alfa = f[static_cast<std::size_t>(entre(mu))].alfa;
                const double norma =
                    uno_de(0.5) ? norma_sto(std::max(pot, 0.0), alfa) : std::pow(10.0, entre_reales(-6.0, 6.0));
                f.push_back({norma, pot, alfa});
            }
            if (uno_de(0.5)) {
                // A repeated function among the first ones, past its peak on the grid and
                // slow to fall along a block.
                if (uno_de(0.7))
                    f[0] = {f[0].norma, static_cast<double>(entre(2)), std::pow(10.0, entre_reales(-1.7, -0.3))};
                f[1] = f[0];
            }
            BaseRadial base;
            for (const Funcion& x : f) base.agrega(x.norma, x.pot_r, x.alfa);
            if (uno_de(0.25)) base.forma_exponenciales(BaseRadial::Exponenciales::directas);
            const int tamanos[] = {3, 64, 700, 1001, 2000, 3000 + entre(2000)};
            const int puntos = tamanos[entre(static_cast<int>(std::size(tamanos)))];
            const MallaRadial m = malla_radial(puntos, uno_de(0.3) ? 0.529177 : 1.0);
            const auto valor = [&](int mu, double r) {
                const Funcion& x = f[static_cast<std::size_t>(mu)];
                return valor_sto(x.norma, x.pot_r, x.alfa, r);
            };
            // The tightest function: it leads near the nucleus.
            int estrecha = 0;
            for (int mu = 1; mu < nf; ++mu)
                if (f[static_cast<std::size_t>(mu)].alfa > f[static_cast<std::size_t>(estrecha)].alfa) estrecha = mu;
            const int num_alfa = 1 + entre(6);
            const int num_beta = entre(5);
            std::vector<double> alfa_c, beta_c;
            const auto orbital = [&](std::vector<double>& c) {
                const std::size_t j0 = c.size();
                c.resize(j0 + static_cast<std::size_t>(nf), 0.0);
                double* x = c.data() + j0;
                const double dentro = entre_reales(0.2, 1.0);
                for (int mu = 0; mu < nf; ++mu)
                    if (uno_de(dentro)) x[mu] = (uno_de(0.5) ? 1.0 : -1.0) * std::pow(10.0, entre_reales(-12.0, 6.0));
                if (uno_de(0.3)) x[estrecha] = std::pow(10.0, entre_reales(0.0, 6.0));
                // A slower function far below a faster one at a radius where the faster one has
                // not underflowed: negligible there, it outgrows the faster one's terms further out.
                if (uno_de(0.4)) {
                    const int rapida = entre(nf), lenta = entre(nf);
                    if (uno_de(0.5)) std::fill(x, x + nf, 0.0);  // the two alone
                    const double ar = f[static_cast<std::size_t>(rapida)].alfa;
                    if (ar > f[static_cast<std::size_t>(lenta)].alfa) {
                        const double r = std::min(m.r.back(), entre_reales(0.0, 400.0 / ar));
                        if (x[rapida] == 0.0) x[rapida] = uno_de(0.5) ? 1.0 : -1.0;
                        const double c =
                            x[rapida] * valor(rapida, r) / valor(lenta, r) * std::pow(2.0, -entre_reales(30.0, 75.0));
                        if (std::isfinite(c) && c != 0.0) x[lenta] = uno_de(0.5) ? c : -c;
                    }
                }
                // Terms that cancel at a grid point, or leave a small fraction of themselves.
                if (nf >= 3 && uno_de(0.5)) {
                    const int i = entre((nf + 1) / 2), t = entre(nf);
                    // Often the same function in another row: the pair's fraction then holds
                    // at every radius.
                    int j = entre(nf);
                    for (int k = 0; k < nf; ++k) {
                        const Funcion& a = f[static_cast<std::size_t>(k)];
                        const Funcion& b = f[static_cast<std::size_t>(i)];
                        if (k != i && a.norma == b.norma && a.pot_r == b.pot_r && a.alfa == b.alfa && uno_de(0.8))
                            j = k;
                    }
                    const double r = m.r[static_cast<std::size_t>(entre(puntos))];
                    const double vi = valor(i, r), vj = valor(j, r), vt = valor(t, r);
                    if (x[i] == 0.0) x[i] = 1.0;
                    const double resto = uno_de(0.2) ? 0.0 : std::pow(2.0, -entre_reales(1.0, 50.0));
                    const double cj = -x[i] * vi / vj * (1.0 + resto);
                    if (i != j && std::isfinite(cj) && cj != 0.0) x[j] = cj;
                    const double ct = x[i] * vi / vt * std::pow(2.0, -entre_reales(40.0, 110.0));
                    if (t != i && t != j && std::isfinite(ct) && ct != 0.0) x[t] = uno_de(0.5) ? ct : -ct;
                    // The other terms some powers of two below what the pair leaves at r.
                    const double queda = x[i] * vi * (resto > 0.0 ? resto : 0x1p-40);
                    for (int k = 0; k < nf; ++k) {
                        const double ck = queda / valor(k, r) * std::pow(2.0, -entre_reales(0.0, 70.0));
                        if (k != i && k != j && x[k] != 0.0 && uno_de(0.9) && std::isfinite(ck) && ck != 0.0)
                            x[k] = uno_de(0.5) ? ck : -ck;
                    }
                }
            };
            for (int j = 0; j < num_alfa; ++j) {
                if (j > 0 && uno_de(0.25)) {  // another orbital's terms, all or all but one
                    const auto k = static_cast<std::size_t>(entre(j) * nf);
                    alfa_c.insert(alfa_c.end(), alfa_c.begin() + static_cast<std::ptrdiff_t>(k),
                                  alfa_c.begin() + static_cast<std::ptrdiff_t>(k + static_cast<std::size_t>(nf)));
                    if (uno_de(0.5)) alfa_c[alfa_c.size() - 1 - static_cast<std::size_t>(entre(nf))] *= -3.0;
                    continue;
                }
                orbital(alfa_c);
            }
            for (int j = 0; j < num_beta; ++j) {
                if (uno_de(0.6)) {  // alpha's orbital, the same or a few ulps off
                    const auto k = static_cast<std::size_t>(entre(num_alfa) * nf);
                    const double ulps = uno_de(0.5) ? 0.0 : 4e-16;
                    for (int mu = 0; mu < nf; ++mu)
                        beta_c.push_back(alfa_c[k + static_cast<std::size_t>(mu)] * (1.0 + ulps * (mu % 3)));
                    continue;
                }
                orbital(beta_c);
            }
            OrbitalElegido elegido;
            if (uno_de(0.7)) {
                elegido.espin = num_beta > 0 && uno_de(0.4) ? 1 : 0;
                elegido.indice = entre(elegido.espin == 0 ? num_alfa : num_beta);
            }
            compara_con_referencia(base, m, {alfa_c.data(), nf, num_alfa}, {beta_c.data(), nf, num_beta}, elegido);
            if (::testing::Test::HasFatalFailure()) return;
        }
    }
}

// The density of the engines' grids with the exponentials by recurrence stays within a few
// roundings of the one with an exp per point.
TEST(DensidadOrbitales, conExponencialesPorRecurrenciaSigueALaDirecta) {
    BaseRadial base;
    for (const Funcion& f : kBase) base.agrega(f.norma, f.pot_r, f.alfa);
    const int n = static_cast<int>(kBase.size());
    const std::vector<double> alfa = {0.5, 0.0, -0.25, 0.125, 0.0, 0.3, 0.2,  1e5, 0.0,
                                      0.0, 1.0, 0.0,   0.0,   2.0, 0.0, -1.0, 0.0, 0.75};
    const MallaRadial m = malla_radial(10000);
    std::vector<double> rapida, directa;
    densidad_orbitales(base, m, {alfa.data(), n, 2}, {}, rapida);
    base.forma_exponenciales(BaseRadial::Exponenciales::directas);
    densidad_orbitales(base, m, {alfa.data(), n, 2}, {}, directa);
    ASSERT_EQ(rapida.size(), directa.size());
    for (std::size_t k = 0; k < rapida.size(); ++k)
        ASSERT_NEAR(rapida[k], directa[k], 1e-13 * directa[k]) << "r = " << m.r[k];
}

}  // namespace
}  // namespace quorvex::motor
