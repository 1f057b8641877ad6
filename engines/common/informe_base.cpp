#include "informe_base.h"

#include <algorithm>
#include <string>

#include "comun.h"
#include "runtime.h"
#include "unidades.h"
#include "vocabulario.h"

namespace quorvex::motor {

namespace {

// "I<w>" for a whole number of at most `minimo` digits, wider for a longer one.
std::string campo_entero(std::int32_t v, std::size_t minimo) {
    return "I" + std::to_string(std::max(minimo, std::to_string(v).size()));
}

}  // namespace

void escribir_lista_base(const Textos& t, const std::vector<FuncionSTO>& funcion_sto, int n) {
    LINEA(1, kUnidadRes);
    escribir(kUnidadRes, "(5X,A,A5,I3,A4)", {t(1240), " ( = ", std::int32_t{n}, " ) :"});
    LINEA(1, kUnidadRes);
    for (int i = 1; i <= n; ++i) {
        const FuncionSTO& f = funcion_sto[static_cast<std::size_t>(i)];
        const std::string_view etiqueta(f.etiqueta);
        const std::int32_t numero = i;
        // A field too narrow for its value widens and pushes the rest of the line right: the
        // function number from 100 on, a whole power from 10 on, the exponent from 100 on.
        const std::string inicio = "(5X," + campo_entero(numero, 2) + ",";
        const RealF alfa = ensanchable(f.alfa);
        if (f.pot_r == 0.0) {
            escribir(kUnidadRes, inicio + "A7,A6,A11,E12.7,A6,F8.5,A4)",
                     {numero, " :     ", etiqueta, "    R(r)=  ", f.norma, "exp( -", alfa, " r )"});
        } else if (f.pot_r == 1.0) {
            escribir(kUnidadRes, inicio + "A7,A6,A11,E12.7,A9,F8.5,A4)",
                     {numero, " :     ", etiqueta, "    R(r)=  ", f.norma, "r  exp( -", alfa, " r )"});
        } else if (es_entero(f.pot_r)) {
            const auto p = static_cast<std::int32_t>(f.pot_r);
            escribir(kUnidadRes, inicio + "A7,A6,A11,E12.7,A2," + campo_entero(p, 1) + ",A8,F8.5,A4)",
                     {numero, " :     ", etiqueta, "    R(r)=  ", f.norma, "r^", p, "  exp( -", alfa, " r )"});
        } else {
            escribir(kUnidadRes, inicio + "A7,A6,A11,E12.7,A2,F5.2,A8,F8.5,A4)",
                     {numero, " :     ", etiqueta, "    R(r)=  ", f.norma, "r^", f.pot_r, "  exp( -", alfa, " r )"});
        }
    }
}

void escribir_matrices_opcionales(const Textos& t, std::span<const std::int8_t> opciones, std::int16_t n,
                                  std::int32_t num_pares, const MatricesImpresas& matrices) {
    const auto matriz = [&](int clave, std::span<const double> m) {
        escribir(kUnidadRes, "(5X,A,A2,I3,A2,I3,A2)", {t(clave), " (", n, " x", n, "):"});
        MATOUTL(num_pares, n, m, 6, kUnidadRes);
    };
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
            matriz(1282 + static_cast<int>(m), matrices[kClaves.size() + m]);
        }
    }
}

}  // namespace quorvex::motor
