/*
 * Shows one editable text above two buttons and decides whether closing it needs a question. The
 * constructor builds everything inside an inner widget, whose resize events come back through
 * eventFilter to Form_Resize. The opener then calls ponTexto, whose first text counts as the
 * unmodified state; a later change marks the text as modified. Each change is also copied to
 * estado.textoResultados, a field that all results windows share. A close runs closeEvent, then
 * admiteCierre, then preguntaCierre, and ventanaCerrada is emitted only if they agree.
 */
#include "frmedit.h"

#include <QCloseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QtMath>

#include "caja_numerica.h"
#include "documentos.h"
#include "escala_twips.h"

namespace quorvex {

namespace {

// Design measures in twips, turned into pixels by enPixeles. The buttons are 1095 wide, so btprint
// ends at 9825, 165 before btdaceptar, which ends at 11085, 135 short of the design width.
constexpr double kAltoBoton = 375;
constexpr double kAnchoDiseno = 11220, kAltoDiseno = 6810;
constexpr double kIzquierdaAceptar = 9990, kIzquierdaImprimir = 8730, kArribaBotones = 6255;
// Room left of the buttons in the narrowest window.
constexpr double kMargenMinimo = 120;
// Lines of text a window shows at its smallest.
constexpr int kLineasMinimas = 2;

// The widget has no layout to derive a size from, so it reports the design size as its preferred
// one.
class InteriorResultados : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override { return {enPixeles(this, kAnchoDiseno), enPixeles(this, kAltoDiseno)}; }
};

}  // namespace

// The printer choice is held by reference: the caller's object must outlive the window, and a
// choice changed there applies at the next print.
frmedit::frmedit(Nucleo& n, const EleccionImpresora& impresora) : m_n(n), m_impresora(impresora) {
    setObjectName(QStringLiteral("frmedit"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_interior = new InteriorResultados(this);
    m_interior->setObjectName(QStringLiteral("interiorResultados"));
    setWidget(m_interior);

    rtxtdatos = new QPlainTextEdit(m_interior);
    rtxtdatos->setObjectName(QStringLiteral("rtxtdatos"));
    QFont letra(QStringLiteral("Courier"));
    letra.setPointSizeF(9.75);
    letra.setStyleHint(QFont::TypeWriter);
    letra.setFixedPitch(true);
    rtxtdatos->setFont(letra);
    rtxtdatos->setLineWrapMode(QPlainTextEdit::NoWrap);
    rtxtdatos->installEventFilter(new FiltroAtajosMenu(rtxtdatos));
    // Without tracking, Qt sends mouse moves only while a button is held. The moves go to the
    // viewport and not to the text widget, so the filter sits there.
    rtxtdatos->viewport()->setMouseTracking(true);
    rtxtdatos->viewport()->installEventFilter(this);

    btdaceptar = new QPushButton(m_n.mensaje(355), m_interior);
    btdaceptar->setObjectName(QStringLiteral("btdaceptar"));
    btdaceptar->setGeometry(rectEnPixeles(m_interior, kIzquierdaAceptar, kArribaBotones, 1095, kAltoBoton));
    btdaceptar->setAutoDefault(true);
    btprint = new QPushButton(m_n.mensaje(356), m_interior);
    btprint->setObjectName(QStringLiteral("btprint"));
    btprint->setGeometry(rectEnPixeles(m_interior, kIzquierdaImprimir, kArribaBotones, 1095, kAltoBoton));

    QWidget::setTabOrder(btdaceptar, btprint);
    QWidget::setTabOrder(btprint, rtxtdatos);
    m_interior->setFocusProxy(btdaceptar);

    // The window may shrink (a tiling shares out a small area) as long as both buttons stay
    // whole and a few lines of the text, which scrolls, show above them.
    const int texto = 2 * rtxtdatos->frameWidth() + rtxtdatos->horizontalScrollBar()->sizeHint().height() +
                      kLineasMinimas * rtxtdatos->fontMetrics().lineSpacing() +
                      2 * qCeil(rtxtdatos->document()->documentMargin());
    // The narrowest width is 11220 - 8730 + 120 = 2610 twips: both buttons, the space to their
    // right and the left margin. The height adds the band of two button heights that Form_Resize
    // keeps free below the text.
    m_interior->setMinimumSize(enPixeles(m_interior, kAnchoDiseno - kIzquierdaImprimir + kMargenMinimo),
                               texto + 2 * enPixeles(m_interior, kAltoBoton));

    m_interior->installEventFilter(this);
    connect(btdaceptar, &QPushButton::clicked, this, &QWidget::close);
    connect(btprint, &QPushButton::clicked, this,
            [this] { imprimeConAviso(m_n, rtxtdatos->toPlainText(), m_impresora); });
    connect(rtxtdatos, &QPlainTextEdit::textChanged, this, &frmedit::rtxtdatos_Change);
    Form_Resize();
}

QString frmedit::texto() const { return rtxtdatos->toPlainText(); }

void frmedit::ponTexto(const QString& texto) {
    if (m_contadorCambios == 0) {
        // The opener's text is the first change however many signals the widget gives.
        const QSignalBlocker bloqueo(rtxtdatos);
        rtxtdatos->setPlainText(texto);
        // With the signals blocked rtxtdatos_Change does not run, so the counter and the shared
        // text are set by hand here.
        m_contadorCambios = 1;
        m_n.estado.textoResultados = texto;
        return;
    }
    rtxtdatos->setPlainText(texto);
}

// After ponTexto has set the counter to 1, the first keystroke takes it to 2 and marks the text as
// modified. A second ponTexto has the same effect, as its signals are not blocked.
void frmedit::rtxtdatos_Change() {
    if (m_contadorCambios < 2) ++m_contadorCambios;
    m_n.estado.textoResultados = texto();
    if (m_contadorCambios > 1) m_textoModificado = true;
}

void frmedit::Form_Resize() {
    const int alto = qMax(0, m_interior->height() - 2 * enPixeles(m_interior, kAltoBoton));
    rtxtdatos->setGeometry(0, 0, m_interior->width(), alto);
    // The buttons keep their design places, and follow the bottom right corner in a window
    // smaller than its design size so that they stay in view.
    for (auto [boton, izquierda] : {std::pair{btdaceptar, kIzquierdaAceptar}, std::pair{btprint, kIzquierdaImprimir}}) {
        // The distance to the right edge is kept once space runs short: at a width of 5000 twips
        // btdaceptar goes to min(9990, 5000 - 1230) = 3770.
        const int x = std::min(enPixeles(m_interior, izquierda),
                               m_interior->width() - enPixeles(m_interior, kAnchoDiseno - izquierda));
        const int y = std::min(enPixeles(m_interior, kArribaBotones),
                               m_interior->height() - enPixeles(m_interior, kAltoDiseno - kArribaBotones));
        boton->move(std::max(0, x), std::max(0, y));
    }
}

bool frmedit::preguntaCierre() {
    if (!m_textoModificado) return true;
    const QString pregunta = m_n.mensaje(171) + QLatin1Char(' ') + windowTitle() + QLatin1Char('?');
    const RespuestaMensaje r = m_n.ui().muestraMensaje(pregunta, QStringLiteral("Quorvex"), IconoMensaje::exclamacion,
                                                       BotonesMensaje::siNoCancelar);
    if (r == RespuestaMensaje::si) {
        // Another results window may have overwritten the shared text since this one last changed,
        // so it is refreshed before saving. A save that does not end as written keeps the window
        // open.
        m_n.estado.textoResultados = texto();
        return guardar_resultados_como(m_n, this) == ResultadoGuardado::escrito;
    }
    return r == RespuestaMensaje::no;
}

void frmedit::closeEvent(QCloseEvent* evento) {
    if (!admiteCierre(evento)) return;
    // Set before the base handler and the signal, so that code reached from either already sees
    // cerrada() as true.
    m_cerrada = true;
    QMdiSubWindow::closeEvent(evento);
    emit ventanaCerrada();
}

bool frmedit::eventFilter(QObject* objeto, QEvent* evento) {
    if (!rtxtdatos) return QMdiSubWindow::eventFilter(objeto, evento);  // still being built
    if (objeto == m_interior && evento->type() == QEvent::Resize) Form_Resize();
    if (objeto == rtxtdatos->viewport() && evento->type() == QEvent::MouseMove) emit ratonMovido();
    return QMdiSubWindow::eventFilter(objeto, evento);
}

}  // namespace quorvex
