#include "dibujo.h"

#include <QBuffer>
#include <QClipboard>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageWriter>
#include <QMdiArea>
#include <QMouseEvent>
#include <QPainter>

#include "archivo_texto.h"
#include "documentos.h"
#include "idiomas.h"
#include "nucleo.h"
#include "sin_excepciones.h"
#include "textos_idioma.h"

namespace quorvex {

namespace {

// The smallest height of a drawing window, 1500 twips.
int altoMinimo(const QWidget& w) { return w.logicalDpiY() * 1500 / 1440; }

QString conArchivo(const QString& archivo, const QString& motivo) {
    return textos::texto(341, {QDir::toNativeSeparators(archivo), motivo});
}

// Where an exported picture asked for as `ruta` goes and in which picture type: the type
// the name's extension names when the image writer can write it ("png", "jpg"), otherwise
// "bmp" under the name with ".bmp" added, so that the name always says what the file is.
struct DestinoImagen {
    QString ruta;
    QByteArray formato;
};

DestinoImagen destinoImagen(const QString& ruta) {
    const QByteArray extension = QFileInfo(ruta).suffix().toLower().toLatin1();
    if (!extension.isEmpty() && QImageWriter::supportedImageFormats().contains(extension)) return {ruta, extension};
    return {ruta + QStringLiteral(".bmp"), QByteArrayLiteral("bmp")};
}

}  // namespace

MenusDibujo menusDibujo(EventoDibujo evento, bool angular) {
    MenusDibujo m;
    switch (evento) {
        case EventoDibujo::carga: m = {true, true, true, std::nullopt, true}; break;
        case EventoDibujo::activa: m = {!angular, !angular, true, true, std::nullopt}; break;
        case EventoDibujo::desactiva: m = {false, false, false, false, std::nullopt}; break;
        case EventoDibujo::termina: m = {false, false, false, std::nullopt, std::nullopt}; break;
    }
    return m;
}

// ---- The picture box ----

CajaImagen::CajaImagen(QWidget* padre) : QWidget(padre) {
    setObjectName(QStringLiteral("PicBoxDibujo"));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_imagen = QImage(1, 1, QImage::Format_RGB32);
    m_imagen.fill(Qt::white);
}

void CajaImagen::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawImage(0, 0, vista());
}

void CajaImagen::ponLinea(std::optional<QLineF> linea, int ancho) {
    if (m_linea == linea && m_anchoLinea == ancho) return;
    m_linea = linea;
    m_anchoLinea = ancho;
    update();
}

QImage CajaImagen::vista() const {
    if (!m_linea) return m_imagen;
    // Inverted on a copy: the pixels under the line show in their opposite colour, so the
    // line stands out over the white background and over the curve alike.
    QImage v = m_imagen.copy();
    QPainter p(&v);
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    p.setPen(QPen(Qt::black, m_anchoLinea));
    p.drawLine(*m_linea);
    return v;
}

void CajaImagen::ajustaImagen() {
    const QSize tamano(std::max(width(), 1), std::max(height(), 1));
    if (m_imagen.size() == tamano) return;
    m_imagen = QImage(tamano, QImage::Format_RGB32);
    m_imagen.fill(Qt::white);
}

void CajaImagen::resizeEvent(QResizeEvent*) {
    // A new size starts a blank picture; the window redraws it from its points.
    ajustaImagen();
    emit redimensionado();
}

void CajaImagen::mouseMoveEvent(QMouseEvent* evento) { emit cursorMovido(evento->position()); }

void CajaImagen::leaveEvent(QEvent*) { emit cursorFuera(); }

// ---- The window ----

Dibujo::Dibujo(EstadoWorkbench& estado, PuertoInterfaz& ui, AnfitrionDibujo& anfitrion, const QString& archivo,
               const QByteArray& datos)
    : m_estado(estado), m_ui(ui), m_anfitrion(anfitrion), m_datos1(datos) {
    setObjectName(QStringLiteral("Dibujo"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_picBox = new CajaImagen(this);
    m_picBox->setObjectName(QStringLiteral("PicBoxDibujo"));
    setWidget(m_picBox);
    setMinimumHeight(altoMinimo(*this));
    connect(m_picBox, &CajaImagen::redimensionado, this, &Dibujo::Form_Resize);
    connect(m_picBox, &CajaImagen::cursorMovido, this, &Dibujo::PicBoxDibujo_MouseMove);
    // The read-out is of a point under the pointer: none once it has left the picture.
    connect(m_picBox, &CajaImagen::cursorFuera, this, [this] { m_anfitrion.ponPanel4(QString()); });
    connect(this, &QMdiSubWindow::windowStateChanged, this, [this](Qt::WindowStates, Qt::WindowStates nuevo) {
        if (nuevo & Qt::WindowActive)
            Form_Activate();
        else
            Form_Deactivate();
    });

    // Load: three quarters as high as wide, the drawing menus, curve 1.
    resize(kAnchoDibujo, kAltoDibujo);
    m_anfitrion.aplicaMenusDibujo(menusDibujo(EventoDibujo::carga, false));
    m_curva[1].archivo = archivo;
    LeerDatosDib(1);
}

// Closing reports to the frame; a window destroyed with the frame has no one to tell,
// and the base class still signals state changes while it is taken down.
Dibujo::~Dibujo() {
    m_terminada = true;
    disconnect(this, &QMdiSubWindow::windowStateChanged, this, nullptr);
}

void Dibujo::closeEvent(QCloseEvent* evento) {
    evento->accept();
    m_terminada = true;
    m_anfitrion.aplicaMenusDibujo(menusDibujo(EventoDibujo::termina, m_curva[1].angular()));
    m_anfitrion.ponPanel4(QString());
}

void Dibujo::muestra() {
    show();
    if (QMdiArea* area = mdiArea()) area->setActiveSubWindow(this);
}

void Dibujo::Form_Activate() {
    if (m_activa || m_terminada) return;
    m_activa = true;
    m_anfitrion.aplicaMenusDibujo(menusDibujo(EventoDibujo::activa, m_curva[1].angular()));
}

void Dibujo::Form_Deactivate() {
    if (!m_activa || m_terminada) return;
    m_activa = false;
    m_anfitrion.aplicaMenusDibujo(menusDibujo(EventoDibujo::desactiva, m_curva[1].angular()));
}

QString Dibujo::mensaje(int numero) const { return quorvex::mensaje(m_estado, numero); }

std::optional<QString> Dibujo::LeerDatosDib(int nroCurva) {
    CurvaDibujo& c = m_curva[nroCurva];
    if (nroCurva == 1) {
        // The window's bytes never change, and the points and extremes that the curve gets
        // afterwards are no part of what the reader fills: once read, curve 1 stays read.
        if (m_curva1Leida) return std::nullopt;
        if (auto error = leeDatosDib(m_datos1, c)) return conArchivo(c.archivo, *error);
        m_curva1Leida = true;
        return std::nullopt;
    }
    const ResultadoLectura leido = leeDocumentoUsuario(m_estado, c.archivo);
    if (!leido.ok) return leido.error;
    if (auto error = leeDatosDib(leido.bytes, c)) return conArchivo(c.archivo, *error);
    return std::nullopt;
}

void Dibujo::CalcularCurva(int nroCurva) { quorvex::CalcularCurva(m_curva[nroCurva], m_rango); }

void Dibujo::DibujarCurva(int nroCurva) {
    m_escala = calculaEscala(m_curva[1], m_conCurva2 ? &m_curva[2] : nullptr, m_rango);
    QPainter p(&m_picBox->imagen());
    dibujaCurva(p, m_escala, m_curva[nroCurva], nroCurva == 1 ? kColorCurva1 : kColorCurva2, m_trazoOculto);
    m_picBox->update();
}

void Dibujo::Ejes() {
    QPainter p(&m_picBox->imagen());
    p.setRenderHint(QPainter::TextAntialiasing);
    dibujaEjes(p, m_escala, m_curva[1], m_conCurva2 ? &m_curva[2] : nullptr);
    m_picBox->update();
}

void Dibujo::Dibujar() {
    sinExcepciones(m_ui, [&] {
        m_picBox->ajustaImagen();
        CurvaDibujo& c1 = m_curva[1];
        CurvaDibujo& c2 = m_curva[2];
        // An angular drawing has no R range to share with a radial one: it never compares.
        if (m_estado.comparar && !c1.angular()) m_comparando = true;
        c2.archivo = m_estado.archivootrodib;
        LeerDatosDib(1);
        m_rango = {m_estado.rminimo, m_estado.rmaximo};
        c1.ymax = c1.ymin = c2.ymax = c2.ymin = 0;
        CalcularCurva(1);
        // Curve 2 is drawn only when it could be read and has the same unit.
        m_conCurva2 = false;
        if (m_comparando) {
            if (const auto error = LeerDatosDib(2)) {
                m_ui.avisa(*error);
            } else if (c2.unidad != c1.unidad) {
                m_ui.avisa(mensaje(112));
                m_comparando = false;
            } else if (c2.angular()) {
                m_ui.avisa(conArchivo(c2.archivo, mensaje(342)));
            } else {
                m_conCurva2 = true;
            }
        }
        if (m_conCurva2) {
            CalcularCurva(2);
            DibujarCurva(2);
        }
        DibujarCurva(1);
        Ejes();
        m_dibujado = true;
    });
}

void Dibujo::limpia() {
    m_picBox->imagen().fill(Qt::white);
    m_picBox->ponLinea(std::nullopt);
    m_picBox->update();
}

const QImage& Dibujo::imagen() const { return m_picBox->imagen(); }

void Dibujo::lineaInvertida(float x, float y, int ancho) {
    const QImage& img = m_picBox->imagen();
    m_picBox->ponLinea(
        QLineF(aPixel(m_escala, 0, 0, img.width(), img.height()), aPixel(m_escala, x, y, img.width(), img.height())),
        ancho);
}

void Dibujo::redibujaPuntos() {
    limpia();
    if (m_conCurva2) DibujarCurva(2);
    DibujarCurva(1);
    Ejes();
    if (m_xRadio != 0 || m_yRadio != 0) lineaInvertida(m_xRadio, m_yRadio, 1);
}

void Dibujo::Form_Resize() {
    if (isMinimized() || !m_dibujado) return;
    sinExcepciones(m_ui, [&] { redibujaPuntos(); });
}

void Dibujo::PicBoxDibujo_MouseMove(QPointF pixel) {
    if (!m_dibujado) return;
    sinExcepciones(m_ui, [&] { lecturaEn(pixel); });
}

void Dibujo::lecturaEn(QPointF pixel) {
    const QImage& img = m_picBox->imagen();
    const QPointF u = aUsuario(m_escala, pixel, img.width(), img.height());
    const Lectura l = lecturaCursor(m_escala, m_curva[1].tipo, u.x(), u.y(), mensaje(111));
    m_picBox->setCursor(l.dentro ? Qt::CrossCursor : Qt::ArrowCursor);
    if (l.radio) {
        // The new line replaces the old one over the picture.
        m_xRadio = static_cast<float>(l.radio->x());
        m_yRadio = static_cast<float>(l.radio->y());
        if (m_xRadio != 0 || m_yRadio != 0)
            lineaInvertida(m_xRadio, m_yRadio, 1);
        else
            m_picBox->ponLinea(std::nullopt);
    }
    if (l.texto) m_anfitrion.ponPanel4(*l.texto);
}

void Dibujo::GuardarDibujo() {
    sinExcepciones(m_ui, [&] {
        VuelveACarpetaPrograma vuelve(m_estado);
        PeticionDialogo d;
        d.tipo = TipoDialogo::guardar;
        d.titulo = mensaje(343);
        d.filtros = {{mensaje(159) + QStringLiteral("  (*.dib)"), QStringLiteral("*.dib")}};
        d.carpetaInicial = m_estado.carpetaPrograma + QStringLiteral("/files");
        d.extension = QStringLiteral("dib");
        d.flags = kFlagsGuardar;
        const auto ruta = pideArchivo(m_ui, d);
        if (!ruta) return;
        const ResultadoEscritura r = guardaArchivoUsuario(*ruta, escribeDatosDib(m_curva[1]), m_estado.carpetaPrograma);
        if (!r.ok) return m_ui.avisa(r.error);
        setWindowTitle(*ruta);
    });
}

std::optional<QString> Dibujo::exportaImagen(const QString& pedida) {
    const DestinoImagen destino = destinoImagen(pedida);
    // Encoded in memory, then written by the file writer, which names the system's reason
    // for a failed write (a full disk, a size limit) and leaves an old file whole.
    QByteArray bytes;
    QBuffer memoria(&bytes);
    memoria.open(QIODevice::WriteOnly);
    QImageWriter escritor(&memoria, destino.formato);
    if (!escritor.write(imagen()))
        return mensaje(344).arg(QDir::toNativeSeparators(destino.ruta), escritor.errorString());
    const ResultadoEscritura r = guardaArchivoUsuario(destino.ruta, bytes, m_estado.carpetaPrograma);
    if (!r.ok) return r.error;
    return std::nullopt;
}

void Dibujo::copiaDibujo() const { QGuiApplication::clipboard()->setImage(imagen()); }

std::optional<QString> Dibujo::imprime(QPaintDevice& impresora) const {
    QPainter p;
    if (!p.begin(&impresora)) return mensaje(345);
    // At its own size: the picture's pixels are screen pixels.
    const double escala = static_cast<double>(impresora.logicalDpiX()) / std::max(logicalDpiX(), 1);
    const QImage& img = imagen();
    p.drawImage(QRectF(0, 0, img.width() * escala, img.height() * escala), img);
    if (!p.end()) return mensaje(346);
    return std::nullopt;
}

void cambia_intervalo(EstadoWorkbench& estado, PuertoInterfaz& ui, Dibujo* activa) {
    if (!activa) return;
    estado.cancelado = true;
    if (!ui.MinMax(estado)) return;
    activa->limpia();
    activa->Dibujar();
}

// ---- The factory ----

VentanaDibujo* FabricaDibujos::creaVentanaDibujo(const QString& pedido) {
    QString archivo = pedido;
    if (QDir::isRelativePath(archivo) && !m_estado.carpetaPrograma.isEmpty())
        archivo = QDir(m_estado.carpetaPrograma).filePath(archivo);
    const ResultadoLectura leido = leeDocumentoUsuario(m_estado, archivo);
    if (!leido.ok) {
        m_ui.avisa(leido.error);
        return nullptr;
    }
    if (const auto error = compruebaDibujo(archivo, leido.bytes)) {
        m_ui.avisa(*error);
        return nullptr;
    }
    auto* w = new Dibujo(m_estado, m_ui, m_anfitrion, archivo, leido.bytes);
    m_anfitrion.agregaDibujo(w);
    return w;
}

std::optional<QString> FabricaDibujos::compruebaDibujo(const QString& archivo, const QByteArray& bytes) {
    CurvaDibujo prueba;
    if (const auto error = leeDatosDib(bytes, prueba)) return conArchivo(archivo, *error);
    return std::nullopt;
}

}  // namespace quorvex
