/*
 * Builds two option dialogs whose outcome is a scope text in the shared current atom. A derived
 * constructor adds its options with agregaOpcion, then calls colocaOpciones once, because the
 * column width depends on the captions of the whole set, and last writes the starting scope
 * itself. A click overwrites that scope at once and cancelling does not restore it. Aceptar clears
 * the cancelled flag, while Cancelar leaves it untouched, so the flag tells them apart only if it
 * was true beforehand.
 */
#include "selectores.h"

#include <algorithm>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "configuracion.h"
#include "escala_twips.h"
#include "vocabulario.h"

namespace quorvex {

namespace {
constexpr double kAnchoDialogo = 4200;
constexpr double kAltoDialogo = 2400;
constexpr double kAnchoOpcion = 900;
constexpr double kAltoOpcion = 285;
}  // namespace

Selector::Selector(Nucleo& n, QWidget* padre, const char* nombre, int claveTitulo, int claveRotulo)
    : QDialog(padre), m_n(n) {
    setObjectName(QString::fromLatin1(nombre));
    setWindowTitle(quitaAcelerador(n.mensaje(claveTitulo)));
    setFixedSize(enPixeles(this, kAnchoDialogo), enPixeles(this, kAltoDialogo));
    auto* rotulo = new QLabel(quitaAcelerador(n.mensaje(claveRotulo)), this);
    rotulo->setObjectName(QStringLiteral("Label1"));
    rotulo->setGeometry(rectEnPixeles(this, 240, 120, 3700, 285));

    // Both buttons keep their design place when the dialog is widened later. The third option row
    // ends at 540 + 2 * 380 + 285 = 1585, above their top edge at 1800; a fourth row would run
    // into them.
    auto* aceptar = new QPushButton(n.mensaje(120), this);
    aceptar->setObjectName(QStringLiteral("SelecAceptar"));
    aceptar->setGeometry(rectEnPixeles(this, 1080, 1800, 1215, 375));
    aceptar->setDefault(true);
    connect(aceptar, &QPushButton::clicked, this, &Selector::SelecAceptar_Click);
    auto* cancelar = new QPushButton(n.mensaje(154), this);
    cancelar->setObjectName(QStringLiteral("SelecCancelar"));
    cancelar->setGeometry(rectEnPixeles(this, 2520, 1800, 1215, 375));
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
}

QRadioButton* Selector::agregaOpcion(const QString& nombreArreglo, int indice, const QString& caption,
                                     const QString& alcance, int fila, int columna) {
    auto* o = new QRadioButton(caption, this);
    o->setObjectName(nombreArreglo + QString::number(indice));
    // The signal clicked comes from the user's click and not from setChecked, so an option
    // selected by code needs its scope written separately.
    connect(o, &QRadioButton::clicked, this, [this, alcance] { m_n.estado.atomoActual.alcance = alcance; });
    m_opciones.push_back({o, fila, columna});
    return o;
}

void Selector::colocaOpciones() {
    // A caption that needs the whole column keeps a gap before the next option.
    int ancho = enPixeles(this, kAnchoOpcion);
    int columnas = 0;
    for (const Opcion& o : m_opciones) {
        ancho = std::max(ancho, o.boton->sizeHint().width() + enPixeles(this, 120));
        columnas = std::max(columnas, o.columna + 1);
    }
    const int izquierda = enPixeles(this, 360);
    // Each option only as wide as its caption, so that a click beside a short caption does
    // not land on an empty part of the option.
    for (const Opcion& o : m_opciones)
        o.boton->setGeometry(izquierda + o.columna * ancho, enPixeles(this, 540 + o.fila * 380),
                             std::max(o.boton->sizeHint().width(), enPixeles(this, 300)), enPixeles(this, kAltoOpcion));
    // The dialog is never narrowed. Four columns at the design width already need 2 * 360 + 4 *
    // 900 = 4320, more than the initial 4200.
    setFixedSize(std::max(width(), 2 * izquierda + columnas * ancho), height());
}

void Selector::SelecAceptar_Click() {
    m_n.estado.cancelado = false;
    accept();
}

SelecOrb::SelecOrb(Nucleo& n, QWidget* padre) : Selector(n, padre, "SelecOrb", 174, 175) {
    // Rows: 1s 2s 2p 3s, then 3p 3d 4s 4p, then 4d 5s 5p.
    QRadioButton* primera = nullptr;
    // The index j counts from 0 and subshells from 1: j = 5 is subshell 6, placed in row 5 / 4 = 1
    // and column 5 % 4 = 1, the place of 3d.
    for (int j = 0; j < kSubcapas; ++j) {
        const QString etiqueta = etiquetaSubcapa(j + 1);
        QRadioButton* o = agregaOpcion(QStringLiteral("Orbital"), j, etiqueta,
                                       QString::fromLatin1(intercambio::kOrbital) + etiqueta, j / 4, j % 4);
        // An empty box counts as unoccupied.
        o->setEnabled(valorCaja(n.estado.cajas.caja(j + 1)).value_or(0) != 0);
        if (j == 0) primera = o;
    }
    colocaOpciones();
    // This must name the same subshell as the option checked below, so that accepting without a
    // click gives what the dialog shows.
    n.estado.atomoActual.alcance = QString::fromLatin1(intercambio::kOrbital) + etiquetaSubcapa(1);
    primera->setChecked(true);
}

SelecAng::SelecAng(Nucleo& n, QWidget* padre) : Selector(n, padre, "SelecAng", 172, 173) {
    // The three arrays run in parallel, so a new part needs an entry in each and a higher loop
    // bound.
    static const char* const partes[] = {"s", "px", "py", "pz", "dxy", "dxz", "dyz", "dx2-y2", "dz2"};
    // Rows: s px py pz, then dxy dxz dyz, then dx2-y2 dz2.
    static const int filas[] = {0, 0, 0, 0, 1, 1, 1, 2, 2};
    static const int columnas[] = {0, 1, 2, 3, 0, 1, 2, 0, 1};
    for (int j = 0; j < 9; ++j) {
        const QString parte = QString::fromLatin1(partes[j]);
        agregaOpcion(QStringLiteral("PartAng"), j, parte, parte, filas[j], columnas[j]);
    }
    colocaOpciones();
    n.estado.atomoActual.alcance = QStringLiteral("s");
}

}  // namespace quorvex
