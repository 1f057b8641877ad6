/*
 * Shows the elements as buttons and turns a pick into box contents of the atom window and then
 * into the shared current atom. The boxes are written first and the record is read back from them,
 * so the record follows the boxes and not the computed ground state directly. Hovering only
 * changes the read-out, through an event filter on the buttons. Accepting copies the boxes once
 * more and hides the window for reuse, while rejecting deletes it, which empties the caller's
 * QPointer and makes the next muestra build a new one.
 */
#include "tablaperiodica.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include "configuracion.h"
#include "escala_twips.h"

namespace quorvex {

namespace {

constexpr double kPaso = 360;
constexpr double kOrigen = 480;
// Groups and periods count from 1, so group 13 starts at 480 + 360 * 12 = 4800. Buttons are 375
// wide on a step of 360, so neighbours overlap by 15.
double columnaX(int grupo) { return kOrigen + kPaso * (grupo - 1); }
double filaY(int periodo) { return kOrigen + kPaso * (periodo - 1); }
constexpr double kMargenLectura = 60;

// The read-out with every line wider than `ancho` broken after one of its subshells "nl(k)";
// the label breaks its lines at line feeds.
QString lecturaEnLineas(const QString& lectura, const QFontMetrics& fm, int ancho) {
    QStringList lineas;
    for (const QString& linea : lectura.split(QLatin1Char('\r'))) {
        QString actual;
        qsizetype inicio = 0;
        while (inicio < linea.size()) {
            qsizetype fin = linea.indexOf(QLatin1Char(')'), inicio);
            // A piece ends just after its closing bracket, or is the rest of the line when no
            // bracket is left.
            fin = fin < 0 ? linea.size() : fin + 1;
            const QString trozo = linea.mid(inicio, fin - inicio);
            // With room for ten characters of equal width, "1s(2)2s(2)2p(3)" becomes "1s(2)2s(2)"
            // and "2p(3)". A single piece wider than the limit gets a line of its own, without an
            // empty line before it.
            if (!actual.isEmpty() && fm.horizontalAdvance(actual + trozo) > ancho) {
                lineas.append(actual);
                actual.clear();
            }
            actual += trozo;
            inicio = fin;
        }
        lineas.append(actual);
    }
    return lineas.join(QLatin1Char('\n'));
}

QLabel* etiquetaNegrita(QWidget* padre, const QString& texto) {
    auto* l = new QLabel(texto, padre);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

}  // namespace

frmTP::frmTP(Nucleo& n, QWidget* padre) : QDialog(padre), m_n(n) {
    setObjectName(QStringLiteral("frmTP"));
    setModal(true);
    setFixedSize(enPixeles(this, 7230), enPixeles(this, 3255));

    for (int g = 1; g <= 18; ++g)
        etiquetaNegrita(this, QString::number(g))->setGeometry(rectEnPixeles(this, columnaX(g), 120, 375, 255));
    for (int p = 1; p <= 5; ++p)
        etiquetaNegrita(this, QString::number(p))->setGeometry(rectEnPixeles(this, 120, filaY(p), 255, 375));

    for (int z = 1; z <= kZMaximoTabla; ++z) {
        const PosicionTabla pos = *posicionElemento(z);
        auto* b = new QPushButton(simboloElemento(z), this);
        b->setObjectName(QStringLiteral("cmdElemento%1").arg(z));
        b->setGeometry(rectEnPixeles(this, columnaX(pos.grupo), filaY(pos.periodo), 375, 375));
        // Push buttons in a dialog are auto-default, and a focused one would take Enter; this
        // leaves Enter to cmdAceptar.
        b->setAutoDefault(false);
        // Without tracking, move events arrive only while a mouse button is held down.
        b->setMouseTracking(true);
        b->installEventFilter(this);
        connect(b, &QPushButton::clicked, this, [this, z] { cmdElemento_Click(z); });
        m_cmdElemento[static_cast<std::size_t>(z)] = b;
    }

    m_lblInfo = new QLabel(this);
    m_lblInfo->setObjectName(QStringLiteral("lblInfo"));
    m_lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    QFont pequena(QStringLiteral("Arial"));
    pequena.setPointSize(8);
    m_lblInfo->setFont(pequena);
    // The whole empty block of groups 3 to 12 above period 4, a small margin from the
    // buttons around it; a line too long for it is broken between subshells.
    const double izquierda = columnaX(3) + kMargenLectura;
    const double arriba = filaY(1);
    // The block starts at 1200 + 60 = 1260 and is 4800 - 60 - 1260 = 3480 wide and 1560 - 60 - 480
    // = 1020 high.
    m_lblInfo->setGeometry(rectEnPixeles(this, izquierda, arriba, columnaX(13) - kMargenLectura - izquierda,
                                         filaY(4) - kMargenLectura - arriba));

    m_lblTexto = new QLabel(this);
    m_lblTexto->setObjectName(QStringLiteral("lblTexto"));
    m_lblTexto->setGeometry(rectEnPixeles(this, 480, 2640, 5280, 375));
    QFont titular(QStringLiteral("Arial"));
    titular.setPointSize(12);
    titular.setBold(true);
    m_lblTexto->setFont(titular);

    m_cmdAceptar = new QPushButton(this);
    m_cmdAceptar->setObjectName(QStringLiteral("cmdAceptar"));
    m_cmdAceptar->setGeometry(rectEnPixeles(this, 5880, 2640, 1215, 375));
    m_cmdAceptar->setDefault(true);
    connect(m_cmdAceptar, &QPushButton::clicked, this, &frmTP::cmdAceptar_Click);

    // This comes last because it writes texts into widgets created above.
    Form_Load();
}

void frmTP::Form_Load() {
    setWindowTitle(m_n.mensaje(125));
    m_cmdAceptar->setText(m_n.mensaje(120));
    m_lblTexto->setText(m_n.mensaje(126));
}

void frmTP::cmdElemento_MouseMove(int z) {
    m_lblInfo->setText(
        lecturaEnLineas(lecturaElemento(z), m_lblInfo->fontMetrics(), m_lblInfo->contentsRect().width()));
}

void frmTP::cmdElemento_Click(int z) {
    PuertoVentanaAtomo& atomo = m_n.atomo();
    atomo.ponCajaZ(QString::number(z));
    // Clearing every box first removes the electrons of the previous pick, since the second loop
    // writes only occupied subshells. For Z = 6 it puts 2 into each of boxes 1 to 3.
    for (int i = 1; i <= kSubcapas; ++i) atomo.ponCaja(i, QStringLiteral("0"));
    const DatosAtomo fundamental = atomo_fundamental(m_n.estado, z);
    for (int i = 1; i <= kSubcapas; ++i) {
        const int e = fundamental.ocupacion[static_cast<std::size_t>(i)];
        if (e > 0) atomo.ponCaja(i, QString::number(e));
    }
    copiaAlRegistro();
}

void frmTP::cmdAceptar_Click() {
    copiaAlRegistro();
    // Hiding ends the loop of exec, but exec returns only after this slot has finished, so the
    // result set afterwards is the one it gives.
    hide();
    setResult(QDialog::Accepted);
}

void frmTP::copiaAlRegistro() {
    EstadoWorkbench& e = m_n.estado;
    DatosAtomo& a = e.atomoActual;
    for (int i = 1; i <= kSubcapas; ++i)
        a.ocupacion[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(valorCaja(e.cajas.caja(i)).value_or(0));
    a.cargaNuclear = static_cast<std::int16_t>(valorCaja(e.cajas.cajaZ()).value_or(0));
    // The charge is computed before its label is read; the other order would take the net charge
    // from the previous contents.
    calcula_carga(e);
    a.cargaNeta = static_cast<std::int16_t>(e.cajas.etiquetaCarga().toInt());
}

void frmTP::reject() {
    QDialog::reject();
    // Deletion is deferred because exec of this same object is still running.
    deleteLater();
}

bool frmTP::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::MouseMove || evento->type() == QEvent::Enter) {
        for (int z = 1; z <= kZMaximoTabla; ++z) {
            if (objeto == m_cmdElemento[static_cast<std::size_t>(z)]) cmdElemento_MouseMove(z);
        }
    }
    // The event is only observed here and still reaches the button, which keeps its normal hover
    // and click behaviour.
    return QDialog::eventFilter(objeto, evento);
}

void frmTP::keyPressEvent(QKeyEvent* evento) {
    // QDialog would answer Esc with reject, which deletes the window.
    if (evento->key() == Qt::Key_Escape) return;
    QDialog::keyPressEvent(evento);
}

void frmTP::muestra(Nucleo& n, QPointer<frmTP>& ventana, QWidget* padre) {
    // A window kept from an earlier call is shown again as it was, and n and padre are then not
    // used.
    if (!ventana) ventana = new frmTP(n, padre);
    ventana->exec();
}

}  // namespace quorvex
