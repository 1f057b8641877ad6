#include "uhf_informe_scf.h"

#include "runtime.h"

namespace quorvex::motor::uhf {

namespace {
constexpr int kRes = 4;
}

void escribe_cabecera_scf(Textos& t) { escribir(kRes, "(5X,A,A1,/)", {t(1226), ":"}); }

void informa_iteracion(const EstadoUHF&, ValoresGuardados&, Textos& t, std::int32_t modo_scf, std::int32_t k,
                       double energia, double cociente_virial) {
    if (k > 0 && modo_scf <= 0) return;
    escribir(kRes, "(5X,A5,I4,4X,A,A2,E17.10,3X,A8,E17.10)",
             {"ITER.", k, t(1224), " =", energia, "VIRIAL =", cociente_virial});
}

void escribe_notas_scf(const EstadoUHF& e) {
    if (!e.convergido) {
        escribir(kRes, "(A,I6,A,E17.10)",
                 {" *** SCF SIN CONVERGER TRAS", e.iteracion_scf, " ITERACIONES; ULTIMO |DE| =", e.ultima_diferencia});
    }
    if (e.jacobi_sin_converger > 0) {
        escribir(kRes, "(A,I6,A)",
                 {" *** JACOBI AGOTO SUS ROTACIONES EN", e.jacobi_sin_converger, " DIAGONALIZACIONES"});
    }
}

}  // namespace quorvex::motor::uhf
