/*
 * Samples the radial distribution of all occupied orbitals and that of the highest one on a single
 * grid, then derives extrema, charge radii and potentials from the samples. ANADEFUN does the
 * numerical work from the basis, coefficients and occupied counts in the state. escribe_analisis
 * turns its result into a report section, adding the largest of the orbital radii, which must
 * already be in the state.
 */
#include "uhf_analisis.h"

#include <algorithm>
#include <limits>

#include "base_radial.h"
#include "densidad_orbitales.h"
#include "informe_radial.h"
#include "tareas.h"

namespace quorvex::motor::uhf {

namespace {

// The last centre of the extrema search is derived from this count, 9998 here, so the grid and the
// search change together.
constexpr int kPuntos = 10000;

}  // namespace

ReglasAnalisis reglas_analisis(double umbral) {
    return {.parabola = Parabola::centrada_relativa,
            .ultimo_centro = kPuntos - 2,
            .parada = Parada::plana,
            .umbral = umbral,
            .potencial = Potencial::resta_total_primero};
}

AnalisisAtomo ANADEFUN(const EstadoUHF& e, const Arrastre& g) {
    const int n = e.num_funciones;
    const MallaRadial m = malla_radial(kPuntos);
    BaseRadial funciones;
    for (int mu = 1; mu <= n; ++mu)
        funciones.agrega(e.funcion_sto[mu].norma, e.funcion_sto[mu].pot_r, e.funcion_sto[mu].alfa);
    // The highest occupied orbital: beta's when there is one.
    OrbitalElegido homo;
    // The state numbers orbitals from 1, with 0 for none, while the choice takes spin 0 or 1 and a
    // column from 0: homo_beta = 3 gives {1, 2}.
    if (e.homo_beta != 0) {
        homo = {1, e.homo_beta - 1};
    } else if (e.homo_alfa != 0) {
        homo = {0, e.homo_alfa - 1};
    }
    std::vector<double> p, q;
    densidad_orbitales(funciones, m, {e.coef_alfa.data(), n, e.num_alfa}, {e.coef_beta.data(), n, e.num_beta}, p, homo,
                       &q);

    const int electrones = e.num_alfa + e.num_beta;
    // Ten electrons give 1e-7; with none, the infinite threshold avoids a division by zero.
    const double umbral = electrones > 0 ? 1e-6 / electrones : std::numeric_limits<double>::infinity();
    const ReglasAnalisis reglas = reglas_analisis(umbral);
    AnalisisAtomo a;
    busca_extremos(m, p.data(), reglas, a.atomo);
    AnalisisRadial orbital;
    busca_extremos(m, q.data(), reglas, orbital);
    a.radio_homo = orbital.radio_ultimo_maximo;
    // With no electron there is no charge to enclose: every radius stays 0.
    if (electrones > 0)
        radios_de_carga(m, p.data(), g.codigo_tarea == kTareaEnergiaSubcapa ? 1.0 : e.num_electrones, reglas, a.atomo);
    potenciales(m, p.data(), e.carga_nuclear, reglas, a.atomo);
    return a;
}

void escribe_analisis(const EstadoUHF& e, const Textos& t, const AnalisisAtomo& analisis) {
    // The largest orbital radius of both spins; an empty vector counts as -huge.
    double radio_maximo = -std::numeric_limits<double>::max();
    for (const double v : e.radio_alfa) radio_maximo = std::max(radio_maximo, v);
    for (const double v : e.radio_beta) radio_maximo = std::max(radio_maximo, v);
    escribe_informe_radial(t.seccion(), "Bohr", analisis.atomo,
                           RadiosSubcapas{.radio_1234 = analisis.radio_homo, .radio_1233 = radio_maximo});
}

}  // namespace quorvex::motor::uhf
