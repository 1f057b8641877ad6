// Drawing-data file "Dib": the wave function itself (norms, exponents and powers of the
// basis, and norma x coefficient of every occupied orbital), not points.

#include <algorithm>

#include "cabecera.h"
#include "comun.h"
#include "nombres_intercambio.h"
#include "producto.h"
#include "runtime.h"
#include "vocabulario.h"

namespace quorvex::motor::producto {

namespace {

// The rows of one spin: one per orbital, or, when some orbital's coefficients span several
// angular codes, one per orbital and code, each holding that code's coefficients only, so
// that the sum of the squares of the rows is the spherically averaged density, as the
// radial analysis of "Res" takes it.
void filas_orbitales(const DatosProducto& d, const Matriz& orbitales, std::int16_t num) {
    const int n = d.num_funciones;
    Matriz partes;
    const bool por_codigo = partes_por_codigo(d, orbitales, num, partes);
    const Matriz& c = por_codigo ? partes : orbitales;
    const auto norb = static_cast<std::int16_t>(por_codigo ? partes.columnas() : num);
    escribir_lista(kUnidadDib, {norb});
    for (int k = 1; k <= norb; ++k) {
        if (n == 0) {
            escribir(kUnidadDib, "(A)", {""});
            continue;
        }
        std::vector<Elemento> fila;
        for (int j = 1; j <= n; ++j) fila.emplace_back(valor_dib(d.funcion_sto[j].norma * c(j, k)));
        const std::string formato = n == 1 ? "(F15.7)" : "(F15.7," + std::to_string(n - 1) + "(',',F15.7))";
        escribir(kUnidadDib, formato, fila);
    }
}

}  // namespace

void escribir_dib(const DatosProducto& d, std::string_view etiqueta_metodo) {
    abrir(kUnidadDib, intercambio::kDib, Estado::Unknown);
    const std::string cola = " (" + std::string(etiqueta_metodo) + ")";
    const std::string nombre9 = d.nombre_elemento.substr(0, 9);
    if (d.carga_neta == 0) {
        const std::string t = d.textos(1206);
        escribir(kUnidadDib, "(A,1X,A9,A6)", {t, nombre9, cola});
    } else {
        const std::string t = d.textos(1207);
        const std::string formato =
            std::string(d.carga_neta > 0 ? "(A,A2," : "(A,A1,") + descriptor_carga_ion(d.carga_neta) + ",A1,4X,A9,A6)";
        escribir(kUnidadDib, formato, {t, d.carga_neta > 0 ? "(+" : "(", d.carga_neta, ")", nombre9, cola});
    }
    escribir(kUnidadDib, "(A3)", {etiqueta_metodo});
    // Every run draws the atom's total radial distribution, whatever its task.
    escribir_lista(kUnidadDib, {std::int32_t{intercambio::numero(intercambio::TipoDibujo::distribucionAtomo)}});
    escribir_lista(kUnidadDib, {std::int32_t{0}});
    escribir(kUnidadDib, "(A4)", {"Bohr"});
    escribir_lista(kUnidadDib, {d.num_funciones});
    if (d.num_funciones > 0) {
        std::vector<Elemento> base;
        for (int j = 1; j <= d.num_funciones; ++j) {
            const FuncionSTO& f = d.funcion_sto[j];
            base.emplace_back(valor_dib(f.norma));
            base.emplace_back(valor_dib(f.alfa));
            base.emplace_back(valor_dib(f.pot_r));
        }
        escribir(kUnidadDib, "(2(F15.7,','),F15.7)", base);
    }
    filas_orbitales(d, d.coef_alfa, d.num_alfa);
    filas_orbitales(d, d.coef_beta, d.num_beta);
    cerrar(kUnidadDib);
}

}  // namespace quorvex::motor::producto
