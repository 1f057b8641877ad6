#include "atomo.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "arranque.h"
#include "caja_numerica.h"
#include "documentos.h"
#include "escala_twips.h"
#include "frmpsoopt.h"
#include "frmuhfopt.h"
#include "metodos.h"
#include "reglas_atomo.h"

namespace quorvex {

namespace {

constexpr const char* kTituloMensajes = "Quorvex";

constexpr double kMargenDerecho = 60;
constexpr double kMargenInferior = 120;

// The method frame holds one option per method row, from its top down; the frames keep
// these gaps between them and to the window's edges (twips).
constexpr double kArribaMarcos = 60;
constexpr double kArribaOpcion = 300;
constexpr double kPasoMetodo = 290;
constexpr double kAltoOpcion = 270;
constexpr double kPieMarco = 65;
constexpr double kEntreMarcos = 75;
constexpr double kAltoMetodo = kArribaOpcion + kOpcionesMetodo * kPasoMetodo + kPieMarco;

// The client area holds the controls at their design positions: its design size, or larger
// when a text made a frame grow or the method table has more rows.
class InteriorAtomo : public QWidget {
public:
    using QWidget::QWidget;
    QSize sizeHint() const override {
        int derecha = 0, abajo = 0;
        for (const QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            derecha = std::max(derecha, w->geometry().right() + 1);
            abajo = std::max(abajo, w->geometry().bottom() + 1);
        }
        return {std::max(enPixeles(this, 6015), derecha + enPixeles(this, kMargenDerecho)),
                std::max(enPixeles(this, 3900), abajo + enPixeles(this, kMargenInferior))};
    }
};

// The options of a frame one under another, each as tall as its text needs and at least
// its design height, a fixed gap apart; the frame ends the designed margin under the last.
template <typename Lista>
void apilaOpciones(QGroupBox* marco, const Lista& opciones, double pasoDiseno) {
    int alto = enPixeles(marco, kAltoOpcion);
    for (const QWidget* o : opciones)
        if (o) alto = std::max(alto, o->sizeHint().height());
    const int paso = alto + enPixeles(marco, pasoDiseno - kAltoOpcion);
    int y = enPixeles(marco, kArribaOpcion);
    for (QWidget* o : opciones) {
        if (!o) continue;
        o->setGeometry(o->x(), y, o->width(), alto);
        y += paso;
    }
    marco->resize(marco->width(), y - paso + alto + enPixeles(marco, kPieMarco + kPasoMetodo - kAltoOpcion));
}

// How much wider the widest of `botones` (index 0 unused) must be to show its text whole.
template <typename Lista>
int faltaAncho(const Lista& botones) {
    int falta = 0;
    for (const QWidget* b : botones)
        if (b) falta = std::max(falta, b->sizeHint().width() - b->width());
    return falta;
}

// The same for a frame's title, which sits between the frame's corners.
int faltaAnchoTitulo(const QGroupBox* g) {
    const QFontMetrics fm = g->fontMetrics();
    return fm.horizontalAdvance(quitaAcelerador(g->title())) + 2 * fm.averageCharWidth() - g->width();
}

}  // namespace

Atomo::Atomo(Nucleo& n) : m_n(n) {
    setObjectName(QStringLiteral("Atomo"));
    setAttribute(Qt::WA_DeleteOnClose);
    creaControles();
}

Atomo::~Atomo() {
    // The base class's destructor takes the focus from the boxes and hides them: their
    // handlers must not run on the part of the window already destroyed, nor change the
    // atom after its window is gone.
    disconnect(&m_n.estado.cajas, nullptr, this, nullptr);
    disconnect(m_txtCargaNuclear, nullptr, this, nullptr);
    for (int k = 1; k <= kSubcapas; ++k) disconnect(caja(k), nullptr, this, nullptr);
    if (!m_descargada) {
        m_descargada = true;
        emit descargada();
    }
}

void Atomo::creaControles() {
    auto* w = new InteriorAtomo(this);
    m_interior = w;
    w->setObjectName(QStringLiteral("interiorAtomo"));
    w->setMouseTracking(true);
    w->installEventFilter(this);
    // The design sizes fit a small dialog type.
    QFont letra = w->font();
    letra.setPointSizeF(7.5);
    w->setFont(letra);
    setWidget(w);

    m_frameMetodo = new QGroupBox(w);
    m_frameMetodo->setObjectName(QStringLiteral("frameMetodo"));
    m_frameMetodo->setGeometry(rectEnPixeles(w, 60, kArribaMarcos, 3840, kAltoMetodo));
    for (int i = 1; i <= kOpcionesMetodo; ++i) {
        auto* o = new QRadioButton(m_frameMetodo);
        o->setObjectName(QStringLiteral("optMetodo%1").arg(i));
        o->setGeometry(rectEnPixeles(w, 90, kArribaOpcion + (i - 1) * kPasoMetodo, 3720, kAltoOpcion));
        m_optMetodo[static_cast<std::size_t>(i)] = o;
    }
    m_optMetodo[1]->setChecked(true);
    // The step runs when the selection changes: a click on the option already selected,
    // which `clicked` also reports, changes nothing (and does not lock Tarea again).
    for (int i = 1; i <= kOpcionesMetodo; ++i) {
        connect(m_optMetodo[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool elegida) {
            if (elegida) optMetodo_Click(i);
        });
    }

    m_frameUnidades = new QGroupBox(w);
    m_frameUnidades->setObjectName(QStringLiteral("frameUnidades"));
    m_frameUnidades->setGeometry(rectEnPixeles(w, 3960, 60, 1995, 975));
    const char* unidades[] = {"Bohr (0.529e-10 m)", "Angstrom (1e-10 m)"};
    for (int u = 1; u <= 2; ++u) {
        auto* o = new QRadioButton(QString::fromLatin1(unidades[u - 1]), m_frameUnidades);
        o->setObjectName(QStringLiteral("optUnidades%1").arg(u));
        o->setGeometry(rectEnPixeles(w, 90, 300 + (u - 1) * 300, 1890, 270));
        connect(o, &QRadioButton::clicked, this, [this, u] { optUnidades_Click(u); });
        m_optUnidades[static_cast<std::size_t>(u)] = o;
    }
    m_optUnidades[1]->setChecked(true);

    m_cmdOpciones = new QPushButton(w);
    m_cmdOpciones->setObjectName(QStringLiteral("cmdOpciones"));
    m_cmdOpciones->setGeometry(rectEnPixeles(w, 3960, 1260, 1995, 420));
    // Option 1 has no options.
    m_cmdOpciones->setEnabled(false);
    connect(m_cmdOpciones, &QPushButton::clicked, this, &Atomo::cmdOpciones_Click);

    m_frameConfiguracion = new QGroupBox(w);
    m_frameConfiguracion->setObjectName(QStringLiteral("frameConfiguracion"));
    m_frameConfiguracion->setGeometry(rectEnPixeles(w, 60, kArribaMarcos + kAltoMetodo + kEntreMarcos, 5895, 1830));
    QWidget* c = m_frameConfiguracion;

    m_lblCargaNuclear = new QLabel(c);
    m_lblCargaNuclear->setObjectName(QStringLiteral("lblCargaNuclear"));
    m_lblCargaNuclear->setGeometry(rectEnPixeles(w, 150, 330, 1395, 285));
    m_txtCargaNuclear = new CajaNumerica(2, c);
    m_txtCargaNuclear->setObjectName(QStringLiteral("txtCargaNuclear"));
    m_txtCargaNuclear->setGeometry(rectEnPixeles(w, 1560, 300, 450, 315));
    m_txtCargaNuclear->setText(QStringLiteral("1"));
    m_lblNeta = new QLabel(c);
    m_lblNeta->setObjectName(QStringLiteral("lblNeta"));
    m_lblNeta->setGeometry(rectEnPixeles(w, 2520, 330, 1215, 285));
    m_lblCargaNeta = new QLabel(QStringLiteral("0"), c);
    m_lblCargaNeta->setObjectName(QStringLiteral("lblCargaNeta"));
    m_lblCargaNeta->setGeometry(rectEnPixeles(w, 3750, 330, 600, 285));

    // Rows of subshells: 1s 2s 2p 3s 3p 3d, then 4s 4p 4d 5s 5p; each as label, box and
    // arrangement button, the d boxes wider. The same gap separates a button from the next
    // label after a wide box as after a narrow one.
    double x = 90;
    for (int k = 1; k <= kSubcapas; ++k) {
        if (k == 7) x = 90;
        const double y = k >= 7 ? 1290 : 810;
        const bool d = tipoSubcapa(k) == TipoSubcapa::d;
        const double anchoCaja = d ? 420 : 300;
        auto* l = new QLabel(etiquetaSubcapa(k), c);
        l->setObjectName(QStringLiteral("lblOrbital%1").arg(k));
        l->setGeometry(rectEnPixeles(w, x, y + 30, 270, 285));
        auto* t = new CajaNumerica(d ? 2 : 1, c);
        t->setObjectName(QStringLiteral("txtConfig%1").arg(k));
        t->setGeometry(rectEnPixeles(w, x + 270, y, anchoCaja, 315));
        t->setText(QStringLiteral("0"));
        auto* b = new QPushButton(QStringLiteral("v"), c);
        b->setObjectName(QStringLiteral("btconfig%1").arg(k));
        b->setGeometry(rectEnPixeles(w, x + 270 + anchoCaja + 15, y, 210, 315));
        b->setVisible(false);
        connect(b, &QPushButton::clicked, this, [this, k] { btconfig_Click(k); });
        m_txtConfig[static_cast<std::size_t>(k)] = t;
        m_btconfig[static_cast<std::size_t>(k)] = b;
        x += 270 + anchoCaja + 15 + 210 + 145;
    }
}

// The method and unit frames as wide as their options' texts need under the current style
// and type: the unit column moves right by what the method frame grows, and the window
// widens with it.
void Atomo::ajustaATextos() {
    const int metodo = std::max({0, faltaAncho(m_optMetodo), faltaAnchoTitulo(m_frameMetodo)});
    for (QRadioButton* o : m_optMetodo)
        if (o) o->resize(o->width() + metodo, o->height());
    m_frameMetodo->resize(m_frameMetodo->width() + metodo, m_frameMetodo->height());
    const int unidades = std::max({0, faltaAncho(m_optUnidades), faltaAnchoTitulo(m_frameUnidades),
                                   m_cmdOpciones->sizeHint().width() - m_cmdOpciones->width()});
    for (QRadioButton* o : m_optUnidades)
        if (o) o->resize(o->width() + unidades, o->height());
    for (QWidget* w : std::initializer_list<QWidget*>{m_frameUnidades, m_cmdOpciones})
        w->setGeometry(w->x() + metodo, w->y(), w->width() + unidades, w->height());

    // Taller texts make the options, their frames and the button taller; what is below
    // moves down by as much.
    apilaOpciones(m_frameMetodo, m_optMetodo, kPasoMetodo);
    const int alto = m_frameUnidades->height();
    apilaOpciones(m_frameUnidades, m_optUnidades, 300);
    m_frameUnidades->resize(m_frameUnidades->width(), std::max(alto, m_frameUnidades->height()));
    const int bajoUnidades = m_frameUnidades->geometry().bottom() + 1 + enPixeles(m_interior, 225);
    m_cmdOpciones->setGeometry(m_cmdOpciones->x(), std::max(m_cmdOpciones->y(), bajoUnidades), m_cmdOpciones->width(),
                               std::max(m_cmdOpciones->height(), m_cmdOpciones->sizeHint().height()));
    const int bajo = std::max(m_frameMetodo->geometry().bottom(), m_cmdOpciones->geometry().bottom()) + 1;
    m_frameConfiguracion->move(m_frameConfiguracion->x(), bajo + enPixeles(m_interior, kEntreMarcos));
    m_interior->updateGeometry();
    m_interior->resize(m_interior->sizeHint());
    adjustSize();
}

void Atomo::conectaAlmacen() {
    CajasAtomo& cajas = m_n.estado.cajas;
    // The widgets' texts become the store's, then each side follows the other.
    cajas.ponCajaZ(m_txtCargaNuclear->text());
    for (int k = 1; k <= kSubcapas; ++k) cajas.ponCaja(k, caja(k)->text());
    cajas.ponEtiquetaCarga(m_lblCargaNeta->text());

    connect(&cajas, &CajasAtomo::cajaZCambiada, this, [this] { m_txtCargaNuclear->setText(m_n.estado.cajas.cajaZ()); });
    connect(&cajas, &CajasAtomo::cajaCambiada, this, [this](int k) { caja(k)->setText(m_n.estado.cajas.caja(k)); });
    connect(&cajas, &CajasAtomo::etiquetaCargaCambiada, this,
            [this] { m_lblCargaNeta->setText(m_n.estado.cajas.etiquetaCarga()); });

    connect(m_txtCargaNuclear, &QLineEdit::textChanged, this, &Atomo::txtCargaNuclear_Change);
    connect(m_txtCargaNuclear, &CajaNumerica::teclaSoltada, this, &Atomo::txtCargaNuclear_KeyUp);
    connect(m_txtCargaNuclear, &CajaNumerica::focoPerdido, this, &Atomo::txtCargaNuclear_LostFocus);
    connect(m_txtCargaNuclear, &CajaNumerica::focoGanado, this, [this] { m_cajaConFoco = m_txtCargaNuclear; });
    for (int k = 1; k <= kSubcapas; ++k) {
        CajaNumerica* t = caja(k);
        connect(t, &QLineEdit::textChanged, this, [this, k] { txtConfig_Change(k); });
        connect(t, &CajaNumerica::teclaSoltada, this, [this, k] { txtConfig_KeyUp(k); });
        connect(t, &CajaNumerica::focoPerdido, this, [this, k] { txtConfig_LostFocus(k); });
        connect(t, &CajaNumerica::focoGanado, this, [this, t] { m_cajaConFoco = t; });
    }
}

void Atomo::Form_Load() {
    const auto texto = [this](int clave) { return m_n.mensaje(clave); };
    const auto rotulo = [this](int clave) { return quitaAcelerador(m_n.mensaje(clave)); };
    setWindowTitle(rotulo(76));
    m_frameMetodo->setTitle(texto(90));
    for (int i = 1; i <= kOpcionesMetodo; ++i)
        m_optMetodo[static_cast<std::size_t>(i)]->setText(texto(metodoDeOpcion(i)->claveCaption));
    m_frameUnidades->setTitle(texto(95));
    m_cmdOpciones->setText(texto(96));
    m_frameConfiguracion->setTitle(texto(97));
    m_lblCargaNuclear->setText(rotulo(98));
    m_lblNeta->setText(rotulo(99));

    for (int k = 1; k <= kSubcapas; ++k) m_btconfig[static_cast<std::size_t>(k)]->setToolTip(texto(108));
    m_optMetodo[3]->setToolTip(texto(352));
    m_optMetodo[4]->setToolTip(texto(352));
    m_optMetodo[5]->setToolTip(texto(353));
    ajustaATextos();
    move(0, 0);

    conectaAlmacen();
    caja(1)->setText(QStringLiteral("1"));
    cargaAtomo(m_n);

    emit cargada();
    // A fresh window starts with option 1, and the frame's commands follow it.
    emit comandosOrbitales(true);
    m_n.estado.menus.ponResultadosVisible(false);
    m_n.estado.menus.ponHabilitado(MenuPrincipal::mnuTarea, true);
}

// ---- Z box ----

void Atomo::txtCargaNuclear_Change() { cambiaCajaZ(m_n, m_txtCargaNuclear->text()); }

void Atomo::aplicaRegla(QLineEdit* caja, int indice, const ReglaCaja& regla) {
    if (regla.mensaje != 0)
        m_n.ui().muestraMensaje(m_n.mensaje(regla.mensaje), QString::fromLatin1(kTituloMensajes),
                                IconoMensaje::informacion, BotonesMensaje::aceptar);
    if (regla.texto) caja->setText(*regla.texto);
    if (regla.valor) guardaCaja(m_n.estado, indice, *regla.valor);
}

void Atomo::txtCargaNuclear_KeyUp() { aplicaRegla(m_txtCargaNuclear, 0, teclaCajaZ(m_txtCargaNuclear->text())); }

void Atomo::txtCargaNuclear_LostFocus() {
    m_cajaConFoco = nullptr;
    aplicaRegla(m_txtCargaNuclear, 0, salidaCajaZ(m_txtCargaNuclear->text()));
}

// ---- Occupation boxes ----

void Atomo::txtConfig_Change(int k) {
    const QString texto = caja(k)->text();
    if (!texto.isEmpty()) {
        const bool conArreglos = !esAnalitico(*metodoDeOpcion(opcionMetodo()));
        m_btconfig[static_cast<std::size_t>(k)]->setVisible(conArreglos && valorCaja(texto).value_or(0) > 0);
    }
    cambiaCajaOcupacion(m_n, k, texto);
}

void Atomo::txtConfig_KeyUp(int k) { aplicaRegla(caja(k), k, teclaCajaOcupacion(k, caja(k)->text())); }

void Atomo::txtConfig_LostFocus(int k) {
    m_cajaConFoco = nullptr;
    aplicaRegla(caja(k), k, salidaCajaOcupacion(caja(k)->text()));
}

void Atomo::ejecutaSalidaFoco() {
    if (m_cajaConFoco == m_txtCargaNuclear) {
        txtCargaNuclear_LostFocus();
        return;
    }
    for (int k = 1; k <= kSubcapas; ++k) {
        if (m_cajaConFoco == caja(k)) {
            txtConfig_LostFocus(k);
            return;
        }
    }
}

void Atomo::btconfig_Click(int k) {
    const std::optional<int> n = valorCaja(caja(k)->text());
    if (!n || *n < 1 || *n > capacidad(k)) return;
    emit arregloPedido(tipoSubcapa(k), *n);
}

void Atomo::cmdOpciones_Click() {
    PuertoConstructorBases& bases = m_n.reconstruccion.puerto();
    switch (metodoDeOpcion(opcionMetodo())->dialogo) {
        case DialogoMetodo::productoOrbitales: {
            opciones::frmPSOOpt dialogo(m_n, bases, window());
            dialogo.exec();
            break;
        }
        case DialogoMetodo::hartreeFock: {
            opciones::frmUHFOpt dialogo(m_n, bases, window());
            dialogo.exec();
            break;
        }
        case DialogoMetodo::ninguno: break;
    }
}

void Atomo::ponEtiquetaCarga(const QString& texto) { m_n.estado.cajas.ponEtiquetaCarga(texto); }

// ---- Configuration ----

void Atomo::chequea_conf(int orbit) { quorvex::chequea_conf(m_n, orbit); }

// ---- Method and unit ----

int Atomo::opcionMetodo() const {
    for (int i = 1; i <= kOpcionesMetodo; ++i)
        if (m_optMetodo[static_cast<std::size_t>(i)]->isChecked()) return i;
    return 1;
}

void Atomo::eligeMetodo(int opcion) {
    if (!metodoDeOpcion(opcion)) return;
    QRadioButton* o = m_optMetodo[static_cast<std::size_t>(opcion)];
    // Selecting another option runs the step through `toggled`; the one already selected
    // runs it here.
    if (o->isChecked())
        optMetodo_Click(opcion);
    else
        o->setChecked(true);
}

void Atomo::optMetodo_Click(int opcion) {
    // The buttons already show the new option while the record still holds the old
    // method: arrangement buttons follow the new one, copies and rebuilds the old one.
    for (int k = 1; k <= kSubcapas; ++k) txtConfig_Change(k);

    aplica_metodo(m_n.estado, opcion);
    const bool analitico = esAnalitico(*metodoDeOpcion(opcion));
    emit comandosOrbitales(analitico);
    m_cmdOpciones->setEnabled(!analitico);
    m_optUnidades[2]->setEnabled(analitico);
}

void Atomo::eligeUnidad(int opcion) {
    if (opcion == 1 || opcion == 2) {
        m_optUnidades[static_cast<std::size_t>(opcion)]->setChecked(true);
        optUnidades_Click(opcion);
        return;
    }
    // An unknown unit: neither option, and the record keeps its text.
    for (int u = 1; u <= 2; ++u) {
        QRadioButton* o = m_optUnidades[static_cast<std::size_t>(u)];
        o->setAutoExclusive(false);
        o->setChecked(false);
        o->setAutoExclusive(true);
    }
}

void Atomo::optUnidades_Click(int opcion) { m_n.estado.atomoActual.unidades = opcion == 1 ? "Bohr" : "Angs"; }

// ---- Closing ----

bool Atomo::preguntaCierre() {
    // An atom as it was saved or read closes without a question.
    if (atomoSinCambios(m_n)) return true;
    const RespuestaMensaje r = m_n.ui().muestraMensaje(m_n.mensaje(100), windowTitle(), IconoMensaje::exclamacion,
                                                       BotonesMensaje::siNoCancelar);
    if (r == RespuestaMensaje::si) return guardar_atomo(m_n) == ResultadoGuardado::escrito;
    return r == RespuestaMensaje::no;
}

void Atomo::closeEvent(QCloseEvent* evento) {
    if (!admiteCierre(evento)) return;
    // The unload: the store no longer reaches this window, and the frame forgets it.
    disconnect(&m_n.estado.cajas, nullptr, this, nullptr);
    m_descargada = true;
    emit descargada();
    QMdiSubWindow::closeEvent(evento);
}

bool Atomo::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == m_interior && evento->type() == QEvent::MouseMove) emit ratonMovido();
    return QMdiSubWindow::eventFilter(objeto, evento);
}

}  // namespace quorvex
