// Pieces of the results body that both product engines write the same way: the basis list
// with the optional blocks, the orbital lines and the coefficient lines.

#include <algorithm>
#include <cmath>

#include "comun.h"
#include "contraccion.h"
#include "conversiones.h"
#include "informe_base.h"
#include "producto.h"
#include "runtime.h"

namespace quorvex::motor::producto {

// Sends report text to the results unit, and also allocates and fills the per-orbital energy
// arrays that the report prints. preparar_resultados has to run before energias_monoelectronicas,
// which writes by index into vectors sized there. The writers then read a const DatosProducto:
// informe_base_y_matrices leads into lista_bielectronica, and linea_orbital takes its electronvolt
// text from campo_ev. Table writers that leave a line open depend on a later write to end it.
void encabezado_dos_puntos(const DatosProducto& d, int clave) {
    const std::string t = d.textos(clave);
    escribir(kUnidadRes, "(5X,A,A1)", {t, ":"});
}

void encabezado_hueco(const DatosProducto& d, int clave) {
    const std::string t = d.textos(clave);
    escribir(kUnidadRes, "(5X,A,/)", {t});
}

void preparar_resultados(DatosProducto& d) {
    const int na = d.num_alfa, nb = d.num_beta;
    d.energia_orbital_alfa.assign(na, 0.0);
    d.energia_orbital_beta.assign(nb, 0.0);
    d.energia_monoelectronica_alfa.assign(na, 0.0);
    d.energia_monoelectronica_beta.assign(nb, 0.0);
    // Size of a packed triangle with its diagonal: 3 orbitals give 3 * 4 / 2 = 6 entries. The pair
    // of an orbital with itself thus has a slot, which stays zero unless the energy phase writes
    // it.
    d.num_pares_alfa = static_cast<std::int16_t>(na * (na + 1) / 2);
    d.coulomb_alfa.assign(d.num_pares_alfa, 0.0);
    d.num_pares_beta = static_cast<std::int16_t>(nb * (nb + 1) / 2);
    d.coulomb_beta.assign(d.num_pares_beta, 0.0);
    d.coulomb_alfa_beta = Matriz(na, nb);
}

double energia_monoelectronica(const DatosProducto& d, const Matriz& c, int a) {
    const int n = d.num_funciones;
    double h = 0;
    // Runs over the full square, so an off-diagonal element of the packed matrix enters twice, as
    // (p, q) and as (q, p). There is no division by the norm: the result is an energy only if
    // column a is already normalised.
    for (int p = 1; p <= n; ++p)
        for (int q = 1; q <= n; ++q) h += c(p, a) * c(q, a) * d.matriz_energias[pos_par(p, q)];
    return h;
}

double energias_monoelectronicas(DatosProducto& d) {
    double suma = 0;
    for (int a = 1; a <= d.num_alfa; ++a) {
        const double h = energia_monoelectronica(d, d.coef_alfa, a);
        suma += h;
        // The same value goes to two arrays because they part later: the energy phase adds
        // repulsion to the orbital energy, while the one-electron array keeps the bare h for its
        // own table.
        d.energia_orbital_alfa[a - 1] = d.energia_monoelectronica_alfa[a - 1] = h;
    }
    for (int b = 1; b <= d.num_beta; ++b) {
        const double h = energia_monoelectronica(d, d.coef_beta, b);
        suma += h;
        d.energia_orbital_beta[b - 1] = d.energia_monoelectronica_beta[b - 1] = h;
    }
    return suma;
}

void separador() {
    LINEA(1, kUnidadRes);
    CARACTER(78, kUnidadRes, 1);
    LINEA(1, kUnidadRes);
}

void informe_base_y_matrices(const DatosProducto& d, FinDeTabla fin) {
    escribir_lista_base(d.textos, d.funcion_sto, d.num_funciones);
    escribir_matrices_opcionales(d.textos, d, d.num_pares_base);
    if (d.opciones_impresion[intercambio::indice(intercambio::OpcionImpresion::bielectronicas)] == 1) {
        separador();
        encabezado_dos_puntos(d, 1239);
        LINEA(1, kUnidadRes);
        lista_bielectronica(d, fin);
    }
}

void seccion_monoelectronica(const DatosProducto& d, void (*tabla)(const std::vector<double>&)) {
    separador();
    encabezado_dos_puntos(d, 1257);
    LINEA(1, kUnidadRes);
    encabezado_dos_puntos(d, 1251);
    LINEA(1, kUnidadRes);
    tabla(d.energia_monoelectronica_alfa);
    LINEA(2, kUnidadRes);
    encabezado_dos_puntos(d, 1253);
    LINEA(1, kUnidadRes);
    tabla(d.energia_monoelectronica_beta);
}

std::string campo_ev(double energia) {
    const double ev = energia * kHartreeEv;
    // The thresholds compare hartrees, not the converted value, and use the magnitude so that
    // negative energies choose the same field as positive ones.
    const double magnitud = std::abs(energia);
    if (magnitud > 500) return campoF(ev, 11, 4).texto;
    if (magnitud > 2) {
        const Campo c = campoF(ev, 10, 4);
        // A minus sign can overflow the ten columns: -400 hartree is about -10884.6 eV, which
        // needs eleven characters with four decimals, while +400 fits in ten.
        return c.cabe || !std::isfinite(ev) ? c.texto : campoF(ev, 11, 4).texto;
    }
    return campoF(ev, 10, 6).texto;
}

void linea_orbital(int i, std::string_view tipo, double energia, const DatosProducto& d) {
    const std::string t1208 = d.textos(1208), t1224 = d.textos(1224);
    escribir(
        kUnidadRes, "(/,5X,A,I2,1X,A3,6X,A,A,F14.7,1X,A,A,A)",
        {t1208, static_cast<std::int16_t>(i), tipo, t1224, " =", energia, "Hartrees ( ", campo_ev(energia), " eV )"});
}

void lista_bielectronica(const DatosProducto& d, FinDeTabla fin) {
    // Packed pair index -> (smaller, larger) basis index.
    std::vector<std::pair<std::int16_t, std::int16_t>> pares;
    pares.reserve(d.num_pares_base);
    // The filling order must match the packed numbering, since the position in this vector is the
    // pair index less one: (1,1), (1,2), (2,2), (1,3), (2,3), so pair 5 is found at [4] as (2,3).
    for (int i = 1; i <= d.num_funciones; ++i)
        for (int j = 1; j <= i; ++j) pares.emplace_back(static_cast<std::int16_t>(j), static_cast<std::int16_t>(i));

    // The list is walked twice, to count its entries and to write them, rather than copied.
    std::int64_t total = 0;
    recorre_no_nulas(d.integrales_2e, d.num_pares_base, [&total](std::int32_t, std::int32_t, double) { ++total; });
    int contador = 0;
    std::int64_t k = 0;
    recorre_no_nulas(d.integrales_2e, d.num_pares_base, [&](std::int32_t alto, std::int32_t bajo, double valor) {
        ++contador;
        ++k;
        // The third entry ends its line. With 7 entries the seventh has contador 1, so it ends its
        // line through k == total, and only under CerrarLinea; otherwise the line stays open.
        const bool fin_linea = contador > 2 || (k == total && fin == FinDeTabla::CerrarLinea);
        const auto& b = pares[static_cast<std::size_t>(bajo - 1)];
        const auto& a = pares[static_cast<std::size_t>(alto - 1)];
        escribir(kUnidadRes, "(5X,4I2,A,F10.7,1X)", {b.first, b.second, a.first, a.second, " =", valor},
                 fin_linea ? Avance::Si : Avance::No);
        if (fin_linea) contador = 0;
    });
}

void lineas_coeficientes(const Matriz& c, int orbital, int n) {
    for (int primero = 1; primero <= n; primero += 5) {
        // The last group may be short: n = 12 gives 1 to 5, 6 to 10 and 11 to 12. With n = 0
        // nothing is written.
        const int ultimo = std::min(primero + 4, n);
        std::vector<Elemento> fila;
        for (int j = primero; j <= ultimo; ++j) fila.emplace_back(c(j, orbital));
        std::string formato = "(4X,F14.8";
        // One field is added per further value, so the format has exactly as many fields as fila
        // has elements.
        for (int j = primero + 1; j <= ultimo; ++j) formato += ",1X,F14.8";
        escribir(kUnidadRes, formato + ")", fila);
    }
}

}  // namespace quorvex::motor::producto
