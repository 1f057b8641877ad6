// Integrals over normalised Slater-type functions  N r^p e^(-alfa r) S_lm(angle):
// the one-electron matrices (overlap, kinetic, nuclear attraction, core, first moments)
// and the two-electron list (pq|rs) by the multipole expansion of 1/r12.

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <tuple>

#include "bielectronicas.h"
#include "comun.h"
#include "numericos.h"
#include "producto.h"

namespace quorvex::motor::producto {

namespace {

// l of an angular code, as LNUM maps it.
int l_de(int codigo) { return codigo <= 0 ? 0 : codigo <= 3 ? 1 : codigo <= 8 ? 2 : 3; }

// Factorials 0! .. 170! exactly as FACT forms them, looked up instead of recomputed.
const std::array<double, 171>& tabla_factoriales() {
    static const std::array<double, 171> tabla = [] {
        std::array<double, 171> t{};
        for (int n = 0; n <= 170; ++n) t[n] = FACT(n);
        return t;
    }();
    return tabla;
}

double factorial(int n) {
    if (n <= 0) return 1.0;
    if (n > 170) return FACT(n);
    return tabla_factoriales()[n];
}

// TFINT of two angular codes (0..8) against Y(L, M), L = 0..4, M = -4..4, computed once.
struct TablaAngular {
    double re[9][9][5][9];
    double im[9][9][5][9];
};

const TablaAngular& tabla_angular() {
    static const TablaAngular tabla = [] {
        TablaAngular t{};
        for (int a = 0; a <= 8; ++a)
            for (int b = 0; b <= 8; ++b)
                for (int l = 0; l <= 4; ++l)
                    for (int m = -l; m <= l; ++m)
                        TFINT(LNUM(a), MNUM(a), LNUM(b), MNUM(b), l, m, t.re[a][b][l][m + 4], t.im[a][b][l][m + 4]);
        return t;
    }();
    return tabla;
}

// A_L = sum over M of (-1)^M (ReAB ReCD - ImAB ImCD), TFINT(la,ma,lb,mb,L,M) against
// TFINT(lc,mc,ld,md,L,-M).
double suma_angular(int a, int b, int c, int d, int l) {
    const TablaAngular& t = tabla_angular();
    double suma = 0;
    for (int m = -l; m <= l; ++m) {
        const double signo = std::pow(-1.0, m);
        suma += signo * (t.re[a][b][l][m + 4] * t.re[c][d][l][-m + 4] - t.im[a][b][l][m + 4] * t.im[c][d][l][-m + 4]);
    }
    return suma;
}

// suma_angular, computed once per code quadruple and order.
double factor_angular(int a, int b, int c, int d, int l) {
    static std::array<double, 9 * 9 * 9 * 9 * 5> valor{};
    static std::array<bool, 9 * 9 * 9 * 9 * 5> hay{};
    if (a < 0 || a > 8 || b < 0 || b > 8 || c < 0 || c > 8 || d < 0 || d > 8 || l < 0 || l > 4)
        return suma_angular(a, b, c, d, l);
    const std::size_t k = (((static_cast<std::size_t>(a) * 9 + b) * 9 + c) * 9 + d) * 5 + l;
    if (!hay[k]) {
        valor[k] = suma_angular(a, b, c, d, l);
        hay[k] = true;
    }
    return valor[k];
}

}  // namespace

// I_k = integral of r^(p+k) e^(-zeta r) dr = Gamma(p+k+1) / zeta^(p+k+1), p and zeta the sums
// over the pair; the numerator a factorial when both powers are whole.
RadialesK radiales(const FuncionSTO& a, const FuncionSTO& b) {
    RadialesK r{};
    const double p = a.pot_r + b.pot_r;
    const double zeta = a.alfa + b.alfa;
    const bool enteros = es_entero(a.pot_r) && es_entero(b.pot_r);
    for (int k = 0; k <= 3; ++k) {
        const double numerador = enteros ? FACT(static_cast<std::int16_t>(std::lround(p + k))) : GAMMA(p + k + 1.0);
        r.i[k] = numerador / std::pow(zeta, p + k + 1.0);
    }
    return r;
}

// Region r2 < r1 by the incomplete-gamma sum, region r2 > r1 likewise (whole powers):
// R_L = (n1-L+1)!(n2+L+2)! / (z1^(n1-L+2) z2^(n2+L+3))
//     - sum_{k=1}^{n2+L+3} (n1+n2+4-k)! (n2+L+2)! / ((n2+L+3-k)! z2^k z^(n1+n2+5-k))
//     + sum_{k=1}^{n2-L+2} (n1+n2+4-k)! (n2-L+1)! / ((n2-L+2-k)! z2^k z^(n1+n2+5-k))
double radial_entera(int n1, int n2, double zeta1, double zeta2, int l) {
    const double zeta = zeta1 + zeta2;
    const int total = n1 + n2 + 5;
    // Powers of 1/zeta2 and 1/zeta up to the largest exponent the sums need.
    double inv2[64], inv[64];
    const int maximo = std::min(total, 63);
    inv2[0] = inv[0] = 1.0;
    for (int k = 1; k <= maximo; ++k) {
        inv2[k] = inv2[k - 1] / zeta2;
        inv[k] = inv[k - 1] / zeta;
    }
    auto pot_inv2 = [&](int k) { return k <= maximo && k >= 0 ? inv2[k] : std::pow(zeta2, -k); };
    auto pot_inv = [&](int k) { return k <= maximo && k >= 0 ? inv[k] : std::pow(zeta, -k); };

    double r =
        factorial(n1 - l + 1) * factorial(n2 + l + 2) / (std::pow(zeta1, n1 - l + 2) * std::pow(zeta2, n2 + l + 3));
    const double f_mas = factorial(n2 + l + 2);
    for (int k = 1; k <= n2 + l + 3; ++k)
        r -= factorial(n1 + n2 + 4 - k) * f_mas / factorial(n2 + l + 3 - k) * pot_inv2(k) * pot_inv(total - k);
    const double f_menos = factorial(n2 - l + 1);
    for (int k = 1; k <= n2 - l + 2; ++k)
        r += factorial(n1 + n2 + 4 - k) * f_menos / factorial(n2 - l + 2 - k) * pot_inv2(k) * pot_inv(total - k);
    return r;
}

// Real powers: the region r2 < r1 as a 121-term power series in x = zeta2/zeta, the region
// r2 > r1 as the complete product minus the series with the other power.
double radial_serie(double n1, double n2, double zeta1, double zeta2, int l) {
    const double zeta = zeta1 + zeta2;
    const double x = zeta2 / zeta;
    double serie1 = 0, serie2 = 0;
    double xk = 1.0;
    for (int k = 0; k <= 120; ++k) {
        const double g = GAMMA(n1 + n2 + 5 + k);
        serie1 += xk * g / GAMMA(n2 + l + 4 + k);
        serie2 += xk * g / GAMMA(n2 - l + 3 + k);
        xk = std::pow(x, k + 1);
    }
    const double escala = std::pow(zeta, n1 + n2 + 5);
    return GAMMA(n2 + l + 3) / escala * serie1 +
           GAMMA(n1 + l + 3) * GAMMA(n2 - l + 2) / (std::pow(zeta1, n1 + l + 3) * std::pow(zeta2, n2 - l + 2)) -
           GAMMA(n2 - l + 2) / escala * serie2;
}

namespace {

double pqrs(const std::vector<FuncionSTO>& f, int p, int q, int r, int s, TablaRadialesPares* tabla) {
    const bool enteros =
        es_entero(f[p].pot_r) && es_entero(f[q].pot_r) && es_entero(f[r].pot_r) && es_entero(f[s].pot_r);
    const double zpq = f[p].alfa + f[q].alfa;
    const double zrs = f[r].alfa + f[s].alfa;
    int a = p, b = q, c = r, d = s;
    if (zrs > zpq) {
        a = r, b = s, c = p, d = q;
    }
    const double zeta1 = f[a].alfa + f[b].alfa;
    const double zeta2 = f[c].alfa + f[d].alfa;
    const int la = l_de(f[a].ang), lb = l_de(f[b].ang), lc = l_de(f[c].ang), ld = l_de(f[d].ang);
    const int lmin = std::max(std::abs(la - lb), std::abs(lc - ld));
    const int lmax = std::min(la + lb, lc + ld);
    double resultado = 0;
    for (int l = lmin; l <= lmax; ++l) {
        const auto calcula = [&] {
            if (enteros) {
                const int n1 = static_cast<int>(f[a].pot_r + f[b].pot_r);
                const int n2 = static_cast<int>(f[c].pot_r + f[d].pot_r);
                return radial_entera(n1, n2, zeta1, zeta2, l);
            }
            return radial_serie(f[a].pot_r + f[b].pot_r, f[c].pot_r + f[d].pot_r, zeta1, zeta2, l);
        };
        const double radial = tabla != nullptr ? tabla->valor(a, b, c, d, l, calcula) : calcula();
        resultado += 1.0 / (2 * l + 1) * radial * factor_angular(f[a].ang, f[b].ang, f[c].ang, f[d].ang, l);
    }
    return resultado * f[a].norma * f[b].norma * f[c].norma * f[d].norma;
}

}  // namespace

// (PQ|RS) = sum over L of 1/(2L+1) R_L A_L, times the four norms.
double PQRS(const std::vector<FuncionSTO>& f, int p, int q, int r, int s) { return pqrs(f, p, q, r, s, nullptr); }

void integrales(DatosProducto& d) {
    const int n = d.num_funciones;
    const auto& f = d.funcion_sto;
    const double z = d.carga_nuclear;
    const double raiz4pi = std::sqrt(4.0 * d.pi);
    const double cx = std::sqrt(2.0 * d.pi / 3.0);
    const double cz = std::sqrt(4.0 * d.pi / 3.0);
    const TablaAngular& t = tabla_angular();

    for (int i = 1; i <= n; ++i) {
        for (int j = i; j <= n; ++j) {
            const std::size_t s = INPQ_F(i, j) - 1;
            const RadialesK rad = radiales(f[i], f[j]);
            const double ni = f[i].norma, nj = f[j].norma;
            d.matriz_solapamiento[s] = d.matriz_cinetica[s] = d.matriz_energias[s] = d.matriz_potencial[s] = 0;
            if (f[i].ang == f[j].ang) {
                const int l = l_de(f[i].ang);
                const double pj = f[j].pot_r, aj = f[j].alfa;
                d.matriz_solapamiento[s] = ni * nj * rad.i[2];
                const double tt = (l * (l + 1) / 2 - pj * (pj + 1) / 2) * rad.i[0] + (pj + 1) * aj * rad.i[1] -
                                  (aj * aj / 2) * rad.i[2];
                d.matriz_cinetica[s] = tt * ni * nj;
                d.matriz_energias[s] = (tt - z * rad.i[1]) * ni * nj;
                d.matriz_potencial[s] = d.matriz_energias[s] - d.matriz_cinetica[s];
            }
            // First moments: x, y and z through their Y_1M components.
            const double c = ni * nj * rad.i[3] / raiz4pi;
            const int ai = f[i].ang, aj = f[j].ang;
            const double re_m = t.re[ai][aj][1][3], im_m = t.im[ai][aj][1][3];
            const double re_p = t.re[ai][aj][1][5], im_p = t.im[ai][aj][1][5];
            const double re_0 = t.re[ai][aj][1][4];
            d.matriz_momentos[0][s] = c * cx * (re_m - re_p);
            d.matriz_momentos[1][s] = -c * cx * (im_m + im_p);
            d.matriz_momentos[2][s] = c * cz * re_0;
        }
    }

    // Two-electron list in canonical order: i >= j, k >= l, pair kl <= pair ij. Only the
    // quadruples whose codes pair up are visited; the list was allocated with zeros.
    TablaRadialesPares tabla(n, [&f](int a, int b) {
        return std::tuple{f[a].pot_r + f[b].pot_r, f[a].alfa + f[b].alfa,
                          es_entero(f[a].pot_r) && es_entero(f[b].pot_r)};
    });
    double* lista = d.integrales_2e.data();
    recorre_emparejados(
        n, [&f](int a) { return f[a].ang; },
        [&](int i, int j, int k, int l, std::size_t posicion) { lista[posicion] = pqrs(f, j, i, l, k, &tabla); });
}

}  // namespace quorvex::motor::producto
