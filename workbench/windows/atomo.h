#pragma once

#include <array>

#include <QLineEdit>
#include <QMdiSubWindow>

#include "configuracion.h"
#include "hija_mdi.h"
#include "metodos.h"
#include "nucleo.h"
#include "reglas_atomo.h"

class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace quorvex {

class CajaNumerica;

// The atom window `Atomo`: Z, the eleven occupations, the method and the unit. Its boxes
// and label mirror the core's CajasAtomo both ways; every accepted edit reaches the
// current atom at once. It knows nothing of the frame: what the frame must switch, it
// signals.
class Atomo : public QMdiSubWindow, public HijaMDI {
    Q_OBJECT
public:
    explicit Atomo(Nucleo& n);
    ~Atomo() override;

    // The load: captions, the 1s box, the atom defaults, then `cargada` and the orbital
    // commands for option 1.
    void Form_Load();
    // Copies the configuration into the current atom and keeps the predefined basis of
    // the current method in step; `orbit` 1..11 one subshell, 0 all.
    void chequea_conf(int orbit);
    // Selects method option 1..kOpcionesMetodo and always runs its step.
    void eligeMetodo(int opcion);
    // Selects unit option 1 (Bohr) or 2 (Angs) and runs its step; 0 clears both options
    // and leaves `unidades` as it is.
    void eligeUnidad(int opcion);
    // Sets the net-charge label through the core's store.
    void ponEtiquetaCarga(const QString& texto);
    // Runs the leave step of the box that has the focus, as a menu click does not move it.
    void ejecutaSalidaFoco();
    // Asks for the arrangement menu of subshell k's count (`arregloPedido`).
    void btconfig_Click(int k);
    // The options dialog the method table gives the selected option, modal.
    void cmdOpciones_Click();

    bool preguntaCierre() override;

signals:
    // The load has ended: the frame takes the window as its atom window.
    void cargada();
    // The window is closed or destroyed: the frame forgets it.
    void descargada();
    // The orbital commands follow the method: shown for the analytic options.
    void comandosOrbitales(bool visibles);
    // The arrangement menu for a subshell of that kind holding `electrones`, to pop up at the mouse.
    void arregloPedido(quorvex::TipoSubcapa tipo, int electrones);
    // The mouse moves over the window's client area.
    void ratonMovido();

public:
    CajaNumerica* cajaZ() const { return m_txtCargaNuclear; }
    CajaNumerica* caja(int subcapa) const { return m_txtConfig[static_cast<std::size_t>(subcapa)]; }

protected:
    QWidget* ventana() override { return this; }
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void creaControles();
    void ajustaATextos();
    void conectaAlmacen();
    void txtCargaNuclear_Change();
    void txtCargaNuclear_KeyUp();
    void txtCargaNuclear_LostFocus();
    void txtConfig_Change(int k);
    void txtConfig_KeyUp(int k);
    void txtConfig_LostFocus(int k);
    void optMetodo_Click(int opcion);
    void optUnidades_Click(int opcion);
    // Shows a box rule's message, corrects the box, keeps the value (box 0 is Z).
    void aplicaRegla(QLineEdit* caja, int indice, const ReglaCaja& regla);
    int opcionMetodo() const;

    Nucleo& m_n;
    QWidget* m_interior = nullptr;
    QGroupBox* m_frameMetodo = nullptr;
    QGroupBox* m_frameUnidades = nullptr;
    QGroupBox* m_frameConfiguracion = nullptr;
    std::array<QRadioButton*, kOpcionesMetodo + 1> m_optMetodo{};
    std::array<QRadioButton*, 3> m_optUnidades{};
    QPushButton* m_cmdOpciones = nullptr;
    QLabel* m_lblCargaNuclear = nullptr;
    QLabel* m_lblNeta = nullptr;
    QLabel* m_lblCargaNeta = nullptr;
    CajaNumerica* m_txtCargaNuclear = nullptr;
    std::array<CajaNumerica*, 12> m_txtConfig{};
    std::array<QPushButton*, 12> m_btconfig{};
    QLineEdit* m_cajaConFoco = nullptr;
    bool m_descargada = false;
};

}  // namespace quorvex
