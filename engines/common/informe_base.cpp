/*
 * Writes two blocks to the unit kUnidadRes: the list of basis functions and the one-electron
 * matrices the run asked for. Titles come from the message texts by number, and the numbers are
 * laid out by Fortran-style formats. Neither function keeps state, so the order of calls decides
 * only the order of the blocks.
 */
#include "informe_base.h"

#include <string>

#include "comun.h"
#include "runtime.h"
#include "unidades.h"
#include "vocabulario.h"

namespace quorvex::motor {

// Reads records 1 to n, so the vector must hold at least n + 1; with n = 0 only the title and its
// blank lines come out.
void escribir_lista_base(const Textos& t, const std::vector<FuncionSTO>& funcion_sto, int n) {
    LINEA(1, kUnidadRes);
    escribir(kUnidadRes, "(5X,A,A5,I3,A4)", {t(1240), " ( = ", std::int32_t{n}, " ) :"});
    LINEA(1, kUnidadRes);
    for (int i = 1; i <= n; ++i) {
        const FuncionSTO& f = funcion_sto[static_cast<std::size_t>(i)];
        const std::string_view etiqueta(f.etiqueta);
        const std::int32_t numero = i;
        // 0 and 1 are whole numbers too, so they must be tested before es_entero, or they would
        // print as "r^0" and "r^1". A power of 2.0 prints "r^2", one of 1.5 prints "r^ 1.50".
        if (f.pot_r == 0.0) {
            escribir(kUnidadRes, "(5X,I2,A7,A6,A11,E12.7,A6,F8.5,A4)",
                     {numero, " :     ", etiqueta, "    R(r)=  ", f.norma, "exp( -", f.alfa, " r )"});
        } else if (f.pot_r == 1.0) {
            escribir(kUnidadRes, "(5X,I2,A7,A6,A11,E12.7,A9,F8.5,A4)",
                     {numero, " :     ", etiqueta, "    R(r)=  ", f.norma, "r  exp( -", f.alfa, " r )"});
        } else if (es_entero(f.pot_r)) {
            const auto p = static_cast<std::int32_t>(f.pot_r);
            escribir(kUnidadRes, "(5X,I2,A7,A6,A11,E12.7,A2,I1,A8,F8.5,A4)",
                     {numero, " :     ", etiqueta, "    R(r)=  ", f.norma, "r^", p, "  exp( -", f.alfa, " r )"});
        } else {
            escribir(kUnidadRes, "(5X,I2,A7,A6,A11,E12.7,A2,F5.2,A8,F8.5,A4)",
                     {numero, " :     ", etiqueta, "    R(r)=  ", f.norma, "r^", f.pot_r, "  exp( -", f.alfa, " r )"});
        }
    }
}

void escribir_matrices_opcionales(const Textos& t, std::span<const std::int8_t> opciones, std::int16_t n,
                                  std::int32_t num_pares, const MatricesImpresas& matrices) {
    const auto matriz = [&](int clave, std::span<const double> m) {
        escribir(kUnidadRes, "(5X,A,A2,I3,A2,I3,A2)", {t(clave), " (", n, " x", n, "):"});
        MATOUTL(num_pares, n, m, 6, kUnidadRes);
    };
    // Position o picks the title, the option and the matrix alike, so the three orders must change
    // together.
    constexpr std::array<int, intercambio::kMatricesSueltas> kClaves{1244, 1245, 1280, 1281};
    for (std::size_t o = 0; o < kClaves.size(); ++o) {
        if (opciones[o] != 1) continue;
        SEPARADOR(78, 1, 1, kUnidadRes);
        matriz(kClaves[o], matrices[o]);
    }
    if (opciones[intercambio::indice(intercambio::OpcionImpresion::momentos)] == 1) {
        SEPARADOR(78, 1, 1, kUnidadRes);
        for (std::size_t m = 0; m < 3; ++m) {
            if (m > 0) LINEA(1, kUnidadRes);
            // The moments follow the single matrices: m = 2 takes message 1284 and matrices[6],
            // the last of the seven.
            matriz(1282 + static_cast<int>(m), matrices[kClaves.size() + m]);
        }
    }
}

}  // namespace quorvex::motor
