#include "numericos.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "runtime.h"
#include "vector_doble.h"

namespace quorvex::motor {

namespace {

// Diagnostics go to the run time's standard-output unit, flushed after each record so it
// stands in order with whatever else the process writes there.
void escribir_mensaje_wigner() {
    escribir_lista(kSalidaEstandar, {std::string_view(" El valor de M1 y M2 no es adecuado")});
    std::fflush(stdout);
}

bool es_impar(std::int32_t k) { return (k & 1) != 0; }

// Product of 32-bit factorials in 32-bit arithmetic; a product that would not fit throws.
std::int32_t producto_nfac(std::initializer_list<std::int32_t> argumentos) {
    std::int32_t producto = 1;
    for (std::int32_t n : argumentos) {
        if (__builtin_mul_overflow(producto, NFAC(n), &producto)) {
            throw ErrorMotor("WIGNER: producto de factoriales fuera del rango de 32 bits");
        }
    }
    return producto;
}

// Product of 32-bit factorials formed in floating point.
double producto_nfac_real(std::initializer_list<std::int32_t> argumentos) {
    double producto = 1.0;
    for (std::int32_t n : argumentos) producto *= static_cast<double>(NFAC(n));
    return producto;
}

void exigir_orden(std::int32_t n, std::size_t tamano, const char* rutina) {
    if (n < 0 || tamano < static_cast<std::size_t>(n) * static_cast<std::size_t>(n)) {
        throw ErrorMotor(std::string(rutina) + ": matriz menor que su orden " + std::to_string(n));
    }
}

}  // namespace

// W. H. Press et al., Numerical Recipes (1986), sec. 6.1; C. Lanczos, SIAM J. Numer. Anal. B 1, 86 (1964).
// Gamma by Lanczos' series with shift 5.5:
//   t = z - 1, u = t + 5.5, w = (t + 1/2) ln u - u,
//   ser = 1 + c1/(t+1) + ... + c6/(t+6),   Gamma(z) = exp(w + ln(sqrt(2 pi) ser)),
// negative arguments brought up through Gamma(x) = Gamma(x + 1) / x.
double GAMMA(double x) {
    if ((x > 0.999999999 && x < 1.000000001) || (x > 1.999999999 && x < 2.000000001)) return 1.0;
    if (x <= 0.0 && std::floor(x) == x) return std::numeric_limits<double>::quiet_NaN();

    double f = 1.0;
    double z = x;
    while (z < 0.0) {
        f /= z;
        z += 1.0;
        if (f == 0.0) return f;  // far below the representable range: the recurrence alone decides
    }
    const double t = z - 1.0;
    const double u = t + 5.5;
    const double w = (t + 0.5) * std::log(u) - u;
    const double ser = 1.0 + 76.18009173 / (t + 1.0) + -86.50532033 / (t + 2.0) + 24.01409822 / (t + 3.0) +
                       -1.231739516 / (t + 4.0) + 0.00120858003 / (t + 5.0) + -0.00000536382 / (t + 6.0);
    return f * std::exp(w + std::log(2.50662827465 * ser));
}

double gamma_precisa(double x) {
    // 0! .. 170! as FACT forms them, once per process.
    static const std::array<double, 171> kFactoriales = [] {
        std::array<double, 171> t{};
        for (std::int32_t k = 0; k <= 170; ++k) t[static_cast<std::size_t>(k)] = FACT(k);
        return t;
    }();
    if (x >= 1.0 && x <= 171.0 && std::floor(x) == x) return kFactoriales[static_cast<std::size_t>(x) - 1];
    return std::tgamma(x);
}

double gamma_entre_potencia(double a, double z) {
    if (a <= 171.0) {
        const double potencia = std::pow(z, a);
        if (std::isfinite(potencia) && potencia >= std::numeric_limits<double>::min())
            return gamma_precisa(a) / potencia;
    }
    return std::exp(std::lgamma(a) - a * std::log(z));
}

double FACT(std::int32_t n) {
    if (n > 170) throw ErrorMotor("FACT: " + std::to_string(n) + "! no cabe en doble precision");
    long double producto = 1.0L;
    for (std::int32_t k = 2; k <= n; ++k) producto *= static_cast<long double>(k);
    return static_cast<double>(producto);
}

// The 32-bit factorials 0! .. 12!, formed once by the same products.
std::int32_t NFAC(std::int32_t n) {
    static constexpr std::array<std::int32_t, 13> kTabla = [] {
        std::array<std::int32_t, 13> t{};
        t[0] = 1;
        for (std::int32_t k = 1; k <= 12; ++k) t[static_cast<std::size_t>(k)] = t[static_cast<std::size_t>(k) - 1] * k;
        return t;
    }();
    if (n > 12) throw ErrorMotor("NFAC: " + std::to_string(n) + "! no cabe en un entero de 32 bits");
    return n <= 0 ? 1 : kTabla[static_cast<std::size_t>(n)];
}

namespace {

struct MomentoAngular {
    std::int32_t l;
    std::int32_t m;
};

MomentoAngular momento_de_codigo(std::int32_t codigo) {
    static constexpr MomentoAngular tabla[] = {
        {0, 0}, {1, 1}, {1, -1}, {1, 0}, {2, 2},  {2, -2}, {2, 1},  {2, -1},
        {2, 0}, {3, 3}, {3, -3}, {3, 2}, {3, -2}, {3, 1},  {3, -1}, {3, 0},
    };
    if (codigo < 0) return {0, 0};
    if (codigo > 15) return {3, 0};
    return tabla[codigo];
}

}  // namespace

std::int32_t LNUM(std::int32_t codigo) { return momento_de_codigo(codigo).l; }
std::int32_t MNUM(std::int32_t codigo) { return momento_de_codigo(codigo).m; }

// G. Racah, Phys. Rev. 62, 438 (1942).
// Racah's sum, M = m1 + m2:
//   C = sqrt[(2J+1) (J+j1-j2)! (J-j1+j2)! (j1+j2-J)! (J+M)! (J-M)!
//            / ((j1+j2+J+1)! (j1-m1)! (j1+m1)! (j2-m2)! (j2+m2)!)]
//     * sum_k (-1)^(k+j2+m2) (J+j2+m1-k)! (j1-m1+k)!
//             / (k! (J-j1+j2-k)! (J+M-k)! (k+j1-j2-M)!)
double WIGNER(std::int32_t j1, std::int32_t j2, std::int32_t m1, std::int32_t m2, std::int32_t j) {
    if (j > j1 + j2 || j < std::abs(j1 - j2)) return 0.0;
    if (m1 > j1 || m2 > j2) {
        escribir_mensaje_wigner();
        return 0.0;
    }
    const std::int32_t m = m1 + m2;
    if (m1 < -j1 || m2 < -j2 || std::abs(m) > j) return 0.0;

    double suma = 0.0;
    std::int32_t k = std::max(0, j2 - j1 + m);
    do {
        const std::int32_t numerador = producto_nfac({j + j2 + m1 - k, j1 - m1 + k});
        const std::int32_t denominador = producto_nfac({k, j - j1 + j2 - k, j + m - k, k + j1 - j2 - m});
        const double termino = static_cast<double>(numerador) / static_cast<double>(denominador);
        suma += es_impar(k + j2 + m2) ? -termino : termino;
        ++k;
    } while (j + m - k >= 0 && j + j2 + m1 - k >= 0 && j - j1 + j2 - k >= 0);

    const double arriba =
        static_cast<double>(2 * j + 1) * producto_nfac_real({j + j1 - j2, j - j1 + j2, j1 + j2 - j, j + m, j - m});
    const double abajo = producto_nfac_real({j1 + j2 + j + 1, j1 - m1, j1 + m1, j2 - m2, j2 + m2});
    return std::sqrt(arriba / abajo) * suma;
}

// Gaunt's coefficients: J. A. Gaunt, Phil. Trans. R. Soc. Lond. A 228, 151 (1929).
// sqrt((2 l1 + 1)(2 l2 + 1) / (2 L + 1)) <l1 0 l2 0 | L 0> <l1 m1 l2 m2 | L -M>
double VAL(std::int32_t l, std::int32_t m, std::int32_t l1, std::int32_t m1, std::int32_t l2, std::int32_t m2) {
    if (m1 + m2 != -m) return 0.0;
    const double factor = std::sqrt(static_cast<double>((2 * l1 + 1) * (2 * l2 + 1)) / static_cast<double>(2 * l + 1));
    return factor * WIGNER(l1, l2, 0, 0, l) * WIGNER(l1, l2, m1, m2, l);
}

namespace {

struct Complejo {
    double re;
    double im;
};

Complejo operator*(Complejo a, Complejo b) { return {a.re * b.re - a.im * b.im, a.re * b.im + a.im * b.re}; }

// The real function of (l, m) is a Y(l,k) + b (-1)^k Y(l,-k), k = |m|.
struct Pesos {
    Complejo a;
    Complejo b;
};

Pesos pesos_de(std::int32_t m) {
    constexpr double raiz_medio = 0.7071067811865475;
    if (m == 0) return {{1.0, 0.0}, {0.0, 0.0}};
    if (m < 0) return {{raiz_medio, 0.0}, {raiz_medio, 0.0}};
    return {{0.0, -raiz_medio}, {0.0, raiz_medio}};
}

}  // namespace

void TFINT(std::int32_t l1, std::int32_t m1, std::int32_t l2, std::int32_t m2, std::int32_t l, std::int32_t m,
           double& re, double& im) {
    const Pesos p1 = pesos_de(m1);
    const Pesos p2 = pesos_de(m2);
    const std::int32_t k1 = std::abs(m1);
    const std::int32_t k2 = std::abs(m2);
    const auto signo = [](std::int32_t k) { return es_impar(k) ? -1.0 : 1.0; };

    const struct {
        Complejo peso;
        double valor;
    } terminos[] = {
        {p1.a * p2.a, VAL(l, m, l1, k1, l2, k2)},
        {p1.a * p2.b, signo(k2) * VAL(l, m, l1, k1, l2, -k2)},
        {p1.b * p2.a, signo(k1) * VAL(l, m, l1, -k1, l2, k2)},
        {p1.b * p2.b, signo(k1 + k2) * VAL(l, m, l1, -k1, l2, -k2)},
    };
    re = 0.0;
    im = 0.0;
    for (const auto& t : terminos) {
        re += t.peso.re * t.valor;
        im += t.peso.im * t.valor;
    }
}

namespace {

// Magnitude of the largest off-diagonal element found by the most recent pivot search.
double amax_jacobi = 0.0;

// The pivot search of JACOBI, kept incrementally. The search scans the strict lower
// triangle row by row (row q = 2..n, column p = 1..q-1) and keeps an element only when
// it is strictly larger, so the first of equal magnitudes wins. Here each row keeps its
// own maximum and the first column holding it; the pivot is the first row with the
// strictly largest maximum, which is the element the full scan finds. Only the rows and
// columns of the last rotation change, so a row is scanned again only when it is one of
// them or its kept element was.
class BusquedaPivote {
public:
    explicit BusquedaPivote(MatrizCol<double> a) : a_(a), maximo_(a.orden() + 1, 0.0), columna_(a.orden() + 1, 0) {
        for (std::int32_t q = 2; q <= a_.orden(); ++q) recorrer_fila(q);
    }

    // Largest magnitude (0 when every off-diagonal element is zero) and its place.
    double mayor(std::int32_t& p, std::int32_t& q) const {
        double mayor = 0.0;
        p = q = 0;
        for (std::int32_t fila = 2; fila <= a_.orden(); ++fila) {
            if (maximo_[fila] > mayor) {
                mayor = maximo_[fila];
                q = fila;
                p = columna_[fila];
            }
        }
        return mayor;
    }

    // After a rotation in the (p, q) plane (p < q): rows and columns p and q changed. A row
    // whose kept element is in column p or q and has not shrunk keeps it: the columns before
    // it hold strictly smaller magnitudes and the others no larger, so only the other
    // changed column can take its place. One that shrank is scanned again.
    // Rows before p hold neither column and keep what they kept.
    void actualizar(std::int32_t p, std::int32_t q) {
        for (std::int32_t fila = std::max(p, 2); fila <= a_.orden(); ++fila) {
            if (fila == p || fila == q) {
                recorrer_fila(fila);
                continue;
            }
            const std::int32_t columna = columna_[fila];
            if (columna == p || columna == q) {
                const double magnitud = std::fabs(a_(fila, columna));
                if (!(magnitud >= maximo_[fila])) {
                    recorrer_fila(fila);
                    continue;
                }
                maximo_[fila] = magnitud;
            }
            if (p < fila) considerar(fila, p);
            if (q < fila) considerar(fila, q);
        }
    }

private:
    void recorrer_fila(std::int32_t q) {
        double mayor = 0.0;
        std::int32_t columna = 0;
        for (std::int32_t p = 1; p < q; ++p) {
            const double magnitud = std::fabs(a_(q, p));
            if (magnitud > mayor) {
                mayor = magnitud;
                columna = p;
            }
        }
        maximo_[q] = mayor;
        columna_[q] = columna;
    }

    void considerar(std::int32_t fila, std::int32_t p) {
        const double magnitud = std::fabs(a_(fila, p));
        if (magnitud > maximo_[fila] || (magnitud == maximo_[fila] && magnitud > 0.0 && p < columna_[fila])) {
            maximo_[fila] = magnitud;
            columna_[fila] = p;
        }
    }

    MatrizCol<double> a_;
    std::vector<double> maximo_;
    std::vector<std::int32_t> columna_;
};

// x_k <- c x_k - s y_k, y_k <- s x_k + c y_k for k in [desde, hasta), two at a time.
inline void gira(double* x, double* y, double c, double s, std::int32_t desde, std::int32_t hasta) {
    const Doble2 cv = doble2(c), sv = doble2(s);
    std::int32_t k = desde;
    for (; k + 2 <= hasta; k += 2) {
        const Doble2 xv = carga2(x + k), yv = carga2(y + k);
        guarda2(x + k, cv * xv - sv * yv);
        guarda2(y + k, sv * xv + cv * yv);
    }
    for (; k < hasta; ++k) {
        const double a = x[k], b = y[k];
        x[k] = c * a - s * b;
        y[k] = s * a + c * b;
    }
}

// Stable ascending order of the eigenvalues, v's columns moved along (a becomes P^T a P).
void ordenar_autovalores(std::int32_t n, MatrizCol<double> a, MatrizCol<double> v) {
    std::vector<std::int32_t> orden(static_cast<std::size_t>(n));
    std::iota(orden.begin(), orden.end(), 1);
    std::stable_sort(orden.begin(), orden.end(), [&](std::int32_t i, std::int32_t j) { return a(i, i) < a(j, j); });

    const std::size_t elementos = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    std::vector<double> copia_a(a.columna(1), a.columna(1) + elementos);
    std::vector<double> copia_v(v.columna(1), v.columna(1) + elementos);
    const MatrizCol<double> viejo_a(copia_a, n);
    const MatrizCol<double> viejo_v(copia_v, n);
    for (std::int32_t j = 1; j <= n; ++j) {
        for (std::int32_t i = 1; i <= n; ++i) {
            a(i, j) = viejo_a(orden[i - 1], orden[j - 1]);
            v(i, j) = viejo_v(i, orden[j - 1]);
        }
    }
}

}  // namespace

// C. G. J. Jacobi, J. reine angew. Math. 30, 51 (1846).
// Classical Jacobi: each rotation removes the largest off-diagonal element apq = A(q, p):
//   mean = (aqq + app)/2, d = (aqq - app)/2, r = sqrt(apq^2 + d^2),
//   t = apq/r if app > aqq else -apq/r, c = sqrt((1 + |d|/r)/2), s = (t/2)/c,
//   column q <- c x - s y, column p <- s x + c y   (x, y the old columns q and p),
//   A(q,q) = mean + d|d|/r - apq t, A(p,p) = mean - d|d|/r + apq t, A(q,p) = A(p,q) = 0.
bool JACOBI(std::int32_t n, std::span<double> a, std::span<double> v, std::int32_t modo, std::int32_t* rotaciones) {
    return jacobi_con_limite(n, a, v, modo, 5 * n * n, rotaciones);
}

bool jacobi_con_limite(std::int32_t n, std::span<double> a, std::span<double> v, std::int32_t modo, std::int32_t limite,
                       std::int32_t* rotaciones) {
    exigir_orden(n, a.size(), "JACOBI");
    exigir_orden(n, v.size(), "JACOBI");
    const MatrizCol<double> ma(a, n);
    const MatrizCol<double> mv(v, n);
    for (std::int32_t j = 1; j <= n; ++j) {
        for (std::int32_t i = 1; i <= n; ++i) mv(i, j) = i == j ? 1.0 : 0.0;
    }

    std::int32_t hechas = 0;
    bool convergido = false;
    if (limite > 0) {
        BusquedaPivote busqueda(ma);
        for (; hechas < limite; ++hechas) {
            std::int32_t p = 0;
            std::int32_t q = 0;
            amax_jacobi = busqueda.mayor(p, q);
            if (amax_jacobi < 1e-15) {
                convergido = true;
                break;
            }
            const double app = ma(p, p);
            const double aqq = ma(q, q);
            const double apq = ma(q, p);
            const double media = (aqq + app) * 0.5;
            const double d = (aqq - app) * 0.5;
            const double r = std::sqrt(apq * apq + d * d);
            const double t = app > aqq ? apq / r : -apq / r;
            const double c = std::sqrt((1.0 + std::fabs(d) / r) * 0.5);
            const double s = (t * 0.5) / c;

            // Columns q and p turn, then rows q and p take their values; the four elements
            // where they cross are set below.
            double* const col_q = ma.columna(q);
            double* const col_p = ma.columna(p);
            gira(col_q, col_p, c, s, 0, p - 1);
            gira(col_q, col_p, c, s, p, q - 1);
            gira(col_q, col_p, c, s, q, n);
            for (std::int32_t k = 1; k <= n; ++k) {
                if (k == p || k == q) continue;
                ma(q, k) = col_q[k - 1];
                ma(p, k) = col_p[k - 1];
            }
            ma(q, q) = media + d * std::fabs(d) / r - apq * t;
            ma(p, p) = media - d * std::fabs(d) / r + apq * t;
            ma(q, p) = 0.0;
            ma(p, q) = 0.0;

            gira(mv.columna(q), mv.columna(p), c, s, 0, n);
            busqueda.actualizar(p, q);
        }
    }
    if (rotaciones != nullptr) *rotaciones = hechas;
    if (!convergido) {
        escribir_no_convergencia_jacobi(hechas, amax_jacobi);
        return false;
    }
    if (modo == -1) ordenar_autovalores(n, ma, mv);
    return true;
}

// Symmetric orthogonalisation: P.-O. Löwdin, J. Chem. Phys. 18, 365 (1950).
// S^(-1/2) = V diag(lambda_i^(-1/2)) V^T, with lambda_i < 1e-8 replaced by i * 1e-8.
void MATINVR(std::int32_t n, std::span<const double> s, std::span<double> x) {
    exigir_orden(n, s.size(), "MATINVR");
    exigir_orden(n, x.size(), "MATINVR");
    const std::size_t elementos = static_cast<std::size_t>(n) * static_cast<std::size_t>(n);
    // S is copied before X is cleared, so the result is right even when X is S itself.
    std::vector<double> trabajo_a(s.begin(), s.begin() + static_cast<std::ptrdiff_t>(elementos));
    std::vector<double> trabajo_v(elementos);
    std::fill(x.begin(), x.begin() + static_cast<std::ptrdiff_t>(elementos), 0.0);

    JACOBI(n, trabajo_a, trabajo_v, 0);
    const MatrizCol<double> a(trabajo_a, n);
    const MatrizCol<double> v(trabajo_v, n);
    for (std::int32_t i = 1; i <= n; ++i) {
        if (a(i, i) < 1e-8) a(i, i) = static_cast<double>(i) * 1e-8;
        a(i, i) = 1.0 / std::sqrt(a(i, i));
    }

    // T = V A: column j of T needs only column j of A, so T overwrites A column by column.
    std::vector<double> columna_t(static_cast<std::size_t>(n));
    for (std::int32_t j = 1; j <= n; ++j) {
        for (std::int32_t i = 1; i <= n; ++i) {
            double suma = 0.0;
            for (std::int32_t k = 1; k <= n; ++k) suma += v(i, k) * a(k, j);
            columna_t[static_cast<std::size_t>(i) - 1] = suma;
        }
        std::copy(columna_t.begin(), columna_t.end(), a.columna(j));
    }
    const MatrizCol<double>& t = a;
    const MatrizCol<double> mx(x, n);
    for (std::int32_t j = 1; j <= n; ++j) {
        for (std::int32_t i = 1; i <= n; ++i) {
            double suma = 0.0;
            for (std::int32_t k = 1; k <= n; ++k) suma += t(i, k) * v(j, k);
            mx(i, j) = suma;
        }
    }
}

void escribir_no_convergencia_jacobi(std::int32_t rotaciones, double amax) {
    escribir(kSalidaEstandar, "(1X,'TRAS ',I4,'ITERACIONES NO SE HA LOGRADO PRECISION ','REQUERIDA AMAX= ',F10.7)",
             {rotaciones, amax});
    std::fflush(stdout);
}

}  // namespace quorvex::motor
