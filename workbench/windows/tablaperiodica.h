#pragma once

#include <array>

#include <QDialog>
#include <QPointer>

#include "nucleo.h"
#include "tabla_periodica.h"

class QLabel;
class QPushButton;

namespace quorvex {

// The periodic table `frmTP`: a modal picker of Z 1 to 54. A pick fills the atom window's
// Z box and occupation boxes with the filling-order ground state, each assignment running
// the atom window's change step, and copies them into the current atom. Accepting hides
// the window and keeps it; closing it by its frame unloads it.
class frmTP : public QDialog {
    Q_OBJECT
public:
    explicit frmTP(Nucleo& n, QWidget* padre = nullptr);

    void Form_Load();
    void cmdElemento_MouseMove(int z);
    void cmdElemento_Click(int z);
    void cmdAceptar_Click();

    QPushButton* cmdAceptar() const { return m_cmdAceptar; }

    // Shows the table modally over the atom window, loading it first when `ventana` holds
    // none (the first use, or after it was closed by its frame).
    static void muestra(Nucleo& n, QPointer<frmTP>& ventana, QWidget* padre);

public slots:
    // The frame's close box and Esc: the window is unloaded.
    void reject() override;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;
    // The table has no cancel button, so Esc does nothing.
    void keyPressEvent(QKeyEvent* evento) override;

private:
    // Step 4 of a pick: the boxes into the record, the net charge recomputed.
    void copiaAlRegistro();

    Nucleo& m_n;
    std::array<QPushButton*, kZMaximoTabla + 1> m_cmdElemento{};
    QPushButton* m_cmdAceptar = nullptr;
    QLabel* m_lblInfo = nullptr;
    QLabel* m_lblTexto = nullptr;
};

}  // namespace quorvex
