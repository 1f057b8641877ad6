/*
 * Combines the basis choice shared with the other options dialog and the convergence frame, and
 * lays them out for the mode in use. The constructor fills the frame from the shared state and
 * then enters the stored mode; the two mode methods swap the exponent frame for the function list
 * and move the rest to fit. On closing, the electrons are distributed anew and the edited basis is
 * checked against their numbers.
 */
#include "frmuhfopt.h"

#include <QPushButton>
#include <QRadioButton>

#include "configuracion.h"
#include "escala_twips.h"
#include "metodos.h"

namespace quorvex::opciones {

frmUHFOpt::frmUHFOpt(Nucleo& n, PuertoConstructorBases& bases, QWidget* parent)
    : DialogoOpciones(n, bases, CuerpoDatos::hartreeFock, parent) {
    setObjectName(QStringLiteral("frmUHFOpt"));
    // Owned by m_lienzo through Qt's parent link; it keeps a reference to the shared state and
    // writes to it as the user types.
    m_frmconv = new MarcoConvergencia(m_e, m_lienzo);
    m_frmconv->move(enPixeles(this, 240), enPixeles(this, kArribaMarcos + kAltoExponentes + kSeparacion));

    // Opening.
    ponCaptionsComunes(QString::fromLatin1(metodoDeDatos(CuerpoDatos::hartreeFock).codigo));
    m_frmconv->ponCaptions([this](int numero) { return m_n.mensaje(numero); });
    m_cargando = true;
    m_frmconv->abre();
    m_e.esIon = comprueba_ion(m_e);
    m_e.noFundamental = comprueba_excitado(m_e);
    eligeModo(m_base.basepred);
    m_cargando = false;
}

void frmUHFOpt::modoPredefinido() {
    m_editor->quitaTodas();
    m_base.nfbmod = 0;
    m_base.nfb = 0;
    m_fraExponentes->show();
    m_editor->hide();
    // The list's buttons lie below this mode's height: hidden as well as disabled.
    for (QPushButton* b : {m_cmbPredefinido, m_cmbLeer, m_cmbGuardar}) {
        b->setEnabled(false);
        b->hide();
    }
    // Needed on a return from the edited list, where the frame stands lower, beneath the list.
    m_frmconv->move(m_frmconv->x(), enPixeles(this, kArribaMarcos + kAltoExponentes + kSeparacion));
    ofreceConjuntos();
    ponAltura(4800 + kCrecimientoExponentes);
}

void frmUHFOpt::modoEdicion() {
    m_fraExponentes->hide();
    m_editor->show();
    for (QPushButton* b : {m_cmbPredefinido, m_cmbLeer, m_cmbGuardar}) {
        b->setEnabled(true);
        b->show();
    }
    const int conv = kArribaMarcos + kAltoFunciones + kSeparacion;
    m_frmconv->move(m_frmconv->x(), enPixeles(this, conv));
    // Here the buttons lie below the convergence frame, so their place is worked out from the
    // frame's top and height.
    for (QPushButton* b : {m_cmbPredefinido, m_cmbLeer, m_cmbGuardar})
        b->move(b->x(), enPixeles(this, conv + kAltoConvergencia + kSeparacion));
    m_editor->reconstruye();
    ponAltura(6700);
}

// A predefined set needs no check. Otherwise the flags of slots 1 to kOrbitales are added up,
// index 0 being left out: alpha flags at 1 and 2 with a beta flag at 1 give compruebaBase(2, 1).
int frmUHFOpt::compruebaCierre() {
    if (!m_optNo->isChecked()) return 0;
    distribuye_electrones(m_e);
    int alfa = 0, beta = 0;
    for (int k = 1; k <= kOrbitales; ++k) {
        alfa += m_e.atomoActual.ocupacionAlfa[static_cast<std::size_t>(k)];
        beta += m_e.atomoActual.ocupacionBeta[static_cast<std::size_t>(k)];
    }
    return compruebaBase(alfa, beta);
}

Prevision frmUHFOpt::prevision(const std::vector<FilaTexto>& filas) { return previsionUHF(filas, m_e.maxIteraciones); }

void frmUHFOpt::alCerrar() { guardaEleccion(); }

}  // namespace quorvex::opciones
