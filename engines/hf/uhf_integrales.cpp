#include "uhf_integrales.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>

#include "bielectronicas.h"
#include "comun.h"
#include "numericos.h"
#include "uhf_datos.h"

namespace quorvex::motor::uhf {

namespace {

constexpr double kPi = 3.141592653589793;

// A(k) = Γ(s + k) / ζ^(s + k): (s + k - 1)! for an integral pair, else the gamma function.
double radial_par(double s, double zeta, int k, bool entera) {
    const double gamma = entera ? FACT(static_cast<std::int16_t>(std::lround(s + k - 1))) : GAMMA(s + k);
    return gamma / std::pow(zeta, s + k);
}

}  // namespace

// One-centre integrals of the pair (p, q), s = np + nq, ζ = αp + αq:
//   S = Np Nq A(3)
//   T = Np Nq [(l(l+1)/2 - nq(nq+1)/2) A(1) + (nq+1) αq A(2) - αq²/2 A(3)]   (∇² on q)
//   H = T - Z Np Nq A(2),  V = H - T
// and the three first moments R·(angular factor)·Np·Nq with R = A(4), for every pair.
void MONOANA(EstadoUHF& e) {
    const int n = e.num_funciones;
    const double z = e.carga_nuclear;
    const double f = 1.0 / std::sqrt(4 * kPi);
    const double c1 = std::sqrt(2 * kPi / 3);
    const double c0 = std::sqrt(4 * kPi / 3);

    // TFINT(lp, mp, lq, mq, 1, M) for M = -1, +1, 0, per pair of codes.
    struct Momento {
        double re[3], im[3];
        bool hecho = false;
    };
    std::array<Momento, kCodigos * kCodigos> momentos{};

    for (int p = 1; p <= n; ++p) {
        const FuncionSTO& fp = e.funcion_sto[p];
        for (int q = p; q <= n; ++q) {
            const FuncionSTO& fq = e.funcion_sto[q];
            const std::size_t k = static_cast<std::size_t>(INPQ_F(p, q)) - 1;
            const double s = fp.pot_r + fq.pot_r;
            const double zeta = fp.alfa + fq.alfa;
            const bool entera = es_entera(fp.pot_r) && es_entera(fq.pot_r);
            e.matriz_solapamiento[k] = 0.0;
            e.matriz_cinetica[k] = 0.0;
            e.matriz_energias[k] = 0.0;
            e.matriz_potencial[k] = 0.0;
            if (fp.ang == fq.ang) {
                const double a1 = radial_par(s, zeta, 1, entera);
                const double a2 = radial_par(s, zeta, 2, entera);
                const double a3 = radial_par(s, zeta, 3, entera);
                e.matriz_solapamiento[k] = fp.norma * fq.norma * a3;
                const int l = LNUM(fq.ang);
                const double nq = fq.pot_r;
                const double tr = (static_cast<double>(l * (l + 1) / 2) - nq * (nq + 1) / 2) * a1 +
                                  (nq + 1) * fq.alfa * a2 - (fq.alfa * fq.alfa / 2) * a3;
                e.matriz_cinetica[k] = tr * (fp.norma * fq.norma);
                e.matriz_energias[k] = (tr - z * a2) * fq.norma * fp.norma;
                e.matriz_potencial[k] = e.matriz_energias[k] - e.matriz_cinetica[k];
            }

            Momento& m = momentos[fp.ang * kCodigos + fq.ang];
            if (!m.hecho) {
                const int lp = LNUM(fp.ang), mp = MNUM(fp.ang), lq = LNUM(fq.ang), mq = MNUM(fq.ang);
                const int ms[3] = {-1, 1, 0};
                for (int i = 0; i < 3; ++i) TFINT(lp, mp, lq, mq, 1, ms[i], m.re[i], m.im[i]);
                m.hecho = true;
            }
            const double r = radial_par(s, zeta, 4, entera);
            const double npq = fp.norma;
            const double nqq = fq.norma;
            e.matriz_momentos[0][k] = r * ((m.re[0] - m.re[1]) * c1 * f) * npq * nqq;
            e.matriz_momentos[1][k] = -(m.im[0] + m.im[1]) * c1 * f * r * npq * nqq;
            e.matriz_momentos[2][k] = c0 * m.re[2] * f * r * npq * nqq;
        }
    }
}

IntegralesBielectronicas::IntegralesBielectronicas(const std::vector<FuncionSTO>& funciones)
    : m_f(funciones), m_n(static_cast<int>(funciones.size()) - 1), m_radiales(m_n, [&funciones](int a, int b) {
          const FuncionSTO &fa = funciones[a], &fb = funciones[b];
          return std::tuple{fa.pot_r + fb.pot_r, fa.alfa + fb.alfa, es_entera(fa.pot_r) && es_entera(fb.pot_r)};
      }) {
    if (m_n <= 0) return;
    m_entera.resize(static_cast<std::size_t>(m_n) + 1);
    for (int a = 1; a <= m_n; ++a) m_entera[a] = es_entera(m_f[a].pot_r);
}

double IntegralesBielectronicas::gamma(double x) {
    const auto [it, nuevo] = m_gammas.try_emplace(x, 0.0);
    if (nuevo) it->second = GAMMA(x);
    return it->second;
}

double IntegralesBielectronicas::fact_lejos(int n) {
    if (n < 0) return 1.0;
    while (static_cast<int>(m_factoriales.size()) <= n)
        m_factoriales.push_back(FACT(static_cast<std::int32_t>(m_factoriales.size())));
    return m_factoriales[static_cast<std::size_t>(n)];
}

// R(L) = ∫∫ r1^(n1+2) e^(-z1 r1) r2^(n2+2) e^(-z2 r2) r<^L / r>^(L+1) dr1 dr2, z = z1 + z2,
// a = n1+1-L, b = n2+2+L, c = n2+1-L, d = n1+2+L:
//   R = a! b! / (z1^(a+1) z2^(b+1)) - Σ_{k=1..b+1} b!/(b-k+1)! (a+b-k+1)! / (z2^k z^(a+b-k+2))
//                                   + Σ_{k=1..c+1} c!/(c-k+1)! (c+d-k+1)! / (z2^k z^(c+d-k+2))
double IntegralesBielectronicas::radial_entera(int n1, int n2, double z1, double z2, int L) {
    const double z = z1 + z2;
    const int a = n1 + 1 - L, b = n2 + 2 + L, c = n2 + 1 - L, d = n1 + 2 + L;
    // Powers of z and z2 by repeated products.
    const int maximo = std::max(a + b + 2, c + d + 2) + 1;
    const int maximo2 = std::max(b, c) + 2;
    constexpr int kCabe = 64;
    double pz_local[kCabe + 1], pz2_local[kCabe + 1];
    std::vector<double> pz_grande, pz2_grande;
    double* pz = pz_local;
    double* pz2 = pz2_local;
    if (maximo > kCabe || maximo2 > kCabe) {
        pz_grande.resize(static_cast<std::size_t>(maximo) + 1);
        pz2_grande.resize(static_cast<std::size_t>(maximo2) + 1);
        pz = pz_grande.data();
        pz2 = pz2_grande.data();
    }
    pz[0] = 1.0;
    for (int m = 1; m <= maximo; ++m) pz[m] = pz[m - 1] * z;
    pz2[0] = 1.0;
    for (int m = 1; m <= maximo2; ++m) pz2[m] = pz2[m - 1] * z2;

    double r = fact(a) * fact(b) / (std::pow(z1, a + 1) * pz2[b + 1]);
    for (int k = 1; k <= b + 1; ++k)
        r -= fact(b) / fact(b - k + 1) * fact(a + b - k + 1) / (pz2[k] * pz[a + b - k + 2]);
    for (int k = 1; k <= c + 1; ++k)
        r += fact(c) / fact(c - k + 1) * fact(c + d - k + 1) / (pz2[k] * pz[c + d - k + 2]);
    return r;
}

// Non-integral powers, x = z2/z, 121 terms each:
//   R = Γ(n2+L+3)/z^(n1+n2+5) Σ x^k Γ(n1+n2+5+k)/Γ(n2+L+4+k)
//     + Γ(n1+L+3) Γ(n2+2-L) / (z1^(n1+L+3) z2^(n2+2-L))
//     - Γ(n2+2-L)/z^(n1+n2+5) Σ x^k Γ(n1+n2+5+k)/Γ(n2+3-L+k)
double IntegralesBielectronicas::radial_serie(double n1, double n2, double z1, double z2, int L) {
    const double z = z1 + z2;
    const double x = z2 / z;
    double s1 = 0.0, s2 = 0.0;
    for (int k = 0; k <= 120; ++k) {
        const double xk = std::pow(x, k);
        const double g = gamma(n1 + n2 + 5 + k);
        s1 += xk * g / gamma(n2 + L + 4 + k);
        s2 += xk * g / gamma(n2 + 3 - L + k);
    }
    const double zn = std::pow(z, n1 + n2 + 5);
    return gamma(n2 + L + 3) / zn * s1 +
           gamma(n1 + L + 3) * gamma(n2 + 2 - L) / (std::pow(z1, n1 + L + 3) * std::pow(z2, n2 + 2 - L)) -
           gamma(n2 + 2 - L) / zn * s2;
}

double IntegralesBielectronicas::radial(double n1, double n2, double z1, double z2, int L, bool entera) {
    return entera ? radial_entera(static_cast<int>(n1), static_cast<int>(n2), z1, z2, L)
                  : radial_serie(n1, n2, z1, z2, L);
}

double IntegralesBielectronicas::angular(int cP, int cQ, int cR, int cS, int L) {
    const std::size_t clave = (((cP * 9 + cQ) * 9 + cR) * 9 + cS) * 5 + L;
    if (!m_hay_angular[clave]) {
        const int lP = LNUM(cP), mP = MNUM(cP), lQ = LNUM(cQ), mQ = MNUM(cQ);
        const int lR = LNUM(cR), mR = MNUM(cR), lS = LNUM(cS), mS = MNUM(cS);
        double a = 0.0;
        for (int M = -L; M <= L; ++M) {
            double re1, im1, re2, im2;
            TFINT(lP, mP, lQ, mQ, L, M, re1, im1);
            TFINT(lR, mR, lS, mS, L, -M, re2, im2);
            const double signo = (M % 2 == 0) ? 1.0 : -1.0;
            a += signo * (re1 * re2 - im1 * im2);
        }
        m_angulares[clave] = a;
        m_hay_angular[clave] = true;
    }
    return m_angulares[clave];
}

// (ab|cd) = Σ_L 1/(2L+1) R(L) A(L) · Na Nb Nc Nd, the pair with the larger exponent sum on r1.
double IntegralesBielectronicas::PQRS(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d) {
    const bool entera = m_entera.empty() ? es_entera(m_f[a].pot_r) && es_entera(m_f[b].pot_r) &&
                                               es_entera(m_f[c].pot_r) && es_entera(m_f[d].pot_r)
                                         : m_entera[a] && m_entera[b] && m_entera[c] && m_entera[d];
    const double zab = m_f[a].alfa + m_f[b].alfa;
    const double zcd = m_f[c].alfa + m_f[d].alfa;
    int ia = a, ib = b, ic = c, id = d;
    if (zab < zcd) {
        std::swap(ia, ic);
        std::swap(ib, id);
    }
    const FuncionSTO* P = &m_f[ia];
    const FuncionSTO* Q = &m_f[ib];
    const FuncionSTO* R = &m_f[ic];
    const FuncionSTO* S = &m_f[id];
    const double z1 = P->alfa + Q->alfa, z2 = R->alfa + S->alfa;
    const double n1 = P->pot_r + Q->pot_r, n2 = R->pot_r + S->pot_r;
    const int lP = LNUM(P->ang), lQ = LNUM(Q->ang), lR = LNUM(R->ang), lS = LNUM(S->ang);
    const int lmin = std::max(std::abs(lP - lQ), std::abs(lR - lS));
    const int lmax = std::min(lP + lQ, lR + lS);
    double valor = 0.0;
    for (int L = lmin; L <= lmax; ++L) {
        const double ang = angular(P->ang, Q->ang, R->ang, S->ang, L);
        if (ang == 0.0) continue;  // adds an exact zero: the radial integral is not needed
        const double rl = m_radiales.valor(ia, ib, ic, id, L, [&] { return radial(n1, n2, z1, z2, L, entera); });
        valor = valor + (1.0 / (2 * L + 1)) * rl * ang;
    }
    return valor * P->norma * Q->norma * R->norma * S->norma;
}

// Only the quadruples the pairing rule lets through are visited, in the list's order; the
// rest of the list keeps what it holds (zeros when first allocated), and nothing reads it.
std::int64_t RANA(EstadoUHF& e) {
    const auto& f = e.funcion_sto;
    IntegralesBielectronicas integrales(f);
    std::int64_t calculados = 0;
    double* lista = e.integrales_2e.data();
    recorre_emparejados(
        e.num_funciones, [&f](int a) { return f[a].ang; },
        [&](int i, int j, int k, int l, std::size_t posicion) {
            lista[posicion] = integrales.PQRS(j, i, l, k);
            ++calculados;
        });
    return calculados;
}

}  // namespace quorvex::motor::uhf
