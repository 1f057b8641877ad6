#pragma once

#include <QHash>
#include <QList>
#include <QMainWindow>
#include <QPointer>
#include <QTime>

#include "dibujo.h"
#include "hija_mdi.h"
#include "impresion_texto.h"
#include "modelo_ventanas.h"
#include "nucleo.h"
#include "vocabulario.h"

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
class frmIdioma;
class frmSplash;
class frmTP;
class MinMax;

// The clock's text: hours without a leading zero, 24-hour, two-digit minutes.
QString textoReloj(const QTime& hora);

// The places of `n` windows tiled over `area`: side by side when `vertical`, else one
// above the other; the last window takes what the division leaves.
QList<QRect> mosaico(const QRect& area, int n, bool vertical);

// The caption of an arrangement item: "¡" for an alpha electron, "!" right after it for
// the beta one in the same orbital, orbitals two blanks apart, empty orbitals left out.
QString captionArreglo(TipoSubcapa tipo, int electrones, int item);

// The main frame window `MDI`: menu tree, status bar and clock, the child windows, and
// the Qt side of the core's window ports.
class MDI : public QMainWindow,
            public PuertoInterfaz,
            public FabricaVentanasResultados,
            public PuertoCargaPrincipal,
            public AnfitrionDibujo {
    Q_OBJECT
public:
    // Message boxes, file dialogs and the range dialog go to `dialogos` when given
    // (tests script them), else to Qt's dialogs.
    explicit MDI(Nucleo& n, PuertoInterfaz* dialogos = nullptr);
    // Clears the core's ports that still point at this window.
    ~MDI() override;

    // Points the core's window ports (messages, results and drawing windows, the atom
    // window, the main window's load) at this window.
    void conectaPuertos(PuertosNucleo& puertos);

    QAction* accion(const QString& nombre) const { return m_acciones.value(nombre); }
    QLabel* panel(int i) const { return m_paneles[i - 1]; }
    QMdiArea* area() const { return m_area; }
    Atomo* atomo() const;
    frmSplash* splash() const;
    QTimer* reloj() const { return m_reloj; }
    // Non-zero when the start-up failed and the program must end with that status.
    int codigoSalida() const { return m_codigoSalida; }

    // PuertoInterfaz.
    RespuestaMensaje muestraMensaje(const QString& texto, const QString& titulo, IconoMensaje icono,
                                    BotonesMensaje botones) override;
    void ponPanel3(const QString& texto) override;
    QString panel3() const override;
    void ponCursorOcupado(bool ocupado) override;
    std::optional<QString> dialogoArchivo(const PeticionDialogo& peticion) override;
    std::optional<IntervaloDibujo> MinMax(EstadoWorkbench& estado) override;
    HijaActiva hijaActiva() override;
    QString captionPrincipal() const override { return windowTitle(); }

    // FabricaVentanasResultados.
    VentanaResultados* creaVentanaResultados() override;

    // PuertoCargaPrincipal.
    void muestraSplash() override;
    void cargaVentana() override;

    // AnfitrionDibujo.
    void agregaDibujo(Dibujo* ventana) override;
    void ponPanel4(const QString& texto) override;
    void aplicaMenusDibujo(const MenusDibujo& menus) override;

    // The hidden arrangement popup for a subshell of that kind holding `electrones`
    // (1..capacity), popped up when the atom window asks for it.
    QMenu* menuArreglo(TipoSubcapa tipo, int electrones) const;
    // How the print commands choose their printer (the print dialog by default).
    void ponEleccionImpresora(EleccionImpresora elige) { m_eligeImpresora = std::move(elige); }
    const EleccionImpresora& eleccionImpresora() const { return m_eligeImpresora; }
    frmIdioma* editorIdiomas() const;
    frmTP* tablaPeriodica() const;

    // Commands.
    void mnuAtomo_Click();
    void mnuCalcAtomo_Click();
    void mnuCalcOrbital_Click();
    void mnuCortar_Click();
    void mnuCopiar_Click();
    void mnuPegar_Click();
    void mnuSelTodo_Click();
    void mnupredefinido_Click();
    void mnuImprimir_Click();
    void mnuFDRT_Click();
    void mnuFDRO_Click();
    void mnuFOR_Click();
    void mnuFDAOT_Click();
    void mnuFDAOP_Click();
    void mnuCambiaX_Click();
    void mnuMosaicoH_Click();
    void mnuMosaicoV_Click();
    void mnuCascada_Click();
    void mnuOrganizarIconos_Click();
    void mnuContenido_Click();
    void mnuidiomas_Click(int indice);
    void mnurestot_Click();
    // An item of an arrangement popup with a choice: its mark, then the atom window's check.
    void mnuArreglo_Click(GrupoArreglo grupo, int item);

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // What the child windows' signals switch on the frame.
    void atomoCargado(Atomo* atomo);
    void atomoDescargado();
    void muestraComandosOrbitales(bool visibles);
    void resultadosCargado();
    // Places a new results window where it does not cover the atom window.
    void colocaJuntoAlAtomo(QMdiSubWindow* w);
    void aplicaHijaActiva();
    void vaciaPanel4();
    void splashCerrado();

    void creaMenus();
    void creaMenusArreglo();
    void creaBarraEstado();
    void reflejaMenus();
    void reflejaRanura(int i);
    void reflejaMarcas();
    void reflejaArreglo(GrupoArreglo grupo);
    void conectaComandos();
    // The radial drawings: the orbital picker first when `orbital`, then the range dialog.
    void dibujoRadial(intercambio::Tarea tarea, bool orbital);
    void dibujoAngular(intercambio::Tarea tarea);
    // The atom window for the arrangement commands, created when there is none.
    Atomo* atomoParaOrganizar();
    void mosaicoHijas(bool vertical);
    Dibujo* dibujoActivo() const;
    void llenaListaVentanas();
    void creaAtomo();
    void clicPanel(int i);
    frmedit* resultadosActiva() const;
    QPlainTextEdit* textoActivo() const;

    Nucleo& m_n;
    PuertoInterfaz* m_dialogos;
    QMdiArea* m_area = nullptr;
    QHash<QString, QAction*> m_acciones;
    QList<QAction*> m_listaVentanas;
    QLabel* m_paneles[4] = {};
    QTimer* m_reloj = nullptr;
    QPointer<Atomo> m_atomo;
    QPointer<frmSplash> m_splash;
    QPointer<frmTP> m_frmTP;
    QPointer<frmIdioma> m_frmIdioma;
    // The range dialog, one for the whole run: the comparison file stays chosen.
    QPointer<quorvex::MinMax> m_minmax;
    QHash<QString, QMenu*> m_menusArreglo;  // "mnus1", "mnup3", "mnud10", ...
    EleccionImpresora m_eligeImpresora;
    std::unique_ptr<PuertoVentanaAtomo> m_puertoAtomo;
    std::unique_ptr<FabricaVentanasDibujo> m_dibujos;
    bool m_cerrando = false;
    int m_codigoSalida = 0;
};

}  // namespace quorvex
