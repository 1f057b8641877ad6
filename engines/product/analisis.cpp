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

}  // namespace

void ANADEFUN(DatosProducto& d, const Persistente& p) {
    // Only flags equal to 1 count, as in the driver, so no count exceeds the matrices.
    d.num_alfa = 0;
    d.num_beta = 0;
    for (int k = 0; k < 27; ++k) {
        d.num_alfa += d.ocupacion_alfa[k] == 1;
        d.num_beta += d.ocupacion_beta[k] == 1;
    }

    const int n = d.num_funciones;
    const MallaRadial m = malla_radial(kPuntos);
    BaseRadial funciones;
    for (int j = 1; j <= n; ++j)
        funciones.agrega(d.funcion_sto[j].norma, d.funcion_sto[j].pot_r, d.funcion_sto[j].alfa);
    std::vector<double> rho;
    densidad_orbitales(funciones, m, {d.coef_alfa.datos().data(), d.coef_alfa.filas(), d.num_alfa},
                       {d.coef_beta.datos().data(), d.coef_beta.filas(), d.num_beta}, rho);

    // This engine's rules: the vertex ahead of each point, every point a centre (the one past
    // the grid counts 0), no early stop; the charge of a one-subshell task is one electron.
    const ReglasAnalisis reglas{.parabola = Parabola::adelantada,
                                .ultimo_centro = kPuntos - 1,
                                .potencial = Potencial::resta_total_al_final};
    const double q = (p.codigo_tarea == 2 || p.codigo_tarea == 4) ? 1.0 : static_cast<double>(d.num_electrones);
    d.analisis = analiza_distribucion(m, rho.data(), q, d.carga_nuclear, reglas);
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

    for (int k = 0; k < kMaxExtremos; ++k) {
        if (k < a.num_maximos) {
            const std::string t = texto(d, 1220);
            escribir(kUnidadRes, "(11X,F6.3,7X,A,3X,F8.3)", {a.maximos[k].radio, t, a.maximos[k].valor});
        }
        if (k < a.num_minimos) {
            const std::string t = texto(d, 1221);
            escribir(kUnidadRes, "(11X,F6.3,7X,A,3X,F8.3)", {a.minimos[k].radio, t, a.minimos[k].valor});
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
