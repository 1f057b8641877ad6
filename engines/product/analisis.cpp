// Radial-distribution analysis (ANADEFUN) and its block of "Res": the density
// rho(r) = sum over occupied orbitals k and angular codes t of (r phi_kt(r))^2, phi_kt the
// part of orbital k on the functions of code t, on 20000 points from 0 to 50 bohr, its
// extrema, the radii holding given fractions of the charge and the potentials there.

#include <algorithm>
#include <array>
#include <cmath>

#include "base_radial.h"
#include "densidad_orbitales.h"
#include "informe_radial.h"
#include "producto.h"
#include "tareas.h"

namespace quorvex::motor::producto {

namespace {

constexpr int kPuntos = 20000;

}  // namespace

// One column per orbital and angular code, in orbital order and code order within an orbital.
bool partes_por_codigo(const DatosProducto& d, const Matriz& c, int num, Matriz& partes) {
    const int n = d.num_funciones;
    std::vector<std::array<bool, 9>> codigos(static_cast<std::size_t>(num));
    int columnas = 0;
    bool mezcla = false;
    for (int k = 1; k <= num; ++k) {
        auto& usados = codigos[static_cast<std::size_t>(k - 1)];
        usados.fill(false);
        for (int j = 1; j <= n; ++j)
            if (c(j, k) != 0.0) usados[static_cast<std::size_t>(d.funcion_sto[j].ang)] = true;
        const auto cuantos = static_cast<int>(std::count(usados.begin(), usados.end(), true));
        columnas += std::max(cuantos, 1);
        mezcla = mezcla || cuantos > 1;
    }
    if (!mezcla) return false;
    partes = Matriz(n, columnas);
    int columna = 0;
    for (int k = 1; k <= num; ++k) {
        const auto& usados = codigos[static_cast<std::size_t>(k - 1)];
        if (std::count(usados.begin(), usados.end(), true) <= 1) {
            ++columna;
            for (int j = 1; j <= n; ++j) partes(j, columna) = c(j, k);
            continue;
        }
        for (std::size_t t = 0; t < usados.size(); ++t) {
            if (!usados[t]) continue;
            ++columna;
            for (int j = 1; j <= n; ++j)
                if (static_cast<std::size_t>(d.funcion_sto[j].ang) == t) partes(j, columna) = c(j, k);
        }
    }
    return true;
}

void ANADEFUN(DatosProducto& d, const Arrastre& p) {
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
    Matriz partes_alfa, partes_beta;
    const Matriz& alfa = partes_por_codigo(d, d.coef_alfa, d.num_alfa, partes_alfa) ? partes_alfa : d.coef_alfa;
    const Matriz& beta = partes_por_codigo(d, d.coef_beta, d.num_beta, partes_beta) ? partes_beta : d.coef_beta;
    const int num_alfa = &alfa == &d.coef_alfa ? d.num_alfa : alfa.columnas();
    const int num_beta = &beta == &d.coef_beta ? d.num_beta : beta.columnas();
    std::vector<double> rho;
    densidad_orbitales(funciones, m, {alfa.datos().data(), alfa.filas(), num_alfa},
                       {beta.datos().data(), beta.filas(), num_beta}, rho);

    // This engine's rules: the vertex ahead of each point, every point a centre (the one past
    // the grid counts 0), no early stop; the charge of a one-subshell task is one electron.
    const ReglasAnalisis reglas{
        .parabola = Parabola::adelantada, .ultimo_centro = kPuntos - 1, .potencial = Potencial::resta_total_al_final};
    const double q = (p.codigo_tarea == kTareaEnergiaSubcapa || p.codigo_tarea == kTareaDistribucionSubcapa)
                         ? 1.0
                         : static_cast<double>(d.num_electrones);
    d.analisis = analiza_distribucion(m, rho.data(), q, d.carga_nuclear, reglas);
}

// The radii are bohr whatever the input unit, and so is their label.
void informe_analisis_radial(DatosProducto& d, const Arrastre& p) {
    ANADEFUN(d, p);
    escribe_informe_radial(d.textos.seccion(), "Bohr", d.analisis);
}

}  // namespace quorvex::motor::producto
