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

// The clock's text: hours without a leading zero, 24-hour, two-digit minutes.
QString textoReloj(const QTime& hora);

// The places of `n` windows tiled over `area`: side by side when `vertical`, else one
// above the other; the last window takes what the division leaves.
QList<QRect> mosaico(const QRect& area, int n, bool vertical);
// The places of windows with these minimum sizes, in order. Side by side (`vertical`) or
// one above the other when every window fits its strip; else in as few rows of windows
// side by side (`vertical`), or columns of windows one above the other, as give each window
// at least its minimum, the first rows or columns holding one window more where they are
// not even. Where no such arrangement fits, a grid of equal cells, each as large as the
// largest minimum, with as many cells across (one above the other) or down (`vertical`,
// side by side) as the area holds, running on past its edge, where the area scrolls.
QList<QRect> mosaicoConMinimos(const QRect& area, const QList<QSize>& minimos, bool vertical);

// The caption of an arrangement item: "¡" for an alpha electron, "!" right after it for
// the beta one in the same orbital, orbitals two blanks apart, empty orbitals left out.
QString captionArreglo(TipoSubcapa tipo, int electrones, int item);

// The main frame window `MDI`: menu tree, status bar and clock, and the child windows it
// creates and connects. The core reaches it through the adapters of puertos_mdi.h, and its
// commands ask the user (messages, the range dialog) through the core's ports they wire.
class MDI : public QMainWindow, public AnfitrionDibujo {
    Q_OBJECT
public:
    explicit MDI(Nucleo& n);
    ~MDI() override;

    QAction* accion(const QString& nombre) const { return m_acciones.value(nombre); }
    QLabel* panel(int i) const { return m_paneles[i - 1]; }
    Atomo* atomo() const;
    // Non-zero when the start-up failed and the program must end with that status.
    int codigoSalida() const { return m_codigoSalida; }
    // The active results window, when it is still open, and the active drawing window.
    frmedit* resultadosActiva() const;
    Dibujo* dibujoActivo() const;

    // A new results window, placed beside the atom window.
    frmedit* creaVentanaResultados();
    // The start-up screen; a failed start-up sets codigoSalida() instead.
    void muestraSplash();
    // The window's own part of its load: maximise, captions, hidden menus, status bar.
    void cargaVentana();

    // AnfitrionDibujo.
    void agregaDibujo(Dibujo* ventana) override;
    void ponPanel4(const QString& texto) override;
    void aplicaMenusDibujo(const MenusDibujo& menus) override;

    // The hidden arrangement popup for a subshell of that kind holding `electrones`
    // (1..capacity), popped up when the atom window asks for it.
    QMenu* menuArreglo(TipoSubcapa tipo, int electrones) const;
    // How the print commands choose their printer (the print dialog by default).
    void ponEleccionImpresora(EleccionImpresora elige) { m_eligeImpresora = std::move(elige); }

    // Commands.
    void mnuAtomo_Click();
    void mnuMosaicoH_Click();
    void mnuMosaicoV_Click();
    void mnuCascada_Click();
    void mnuidiomas_Click(int indice);
    // An item of an arrangement popup with a choice: its mark, then the atom window's check.
    void mnuArreglo_Click(GrupoArreglo grupo, int item);

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    // One item of the menu tree and its command: its parent (nullptr for a top menu), key,
    // shortcut and start state. A key of 0 marks a separator; a submenu has no command.
    struct ItemMenu {
        const char* nombre;
        const char* padre;
        int clave;
        const char* atajo;
        bool deshabilitado;
        bool submenu;
        void (MDI::*comando)();
    };
    static const ItemMenu kMenus[];

    void mnupredefinido_Click();
    void mnuAbrir_Click();
    void mnuGuardar_Click();
    void mnuGuardarComo_Click();
    void mnuAbrirResult_Click();
    void mnuGuardarResultComo_Click();
    void mnuAbrirDibujo_Click();
    void mnuGuardarDibComo_Click();
    void mnuExpoDib_Click();
    void mnuImprimir_Click();
    void mnuSalir_Click();
    void mnuCortar_Click();
    void mnuCopiar_Click();
    void mnuPegar_Click();
    void mnuSelTodo_Click();
    void mnuCambiaX_Click();
    void mnuCopiarDib_Click();
    void mnuCalcAtomo_Click();
    void mnuCalcOrbital_Click();
    void mnuFDRT_Click();
    void mnuFDRO_Click();
    void mnuFOR_Click();
    void mnuFDAOT_Click();
    void mnuFDAOP_Click();
    // A print-option item inverts its own mark, nothing else.
    template <MarcaImpresion marca>
    void mnuMarca_Click();
    void mnuOrganizarIconos_Click();
    void mnuprogram_Click();
    void mnuContenido_Click();
    void mnuAcercaDe_Click();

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
    // Closes the frame once the calculation that a close request stopped has unwound.
    void cierraTrasCalculo();

    void creaMenus();
    void creaMenusArreglo();
    void creaBarraEstado();
    void reflejaMenus();
    void reflejaRanura(int i);
    void reflejaMarcas();
    void reflejaArreglo(GrupoArreglo grupo);
    // The radial drawings: the orbital picker first when `orbital`, then the range dialog.
    void dibujoRadial(intercambio::Tarea tarea, bool orbital);
    void dibujoAngular(intercambio::Tarea tarea);
    // The atom window for the arrangement commands, created when there is none.
    Atomo* atomoParaOrganizar();
    void mosaicoHijas(bool vertical);
    void llenaListaVentanas();
    void creaAtomo();
    void clicPanel(int i);
    QPlainTextEdit* textoActivo() const;

    Nucleo& m_n;
    QMdiArea* m_area = nullptr;
    QHash<QString, QAction*> m_acciones;
    QList<QAction*> m_listaVentanas;
    QLabel* m_paneles[4] = {};
    QTimer* m_reloj = nullptr;
    QPointer<Atomo> m_atomo;
    QPointer<frmSplash> m_splash;
    QPointer<frmTP> m_frmTP;
    QPointer<frmIdioma> m_frmIdioma;
    QHash<QString, QMenu*> m_menusArreglo;  // "mnus1", "mnup3", "mnud10", ...
    EleccionImpresora m_eligeImpresora;
    bool m_cerrando = false;
    bool m_saliendoTrasCalculo = false;  // the user chose to stop the run and exit
    int m_codigoSalida = 0;
};

}  // namespace quorvex
