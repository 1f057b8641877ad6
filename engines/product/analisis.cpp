// Radial-distribution analysis (ANADEFUN) and its block of "Res": the density
// rho(r) = sum over occupied orbitals of (r phi(r))^2 on 20000 points from 0 to 50 bohr,
// its extrema, the radii holding given fractions of the charge and the potentials there.

#include <algorithm>
#include <cmath>

#include "base_radial.h"
#include "comun.h"
#include "producto.h"
#include "runtime.h"

namespace quorvex::motor::producto {

namespace {

constexpr int kPuntos = 20000;
constexpr std::array<double, 7> kFracciones = {0.50, 0.60, 0.70, 0.80, 0.90, 0.95, 0.99};

// The non-zero coefficients of each orbital (column) of c, in row order: a sum that starts
// at +0 is not changed by a zero term.
struct Termino {
    int j;
    double c;
};
std::vector<std::vector<Termino>> terminos(const Matriz& c, int norb, int n) {
    std::vector<std::vector<Termino>> t(static_cast<std::size_t>(std::max(norb, 0)));
    for (int k = 1; k <= norb; ++k)
        for (int j = 1; j <= n; ++j)
            if (c(j, k) != 0.0) t[static_cast<std::size_t>(k - 1)].push_back({j - 1, c(j, k)});
    return t;
}

// Adds (r phi_k(r))^2 of every orbital, phi_k = sum_j c(j,k) chi_j(r), keeping each square.
void sumar_orbitales(const std::vector<std::vector<Termino>>& orbitales, const std::vector<double>& chi, double r,
                     double& rho, std::vector<double>& cuadrados) {
    cuadrados.resize(orbitales.size());
    for (std::size_t k = 0; k < orbitales.size(); ++k) {
        double phi = 0;
        for (const Termino& t : orbitales[k]) phi += t.c * chi[static_cast<std::size_t>(t.j)];
        cuadrados[k] = (r * phi) * (r * phi);
        rho += cuadrados[k];
    }
}

}  // namespace

void ANADEFUN(DatosProducto& d, const Persistente& p) {
    AnalisisRadial& a = d.analisis;
    for (auto& fila : a.maximos) fila = {0, 0};
    for (auto& fila : a.minimos) fila = {0, 0};

    // Only flags equal to 1 count, as in the driver, so no count exceeds the matrices.
    d.num_alfa = 0;
    d.num_beta = 0;
    for (int k = 0; k < 27; ++k) {
        d.num_alfa += d.ocupacion_alfa[k] == 1;
        d.num_beta += d.ocupacion_beta[k] == 1;
    }

    const int n = d.num_funciones;
    const double h = 50.0 / 19999.0;
    std::vector<double> r(kPuntos + 1), rho(kPuntos + 2, 0.0);
    std::vector<double> chi(static_cast<std::size_t>(n));
    BaseRadial funciones;
    for (int j = 1; j <= n; ++j)
        funciones.agrega(d.funcion_sto[j].norma, d.funcion_sto[j].pot_r, d.funcion_sto[j].alfa);
    const auto alfa = terminos(d.coef_alfa, d.num_alfa, n);
    const auto beta = terminos(d.coef_beta, d.num_beta, n);
    // Beta orbitals equal to the alpha ones add the alpha squares again, in the same order.
    bool beta_igual_alfa = d.num_beta == d.num_alfa && beta.size() == alfa.size();
    for (std::size_t k = 0; beta_igual_alfa && k < alfa.size(); ++k) {
        beta_igual_alfa = alfa[k].size() == beta[k].size();
        for (std::size_t t = 0; beta_igual_alfa && t < alfa[k].size(); ++t)
            beta_igual_alfa = alfa[k][t].j == beta[k][t].j && alfa[k][t].c == beta[k][t].c;
    }
    std::vector<double> cuadrados_alfa, cuadrados_beta;
    double radio = 0;
    for (int i = 1; i <= kPuntos; ++i) {
        r[i] = radio;
        funciones.evalua(radio, chi.data());
        double densidad = 0;
        sumar_orbitales(alfa, chi, radio, densidad, cuadrados_alfa);
        if (beta_igual_alfa) {
            for (const double x : cuadrados_alfa) densidad += x;
        } else {
            sumar_orbitales(beta, chi, radio, densidad, cuadrados_beta);
        }
        rho[i] = densidad;
        radio += h;
    }
    rho[kPuntos + 1] = 0.0;  // beyond the last point

    // Extrema: the parabola through points i-1, i, i+1, its vertex strictly inside (r_i, r_i + h).
    int num_max = 0, num_min = 0;
    for (int i = 2; i <= kPuntos; ++i) {
        const double c2 = (rho[i + 1] + rho[i - 1] - 2 * rho[i]) / (2 * h * h);
        const double c1 = (rho[i + 1] - rho[i - 1]) / (2 * h);
        if (c2 == 0) continue;
        const double x = r[i] - c1 / (2 * c2);
        if (!(r[i] < x && x < r[i] + h)) continue;
        const double valor = rho[i] - c1 * c1 / (4 * c2);
        if (c2 < 0 && num_max < 12) a.maximos[num_max++] = {x, valor};
        if (c2 > 0 && num_min < 12) a.minimos[num_min++] = {x, valor};
    }
    a.num_maximos = num_max;
    a.num_minimos = num_min;

    // Charge radii: the last point whose trapezoid charge (h/2) S stays within f Q.
    const double q = (p.codigo_tarea == 2 || p.codigo_tarea == 4) ? 1.0 : static_cast<double>(d.num_electrones);
    a.indice_porcentaje.fill(1);
    double s = rho[1];
    for (int i = 2; i <= kPuntos; ++i) {
        s += rho[i - 1] + rho[i];
        for (int f = 0; f < 7; ++f)
            if (s <= kFracciones[f] * 2 * q / h) a.indice_porcentaje[f] = static_cast<std::int16_t>(i);
    }

    // Charge inside r and the integral of rho/r', by the trapezoid rule; the potentials.
    std::vector<double> v_e(kPuntos + 1, 0.0), v_t(kPuntos + 1, 0.0);
    std::vector<double> carga(kPuntos + 1, 0.0), b(kPuntos + 1, 0.0);
    if (kPuntos >= 2) {
        carga[2] = rho[2] * h / 2;
        b[2] = (rho[2] / r[2]) * h / 2;
    }
    for (int i = 3; i <= kPuntos; ++i) {
        carga[i] = carga[i - 1] + (rho[i - 1] + rho[i]) * h / 2;
        b[i] = b[i - 1] + (rho[i - 1] / r[i - 1] + rho[i] / r[i]) * h / 2;
    }
    const double b_total = b[kPuntos];
    for (int i = 3; i <= kPuntos; ++i) {
        v_e[i] = b[i] - carga[i] / r[i] - b_total;
        v_t[i] = d.carga_nuclear / r[i] + v_e[i];
    }
    for (int f = 0; f < 7; ++f) {
        const int i = a.indice_porcentaje[f];
        a.radios_carga[f] = r[i];
        a.potencial_electronico[f] = v_e[i];
        a.potencial_total[f] = v_t[i];
    }
}

void informe_analisis_radial(DatosProducto& d, const Persistente& p) {
    ANADEFUN(d, p);
    const AnalisisRadial& a = d.analisis;
    // The radii are bohr whatever the input unit, and so is their label.
    const std::string_view unidad = "Bohr";

    const std::string t1216 = texto(d, 1216);
    escribir(kUnidadRes, "(5X,A,A1)", {t1216, ":"});
    LINEA(1, kUnidadRes);
    const std::string t1217 = texto(d, 1217), t1218 = texto(d, 1218);
    escribir(kUnidadRes, "(11X,A2,A,A1,6X,A,7X,A)", {"r(", unidad, ")", t1217, t1218});
    escribir(kUnidadRes, "(10X,A,3X,A,2X,A)", {"---------", "----------", "---------"});

    if (a.num_maximos == 0 && a.num_minimos == 0) return;

    for (int k = 0; k < 12; ++k) {
        if (k < a.num_maximos) {
            const std::string t = texto(d, 1220);
            escribir(kUnidadRes, "(11X,F6.3,7X,A,3X,F8.3)", {a.maximos[k][0], t, a.maximos[k][1]});
        }
        if (k < a.num_minimos) {
            const std::string t = texto(d, 1221);
            escribir(kUnidadRes, "(11X,F6.3,7X,A,3X,F8.3)", {a.minimos[k][0], t, a.minimos[k][1]});
        }
    }
    LINEA(2, kUnidadRes);
    const std::string t1219 = texto(d, 1219);
    escribir(kUnidadRes, "(5X,A)", {t1219});
    const std::string t1227 = texto(d, 1227);
    escribir(kUnidadRes, "(5X,A,A1)", {t1227, ":"});
    LINEA(1, kUnidadRes);
    const std::string t1222 = texto(d, 1222);
    escribir(kUnidadRes, "(3X,A,A1,4X,A3,6(6X,A3))", {t1222, ":", "50%", "60%", "70%", "80%", "90%", "95%", "99%"});
    std::vector<Elemento> fila = {"r(", unidad, ")"};
    for (double x : a.radios_carga) fila.emplace_back(x);
    escribir(kUnidadRes, "(3X,A2,A4,A1,7X,6(F7.3,2X),F7.3)", fila);
    fila = {"Velect(u.a.)"};
    for (double x : a.potencial_electronico) fila.emplace_back(x);
    escribir(kUnidadRes, "(3X,A12,1X,6(F8.3,1X),F8.3)", fila);
    fila = {"Vtotal(u.a.)"};
    for (double x : a.potencial_total) fila.emplace_back(x);
    escribir(kUnidadRes, "(3X,A12,2X,6(F7.3,2X),F7.3)", fila);
}

}  // namespace quorvex::motor::producto
