/*
 * Writes the self-consistent-field part of the results: a heading, the reported iterations,
 * optional matrices and closing notes. informa_iteracion asks se_informa whether an iteration is
 * due, prints its energy and virial ratio, then has matrices_de_espin print the matrices through
 * MATOUT and MATOUTL. The run state is only read; what changes is the print counter in the
 * carry-over, so se_informa must see iterations one by one and in order.
 */
#include "uhf_informe_scf.h"

#include <cmath>
#include <string>

#include "cabecera.h"
#include "comun.h"
#include "numericos.h"
#include "runtime.h"
#include "unidades.h"

namespace quorvex::motor::uhf {

namespace {

// Coefficient, density and Fock matrices of one spin (or of the closed shell, without
// the spin label).
void matrices_de_espin(const EstadoUHF& e, const Textos& t, const std::vector<double>& coef, int ocupados,
                       const std::vector<double>& densidad, const std::vector<double>& fock, int clave_espin) {
    const std::int32_t n = e.num_funciones;
    const auto cabecera = [&](int clave, std::int32_t columnas) {
        // Key 0 stands for the closed shell, whose heading has no spin label.
        if (clave_espin == 0) {
            escribir(kUnidadRes, "(5X,A,A2,I3,A2,I3,A2)", {t(clave), " (", n, " x", columnas, "):"});
        } else {
            escribir(kUnidadRes, "(5X,A,1X,A,A2,I3,A2,I3,A2)",
                     {t(clave), t(clave_espin), " (", n, " x", columnas, "):"});
        }
    };
    cabecera(1272, ocupados);
    MATOUT(n, ocupados, coef, 6, kUnidadRes);
    cabecera(1273, n);
    MATOUT(n, n, densidad, 6, kUnidadRes);
    cabecera(1274, n);
    MATOUTL(static_cast<std::int32_t>(e.num_pares), static_cast<std::int16_t>(n), fock, 6, kUnidadRes);
}

}  // namespace

void escribe_cabecera_scf(const Textos& t) { escribir(kUnidadRes, "(5X,A,A1,/)", {t(1226), ":"}); }

// From 500 on the counter opens a window. If it is 0, k = 500 sets it to 1 and prints nothing, 501
// to 505 raise it to 6 and are reported, 506 resets it to 0, and 507 to 549 stay silent. It moves
// even when modo_scf suppresses the printing.
bool se_informa(std::int32_t k, std::int32_t modo_scf, Arrastre& g) {
    if (k < 500) return modo_scf > 0;
    if (std::fmod(static_cast<double>(k), 50.0) == 0.0) {
        ++g.contador_impresion;
        return false;
    }
    // The cast turns 0 - 1 into a huge value, so one comparison rejects both 0 and counts above 5.
    if (static_cast<std::uint32_t>(g.contador_impresion - 1) >= 5u) {
        g.contador_impresion = 0;
        return false;
    }
    ++g.contador_impresion;
    return modo_scf > 0;
}

void MATOUT(int m, int n, const std::vector<double>& a, int w, int unidad) {
    // Rounds n / w up: 14 columns with w = 6 give blocks 1-6, 7-12 and 13-14; n = 0 gives none,
    // leaving just the closing empty line.
    const int bloques = n / w + (n / w * w != n ? 1 : 0);
    for (int b = 1; b <= bloques; ++b) {
        const int j1 = 1 + (b - 1) * w;
        const int j2 = std::min(j1 + w - 1, n);
        const int columnas = j2 - j1 + 1;
        std::vector<Elemento> cabecera;
        for (std::int32_t j = j1; j <= j2; ++j) cabecera.emplace_back(j);
        escribir(unidad, "(/,12X," + std::to_string(columnas) + "(I7,2X))", cabecera);
        const std::string fila = "(I9,2X," + std::to_string(columnas) + "F9.4)";
        for (std::int32_t i = 1; i <= m; ++i) {
            std::vector<Elemento> valores{i};
            for (int j = j1; j <= j2; ++j) valores.emplace_back(el(a, m, i, j));
            escribir(unidad, fila, valores);
        }
    }
    escribir(unidad, "(A)", {""});
}

void informa_iteracion(const EstadoUHF& e, Arrastre& g, const Textos& t, std::int32_t modo_scf, std::int32_t k,
                       double energia, double cociente_virial) {
    // Iteration 0 skips the test, so it is printed whatever modo_scf is and leaves the counter
    // alone.
    if (k > 0 && !se_informa(k, modo_scf, g)) return;
    escribir(kUnidadRes, "(5X,A5,I4,4X,A,A2,E17.10,3X,A8,E17.10)",
             {"ITER.", k, t(1224), " =", energia, "VIRIAL =", cociente_virial});
    if (e.opciones_impresion[intercambio::indice(intercambio::OpcionImpresion::scf)] != 1) return;
    LINEA(1, kUnidadRes);
    // Only the orbitals switch source at k = 0; densities and Fock matrices come from the same
    // fields throughout.
    const auto& ca = k == 0 ? e.coef_alfa_anterior : e.coef_alfa;
    const auto& cb = k == 0 ? e.coef_beta_anterior : e.coef_beta;
    if (e.capa_cerrada) {
        matrices_de_espin(e, t, ca, e.num_alfa, e.densidad_alfa, e.fock_alfa, 0);
    } else {
        matrices_de_espin(e, t, ca, e.num_alfa, e.densidad_alfa, e.fock_alfa, 1270);
        matrices_de_espin(e, t, cb, e.num_beta, e.densidad_beta, e.fock_beta, 1271);
    }
    LINEA(1, kUnidadRes);
}

void escribe_notas_scf(const EstadoUHF& e, const Textos& t) {
    if (!e.convergido) {
        escribir(kUnidadRes, "(A,A,I6,1X,A,E17.10)", {" *** ", t(1302), e.iteracion_scf, t(1303), e.ultima_diferencia});
    }
    if (e.jacobi_sin_converger > 0) {
        escribir(kUnidadRes, "(A,A,I6,1X,A)", {" *** ", t(1304), e.jacobi_sin_converger, t(1305)});
    }
    // Occupied orbitals of a code with too few functions, per spin and code.
    for (int espin = 0; espin < 2; ++espin) {
        const auto& num_ang = espin == 0 ? e.num_ang_alfa : e.num_ang_beta;
        const auto& sin_funcion = espin == 0 ? e.sin_funcion_alfa : e.sin_funcion_beta;
        int columna = 0;
        for (int c = 0; c < kCodigos; ++c) {
            std::int32_t faltan = 0;
            for (int k = 0; k < num_ang[c]; ++k) faltan += sin_funcion[columna + k] ? 1 : 0;
            // The flags of all codes lie end to end, so the offset must advance before the
            // continue: with counts 2 and 1, code 0 reads flags 0-1 and code 1 reads flag 2.
            columna += num_ang[c];
            if (faltan == 0) continue;
            escribir(
                kUnidadRes, "(A,A,1X,A,A2,A,I3)",
                {" *** ", t(espin == 0 ? 1306 : 1307), sin_blancos_finales(etiqueta_codigo(c)), ": ", t(1308), faltan});
        }
    }
}

}  // namespace quorvex::motor::uhf
