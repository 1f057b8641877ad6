#include "uhf_radio.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "base_radial.h"
#include "comun.h"
#include "numericos.h"
#include "uhf_datos.h"

namespace quorvex::motor::uhf {

namespace {

inline double coef_de(const EstadoUHF& e, const std::vector<double>& coef, int mu, int i) {
    return el(coef, e.num_funciones, mu, i);
}

bool sin_funcion(const EstadoUHF& e, const std::vector<double>& coef, int i) {
    const auto& marcas = &coef == &e.coef_beta ? e.sin_funcion_beta : e.sin_funcion_alfa;
    return i >= 1 && i <= static_cast<int>(marcas.size()) && marcas[i - 1];
}

// The rows of the non-zero coefficients of the column whose radius is being searched: the
// search asks for that column many times over. `terminos` counts the basis values formed.
struct ColumnaEnBusqueda {
    const double* columna = nullptr;
    std::vector<int> filas;
    mutable std::int64_t terminos = 0;

    ColumnaEnBusqueda(const EstadoUHF& e, const std::vector<double>& coef, int i) {
        const int n = e.num_funciones;
        columna = coef.data() + pos_col(1, i, n);
        for (int mu = 1; mu <= n; ++mu)
            if (columna[mu - 1] != 0.0) filas.push_back(mu);
    }
};

// R(r) and dR/dr of a column from the basis values at r: its non-zero terms in row order.
template <class Filas>
void suma_radial(const EstadoUHF& e, const double* columna, const Filas& filas, double r, double& valor,
                 double& derivada, std::int64_t* terminos) {
    valor = derivada = 0.0;
    filas([&](int mu) {
        const FuncionSTO& f = e.funcion_sto[mu];
        const double c = columna[mu - 1];
        // exp underflows to exactly 0 beyond 746: such a term adds nothing.
        if (c == 0.0 || f.alfa * r > 746.0) return;
        if (terminos != nullptr) ++*terminos;
        const double b = valor_sto(f.norma, f.pot_r, f.alfa, r);
        valor += c * b;
        derivada += c * b * (f.pot_r / r - f.alfa);
    });
}

void radial(const EstadoUHF& e, const std::vector<double>& coef, int i, double r, double& valor, double& derivada) {
    const int n = e.num_funciones;
    suma_radial(
        e, coef.data() + pos_col(1, i, n),
        [n](auto&& termino) {
            for (int mu = 1; mu <= n; ++mu) termino(mu);
        },
        r, valor, derivada, nullptr);
}

void radial(const EstadoUHF& e, const ColumnaEnBusqueda& c, double r, double& valor, double& derivada) {
    suma_radial(
        e, c.columna,
        [&c](auto&& termino) {
            for (const int mu : c.filas) termino(mu);
        },
        r, valor, derivada, &c.terminos);
}

// r² R² and its derivative from R and R' (both 0 at r = 0).
double F_de(double r, double valor) { return r * valor * (r * valor); }
double DF_de(double r, double valor, double derivada) { return 2 * r * valor * (valor + r * derivada); }

}  // namespace

double F(const EstadoUHF& e, const std::vector<double>& coef, int i, double r) {
    if (r == 0.0) return 0.0;
    double valor, derivada;
    radial(e, coef, i, r, valor, derivada);
    return F_de(r, valor);
}

// d(r² R²)/dr = 2 r R² + 2 r² R R'.
double DF(const EstadoUHF& e, const std::vector<double>& coef, int i, double r) {
    if (r == 0.0) return 0.0;
    double valor, derivada;
    radial(e, coef, i, r, valor, derivada);
    return DF_de(r, valor, derivada);
}

namespace {

// Where one group of equal functions (same power and exponent) is all that survives of an
// orbital, r² R² has the sign of its derivative factor 1 + p - α r alone: the inward scan
// can pass such a stretch without evaluating DF, and finds the bracket the full scan finds.
struct TramoMonotono {
    bool hay = false;
    double r_limite = 0;  // beyond it only the group's terms are non-zero
    double p = 0, alfa = 0;

    TramoMonotono(const EstadoUHF& e, const std::vector<double>& coef, int i) {
        double suma = 0, absoluta = 0, alfa_min = std::numeric_limits<double>::infinity();
        for (int mu = 1; mu <= e.num_funciones; ++mu)
            if (coef_de(e, coef, mu, i) != 0.0) alfa_min = std::min(alfa_min, e.funcion_sto[mu].alfa);
        bool una_potencia = true, primera = true;
        for (int mu = 1; mu <= e.num_funciones; ++mu) {
            const FuncionSTO& f = e.funcion_sto[mu];
            const double c = coef_de(e, coef, mu, i);
            if (c == 0.0) continue;
            if (f.alfa == alfa_min) {
                if (!primera && f.pot_r != p) una_potencia = false;
                p = f.pot_r;
                primera = false;
                suma += c;
                absoluta += std::abs(c);
            } else {
                r_limite = std::max(r_limite, 746.0 / f.alfa * 1.001);
            }
        }
        alfa = alfa_min;
        hay = !primera && una_potencia && std::abs(suma) > 1e-9 * absoluta;
    }
    // DF(x) has, provably, the same non-zero sign as DF(y).
    bool mismo_signo(double x, double y) const {
        if (!hay || x <= r_limite || y <= r_limite || alfa * std::max(x, y) > 200.0) return false;
        const double fx = 1 + p - alfa * x, fy = 1 + p - alfa * y;
        const double margen = 1e-6 * (1 + p + alfa * std::max(x, y));
        return std::abs(fx) > margen && std::abs(fy) > margen && (fx > 0) == (fy > 0);
    }
};

// Bounds of R and of Q = R + r R' over a whole stretch [lo, hi], from bounds of each term
// c N r^p e^(-a r) (which rises up to r = p/a and falls after it) and of its factor
// 1 + p - a r. Where both keep a sign with a margin far above the rounding of R and Q,
// DF = 2 r R Q has, provably, that sign at every point of the stretch, and is far from
// underflowing: the inward scan can pass the stretch evaluating its last points only, and
// finds the bracket the full scan finds.
class CotasColumna {
public:
    CotasColumna(const EstadoUHF& e, const std::vector<double>& coef, int i) {
        for (int mu = 1; mu <= e.num_funciones; ++mu) {
            const double c = coef_de(e, coef, mu, i);
            if (c == 0.0) continue;
            const FuncionSTO& f = e.funcion_sto[mu];
            // Functions of one radial form (other angular codes, a repeated function) are
            // one term of R: their coefficients add, and may cancel.
            const auto igual = std::find_if(m_terminos.begin(), m_terminos.end(), [&](const Termino& t) {
                return t.norma == f.norma && t.p == f.pot_r && t.alfa == f.alfa;
            });
            if (igual != m_terminos.end()) {
                igual->c += c;
                igual->absoluto += std::abs(c);
            } else {
                m_terminos.push_back({c, std::abs(c), f.norma, f.pot_r, f.alfa, potencia_entera(f.pot_r)});
            }
        }
    }

    std::int64_t terminos() const { return static_cast<std::int64_t>(m_terminos.size()); }

    // Whether r² R² as evaluated stays at or below `tope` at every r: then no maximum can be
    // accepted and the search can only end without one. r |R| is bounded by the terms'
    // r N r^p e^(-a r), each largest at r = (p + 1)/a, plus the rounding of R, twice over
    // for an exp that comes out of the subnormal range too large.
    bool acotada_por(double tope) const {
        double cota = 0, escala = 0;
        for (const Termino& t : m_terminos) {
            const double pico = (t.p + 1) / t.alfa;
            const double maximo = pico * valor(t, pico);
            cota += std::abs(t.c) * maximo;
            escala += t.absoluto * maximo;
        }
        cota = 2 * (cota + 1e-11 * escala) * (1 + 1e-9);
        return std::isfinite(cota) && cota * cota <= tope * (1 - 1e-6);
    }

    // The sign (+1 or -1) DF keeps over [lo, hi], 0 when it cannot be shown.
    int signo(double lo, double hi) const {
        if (!(lo > 0.0) || !(hi > lo)) return 0;
        double r_min = 0, r_max = 0, q_min = 0, q_max = 0, escala_r = 0, escala_q = 0;
        for (const Termino& t : m_terminos) {
            const double f_lo = 1 + t.p - t.alfa * hi, f_hi = 1 + t.p - t.alfa * lo;
            const double pico = t.p / t.alfa;
            const double g_lo = valor(t, lo), g_hi = valor(t, hi);
            const double g_max = pico > lo && pico < hi ? valor(t, pico) : std::max(g_lo, g_hi);
            // The rounding of R as evaluated, function by function, scales with the sum of
            // the functions' |c|.
            const double ac = t.absoluto;
            escala_r += ac * g_max;
            escala_q += ac * g_max * (1 + t.p + t.alfa * hi);
            if (t.alfa * hi > 700.0) {
                // Near the underflow of exp the evaluation may drop the term, or form it up
                // to twice too large in the subnormal range: either sign, twice the size.
                const double f = std::max(std::abs(f_lo), std::abs(f_hi));
                r_min -= 2 * ac * g_max;
                r_max += 2 * ac * g_max;
                q_min -= 2 * ac * g_max * f;
                q_max += 2 * ac * g_max * f;
                continue;
            }
            const double g_min = std::min(g_lo, g_hi);
            const double productos[] = {g_min * f_lo, g_min * f_hi, g_max * f_lo, g_max * f_hi};
            const double gf_min = *std::min_element(std::begin(productos), std::end(productos));
            const double gf_max = *std::max_element(std::begin(productos), std::end(productos));
            if (t.c > 0) {
                r_min += t.c * g_min;
                r_max += t.c * g_max;
                q_min += t.c * gf_min;
                q_max += t.c * gf_max;
            } else {
                r_min += t.c * g_max;
                r_max += t.c * g_min;
                q_min += t.c * gf_max;
                q_max += t.c * gf_min;
            }
        }
        // R and Q as evaluated, function by function, are within about 3e-14 of these
        // scales (the basis values to a few ulps, a sum of at most 249 terms): the margin
        // keeps a factor of 300 above that.
        const double margen_r = 1e-11 * escala_r + 1e-300, margen_q = 1e-11 * escala_q + 1e-300;
        const int sr = r_min > margen_r ? 1 : r_max < -margen_r ? -1 : 0;
        const int sq = q_min > margen_q ? 1 : q_max < -margen_q ? -1 : 0;
        if (sr == 0 || sq == 0) return 0;
        const double df_min =
            2 * lo * std::min(std::abs(r_min), std::abs(r_max)) * std::min(std::abs(q_min), std::abs(q_max));
        if (!(df_min > 1e-140) || !std::isfinite(escala_q)) return 0;
        return sr * sq;
    }

private:
    struct Termino {
        double c, absoluto, norma, p, alfa;
        int entera;
    };
    static double valor(const Termino& t, double r) {
        return t.norma * potencia_radial(r, t.p, t.entera) * std::exp(-t.alfa * r);
    }
    std::vector<Termino> m_terminos;
};

// The root of the slope in the bracket [a, b] (dfa, dfb of opposite signs, or one zero) by
// false position: at most 1000 steps, until a step moves the point by less than tol(c).
template <class Pendiente, class Tolerancia>
double falsa_posicion(double a, double b, double dfa, double dfb, Pendiente df, Tolerancia tol) {
    double c = a, anterior = a;
    for (int paso = 0; paso < 1000; ++paso) {
        c = a - dfa * (b - a) / (dfb - dfa);
        const double dfc = df(c);
        if (std::abs(c - anterior) < tol(c)) break;
        if (dfa * dfc <= 0) {
            b = c;
            dfb = dfc;
        } else {
            a = c;
            dfa = dfc;
        }
        anterior = c;
    }
    return c;
}

// DF at the exact scan's points, formed cheaply where its sign is beyond doubt. From one
// point to the next, one step h inward, each e^(-a r) is the one before times e^(a h), with a
// fresh exp every kTramo points; with w = N r^p e^(-a r) of each term,
//   R = Σ c w,   Q = R + r R' = Σ (1 + p) c w - r Σ a c w,   DF = 2 r R Q.
// Against the scales ER = Σ |c| w and EQ = Σ |c| w (1 + p + a r), these R and Q are within
// about 6e-12 (kTramo products, each step off h by up to half an ulp of r, a r <= 700) and
// the point-by-point evaluation's within about 2e-13 (a sum of at most 249 terms of a few
// ulps). A value passes only when |R| and |Q| stand 1e-9 of their scales clear of 0 and
// 2 r R Q is at least 1e-140: its sign is then the evaluation's, and a product of two such
// values cannot underflow. A term with a r > 700, whose exp the evaluation drops or forms in
// the subnormal range, counts as an error of three times its largest size since the last
// fresh exp.
class SignosRapidos {
public:
    static constexpr int kTramo = 64;

    SignosRapidos(const EstadoUHF& e, const ColumnaEnBusqueda& columna, double h) : m_h(h) {
        const std::size_t n = columna.filas.size();
        for (auto* v : {&m_cn, &m_cqn, &m_cna, &m_acn, &m_acqn, &m_acna, &m_alfa, &m_rho}) v->reserve(n);
        m_grupo.reserve(n);
        for (const int mu : columna.filas) {
            const FuncionSTO& f = e.funcion_sto[mu];
            const double cn = columna.columna[mu - 1] * f.norma;
            if (!(f.alfa > 0.0) || !(f.pot_r >= 0.0) || !std::isfinite(cn)) return;
            std::size_t g = 0;
            while (g < m_potencias.size() && m_potencias[g] != f.pot_r) ++g;
            if (g == m_potencias.size()) {
                m_potencias.push_back(f.pot_r);
                m_enteras.push_back(potencia_entera(f.pot_r));
            }
            m_grupo.push_back(static_cast<int>(g));
            m_cn.push_back(cn);
            m_cqn.push_back((1 + f.pot_r) * cn);
            m_cna.push_back(cn * f.alfa);
            m_acn.push_back(std::abs(cn));
            m_acqn.push_back((1 + f.pot_r) * std::abs(cn));
            m_acna.push_back(std::abs(cn * f.alfa));
            m_alfa.push_back(f.alfa);
            m_rho.push_back(f.alfa * h > 50.0 ? 0.0 : std::exp(f.alfa * h));  // 0: too large to step by
        }
        if (n == 0) return;
        // By decreasing exponent: the terms out of reach at a point, and those whose exp is
        // formed afresh at every point, are the first ones.
        std::vector<std::size_t> orden(n);
        for (std::size_t k = 0; k < n; ++k) orden[k] = k;
        std::stable_sort(orden.begin(), orden.end(),
                         [&](std::size_t x, std::size_t y) { return m_alfa[x] > m_alfa[y]; });
        for (auto* v : {&m_cn, &m_cqn, &m_cna, &m_acn, &m_acqn, &m_acna, &m_alfa, &m_rho}) {
            std::vector<double> w(n);
            for (std::size_t k = 0; k < n; ++k) w[k] = (*v)[orden[k]];
            v->swap(w);
        }
        std::vector<int> grupo(n);
        for (std::size_t k = 0; k < n; ++k) grupo[k] = m_grupo[orden[k]];
        m_grupo.swap(grupo);
        while (m_directas < n && m_rho[m_directas] == 0.0) ++m_directas;
        m_exp.resize(n);
        m_xp.resize(m_potencias.size());
        m_valida = true;
    }

    // The basis values the point-by-point evaluation forms at x: those of the terms whose
    // exp does not underflow at once.
    std::int64_t terminos_formados(double x) const {
        std::size_t k = 0;
        while (k < m_alfa.size() && m_alfa[k] * x > 746.0) ++k;
        return static_cast<std::int64_t>(m_alfa.size() - k);
    }

    // DF at x > 0 with the sign of the point-by-point evaluation and at least 1e-140 in size,
    // or 0 when that cannot be shown.
    double df(double x) {
        if (!m_valida || !(x > 0.0)) return 0.0;
        const std::size_t n = m_alfa.size();
        for (std::size_t g = 0; g < m_potencias.size(); ++g) m_xp[g] = potencia_radial(x, m_potencias[g], m_enteras[g]);
        if (m_puntos > 0 && m_puntos < kTramo && x == m_x - m_h) {
            ++m_puntos;
            const std::size_t pasan = std::max(m_cerca, m_directas);
            for (std::size_t k = m_cerca; k < pasan; ++k) m_exp[k] = std::exp(-m_alfa[k] * x);
            for (std::size_t k = pasan; k < n; ++k) m_exp[k] *= m_rho[k];
            // Terms that come within reach take a fresh exp; they stay in the bound.
            while (m_cerca > 0 && !(m_alfa[m_cerca - 1] * x > kLejos)) {
                --m_cerca;
                m_exp[m_cerca] = std::exp(-m_alfa[m_cerca] * x);
            }
        } else {
            m_puntos = 1;
            m_cerca = 0;
            double lejos_r = 0, lejos_q = 0, lejos_a = 0;
            for (; m_cerca < n && m_alfa[m_cerca] * x > kLejos; ++m_cerca) {
                // 3 |c N| x^p e^(-700), the most the term can add at or inside x.
                const double xp = m_xp[static_cast<std::size_t>(m_grupo[m_cerca])];
                lejos_r += m_acn[m_cerca] * xp;
                lejos_q += m_acqn[m_cerca] * xp;
                lejos_a += m_acna[m_cerca] * xp;
            }
            m_cota_r = lejos_r * kTresEMenos700;
            m_cota_q = (lejos_q + x * lejos_a) * kTresEMenos700;
            for (std::size_t k = m_cerca; k < n; ++k) m_exp[k] = std::exp(-m_alfa[k] * x);
        }
        m_x = x;
        double r = 0, q = 0, er = 0, eq = 0;
        if (m_potencias.size() == 1) {
            // One power p (a block of one l): r^p multiplies the sums once.
            double s = 0, t = 0, as = 0, at = 0;
            for (std::size_t k = m_cerca; k < n; ++k) {
                const double v = m_exp[k];
                s += m_cn[k] * v;
                t += m_cna[k] * v;
                as += m_acn[k] * v;
                at += m_acna[k] * v;
            }
            const double p = m_potencias[0], xp = m_xp[0];
            r = xp * s;
            q = xp * ((1 + p) * s - x * t);
            er = xp * as;
            eq = xp * ((1 + p) * as + x * at);
        } else {
            double q1 = 0, q2 = 0, eq1 = 0, eq2 = 0;
            for (std::size_t k = m_cerca; k < n; ++k) {
                const double w = m_exp[k] * m_xp[static_cast<std::size_t>(m_grupo[k])];
                r += m_cn[k] * w;
                q1 += m_cqn[k] * w;
                q2 += m_cna[k] * w;
                er += m_acn[k] * w;
                eq1 += m_acqn[k] * w;
                eq2 += m_acna[k] * w;
            }
            q = q1 - x * q2;
            eq = eq1 + x * eq2;
        }
        if (!std::isfinite(er) || !std::isfinite(eq) || !std::isfinite(m_cota_q)) return 0.0;
        const double holgura = 1e-290 * static_cast<double>(n);
        const double r_min = std::abs(r) - (1e-9 * er + m_cota_r + holgura);
        const double q_min = std::abs(q) - (1e-9 * eq + m_cota_q + holgura);
        if (!(r_min > 0.0) || !(q_min > 0.0) || !(2 * x * r_min * q_min >= 1e-140)) return 0.0;
        return 2 * x * r * q;
    }

private:
    static constexpr double kLejos = 700.0;
    static constexpr double kTresEMenos700 = 2.958e-304;  // 3 e^(-700), rounded up
    const double m_h;
    // The distinct powers p of the terms, as potencia_radial takes them, and r^p at the last point.
    std::vector<double> m_potencias, m_xp;
    std::vector<int> m_enteras;
    // Per term, by decreasing exponent: its power's place in m_potencias; c N, (1 + p) c N,
    // c N a and their sizes; a; e^(a h) (0 where not stepped by); e^(-a r) at the last point.
    std::vector<int> m_grupo;
    std::vector<double> m_cn, m_cqn, m_cna, m_acn, m_acqn, m_acna, m_alfa, m_rho, m_exp;
    std::size_t m_directas = 0;  // the first terms, with a fresh exp at every point
    std::size_t m_cerca = 0;     // the first terms, with a x > 700 at the last point, end here
    bool m_valida = false;
    double m_x = 0;
    int m_puntos = 0;  // points since the last fresh exps
    double m_cota_r = 0, m_cota_q = 0;
};

// What the exact scans of the current call have spent; propiedades_radiales starts a call.
GastoRadio& gasto_llamada() {
    static GastoRadio g;
    return g;
}

// A column searched in the current call, by what its search reads: the step h and, for each
// non-zero coefficient in row order, the function's N, p and a and the coefficient, as bits.
struct ColumnaBuscada {
    std::vector<std::uint64_t> clave;
    double radio;
    GastoRadio gasto;
};

std::vector<std::uint64_t> clave_columna(const EstadoUHF& e, const ColumnaEnBusqueda& columna, double h) {
    std::vector<std::uint64_t> clave;
    clave.reserve(1 + 4 * columna.filas.size());
    const auto agrega = [&](double x) { clave.push_back(std::bit_cast<std::uint64_t>(x)); };
    agrega(h);
    for (const int mu : columna.filas) {
        const FuncionSTO& f = e.funcion_sto[mu];
        agrega(f.norma);
        agrega(f.pot_r);
        agrega(f.alfa);
        agrega(columna.columna[mu - 1]);
    }
    return clave;
}

// The exact searches of the current call that ran whole; inicia_gasto_radio forgets them.
std::vector<ColumnaBuscada>& columnas_buscadas() {
    static std::vector<ColumnaBuscada> v;
    return v;
}

// Thrown when a search has spent what it may.
struct Agotado {};

// One search of column i: the scan inward from b, the false-position refinement and the
// rejection of small maxima. The exact scan steps by h and may pass stretches of `tramo`;
// the geometric one steps by max(h, r/64), refines to a tolerance relative to r and stops
// after `max_terminos` basis values.
class Busqueda {
public:
    Busqueda(const EstadoUHF& e, const ColumnaEnBusqueda& columna, double h, bool geometrica, std::int64_t max_pasos,
             std::int64_t max_terminos)
        : m_e(e), m_columna(columna), m_h(h), m_geometrica(geometrica), m_max_pasos(max_pasos),
          m_max_terminos(max_terminos), m_terminos0(columna.terminos) {}

    // `rapidos`, when given, gives the signs of the scan's points where it can; a bracket's
    // ends are evaluated point by point all the same, and every point is counted as such.
    double radio(double b, const TramoMonotono* tramo, const CotasColumna* cotas, SignosRapidos* rapidos = nullptr) {
        const double h = m_h;
        m_rapidos = rapidos;
        for (int rechazos = 0;;) {
            // Bracket a sign change of the slope, scanning inward.
            double a = std::max(b - paso(b), 0.0);
            Pendiente dfa = signo(a), dfb = signo(b);
            empareja(dfa, a, dfb, b);
            while (dfa.v * dfb.v > 0) {
                // Points whose slope provably keeps the sign: step over them, then evaluate
                // the last one.
                bool saltado = cotas != nullptr && salta_por_cotas(*cotas, a, b, dfa.v);
                while (!saltado && tramo != nullptr && a - h >= 0 && tramo->mismo_signo(a, a - h)) {
                    b = a;
                    a -= h;
                    cuenta_paso();
                    saltado = true;
                }
                if (saltado) {
                    dfb = signo(b);
                    dfa = signo(a);
                    empareja(dfa, a, dfb, b);
                    if (!(dfa.v * dfb.v > 0)) break;
                }
                b = a;
                dfb = dfa;
                a -= paso(a);
                cuenta_paso();
                if (a < 0) {
                    a = 0.0;
                    dfa = signo(a);
                    break;
                }
                dfa = signo(a);
                empareja(dfa, a, dfb, b);
            }
            exacta(dfa, a);
            exacta(dfb, b);
            const double c = falsa_posicion(
                a, b, dfa.v, dfb.v, [this](double r) { return df(r); }, [this](double r) { return tolerancia(r); });
            if (f(c) > 0.05) return c;
            ++rechazos;
            b = c - tolerancia(c);
            if (!(b > 0.0) || rechazos >= 200) return -1.0;
        }
    }

    std::int64_t pasos() const { return m_pasos; }
    std::int64_t terminos() const { return m_columna.terminos - m_terminos0 + m_terminos_cotas; }

private:
    // Passes the next m_salto points below a when DF provably keeps the sign of dfa over
    // them: a and b become the last two, as the step-by-step scan would leave them. The
    // length of the next try doubles after a pass and shrinks after a failure; after a
    // failure at the shortest length the next try waits a few steps, twice as many after
    // each further failure.
    bool salta_por_cotas(const CotasColumna& cotas, double& a, double& b, double dfa) {
        if (m_espera > 0) {
            --m_espera;
            return false;
        }
        // The stretch must end above 0 however the steps round.
        while (m_salto > kSaltoMinimo && static_cast<double>(m_salto) * m_h > 0.9 * a) m_salto /= 4;
        if (static_cast<double>(m_salto) * m_h > 0.9 * a) return false;
        const double anterior = resta_repetida(a, m_h, m_salto - 1), x = anterior - m_h;
        // A try forms up to three values of each term.
        m_terminos_cotas += 3 * cotas.terminos();
        const int signo = x > 0.0 ? cotas.signo(x, a) : 0;
        if (signo == 0 || (signo > 0) != (dfa > 0)) {
            if (m_salto > kSaltoMinimo) {
                m_salto = std::max(kSaltoMinimo, m_salto / 4);
            } else {
                m_espera = m_espera_tras_fallo;
                m_espera_tras_fallo = std::min(kEsperaMaxima, 2 * m_espera_tras_fallo);
            }
            return false;
        }
        b = anterior;
        a = x;
        m_salto = std::min(kSaltoMaximo, m_salto * 2);
        m_espera_tras_fallo = kEsperaMinima;
        return true;
    }
    static constexpr std::int64_t kSaltoMinimo = 4, kSaltoMaximo = std::int64_t{1} << 40;
    static constexpr int kEsperaMinima = 8, kEsperaMaxima = 1024;

    double paso(double a) const { return m_geometrica ? std::max(m_h, a * kRadioPasoGeometrico) : m_h; }
    double tolerancia(double c) const { return m_geometrica ? 1e-5 * std::max(1.0, std::abs(c)) : 1e-5; }
    void cuenta_paso() {
        if (++m_pasos > m_max_pasos) throw Agotado{};
    }
    double df(double r) {
        if (terminos() > m_max_terminos) throw Agotado{};
        if (r == 0.0) return 0.0;
        double valor, derivada;
        radial(m_e, m_columna, r, valor, derivada);
        return DF_de(r, valor, derivada);
    }

    // DF at a point of the scan: the point-by-point value, or one of its sign (and at least
    // 1e-140 in size) from `m_rapidos`, counted as the point-by-point value would be.
    struct Pendiente {
        double v;
        bool exacta;
    };
    Pendiente signo(double r) {
        if (m_rapidos == nullptr || r == 0.0) return {df(r), true};
        if (terminos() > m_max_terminos) throw Agotado{};
        const double v = m_rapidos->df(r);
        if (v == 0.0) return {df(r), true};
        m_columna.terminos += m_rapidos->terminos_formados(r);
        return {v, false};
    }
    // The point-by-point value in place of a sign, already counted.
    void exacta(Pendiente& d, double r) const {
        if (d.exacta) return;
        const std::int64_t contados = m_columna.terminos;
        double valor, derivada;
        radial(m_e, m_columna, r, valor, derivada);
        m_columna.terminos = contados;
        d = {DF_de(r, valor, derivada), true};
    }
    // A sign stands beside a value of 1e-140 or more, where the product of the two cannot
    // underflow: beside a smaller one it becomes the point-by-point value.
    void empareja(Pendiente& x, double rx, Pendiente& y, double ry) const {
        if (!x.exacta && std::abs(y.v) < 1e-140) exacta(x, rx);
        if (!y.exacta && std::abs(x.v) < 1e-140) exacta(y, ry);
    }
    double f(double r) const {
        if (r == 0.0) return 0.0;
        double valor, derivada;
        radial(m_e, m_columna, r, valor, derivada);
        return F_de(r, valor);
    }

    const EstadoUHF& m_e;
    const ColumnaEnBusqueda& m_columna;
    const double m_h;
    const bool m_geometrica;
    const std::int64_t m_max_pasos, m_max_terminos, m_terminos0;
    std::int64_t m_pasos = 0, m_terminos_cotas = 0;
    std::int64_t m_salto = 16;
    SignosRapidos* m_rapidos = nullptr;
    int m_espera = 0, m_espera_tras_fallo = kEsperaMinima;
};

}  // namespace

// Within [2^(e-1), 2^e), where doubles are spaced u apart, each step subtracts h rounded to
// a multiple of u, the same every time unless h/u ends in exactly one half (then the steps
// go one by one, as near the binade's lower end and for tiny x).
double resta_repetida(double x, double h, std::int64_t k) {
    while (k > 0) {
        if (x > 1e-290) {
            int e;
            std::frexp(x, &e);
            const double base = std::ldexp(1.0, e - 1), u = std::ldexp(1.0, e - 53);
            const double q = h / u, entera = std::floor(q);
            if (q - entera != 0.5) {
                const double d = (q - entera < 0.5 ? entera : entera + 1) * u;
                if (d == 0.0) return x;  // h below half the spacing: x - h rounds back to x
                // Each of these steps starts at or above base + 2d, so its exact result lies
                // in the binade and rounds to x - d.
                const double n = std::floor((x - base) / d) - 2;
                if (n >= 1) {
                    const std::int64_t pasos = std::min<std::int64_t>(k, static_cast<std::int64_t>(n));
                    x -= static_cast<double>(pasos) * d;
                    k -= pasos;
                    continue;
                }
            }
        }
        x -= h;
        --k;
    }
    return x;
}

void inicia_gasto_radio() {
    gasto_llamada() = {};
    columnas_buscadas().clear();
}

void libera_busquedas_radio() { std::vector<ColumnaBuscada>().swap(columnas_buscadas()); }

double RADIO_ORBITAL(const EstadoUHF& e, const std::vector<double>& coef, int i, GastoRadio* gasto) {
    if (gasto != nullptr) *gasto = {};
    if (e.num_funciones == 0 || sin_funcion(e, coef, i)) return -1.0;
    // The step comes from the whole basis, the start of the scan from the functions that
    // carry the orbital: a function with no share in it (another angular block, the
    // placeholder exponent of an empty subshell) says nothing about where its maximum lies.
    double wmin = std::numeric_limits<double>::infinity(), wmax = -wmin;
    for (int mu = 1; mu <= e.num_funciones; ++mu) {
        const double w = 1 / e.funcion_sto[mu].alfa + e.funcion_sto[mu].pot_r;
        wmin = std::min(wmin, w);
        if (coef_de(e, coef, mu, i) != 0.0) wmax = std::max(wmax, w);
    }
    const ColumnaEnBusqueda columna(e, coef, i);
    const double h = wmin / 2;
    const double b = 3 * wmax;
    GastoRadio& llamada = gasto_llamada();
    std::vector<std::uint64_t> clave = clave_columna(e, columna, h);
    for (const ColumnaBuscada& antes : columnas_buscadas()) {
        if (antes.clave != clave) continue;
        // The search again would take the same steps; its counts only grow, so it runs
        // whole within the bound exactly when its totals fit what the call has left.
        const GastoRadio& g = antes.gasto;
        const bool escaneo = g.pasos + g.terminos > 0;
        if (escaneo &&
            !(llamada.pasos < kRadioPasosLlamada && llamada.terminos < kRadioTerminosLlamada &&
              g.pasos <= kRadioPasosLlamada - llamada.pasos && g.terminos <= kRadioTerminosLlamada - llamada.terminos))
            break;
        llamada.pasos += g.pasos;
        llamada.terminos += g.terminos;
        if (gasto != nullptr) {
            *gasto = g;
            gasto->repetida = true;
        }
        return antes.radio;
    }
    const auto recuerda = [&](double radio, const GastoRadio& g) {
        columnas_buscadas().push_back({std::move(clave), radio, g});
        if (gasto != nullptr) *gasto = g;
        return radio;
    };
    const TramoMonotono tramo(e, coef, i);
    const CotasColumna cotas(e, coef, i);
    if (cotas.acotada_por(0.05)) return recuerda(-1.0, {.exacta = true});
    if (!(b / h > kRadioPasosExactos) && llamada.pasos < kRadioPasosLlamada &&
        llamada.terminos < kRadioTerminosLlamada) {
        Busqueda exacta(e, columna, h, false, kRadioPasosLlamada - llamada.pasos,
                        kRadioTerminosLlamada - llamada.terminos);
        SignosRapidos rapidos(e, columna, h);
        double radio = -1.0;
        bool completa = true;
        try {
            radio = exacta.radio(b, &tramo, &cotas, &rapidos);
        } catch (const Agotado&) {
            completa = false;
        }
        llamada.pasos += exacta.pasos();
        llamada.terminos += exacta.terminos();
        if (gasto != nullptr) {
            gasto->pasos += exacta.pasos();
            gasto->terminos += exacta.terminos();
        }
        if (completa) return recuerda(radio, {.pasos = exacta.pasos(), .terminos = exacta.terminos(), .exacta = true});
    }
    Busqueda geometrica(e, columna, h, true, kRadioPasosGeometrico, kRadioTerminosGeometrico);
    double radio = -1.0;
    try {
        radio = geometrica.radio(b, nullptr, nullptr);
    } catch (const Agotado&) {
        // Past its bound the geometric search gives no radius.
    }
    if (gasto != nullptr) {
        gasto->pasos += geometrica.pasos();
        gasto->terminos += geometrica.terminos();
    }
    return radio;
}

std::vector<double> pendientes_rapidas(const EstadoUHF& e, const std::vector<double>& coef, int i, double x0,
                                       std::int64_t k) {
    double wmin = std::numeric_limits<double>::infinity();
    for (int mu = 1; mu <= e.num_funciones; ++mu)
        wmin = std::min(wmin, 1 / e.funcion_sto[mu].alfa + e.funcion_sto[mu].pot_r);
    const double h = wmin / 2;
    const ColumnaEnBusqueda columna(e, coef, i);
    SignosRapidos rapidos(e, columna, h);
    std::vector<double> v;
    for (double x = x0; static_cast<std::int64_t>(v.size()) < k; x -= h) v.push_back(rapidos.df(x));
    return v;
}

double radio_por_barrido(const EstadoUHF& e, const std::vector<double>& coef, int i, std::int64_t* pasos) {
    std::int64_t dados = 0;
    const auto fin = [&](double radio) {
        if (pasos != nullptr) *pasos = dados;
        return radio;
    };
    if (e.num_funciones == 0 || sin_funcion(e, coef, i)) return fin(-1.0);
    double wmin = std::numeric_limits<double>::infinity(), wmax = -wmin;
    for (int mu = 1; mu <= e.num_funciones; ++mu) {
        const double w = 1 / e.funcion_sto[mu].alfa + e.funcion_sto[mu].pot_r;
        wmin = std::min(wmin, w);
        if (coef_de(e, coef, mu, i) != 0.0) wmax = std::max(wmax, w);
    }
    const double h = wmin / 2;
    double b = 3 * wmax;
    for (int rechazos = 0;;) {
        double a = std::max(b - h, 0.0);
        double dfa = DF(e, coef, i, a), dfb = DF(e, coef, i, b);
        while (dfa * dfb > 0) {
            b = a;
            dfb = dfa;
            a -= h;
            ++dados;
            if (a < 0) {
                a = 0.0;
                dfa = DF(e, coef, i, a);
                break;
            }
            dfa = DF(e, coef, i, a);
        }
        const double c = falsa_posicion(
            a, b, dfa, dfb, [&](double r) { return DF(e, coef, i, r); }, [](double) { return 1e-5; });
        if (F(e, coef, i, c) > 0.05) return fin(c);
        ++rechazos;
        b = c - 1e-5;
        if (!(b > 0.0) || rechazos >= 200) return fin(-1.0);
    }
}

}  // namespace quorvex::motor::uhf
