#pragma once

#include <QWidget>

#include "nucleo.h"

class QFrame;
class QLabel;
class QTimer;

namespace quorvex {

// The splash window `frmSplash`: its load starts the program (language file and the main
// window's load); it closes at its fifth one-second tick or at a click and then shows
// the main window through `cerrado`.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    explicit frmSplash(Nucleo& n);

    // Non-zero when the program cannot run (no readable language file).
    int Form_Load();
    void Timer1_Timer();
    void fraMainFrame_Click();

signals:
    // The splash has closed: the main window shows itself.
    void cerrado();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QLabel* etiqueta(const char* nombre, const QRect& geometria);
    void ajustaATextos();

    Nucleo& m_n;
    QFrame* m_fraMainFrame = nullptr;
    QTimer* m_timer1 = nullptr;
    int m_ticks = 0;
    bool m_cerrada = false;
};

}  // namespace quorvex
