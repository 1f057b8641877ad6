#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include <QDialog>

#include "editor_funciones.h"
#include "reglas_opciones.h"

class QPushButton;
class QRadioButton;

namespace quorvex::opciones {

// The designed places, in twips, from which each mode lays out the dialog.
inline constexpr int kArribaMarcos = 960;  // fraExponentes and fraFunciones
inline constexpr int kAltoExponentes = 1695;
inline constexpr int kAltoFunciones = 3420;
inline constexpr int kAltoConvergencia = 1395;
inline constexpr int kAltoBoton = 315;
inline constexpr int kAltoCoeficientes = 2460;
inline constexpr int kSeparacion = 100;

// A push button at a designed place, never the default one.
QPushButton* boton(const QString& nombre, const QString& texto, QWidget* padre, int x, int y, int ancho,
                   int alto = kAltoBoton);

// What the two options dialogs share: the mode options, the predefined-set frame, the
// basis-function editor with its three buttons, "Aceptar", and closing through the basis
// check and the storing of the choice. Every way of closing (Aceptar, the close button,
// Esc) runs the same check and the same storing.
class DialogoOpciones : public QDialog {
    Q_OBJECT
public:
    QRadioButton* optExpo(int i) const { return m_optExpo[static_cast<std::size_t>(i)]; }
    QPushButton* cmdAceptar() const { return m_cmdAceptar; }

    void cmdAceptar_Click();
    void done(int resultado) override;

protected:
    // `pso` chooses the orbital-product list and names, else the Hartree-Fock ones.
    DialogoOpciones(Nucleo& n, PuertoConstructorBases& bases, bool pso, QWidget* parent);

    // The edit-mode entry and the predefined mode of the dialog.
    virtual void modoEdicion() = 0;
    virtual void modoPredefinido() = 0;
    // The basis check: 0 to close, else the message already shown.
    virtual int compruebaCierre() = 0;
    // Stores the mode and basis code, building the chosen predefined set.
    virtual void alCerrar() = 0;

    // Captions shared by both dialogs.
    void ponCaptionsComunes(const QString& sufijo);
    // Selects the option of the stored mode, which runs that mode.
    void eligeModo(bool predefinida);
    void ponAltura(int twips);
    // Enables the sets that ofertaConjuntos() offers and selects the one it marks.
    void ofreceConjuntos(std::int16_t& tipobase, bool productoOrbitales);
    // The chosen set's code, built into the list, or the user's list's code for an edited list.
    void guardaEleccion(bool& basepred, std::int16_t& tipobase, std::int16_t& nfb, ListaBase& fb, std::int16_t& nfbmod);
    // The second rule needs the rows' types; both rules need the counts. A basis that
    // passes them is then checked function by function against what the engines refuse,
    // and last against the engines' working-storage and processor-time limits.
    int compruebaBase(int alfa, int beta);
    // The limit the method's engine would refuse the rows by, if any.
    virtual std::optional<LimiteSuperado> compruebaCoste(const std::vector<FilaTexto>& filas) = 0;

    Nucleo& m_n;
    EstadoWorkbench& m_e;
    PuertoConstructorBases& m_bases;
    bool m_potenciasEnteras;  // the orbital-product engines take whole powers of r only
    bool m_cargando = false;
    QRadioButton* m_optSi;
    QRadioButton* m_optNo;
    QPushButton* m_cmdAceptar;
    QWidget* m_fraExponentes;
    std::array<QRadioButton*, intercambio::kBasesPredefinidas + 1> m_optExpo{};  // by set code
    EditorFunciones* m_editor;
    QPushButton* m_cmbPredefinido;
    QPushButton* m_cmbLeer;
    QPushButton* m_cmbGuardar;
};

}  // namespace quorvex::opciones
