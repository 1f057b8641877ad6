/*
 * Keeps three views of the orbital coefficients in step: the cell texts of the shown spin, the
 * masks of permitted cells for both spins, and the current atom's two matrices. Cells are
 * addressed (function, orbital) but matrices and masks (orbital, function), so copying between
 * them transposes. Masks must be current before cells are coloured or written, as both steps ask
 * permitida. Counts are read from the shared state on each call, so a change there shows once
 * prepara_tabla rebuilds masks and grid.
 */
#include "coeficientes.h"

#include "reglas_opciones.h"

namespace quorvex::opciones {

std::vector<int> RejillaCoeficientes::ranuras(int espin) const {
    return orbitalesOcupados(espin == 1 ? m_e.atomoActual.ocupacionAlfa : m_e.atomoActual.ocupacionBeta);
}

// Positions outside the mask count as forbidden, so before a mask is calculated its whole spin is.
bool RejillaCoeficientes::permitida(int espin, int k, int a) const {
    const auto& m = mascara(espin);
    if (k < 1 || k > static_cast<int>(m.size())) return false;
    const auto& fila = m[static_cast<std::size_t>(k - 1)];
    return a >= 1 && a <= static_cast<int>(fila.size()) && fila[static_cast<std::size_t>(a - 1)];
}

// A new shape keeping the cells whose position exists in both.
void RejillaCoeficientes::forma(int filas, int columnas) {
    if (filas == m_filas && columnas == m_columnas) return;
    std::vector<QString> celdas(static_cast<std::size_t>(filas * columnas));
    std::vector<Fondo> fondos(celdas.size(), Fondo::ninguno);
    for (int a = 1; a <= std::min(filas, m_filas); ++a)
        for (int k = 1; k <= std::min(columnas, m_columnas); ++k) {
            // The new position uses the new column count while indice() still uses the old one, so
            // the members change after the copy. Going from 3 to 4 columns, cell (2, 1) moves from
            // position 3 to 4.
            const std::size_t nuevo = static_cast<std::size_t>((a - 1) * columnas + (k - 1));
            celdas[nuevo] = m_celdas[indice(a, k)];
            fondos[nuevo] = m_fondos[indice(a, k)];
        }
    m_filas = filas;
    m_columnas = columnas;
    m_celdas = std::move(celdas);
    m_fondos = std::move(fondos);
}

void RejillaCoeficientes::calcula_mascara(int espin) {
    if (nElec(espin) <= 0) return;
    const std::vector<int> s = ranuras(espin);
    auto& m = mascara(espin);
    m.assign(static_cast<std::size_t>(nElec(espin)),
             std::vector<bool>(static_cast<std::size_t>(std::max(0, nfb())), false));
    // Orbitals beyond the occupied list keep the false row assigned above. cuenta() is tested
    // before fb[a] is read, since nfb may exceed the list: with nfb 3 and two functions, the third
    // stays forbidden.
    for (int k = 1; k <= nElec(espin) && k <= static_cast<int>(s.size()); ++k)
        for (int a = 1; a <= nfb(); ++a)
            m[static_cast<std::size_t>(k - 1)][static_cast<std::size_t>(a - 1)] =
                m_e.baseProductoOrbitales.fb.cuenta() >= a &&
                m_e.baseProductoOrbitales.fb[a].ang == codigoAngular(s[static_cast<std::size_t>(k - 1)]);
}

void RejillaCoeficientes::dimensionaMascaras() {
    // Both masks follow the basis and the flags, so the spin not shown gets its unit
    // coefficients too.
    for (int espin : {1, 2}) {
        // Cleared first because calcula_mascara returns at once for a spin without electrons and
        // would leave its old mask in place.
        mascara(espin).clear();
        calcula_mascara(espin);
    }
}

void RejillaCoeficientes::colorea_tabla(int espin) {
    if (nElec(espin) <= 0) return;
    for (int a = 1; a <= std::min(nfb(), m_filas); ++a)
        for (int k = 1; k <= std::min(nElec(espin), m_columnas); ++k) {
            const bool si = permitida(espin, k, a);
            m_fondos[indice(a, k)] = si ? Fondo::blanco : Fondo::rojo;
            // Clears just the text; the matrix keeps its value until the grid is read back.
            if (!si) m_celdas[indice(a, k)].clear();
        }
}

void RejillaCoeficientes::escribe_tabla(int espin) {
    if (nElec(espin) <= 0) return;
    forma(std::max(0, nfb()), nElec(espin));
    MatrizReal& m = matriz(espin);
    // Values already stored survive the new shape and added positions start at 0.
    m.redimensiona(nElec(espin), std::max(0, nfb()));
    for (int a = 1; a <= m_filas; ++a)
        for (int k = 1; k <= m_columnas; ++k)
            m_celdas[indice(a, k)] = permitida(espin, k, a) ? textoNumero(m(k, a)) : QString();
}

// The cells belong to the shown spin, so espin must be that one. The matrix is replaced whole, and
// positions the grid does not cover become 0.
void RejillaCoeficientes::lee_tabla(int espin) {
    if (nElec(espin) <= 0) return;
    MatrizReal nueva(nElec(espin), std::max(0, nfb()));
    for (int k = 1; k <= std::min(nElec(espin), m_columnas); ++k)
        for (int a = 1; a <= std::min(nfb(), m_filas); ++a) nueva(k, a) = valorInicial(m_celdas[indice(a, k)]);
    matriz(espin) = nueva;
}

void RejillaCoeficientes::prepara_tabla() {
    dimensionaMascaras();
    // Shaped even without electrons, so that the old spin's columns disappear.
    forma(std::max(0, nfb()), std::max(0, nElec(m_espin)));
    m_cabecerasFila = false;
    if (nElec(m_espin) <= 0) return;
    colorea_tabla(m_espin);
    m_cabecerasFila = true;
    escribe_tabla(m_espin);
}

// Discards the coefficients of each spin that has electrons and gives each orbital a 1 at its own
// function. The cells are not touched, so the grid has to be rewritten afterwards.
void RejillaCoeficientes::matriz_unidad_si() {
    for (int espin : {1, 2}) {
        if (nElec(espin) <= 0) continue;
        MatrizReal& m = matriz(espin);
        m.recrea(nElec(espin), std::max(0, nfb()));
        const std::vector<int> propias =
            funcionesPropias(espin == 1 ? m_e.atomoActual.ocupacionAlfa : m_e.atomoActual.ocupacionBeta);
        for (int l = 1; l <= nElec(espin) && l <= static_cast<int>(propias.size()); ++l) {
            const int p = propias[static_cast<std::size_t>(l - 1)];
            // An own function beyond the basis leaves the row at 0: with own functions 1 and 3 and
            // nfb 2, the second orbital gets nothing.
            if (p <= nfb()) m(l, p) = 1.0;
        }
    }
}

void RejillaCoeficientes::matriz_unidad_no() {
    for (int espin : {1, 2})
        if (nElec(espin) > 0) matriz(espin).redimensiona(nElec(espin), std::max(0, nfb()));
    escribe_tabla(m_espin);
    for (int espin : {1, 2}) {
        MatrizReal& m = matriz(espin);
        const std::vector<int> propias =
            funcionesPropias(espin == 1 ? m_e.atomoActual.ocupacionAlfa : m_e.atomoActual.ocupacionBeta);
        for (int l = 1; l <= nElec(espin) && l <= nfb() && l <= static_cast<int>(propias.size()); ++l) {
            const int p = propias[static_cast<std::size_t>(l - 1)];
            if (p > nfb()) continue;
            bool vacia = true;
            // A single non-zero value keeps the row as it is: (0, 0.5, 0) stays, while (0, 0, 0)
            // with own function 3 becomes (0, 0, 1).
            for (int a = 1; a <= nfb(); ++a) vacia = vacia && m(l, a) == 0.0;
            if (!vacia || !permitida(espin, l, p)) continue;
            m(l, p) = 1.0;
            // The cells were written before this loop, so the new 1 is shown by hand; otherwise
            // the next lee_tabla would overwrite it from the old text.
            if (espin == m_espin && p <= m_filas && l <= m_columnas) m_celdas[indice(p, l)] = QStringLiteral("1");
        }
    }
}

void RejillaCoeficientes::cambiaEspin(int espin) {
    if (espin == m_espin) return;
    // Must run before m_espin changes, while the cells still belong to the old spin.
    lee_tabla(m_espin);
    m_espin = espin;
    prepara_tabla();
    matriz_unidad_no();
}

void RejillaCoeficientes::editaCelda(int a, int k, const QString& texto) {
    if (a < 1 || a > m_filas || k < 1 || k > m_columnas) return;
    m_celdas[indice(a, k)] = texto;
    lee_tabla(m_espin);
}

void RejillaCoeficientes::refrescaMostrado() {
    if (nElec(m_espin) <= 0) return;
    const MatrizReal& m = matriz(m_espin);
    for (int a = 1; a <= m_filas; ++a)
        for (int k = 1; k <= m_columnas; ++k)
            m_celdas[indice(a, k)] = permitida(m_espin, k, a) ? textoNumero(m.valorO0(k, a)) : QString();
    colorea_tabla(m_espin);
}

void RejillaCoeficientes::ponCoeficientesMotor(int espin, const MatrizReal& valores) {
    MatrizReal& m = matriz(espin);
    m = valores;
    calcula_mascara(espin);
    // A hidden spin keeps the run's values unfiltered, forbidden positions included.
    if (espin != m_espin) return;
    for (int k = 1; k <= m.filas(); ++k)
        for (int a = 1; a <= m.columnas(); ++a) {
            const bool si = permitida(espin, k, a);
            if (!si) m(k, a) = 0.0;
            // Values outside the present grid are stored but not shown, and backgrounds are left
            // to colorea_tabla.
            if (a <= m_filas && k <= m_columnas) m_celdas[indice(a, k)] = si ? textoNumero(m(k, a)) : QString();
        }
}

}  // namespace quorvex::opciones
