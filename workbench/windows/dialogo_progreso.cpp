#include "dialogo_progreso.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

namespace quorvex {

namespace {

// What is happening, the elapsed time, the ceiling.
constexpr int kLineas = 3;

// The events by which the user acts on a window.
bool esEntradaDelUsuario(QEvent::Type tipo) {
    switch (tipo) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
        case QEvent::NonClientAreaMouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TabletMove:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::InputMethod: return true;
        default: return false;
    }
}

}  // namespace

DialogoProgresoVentana::DialogoProgresoVentana(QWidget* padre, const QString& titulo, const QString& cancelar)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint),
      m_cancelar(new QPushButton(cancelar, this)) {
    setWindowTitle(titulo);
    setObjectName(QStringLiteral("dialogoProgreso"));
    auto* columna = new QVBoxLayout(this);
    // A size of its own, which the user cannot change: window managers that draw a
    // maximise button whatever a window asks for then leave it off.
    columna->setSizeConstraint(QLayout::SetFixedSize);
    for (int i = 0; i < kLineas; ++i) {
        auto* linea = new QLabel(this);
        linea->setWordWrap(true);
        // A steady width: a longer text takes more lines, the dialog does not jump sideways.
        linea->setFixedWidth(fontMetrics().averageCharWidth() * 48);
        columna->addWidget(linea);
        m_lineas.append(linea);
    }
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(m_cancelar);
    columna->addLayout(botones);
    connect(m_cancelar, &QPushButton::clicked, this, &DialogoProgresoVentana::reject);
}

void DialogoProgresoVentana::ponLineas(const QStringList& lineas) {
    for (int i = 0; i < m_lineas.size(); ++i) {
        const QString texto = lineas.value(i);
        m_lineas[i]->setText(texto);
        m_lineas[i]->setVisible(!texto.isEmpty());
    }
}

void DialogoProgresoVentana::changeEvent(QEvent* evento) {
    QDialog::changeEvent(evento);
    // Minimising the dialog of a run would take the whole workbench with it (window
    // managers minimise a dialog together with its main window), leaving a run nobody can
    // see or cancel: the dialog comes straight back.
    if (evento->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)) {
        QTimer::singleShot(0, this, [this] {
            if (!(windowState() & Qt::WindowMinimized)) return;
            setWindowState(windowState() & ~Qt::WindowMinimized);
            show();
            raise();
            activateWindow();
        });
    }
}

void DialogoProgresoVentana::showEvent(QShowEvent* evento) {
    qApp->installEventFilter(this);
    QDialog::showEvent(evento);
}

void DialogoProgresoVentana::hideEvent(QHideEvent* evento) {
    qApp->removeEventFilter(this);
    QDialog::hideEvent(evento);
}

bool DialogoProgresoVentana::eventFilter(QObject* objeto, QEvent* evento) {
    if (!esEntradaDelUsuario(evento->type())) return false;
    // Input reaches a window's widgets through the window: judged at the widget.
    if (qobject_cast<QWindow*>(objeto)) return false;
    const auto* widget = qobject_cast<QWidget*>(objeto);
    // A shortcut goes to an action or a shortcut object of another window.
    if (!widget) return true;
    const QWidget* ventana = widget->window();
    return ventana != this && !ventana->isModal();
}

void DialogoProgresoVentana::reject() {
    m_cancelado = true;
    m_cancelar->setEnabled(false);
}

std::unique_ptr<DialogoProgreso> ProgresoMDI::abreProgreso(const QString& titulo, const QString& cancelar) {
    auto dialogo = std::make_unique<DialogoProgresoVentana>(m_padre.isVisible() ? &m_padre : nullptr, titulo, cancelar);
    dialogo->show();
    return dialogo;
}

}  // namespace quorvex
