#include "uhf_analisis.h"

#include <cmath>
#include <limits>

#include "base_radial.h"
#include "comun.h"
#include "numericos.h"
#include "runtime.h"
#include "uhf_resultados.h"
#include "unidades.h"

namespace quorvex::motor::uhf {

namespace {

constexpr int kPuntos = 10000;
constexpr double kH = 0.005000500050005001;               // 50/9999
constexpr double kDosHCuadrado = 5.0010001500200027e-05;  // 2h²
constexpr double kDosH = 0.010001000100010001;            // 2h
constexpr double kMedioH = 0.0025002500250025004;         // h/2
constexpr double kFracciones[7] = {0.5, 0.6, 0.7, 0.8, 0.9, 0.95, 0.99};

// The grid arrays keep their storage from call to call (every used entry is written
// again by each call).
struct Malla {
    std::vector<double> r = std::vector<double>(kPuntos), p = r, q = r, w = r, u = r, ve = r, vt = r;
};
Malla& malla() {
    static Malla m;
    return m;
}

}  // namespace

void busca_extremos(const std::vector<double>& r, const std::vector<double>& p, double umbral, AnalisisRadial& a,
                    bool solo_maximos) {
    int nmax = 0, nmin = 0;
    for (int k = 1; k <= kPuntos - 2; ++k) {
        const double A = (p[k - 1] - 2 * p[k] + p[k + 1]) / kDosHCuadrado;
        const double D = (p[k + 1] - p[k - 1]) / kDosH;
        const double B = D - 2 * A * r[k];
        const double X = -B / (2 * A);
        if (std::abs(A) < 1e-6 && std::abs(B) < 1e-6 && p[k] < umbral) break;
        if (!(r[k] - kMedioH <= X && X < r[k] + kMedioH)) continue;
        const double valor = A * (X * X - r[k] * r[k]) + B * (X - r[k]) + p[k];
        if (A < 0) {
            if (solo_maximos) {
                a.radio_homo = X;
            } else if (nmax < 12) {
                a.maximos[nmax] = X;
                a.maximos[12 + nmax] = valor;
                ++nmax;
            }
        } else if (A > 0 && !solo_maximos && nmin < 12) {
            a.minimos[nmin] = X;
            a.minimos[12 + nmin] = valor;
            ++nmin;
        }
    }
    if (!solo_maximos) {
        a.num_maximos = nmax;
        a.num_minimos = nmin;
    }
}

AnalisisRadial ANADEFUN(const EstadoUHF& e, const ValoresGuardados& g) {
    AnalisisRadial a;
    const int n = e.num_funciones;
    Malla& m = malla();
    auto &r = m.r, &p = m.p, &q = m.q, &w = m.w, &u = m.u, &ve = m.ve, &vt = m.vt;
    std::vector<double> base(n);
    // The highest occupied orbital.
    const int homo = e.homo_beta != 0 ? e.homo_beta : e.homo_alfa;

    // Basis values once per point; each orbital is a dot product with its column over its
    // non-zero coefficients, in the order of the rows (a zero term adds nothing to a value
    // that is squared).
    BaseRadial funciones;
    for (int mu = 1; mu <= n; ++mu)
        funciones.agrega(e.funcion_sto[mu].norma, e.funcion_sto[mu].pot_r, e.funcion_sto[mu].alfa);
    struct Termino {
        int mu;
        double c;
    };
    const auto columnas = [&](const std::vector<double>& coef, int ocupados) {
        std::vector<std::vector<Termino>> r(static_cast<std::size_t>(ocupados));
        for (int j = 0; j < ocupados; ++j)
            for (int mu = 0; mu < n; ++mu) {
                const double c = el(coef, n, mu + 1, j + 1);
                if (c != 0.0) r[static_cast<std::size_t>(j)].push_back({mu, c});
            }
        return r;
    };
    const auto col_alfa = columnas(e.coef_alfa, e.num_alfa);
    const auto col_beta = columnas(e.coef_beta, e.num_beta);
    const auto orbital = [&](const std::vector<Termino>& c) {
        double suma = 0.0;
        for (const Termino& t : c) suma += t.c * base[static_cast<std::size_t>(t.mu)];
        return suma;
    };
    const std::vector<Termino>* columna_homo =
        homo == 0 ? nullptr : &(e.homo_beta != 0 ? col_beta : col_alfa)[static_cast<std::size_t>(homo - 1)];
    // A closed shell's beta orbitals are its alpha orbitals: their squares are reused.
    const bool beta_igual_alfa = e.capa_cerrada && e.num_beta == e.num_alfa && e.coef_beta == e.coef_alfa;
    std::vector<double> cuadrados_alfa(col_alfa.size());
    double radio = 0.0;
    for (int k = 0; k < kPuntos; ++k) {
        r[k] = radio;
        funciones.evalua(radio, base.data());
        double suma = 0.0;
        for (std::size_t j = 0; j < col_alfa.size(); ++j) {
            const double rr = radio * orbital(col_alfa[j]);
            cuadrados_alfa[j] = rr * rr;
            suma += cuadrados_alfa[j];
        }
        for (std::size_t j = 0; j < col_beta.size(); ++j) {
            if (beta_igual_alfa) {
                suma += cuadrados_alfa[j];
                continue;
            }
            const double rr = radio * orbital(col_beta[j]);
            suma += rr * rr;
        }
        p[k] = suma;
        q[k] = 0.0;
        if (columna_homo != nullptr) {
            const double rr = radio * orbital(*columna_homo);
            q[k] = rr * rr;
        }
        radio += kH;
    }

    const int electrones = e.num_alfa + e.num_beta;
    const double umbral = electrones > 0 ? 1e-6 / electrones : std::numeric_limits<double>::infinity();
    busca_extremos(r, p, umbral, a, false);
    busca_extremos(r, q, umbral, a, true);

    // Charge radii on the grid: the largest radius whose trapezoidal charge does not
    // exceed the fraction.
    std::array<int, 7> indices{};
    if (electrones > 0) {
        const double referencia = g.codigo_tarea == 2 ? 1.0 : e.num_electrones;
        double s = p[0];
        for (int k = 1; k < kPuntos; ++k) {
            s += p[k - 1] + p[k];
            for (int f = 0; f < 7; ++f)
                if (s <= kFracciones[f] * referencia * 2 / kH) {
                    a.radios_carga[f] = r[k];
                    indices[f] = k;
                }
        }
    }

    // Potentials: Ve = -(W/r + ∫_r^50 P/r), Vt = Z/r + Ve.
    ve[0] = ve[1] = vt[0] = vt[1] = 0.0;
    w[1] = p[1] * kH / 2;
    u[1] = p[1] * kH / (2 * r[1]);
    for (int k = 2; k < kPuntos; ++k) {
        w[k] = w[k - 1] + (p[k - 1] + p[k]) * kH / 2;
        u[k] = u[k - 1] + (p[k - 1] / r[k - 1] + p[k] / r[k]) * kH / 2;
    }
    for (int k = 2; k < kPuntos; ++k) {
        ve[k] = u[k] - u[kPuntos - 1] - w[k] / r[k];
        vt[k] = e.carga_nuclear / r[k] + ve[k];
    }
    for (int f = 0; f < 7; ++f) {
        a.potencial_electronico[f] = ve[indices[f]];
        a.potencial_total[f] = vt[indices[f]];
    }
    return a;
}

void escribe_analisis(const EstadoUHF& e, Textos& t, const AnalisisRadial& a) {
    escribir(kUnidadRes, "(5X,A,A1)", {t(1216), ":"});
    LINEA(1, kUnidadRes);
    escribir(kUnidadRes, "(11X,A2,A4,A1,6X,A,7X,A)", {"r(", "Bohr", ")", t(1217), t(1218)});
    escribir(kUnidadRes, "(10X,A9,3X,A10,2X,A9)", {"---------", "----------", "---------"});
    if (a.num_maximos == 0 && a.num_minimos == 0) return;
    for (int i = 0; i < 12; ++i) {
        if (i < a.num_maximos)
            escribir(kUnidadRes, "(11X,F6.3,7X,A,3X,F8.3)", {a.maximos[i], t(1220), a.maximos[12 + i]});
        if (i < a.num_minimos)
            escribir(kUnidadRes, "(11X,F6.3,7X,A,3X,F8.3)", {a.minimos[i], t(1221), a.minimos[12 + i]});
    }
    // The largest orbital radius of both spins; an empty vector counts as -huge.
    double radio_maximo = -std::numeric_limits<double>::max();
    for (const double v : e.radio_alfa) radio_maximo = std::max(radio_maximo, v);
    for (const double v : e.radio_beta) radio_maximo = std::max(radio_maximo, v);
    escribir(kUnidadRes, "(/,/,5X,A,A1,2X,F7.3,A8,F7.3,A9)",
             {t(1234), ":", a.radio_homo, " u.a. <>", a.radio_homo * kBohrAngstrom, " Angstrom"});
    escribir(kUnidadRes, "(/,5X,A,A1,2X,F7.3,A8,F7.3,A9)",
             {t(1233), ":", radio_maximo, " u.a. <>", radio_maximo * kBohrAngstrom, " Angstrom"});
    LINEA(2, kUnidadRes);
    escribir(kUnidadRes, "(5X,A)", {t(1219)});
    escribir(kUnidadRes, "(5X,A,A1)", {t(1227), ":"});
    LINEA(1, kUnidadRes);
    escribir(kUnidadRes, "(3X,A,A1,4X,A3,6(6X,A3))", {t(1222), ":", "50%", "60%", "70%", "80%", "90%", "95%", "99%"});
    std::vector<Elemento> radios{"r(", "Bohr", ")"}, electronico{"Velect(u.a.)"}, total{"Vtotal(u.a.)"};
    for (int f = 0; f < 7; ++f) {
        radios.emplace_back(a.radios_carga[f]);
        electronico.emplace_back(a.potencial_electronico[f]);
        total.emplace_back(a.potencial_total[f]);
    }
    escribir(kUnidadRes, "(3X,A2,A4,A1,7X,6(F7.3,2X),F7.3)", radios);
    escribir(kUnidadRes, "(3X,A12,1X,6(F8.3,1X),F8.3)", electronico);
    escribir(kUnidadRes, "(3X,A12,2X,6(F7.3,2X),F7.3)", total);
}

}  // namespace quorvex::motor::uhf
