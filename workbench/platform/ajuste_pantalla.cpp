#include "ajuste_pantalla.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QEvent>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QResizeEvent>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include "escala_twips.h"

namespace quorvex {

namespace {

// The caption and border of a common desktop, in twips, before a window is framed.
constexpr int kAnchoMarco = 100;
constexpr int kAltoMarco = 405;

const QString kNombreGuarda = QStringLiteral("guardaEnPantalla");
const QString kNombreVista = QStringLiteral("vistaEnPantalla");

bool sinMarco(const QWidget* v) {
    const Qt::WindowType tipo = v->windowType();
    return (v->windowFlags() & Qt::FramelessWindowHint) || tipo == Qt::SplashScreen || tipo == Qt::Popup ||
           tipo == Qt::ToolTip;
}

// A window as large as the free area makes it: the window manager's choice, not ours.
bool ocupaLaPantalla(const QWidget* v) { return v->isMaximized() || v->isFullScreen() || v->isMinimized(); }

// The frame, caption included, that the window will have at its present place.
QRect marcoCompleto(const QWidget* v) { return {v->frameGeometry().topLeft(), v->size() + marcoVentana(v)}; }

// The scrolled view that holds a window's controls where they need more room than the
// screen gives: it asks for their size, no more than the room there is.
class VistaEnPantalla : public QScrollArea {
public:
    VistaEnPantalla(QWidget* padre, QSize sitio) : QScrollArea(padre), m_sitio(sitio) {
        setObjectName(kNombreVista);
        setFrameShape(QFrame::NoFrame);
        setWidgetResizable(true);
    }
    QSize sizeHint() const override { return acotado(widget() ? widget()->sizeHint() : QSize()); }
    QSize minimumSizeHint() const override { return acotado(widget() ? widget()->minimumSizeHint() : QSize()); }

private:
    // Room for a scroll bar along each side that will need one.
    QSize acotado(QSize t) const {
        const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        const QSize conBarras(t.width() + (t.height() > m_sitio.height() ? barra : 0),
                              t.height() + (t.width() > m_sitio.width() ? barra : 0));
        return conBarras.boundedTo(m_sitio);
    }

    QSize m_sitio;
};

// The controls of a scrolled view keep the height they ask for, at the top of the view, and
// their window follows them, up to the room there is: a dialog that shows more or fewer
// controls (its options shown or hidden) grows or shrinks with them.
class AltoDelContenido : public QObject {
public:
    AltoDelContenido(QWidget* ventana, QWidget* lienzo, QSize sitio)
        : QObject(lienzo), m_ventana(ventana), m_lienzo(lienzo), m_sitio(sitio) {
        lienzo->installEventFilter(this);
    }
    void ajusta() {
        m_lienzo->setMaximumHeight(m_lienzo->sizeHint().height());
        const int alto = std::min(m_ventana->sizeHint().height(), m_sitio.height());
        if (alto != m_ventana->height()) m_ventana->resize(m_ventana->width(), alto);
    }

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (objeto == m_lienzo && evento->type() == QEvent::LayoutRequest)
            QTimer::singleShot(0, this, &AltoDelContenido::ajusta);
        return false;
    }

private:
    QWidget* m_ventana;
    QWidget* m_lienzo;
    QSize m_sitio;
};

// Moves the controls of a dialog's layout into a scrolled view that fills the dialog; the
// rows of dialog buttons stay below the view, always in sight. `sitio` is the room for
// the dialog's inside.
void envuelveEnVista(QWidget* v, QSize sitio) {
    QLayout* controles = v->layout();
    if (!controles || v->findChild<QWidget*>(kNombreVista, Qt::FindDirectChildrenOnly)) return;
    QList<QDialogButtonBox*> botones;
    for (int i = 0; i < controles->count(); ++i)
        if (auto* caja = qobject_cast<QDialogButtonBox*>(controles->itemAt(i)->widget())) botones.append(caja);
    for (QDialogButtonBox* caja : botones) controles->removeWidget(caja);
    const QMargins margenes = controles->contentsMargins();

    int altoBotones = 0;
    for (const QDialogButtonBox* caja : botones) altoBotones += caja->sizeHint().height() + margenes.bottom();
    auto* vista = new VistaEnPantalla(v, sitio - QSize(0, altoBotones));
    auto* lienzo = new QWidget;
    // The layout leaves the dialog with every control it places.
    lienzo->setLayout(controles);
    vista->setWidget(lienzo);
    v->setMinimumSize(0, 0);
    v->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    auto* todo = new QVBoxLayout(v);
    todo->setContentsMargins(0, 0, 0, 0);
    todo->setSpacing(0);
    todo->addWidget(vista, 1);
    for (QDialogButtonBox* caja : botones) {
        auto* pie = new QVBoxLayout;
        pie->setContentsMargins(margenes.left(), margenes.bottom(), margenes.right(), margenes.bottom());
        pie->addWidget(caja);
        todo->addLayout(pie);
    }
    vista->show();
    lienzo->show();
    todo->activate();
    (new AltoDelContenido(v, lienzo, sitio))->ajusta();
    // As wide as the controls ask, so that only the height scrolls where the width fits.
    v->resize(std::max(v->width(), v->sizeHint().width()), v->height());
}

// Gives windows without a guard of their own the plain rule when they are first shown.
class VigilanteAplicacion : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::Show || !objeto->isWidgetType()) return false;
        auto* v = static_cast<QWidget*>(objeto);
        const Qt::WindowType tipo = v->windowType();
        if (!v->isWindow() || (tipo != Qt::Window && tipo != Qt::Dialog && tipo != Qt::SplashScreen)) return false;
        if (v->findChild<QObject*>(kNombreGuarda, Qt::FindDirectChildrenOnly)) return false;
        // This show reaches the new guard through the application, not through its own filter.
        (new GuardaEnPantalla(v))->alMostrarse();
        return false;
    }
};

}  // namespace

QSize marcoVentana(const QWidget* ventana) {
    if (sinMarco(ventana)) return {0, 0};
    const QSize minimo(enPixeles(ventana, kAnchoMarco), enPixeles(ventana, kAltoMarco));
    return ventana->isVisible() ? (ventana->frameGeometry().size() - ventana->size()).expandedTo(minimo) : minimo;
}

QRect areaLibre(const QWidget* ventana) {
    const QScreen* pantalla = ventana->screen();
    if (!pantalla) pantalla = QGuiApplication::primaryScreen();
    return pantalla ? pantalla->availableGeometry() : QRect();
}

void colocaEnPantalla(QWidget* ventana, const QRect& libre) {
    QRect g = marcoCompleto(ventana);
    g.moveRight(std::min(g.right(), libre.right()));
    g.moveBottom(std::min(g.bottom(), libre.bottom()));
    g.moveLeft(std::max(g.left(), libre.left()));
    g.moveTop(std::max(g.top(), libre.top()));
    if (g.topLeft() != ventana->frameGeometry().topLeft()) ventana->move(g.topLeft());
}

void ajustaVentanaAPantalla(QWidget* ventana) {
    const QRect libre = areaLibre(ventana);
    if (libre.isEmpty() || ocupaLaPantalla(ventana)) return;
    const QSize sitio = libre.size() - marcoVentana(ventana);
    const QSize minimo = ventana->minimumSizeHint().expandedTo(ventana->minimumSize());
    const bool dialogoConControles = qobject_cast<QDialog*>(ventana) && !qobject_cast<QMessageBox*>(ventana);
    if ((minimo.width() > sitio.width() || minimo.height() > sitio.height()) && dialogoConControles) {
        envuelveEnVista(ventana, sitio);
        if (QLayout* l = ventana->layout()) l->activate();
    }
    if (ventana->width() > sitio.width() || ventana->height() > sitio.height())
        ventana->resize(ventana->size().boundedTo(sitio));
    if (ventana->isVisible()) colocaEnPantalla(ventana, libre);
}

GuardaEnPantalla::GuardaEnPantalla(QWidget* ventana, std::function<void()> ajusta)
    : QObject(ventana), m_ventana(ventana), m_ajusta(std::move(ajusta)) {
    setObjectName(kNombreGuarda);
    if (!m_ajusta) m_ajusta = [ventana] { ajustaVentanaAPantalla(ventana); };
    ventana->installEventFilter(this);
}

void GuardaEnPantalla::alMostrarse() {
    m_vigilaMarco = true;
    compruebaEnPantalla();
}

bool GuardaEnPantalla::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto != m_ventana) return false;
    if (evento->type() == QEvent::Show) {
        alMostrarse();
        return false;
    }
    // A window's size and place, once shown, are the user's; a dialog's are its program's
    // too (more options shown, a longer text), and are checked again.
    if (!m_ventana->isVisible() || !qobject_cast<const QDialog*>(m_ventana)) return false;
    if (evento->type() == QEvent::Resize) {
        const auto* r = static_cast<const QResizeEvent*>(evento);
        if (r->oldSize().isValid() &&
            (r->size().width() > r->oldSize().width() || r->size().height() > r->oldSize().height()))
            m_vigilaMarco = true;
    }
    // The frame's size comes with the move that puts the window in it; it is checked once
    // the move has been taken in.
    if ((evento->type() == QEvent::Move || evento->type() == QEvent::Resize) && m_vigilaMarco)
        QTimer::singleShot(0, this, &GuardaEnPantalla::compruebaEnPantalla);
    return false;
}

void GuardaEnPantalla::compruebaEnPantalla() {
    if (!m_vigilaMarco || !m_ventana->isVisible() || ocupaLaPantalla(m_ventana)) return;
    if (m_ventana->frameGeometry() != m_ventana->geometry()) m_vigilaMarco = false;
    const QRect libre = areaLibre(m_ventana);
    if (!libre.isEmpty() && !libre.contains(marcoCompleto(m_ventana))) m_ajusta();
}

void vigilaVentanasEnPantalla() {
    static QPointer<VigilanteAplicacion> vigilante;
    if (vigilante || !qApp) return;
    vigilante = new VigilanteAplicacion(qApp);
    qApp->installEventFilter(vigilante);
}

}  // namespace quorvex
