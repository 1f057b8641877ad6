/*
 * Edits a list of basis functions as numbered rows in a scrolling panel, a row holding a power of
 * r, an exponent and an angular type. Row k is m_filas[k - 1] on screen and fb[k] in the list,
 * which belongs to the caller and is written as the boxes change. nfbmod counts the rows built,
 * and nfb is the length of the list in use. The arrows add or remove one row at the end, while a
 * predefined set or a file replaces the whole list, clears the rows and calls the edit-mode entry.
 * reconstruye() then needs an empty panel and the number of functions in nfbmod.
 */
#include "editor_funciones.h"

#include <array>

#include <QComboBox>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>

#include "archivo_texto.h"
#include "documentos.h"
#include "escala_twips.h"
#include "reglas_opciones.h"
#include "textos_numericos.h"
#include "vocabulario.h"

namespace quorvex::opciones {

namespace {

constexpr int kPaso = 463;    // row pitch in twips
// Five rows of 463 twips make 2315, the height given to the panel and to the widget behind it.
constexpr int kVisibles = 5;  // rows shown at once
// A step up that would bring the count to this number, from 249, shows a message and adds no row.
constexpr int kMaximoUpDown = 250;

// Sized to the text it is given here, so a label whose text is set later needs adjustSize() again,
// as ponCaptions() does for m_lblnfb.
QLabel* etiqueta(const QString& texto, QWidget* padre, int x, int y) {
    auto* l = new QLabel(texto, padre);
    l->move(enPixeles(padre, x), enPixeles(padre, y));
    l->adjustSize();
    return l;
}

}  // namespace

// Splits a larger step into single ones: 3 emits paso(1) three times, -2 emits paso(-1) twice and
// 0 emits nothing. udfb_Paso() can thus work on one row at a time.
void UpDown::stepBy(int pasos) {
    for (int i = 0; i < std::abs(pasos); ++i) emit paso(pasos > 0 ? 1 : -1);
}

// What the editor keeps for a row. indice counts from 1 and is the row's index in m_lista.fb. The
// three box pointers also appear in controles, so the widgets must be destroyed through that
// vector alone.
struct EditorFunciones::Fila {
    int indice = 0;
    std::vector<QWidget*> controles;  // the eight controls, for placing and destroying
    QLineEdit* txtn = nullptr;
    QLineEdit* txtalfa = nullptr;
    QComboBox* Cmbang = nullptr;
    // The last accepted texts, which cajaCambiada() puts back when a change does not read as a
    // number.
    QString anteriorN;
    QString anteriorAlfa;
};

// Keeps a reference to the list, which must outlive the editor. No rows are made here; they come
// with reconstruye().
EditorFunciones::EditorFunciones(Nucleo& n, PuertoConstructorBases& bases, BaseMetodo& lista,
                                 std::function<void()> entradaEdicion, QWidget* parent)
    : QGroupBox(parent), m_n(n), m_bases(bases), m_lista(lista), m_entradaEdicion(std::move(entradaEdicion)) {
    setObjectName(QStringLiteral("fraFunciones"));
    m_lblnfb = etiqueta(QString(), this, 720, 465);
    m_lblnfb->setObjectName(QStringLiteral("Lblnfb"));
    m_txtfb = new QLineEdit(QStringLiteral("0"), this);
    m_txtfb->setObjectName(QStringLiteral("txtfb"));
    // The user changes the count through the arrows alone, so that it moves together with the rows
    // and the list.
    m_txtfb->setReadOnly(true);
    m_txtfb->setGeometry(rectEnPixeles(this, 2295, 360, 525, 330));
    m_udfb = new UpDown(this);
    m_udfb->setObjectName(QStringLiteral("udfb"));
    m_udfb->setGeometry(rectEnPixeles(this, 2820, 360, 240, 330));
    m_udfb->setAccelerated(false);
    connect(m_udfb, &UpDown::paso, this, &EditorFunciones::udfb_Paso);

    m_fondo = new QWidget(this);
    m_fondo->setObjectName(QStringLiteral("frmfondo11"));
    m_fondo->setGeometry(rectEnPixeles(this, 180, 960, 3735, 2315));
    m_panel = new QWidget(m_fondo);
    m_panel->setObjectName(QStringLiteral("frmscroll11"));
    m_panel->setGeometry(0, 0, enPixeles(this, 3675), enPixeles(this, 2315));
    m_scroll = new QScrollBar(Qt::Vertical, m_fondo);
    m_scroll->setObjectName(QStringLiteral("VScroll11"));
    m_scroll->setGeometry(enPixeles(this, 3420), 0, enPixeles(this, 200), enPixeles(this, 2315));
    m_scroll->setRange(0, 0);
    m_scroll->setPageStep(1);
    m_scroll->hide();
    // The scroll value is the number of rows hidden above: at 2 the panel moves up two row pitches
    // and the third row comes to the top.
    connect(m_scroll, &QScrollBar::valueChanged, this,
            [this](int v) { m_panel->move(0, -enPixeles(this, kPaso) * v); });

    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("mnupredefinido"));
    // One entry per predefined set, in the table's order.
    for (const intercambio::FilaBase& f : intercambio::bases_predefinidas()) {
        const int tipo = intercambio::codigo(f.tipo);
        QAction* a = m_menu->addAction(QString());
        a->setObjectName(QString::fromLatin1(f.nombre.data(), static_cast<qsizetype>(f.nombre.size())));
        connect(a, &QAction::triggered, this, [this, tipo] { cargaPredefinida(tipo); });
    }
}

// Only the row records need deleting by hand. The controls are children of the panel, which Qt
// destroys with the editor.
EditorFunciones::~EditorFunciones() {
    for (Fila* f : m_filas) delete f;
}

void EditorFunciones::ponCaptions() {
    setTitle(m_n.mensaje(138));
    m_lblnfb->setText(m_n.mensaje(140) + QLatin1Char(':'));
    m_lblnfb->adjustSize();
    // The constructor added the entries in table order, so entry i takes the caption of table row
    // i.
    const QList<QAction*> acciones = m_menu->actions();
    for (int i = 0; i < acciones.size(); ++i)
        acciones[i]->setText(m_n.mensaje(intercambio::bases_predefinidas()[static_cast<std::size_t>(i)].clave_caption));
}

QString EditorFunciones::textoCuenta() const { return m_txtfb->text(); }

// Number and text are set together because udfb_Paso() counts from m_cuenta while the dialog's
// checks read the text.
void EditorFunciones::ponCuenta(int valor) {
    m_cuenta = valor;
    m_txtfb->setText(textoEntero(valor));
}

// The code of a row is the position of its label in the angular list, or -1 if nothing is
// selected.
std::vector<int> EditorFunciones::codigos() const {
    std::vector<int> c;
    for (const Fila* f : m_filas) c.push_back(f->Cmbang->currentIndex());
    return c;
}

// Takes the texts as they stand in the boxes, so an empty box reaches the checks and the saved
// file as an empty text.
std::vector<FilaTexto> EditorFunciones::textos() const {
    std::vector<FilaTexto> t;
    for (const Fila* f : m_filas) t.push_back({f->txtn->text(), f->txtalfa->text(), f->Cmbang->currentIndex()});
    return t;
}

// Adds the row after the last one with starting values on screen, without touching the list's
// records. The caller then uses pasa_fila() to settle which side gives the values.
void EditorFunciones::anade_fila() {
    const int k = m_lista.nfbmod + 1;
    m_lista.nfbmod = static_cast<std::int16_t>(k);
    auto* f = new Fila;
    f->indice = k;
    m_filas.push_back(f);

    if (k <= kVisibles) {
        m_scroll->hide();
    } else {
        // With 7 rows the maximum is 2, and the panel has grown by two pitches to 2315 + 926 =
        // 3241 twips.
        m_scroll->setMaximum(k - kVisibles);
        m_scroll->show();
        m_panel->resize(m_panel->width(), m_panel->height() + enPixeles(this, kPaso));
    }

    m_cargando = true;
    // Row 3 starts at 926 twips from the top of the panel, not of the visible part.
    const int y = kPaso * (k - 1);
    // The row's number is its caption and ends the names of its boxes.
    const QString numero = QString::number(k);
    f->controles.push_back(etiqueta(numero, m_panel, 0, y + 120));
    f->controles.push_back(etiqueta(QStringLiteral("r"), m_panel, 420, y + 120));
    f->txtn = new QLineEdit(m_panel);
    f->txtn->setObjectName(QStringLiteral("txtn") + numero);
    f->txtn->setGeometry(rectEnPixeles(this, 540, y, 615, 285));
    f->controles.push_back(f->txtn);
    f->controles.push_back(etiqueta(QStringLiteral("e"), m_panel, 1320, y + 120));
    f->controles.push_back(etiqueta(QStringLiteral("-"), m_panel, 1440, y + 60));
    f->txtalfa = new QLineEdit(m_panel);
    f->txtalfa->setObjectName(QStringLiteral("txtalfa") + numero);
    f->txtalfa->setGeometry(rectEnPixeles(this, 1560, y, 690, 285));
    f->controles.push_back(f->txtalfa);
    f->controles.push_back(etiqueta(QStringLiteral("r"), m_panel, 2280, y + 60));
    f->Cmbang = new QComboBox(m_panel);
    f->Cmbang->setObjectName(QStringLiteral("Cmbang") + numero);
    f->Cmbang->setGeometry(rectEnPixeles(this, 2520, y + 60, 795, 285));
    f->controles.push_back(f->Cmbang);

    // These starting texts are set before the signals are connected, so they do not reach the
    // record.
    f->txtn->setText(QStringLiteral("0.00"));
    f->txtalfa->setText(QStringLiteral("1.000"));
    f->anteriorN = f->txtn->text();
    f->anteriorAlfa = f->txtalfa->text();
    f->Cmbang->addItems(etiquetasAngulares());
    f->Cmbang->setCurrentIndex(0);
    for (QLineEdit* caja : {f->txtn, f->txtalfa}) caja->installEventFilter(this);
    connect(f->txtn, &QLineEdit::textChanged, this, [this, f] { cajaCambiada(*f, true); });
    connect(f->txtalfa, &QLineEdit::textChanged, this, [this, f] { cajaCambiada(*f, false); });
    connect(f->Cmbang, &QComboBox::currentIndexChanged, this, [this, f](int indice) {
        // The type is stored even while the list is being rebuilt, but the signal is held back
        // then, so that listeners do not react to a half-filled list.
        if (m_cargando) return;
        m_lista.fb[f->indice].ang = static_cast<std::int16_t>(indice);
        if (!m_reconstruyendo) emit angularCambiado();
    });
    m_cargando = false;

    // Qt keeps a child hidden when it is added to a parent that is already visible, until it is
    // shown explicitly.
    for (QWidget* w : f->controles) w->show();
}

// Takes away the last row and lowers nfbmod, leaving the list's records alone. Going from 6 rows
// to 5 hides the scroll bar and returns the panel to its designed height.
void EditorFunciones::quita_fila() {
    const int k = m_lista.nfbmod;
    if (k <= kVisibles + 1) m_scroll->hide();
    if (k > kVisibles) {
        m_lista.nfbmod = static_cast<std::int16_t>(k - 1);
        // A lower maximum also pulls back a scroll value beyond it, and the panel moves down with
        // it, so no gap is left at the bottom.
        m_scroll->setMaximum(k - kVisibles - 1);
        m_panel->resize(m_panel->width(), m_panel->height() - enPixeles(this, kPaso));
    } else if (k > 0) {
        m_lista.nfbmod = static_cast<std::int16_t>(k - 1);
    }
    if (m_filas.empty()) return;
    Fila* f = m_filas.back();
    m_filas.pop_back();
    // Destroyed now rather than later: a row of the same number may be added straight after,
    // and its boxes' names must be the only ones.
    for (QWidget* w : f->controles) delete w;
    // Deleted after the controls, whose connected lambdas hold this pointer.
    delete f;
}

// Copies row i, counted from 1, between screen and list. The list must already have i records and
// the row must exist.
void EditorFunciones::pasa_fila(bool haciaFila, int i) {
    Fila& f = *m_filas[static_cast<std::size_t>(i - 1)];
    FuncionBase& r = m_lista.fb[i];
    if (haciaFila) {
        // Each text change writes the shown value back into the record.
        f.txtn->setText(textoPotencia(r.pot_r));
        f.txtalfa->setText(textoExponente(r.alfa));
        f.Cmbang->setCurrentIndex(r.ang);
        f.txtn->setCursorPosition(0);
        f.txtalfa->setCursorPosition(0);
    } else {
        // Used for a new row: its record takes the starting values on screen, power 0.00, exponent
        // 1.000 and the first angular type.
        r.pot_r = valorInicial(f.txtn->text());
        r.alfa = valorInicial(f.txtalfa->text());
        r.ang = static_cast<std::int16_t>(f.Cmbang->currentIndex());
    }
}

// Clears rows and counts but not fb, which reemplazaLista() relies on, as it has stored the new
// list there beforehand.
void EditorFunciones::quitaTodas() {
    while (!m_filas.empty()) quita_fila();
    m_lista.nfbmod = 0;
    ponCuenta(0);
}

// Builds the rows from the list, or one default function if nfbmod is below 1. Rows left from
// before would stay in front of the new ones and break the match with the records.
void EditorFunciones::reconstruye() {
    m_reconstruyendo = true;
    if (m_lista.nfbmod < 1) {
        ponCuenta(1);
        m_lista.fb.redimensiona(1);
        m_lista.nfb = 1;
        anade_fila();
        pasa_fila(false, 1);
    } else {
        m_lista.nfb = m_lista.nfbmod;
        // anade_fila() numbers from nfbmod and raises it. For 3 functions it goes back to 0 and
        // climbs to 3 again, while nfb keeps the total for the loop.
        m_lista.nfbmod = 0;
        m_lista.fb.redimensiona(m_lista.nfb);
        for (int i = 1; i <= m_lista.nfb; ++i) {
            anade_fila();
            pasa_fila(true, i);
        }
        ponCuenta(m_lista.nfb);
    }
    m_reconstruyendo = false;
}

// If "1.2" turns into "1.2x" and esNumero() refuses it, "1.2" comes back. An empty box is let
// through, so that a number can be deleted and typed anew.
void EditorFunciones::cajaCambiada(Fila& f, bool potencia) {
    QLineEdit* caja = potencia ? f.txtn : f.txtalfa;
    QString& anterior = potencia ? f.anteriorN : f.anteriorAlfa;
    QString texto = caja->text();
    if (!texto.isEmpty() && !esNumero(texto)) {
        texto = anterior;
        // Without the block, putting the old text back would emit textChanged and enter this
        // method again.
        const QSignalBlocker bloqueo(caja);
        caja->setText(texto);
    }
    anterior = texto;
    if (m_cargando) return;
    FuncionBase& r = m_lista.fb[f.indice];
    (potencia ? r.pot_r : r.alfa) = valorInicial(texto);
}

bool EditorFunciones::eventFilter(QObject* objeto, QEvent* evento) {
    auto* caja = qobject_cast<QLineEdit*>(objeto);
    if (caja && evento->type() == QEvent::KeyPress) {
        // A refused change puts back the text the box had before the key.
        for (Fila* f : m_filas) {
            if (f->txtn == caja) f->anteriorN = caja->text();
            if (f->txtalfa == caja) f->anteriorAlfa = caja->text();
        }
    } else if (caja && evento->type() == QEvent::FocusIn) {
        // Delayed until the current event is over, because the mouse press that gives the focus
        // would otherwise place the cursor and drop the selection. With the box as context, the
        // call lapses if the box is destroyed first.
        QTimer::singleShot(0, caja, &QLineEdit::selectAll);
    } else if (caja && evento->type() == QEvent::FocusOut && !caja->text().isEmpty()) {
        bool potencia = false;
        for (const Fila* f : m_filas) potencia = potencia || f->txtn == caja;
        const double v = valorInicial(caja->text());
        // The tidied text passes through cajaCambiada() when it differs, so the record holds the
        // number as shown.
        caja->setText(potencia ? textoPotencia(v) : textoExponente(v));
    }
    return QGroupBox::eventFilter(objeto, evento);
}

// Going up from 3, the list grows to 4 records, then row 4 is added and its values copied into
// fb[4]. Going down from 4, the list shrinks to 3 and the last row goes. The signals come last,
// when list and rows agree again.
void EditorFunciones::udfb_Paso(int sentido) {
    if (sentido > 0) {
        m_lista.nfb = static_cast<std::int16_t>(m_cuenta + 1);
        ponCuenta(m_lista.nfb);
        if (m_lista.nfb == kMaximoUpDown) {
            m_lista.nfb = kMaxFunciones;
            ponCuenta(kMaxFunciones);
            m_n.ui().muestraMensaje(m_n.mensaje(145) + QStringLiteral(" = ") + textoEntero(kMaxFunciones), QString(),
                                    IconoMensaje::informacion, BotonesMensaje::aceptar);
            return;
        }
        m_lista.fb.redimensiona(m_lista.nfb);
        // Resets the whole record, of which pasa_fila() then writes just the power, exponent and
        // type.
        m_lista.fb[m_lista.nfb] = FuncionBase{};
        anade_fila();
        pasa_fila(false, m_lista.nfb);
        emit filaAnadida();
    } else {
        m_lista.nfb = static_cast<std::int16_t>(m_cuenta - 1);
        ponCuenta(m_lista.nfb);
        // The list keeps at least one function: a step down from 1 restores the count, shows a
        // message and removes nothing.
        if (m_lista.nfb <= 0) {
            m_lista.nfb = 1;
            ponCuenta(1);
            m_n.ui().muestraMensaje(m_n.mensaje(144) + QStringLiteral(" = 1"), QString(), IconoMensaje::informacion,
                                    BotonesMensaje::aceptar);
            return;
        }
        m_lista.fb.redimensiona(m_lista.nfb);
        quita_fila();
        emit filaQuitada();
    }
}

// popup() returns at once; the choice arrives later through the entry's triggered signal, which
// calls cargaPredefinida().
void EditorFunciones::cmbPredefinido_Click() { m_menu->popup(QCursor::pos()); }

void EditorFunciones::reemplazaLista(const ListaBase& lista, int cuenta) {
    m_lista.fb = lista;
    quitaTodas();
    // Set after quitaTodas(), which zeroes it, and before the edit-mode entry, which has to find
    // the new number.
    m_lista.nfbmod = static_cast<std::int16_t>(cuenta);
    m_entradaEdicion();
}

// The set is built into local variables. Its count goes to nfbmod, and nfb follows when
// reconstruye() runs.
void EditorFunciones::cargaPredefinida(int tipo) {
    std::int16_t cuenta = 0;
    ListaBase lista = m_lista.fb;
    m_bases.construyeBase(tipo, cuenta, lista);
    reemplazaLista(lista, cuenta);
}

PeticionDialogo peticionArchivo(Nucleo& n, TipoDialogo tipo, const QString& extension) {
    PeticionDialogo p;
    p.tipo = tipo;
    p.titulo = n.mensaje(tipo == TipoDialogo::guardar ? 147 : 148);
    const QString patron = QStringLiteral("*.") + extension;
    // For the extension "exp" the pattern is "*.exp", and the filter reads as message 149 followed
    // by the pattern in brackets.
    p.filtros = {{n.mensaje(149) + QStringLiteral("  (") + patron + QLatin1Char(')'), patron}};
    p.carpetaInicial = n.estado.carpetaPrograma + QStringLiteral("/files");
    p.extension = extension;
    p.flags = tipo == TipoDialogo::guardar ? kFlagsGuardar : kFlagsAbrir;
    return p;
}

void EditorFunciones::cmbGuardar_Click() {
    // This object works through its lifetime alone and needs a name: a temporary would end before
    // the file dialog opens.
    const VuelveACarpetaPrograma vuelve(m_n.estado);
    const auto ruta = pideArchivo(m_n.ui(), peticionArchivo(m_n, TipoDialogo::guardar, QStringLiteral("exp")));
    if (!ruta) return;
    const ResultadoEscritura r = guardaArchivoUsuario(*ruta, bytesArchivoBase(textos()), m_n.estado.carpetaPrograma);
    if (!r.ok) m_n.ui().avisa(r.error);
}

void EditorFunciones::cmbLeer_Click() {
    const VuelveACarpetaPrograma vuelve(m_n.estado);
    const auto ruta = pideArchivo(m_n.ui(), peticionArchivo(m_n, TipoDialogo::abrir, QStringLiteral("exp")));
    if (!ruta) return;
    const ResultadoLectura archivo = leeDocumentoUsuario(m_n.estado, *ruta);
    if (!archivo.ok) return m_n.ui().avisa(fallo::archivoNoLeido(archivo.error));
    // The list is replaced only once the file has been both read and understood; a cancelled
    // dialog or either failure leaves the rows and the list as they were.
    const LecturaBase r = leeArchivoBase(archivo.bytes);
    if (r.error) return m_n.ui().avisa(fallo::archivoNoValido(*ruta, *r.error));
    reemplazaLista(r.lista, r.lista.cuenta());
}

}  // namespace quorvex::opciones
