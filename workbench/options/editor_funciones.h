#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QAbstractSpinBox>
#include <QGroupBox>
#include <QString>

#include "archivos_opciones.h"
#include "nucleo.h"

class QLabel;
class QLineEdit;
class QMenu;
class QScrollBar;

namespace quorvex::opciones {

// The file dialog of a basis file or a coefficient document ("exp" or "cof"): title 147
// or 148, the filter of message 149, the folder "files".
PeticionDialogo peticionArchivo(Nucleo& n, TipoDialogo tipo, const QString& extension);

// The up-down control of the count: each arrow press is one step, reported as +1 or -1;
// the count itself lives in the editor.
class UpDown : public QAbstractSpinBox {
    Q_OBJECT
public:
    explicit UpDown(QWidget* parent) : QAbstractSpinBox(parent) {}
    void stepBy(int pasos) override;

signals:
    void paso(int sentido);

protected:
    StepEnabled stepEnabled() const override { return StepUpEnabled | StepDownEnabled; }
};

// The editor of a basis-function list, one row of controls per function, inside the
// frame fraFunciones. It works directly on the dialog's list, size and row count.
class EditorFunciones : public QGroupBox {
    Q_OBJECT
public:
    // `entradaEdicion` is the dialog's edit-mode entry, run after the list was replaced.
    EditorFunciones(Nucleo& n, PuertoConstructorBases& bases, BaseMetodo& lista, std::function<void()> entradaEdicion,
                    QWidget* parent);
    ~EditorFunciones() override;

    void anade_fila();
    void quita_fila();
    // true: record i to row i; false: row i to record i.
    void pasa_fila(bool haciaFila, int i);
    // Removes every row and shows the count 0.
    void quitaTodas();
    // The rows of the edit-mode entry: one default row when the row count is below 1,
    // else one row per record of the list.
    void reconstruye();

    int filas() const { return static_cast<int>(m_filas.size()); }
    QString textoCuenta() const;
    std::vector<int> codigos() const;
    std::vector<FilaTexto> textos() const;
    void ponCaptions();

    void cmbPredefinido_Click();
    void cmbGuardar_Click();
    void cmbLeer_Click();
    // Loads predefined set `tipo` (1..3) into the editor as an edited list.
    void cargaPredefinida(int tipo);

signals:
    // A row was appended or removed by the arrows, or an angular type chosen in a row.
    void filaAnadida();
    void filaQuitada();
    void angularCambiado();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    struct Fila;
    void ponCuenta(int valor);
    void udfb_Paso(int sentido);
    void cajaCambiada(Fila& f, bool potencia);
    void reemplazaLista(const ListaBase& lista, int cuenta);

    Nucleo& m_n;
    PuertoConstructorBases& m_bases;
    BaseMetodo& m_lista;
    std::function<void()> m_entradaEdicion;
    bool m_cargando = false;
    bool m_reconstruyendo = false;
    int m_cuenta = 0;
    QLabel* m_lblnfb;
    QLineEdit* m_txtfb;
    UpDown* m_udfb;
    QWidget* m_fondo;
    QWidget* m_panel;
    QScrollBar* m_scroll;
    QMenu* m_menu;
    std::vector<Fila*> m_filas;
};

}  // namespace quorvex::opciones
