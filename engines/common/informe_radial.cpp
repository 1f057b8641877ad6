#include "informe_radial.h"

#include <string>
#include <vector>

#include "comun.h"
#include "conversiones.h"
#include "idioma_motor.h"
#include "runtime.h"
#include "unidades.h"

namespace quorvex::motor {

namespace {

// A row of the charge table: its label, then the seven values, each widened when it does not
// fit its field (a potential passes 999.999 near a heavy nucleus).
std::vector<Elemento> fila(std::vector<Elemento> etiqueta, const std::array<double, kNumFracciones>& valores) {
    for (const double v : valores) etiqueta.emplace_back(ensanchable(v));
    return etiqueta;
}

// The value of an extremum in its F8.3 field: a minimum at a radial node comes out of its
// parabola a rounding below 0, which is written as 0, not as "-0.000".
double valor_extremo(double valor) { return sin_cero_negativo(valor, 3); }

}  // namespace

void escribe_informe_radial(std::string_view seccion, std::string_view unidad, const AnalisisRadial& a,
                            const std::optional<RadiosSubcapas>& radios) {
    const auto t = [seccion](int clave) { return texto_mensaje(seccion, clave); };
    escribir(kUnidadRes, "(5X,A,A1)", {t(1216), ":"});
    LINEA(1, kUnidadRes);
    escribir(kUnidadRes, "(11X,A2,A,A1,6X,A,7X,A)", {"r(", unidad, ")", t(1217), t(1218)});
    escribir(kUnidadRes, "(10X,A,3X,A,2X,A)", {"---------", "----------", "---------"});
    const bool sin_extremos = a.num_maximos == 0 && a.num_minimos == 0;
    if (sin_extremos && a.carga_en_malla == CargaEnMalla::ninguna) return;

    const std::string maximo = t(1220), minimo = t(1221);
    for (int k = 0; k < kMaxExtremos; ++k) {
        if (k < a.num_maximos)
            escribir(kUnidadRes, "(11X,F6.3,7X,A,3X,F8.3)",
                     {ensanchable(a.maximos[k].radio), maximo, ensanchable(valor_extremo(a.maximos[k].valor))});
        if (k < a.num_minimos)
            escribir(kUnidadRes, "(11X,F6.3,7X,A,3X,F8.3)",
                     {ensanchable(a.minimos[k].radio), minimo, ensanchable(valor_extremo(a.minimos[k].valor))});
    }
    if (radios) {
        const double r1 = radios->radio_1234, r2 = radios->radio_1233;
        escribir(kUnidadRes, "(/,/,5X,A,A1,2X,F7.3,A8,F7.3,A9)",
                 {t(1234), ":", ensanchable(r1), " u.a. <>", ensanchable(r1 * kBohrAngstrom), " Angstrom"});
        escribir(kUnidadRes, "(/,5X,A,A1,2X,F7.3,A8,F7.3,A9)",
                 {t(1233), ":", ensanchable(r2), " u.a. <>", ensanchable(r2 * kBohrAngstrom), " Angstrom"});
    }
    LINEA(2, kUnidadRes);
    // A distribution without extrema whose charge lies largely past the grid has no charge
    // radii to give: each would be the grid's last point.
    if (sin_extremos && a.carga_en_malla != CargaEnMalla::toda) {
        escribir(kUnidadRes, "(5X,A)",
                 {texto_mensaje(seccion, 1317,
                                "La funci\xF3n se extiende m\xE1s all\xE1 de la malla (50 bohr): no se dan sus "
                                "extremos ni sus radios de carga")});
        return;
    }
    escribir(kUnidadRes, "(5X,A)", {t(1219)});
    escribir(kUnidadRes, "(5X,A,A1)", {t(1227), ":"});
    LINEA(1, kUnidadRes);
    escribir(kUnidadRes, "(3X,A,A1,4X,A3,6(6X,A3))", {t(1222), ":", "50%", "60%", "70%", "80%", "90%", "95%", "99%"});
    escribir(kUnidadRes, "(3X,A2,A4,A1,7X,6(F7.3,2X),F7.3)", fila({"r(", unidad, ")"}, a.radios_carga));
    escribir(kUnidadRes, "(3X,A12,1X,6(F8.3,1X),F8.3)", fila({"Velect(u.a.)"}, a.potencial_electronico));
    escribir(kUnidadRes, "(3X,A12,2X,6(F7.3,2X),F7.3)", fila({"Vtotal(u.a.)"}, a.potencial_total));
}

}  // namespace quorvex::motor
