/*
 * Builds the common part of the modal dialogs in which a basis is either picked from predefined
 * sets or edited function by function. The dialog and its editor share one list inside the program
 * state, so box edits reach that list as they are typed, while guardaEleccion() adds the mode and
 * set code. Checking a mode option calls the derived class through the toggled signals. Closing
 * passes through done(), which checks, stores and then closes. Controls are placed in twips,
 * converted to pixels, and ajustaAPantalla() then fits the whole to its contents and the screen.
 */
#include "dialogo_opciones.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTimer>

#include "ajuste_pantalla.h"
#include "ancho_boton.h"
#include "escala_twips.h"
#include "limites_entrada.h"
#include "reglas_opciones.h"
#include "vocabulario.h"

namespace quorvex::opciones {

namespace {

// The border and caption a dialog's designed height includes, in twips.
constexpr int kMarcoVentana = 405;
// The designed width of the dialog, and the margin right of its widest control.
constexpr int kAnchoDiseno = 4470;
constexpr int kMargenDerecho = 240;
// The gap between the buttons of a row.
constexpr int kHuecoBotones = 45;

// Qt makes radio buttons with the same parent exclude one another, so the two mode options on the
// surface and the set options inside their frame form separate groups.
QRadioButton* opcion(const QString& nombre, const QString& texto, QWidget* padre, int x, int y, int ancho, int alto) {
    auto* o = new QRadioButton(texto, padre);
    o->setObjectName(nombre);
    o->setGeometry(rectEnPixeles(padre, x, y, ancho, alto));
    return o;
}

// The editor's rows, as many as its count box says when that is fewer.
std::vector<FilaTexto> filasContadas(const EditorFunciones& editor) {
    std::vector<FilaTexto> filas = editor.textos();
    // With 5 rows, a count of 3 keeps the first 3; a count of 7 or a negative one leaves the 5 as
    // they are.
    const std::int16_t n = enteroPar(valorInicial(editor.textoCuenta()));
    if (n >= 0 && static_cast<std::size_t>(n) < filas.size()) filas.resize(static_cast<std::size_t>(n));
    return filas;
}

}  // namespace

QPushButton* boton(const QString& nombre, const QString& texto, QWidget* padre, int x, int y, int ancho, int alto) {
    auto* b = new QPushButton(texto, padre);
    b->setObjectName(nombre);
    b->setGeometry(rectEnPixeles(padre, x, y, ancho, alto));
    // Inside a QDialog a push button is auto-default unless told otherwise, and would then take
    // Enter whenever it has the focus.
    b->setAutoDefault(false);
    return b;
}

// Leaves both mode options unchecked and the captions empty. Checking an option here, once its
// signal is connected, would call a pure virtual method before the derived class exists, so the
// derived side has to call ponCaptionsComunes() and eligeModo() later.
DialogoOpciones::DialogoOpciones(Nucleo& n, PuertoConstructorBases& bases, CuerpoDatos datos, QWidget* parent)
    : QDialog(parent), m_n(n), m_e(n.estado), m_bases(bases), m_datos(datos), m_base(n.estado.base(datos)),
      m_potenciasEnteras(datos == CuerpoDatos::productoOrbitales) {
    const QString codigo = QString::fromLatin1(metodoDeDatos(datos).codigo);
    setModal(true);
    // The designed sizes were made for a narrow 8-point font; a common desktop font needs
    // 7 points to fit them.
    QFont letra = font();
    letra.setPointSize(7);
    setFont(letra);
    m_vista = new QScrollArea(this);
    m_vista->setObjectName(QStringLiteral("vistaOpciones"));
    m_vista->setFrameShape(QFrame::NoFrame);
    m_lienzo = new QWidget;
    m_lienzo->setObjectName(QStringLiteral("lienzoOpciones"));
    m_vista->setWidget(m_lienzo);
    QWidget* const l = m_lienzo;
    m_optSi = opcion(QStringLiteral("opt%1Si").arg(codigo), QString(), l, 360, 120, 2055, 255);
    m_optNo = opcion(QStringLiteral("opt%1No").arg(codigo), QString(), l, 360, 480, 2175, 375);
    m_cmdAceptar = boton(QStringLiteral("cmdAceptar"), QString(), l, 2640, 240, 1335, 375);
    // Enter presses "Aceptar"; the other buttons are never the default one.
    m_cmdAceptar->setDefault(true);
    m_lblPrevision = new QLabel(l);
    m_lblPrevision->setObjectName(QStringLiteral("lblPrevision"));
    m_lblPrevision->setGeometry(rectEnPixeles(this, 2640, 660, 1575, 255));
    m_lblPrevision->setAlignment(Qt::AlignCenter);
    auto* reloj = new QTimer(this);
    connect(reloj, &QTimer::timeout, this, &DialogoOpciones::actualizaPrevision);
    // Four refreshes a second. The timeout needs the event loop, so it cannot reach the virtual
    // prevision() while this constructor is still running.
    reloj->start(250);

    auto* fra = new QGroupBox(l);
    fra->setObjectName(QStringLiteral("fraExponentes"));
    fra->setGeometry(rectEnPixeles(this, 240, kArribaMarcos, 3975, kAltoExponentes));
    m_fraExponentes = fra;
    // One option per predefined set in the table's order, named by its code. The first three
    // keep their designed widths; a later one takes the frame's inside.
    constexpr std::array<int, 3> anchos{2535, 3015, 2895};
    int fila = 0;
    for (const intercambio::FilaBase& f : intercambio::bases_predefinidas()) {
        const int i = intercambio::codigo(f.tipo);
        const int ancho = fila < static_cast<int>(anchos.size()) ? anchos[static_cast<std::size_t>(fila)] : 3495;
        // Stored by set code, while the place on screen follows the table: the third entry sits at
        // 360 + 480 * 2 = 1320 twips whatever its code is.
        m_optExpo[static_cast<std::size_t>(i)] =
            opcion(QStringLiteral("optExpo%1").arg(i), QString(), fra, 360, 360 + 480 * fila, ancho, 255);
        ++fila;
    }

    m_editor = new EditorFunciones(
        n, bases, m_base, [this] { modoEdicion(); }, l);
    m_editor->setGeometry(rectEnPixeles(this, 240, kArribaMarcos, 3990, kAltoFunciones));
    m_editor->hide();

    // The offsets keep the designed gap of 45 twips: the first button is 1095 wide and the second
    // starts 1140 after it, the second is 975 wide and the third starts 1020 further on.
    const int izquierda = datos == CuerpoDatos::productoOrbitales ? 900 : 960;
    m_cmbPredefinido = boton(QStringLiteral("cmbPredefinido"), QString(), l, izquierda, 5975, 1095, 315);
    m_cmbLeer = boton(QStringLiteral("cmbLeer"), QString(), l, izquierda + 1140, 5975, 975, 315);
    m_cmbGuardar = boton(QStringLiteral("cmbGuardar"), QString(), l, izquierda + 2160, 5975, 1035, 315);

    connect(m_cmdAceptar, &QPushButton::clicked, this, &DialogoOpciones::cmdAceptar_Click);
    // A change of mode toggles both options, one off and one on. Without the test on the new
    // value, the mode being left would run as well.
    connect(m_optSi, &QRadioButton::toggled, this, [this](bool si) {
        if (si) modoPredefinido();
    });
    connect(m_optNo, &QRadioButton::toggled, this, [this](bool si) {
        if (si) modoEdicion();
    });
    connect(m_cmbPredefinido, &QPushButton::clicked, m_editor, &EditorFunciones::cmbPredefinido_Click);
    connect(m_cmbLeer, &QPushButton::clicked, m_editor, &EditorFunciones::cmbLeer_Click);
    connect(m_cmbGuardar, &QPushButton::clicked, m_editor, &EditorFunciones::cmbGuardar_Click);
    // Whole on the screen the way every window is, laid out again by the dialog's own rule.
    new GuardaEnPantalla(this, [this] { ajustaAPantalla(); });
}

// The texts must be set before ensanchaFila() runs, since it measures the captions to find the
// widths.
void DialogoOpciones::ponCaptionsComunes(const QString& sufijo) {
    setWindowTitle(m_n.mensaje(162) + QLatin1Char(' ') + sufijo);
    m_optSi->setText(m_n.mensaje(131));
    m_optNo->setText(m_n.mensaje(132));
    m_cmdAceptar->setText(m_n.mensaje(120));
    // The member is declared as a plain QWidget; the cast holds because the constructor creates it
    // as a QGroupBox.
    static_cast<QGroupBox*>(m_fraExponentes)->setTitle(m_n.mensaje(133));
    for (const intercambio::FilaBase& f : intercambio::bases_predefinidas())
        optExpo(intercambio::codigo(f.tipo))->setText(m_n.mensaje(f.clave_caption));
    m_editor->ponCaptions();
    m_cmbPredefinido->setText(m_n.mensaje(11) + QStringLiteral("..."));
    m_cmbLeer->setText(m_n.mensaje(146));
    m_cmbGuardar->setText(m_n.mensaje(13));
    ensanchaFila({m_cmbPredefinido, m_cmbLeer, m_cmbGuardar});
}

// Buttons move only to the right, so a row whose captions fit keeps its places. With a gap of 3
// pixels, a button at 60 that grows to 90 wide pushes the next one to 153 if it stood further
// left.
void DialogoOpciones::ensanchaFila(std::initializer_list<QPushButton*> fila) {
    int siguiente = 0;
    for (QPushButton* b : fila) {
        b->setGeometry(std::max(b->x(), siguiente), b->y(), std::max(b->width(), anchoParaTexto(b)), b->height());
        siguiente = b->geometry().right() + 1 + enPixeles(this, kHuecoBotones);
    }
}

// The mode runs through the toggled signal, so asking for the option that is already checked runs
// nothing.
void DialogoOpciones::eligeModo(bool predefinida) { (predefinida ? m_optSi : m_optNo)->setChecked(true); }

// A designed height of 6405 leaves 6000 twips for the inside, which ajustaAPantalla() takes as the
// least height of the surface.
void DialogoOpciones::ponAltura(int twips) {
    m_altoDiseno = enPixeles(this, twips - kMarcoVentana);
    ajustaAPantalla();
}

QSize DialogoOpciones::marcoVentana() const { return quorvex::marcoVentana(this); }

void DialogoOpciones::ajustaAPantalla() {
    // The surface: the designed size, wider or taller where a shown control reaches past it.
    int derecha = 0, abajo = 0;
    for (const QWidget* w : m_lienzo->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isVisibleTo() tells which controls the mode shows even while the dialog itself is still
        // hidden. "Aceptar" is left out because its place is decided below and it may belong to
        // the dialog instead of the surface.
        if (!w->isVisibleTo(m_lienzo) || w == m_cmdAceptar) continue;
        derecha = std::max(derecha, w->geometry().right() + 1);
        abajo = std::max(abajo, w->geometry().bottom() + 1);
    }
    // The function editor ends at 240 + 3990 = 4230 twips, and the margin of 240 brings it to
    // exactly the designed 4470. A control that reaches further widens the surface by the excess.
    const QSize lienzo(std::max(enPixeles(this, kAnchoDiseno), derecha + enPixeles(this, kMargenDerecho)),
                       std::max(m_altoDiseno, abajo));
    m_lienzo->setFixedSize(lienzo);

    // The room the screen leaves for the dialog's inside, under its caption and border.
    QRect libre = areaLibre(this);
    // With no known screen area, the room is taken as just what the surface needs, so the branch
    // without scrolling is chosen.
    if (libre.isEmpty()) libre = QRect(QPoint(), lienzo + marcoVentana());
    const QSize sitio = libre.size() - marcoVentana();
    const QRect aceptar = rectEnPixeles(this, 2640, 240, 1335, 375);
    if (lienzo.width() <= sitio.width() && lienzo.height() <= sitio.height()) {
        // Brings the button back to the surface if an earlier call had moved it to the bar.
        m_cmdAceptar->setParent(m_lienzo);
        m_cmdAceptar->setGeometry(aceptar);
        m_vista->setGeometry(QRect(QPoint(), lienzo));
        setFixedSize(lienzo);
    } else {
        // "Aceptar" at the right end of a bar under the view, which scrolls the rest.
        const int barra = aceptar.height() + 2 * enPixeles(this, kSeparacion);
        const int desplaza = m_vista->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_vista);
        // Room for a scroll bar is added in both directions, up to what the screen gives. A
        // surface 500 high with a bar of 39 and a scroll bar of 16 asks for 555; if 400 are free,
        // the dialog gets 400 and the view 361.
        const QSize dialogo(std::min(lienzo.width() + desplaza, sitio.width()),
                            std::min(lienzo.height() + barra + desplaza, sitio.height()));
        setFixedSize(dialogo);
        m_vista->setGeometry(0, 0, dialogo.width(), dialogo.height() - barra);
        m_cmdAceptar->setParent(this);
        m_cmdAceptar->setGeometry(dialogo.width() - aceptar.width() - enPixeles(this, kMargenDerecho),
                                  dialogo.height() - barra + enPixeles(this, kSeparacion), aceptar.width(),
                                  aceptar.height());
    }
    // Qt hides a widget when its parent changes, so the button has to be shown again after either
    // branch.
    m_cmdAceptar->show();
    if (isVisible()) colocaEnPantalla(this, libre);
}

// Both the offer and m_optExpo are indexed by set code, not by the position in the table.
void DialogoOpciones::ofreceConjuntos() {
    const OfertaConjuntos oferta = ofertaConjuntos(m_e, m_base.tipobase, m_datos == CuerpoDatos::productoOrbitales);
    for (const intercambio::FilaBase& f : intercambio::bases_predefinidas()) {
        const int i = intercambio::codigo(f.tipo);
        optExpo(i)->setEnabled(oferta.ofrecido[static_cast<std::size_t>(i)]);
    }
    optExpo(oferta.marcado)->setChecked(true);
}

// In edit mode the list already holds the user's functions, so just the mode and code are stored.
// In predefined mode the checked set is built over the list.
void DialogoOpciones::guardaEleccion() {
    m_base.basepred = m_optSi->isChecked();
    if (!m_base.basepred) {
        m_base.tipobase = intercambio::codigo(intercambio::TipoBase::usuario);
        return;
    }
    for (const intercambio::FilaBase& f : intercambio::bases_predefinidas()) {
        const int i = intercambio::codigo(f.tipo);
        if (!optExpo(i)->isChecked()) continue;
        m_base.tipobase = static_cast<std::int16_t>(i);
        m_bases.construyeBase(i, m_base.nfb, m_base.fb);
        // nfbmod counts the editor's rows. At 0, a later reconstruye() starts from a single
        // default function instead of taking the predefined set for an edited list.
        m_base.nfbmod = 0;
        return;
    }
}

// Runs three stages and stops at the first refusal, showing its message and returning its number;
// 0 means that all passed. Each stage sees the rows cut to the count box.
int DialogoOpciones::compruebaBase(int alfa, int beta) {
    std::vector<int> codigos = m_editor->codigos();
    const std::int16_t n = enteroPar(valorInicial(m_editor->textoCuenta()));
    if (n >= 0 && static_cast<std::size_t>(n) < codigos.size()) codigos.resize(static_cast<std::size_t>(n));
    // The namespace must be named, as the bare name would find this member and not the free
    // function.
    const int numero = opciones::compruebaBase(valorInicial(m_editor->textoCuenta()), codigos, alfa, beta,
                                               m_e.atomoActual.ocupacionAlfa, m_e.atomoActual.ocupacionBeta);
    if (numero != 0) {
        m_n.ui().muestraMensaje(m_n.mensaje(numero), QString(), IconoMensaje::error, BotonesMensaje::aceptar);
        return numero;
    }
    const std::vector<FilaTexto> filas = filasContadas(*m_editor);
    const auto rechazada = compruebaFunciones(filas, m_potenciasEnteras);
    if (rechazada) {
        // Refused rows are numbered from 1, so row 3 is filas[2].
        const FilaTexto& f = filas[static_cast<std::size_t>(rechazada->fila - 1)];
        // arg() fills the lowest-numbered markers left: the row first, then power, exponent and
        // angular label. Messages 305 and 292 therefore get their extra values after these.
        QString texto = m_n.mensaje(rechazada->mensaje)
                            .arg(rechazada->fila)
                            .arg(f.potencia, f.exponente, etiquetasAngulares().value(f.ang));
        if (rechazada->mensaje == 305) texto = texto.arg(momentoAngular(f.ang));
        if (rechazada->mensaje == 292)
            texto = texto.arg(textoNumero(limites::kExponenteMinimo), textoNumero(limites::kExponenteMaximo));
        m_n.ui().muestraMensaje(texto, QString(), IconoMensaje::error, BotonesMensaje::aceptar);
        return rechazada->mensaje;
    }
    const auto limite = prevision(filas).limite;
    if (!limite) return 0;
    m_n.ui().muestraMensaje(textoLimite(*limite, [this](int numero) { return m_n.mensaje(numero); }), QString(),
                            IconoMensaje::error, BotonesMensaje::aceptar);
    return limite->mensaje;
}

void DialogoOpciones::actualizaPrevision() {
    const QString texto = m_optNo->isChecked() ? textoPrevision(prevision(filasContadas(*m_editor)).segundos,
                                                                [this](int k) { return m_n.mensaje(k); })
                                               : QString();
    // The label is touched only when its text differs, since the timer comes here again and again
    // with the same result.
    if (m_lblPrevision->text() != texto) m_lblPrevision->setText(texto);
}

void DialogoOpciones::cmdAceptar_Click() {
    m_e.menus.ponHabilitado(MenuPrincipal::mnuTarea, true);
    done(QDialog::Accepted);
}

// QDialog's accept() and reject() both end in done(), which is why the override catches each way
// of closing. A refused check returns before the base call and the dialog stays open; the storing
// comes first so that it is complete when the dialog closes.
void DialogoOpciones::done(int resultado) {
    if (compruebaCierre() != 0) return;
    alCerrar();
    QDialog::done(resultado);
}

}  // namespace quorvex::opciones
