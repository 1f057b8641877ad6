#pragma once

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QTime>

#include "nucleo.h"

class QLabel;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QPlainTextEdit;
class QTimer;
class QCloseEvent;

namespace quorvex {

// The fixed title of the main window.
inline constexpr const char* kTituloPrincipal = "Quorvex V2.0";

class Atomo;
class frmedit;
class frmSplash;

// A child window of the main frame that asks before it closes.
class HijaMDI {
public:
    virtual ~HijaMDI() = default;
    // Runs the window's close question; true when it may close.
    virtual bool preguntaCierre() = 0;
    // Closes without asking.
    void cierraSinPreguntar();

protected:
    virtual QWidget* ventana() = 0;
    // For the window's close event: asks unless told not to; a refusal ignores the event
    // and gives false.
    bool admiteCierre(QCloseEvent* evento);

private:
    bool m_sinPreguntar = false;
};

// The clock's text: hours without a leading zero, 24-hour, two-digit minutes.
QString textoReloj(const QTime& hora);

// The main frame window `MDI`: menu tree, status bar and clock, the child windows, and
// the Qt side of the core's window ports.
class MDI : public QMainWindow, public UiPort, public FabricaVentanasResultados, public MainWindowLoadPort {
    Q_OBJECT
public:
    // Wires itself into the core's ports. Message boxes, file dialogs and the range
    // dialog go to `dialogos` when given (tests script them), else to Qt's dialogs.
    explicit MDI(Nucleo& n, UiPort* dialogos = nullptr);
    ~MDI() override;

    QAction* accion(const QString& nombre) const { return m_acciones.value(nombre); }
    QLabel* panel(int i) const { return m_paneles[i - 1]; }
    QMdiArea* area() const { return m_area; }
    Atomo* atomo() const;
    frmSplash* splash() const;
    QTimer* reloj() const { return m_reloj; }
    // Non-zero when the start-up failed and the program must end with that status.
    int codigoSalida() const { return m_codigoSalida; }

    // UiPort.
    RespuestaMensaje muestraMensaje(const QString& texto, const QString& titulo, IconoMensaje icono,
                                    BotonesMensaje botones) override;
    void ponPanel3(const QString& texto) override;
    QString panel3() const override;
    void ponCursorOcupado(bool ocupado) override;
    std::optional<QString> dialogoArchivo(const PeticionDialogo& peticion) override;
    void MinMax(EstadoWorkbench& estado) override;
    HijaActiva hijaActiva() override;
    QString captionPrincipal() const override { return windowTitle(); }

    // FabricaVentanasResultados.
    VentanaResultados* creaVentanaResultados() override;

    // MainWindowLoadPort.
    void muestraSplash() override;
    void cargaVentana() override;

    // What the child windows switch on the frame.
    void atomoCargado(Atomo* atomo);
    void atomoDescargado();
    void muestraComandosOrbitales(bool visibles);
    void resultadosCargado();
    void aplicaHijaActiva();
    void vaciaPanel4();
    void splashCerrado();

    // Commands.
    void mnuAtomo_Click();
    void mnuCalcAtomo_Click();
    void mnuCalcOrbital_Click();
    void mnuCortar_Click();
    void mnuCopiar_Click();
    void mnuPegar_Click();
    void mnuSelTodo_Click();

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void creaMenus();
    void creaBarraEstado();
    void reflejaMenus();
    void reflejaRanura(int i);
    void reflejaMarcas();
    void llenaListaVentanas();
    void creaAtomo();
    void clicPanel(int i);
    frmedit* resultadosActiva() const;
    QPlainTextEdit* textoActivo() const;

    Nucleo& m_n;
    UiPort* m_dialogos;
    QMdiArea* m_area = nullptr;
    QHash<QString, QAction*> m_acciones;
    QList<QAction*> m_listaVentanas;
    QLabel* m_paneles[4] = {};
    QTimer* m_reloj = nullptr;
    QPointer<Atomo> m_atomo;
    QPointer<frmSplash> m_splash;
    std::unique_ptr<AtomWindowPort> m_puertoAtomo;
    std::unique_ptr<FabricaVentanasDibujo> m_dibujos;
    bool m_cerrando = false;
    int m_codigoSalida = 0;
};

}  // namespace quorvex
