/*
 * Asks for the R interval of a drawing and, optionally, for a second drawing file to compare with.
 * muestra resets the dialog, runs it modally and returns the accepted interval, or none. The
 * checks on the typed texts are free functions without widgets; the event filter uses them while
 * typing and on leaving a box, and the accept button uses them again. Results also go into the
 * shared EstadoWorkbench: the limits, `cancelado`, `comparar` and the path of the comparison file.
 */
#include "minmax.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "ancho_boton.h"
#include "archivo_texto.h"
#include "datos_dibujo.h"
#include "documentos.h"
#include "idiomas.h"
#include "nucleo.h"
#include "sin_excepciones.h"
#include "textos_numericos.h"

namespace quorvex {

namespace {

// A box's value, when it is a number of 0 or more that fits a float.
std::optional<float> valorCaja(const QString& texto) {
    const auto v = leeDoble(QStringView(texto));
    // The range is checked while the value is still a double, because converting one too large for
    // a float is undefined.
    if (!v || *v < 0 || *v > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(*v);
}

}  // namespace

// Form_Load puts this in the upper box each time the dialog is shown, from the unit of the current
// atom.
QString maximoPorDefecto(const FixedText<4>& unidades) {
    return unidades == "Angs" ? QStringLiteral("3") : QStringLiteral("5");
}

// Codes below 32 pass so that Backspace, Tab, Enter and the Ctrl shortcuts keep working. Signs and
// exponents cannot be typed, but pasted text may hold them, so the values are still checked later.
bool teclaAdmitida(QChar c) {
    return c.unicode() < 32 || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.');
}

// A valid text comes back exactly as typed, without being reformatted.
QString corrigeCaja(const QString& texto, const QString& defecto) { return valorCaja(texto) ? texto : defecto; }

// The order of the checks decides what the user sees: an empty box returns the untouched default
// decision, a comparison without a chosen file comes next, and only then are the numbers read.
DecisionMinMax decideAceptar(const QString& minimo, const QString& maximo, bool comparar, bool otrodib_elegido) {
    using Tipo = DecisionMinMax::Tipo;
    DecisionMinMax d;
    if (minimo.isEmpty() || maximo.isEmpty()) return d;
    if (comparar && !otrodib_elegido) {
        d.tipo = Tipo::mensaje;
        d.mensaje = 157;
        return d;
    }
    // A negative R has no real radial value for a non-integer power, and a text that is
    // not a number has no value at all.
    const auto mn = valorCaja(minimo);
    const auto mx = valorCaja(maximo);
    if (!mn || !mx) {
        d.tipo = Tipo::corrige;
        return d;
    }
    // The interval must have a width, so 5 and 5 are refused. The comparison is made on floats: 1
    // and 1.00000001 are the same value here.
    if (*mn >= *mx) {
        d.tipo = Tipo::mensaje;
        d.mensaje = 156;
        return d;
    }
    d.tipo = Tipo::acepta;
    d.minimo = *mn;
    d.maximo = *mx;
    return d;
}

MinMax::MinMax(EstadoWorkbench& estado, PuertoInterfaz& ui, QWidget* padre)
    : QDialog(padre), m_estado(estado), m_ui(ui) {
    setObjectName(QStringLiteral("MinMax"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    // Positions and sizes are given in twips, 1440 to the inch. At 96 dpi the design size of 4140
    // x 1575 becomes 276 x 105 pixels.
    const double f = logicalDpiX() / 1440.0;
    const auto coloca = [f](QWidget* w, int izq, int arriba, int ancho, int alto) {
        w->setGeometry(qRound(izq * f), qRound(arriba * f), qRound(ancho * f), qRound(alto * f));
    };
    setFixedSize(qRound(4140 * f), qRound(1575 * f));

    lblMinimo = new QLabel(this);
    txtMinimo = new QLineEdit(QStringLiteral("0"), this);
    txtMaximo = new QLineEdit(QStringLiteral("5"), this);
    lblMaximo = new QLabel(this);
    chkOtroDib = new QCheckBox(this);
    MinMaxAceptar = new QPushButton(this);
    MinMaxOtroDib = new QPushButton(this);
    MinMaxCancelar = new QPushButton(this);
    lblMinimo->setObjectName(QStringLiteral("lblMinimo"));
    txtMinimo->setObjectName(QStringLiteral("txtMinimo"));
    txtMaximo->setObjectName(QStringLiteral("txtMaximo"));
    lblMaximo->setObjectName(QStringLiteral("lblMaximo"));
    chkOtroDib->setObjectName(QStringLiteral("chkOtroDib"));
    MinMaxAceptar->setObjectName(QStringLiteral("MinMaxAceptar"));
    MinMaxOtroDib->setObjectName(QStringLiteral("MinMaxOtroDib"));
    MinMaxCancelar->setObjectName(QStringLiteral("MinMaxCancelar"));
    coloca(lblMinimo, 364, 273, 611, 247);
    coloca(txtMinimo, 1080, 234, 1332, 288);
    coloca(txtMaximo, 1080, 689, 1332, 288);
    coloca(lblMaximo, 364, 715, 611, 247);
    coloca(chkOtroDib, 240, 1140, 2535, 252);
    coloca(MinMaxAceptar, 2880, 117, 1092, 372);
    coloca(MinMaxOtroDib, 2880, 1053, 1092, 372);
    coloca(MinMaxCancelar, 2880, 585, 1092, 372);
    setTabOrder(txtMinimo, txtMaximo);
    setTabOrder(txtMaximo, chkOtroDib);
    setTabOrder(chkOtroDib, MinMaxAceptar);
    setTabOrder(MinMaxAceptar, MinMaxOtroDib);
    setTabOrder(MinMaxOtroDib, MinMaxCancelar);
    // Enter in a text box presses this button. The other two give up autoDefault so that they do
    // not take over that role when they get the focus.
    MinMaxAceptar->setDefault(true);
    MinMaxAceptar->setAutoDefault(true);
    MinMaxOtroDib->setAutoDefault(false);
    MinMaxCancelar->setAutoDefault(false);
    MinMaxOtroDib->setEnabled(false);
    for (QLineEdit* caja : {txtMinimo, txtMaximo}) caja->installEventFilter(this);

    connect(MinMaxAceptar, &QPushButton::clicked, this,
            [this] { sinExcepciones(m_ui, [this] { MinMaxAceptar_Click(); }); });
    connect(MinMaxCancelar, &QPushButton::clicked, this, &MinMax::MinMaxCancelar_Click);
    connect(MinMaxOtroDib, &QPushButton::clicked, this,
            [this] { sinExcepciones(m_ui, [this] { MinMaxOtroDib_Click(); }); });
    // `clicked` comes from the user and not from setChecked, so the reset in Form_Load does not
    // run the handler and flip the state it has just set.
    connect(chkOtroDib, &QCheckBox::clicked, this, &MinMax::chkOtroDib_Click);
}

QString MinMax::mensaje(int numero) const { return quorvex::mensaje(m_estado, numero); }

QString MinMax::defecto(const QLineEdit* caja) const {
    return caja == txtMaximo ? QStringLiteral("5") : QStringLiteral("0");
}

std::optional<IntervaloDibujo> MinMax::muestra() {
    // Cancelled is the starting assumption, and only the accept branch changes it, so each other
    // way of closing the dialog leaves no interval.
    m_estado.cancelado = true;
    m_aceptado.reset();
    Form_Load();
    exec();
    if (QWidget* p = parentWidget()) p->window()->activateWindow();
    return m_aceptado;
}

void MinMax::Form_Load() {
    setWindowTitle(mensaje(150));
    lblMinimo->setText(mensaje(151));
    lblMaximo->setText(mensaje(152));
    chkOtroDib->setText(mensaje(153));
    MinMaxAceptar->setText(mensaje(120));
    MinMaxCancelar->setText(mensaje(154));
    MinMaxOtroDib->setText(mensaje(155));
    // The flag, the check box and the button must start out together as off, because
    // chkOtroDib_Click flips the flag and the button without looking at the box.
    m_estado.comparar = false;
    chkOtroDib->setChecked(false);
    MinMaxOtroDib->setEnabled(false);
    txtMinimo->setText(QStringLiteral("0"));
    txtMaximo->setText(maximoPorDefecto(m_estado.atomoActual.unidades));
    txtMinimo->setFocus();
    // Comes after the captions are set, since it measures them.
    ajustaATextos();
}

// The captions of the language in use decide the widths: the two labels and the check box
// as wide as their texts, the boxes after the labels, the button column after both and as
// wide as its widest caption; the dialog grows by what that takes, never below its design.
void MinMax::ajustaATextos() {
    const double f = logicalDpiX() / 1440.0;
    const auto px = [f](int twips) { return qRound(twips * f); };
    const int separacion = px(105);
    // Widths start from the design value, not from the present one, so repeated calls do not add
    // up and shorter captions bring the dialog back to its design.
    const int etiquetas = std::max({px(611), lblMinimo->sizeHint().width(), lblMaximo->sizeHint().width()});
    for (QLabel* l : {lblMinimo, lblMaximo}) l->resize(etiquetas, l->height());
    // At 96 dpi labels of the design width, 41 pixels, put the boxes at 24 + 41 + 7 = 72, their
    // design place; labels 60 wide push them to 91.
    const int cajas = std::max(px(1080), px(364) + etiquetas + separacion);
    for (QLineEdit* c : {txtMinimo, txtMaximo}) c->move(cajas, c->y());
    chkOtroDib->resize(std::max(px(2535), chkOtroDib->sizeHint().width()), chkOtroDib->height());
    const int columna =
        std::max({px(2880), cajas + px(1332) + separacion, chkOtroDib->geometry().right() + 1 + separacion});
    int anchoBotones = px(1092);
    for (const QPushButton* b : {MinMaxAceptar, MinMaxOtroDib, MinMaxCancelar})
        anchoBotones = std::max(anchoBotones, anchoParaTexto(b));
    for (QPushButton* b : {MinMaxAceptar, MinMaxOtroDib, MinMaxCancelar})
        b->setGeometry(columna, b->y(), anchoBotones, b->height());
    // Room for the caption in the title bar too, beside the frame's buttons.
    const int titulo = fontMetrics().horizontalAdvance(windowTitle()) + px(1800);
    // The 168 twips are the design's right margin: 2880 + 1092 + 168 = 4140.
    setFixedSize(std::max({px(4140), columna + anchoBotones + px(168), titulo}), height());
}

bool MinMax::eventFilter(QObject* objeto, QEvent* evento) {
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    if (caja && (caja == txtMinimo || caja == txtMaximo)) {
        switch (evento->type()) {
            // The selection waits for the event loop, because a mouse press that gives the focus
            // goes on to place the cursor and would undo it.
            case QEvent::FocusIn: QTimer::singleShot(0, caja, &QLineEdit::selectAll); break;
            case QEvent::KeyPress: {
                const QString t = static_cast<QKeyEvent*>(evento)->text();
                // Returning true swallows the key. Keys without text, such as the arrows, and
                // texts of several characters go through to the box.
                if (t.size() == 1 && !teclaAdmitida(t.front())) return true;
                break;
            }
            case QEvent::FocusOut: caja->setText(corrigeCaja(caja->text(), defecto(caja))); break;
            default: break;
        }
    }
    return QDialog::eventFilter(objeto, evento);
}

void MinMax::chkOtroDib_Click() {
    MinMaxOtroDib->setEnabled(!MinMaxOtroDib->isEnabled());
    m_estado.comparar = !m_estado.comparar;
}

void MinMax::MinMaxOtroDib_Click() {
    VuelveACarpetaPrograma vuelve(m_estado);
    PeticionDialogo d;
    d.tipo = TipoDialogo::abrir;
    d.titulo = mensaje(158);
    d.filtros = {{mensaje(159) + QStringLiteral("  (*.dib)"), QStringLiteral("*.dib")},
                 {mensaje(160) + QStringLiteral(" (*.*)"), QStringLiteral("*.*")}};
    d.extension = QStringLiteral("dib");
    d.flags = kFlagsAbrir;
    const auto ruta = pideArchivo(m_ui, d);
    // Closing the file dialog without a choice keeps the comparison file chosen before.
    if (!ruta || ruta->isEmpty()) return;
    const ResultadoLectura leido = leeDocumentoUsuario(m_estado, *ruta);
    // The file is read only to check that its header names a known drawing method; the path alone
    // is kept. A file that fails leaves the earlier choice in place.
    const auto cabecera = leido.ok ? leeCabeceraDib(leido.bytes) : std::nullopt;
    if (cabecera && metodoDibujoConocido(cabecera->metodo)) {
        m_estado.archivootrodib = *ruta;
        m_otrodib_elegido = true;
    } else {
        m_ui.avisa(mensaje(161));
    }
}

void MinMax::MinMaxAceptar_Click() {
    using Tipo = DecisionMinMax::Tipo;
    const DecisionMinMax d = decideAceptar(txtMinimo->text(), txtMaximo->text(), m_estado.comparar, m_otrodib_elegido);
    switch (d.tipo) {
        case Tipo::nada: return;
        case Tipo::mensaje: m_ui.avisa(mensaje(d.mensaje)); return;
        case Tipo::corrige:
            // Enter presses the default button without taking the focus from the box, so the
            // correction on leaving it may not have run. The dialog stays open with the corrected
            // values for the user to accept.
            for (QLineEdit* caja : {txtMinimo, txtMaximo}) caja->setText(corrigeCaja(caja->text(), defecto(caja)));
            return;
        case Tipo::acepta:
            // The shared state changes only here, once all checks have passed; muestra returns the
            // same two limits from m_aceptado.
            m_estado.rmaximo = d.maximo;
            m_estado.rminimo = d.minimo;
            m_estado.cancelado = false;
            m_aceptado = IntervaloDibujo{d.minimo, d.maximo};
            accept();
            return;
    }
}

void MinMax::MinMaxCancelar_Click() { reject(); }

// m_aceptado is left empty, as muestra set it, so the caller receives no interval.
void MinMax::reject() {
    // Cancel, Esc and the close box alike.
    m_estado.cancelado = true;
    QDialog::reject();
}

}  // namespace quorvex
