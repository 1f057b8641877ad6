#include "ventana_ayuda.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace quorvex {

namespace {

QToolButton* boton(QWidget* padre, QStyle::StandardPixmap icono) {
    auto* b = new QToolButton(padre);
    b->setIcon(padre->style()->standardIcon(icono));
    b->setAutoRaise(true);
    return b;
}

}  // namespace

VentanaAyuda::VentanaAyuda(QWidget* parent) : QWidget(parent, Qt::Window), m_navegador(new QTextBrowser(this)) {
    setObjectName(QStringLiteral("VentanaAyuda"));
    m_navegador->setOpenLinks(true);
    m_navegador->setOpenExternalLinks(false);

    // Back, forward and the top of the page (the table of contents).
    QToolButton* atras = boton(this, QStyle::SP_ArrowBack);
    QToolButton* adelante = boton(this, QStyle::SP_ArrowForward);
    QToolButton* inicio = boton(this, QStyle::SP_ArrowUp);
    atras->setEnabled(false);
    adelante->setEnabled(false);
    connect(atras, &QToolButton::clicked, m_navegador, &QTextBrowser::backward);
    connect(adelante, &QToolButton::clicked, m_navegador, &QTextBrowser::forward);
    connect(inicio, &QToolButton::clicked, m_navegador,
            [this] { m_navegador->scrollToAnchor(QStringLiteral("contenido")); });
    connect(m_navegador, &QTextBrowser::backwardAvailable, atras, &QToolButton::setEnabled);
    connect(m_navegador, &QTextBrowser::forwardAvailable, adelante, &QToolButton::setEnabled);
    connect(m_navegador, &QTextBrowser::sourceChanged, this, [this] { ponTitulo(); });

    auto* barra = new QHBoxLayout;
    barra->setContentsMargins(4, 2, 4, 2);
    barra->addWidget(atras);
    barra->addWidget(adelante);
    barra->addWidget(inicio);
    barra->addStretch();
    auto* caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 0, 0, 0);
    caja->setSpacing(0);
    caja->addLayout(barra);
    caja->addWidget(m_navegador);
    resize(760, 640);
}

bool VentanaAyuda::carga(const QString& ruta) {
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return false;
    f.close();
    m_navegador->clearHistory();
    // The type is given, since the extension would not say HTML.
    m_navegador->setSource(QUrl::fromLocalFile(QFileInfo(ruta).absoluteFilePath()), QTextDocument::HtmlResource);
    ponTitulo();
    return true;
}

void VentanaAyuda::ponTitulo() {
    const QString titulo = m_navegador->documentTitle();
    setWindowTitle(titulo.isEmpty() ? m_navegador->source().fileName() : titulo);
}

AbridorAyudaVentana::AbridorAyudaVentana() = default;
AbridorAyudaVentana::~AbridorAyudaVentana() = default;

bool AbridorAyudaVentana::abre(const QString& ruta) {
    if (!m_ventana) m_ventana = std::make_unique<VentanaAyuda>();
    if (!m_ventana->carga(ruta)) return false;
    m_ventana->showNormal();
    m_ventana->raise();
    m_ventana->activateWindow();
    return true;
}

}  // namespace quorvex
