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

}  // namespace

ReglasAnalisis reglas_analisis(double umbral) {
    return {.parabola = Parabola::centrada_relativa,
            .ultimo_centro = kPuntos - 2,
            .parada = Parada::plana,
            .umbral = umbral,
            .potencial = Potencial::resta_total_primero};
}

AnalisisAtomo ANADEFUN(const EstadoUHF& e, const ValoresGuardados& g) {
    const int n = e.num_funciones;
    const MallaRadial m = malla_radial(kPuntos);
    BaseRadial funciones;
    for (int mu = 1; mu <= n; ++mu)
        funciones.agrega(e.funcion_sto[mu].norma, e.funcion_sto[mu].pot_r, e.funcion_sto[mu].alfa);
    // The highest occupied orbital: beta's when there is one.
    OrbitalElegido homo;
    if (e.homo_beta != 0) {
        homo = {1, e.homo_beta - 1};
    } else if (e.homo_alfa != 0) {
        homo = {0, e.homo_alfa - 1};
    }
    std::vector<double> p, q;
    densidad_orbitales(funciones, m, {e.coef_alfa.data(), n, e.num_alfa}, {e.coef_beta.data(), n, e.num_beta}, p,
                       homo, &q);

    const int electrones = e.num_alfa + e.num_beta;
    const double umbral = electrones > 0 ? 1e-6 / electrones : std::numeric_limits<double>::infinity();
    const ReglasAnalisis reglas = reglas_analisis(umbral);
    AnalisisAtomo a;
    busca_extremos(m, p.data(), reglas, a.atomo);
    AnalisisRadial orbital;
    busca_extremos(m, q.data(), reglas, orbital);
    a.radio_homo = orbital.radio_ultimo_maximo;
    // With no electron there is no charge to enclose: every radius stays 0.
    if (electrones > 0) radios_de_carga(m, p.data(), g.codigo_tarea == 2 ? 1.0 : e.num_electrones, reglas, a.atomo);
    potenciales(m, p.data(), e.carga_nuclear, reglas, a.atomo);
    return a;
}

void escribe_analisis(const EstadoUHF& e, Textos& t, const AnalisisAtomo& analisis) {
    const AnalisisRadial& a = analisis.atomo;
    escribir(kUnidadRes, "(5X,A,A1)", {t(1216), ":"});
    LINEA(1, kUnidadRes);
    escribir(kUnidadRes, "(11X,A2,A4,A1,6X,A,7X,A)", {"r(", "Bohr", ")", t(1217), t(1218)});
    escribir(kUnidadRes, "(10X,A9,3X,A10,2X,A9)", {"---------", "----------", "---------"});
    if (a.num_maximos == 0 && a.num_minimos == 0) return;
    for (int i = 0; i < kMaxExtremos; ++i) {
        if (i < a.num_maximos)
            escribir(kUnidadRes, "(11X,F6.3,7X,A,3X,F8.3)", {a.maximos[i].radio, t(1220), a.maximos[i].valor});
        if (i < a.num_minimos)
            escribir(kUnidadRes, "(11X,F6.3,7X,A,3X,F8.3)", {a.minimos[i].radio, t(1221), a.minimos[i].valor});
    }
    // The largest orbital radius of both spins; an empty vector counts as -huge.
    double radio_maximo = -std::numeric_limits<double>::max();
    for (const double v : e.radio_alfa) radio_maximo = std::max(radio_maximo, v);
    for (const double v : e.radio_beta) radio_maximo = std::max(radio_maximo, v);
    escribir(kUnidadRes, "(/,/,5X,A,A1,2X,F7.3,A8,F7.3,A9)",
             {t(1234), ":", analisis.radio_homo, " u.a. <>", analisis.radio_homo * kBohrAngstrom, " Angstrom"});
    escribir(kUnidadRes, "(/,5X,A,A1,2X,F7.3,A8,F7.3,A9)",
             {t(1233), ":", radio_maximo, " u.a. <>", radio_maximo * kBohrAngstrom, " Angstrom"});
    LINEA(2, kUnidadRes);
    escribir(kUnidadRes, "(5X,A)", {t(1219)});
    escribir(kUnidadRes, "(5X,A,A1)", {t(1227), ":"});
    LINEA(1, kUnidadRes);
    escribir(kUnidadRes, "(3X,A,A1,4X,A3,6(6X,A3))", {t(1222), ":", "50%", "60%", "70%", "80%", "90%", "95%", "99%"});
    std::vector<Elemento> radios{"r(", "Bohr", ")"}, electronico{"Velect(u.a.)"}, total{"Vtotal(u.a.)"};
    for (int f = 0; f < kNumFracciones; ++f) {
        radios.emplace_back(a.radios_carga[f]);
        electronico.emplace_back(a.potencial_electronico[f]);
        total.emplace_back(a.potencial_total[f]);
    }
    escribir(kUnidadRes, "(3X,A2,A4,A1,7X,6(F7.3,2X),F7.3)", radios);
    escribir(kUnidadRes, "(3X,A12,1X,6(F8.3,1X),F8.3)", electronico);
    escribir(kUnidadRes, "(3X,A12,2X,6(F7.3,2X),F7.3)", total);
}

}  // namespace quorvex::motor::uhf
