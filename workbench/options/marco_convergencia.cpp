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
    connect(m_chkamort, &QCheckBox::clicked, this, &MarcoConvergencia::chkamort_Click);

    auto entero16 = [](std::int16_t& destino) { return [&destino](double v) { destino = enteroPar(v); }; };
    m_txtiter = caja(
        QStringLiteral("txtiter"), QStringLiteral("100"), 2760, 360, 855, 16,
        [](const QString& t, const QString& a) { return cambioEntero(t, a, 1, 1000); }, entero16(m_e.maxIteraciones));
    m_txtnivconverg = caja(QStringLiteral("txtnivconverg"), QStringLiteral("0.00000001"), 2100, 660, 1575, 16,
                           cambioConvergencia, [this](double v) { m_e.nivelConvergencia = v; });
    m_txtfactor = caja(QStringLiteral("txtfactor"), QStringLiteral("0"), 2085, 960, 615, 7, cambioFactor,
                       [this](double v) { m_e.factorAmortiguacion = v; });
    m_txtini = caja(
        QStringLiteral("txtini"), QStringLiteral("0"), 3270, 960, 600, 5,
        [](const QString& t, const QString& a) { return cambioEntero(t, a, 0, 1000); },
        entero16(m_e.inicioAmortiguacion));
}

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
            const QSignalBlocker bloqueo(c);
            c->setText(r.texto);
        }
        c->setProperty("anterior", r.texto);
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
}

void MarcoConvergencia::habilitaAmortiguacion(bool si) {
    for (QWidget* w : std::initializer_list<QWidget*>{m_lbfactor, m_lbini, m_txtfactor, m_txtini}) w->setEnabled(si);
}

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
    m_e.factorAmortiguacion = marcada ? 0.5 : 0.0;
}

bool MarcoConvergencia::eventFilter(QObject* objeto, QEvent* evento) {
    auto* c = qobject_cast<QLineEdit*>(objeto);
    if (!c) return QGroupBox::eventFilter(objeto, evento);
    // A refused change puts back the text the box had before the key.
    if (evento->type() == QEvent::KeyPress) c->setProperty("anterior", c->text());
    if (evento->type() == QEvent::KeyPress && (c == m_txtiter || c == m_txtini)) {
        const QString t = static_cast<QKeyEvent*>(evento)->text();
        // Only digits and control keys reach the iteration and start boxes.
        if (!t.isEmpty() && t[0].unicode() >= 32 && (t[0] < QLatin1Char('0') || t[0] > QLatin1Char('9'))) return true;
    } else if (evento->type() == QEvent::FocusIn) {
        QTimer::singleShot(0, c, &QLineEdit::selectAll);
    } else if (evento->type() == QEvent::FocusOut && esNumero(c->text())) {
        if (c == m_txtfactor) c->setText(textoFactor(valorInicial(c->text())));
        if (c == m_txtnivconverg) c->setText(textoNumero(valorInicial(c->text())));
    }
    return QGroupBox::eventFilter(objeto, evento);
}

}  // namespace quorvex::opciones
