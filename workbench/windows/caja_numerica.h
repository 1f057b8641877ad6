#pragma once

#include <QLineEdit>
#include <QObject>

// Widgets shared by the windows: the digit-only box of the atom window, and the filter
// that lets an enabled menu item win the editing shortcuts over a text widget.
namespace quorvex {

// Hands Ctrl+A, X, C, V and E to the menus: the widget gets the key only when no
// enabled menu item takes it.
class FiltroAtajosMenu : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* objeto, QEvent* evento) override;
};

// A box that takes digits only (typed or pasted) and reports key releases, the focus
// leaving it (not for a popup menu or another program) and the focus arriving, when it
// selects its whole text.
class CajaNumerica : public QLineEdit {
    Q_OBJECT
public:
    CajaNumerica(int longitudMaxima, QWidget* padre);

signals:
    void teclaSoltada();
    void focoPerdido();
    void focoGanado();

protected:
    void keyReleaseEvent(QKeyEvent* evento) override;
    void focusInEvent(QFocusEvent* evento) override;
    void focusOutEvent(QFocusEvent* evento) override;
};

}  // namespace quorvex
