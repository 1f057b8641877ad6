#include "ventana_ayuda.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPixmap>
#include <QPointer>
#include <QStyle>
#include <QTextBrowser>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

#include "abre_con_escritorio.h"
#include "archivo_texto.h"
#include "textos_core.h"

namespace quorvex {

namespace {

QToolButton* boton(QWidget* padre, QStyle::StandardPixmap icono) {
    auto* b = new QToolButton(padre);
    b->setIcon(padre->style()->standardIcon(icono));
    b->setAutoRaise(true);
    return b;
}

// A help page, image or style sheet is far smaller; a larger file is not read.
constexpr qint64 kTamanoMaximoRecurso = 16 * 1024 * 1024;

// The regular file the address names, relative addresses taken from `base`, when it lies
// inside the folder `raiz` (canonical) or one of its subfolders once every symbolic link of
// its path is resolved; otherwise empty.
QString archivoDentro(const QString& raiz, const QUrl& base, const QUrl& direccion) {
    if (raiz.isEmpty()) return {};
    const QUrl url = direccion.isRelative() ? base.resolved(direccion) : direccion;
    if (!url.isLocalFile()) return {};
    const QString real = QFileInfo(url.toLocalFile()).canonicalFilePath();
    if (real.isEmpty() || !real.startsWith(raiz + QLatin1Char('/'))) return {};
    const QFileInfo archivo(real);
    if (!archivo.isFile() || archivo.size() > kTamanoMaximoRecurso) return {};
    return real;
}

// What stands for a picture that is not shown: the style's file icon, or a grey square.
QPixmap marcador(const QStyle* estilo) {
    QPixmap icono = estilo->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16);
    if (icono.isNull()) {
        icono = QPixmap(16, 16);
        icono.fill(Qt::lightGray);
    }
    return icono;
}

// A text browser that reads only files inside one folder and its subfolders.
class NavegadorConfinado : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;

    // Confines the browser to the folder that holds the file `pagina`, when that file is
    // one it may then read; otherwise false, and nothing changes.
    bool confinaA(const QString& pagina) {
        const QString raiz = QFileInfo(QFileInfo(pagina).absolutePath()).canonicalFilePath();
        const QUrl url = QUrl::fromLocalFile(QFileInfo(pagina).absoluteFilePath());
        if (archivoDentro(raiz, url, url).isEmpty()) return false;
        m_raiz = raiz;
        m_pagina = url;
        return true;
    }

    QString archivoPermitido(const QUrl& direccion) const { return archivoDentro(m_raiz, m_pagina, direccion); }

protected:
    // Every resource is read here, and only from a regular file of the folder: a pipe is
    // not waited on. A refused page or style sheet is empty, not null (for a null one the
    // document would read the file itself). A picture is always a decoded one: for bytes
    // that decode to nothing Qt would open the name by itself, relative to the current
    // directory, so a refused or undecodable picture is a placeholder instead.
    QVariant loadResource(int tipo, const QUrl& nombre) override {
        const QString archivo = archivoPermitido(nombre);
        QByteArray bytes;
        if (!archivo.isEmpty()) {
            ResultadoLectura leido = leeArchivo(archivo, kTamanoMaximoRecurso);
            if (leido.ok) bytes = std::move(leido.bytes);
        }
        if (tipo != QTextDocument::ImageResource) return QVariant(bytes);
        QPixmap imagen;
        if (bytes.isEmpty() || !imagen.loadFromData(bytes)) imagen = marcador(style());
        return QVariant(imagen);
    }

    // Every page shown, from a link or from the program, passes here; back and forward
    // only return to pages shown before.
    void doSetSource(const QUrl& nombre, QTextDocument::ResourceType tipo) override {
        if (archivoPermitido(nombre).isEmpty()) return;
        m_pagina = nombre.isRelative() ? m_pagina.resolved(nombre) : nombre;
        QTextBrowser::doSetSource(m_pagina, tipo);
    }

private:
    QString m_raiz;  // canonical, without a final "/"
    QUrl m_pagina;   // the page shown or being loaded, for relative addresses
};

}  // namespace

VentanaAyuda::VentanaAyuda(QWidget* parent) : QWidget(parent, Qt::Window), m_navegador(new NavegadorConfinado(this)) {
    setObjectName(QStringLiteral("VentanaAyuda"));
    // Links are followed here, so that none leaves the folder or opens in this window.
    m_navegador->setObjectName(QStringLiteral("navegador"));
    m_navegador->setOpenLinks(false);
    m_navegador->setOpenExternalLinks(false);
    connect(m_navegador, &QTextBrowser::anchorClicked, this, &VentanaAyuda::sigueEnlace);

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
    // A regular file of the folder first: opening a fifo would wait for a writer.
    if (!static_cast<NavegadorConfinado*>(m_navegador)->confinaA(ruta)) return false;
    QFile f(ruta);
    if (!f.open(QIODevice::ReadOnly)) return false;
    f.close();
    m_navegador->clearHistory();
    // The type is given, since the extension would not say HTML.
    m_navegador->setSource(QUrl::fromLocalFile(QFileInfo(ruta).absoluteFilePath()), QTextDocument::HtmlResource);
    ponTitulo();
    return true;
}

void VentanaAyuda::sigueEnlace(const QUrl& enlace) {
    const QString esquema = enlace.scheme().toLower();
    if (esquema == QLatin1String("http") || esquema == QLatin1String("https")) {
        emit enlaceWeb(enlace);
        return;
    }
    // A page of the folder, or nothing: the browser refuses any other file, and an
    // address of another kind (mail, ftp, script) is not followed.
    if (enlace.isRelative() || enlace.isLocalFile()) m_navegador->setSource(enlace);
}

void VentanaAyuda::ponTitulo() {
    const QString titulo = m_navegador->documentTitle();
    setWindowTitle(titulo.isEmpty() ? m_navegador->source().fileName() : titulo);
}

AbridorAyudaVentana::AbridorAyudaVentana(AbreWeb abreWeb)
    : m_abreWeb(abreWeb ? std::move(abreWeb) : AbreWeb(&abreEnNavegador)) {}
AbridorAyudaVentana::~AbridorAyudaVentana() = default;

bool AbridorAyudaVentana::abre(const QString& ruta) {
    if (!m_ventana) {
        m_ventana = std::make_unique<VentanaAyuda>();
        QObject::connect(m_ventana.get(), &VentanaAyuda::enlaceWeb, m_ventana.get(), [this](const QUrl& direccion) {
            // Without a browser the click would change nothing on screen. The answer may
            // come after the help window has closed: then there is nothing to say it over.
            QPointer<VentanaAyuda> ventana = m_ventana.get();
            m_abreWeb(direccion, [ventana, direccion] {
                if (ventana)
                    QMessageBox::warning(ventana, ventana->windowTitle(),
                                         fallo::enlaceWebNoAbierto(direccion.toString()));
            });
        });
    }
    if (!m_ventana->carga(ruta)) return false;
    m_ventana->showNormal();
    m_ventana->raise();
    m_ventana->activateWindow();
    return true;
}

}  // namespace quorvex
