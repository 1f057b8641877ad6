// Radial-distribution analysis (ANADEFUN) and its block of "Res": the density
// rho(r) = sum over occupied orbitals of (r phi(r))^2 on 20000 points from 0 to 50 bohr,
// its extrema, the radii holding given fractions of the charge and the potentials there.

#include <algorithm>
#include <cmath>

#include "base_radial.h"
#include "informe_radial.h"
#include "producto.h"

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

// The radii are bohr whatever the input unit, and so is their label.
void informe_analisis_radial(DatosProducto& d, const Persistente& p) {
    ANADEFUN(d, p);
    escribe_informe_radial(d.seccion_idioma, "Bohr", d.analisis);
}

}  // namespace quorvex::motor::producto
