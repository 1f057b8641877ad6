#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <vector>

#include <QDialog>

#include "editor_funciones.h"
#include "reglas_opciones.h"

class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;

namespace quorvex::opciones {

// The designed places, in twips, from which each mode lays out the dialog.
inline constexpr int kArribaMarcos = 960;  // fraExponentes and fraFunciones
// The exponent frame is designed for three sets, 480 apart; each further set adds a row,
// and the predefined mode's height grows with it.
inline constexpr int kCrecimientoExponentes = 480 * (intercambio::kBasesPredefinidas - 3);
inline constexpr int kAltoExponentes = 1695 + kCrecimientoExponentes;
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
    // Shows under "Aceptar" the time a run of the edited list would usually take, when it is
    // more than a few seconds (textoPrevision); a timer keeps it current while the list is edited.
    void actualizaPrevision();

protected:
    // `datos` is the input body of the dialog's methods in the method table: it chooses the
    // basis list and names the mode options.
    DialogoOpciones(Nucleo& n, PuertoConstructorBases& bases, CuerpoDatos datos, QWidget* parent);

    // The edit-mode entry and the predefined mode of the dialog.
    virtual void modoEdicion() = 0;
    virtual void modoPredefinido() = 0;
    // The basis check: 0 to close, else the message already shown.
    virtual int compruebaCierre() = 0;
    // Stores the mode and basis code, building the chosen predefined set.
    virtual void alCerrar() = 0;

    // Captions shared by both dialogs.
    void ponCaptionsComunes(const QString& sufijo);
    // A row of buttons, left to right: each at least as wide as its caption needs, the next
    // one moved right to keep the designed gap.
    void ensanchaFila(std::initializer_list<QPushButton*> fila);
    // Selects the option of the stored mode, which runs that mode.
    void eligeModo(bool predefinida);
    // The mode's designed height, border and caption included. The dialog is as large as
    // the mode's controls need (wider when a text made one grow); where that does not fit
    // the screen, "Aceptar" moves to a bar of its own below a scrolled view of the rest.
    void ponAltura(int twips);
    // Fits the dialog to its controls and to the screen again, after a control grew.
    void ajustaAPantalla();
    // The caption and border around the dialog: as shown, or an estimate before that.
    QSize marcoVentana() const;
    // Enables the sets that ofertaConjuntos() offers and selects the one it marks.
    void ofreceConjuntos();
    // The chosen set's code, built into the list, or the user's list's code for an edited list.
    void guardaEleccion();
    // The second rule needs the rows' types; both rules need the counts. A basis that
    // passes them is then checked function by function against what the engines refuse,
    // and last against the engines' working-storage limit and the runner's processor-time
    // ceiling.
    int compruebaBase(int alfa, int beta);
    // The method's engine estimate for the rows: the limit it passes, if any, and the time.
    virtual Prevision prevision(const std::vector<FilaTexto>& filas) = 0;

    Nucleo& m_n;
    EstadoWorkbench& m_e;
    PuertoConstructorBases& m_bases;
    CuerpoDatos m_datos;
    BaseMetodo& m_base;       // the dialog's methods' basis list
    bool m_potenciasEnteras;  // the orbital-product engines take whole powers of r only
    bool m_cargando = false;
    int m_altoDiseno = 0;  // pixels, without border and caption
    QScrollArea* m_vista;
    // The designed surface that holds every control; it scrolls inside m_vista.
    QWidget* m_lienzo;
    QRadioButton* m_optSi;
    QRadioButton* m_optNo;
    QPushButton* m_cmdAceptar;
    QLabel* m_lblPrevision;
    QWidget* m_fraExponentes;
    std::array<QRadioButton*, intercambio::kCodigoBaseMaximo + 1> m_optExpo{};  // by set code
    EditorFunciones* m_editor;
    QPushButton* m_cmbPredefinido;
    QPushButton* m_cmbLeer;
    QPushButton* m_cmbGuardar;
};

}  // namespace quorvex::opciones
