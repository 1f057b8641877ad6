#include "integrales_sto.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <map>
#include <tuple>
#include <utility>

#include "numericos.h"

namespace quorvex::motor {

namespace {

constexpr double kPi = 3.141592653589793;

// Radial integrals kept at most in the table of IntegralesSto (32 MB).
constexpr std::size_t kMaxRadiales = std::size_t{1} << 22;

// n! as FACT forms it at kFactoriales[n + kNegativos] for -kNegativos <= n <= 170, 1 below 0.
constexpr int kNegativos = 64;
const std::array<double, kNegativos + 171> kFactoriales = [] {
    std::array<double, kNegativos + 171> t{};
    for (int k = -kNegativos; k <= 170; ++k) t[static_cast<std::size_t>(k + kNegativos)] = k < 0 ? 1.0 : FACT(k);
    return t;
}();

// n!, 1 below 0.
inline double factorial(int n) {
    if (n < -kNegativos) return 1.0;
    return n <= 170 ? kFactoriales[static_cast<std::size_t>(n + kNegativos)] : FACT(n);
}

// The factors y!/(y-k+1)! (x+y-k+1)! of the terms k = 1..y+1 of radial_entera_sto's sums in
// the Hartree-Fock order ((x, y) = (a, b) in the first, (d, c) in the second), formed as
// there, for kXMin <= x < kXMax and 0 <= y < kYMax (null elsewhere); formed once per
// process for each (x, y).
constexpr int kXMin = -8, kXMax = 64, kYMax = 48;
static_assert(kXMax + kYMax <= 170 && kXMin >= -kNegativos);
std::array<std::vector<double>, static_cast<std::size_t>((kXMax - kXMin) * kYMax)> factores_hechos;
inline const double* factores_suma(int x, int y) {
    if (x < kXMin || x >= kXMax || y < 0 || y >= kYMax) return nullptr;
    std::vector<double>& v = factores_hechos[static_cast<std::size_t>((x - kXMin) * kYMax + y)];
    if (v.empty()) {
        const double* fac = kFactoriales.data() + kNegativos;
        v.resize(static_cast<std::size_t>(y) + 1);
        for (int k = 1; k <= y + 1; ++k)
            v[static_cast<std::size_t>(k - 1)] = fac[y] / fac[y - k + 1] * fac[x + y - k + 1];
    }
    return v.data();
}

}  // namespace

void tfint_codigos(int a, int b, int L, int M, double& re, double& im) {
    struct Valor {
        double re = 0.0, im = 0.0;
        bool hecho = false;
    };
    static std::array<Valor, 9 * 9 * 5 * 9> tabla{};
    if (a < 0 || a > 8 || b < 0 || b > 8 || L < 0 || L > 4 || M < -4 || M > 4) {
        TFINT(LNUM(a), MNUM(a), LNUM(b), MNUM(b), L, M, re, im);
        return;
    }
    Valor& v = tabla[static_cast<std::size_t>(((a * 9 + b) * 5 + L) * 9 + M + 4)];
    if (!v.hecho) {
        TFINT(LNUM(a), MNUM(a), LNUM(b), MNUM(b), L, M, v.re, v.im);
        v.hecho = true;
    }
    re = v.re;
    im = v.im;
}

double factor_angular_sto(int cP, int cQ, int cR, int cS, int L) {
    static std::array<double, 9 * 9 * 9 * 9 * 5> valor{};
    static std::array<bool, 9 * 9 * 9 * 9 * 5> hay{};
    const auto suma = [&] {
        double a = 0.0;
        for (int M = -L; M <= L; ++M) {
            double re1, im1, re2, im2;
            tfint_codigos(cP, cQ, L, M, re1, im1);
            tfint_codigos(cR, cS, L, -M, re2, im2);
            const double signo = (M % 2 == 0) ? 1.0 : -1.0;
            a += signo * (re1 * re2 - im1 * im2);
        }
        return a;
    };
    if (cP < 0 || cP > 8 || cQ < 0 || cQ > 8 || cR < 0 || cR > 8 || cS < 0 || cS > 8 || L < 0 || L > 4) return suma();
    const std::size_t clave = static_cast<std::size_t>((((cP * 9 + cQ) * 9 + cR) * 9 + cS) * 5 + L);
    if (!hay[clave]) {
        valor[clave] = suma();
        hay[clave] = true;
    }
    return valor[clave];
}

// A(k + 1) = Γ(s + k + 1) / ζ^(s + k + 1), the exponent formed as s + (k + 1) by the
// Hartree-Fock engine and as (s + k) + 1 by the product engines.
namespace {

// A(k + 1) of the pair from k = desde on; the others stay 0.
std::array<double, 4> radiales_desde(const FuncionSlater& p, const FuncionSlater& q, OrdenSto orden, int desde) {
    const double s = p.pot_r + q.pot_r;
    const double zeta = p.alfa + q.alfa;
    const bool entera = es_entero(p.pot_r) && es_entero(q.pot_r);
    std::array<double, 4> a{};
    for (int k = desde; k <= 3; ++k) {
        const double x = orden == OrdenSto::hartree_fock ? s + (k + 1) : s + k + 1.0;
        const double gamma = entera ? factorial(static_cast<std::int16_t>(std::lround(s + k))) : gamma_precisa(x);
        a[static_cast<std::size_t>(k)] = gamma / std::pow(zeta, x);
    }
    return a;
}

}  // namespace

MonoelectronicasPar monoelectronicas_par(const FuncionSlater& p, const FuncionSlater& q, double z, OrdenSto orden) {
    MonoelectronicasPar r;
    // Functions of two codes need only A(4), for the moments.
    const std::array<double, 4> a = radiales_desde(p, q, orden, p.ang == q.ang ? 0 : 3);
    const bool hf = orden == OrdenSto::hartree_fock;
    const double np = p.norma, nq = q.norma;
    if (p.ang == q.ang) {
        r.solapamiento = np * nq * a[2];
        const int l = LNUM(q.ang);
        const double pq = q.pot_r;
        const double t = (static_cast<double>(l * (l + 1) / 2) - pq * (pq + 1) / 2) * a[0] + (pq + 1) * q.alfa * a[1] -
                         (q.alfa * q.alfa / 2) * a[2];
        r.cinetica = hf ? t * (np * nq) : t * np * nq;
        r.energia = hf ? (t - z * a[1]) * nq * np : (t - z * a[1]) * np * nq;
        r.potencial = r.energia - r.cinetica;
    }
    // TFINT(lp mp, lq mq, 1, M) for M = -1, +1, 0.
    double re[3], im[3];
    const int ms[3] = {-1, 1, 0};
    for (int i = 0; i < 3; ++i) tfint_codigos(p.ang, q.ang, 1, ms[i], re[i], im[i]);
    const double c1 = std::sqrt(2 * kPi / 3);
    const double c0 = std::sqrt(4 * kPi / 3);
    if (hf) {
        const double f = 1.0 / std::sqrt(4 * kPi);
        const double m = a[3];
        r.momento[0] = m * ((re[0] - re[1]) * c1 * f) * np * nq;
        r.momento[1] = -(im[0] + im[1]) * c1 * f * m * np * nq;
        r.momento[2] = c0 * re[2] * f * m * np * nq;
    } else {
        const double c = np * nq * a[3] / std::sqrt(4.0 * kPi);
        r.momento[0] = c * c1 * (re[0] - re[1]);
        r.momento[1] = -c * c1 * (im[0] + im[1]);
        r.momento[2] = c * c0 * re[2];
    }
    return r;
}

void monoelectronicas(const std::vector<FuncionSlater>& f, double z, OrdenSto orden, MatricesMonoelectronicas m) {
    const int n = static_cast<int>(f.size()) - 1;
    for (int p = 1; p <= n; ++p)
        for (int q = p; q <= n; ++q) {
            const std::size_t k = pos_par(p, q);
            const MonoelectronicasPar v =
                monoelectronicas_par(f[static_cast<std::size_t>(p)], f[static_cast<std::size_t>(q)], z, orden);
            m.solapamiento[k] = v.solapamiento;
            m.cinetica[k] = v.cinetica;
            m.energia[k] = v.energia;
            m.potencial[k] = v.potencial;
            for (std::size_t c = 0; c < 3; ++c) m.momentos[c][k] = v.momento[c];
        }
}

// Hartree-Fock order: powers of z and z2 by repeated products, each term divided by their
// product. Product order: powers of 1/z and 1/z2 by repeated division, each term multiplied.
double potencia_primer_termino(double z, int exponente) { return std::pow(z, exponente); }

double radial_entera_sto(int n1, int n2, double z1, double z2, int L, OrdenSto orden) {
    return radial_entera_sto(n1, n2, z1, z2, L, orden, potencia_primer_termino(z1, n1 + 2 - L),
                             orden == OrdenSto::producto ? potencia_primer_termino(z2, n2 + 3 + L) : 0.0);
}

double radial_entera_sto(int n1, int n2, double z1, double z2, int L, OrdenSto orden, double z1_a1, double z2_b1) {
    const double z = z1 + z2;
    const int a = n1 + 1 - L, b = n2 + 2 + L, c = n2 + 1 - L, d = n1 + 2 + L;
    if (orden == OrdenSto::producto) {
        const int total = n1 + n2 + 5;
        double inv2[64], inv[64];
        const int maximo = std::min(total, 63);
        inv2[0] = inv[0] = 1.0;
        for (int k = 1; k <= maximo; ++k) {
            inv2[k] = inv2[k - 1] / z2;
            inv[k] = inv[k - 1] / z;
        }
        const auto pot_inv2 = [&](int k) { return k <= maximo && k >= 0 ? inv2[k] : std::pow(z2, -k); };
        const auto pot_inv = [&](int k) { return k <= maximo && k >= 0 ? inv[k] : std::pow(z, -k); };
        const auto suma = [&](auto fac, auto p2, auto p) {
            double r = fac(a) * fac(b) / (z1_a1 * z2_b1);
            const double f_mas = fac(b);
            for (int k = 1; k <= b + 1; ++k) r -= fac(a + b + 1 - k) * f_mas / fac(b + 1 - k) * p2(k) * p(total - k);
            const double f_menos = fac(c);
            for (int k = 1; k <= c + 1; ++k) r += fac(a + b + 1 - k) * f_menos / fac(c + 1 - k) * p2(k) * p(total - k);
            return r;
        };
        // The powers run from 1/z^(a+1) to 1/z^(total-1) and 1/z2 to 1/z2^(b+1), the
        // factorials from min(a, 0) to a + b: when the tables hold them all, no tests.
        if (total <= 63 && a >= -1 && std::min(a, 0) >= -kNegativos && std::max({a + b, b, c}) <= 170) {
            const double* tabla = kFactoriales.data() + kNegativos;
            return suma([tabla](int x) { return tabla[x]; }, [&inv2](int k) { return inv2[k]; },
                        [&inv](int k) { return inv[k]; });
        }
        return suma([](int x) { return factorial(x); }, pot_inv2, pot_inv);
    }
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

    const auto suma = [&](auto fac) {
        double r = fac(a) * fac(b) / (z1_a1 * pz2[b + 1]);
        for (int k = 1; k <= b + 1; ++k)
            r -= fac(b) / fac(b - k + 1) * fac(a + b - k + 1) / (pz2[k] * pz[a + b - k + 2]);
        for (int k = 1; k <= c + 1; ++k)
            r += fac(c) / fac(c - k + 1) * fac(c + d - k + 1) / (pz2[k] * pz[c + d - k + 2]);
        return r;
    };
    // Every factorial the sums take lies between min(a, d, 0) and max(a + b, c + d): when
    // the table holds them all, they are read without a test.
    if (std::min({a, d, 0}) >= -kNegativos && std::max({a + b, c + d, b, c}) <= 170) {
        const double* tabla = kFactoriales.data() + kNegativos;
        return suma([tabla](int x) { return tabla[x]; });
    }
    return suma([](int x) { return factorial(x); });
}

namespace {

// F = Σ_k t_k, t_0 = 1, t_(k+1) = t_k x (c+k)/(d+k), x^k and the ratios of Γ formed by these
// products. Beyond term k + 1 every ratio x (c+j)/(d+j) stays below q = max(x, x (c+k+1)/(d+k+1))
// once d+k+1 > 0, so what is left of the sum is at most |t_(k+1)| q / (1 - q): the sum stops
// when that is below 2^-70 of it, or after kMaxTerminosSerie terms.
double serie_radial(double c, double d, double x) {
    constexpr double kResto = 0x1p-70;
    double t = 1.0, f = 1.0;
    for (int k = 0; k < kMaxTerminosSerie - 1; ++k) {
        t *= x * (c + k) / (d + k);
        f += t;
        if ((k & 3) == 3) {
            const double q = std::max(x, x * (c + k + 1) / (d + k + 1));
            if (d + k + 1 > 0 && q < 1 && std::fabs(t) * q <= kResto * (1 - q) * std::fabs(f)) break;
        }
    }
    return f;
}

}  // namespace

double radial_serie_sto(double n1, double n2, double z1, double z2, int L) {
    const double z = z1 + z2;
    const double c = n1 + n2 + 5, a = n2 + L + 3, b = n2 + 2 - L, u = n1 + L + 3;
    const double gc = gamma_entre_potencia(c, z);
    // The region r2 < r1.
    const double menor = gc * serie_radial(c, a + 1, z2 / z) / a;
    // The region r2 > r1: the whole product of the two one-electron integrals less its part
    // r2 < r1. Where that difference loses more than four bits (z1 and z2 alike, r1's power
    // well above r2's), or is not finite, the region by its own series in z1/z, whose
    // terms are all positive.
    const double producto = gamma_entre_potencia(u, z1) * gamma_entre_potencia(b, z2);
    double mayor = producto - gc * serie_radial(c, b + 1, z2 / z) / b;
    if (!(16 * std::fabs(mayor) >= std::fabs(producto))) mayor = gc * serie_radial(c, u + 1, z1 / z) / u;
    return menor + mayor;
}

IntegralesSto::IntegralesSto(std::vector<FuncionSlater> funciones, OrdenSto orden)
    : m_f(std::move(funciones)), m_orden(orden), m_n(static_cast<int>(m_f.size()) - 1) {
    if (m_n <= 0) return;
    std::map<std::tuple<double, double, bool>, int> clases;
    m_par.resize(static_cast<std::size_t>(m_n) * (m_n + 1) / 2);
    for (int a = 1; a <= m_n; ++a)
        for (int b = 1; b <= a; ++b) {
            const FuncionSlater &fa = m_f[static_cast<std::size_t>(a)], &fb = m_f[static_cast<std::size_t>(b)];
            Par& p = m_par[pos_par(a, b)];
            p.n = fa.pot_r + fb.pot_r;
            p.z = fa.alfa + fb.alfa;
            p.entera = es_entero(fa.pot_r) && es_entero(fb.pot_r);
            p.clase = clases.try_emplace(std::tuple{p.n, p.z, p.entera}, static_cast<int>(clases.size())).first->second;
        }
    m_clases = clases.size();
    if (m_clases * m_clases * 5 > kMaxRadiales) return;
    m_radial = std::make_unique_for_overwrite<double[]>(m_clases * m_clases * 5);
    m_hay_radial.assign((m_clases * m_clases * 5 + 63) / 64, 0);
    m_pot_r1 = std::make_unique_for_overwrite<double[]>(m_clases * 5);
    m_pot_r2 = std::make_unique_for_overwrite<double[]>(m_clases * 5);
    std::fill_n(m_pot_r1.get(), m_clases * 5, std::numeric_limits<double>::quiet_NaN());
    std::fill_n(m_pot_r2.get(), m_clases * 5, std::numeric_limits<double>::quiet_NaN());
    if (m_orden != OrdenSto::hartree_fock) return;
    m_inicio_z2.assign(m_clases, 0);
    std::vector<bool> hecha(m_clases, false);
    for (const Par& p : m_par) {
        const auto k = static_cast<std::size_t>(p.clase);
        if (!p.entera || hecha[k] || !(p.n >= 0 && p.n <= 160)) continue;
        hecha[k] = true;
        m_inicio_z2[k] = m_pot_z2.size();
        m_pot_z2.push_back(1.0);
        for (int m = 1; m <= static_cast<int>(p.n) + 7; ++m) m_pot_z2.push_back(m_pot_z2.back() * p.z);
    }
}

double IntegralesSto::radial(double n1, double n2, double z1, double z2, int L, bool entera) {
    return entera ? radial_entera_sto(static_cast<int>(n1), static_cast<int>(n2), z1, z2, L, m_orden)
                  : radial_serie_sto(n1, n2, z1, z2, L);
}

double IntegralesSto::PQRS(int a, int b, int c, int d) { return valor(a, b, c, d); }

double IntegralesSto::valor(int a, int b, int c, int d) {
    const Par* ab = &m_par[pos_par(a, b)];
    const Par* cd = &m_par[pos_par(c, d)];
    const bool entera = ab->entera && cd->entera;
    if (ab->z < cd->z) {
        std::swap(a, c);
        std::swap(b, d);
        std::swap(ab, cd);
    }
    const FuncionSlater& P = m_f[static_cast<std::size_t>(a)];
    const FuncionSlater& Q = m_f[static_cast<std::size_t>(b)];
    const FuncionSlater& R = m_f[static_cast<std::size_t>(c)];
    const FuncionSlater& S = m_f[static_cast<std::size_t>(d)];
    const int lP = LNUM(P.ang), lQ = LNUM(Q.ang), lR = LNUM(R.ang), lS = LNUM(S.ang);
    const int lmin = std::max(std::abs(lP - lQ), std::abs(lR - lS));
    const int lmax = std::min(lP + lQ, lR + lS);
    const bool hf = m_orden == OrdenSto::hartree_fock;
    double suma = 0.0;
    for (int L = lmin; L <= lmax; ++L) {
        const double ang = factor_angular_sto(P.ang, Q.ang, R.ang, S.ang, L);
        // Adds an exact zero: the radial integral is not needed.
        if (hf && ang == 0.0) continue;
        const double rl = L >= 0 && L <= 4 ? radial_de(*ab, *cd, L) : radial(ab->n, cd->n, ab->z, cd->z, L, entera);
        suma = suma + (1.0 / (2 * L + 1)) * rl * ang;
    }
    return suma * P.norma * Q.norma * R.norma * S.norma;
}

double IntegralesSto::radial_de(const Par& ab, const Par& cd, int L) {
    if (!m_radial) return radial(ab.n, cd.n, ab.z, cd.z, L, ab.entera && cd.entera);
    const std::size_t k = (static_cast<std::size_t>(ab.clase) * m_clases + static_cast<std::size_t>(cd.clase)) * 5 +
                          static_cast<std::size_t>(L);
    std::uint64_t& bits = m_hay_radial[k / 64];
    const std::uint64_t bit = std::uint64_t{1} << (k % 64);
    if ((bits & bit) == 0) {
        if (ab.entera && cd.entera) {
            const auto potencia = [L](double* tabla, const Par& p, int exponente) {
                double& x = tabla[static_cast<std::size_t>(p.clase) * 5 + static_cast<std::size_t>(L)];
                if (std::isnan(x)) x = potencia_primer_termino(p.z, exponente);
                return x;
            };
            const int n1 = static_cast<int>(ab.n), n2 = static_cast<int>(cd.n);
            m_radial[k] =
                m_orden == OrdenSto::hartree_fock
                    ? radial_entera_hf(ab, cd, L, potencia(m_pot_r1.get(), ab, n1 + 2 - L))
                    : radial_entera_sto(n1, n2, ab.z, cd.z, L, m_orden, potencia(m_pot_r1.get(), ab, n1 + 2 - L),
                                        potencia(m_pot_r2.get(), cd, n2 + 3 + L));
        } else {
            m_radial[k] = radial(ab.n, cd.n, ab.z, cd.z, L, false);
        }
        bits |= bit;
    }
    return m_radial[k];
}

// radial_entera_sto in this engine's order, bit for bit, with the powers of z2 kept per
// class, those of z kept for the orders L of one pair of classes, and the factors of the
// sums' terms read from factores_suma: each term is then one division of its factor by
// the product of two powers, as there. Outside the reach of those tables, the formula's own
// routine.
double IntegralesSto::radial_entera_hf(const Par& ab, const Par& cd, int L, double z1_a1) {
    const int n1 = static_cast<int>(ab.n), n2 = static_cast<int>(cd.n);
    const int a = n1 + 1 - L, b = n2 + 2 + L, c = n2 + 1 - L, d = n1 + 2 + L;
    // The powers of z run to a + b + 1 = c + d + 1, those of z2 to b + 1 <= n2 + 7.
    constexpr int kCabe = 64;
    const double* fb = factores_suma(a, b);
    const double* fc = c >= 0 ? factores_suma(d, c) : nullptr;
    if (fb == nullptr || (c >= 0 && fc == nullptr) || a + b + 1 > kCabe || L < 0 || L > 4 || n2 < 0 || n2 > 160 ||
        std::min({a, d, 0}) < -kNegativos || std::max({a + b, c + d, b, c}) > 170)
        return radial_entera_sto(n1, n2, ab.z, cd.z, L, OrdenSto::hartree_fock, z1_a1, 0.0);
    const double* p2 = m_pot_z2.data() + m_inicio_z2[static_cast<std::size_t>(cd.clase)];
    const double z = ab.z + cd.z;
    double p[kCabe + 1];
    p[0] = 1.0;
#pragma GCC unroll 4
    for (int m = 1; m <= a + b + 1; ++m) p[m] = p[m - 1] * z;
    const double* fac = kFactoriales.data() + kNegativos;
    double r = fac[a] * fac[b] / (z1_a1 * p2[b + 1]);
#pragma GCC unroll 4
    for (int k = 1; k <= b + 1; ++k) r -= fb[k - 1] / (p2[k] * p[a + b - k + 2]);
#pragma GCC unroll 4
    for (int k = 1; k <= c + 1; ++k) r += fc[k - 1] / (p2[k] * p[c + d - k + 2]);
    return r;
}

// The same sums as valor(), group by group: what depends on one pair only (its class, its
// codes, its norms) and the angular factors of each pair of codes are looked up once.
void IntegralesSto::llena(ListaEmparejada& lista) {
    struct ParLista {
        const Par* par;
        int codigos;                // 9 c_menor + c_mayor, the codes of the lower and the higher function
        double n_menor, n_mayor;    // their norms
        std::size_t fila, columna;  // the pair's class as the first and as the second of a table entry
    };
    // The orders L of the codes (cP cQ | cR cS) with their angular factors and 1/(2L+1);
    // in this engine's order the terms with a factor of exactly 0 are left out.
    struct Termino {
        int L;
        double inverso, angular;
    };
    struct Terminos {
        std::array<Termino, 5> t;
        int n = 0;
    };
    const bool hf = m_orden == OrdenSto::hartree_fock;
    std::vector<Terminos> distintos;
    distintos.reserve(9 * 9 * 2);
    std::array<std::int16_t, 81 * 81> por_codigos;  // index in distintos, -1 before
    por_codigos.fill(-1);
    const auto terminos = [&](int c1, int c2) -> const Terminos& {
        std::int16_t& i = por_codigos[static_cast<std::size_t>(c1 * 81 + c2)];
        if (i >= 0) return distintos[static_cast<std::size_t>(i)];
        i = static_cast<std::int16_t>(distintos.size());
        Terminos& r = distintos.emplace_back();
        const int cP = c1 / 9, cQ = c1 % 9, cR = c2 / 9, cS = c2 % 9;
        const int lP = LNUM(cP), lQ = LNUM(cQ), lR = LNUM(cR), lS = LNUM(cS);
        const int lmin = std::max(std::abs(lP - lQ), std::abs(lR - lS));
        const int lmax = std::min(lP + lQ, lR + lS);
        for (int L = lmin; L <= lmax; ++L) {
            const double ang = factor_angular_sto(cP, cQ, cR, cS, L);
            if (hf && ang == 0.0) continue;
            r.t[static_cast<std::size_t>(r.n++)] = {L, 1.0 / (2 * L + 1), ang};
        }
        return r;
    };

    double* v = lista.data();
    std::vector<ParLista> pares;
    for (int g = 0; g < ListaEmparejada::kGrupos; ++g) {
        const std::vector<std::int32_t>& empaquetados = lista.pares_grupo(g);
        pares.resize(empaquetados.size());
        for (std::size_t x = 0; x < empaquetados.size(); ++x) {
            std::int32_t i, j;
            INDPQ(empaquetados[x], i, j);
            const FuncionSlater &fi = m_f[static_cast<std::size_t>(i)], &fj = m_f[static_cast<std::size_t>(j)];
            const Par* par = &m_par[static_cast<std::size_t>(empaquetados[x] - 1)];
            const auto clase = static_cast<std::size_t>(par->clase);
            pares[x] = {par, fi.ang * 9 + fj.ang, fi.norma, fj.norma, clase * m_clases * 5, clase * 5};
        }
        v = lista.data() + lista.inicio_grupo(g);
        for (std::size_t x = 0; x < pares.size(); ++x) {
            const ParLista& px = pares[x];
            for (std::size_t y = 0; y <= x; ++y) {
                // (ab|cd) with (a, b) the pair x and (c, d) the pair y, the pair with the
                // larger exponent sum on r1.
                const ParLista& py = pares[y];
                const bool cambia = px.par->z < py.par->z;
                const ParLista& p1 = cambia ? py : px;
                const ParLista& p2 = cambia ? px : py;
                const Terminos& t = terminos(p1.codigos, p2.codigos);
                double suma = 0.0;
                if (m_radial) {
                    // The table's entries of this pair of classes, one per L.
                    const std::size_t base = p1.fila + p2.columna;
                    for (int k = 0; k < t.n; ++k) {
                        const Termino& tk = t.t[static_cast<std::size_t>(k)];
                        const std::size_t e = base + static_cast<std::size_t>(tk.L);
                        const double rl =
                            (m_hay_radial[e / 64] >> (e % 64)) & 1 ? m_radial[e] : radial_de(*p1.par, *p2.par, tk.L);
                        suma = suma + tk.inverso * rl * tk.angular;
                    }
                } else {
                    for (int k = 0; k < t.n; ++k) {
                        const Termino& tk = t.t[static_cast<std::size_t>(k)];
                        suma = suma + tk.inverso * radial_de(*p1.par, *p2.par, tk.L) * tk.angular;
                    }
                }
                *v++ = suma * p1.n_menor * p1.n_mayor * p2.n_menor * p2.n_mayor;
            }
        }
    }
}

}  // namespace quorvex::motor
