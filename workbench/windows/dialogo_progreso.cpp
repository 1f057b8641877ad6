#include "dialogo_progreso.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace quorvex {

namespace {

// What is happening, the elapsed time, the ceiling.
constexpr int kLineas = 3;

}  // namespace

DialogoProgresoVentana::DialogoProgresoVentana(QWidget* padre, const QString& titulo, const QString& cancelar)
    : QDialog(padre, Qt::Dialog | Qt::WindowTitleHint | Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint),
      m_cancelar(new QPushButton(cancelar, this)) {
    setWindowTitle(titulo);
    setWindowModality(Qt::ApplicationModal);
    setObjectName(QStringLiteral("dialogoProgreso"));
    auto* columna = new QVBoxLayout(this);
    for (int i = 0; i < kLineas; ++i) {
        auto* linea = new QLabel(this);
        linea->setWordWrap(true);
        linea->setMinimumWidth(fontMetrics().averageCharWidth() * 48);
        columna->addWidget(linea);
        m_lineas.append(linea);
    }
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    botones->addWidget(m_cancelar);
    columna->addLayout(botones);
    connect(m_cancelar, &QPushButton::clicked, this, &DialogoProgresoVentana::reject);
}

void DialogoProgresoVentana::ponLineas(const QStringList& lineas) {
    for (int i = 0; i < m_lineas.size(); ++i) {
        const QString texto = lineas.value(i);
        m_lineas[i]->setText(texto);
        m_lineas[i]->setVisible(!texto.isEmpty());
    }
}

void DialogoProgresoVentana::reject() {
    m_cancelado = true;
    m_cancelar->setEnabled(false);
}

std::unique_ptr<DialogoProgreso> ProgresoMDI::abreProgreso(const QString& titulo, const QString& cancelar) {
    auto dialogo = std::make_unique<DialogoProgresoVentana>(m_padre.isVisible() ? &m_padre : nullptr, titulo, cancelar);
    dialogo->show();
    return dialogo;
}

}  // namespace quorvex
