/*
 * Writes the finished orbitals to two exchange files. For the coefficient file, filas_cof undoes
 * the internal ordering of orbitals and functions, comprueba_cof tests the resulting rows against
 * the field width and escribe_cof prints them, so a caller can check both spins before the file is
 * opened. The drawing file is written in one go by escribe_dib, which keeps the sorted order of
 * the basis for functions and coefficients alike. Each writer opens and closes its own unit.
 */
#include "uhf_archivos.h"

#include <cmath>

#include "cabecera.h"
#include "nombres_intercambio.h"
#include "numericos.h"
#include "ranuras.h"
#include "runtime.h"
#include "tareas.h"
#include "uhf_datos.h"
#include "unidades.h"
#include "vocabulario.h"

namespace quorvex::motor::uhf {

namespace {

// Each orbital gets one comma-separated line, its coefficients multiplied by the norms of their
// functions. The record stays open until the last value ends it.
void lineas_de_coeficientes(const EstadoUHF& e, const std::vector<double>& coef, int ocupados) {
    const int n = e.num_funciones;
    for (int j = 1; j <= ocupados; ++j) {
        // With no functions the inner loop writes nothing, so a blank line keeps one line per
        // orbital.
        if (n == 0) escribir(kUnidadDib, "(A)", {""});
        for (int i = 1; i <= n; ++i) {
            const double v = e.funcion_sto[i].norma * el(coef, n, i, j);
            if (i < n) {
                escribir(kUnidadDib, "(F15.7,A1)", {valor_dib(v), ","}, Avance::No);
            } else {
                escribir(kUnidadDib, "(F15.7)", {valor_dib(v)});
            }
        }
    }
}

}  // namespace

std::vector<std::vector<double>> filas_cof(const EstadoUHF& e, bool beta) {
    const int n = e.num_funciones;
    const auto& coef = beta ? e.coef_beta : e.coef_alfa;
    const auto& flags = beta ? e.ocupacion_beta : e.ocupacion_alfa;
    const auto& falta = beta ? e.sin_funcion_beta : e.sin_funcion_alfa;
    // A copy, because the loop over the slots counts it down as orbitals are used.
    auto num_ang = beta ? e.num_ang_beta : e.num_ang_alfa;
    const int ocupados = beta ? e.num_beta : e.num_alfa;

    std::array<int, kCodigos> inicio{};
    // Columns are grouped by angular code, so each code starts where the ones before it end: two
    // orbitals of code 0 and one of code 1 give starts 0, 2, 3.
    for (int t = 1; t < kCodigos; ++t) inicio[t] = inicio[t - 1] + num_ang[t - 1];
    std::vector<std::vector<double>> filas(ocupados, std::vector<double>(n, 0.0));
    int m = 0;
    for (int k = 0; k < kSlots; ++k) {
        if (flags[k] != 1) continue;
        // Counted before the skips below, so an orbital without coefficients still keeps its row
        // of zeros. The flagged slots must not outnumber ocupados, the number of rows.
        ++m;
        const int t = kCodigoDeSlot[k];
        if (num_ang[t] <= 0) continue;
        --num_ang[t];
        // The column is used up even when the basis has no function for it, so the next slot of
        // this code moves on to the next orbital.
        const int columna = inicio[t]++;
        if (falta[columna]) continue;
        // indice is the input position from 1, so a function read third but sorted first goes to
        // element 2 of the row.
        for (int i = 1; i <= n; ++i) filas[m - 1][e.funcion_sto[i].indice - 1] = el(coef, n, i, columna + 1);
    }
    return filas;
}

std::string comprueba_cof(const std::vector<std::vector<double>>& alfa, const std::vector<std::vector<double>>& beta) {
    for (int espin = 0; espin < 2; ++espin) {
        const auto& filas = espin == 0 ? alfa : beta;
        for (std::size_t m = 0; m < filas.size(); ++m)
            for (const double v : filas[m]) {
                // Well inside the field: "-99.0000" and "999.0000" are eight characters.
                if (v > -99.0 && v < 999.0) continue;
                // NaN fails both comparisons above and so arrives here too.
                char valor[40];
                snprintf(valor, sizeof valor, "%.6g", v);
                if (!std::isfinite(v))
                    throw ErrorMotor(std::string(intercambio::kCof) + ": ESPIN " + (espin == 0 ? "ALFA" : "BETA") +
                                     ", FILA " + std::to_string(m + 1) + ", VALOR " + valor + " NO FINITO");
                // Values outside the quick range can still fit: 999.5 prints as the eight
                // characters 999.5000, while 1000 would need nine.
                if (campoF(v, 8, 4).cabe) continue;
                return " *** " + std::string(intercambio::kCof) + ": " +
                       (espin == 0 ? texto_nota(1340, "ESPIN ALFA, FILA") : texto_nota(1341, "ESPIN BETA, FILA")) +
                       " " + std::to_string(m + 1) + ", " + texto_nota(1342, "VALOR") + " " + valor + " " +
                       texto_nota(1343, "NO CABE EN F8.4; SE ESCRIBE SIN COEFICIENTES");
            }
    }
    return {};
}

void escribe_cof(const std::vector<std::vector<double>>& alfa, const std::vector<std::vector<double>>& beta) {
    abrir(kUnidadCof, intercambio::kCof);
    for (const auto* filas : {&alfa, &beta}) {
        escribir_lista(kUnidadCof, {static_cast<std::int16_t>(filas->size())});
        for (const auto& fila : *filas) {
            if (fila.empty()) escribir(kUnidadCof, "(A)", {""});
            for (std::size_t i = 0; i < fila.size(); ++i)
                escribir(kUnidadCof, "(F8.4)", {fila[i]}, i + 1 < fila.size() ? Avance::No : Avance::Si);
        }
    }
    cerrar(kUnidadCof);
}

void escribe_dib(const EstadoUHF& e, const Arrastre& g, const Textos& t) {
    abrir(kUnidadDib, intercambio::kDib);
    const std::string nombre = e.nombre_elemento;
    const std::string etiqueta(etiqueta_subcapa(g.subcapa));
    const std::string_view base(g.nombre_base);
    switch (g.codigo_tarea) {
        case kTareaDistribucionAtomo:
            if (e.carga_neta == 0) {
                escribir(kUnidadDib, "(A,1X,A9,A2,A6,A1)", {t(1206), std::string_view(nombre), " (", base, ")"});
            } else {
                // A positive charge needs an explicit plus, so its opening text takes A2; a
                // negative one brings its own sign and A1 is enough.
                escribir(kUnidadDib,
                         "(A,A" + std::string(e.carga_neta > 0 ? "2," : "1,") + descriptor_carga_ion(e.carga_neta) +
                             ",A1,4X,A9,A2,A6,A1)",
                         {t(1207), e.carga_neta > 0 ? "(+" : "(", e.carga_neta, ")", std::string_view(nombre), " (",
                          base, ")"});
            }
            break;
        case kTareaFuncionRadial:
        case kTareaDistribucionSubcapa:
            // Both subshell drawings share this layout; they differ in the heading and in the
            // width left for the basis name, A3 for the radial function and A6 for the
            // distribution.
            escribir(
                kUnidadDib,
                std::string("(A,1X,A2,2X,A,A2,A9,A2,") + (g.codigo_tarea == kTareaFuncionRadial ? "A3" : "A6") + ",A1)",
                {t(g.codigo_tarea == kTareaFuncionRadial ? 1208 : 1223), std::string_view(etiqueta), t(1206), ": ",
                 std::string_view(nombre), " (", base, ")"});
            break;
        default:  // the angular drawings: an empty title line
            escribir(kUnidadDib, "(A)", {""});
            break;
    }
    escribir(kUnidadDib, "(A3)", {intercambio::kMetodoUHF});
    escribir_lista(kUnidadDib, {g.codigo_tarea});  // the kind: the task code of the drawing
    escribir_lista(kUnidadDib, {g.subcapa});
    escribir(kUnidadDib, "(A4)", {"Bohr"});
    escribir_lista(kUnidadDib, {e.num_funciones});
    // The norms listed here are also already multiplied into the coefficients written below.
    for (int i = 1; i <= e.num_funciones; ++i) {
        const FuncionSTO& f = e.funcion_sto[i];
        escribir(kUnidadDib, "(F15.7,A1,F15.7,A1,F15.7)",
                 {valor_dib(f.norma), ",", valor_dib(f.alfa), ",", valor_dib(f.pot_r)});
    }
    escribir_lista(kUnidadDib, {e.num_electrones});
    escribir_lista(kUnidadDib, {e.num_alfa});
    lineas_de_coeficientes(e, e.coef_alfa, e.num_alfa);
    escribir_lista(kUnidadDib, {e.num_beta});
    lineas_de_coeficientes(e, e.coef_beta, e.num_beta);
    cerrar(kUnidadDib);
}

}  // namespace quorvex::motor::uhf
