#include "dialogo_progreso.h"

#include <algorithm>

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

void DialogoProgresoVentana::reject() {
    m_cancelado = true;
    m_cancelar->setEnabled(false);
}

BloqueoVentanas::BloqueoVentanas() {
    for (QWidget* ventana : QApplication::topLevelWidgets()) m_ventanas.append(ventana);
    qApp->installEventFilter(this);
    connect(qApp, &QGuiApplication::focusWindowChanged, this, &BloqueoVentanas::ventanaActiva);
}

BloqueoVentanas::~BloqueoVentanas() { qApp->removeEventFilter(this); }

bool BloqueoVentanas::bloqueada(const QWidget* ventana) const {
    return std::any_of(m_ventanas.cbegin(), m_ventanas.cend(),
                       [ventana](const QPointer<QWidget>& w) { return w == ventana; });
}

bool BloqueoVentanas::eventFilter(QObject* objeto, QEvent* evento) {
    if (!esEntradaDelUsuario(evento->type())) return false;
    // Input reaches a window's widgets through the window: judged at the widget.
    if (qobject_cast<QWindow*>(objeto)) return false;
    const auto* widget = qobject_cast<QWidget*>(objeto);
    // A shortcut goes to an action or a shortcut object of another window.
    if (!widget) return true;
    return bloqueada(widget->window());
}

void BloqueoVentanas::ventanaActiva(QWindow* ventana) {
    if (!ventana) return;
    const bool deLasBloqueadas =
        std::any_of(m_ventanas.cbegin(), m_ventanas.cend(),
                    [ventana](const QPointer<QWidget>& w) { return w && w->windowHandle() == ventana; });
    if (!deLasBloqueadas) return;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialogo = qobject_cast<DialogoProgresoVentana*>(w);
        if (!dialogo || !dialogo->isVisible() || bloqueada(dialogo)) continue;
        // After the window system has finished activating the other window.
        QTimer::singleShot(0, dialogo, [dialogo] {
            dialogo->raise();
            dialogo->activateWindow();
        });
        return;
    }
}

std::unique_ptr<BloqueoEntrada> ProgresoMDI::bloqueaEntrada() { return std::make_unique<BloqueoVentanas>(); }

std::unique_ptr<DialogoProgreso> ProgresoMDI::abreProgreso(const QString& titulo, const QString& cancelar) {
    // A dialog under a modal one could be neither clicked nor reached by the keyboard.
    QWidget* sobre = QApplication::activeModalWidget();
    if (!sobre && m_padre.isVisible()) sobre = &m_padre;
    auto dialogo = std::make_unique<DialogoProgresoVentana>(sobre, titulo, cancelar);
    dialogo->show();
    dialogo->raise();
    dialogo->activateWindow();
    return dialogo;
}

}  // namespace quorvex
