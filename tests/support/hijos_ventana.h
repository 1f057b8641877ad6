#pragma once

// A window's widget reached the way a user-level test reaches it: by its object name and
// type among the window's children. No such child, or more than one, fails the test with
// the name instead of handing back a null pointer.

#include <QApplication>
#include <QList>
#include <QObject>
#include <QString>
#include <QWidget>

#include <concepts>
#include <stdexcept>
#include <string>

namespace quorvex::prueba {

template <class T>
T* hijo(const QObject& ventana, const QString& nombre) {
    const QList<T*> hallados = ventana.findChildren<T*>(nombre);
    if (hallados.size() != 1)
        throw std::logic_error(std::to_string(hallados.size()) + " children named \"" + nombre.toStdString() +
                               "\" of the expected type in " + ventana.objectName().toStdString());
    return hallados.front();
}

// The same through a pointer to the window, raw or owning.
template <class T, class Puntero>
requires requires(const Puntero& p) {
    { &*p } -> std::convertible_to<const QObject*>;
}
T* hijo(const Puntero& ventana, const QString& nombre) {
    if (!ventana) throw std::logic_error("no window to look for \"" + nombre.toStdString() + "\" in");
    return hijo<T>(*ventana, nombre);
}

// One of a numbered row of widgets, named `nombre` followed by its number.
template <class T, class Ventana>
T* hijo(const Ventana& ventana, const char* nombre, int numero) {
    return hijo<T>(ventana, QString::fromLatin1(nombre) + QString::number(numero));
}

// The window of type T that is on screen as a window of its own (a window with no parent,
// such as the splash screen), or none when no such window is shown; two fail the test.
template <class T>
T* ventanaEnPantalla() {
    T* hallada = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        T* t = qobject_cast<T*>(w);
        if (!t || !t->isVisible()) continue;
        if (hallada) throw std::logic_error("two windows of the same type on screen");
        hallada = t;
    }
    return hallada;
}

// The part of `w` that no ancestor up to its window cuts off is the whole of it.
inline bool seVeEntero(const QWidget* w) {
    QRect r(QPoint(0, 0), w->size());
    for (const QWidget* p = w; !p->isWindow(); p = p->parentWidget()) {
        r.translate(p->pos());
        if (!QRect(QPoint(0, 0), p->parentWidget()->size()).contains(r)) return false;
    }
    return true;
}

}  // namespace quorvex::prueba
