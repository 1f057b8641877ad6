/*
 * Connects the core's ports to the main window and to Qt's dialogs. PuertosMDI owns one adapter
 * per port; conecta writes their addresses into the core's PuertosNucleo, and from then on calls
 * through those ports reach the MDI window. If InterfazMDI was given another PuertoInterfaz,
 * messages, file choices and the range dialog go to that one, while the panel, the cursor and the
 * active child still use the main window. The destructor of PuertosMDI takes its addresses out
 * again, so the PuertosNucleo must outlive it.
 */
#include "puertos_mdi.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>

#include "ajuste_pantalla.h"
#include "atomo.h"
#include "caja_numerica.h"
#include "frmedit.h"
#include "minmax.h"
#include "ventana_principal.h"

namespace quorvex {

InterfazMDI::InterfazMDI(MDI& mdi, PuertoInterfaz* dialogos) : m_mdi(mdi), m_dialogos(dialogos) {}

// The range dialog answers through this port: it goes first.
InterfazMDI::~InterfazMDI() { delete m_minmax; }

RespuestaMensaje InterfazMDI::muestraMensaje(const QString& texto, const QString& titulo, IconoMensaje icono,
                                             BotonesMensaje botones) {
    if (m_dialogos) return m_dialogos->muestraMensaje(texto, titulo, icono, botones);
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (icono) {
        case IconoMensaje::informacion: icon = QMessageBox::Information; break;
        case IconoMensaje::error: icon = QMessageBox::Critical; break;
        case IconoMensaje::exclamacion: icon = QMessageBox::Warning; break;
        case IconoMensaje::ninguno: break;
    }
    QMessageBox::StandardButtons b = QMessageBox::Ok;
    const bool siNo = botones == BotonesMensaje::siNo || botones == BotonesMensaje::siNoPorDefectoNo;
    if (siNo) b = QMessageBox::Yes | QMessageBox::No;
    if (botones == BotonesMensaje::siNoCancelar) b = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    // Without a visible main window, as during start, the box has no parent and stands on its own.
    QMessageBox caja(icon, titulo, texto, b, m_mdi.isVisible() ? &m_mdi : nullptr);
    // Enter then answers no, so a yes has to be chosen on purpose.
    if (botones == BotonesMensaje::siNoPorDefectoNo) caja.setDefaultButton(QMessageBox::No);
    switch (caja.exec()) {
        case QMessageBox::Yes: return RespuestaMensaje::si;
        case QMessageBox::No: return RespuestaMensaje::no;
        case QMessageBox::Cancel: return RespuestaMensaje::cancelar;
        // Ok ends here and gives aceptar. For a box with a question, an unexpected result counts
        // as its most cautious answer: no, or cancelar where that is offered.
        default:
            if (siNo) return RespuestaMensaje::no;
            return botones == BotonesMensaje::siNoCancelar ? RespuestaMensaje::cancelar : RespuestaMensaje::aceptar;
    }
}

void InterfazMDI::ponPanel3(const QString& texto) {
    m_mdi.panel(3)->setText(texto);
    // Shown during the blocking run, without processing other events.
    m_mdi.panel(3)->repaint();
}

QString InterfazMDI::panel3() const { return m_mdi.panel(3)->text(); }

// Qt keeps override cursors on a stack, so every call with true needs one with false, or the wait
// cursor stays.
void InterfazMDI::ponCursorOcupado(bool ocupado) {
    if (ocupado)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

std::optional<QString> InterfazMDI::dialogoArchivo(const PeticionDialogo& p) {
    if (m_dialogos) return m_dialogos->dialogoArchivo(p);
    QFileDialog d(&m_mdi, p.titulo, p.carpetaInicial);
    QStringList filtros;
    for (const EntradaFiltro& f : p.filtros) {
        // "*.*" would hide files without an extension, such as "Dat".
        QString etiqueta = f.etiqueta;
        etiqueta.replace(QStringLiteral("*.*"), QStringLiteral("*"));
        // Qt takes the pattern from the parentheses: a label "Textos" with the pattern "*.txt"
        // becomes "Textos (*.txt)", and a label that already has a parenthesis is left as it is.
        if (!etiqueta.contains(QLatin1Char('('))) etiqueta += QStringLiteral(" (") + f.patron + QLatin1Char(')');
        filtros.append(etiqueta);
    }
    d.setNameFilters(filtros);
    if (p.tipo == TipoDialogo::abrir) {
        d.setAcceptMode(QFileDialog::AcceptOpen);
        d.setFileMode(QFileDialog::ExistingFile);
    } else {
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.setFileMode(QFileDialog::AnyFile);
        // Qt adds this extension when the typed name has none.
        d.setDefaultSuffix(p.extension);
    }
    if (d.exec() != QDialog::Accepted || d.selectedFiles().isEmpty()) return std::nullopt;
    return d.selectedFiles().constFirst();
}

std::optional<IntervaloDibujo> InterfazMDI::MinMax(EstadoWorkbench& estado) {
    if (m_dialogos) return m_dialogos->MinMax(estado);
    // The dialog is built at the first request and then reused, so it stays tied to the estado of
    // that first call.
    if (!m_minmax) m_minmax = new quorvex::MinMax(estado, *this, &m_mdi);
    return m_minmax->muestra();
}

HijaActiva InterfazMDI::hijaActiva() {
    HijaActiva h;
    h.resultados = m_mdi.resultadosActiva();
    h.dibujo = m_mdi.dibujoActivo();
    return h;
}

QString InterfazMDI::captionPrincipal() const { return m_mdi.windowTitle(); }

VentanaResultados* ResultadosMDI::creaVentanaResultados() { return m_mdi.creaVentanaResultados(); }

bool AtomoMDI::estaAbierta() const { return m_mdi.atomo() != nullptr; }

void AtomoMDI::abre() {
    // Opening goes through the menu's own handler, so a request from the core takes the same path
    // as the user's; an open window is left alone.
    if (!m_mdi.atomo()) m_mdi.mnuAtomo_Click();
}

// This and the setters below do nothing while no atom window is open. Each asks the main window
// for the pointer again instead of keeping it, since the window may have been closed between two
// calls.
void AtomoMDI::eligeMetodo(int opcion) {
    if (Atomo* a = m_mdi.atomo()) a->eligeMetodo(opcion);
}

void AtomoMDI::eligeUnidad(int opcion) {
    if (Atomo* a = m_mdi.atomo()) a->eligeUnidad(opcion);
}

void AtomoMDI::ponCajaZ(const QString& texto) {
    if (Atomo* a = m_mdi.atomo()) a->cajaZ()->setText(texto);
}

void AtomoMDI::ponCaja(int subcapa, const QString& texto) {
    if (Atomo* a = m_mdi.atomo()) a->caja(subcapa)->setText(texto);
}

void AtomoMDI::ponEtiquetaCarga(const QString& texto) {
    if (Atomo* a = m_mdi.atomo()) a->ponEtiquetaCarga(texto);
}

void AtomoMDI::ponCaption(const QString& caption) {
    if (Atomo* a = m_mdi.atomo()) a->setWindowTitle(caption);
}

void CargaMDI::muestraSplash() { m_mdi.muestraSplash(); }

void CargaMDI::cargaVentana() { m_mdi.cargaVentana(); }

// m_dibujos receives m_interfaz, so m_interfaz has to stay declared before it: members are
// initialised in declaration order and destroyed in reverse.
PuertosMDI::PuertosMDI(MDI& mdi, EstadoWorkbench& estado, PuertoInterfaz* dialogos)
    : m_interfaz(mdi, dialogos), m_resultados(mdi), m_atomo(mdi), m_carga(mdi), m_dibujos(estado, m_interfaz, mdi),
      m_progreso(mdi) {
    // Every window and dialog the workbench shows, Qt's file and print dialogs included,
    // lies whole on its screen.
    vigilaVentanasEnPantalla();
}

PuertosMDI::~PuertosMDI() {
    // Still null when conecta was never called, and then there is nothing to undo.
    if (!m_conectados) return;
    // Ports left pointing at these adapters would outlive them.
    PuertosNucleo& p = *m_conectados;
    // Each port is cleared only if it still points at this object's adapter; one that has been
    // redirected elsewhere in the meantime keeps its new target.
    if (p.ui == &m_interfaz) p.ui = nullptr;
    if (p.resultados == &m_resultados) p.resultados = nullptr;
    if (p.atomo == &m_atomo) p.atomo = nullptr;
    if (p.ventanaPrincipal == &m_carga) p.ventanaPrincipal = nullptr;
    if (p.dibujos == &m_dibujos) p.dibujos = nullptr;
    if (p.progreso == &m_progreso) p.progreso = nullptr;
}

void PuertosMDI::conecta(PuertosNucleo& p) {
    // Only one set of ports is remembered, and it is the one the destructor clears.
    m_conectados = &p;
    p.ui = &m_interfaz;
    p.resultados = &m_resultados;
    p.atomo = &m_atomo;
    p.ventanaPrincipal = &m_carga;
    p.dibujos = &m_dibujos;
    p.progreso = &m_progreso;
}

}  // namespace quorvex
