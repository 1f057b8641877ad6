#pragma once

#include <vector>

#include <QString>

#include "estado_workbench.h"

// The coefficient grid of the orbital-product dialog without its widget: the cells of the
// shown spin (row a = basis function, column k = occupied orbital), the masks of the
// cells a function may fill (its angular code equals the orbital's), and the operations
// that keep the grid and the matrices coefAlfa and coefBeta of the current atom in step.
namespace quorvex::opciones {

enum class Fondo { ninguno, blanco, rojo };

class RejillaCoeficientes {
public:
    // `titulo(espin)` is the text of heading cell (0, 0): message 142 or 143.
    explicit RejillaCoeficientes(EstadoWorkbench& estado) : m_e(estado) {}

    int espinMostrado() const { return m_espin; }  // 1 alpha, 2 beta
    std::vector<int> ranuras(int espin) const;
    bool permitida(int espin, int k, int a) const;  // mask (k, a)

    // The grid: rows 1..filas(), columns 1..columnas() of the shown spin.
    int filas() const { return m_filas; }
    int columnas() const { return m_columnas; }
    const QString& celda(int a, int k) const { return m_celdas[indice(a, k)]; }
    Fondo fondo(int a, int k) const { return m_fondos[indice(a, k)]; }
    bool conCabecerasFila() const { return m_cabecerasFila; }

    void prepara_tabla();
    void calcula_mascara(int espin);
    void colorea_tabla(int espin);
    void escribe_tabla(int espin);
    void lee_tabla(int espin);
    void matriz_unidad_si();
    void matriz_unidad_no();
    // The tab strip chose spin `espin`: the grid is stored into the other spin, rebuilt for
    // this one, and orbitals without coefficients get their unit coefficient.
    void cambiaEspin(int espin);
    // The editor left `texto` in a cell; the grid is read into the shown spin's matrix.
    void editaCelda(int a, int k, const QString& texto);
    // Matrices read from a document or a run: stored, then the shown spin's cells
    // refreshed by its mask and coloured.
    void refrescaMostrado();
    // A run's values for spin `espin`: the mask is recomputed and, when that spin is
    // shown, forbidden values become 0 and the cells show the rest.
    void ponCoeficientesMotor(int espin, const MatrizReal& valores);

private:
    MatrizReal& matriz(int espin) { return espin == 1 ? m_e.atomoActual.coefAlfa : m_e.atomoActual.coefBeta; }
    std::vector<std::vector<bool>>& mascara(int espin) { return espin == 1 ? m_mascaraAlfa : m_mascaraBeta; }
    const std::vector<std::vector<bool>>& mascara(int espin) const {
        return espin == 1 ? m_mascaraAlfa : m_mascaraBeta;
    }
    int nfb() const { return m_e.baseProductoOrbitales.nfb; }
    int nElec(int espin) const { return espin == 1 ? m_e.nElecAlfa : m_e.nElecBeta; }
    std::size_t indice(int a, int k) const {
        return static_cast<std::size_t>(a - 1) * static_cast<std::size_t>(m_columnas) + static_cast<std::size_t>(k - 1);
    }
    void forma(int filas, int columnas);
    void dimensionaMascaras();

    EstadoWorkbench& m_e;
    int m_espin = 1;
    int m_filas = 0;
    int m_columnas = 0;
    bool m_cabecerasFila = false;
    std::vector<QString> m_celdas;
    std::vector<Fondo> m_fondos;
    std::vector<std::vector<bool>> m_mascaraAlfa;  // [k-1][a-1]
    std::vector<std::vector<bool>> m_mascaraBeta;
};

}  // namespace quorvex::opciones
