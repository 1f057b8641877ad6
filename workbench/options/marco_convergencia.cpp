/*
 * Edits the iteration limit, the convergence level and the two damping values directly in the
 * shared state. The text boxes are made by caja, which ties each to a rule and a setter: a change
 * of text passes the rule, the text the rule gives back is shown, and a value, if there is one, is
 * stored at once. The event filter supports this by noting the text before each key press and by
 * tidying numbers when a box loses the focus. Captions are set after construction, and the
 * controls are then shifted to fit their texts.
 */
#include "marco_convergencia.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "editor_funciones.h"
#include "escala_twips.h"
#include "textos_numericos.h"

namespace quorvex::opciones {

namespace {

QLabel* etiqueta(const QString& nombre, const QString& texto, QWidget* padre, int x, int y, int ancho, int alto) {
    auto* l = new QLabel(texto, padre);
    l->setObjectName(nombre);
    l->setGeometry(enPixeles(padre, x), enPixeles(padre, y), enPixeles(padre, ancho), enPixeles(padre, alto) + 2);
    return l;
}

}  // namespace

// Keeps a reference to the state, as do the setters made below, so the state must outlive the
// frame.
MarcoConvergencia::MarcoConvergencia(EstadoWorkbench& estado, QWidget* parent) : QGroupBox(parent), m_e(estado) {
    setObjectName(QStringLiteral("frmconv"));
    resize(enPixeles(this, 3975), enPixeles(this, 1395));
    m_lbiter = etiqueta(QStringLiteral("lbiter"), QString(), this, 360, 360, 2295, 255);
    m_Lbniv = etiqueta(QStringLiteral("Lbniv"), QString(), this, 360, 660, 1665, 195);
    m_lbfactor = etiqueta(QStringLiteral("lbfactor"), QString(), this, 1545, 975, 510, 195);
    m_lbini = etiqueta(QStringLiteral("lbini"), QString(), this, 2820, 975, 435, 195);
    m_chkamort = new QCheckBox(this);
    m_chkamort->setObjectName(QStringLiteral("chkamort"));
    m_chkamort->setGeometry(enPixeles(this, 180), enPixeles(this, 960), enPixeles(this, 1365),
                            enPixeles(this, 240) + 2);
    // clicked, unlike toggled, is not emitted by setChecked, so abre can set the mark without
    // chkamort_Click overwriting the stored factor.
    connect(m_chkamort, &QCheckBox::clicked, this, &MarcoConvergencia::chkamort_Click);

    // Builds a setter for a 16-bit field. The field is captured by reference, so the setter writes
    // to the state itself and not to a copy.
    auto entero16 = [](std::int16_t& destino) { return [&destino](double v) { destino = enteroPar(v); }; };
    m_txtiter = caja(
        QStringLiteral("txtiter"), QStringLiteral("100"), 2760, 360, 855, 16,
        [](const QString& t, const QString& a) { return cambioEntero(t, a, 1, 1000); }, entero16(m_e.maxIteraciones));
    m_txtnivconverg = caja(QStringLiteral("txtnivconverg"), QStringLiteral("0.00000001"), 2100, 660, 1575,
                           kLargoConvergencia, cambioConvergencia, [this](double v) { m_e.nivelConvergencia = v; });
    m_txtfactor = caja(QStringLiteral("txtfactor"), QStringLiteral("0"), 2085, 960, 615, 7, cambioFactor,
                       [this](double v) { m_e.factorAmortiguacion = v; });
    m_txtini = caja(
        QStringLiteral("txtini"), QStringLiteral("0"), 3270, 960, 600, 5,
        [](const QString& t, const QString& a) { return cambioEntero(t, a, 0, 1000); },
        entero16(m_e.inicioAmortiguacion));
}

// The starting text is given before the signal is connected, so it is only shown and never stored.
// Later changes, by key or by setText, go through the rule together with the text kept in the
// property "anterior".
QLineEdit* MarcoConvergencia::caja(const QString& nombre, const QString& texto, int x, int y, int ancho, int largo,
                                   Regla regla, std::function<void(double)> guarda) {
    auto* c = new QLineEdit(texto, this);
    c->setObjectName(nombre);
    c->setGeometry(enPixeles(this, x), enPixeles(this, y) - 2, enPixeles(this, ancho), enPixeles(this, 240) + 4);
    c->setMaxLength(largo);
    c->setProperty("anterior", QString());
    c->installEventFilter(this);
    connect(c, &QLineEdit::textChanged, this, [c, regla = std::move(regla), guarda = std::move(guarda)] {
        const CambioCaja r = regla(c->text(), c->property("anterior").toString());
        if (r.texto != c->text()) {
            // Showing the rule's text must not start the same handler again.
            const QSignalBlocker bloqueo(c);
            c->setText(r.texto);
        }
        c->setProperty("anterior", r.texto);
        // Without a value the state keeps its last good number, whatever the box shows.
        if (r.valor) guarda(*r.valor);
    });
    return c;
}

void MarcoConvergencia::ponCaptions(const std::function<QString(int)>& mensaje) {
    setTitle(mensaje(127));
    m_lbiter->setText(mensaje(109) + QLatin1Char(':'));
    m_Lbniv->setText(mensaje(128) + QLatin1Char(':'));
    m_chkamort->setText(mensaje(107) + QLatin1Char(':'));
    m_lbfactor->setText(mensaje(105));
    m_lbini->setText(mensaje(106));
    // Comes last, because the layout is measured from the captions just set.
    colocaPorTextos();
}

// Each row from the left: a caption as wide as its text and at least its designed width,
// then the next control at its designed place or, where the text is longer, a gap after it.
// The frame widens to hold the longest row.
void MarcoConvergencia::colocaPorTextos() {
    struct Paso {
        QWidget* titulo;
        double anchoDiseno;
        QWidget* siguiente;
        double xDiseno;
    };
    // The order counts: each step starts from where an earlier one put its control. In the damping
    // row a long check box caption pushes the factor label, that pushes its box, and so on to the
    // right. A design width of 0 marks a text box, whose present width is kept.
    const Paso pasos[] = {{m_lbiter, 2295, m_txtiter, 2760},    {m_Lbniv, 1665, m_txtnivconverg, 2100},
                          {m_chkamort, 1365, m_lbfactor, 1545}, {m_lbfactor, 510, m_txtfactor, 2085},
                          {m_txtfactor, 0, m_lbini, 2820},      {m_lbini, 435, m_txtini, 3270}};
    const int hueco = enPixeles(this, 60);
    int derecha = 0;
    for (const Paso& p : pasos) {
        QWidget* t = p.titulo;
        const int texto = p.anchoDiseno > 0 ? t->sizeHint().width() : t->width();
        // At 15 twips to the pixel the first label starts at 24 and its box belongs at 184. A text
        // 150 wide needs 24 + 150 + 4 = 178, so the box stays at 184; one 200 wide moves it to
        // 228.
        const int x = std::max(enPixeles(this, p.xDiseno), t->x() + texto + hueco);
        // The caption gets its design width only as far as the next control allows, but never less
        // than its text.
        if (p.anchoDiseno > 0)
            t->resize(std::max(texto, std::min(enPixeles(this, p.anchoDiseno), x - t->x())),
                      std::max(t->height(), t->sizeHint().height()));
        p.siguiente->move(x, p.siguiente->y());
        derecha = std::max(derecha, p.siguiente->geometry().right() + 1);
    }
    // Worked out from the design width each time, so shorter captions let the frame shrink again.
    resize(std::max(enPixeles(this, 3975), derecha + enPixeles(this, 105)), height());
}

void MarcoConvergencia::habilitaAmortiguacion(bool si) {
    for (QWidget* w : std::initializer_list<QWidget*>{m_lbfactor, m_lbini, m_txtfactor, m_txtini}) w->setEnabled(si);
}

// Loads the boxes from the state. Each setText that changes a box runs its rule and stores the
// value again. Damping counts as on if either value is not 0, so a factor of 0 with a start of 5
// still ticks the box.
void MarcoConvergencia::abre() {
    m_txtnivconverg->setText(textoNumero(m_e.nivelConvergencia));
    const bool amortigua = m_e.factorAmortiguacion != 0.0 || m_e.inicioAmortiguacion != 0;
    m_chkamort->setChecked(amortigua);
    habilitaAmortiguacion(amortigua);
    m_txtfactor->setText(textoNumero(m_e.factorAmortiguacion));
    m_txtini->setText(textoEntero(m_e.inicioAmortiguacion));
    m_txtiter->setText(textoEntero(m_e.maxIteraciones));
}

void MarcoConvergencia::chkamort_Click(bool marcada) {
    habilitaAmortiguacion(marcada);
    m_txtfactor->setText(marcada ? QStringLiteral("0.500") : QStringLiteral("0.000"));
    // Sets the factor outright, so the state holds exactly 0.5 or 0 whatever the box's rule made
    // of the text.
    m_e.factorAmortiguacion = marcada ? 0.5 : 0.0;
}

bool MarcoConvergencia::eventFilter(QObject* objeto, QEvent* evento) {
    auto* c = qobject_cast<QLineEdit*>(objeto);
    if (!c) return QGroupBox::eventFilter(objeto, evento);
    // A refused change puts back the text the box had before the key.
    if (evento->type() == QEvent::KeyPress) c->setProperty("anterior", c->text());
    if (evento->type() == QEvent::KeyPress && (c == m_txtiter || c == m_txtini)) {
        // Arrow and function keys carry an empty text and Backspace a control code below 32, so
        // they pass the test below.
        const QString t = static_cast<QKeyEvent*>(evento)->text();
        // Only digits and control keys reach the iteration and start boxes.
        if (!t.isEmpty() && t[0].unicode() >= 32 && (t[0] < QLatin1Char('0') || t[0] > QLatin1Char('9'))) return true;
    } else if (evento->type() == QEvent::FocusIn) {
        // Selecting is put off until the click that gave the focus has been handled, as that click
        // would undo the selection.
        QTimer::singleShot(0, c, &QLineEdit::selectAll);
    } else if (evento->type() == QEvent::FocusOut && esNumero(c->text())) {
        // Leaving the box rewrites a valid number in its standard form; a text that is no number
        // stays as typed.
        if (c == m_txtfactor) c->setText(textoFactor(valorInicial(c->text())));
        if (c == m_txtnivconverg) c->setText(textoNumero(valorInicial(c->text())));
    }
    return QGroupBox::eventFilter(objeto, evento);
}

}  // namespace quorvex::opciones
