#pragma once

#include <QDialog>
#include <QList>

#include "puertos.h"

class QLabel;
class QPushButton;

namespace quorvex {

// The progress dialog of a calculation: what is happening, the elapsed time, the
// processor-time ceiling, and Cancel; closing it is a cancel too. While it shows, the
// user's input reaches only this dialog and the modal windows that open over it, so that
// nothing else starts while a run holds the program folder. It does so itself rather than
// through Qt's window modality: a window blocked by a modal window never hears the window
// system's close request, and the main window's close box must still reach the main
// window, which asks whether to stop the run and exit. It has no minimise or maximise
// button, and does not stay minimised.
class DialogoProgresoVentana : public QDialog, public DialogoProgreso {
    Q_OBJECT
public:
    DialogoProgresoVentana(QWidget* padre, const QString& titulo, const QString& cancelar);

    void ponLineas(const QStringList& lineas) override;
    bool cancelado() const override { return m_cancelado; }

    QPushButton* botonCancelar() const { return m_cancelar; }

protected:
    void changeEvent(QEvent* evento) override;
    void reject() override;
    void showEvent(QShowEvent* evento) override;
    void hideEvent(QHideEvent* evento) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QList<QLabel*> m_lineas;
    QPushButton* m_cancelar;
    bool m_cancelado = false;
};

// The core's progress port over the main frame.
class ProgresoMDI : public PuertoProgreso {
public:
    explicit ProgresoMDI(QWidget& padre) : m_padre(padre) {}
    std::unique_ptr<DialogoProgreso> abreProgreso(const QString& titulo, const QString& cancelar) override;

private:
    QWidget& m_padre;
};

}  // namespace quorvex
