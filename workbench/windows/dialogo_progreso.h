#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

#include "puertos.h"

class QLabel;
class QPushButton;

namespace quorvex {

// The progress dialog of a calculation: what is happening, the elapsed time, the
// processor-time ceiling, and Cancel (or Escape); closing it is a cancel too. It has no
// minimise or maximise button, and does not stay minimised. While a run goes on, the
// user's input reaches this dialog and the windows opened after the run began (the main
// window's close question), and no other (BloqueoVentanas).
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

private:
    QList<QLabel*> m_lineas;
    QPushButton* m_cancelar;
    bool m_cancelado = false;
};

// Drops the user's input to every window that was there when a run began, the dialog that
// started it included, while it lives. It does so itself rather than through Qt's window
// modality: a window blocked by a modal window never hears the window system's close
// request, and the main window's close box must still reach the main window, which asks
// whether to stop the run and exit. Should one of those windows become the active one (a
// click on it, the close question answered No), the progress dialog takes the focus back,
// so that Escape cancels.
class BloqueoVentanas : public QObject, public BloqueoEntrada {
public:
    BloqueoVentanas();
    ~BloqueoVentanas() override;
    BloqueoVentanas(const BloqueoVentanas&) = delete;
    BloqueoVentanas& operator=(const BloqueoVentanas&) = delete;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    bool bloqueada(const QWidget* ventana) const;
    void ventanaActiva(QWindow* ventana);

    QList<QPointer<QWidget>> m_ventanas;
};

// The core's progress port over the main frame.
class ProgresoMDI : public PuertoProgreso {
public:
    explicit ProgresoMDI(QWidget& padre) : m_padre(padre) {}
    std::unique_ptr<BloqueoEntrada> bloqueaEntrada() override;
    // The dialog stands over the active modal dialog when there is one (the dialog whose
    // button started the run), else over the main frame.
    std::unique_ptr<DialogoProgreso> abreProgreso(const QString& titulo, const QString& cancelar) override;

private:
    QWidget& m_padre;
};

}  // namespace quorvex
