// The antisymmetrized-product engine Zelvar: its energy phase, its results report and its
// driver.

#include "zelvar.h"

#include <cmath>
#include "tareas.h"

#include "comun.h"
#include "contraccion.h"
#include "conversiones.h"
#include "numericos.h"
#include "runtime.h"
#include "vocabulario.h"

namespace quorvex::motor::producto {

namespace {

// MATINVR replaces an eigenvalue below 1e-8 of the matrix it inverts: rows whose S_occ has
// one there (rows of small norm) would come out not orthonormal. Its rotations square the
// entries: rows whose norm passes 1e100 would overflow there.
constexpr double kMenorValorPropioInvertido = 2e-8;
constexpr double kMayorNormaInvertida = 1e100;

// Whether MATINVR gives S_occ^(-1/2) of s_occ (norb x norb) as it is.
bool inversa_directa(const Matriz& s_occ, int norb) {
    for (int i = 1; i <= norb; ++i)
        if (!(s_occ(i, i) <= kMayorNormaInvertida)) return false;
    std::vector<double> l;
    return orbitales::factor_cholesky(a_filas(s_occ), norb, kMenorValorPropioInvertido, l) == norb;
}

// S_occ(i, j) = sum_pq c_pi c_qj S_pq, then C <- C S_occ^(-1/2) through a temporary. Rows
// whose S_occ MATINVR would not invert as it is are first scaled to norm 1 each (the same
// span, so the same determinant); their S_occ then has a unit diagonal and, the rows being
// independent (comprobar_orbitales), no eigenvalue near that bound.
void ortonormalizar(const DatosProducto& d, Matriz& c, Matriz& s_occ, Matriz& x) {
    const int n = d.num_funciones;
    const int norb = c.columnas();
    if (norb == 0) return;
    solapamiento_ocupados(d, c, s_occ);
    if (!inversa_directa(s_occ, norb)) {
        c = filas_unitarias(d, c);
        solapamiento_ocupados(d, c, s_occ);
    }
    MATINVR(norb, s_occ.datos(), x.datos());
    Matriz nueva(n, norb);
    for (int p = 1; p <= n; ++p)
        for (int k = 1; k <= norb; ++k) {
            double suma = 0;
            for (int m = 1; m <= norb; ++m) suma += c(p, m) * x(m, k);
            nueva(p, k) = suma;
        }
    c = std::move(nueva);
}

// Same-spin Coulomb J_ij = (ii|jj) and exchange K_ij = (ij|ij), i < j, packed at INPQ_F(i, j).
void mismo_espin(const DatosProducto& d, const Matriz& c, const DensidadesOrbitales& dens, std::vector<double>& coulomb,
                 std::vector<double>& intercambio) {
    const int norb = c.columnas();
    for (int i = 1; i <= norb; ++i)
        for (int j = i + 1; j <= norb; ++j)
            coulomb[pos_par(i, j)] = producto_escalar(dens.densidad[i - 1], dens.g[j - 1]);
    for (int i = 1; i <= norb; ++i)
        for (int j = i + 1; j <= norb; ++j) {
            const Densidad par = densidad(c, i, c, j);
            intercambio[pos_par(i, j)] = bilineal(d.integrales_2e, par, par);
        }
}

}  // namespace

void energia_antisimetrizada(DatosProducto& d, DatosZelvar& z) {
    const int na = d.num_alfa, nb = d.num_beta;
    z.solapamiento_ocupados_alfa = Matriz(na, na);
    z.raiz_inversa_alfa = Matriz(na, na);
    z.solapamiento_ocupados_beta = Matriz(nb, nb);
    z.raiz_inversa_beta = Matriz(nb, nb);
    ortonormalizar(d, d.coef_alfa, z.solapamiento_ocupados_alfa, z.raiz_inversa_alfa);
    ortonormalizar(d, d.coef_beta, z.solapamiento_ocupados_beta, z.raiz_inversa_beta);

    preparar_resultados(d);
    z.num_pares_intercambio_alfa = d.num_pares_alfa;
    z.intercambio_alfa.assign(z.num_pares_intercambio_alfa, 0.0);
    z.num_pares_intercambio_beta = d.num_pares_beta;
    z.intercambio_beta.assign(z.num_pares_intercambio_beta, 0.0);

    double e = energias_monoelectronicas(d);
    const ColumnasBielectronicas columnas = columnas_bielectronicas(d);
    const DensidadesOrbitales da = densidades_orbitales(d, columnas, d.coef_alfa);
    const DensidadesOrbitales db = densidades_orbitales(d, columnas, d.coef_beta);
    mismo_espin(d, d.coef_alfa, da, d.coulomb_alfa, z.intercambio_alfa);
    mismo_espin(d, d.coef_beta, db, d.coulomb_beta, z.intercambio_beta);

    for (int i = 1; i <= na; ++i)
        for (int j = i + 1; j <= na; ++j) e += d.coulomb_alfa[pos_par(i, j)];
    for (int i = 1; i <= nb; ++i)
        for (int j = i + 1; j <= nb; ++j) e += d.coulomb_beta[pos_par(i, j)];
    for (int i = 1; i <= na; ++i)
        for (int j = 1; j <= nb; ++j) {
            d.coulomb_alfa_beta(i, j) = producto_escalar(da.densidad[i - 1], db.g[j - 1]);
            e += d.coulomb_alfa_beta(i, j);
        }
    z.energia_sin_intercambio = e;
    for (int i = 1; i <= na; ++i)
        for (int j = i + 1; j <= na; ++j) e -= z.intercambio_alfa[pos_par(i, j)];
    for (int i = 1; i <= nb; ++i)
        for (int j = i + 1; j <= nb; ++j) e -= z.intercambio_beta[pos_par(i, j)];
    d.energia_total = e;

    for (int i = 1; i <= na; ++i) {
        double t = 0;
        for (int j = 1; j <= na; ++j)
            if (j != i) {
                t += d.coulomb_alfa[pos_par(i, j)];
                t -= z.intercambio_alfa[pos_par(i, j)];
            }
        for (int j = 1; j <= nb; ++j) t += d.coulomb_alfa_beta(i, j);
        d.energia_orbital_alfa[i - 1] = t + d.energia_orbital_alfa[i - 1];
    }
    for (int i = 1; i <= nb; ++i) {
        double t = 0;
        for (int j = 1; j <= nb; ++j)
            if (j != i) {
                t += d.coulomb_beta[pos_par(i, j)];
                t -= z.intercambio_beta[pos_par(i, j)];
            }
        for (int j = 1; j <= na; ++j) t += d.coulomb_alfa_beta(j, i);
        d.energia_orbital_beta[i - 1] = t + d.energia_orbital_beta[i - 1];
    }
}

namespace {

// An entry of the integral lists, left open unless it ends its line.
void entrada(std::string_view letra, int i, int j, double valor, bool fin) {
    const std::string etiqueta = std::string(letra) + "(";
    escribir(kUnidadRes, "(5X,A2,I2,A1,I2,A2,F12.7)",
             {etiqueta, static_cast<std::int16_t>(i), ",", static_cast<std::int16_t>(j), ")=", valor},
             fin ? Avance::Si : Avance::No);
}

// One-electron list: every orbital; an entry ends its line when c > 2 or c = n.
void lista_h(const std::vector<double>& h) {
    const int n = static_cast<int>(h.size());
    int c = 0;
    for (int i = 1; i <= n; ++i) {
        ++c;
        const bool fin = c > 2 || c == n;
        const auto k = static_cast<std::int16_t>(i);
        escribir(kUnidadRes, "(5X,A2,I2,A1,I2,A2,F12.5)", {"H(", k, ",", k, ")=", h[i - 1]},
                 fin ? Avance::Si : Avance::No);
        if (fin) c = 0;
    }
}

// Same-spin list over the m pair indices: every pair counts, zero or not; a written entry
// ends its line when c > 2 or c = m.
void lista_pares(std::string_view letra, const std::vector<double>& valores, int norb) {
    const int m = norb * (norb + 1) / 2;
    int c = 0;
    for (int q = 1; q <= norb; ++q)
        for (int p = 1; p <= q; ++p) {
            ++c;
            const double v = valores[pos_par(p, q)];
            if (v == 0) continue;
            const bool fin = c > 2 || c == m;
            entrada(letra, p, q, v, fin);
            if (fin) c = 0;
        }
}

// Alpha-beta list: every pair (i, j), j over all beta orbitals; ends when c > 2.
void lista_alfa_beta(const Matriz& j_ab) {
    int c = 0;
    for (int i = 1; i <= j_ab.filas(); ++i)
        for (int j = 1; j <= j_ab.columnas(); ++j) {
            ++c;
            if (j_ab(i, j) == 0) continue;
            const bool fin = c > 2;
            entrada("J", i, j, j_ab(i, j), fin);
            if (fin) c = 0;
        }
}

void orbitales(const DatosProducto& d, const Matriz& c, const std::vector<double>& energia, int ns, int np) {
    for (int i = 1; i <= c.columnas(); ++i) {
        const std::string_view tipo = i <= ns ? "(s)" : i <= ns + np ? "(p)" : "(d)";
        linea_orbital(i, tipo, energia[i - 1], d);
        encabezado_dos_puntos(d, 1252);
        lineas_coeficientes(c, i, d.num_funciones);
    }
}

void bloque_energia(const DatosProducto& d, int clave, double e) {
    const std::string t = d.textos(clave);
    escribir(kUnidadRes, "(5X,A)", {t});
    LINEA(1, kUnidadRes);
    escribir(kUnidadRes, "(30X,F14.4,2X,A8)", {e, "Hartrees"});
    escribir(kUnidadRes, "(30X,F14.4,2X,A2)", {e * kHartreeEv, "eV"});
    escribir(kUnidadRes, "(30X,F12.2,4X,A8)", {e * kHartreeKcal, "Kcal/mol"});
    LINEA(1, kUnidadRes);
}

void raya_y_blanco() {
    CARACTER(78, kUnidadRes, 1);
    LINEA(1, kUnidadRes);
}

void informe_zelvar(DatosProducto& d, const DatosZelvar& z, const Arrastre& p) {
    informe_base_y_matrices(d, FinDeTabla::DejarAbierta);
    seccion_monoelectronica(d, lista_h);

    separador();
    encabezado_hueco(d, 1258);
    encabezado_hueco(d, 1251);
    lista_pares("J", d.coulomb_alfa, d.num_alfa);
    LINEA(2, kUnidadRes);
    encabezado_hueco(d, 1253);
    lista_pares("J", d.coulomb_beta, d.num_beta);
    LINEA(2, kUnidadRes);
    encabezado_hueco(d, 1259);
    lista_alfa_beta(d.coulomb_alfa_beta);
    LINEA(2, kUnidadRes);
    encabezado_dos_puntos(d, 1251);
    LINEA(1, kUnidadRes);
    lista_pares("K", z.intercambio_alfa, d.num_alfa);
    LINEA(2, kUnidadRes);
    encabezado_dos_puntos(d, 1253);
    LINEA(1, kUnidadRes);
    lista_pares("K", z.intercambio_beta, d.num_beta);
    LINEA(2, kUnidadRes);

    raya_y_blanco();
    encabezado_dos_puntos(d, 1235);
    LINEA(1, kUnidadRes);
    if (d.num_alfa > 0) encabezado_dos_puntos(d, 1251);
    orbitales(d, d.coef_alfa, d.energia_orbital_alfa, d.num_s_alfa, d.num_p_alfa);
    LINEA(1, kUnidadRes);
    if (d.num_beta > 0) {
        const std::string t = d.textos(1253);
        escribir(kUnidadRes, "(/,5X,A,A1)", {t, ":"});
    }
    orbitales(d, d.coef_beta, d.energia_orbital_beta, d.num_s_beta, d.num_p_beta);
    LINEA(1, kUnidadRes);

    raya_y_blanco();
    bloque_energia(d, 1265, d.energia_total);
    bloque_energia(d, 1266, z.energia_sin_intercambio);
    bloque_energia(d, 1267, d.energia_total - z.energia_sin_intercambio);

    raya_y_blanco();
    informe_analisis_radial(d, p);
}

}  // namespace

void MotorZelvar::ejecutar() {
    DatosProducto& d = datos;
    abrir_archivos_y_idioma(d);
    LEEDAT(d, arrastre, 1264);
    leer_base_y_coeficientes(d, true);
    integrales(d);
    energia_antisimetrizada(d, zelvar);
    informe_zelvar(d, zelvar, arrastre);
    if (arrastre.codigo_tarea != kTareaEnergiaAtomo && arrastre.codigo_tarea != kTareaEnergiaSubcapa)
        escribir_dib(d, intercambio::kMetodoPAO);
    cerrar_resultados();
}

}  // namespace quorvex::motor::producto
