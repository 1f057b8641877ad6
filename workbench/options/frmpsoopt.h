#pragma once

#include "coeficientes.h"
#include "dialogo_opciones.h"

class QLineEdit;
class QTabBar;
class QTableWidget;

namespace quorvex::opciones {

// The orbital-product options dialog: a predefined basis set or an edited list for the
// simple and antisymmetrized products, and for an edited list the coefficients of the
// occupied orbitals of each spin, from the grid, a coefficient document or a
// Hartree-Fock run. It works directly on the shared state and is made afresh for every
// showing.
class frmPSOOpt : public DialogoOpciones {
    Q_OBJECT
public:
    frmPSOOpt(Nucleo& n, PuertoConstructorBases& bases, QWidget* parent = nullptr);

    void gridcoc_Click(int fila, int columna);
    void cmbguardarcoef_Click();
    void cmbleercoef_Click();
    void cmbhf_Click();

protected:
    void modoEdicion() override;
    void modoPredefinido() override;
    int compruebaCierre() override;
    Prevision prevision(const std::vector<FilaTexto>& filas) override;
    void alCerrar() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // Shows the grid model in the table.
    void muestraRejilla();
    void anchoColumnas();
    void colocaEditor();
    void colocaPestanas();
    void rehaceRejilla(bool unidades);
    void tabalfabeta_Click(int indice);
    void txtcoc_Change();
    std::optional<QString> corridaHF();
    // The edited basis against the rules and the engines' limits: 0, or the message shown.
    int compruebaBaseEditada();
    // The coefficients of the occupied orbitals against what the engines refuse: 0, or the
    // message shown. Closing checks them; the coefficient run, which replaces them, does not.
    int compruebaCoeficientes();

    RejillaCoeficientes m_rejilla;
    QWidget* m_fracoeficientes;
    QTabBar* m_tab;
    QTableWidget* m_grid;
    QLineEdit* m_txtcoc;
    QPushButton* m_cmbhf;
    QPushButton* m_cmbleercoef;
    QPushButton* m_cmbguardarcoef;
    int m_filaEditada = 0;
    int m_columnaEditada = 0;
    QString m_textoAnterior;
};

}  // namespace quorvex::opciones
