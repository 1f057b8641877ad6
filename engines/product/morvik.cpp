// The simple-product engine Morvik: its energy phase, its results report and its driver.

#include "morvik.h"

#include <cmath>

#include "comun.h"
#include "contraccion.h"
#include "conversiones.h"
#include "runtime.h"
#include "vocabulario.h"

namespace quorvex::motor::producto {

namespace {

// Normalises each orbital by itself; an orbital with c^T S c <= 0 (all coefficients zero)
// is left as it is, so it contributes nothing instead of spreading a NaN.
void normalizar(const DatosProducto& d, Matriz& c, int norb) {
    const int n = d.num_funciones;
    for (int a = 1; a <= norb; ++a) {
        double s = 0;
        for (int p = 1; p <= n; ++p)
            for (int q = 1; q <= n; ++q) s += c(p, a) * c(q, a) * d.matriz_solapamiento[pos_par(p, q)];
        // Written as a negation so that a NaN norm is skipped too; s <= 0 would let it through to
        // the square root.
        if (!(s > 0)) continue;
        // The coefficients are scaled after the whole sum is formed: s = 4 gives f = 0.5, and the
        // norm becomes 4 * 0.25 = 1.
        const double f = 1.0 / std::sqrt(s);
        for (int p = 1; p <= n; ++p) c(p, a) *= f;
    }
}

}  // namespace

void energia_producto_simple(DatosProducto& d) {
    const int na = d.num_alfa, nb = d.num_beta;
    // Normalising comes first because the one-electron energies and the densities below are formed
    // from these coefficients without dividing by a norm.
    normalizar(d, d.coef_alfa, na);
    normalizar(d, d.coef_beta, nb);

    preparar_resultados(d);

    // Assigns rather than adds, so the total starts afresh from the one-electron sum. The call
    // also seeds the orbital energies with h, which the last two loops rely on.
    d.energia_total = energias_monoelectronicas(d);

    // Orbital densities contracted with the two-electron list once per orbital.
    const ColumnasBielectronicas columnas = columnas_bielectronicas(d);
    const DensidadesOrbitales da = densidades_orbitales(d, columnas, d.coef_alfa);
    const DensidadesOrbitales db = densidades_orbitales(d, columnas, d.coef_beta);

    // Starting at a + 1 counts each pair once and leaves out an orbital's repulsion with itself:
    // three orbitals give (1,2), (1,3) and (2,3). The diagonal of coulomb_alfa keeps the zeros set
    // by preparar_resultados.
    for (int a = 1; a <= na; ++a)
        for (int a2 = a + 1; a2 <= na; ++a2) {
            const double j = producto_escalar(da.densidad[a - 1], da.g[a2 - 1]);
            d.coulomb_alfa[pos_par(a, a2)] = j;
            d.energia_total += j;
        }
    for (int b = 1; b <= nb; ++b)
        for (int b2 = b + 1; b2 <= nb; ++b2) {
            const double j = producto_escalar(db.densidad[b - 1], db.g[b2 - 1]);
            d.coulomb_beta[pos_par(b, b2)] = j;
            d.energia_total += j;
        }
    // Here equal numbers are not skipped: alpha 1 and beta 1 are different spin-orbitals, so all
    // na * nb pairs add to the total.
    for (int a = 1; a <= na; ++a)
        for (int b = 1; b <= nb; ++b) {
            const double j = producto_escalar(da.densidad[a - 1], db.g[b - 1]);
            d.coulomb_alfa_beta(a, b) = j;
            d.energia_total += j;
        }

    // An orbital's energy is its h plus its repulsion with all the other orbitals. These energies
    // do not add up to the total, because each repulsion appears in both partners: for one alpha
    // and one beta the total is h1 + h2 + J, but the orbital energies sum to h1 + h2 + 2J.
    for (int a = 1; a <= na; ++a) {
        double suma = 0;
        for (int a2 = 1; a2 <= na; ++a2)
            if (a2 != a) suma += d.coulomb_alfa[pos_par(a, a2)];
        for (int b = 1; b <= nb; ++b) suma += d.coulomb_alfa_beta(a, b);
        d.energia_orbital_alfa[a - 1] = suma + d.energia_orbital_alfa[a - 1];
    }
    for (int b = 1; b <= nb; ++b) {
        double suma = 0;
        for (int b2 = 1; b2 <= nb; ++b2)
            if (b2 != b) suma += d.coulomb_beta[pos_par(b, b2)];
        for (int a = 1; a <= na; ++a) suma += d.coulomb_alfa_beta(a, b);
        d.energia_orbital_beta[b - 1] = suma + d.energia_orbital_beta[b - 1];
    }
}

namespace {

// One-electron table: every orbital written; the third entry, and the last, end the line.
void tabla_monoelectronica(const std::vector<double>& h) {
    int contador = 0;
    const int n = static_cast<int>(h.size());
    for (int i = 1; i <= n; ++i) {
        ++contador;
        const bool fin = contador == 3 || i == n;
        const auto k = static_cast<std::int16_t>(i);
        escribir(kUnidadRes, "(5X,A,I2,A,I2,A,F12.5)", {"H(", k, ",", k, ")=", h[i - 1]},
                 fin ? Avance::Si : Avance::No);
        if (fin) contador = 0;
    }
}

// Coulomb table: the counter counts every pair visited, written or not.
struct ParCoulomb {
    int primero, segundo;
    double valor;
};

void tabla_coulomb(const std::vector<ParCoulomb>& pares) {
    // Finds the last non-zero pair, so that the final line end falls on an entry that is really
    // written. If all are zero it stays -1, which needs a signed type, and the loop below writes
    // nothing.
    std::ptrdiff_t ultimo = -1;
    for (std::size_t k = 0; k < pares.size(); ++k)
        if (pares[k].valor != 0) ultimo = static_cast<std::ptrdiff_t>(k);
    int contador = 0;
    for (std::ptrdiff_t k = 0; k <= ultimo; ++k) {
        ++contador;
        const ParCoulomb& par = pares[k];
        if (par.valor == 0) continue;
        // The test is >= because a zero pair raises the counter without being written, so the
        // count can pass 3. For three orbitals with non-zero repulsions the diagonal pairs are
        // skipped: (1,2) is written at count 2, (2,2) takes count 3, (1,3) ends the line at count
        // 4, and (2,3) ends the next one as the last.
        const bool fin = contador >= 3 || k == ultimo;
        escribir(kUnidadRes, "(5X,A,I2,A,I2,A,F12.7)",
                 {"J(", static_cast<std::int16_t>(par.primero), ",", static_cast<std::int16_t>(par.segundo),
                  ")=", par.valor},
                 fin ? Avance::Si : Avance::No);
        if (fin) contador = 0;
    }
}

std::vector<ParCoulomb> pares_mismo_espin(const std::vector<double>& coulomb, int norb) {
    std::vector<ParCoulomb> pares;
    // The zero diagonal pairs are kept in the list on purpose of layout: tabla_coulomb does not
    // print them, but they take up places in its count. The smaller index goes first.
    for (int i = 1; i <= norb; ++i)
        for (int j = 1; j <= i; ++j) pares.push_back({j, i, coulomb[pos_par(i, j)]});
    return pares;
}

void orbitales(const DatosProducto& d, int clave_espin, const Matriz& c, const std::vector<double>& energia, int s,
               int p, int dd) {
    // The heading depends on the three counts, while the loop below depends on the columns of c,
    // so orbitals can be written without a heading.
    if (s != 0 || p != 0 || dd != 0) encabezado_dos_puntos(d, clave_espin);
    for (int i = 1; i <= c.columnas(); ++i) {
        std::string_view tipo = "   ";
        // The counts are local copies used up column by column, so the labels are right only if
        // the columns come as s, then p, then d. With s = 2, p = 1 and four columns the labels are
        // (s), (s), (p) and three blanks.
        if (s > 0) {
            tipo = "(s)";
            --s;
        } else if (p > 0) {
            tipo = "(p)";
            --p;
        } else if (dd > 0) {
            tipo = "(d)";
            --dd;
        }
        linea_orbital(i, tipo, energia[i - 1], d);
        encabezado_dos_puntos(d, 1252);
        lineas_coeficientes(c, i, d.num_funciones);
    }
}

void informe_morvik(const DatosProducto& d) {
    // CerrarLinea makes the integral list end its last line, so the separator that follows starts
    // on a new one.
    informe_base_y_matrices(d, FinDeTabla::CerrarLinea);
    seccion_monoelectronica(d, tabla_monoelectronica);

    separador();
    encabezado_hueco(d, 1258);
    encabezado_hueco(d, 1251);
    tabla_coulomb(pares_mismo_espin(d.coulomb_alfa, d.num_alfa));
    LINEA(2, kUnidadRes);
    encabezado_hueco(d, 1253);
    tabla_coulomb(pares_mismo_espin(d.coulomb_beta, d.num_beta));
    LINEA(2, kUnidadRes);
    encabezado_hueco(d, 1259);
    std::vector<ParCoulomb> mixtos;
    // Alpha number first, beta second, over the full rectangle; unlike the same-spin lists, (1,1)
    // is a real pair here.
    for (int i = 1; i <= d.num_alfa; ++i)
        for (int j = 1; j <= d.num_beta; ++j) mixtos.push_back({i, j, d.coulomb_alfa_beta(i, j)});
    tabla_coulomb(mixtos);

    separador();
    encabezado_dos_puntos(d, 1235);
    LINEA(1, kUnidadRes);
    orbitales(d, 1251, d.coef_alfa, d.energia_orbital_alfa, d.num_s_alfa, d.num_p_alfa, d.num_d_alfa);
    LINEA(2, kUnidadRes);
    orbitales(d, 1253, d.coef_beta, d.energia_orbital_beta, d.num_s_beta, d.num_p_beta, d.num_d_beta);

    separador();
    const double ev = d.energia_total * kHartreeEv;
    const double kcal = d.energia_total * kHartreeKcal;
    const std::string t1261 = d.textos(1261);
    escribir(kUnidadRes, "(5X,A,A,F14.7,1X,A)", {t1261, " = ", d.energia_total, "Hartrees"});
    escribir(kUnidadRes, "(30X,A,F14.4,1X,A)", {" =", ev, "eV"});
    escribir(kUnidadRes, "(30X,A,F12.2,3X,A)", {" =", kcal, "Kcal/mol"});
    separador();
}

}  // namespace

void MotorMorvik::ejecutar() {
    // The steps share this one object and their order matters: the energy phase needs the overlap
    // and two-electron integrals, and it normalises the coefficients in place, so the report, the
    // radial analysis and the drawing data receive the normalised orbitals.
    DatosProducto& d = datos;
    abrir_archivos_y_idioma(d);
    LEEDAT(d, arrastre, 1263);
    leer_base_y_coeficientes(d, false);
    integrales(d);
    energia_producto_simple(d);
    informe_morvik(d);
    informe_analisis_radial(d, arrastre);
    escribir_dib(d, intercambio::kMetodoPSO);
    cerrar_resultados();
}

}  // namespace quorvex::motor::producto
