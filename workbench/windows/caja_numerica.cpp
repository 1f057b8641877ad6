/*
 * Digit entry for the atom window: a length limit and a validator refuse bad input, the event
 * filter each box installs on itself leaves the editing shortcuts to the menus, and key and focus
 * events go out as signals once QLineEdit has handled them.
 */
#include "caja_numerica.h"

#include <QKeyEvent>
#include <QRegularExpressionValidator>
#include <QTimer>

namespace quorvex {

bool FiltroAtajosMenu::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::ShortcutOverride) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        // Ctrl together with Shift or Alt does not match; the keypad flag is masked off because it
        // only tells where the key sits.
        const bool soloCtrl = (tecla->modifiers() & ~Qt::KeypadModifier) == Qt::ControlModifier;
        switch (tecla->key()) {
            case Qt::Key_A:
            case Qt::Key_X:
            case Qt::Key_C:
            case Qt::Key_V:
            case Qt::Key_E:
                if (soloCtrl) {
                    // Left unaccepted: the shortcut map tries the menu items first.
                    evento->ignore();
                    // Stops the event before QLineEdit sees it, as it would accept the key for
                    // itself.
                    return true;
                }
                break;
            default: break;
        }
    }
    return QObject::eventFilter(objeto, evento);
}

CajaNumerica::CajaNumerica(int longitudMaxima, QWidget* padre) : QLineEdit(padre) {
    setMaxLength(longitudMaxima);
    // The pattern also accepts no digits at all, so the box can be emptied.
    setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    installEventFilter(new FiltroAtajosMenu(this));
}

void CajaNumerica::keyReleaseEvent(QKeyEvent* evento) {
    QLineEdit::keyReleaseEvent(evento);
    // A key held down sends repeated releases; only the real one is reported.
    if (!evento->isAutoRepeat()) emit teclaSoltada();
}

void CajaNumerica::focusInEvent(QFocusEvent* evento) {
    QLineEdit::focusInEvent(evento);
    // After the click that gave the focus has placed the caret.
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
    emit focoGanado();
}

void CajaNumerica::focusOutEvent(QFocusEvent* evento) {
    QLineEdit::focusOutEvent(evento);
    if (evento->reason() != Qt::PopupFocusReason && evento->reason() != Qt::ActiveWindowFocusReason) emit focoPerdido();
}

}  // namespace quorvex
