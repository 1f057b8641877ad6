#pragma once

#include <functional>

#include <QGroupBox>

#include "estado_workbench.h"
#include "reglas_opciones.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace quorvex::opciones {

// The frame frmconv of the Hartree-Fock dialog: the four self-consistent-field settings,
// each written into the shared state as soon as an entry is accepted.
class MarcoConvergencia : public QGroupBox {
    Q_OBJECT
public:
    MarcoConvergencia(EstadoWorkbench& estado, QWidget* parent);

    // Captions: the frame's (127) and the labels' (109, 128, 107, 105, 106).
    void ponCaptions(const std::function<QString(int)>& mensaje);
    // Fills the boxes from the settings.
    void abre();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    using Regla = std::function<CambioCaja(const QString& texto, const QString& anterior)>;
    QLineEdit* caja(const QString& nombre, const QString& texto, int x, int y, int ancho, int largo, Regla regla,
                    std::function<void(double)> guarda);
    void colocaPorTextos();
    void chkamort_Click(bool marcada);
    void habilitaAmortiguacion(bool si);

    EstadoWorkbench& m_e;
    QLabel* m_lbiter;
    QLabel* m_Lbniv;
    QLabel* m_lbfactor;
    QLabel* m_lbini;
    QCheckBox* m_chkamort;
    QLineEdit* m_txtiter;
    QLineEdit* m_txtnivconverg;
    QLineEdit* m_txtfactor;
    QLineEdit* m_txtini;
};

}  // namespace quorvex::opciones
