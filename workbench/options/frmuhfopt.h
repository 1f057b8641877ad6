#pragma once

#include "dialogo_opciones.h"
#include "marco_convergencia.h"

namespace quorvex::opciones {

// The Hartree-Fock options dialog: a predefined basis set or an edited list for the
// Hartree-Fock method, and the self-consistent-field settings. It works directly on the
// shared state and is made afresh for every showing.
class frmUHFOpt : public DialogoOpciones {
    Q_OBJECT
public:
    frmUHFOpt(Nucleo& n, PuertoConstructorBases& bases, QWidget* parent = nullptr);

protected:
    void modoEdicion() override;
    void modoPredefinido() override;
    int compruebaCierre() override;
    Prevision prevision(const std::vector<FilaTexto>& filas) override;
    void alCerrar() override;

private:
    MarcoConvergencia* m_frmconv;
};

}  // namespace quorvex::opciones
