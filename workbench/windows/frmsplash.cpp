/*
 * Shows a borderless start window while the program loads, then closes itself and announces it.
 * The constructor lays out empty, named labels at design positions; Form_Load runs cargaSplash,
 * starts the timer, fills the labels by name and lets ajustaATextos enlarge the window where a
 * text does not fit. The fifth timer tick and a mouse press both end in fraMainFrame_Click, which
 * emits cerrado once. If cargaSplash fails, Form_Load returns its code with the timer stopped and
 * the labels unfilled, so the caller has to act on it.
 */
#include "frmsplash.h"

#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>

#include "arranque.h"
#include "escala_twips.h"

namespace quorvex {

namespace {

// With the 1000 ms interval set in Form_Load the window stays for about five seconds.
constexpr int kTicksCierre = 5;

// The picture strip: a nucleus and three electron orbits.
QPixmap dibujoAtomo(QSize tamano, bool pequeno) {
    QPixmap p(tamano);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fondo(0, 0, 0, tamano.height());
    fondo.setColorAt(0, QColor(16, 40, 96));
    fondo.setColorAt(1, QColor(64, 120, 192));
    // A new pixmap has undefined contents, so the background must cover all of it before the
    // drawing starts.
    g.fillRect(p.rect(), pequeno ? QBrush(QColor(230, 236, 246)) : QBrush(fondo));
    const QPointF centro(tamano.width() / 2.0, tamano.height() / 2.0);
    // The shorter side sets the scale, so the orbits fit in tall strips too: 200 by 300 pixels
    // give r = 84 and ellipses with half axes of 84 and 29.4.
    const double r = std::min(tamano.width(), tamano.height()) * 0.42;
    g.setPen(QPen(pequeno ? QColor(32, 64, 128) : QColor(220, 230, 255), pequeno ? 1.5 : 2.5));
    for (int i = 0; i < 3; ++i) {
        // Saving and restoring makes each turn start from the unrotated painter, giving 0, 60 and
        // 120 degrees; without it the shifts to the centre would add up as well.
        g.save();
        g.translate(centro);
        g.rotate(60.0 * i);
        g.drawEllipse(QPointF(0, 0), r, r * 0.35);
        g.restore();
    }
    g.setBrush(QColor(240, 160, 40));
    g.setPen(Qt::NoPen);
    g.drawEllipse(centro, r * 0.12, r * 0.12);
    return p;
}

}  // namespace

frmSplash::frmSplash(Nucleo& n) : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), m_n(n) {
    setObjectName(QStringLiteral("frmSplash"));
    // Closing deletes the object, so it has to be created with new.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(enPixeles(this, 7410), enPixeles(this, 4605));

    auto* imagen1 = new QLabel(this);
    imagen1->setObjectName(QStringLiteral("Image1"));
    imagen1->setGeometry(rectEnPixeles(this, 0, 0, 2730, 4605));
    imagen1->setPixmap(dibujoAtomo(imagen1->size(), false));
    imagen1->installEventFilter(this);

    m_fraMainFrame = new QFrame(this);
    m_fraMainFrame->setObjectName(QStringLiteral("fraMainFrame"));
    m_fraMainFrame->setFrameStyle(QFrame::Box | QFrame::Plain);
    // Leaves 90 twips free on every side: the picture ends at 2730, and the frame reaches 7320 of
    // 7410 across and 4515 of 4605 down.
    m_fraMainFrame->setGeometry(rectEnPixeles(this, 2820, 90, 4500, 4425));
    m_fraMainFrame->installEventFilter(this);

    auto* imagen2 = new QLabel(m_fraMainFrame);
    imagen2->setObjectName(QStringLiteral("Image2"));
    imagen2->setGeometry(rectEnPixeles(this, 120, 120, 615, 615));
    imagen2->setPixmap(dibujoAtomo(imagen2->size(), true));
    imagen2->installEventFilter(this);

    QFont negrita = font();
    negrita.setBold(true);
    QFont grande = negrita;
    grande.setPointSize(18);
    QFont mediana = negrita;
    mediana.setPointSize(12);

    QLabel* l = etiqueta("lblProductName", rectEnPixeles(this, 840, 180, 3540, 525));
    l->setFont(grande);
    l->setAlignment(Qt::AlignCenter);
    l = etiqueta("lblCompanyProduct", rectEnPixeles(this, 120, 840, 4260, 375));
    l->setFont(mediana);
    l->setAlignment(Qt::AlignCenter);
    l = etiqueta("lblProductDescription", rectEnPixeles(this, 120, 1290, 4260, 600));
    l->setFont(negrita);
    l->setAlignment(Qt::AlignCenter);
    l = etiqueta("lblPlatform", rectEnPixeles(this, 120, 2010, 4260, 285));
    l->setFont(negrita);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setText(QStringLiteral("Linux (Qt 6)"));
    l = etiqueta("lblVersion", rectEnPixeles(this, 120, 2340, 4260, 330));
    l->setFont(mediana);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l = etiqueta("lblWarning", rectEnPixeles(this, 120, 2790, 4260, 285));
    l = etiqueta("Label1", rectEnPixeles(this, 120, 3150, 4260, 285));
    l = etiqueta("Label2", rectEnPixeles(this, 120, 3480, 4260, 285));
    l = etiqueta("Label3", rectEnPixeles(this, 120, 3810, 4260, 285));

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    connect(m_timer1, &QTimer::timeout, this, &frmSplash::Timer1_Timer);

    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());
}

// The name given here is the key by which Form_Load finds a label and eventFilter recognises it.
// The labels lie over the frame and receive the presses first, so each one needs the filter.
QLabel* frmSplash::etiqueta(const char* nombre, const QRect& geometria) {
    auto* l = new QLabel(m_fraMainFrame);
    l->setObjectName(QString::fromLatin1(nombre));
    // The frame's own coordinates start at its left edge.
    l->setGeometry(geometria);
    l->installEventFilter(this);
    return l;
}

int frmSplash::Form_Load() {
    const int codigo = cargaSplash(m_n);
    if (codigo != 0) return codigo;
    m_timer1->start(1000);
    const auto texto = [this](int clave) { return quitaAcelerador(m_n.mensaje(clave)); };
    const auto poner = [this](const char* nombre, const QString& t) {
        // The name must be one set in the constructor, since the result of findChild is used
        // directly.
        m_fraMainFrame->findChild<QLabel*>(QString::fromLatin1(nombre))->setText(t);
    };
    poner("lblProductName", QStringLiteral("Quorvex"));
    poner("Label1", texto(357));
    poner("Label2", texto(358));
    poner("Label3", texto(359));
    const auto consejo = [this](const char* nombre, const QString& t) {
        m_fraMainFrame->findChild<QLabel*>(QString::fromLatin1(nombre))->setToolTip(t);
    };
    consejo("lblProductDescription", texto(360));
    consejo("lblPlatform", texto(361));
    consejo("lblVersion", texto(362));
    consejo("lblWarning", texto(363));
    poner("lblCompanyProduct", texto(180));
    // A carriage return between the two lines; a label breaks lines at "\n".
    poner("lblProductDescription", texto(181) + QLatin1Char('\n') + texto(182));
    poner("lblVersion", texto(183));
    poner("lblWarning", texto(118));
    // Runs after the last text is set, because it measures the labels' contents.
    ajustaATextos();
    return 0;
}

// Every label as wide and as tall as its text needs: the labels, the frame and the window
// grow by what the widest text lacks, and a label that grows taller pushes the ones below
// it down. The splash stays centred on the screen.
void frmSplash::ajustaATextos() {
    QList<QLabel*> etiquetas = m_fraMainFrame->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    // Image2 is also a label in the frame but holds a pixmap and no text, so this drops it and it
    // keeps its size.
    etiquetas.removeIf([](const QLabel* l) { return l->text().isEmpty(); });
    // Top to bottom order is needed because the shift in alto adds up as the loop goes down.
    std::sort(etiquetas.begin(), etiquetas.end(), [](const QLabel* a, const QLabel* b) { return a->y() < b->y(); });
    int ancho = 0;
    for (const QLabel* l : etiquetas) ancho = std::max(ancho, l->sizeHint().width() - l->width());
    int alto = 0;
    for (QLabel* l : etiquetas) {
        // The height is measured at the new width. If the first label lacks 6 pixels and the
        // second 4, the second moves down 6, the third 10, and the frame and window grow by 10.
        const int falta = std::max(0, l->heightForWidth(l->width() + ancho) - l->height());
        l->setGeometry(l->x(), l->y() + alto, l->width() + ancho, l->height() + falta);
        alto += falta;
    }
    if (ancho == 0 && alto == 0) return;
    m_fraMainFrame->resize(m_fraMainFrame->width() + ancho, m_fraMainFrame->height() + alto);
    if (auto* imagen1 = findChild<QLabel*>(QStringLiteral("Image1"))) {
        imagen1->resize(imagen1->width(), imagen1->height() + alto);
        // Drawn again at the new height, as a label does not stretch its pixmap by default and the
        // added part would stay empty.
        imagen1->setPixmap(dibujoAtomo(imagen1->size(), false));
    }
    setFixedSize(width() + ancho, height() + alto);
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());
}

void frmSplash::Timer1_Timer() {
    if (++m_ticks >= kTicksCierre) fraMainFrame_Click();
}

void frmSplash::fraMainFrame_Click() {
    // A press and the last tick can both arrive; the flag lets only the first one close the window
    // and emit the signal.
    if (m_cerrada) return;
    m_cerrada = true;
    m_timer1->stop();
    // Deletion on close is deferred to the event loop, so the object still exists when the signal
    // is emitted.
    close();
    emit cerrado();
}

bool frmSplash::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::MouseButtonPress) {
        const QString nombre = objeto->objectName();
        // The description and the third credit line take the click and do nothing.
        if (nombre == QLatin1String("lblProductDescription") || nombre == QLatin1String("Label3")) return true;
        fraMainFrame_Click();
        return true;
    }
    return QWidget::eventFilter(objeto, evento);
}

}  // namespace quorvex
