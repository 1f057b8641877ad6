#pragma once

#include <functional>

#include <QObject>
#include <QRect>
#include <QSize>

class QWidget;

// The rule by which every window and dialog of the workbench lies whole on the free area of
// its screen, frame included: a window larger than that area is made smaller (where its
// controls cannot shrink that far, they scroll inside it, its buttons kept in view below
// them), and a window placed partly off the area is moved onto it, no further than it must.
// A window is fitted when it is shown. The window manager frames and places a dialog only
// after that: until it has, and whenever a dialog grows (its program showing more), the
// rule is applied again. Later moves are the user's.
namespace quorvex {

// The caption and border around a window: as the window manager drew them, never less than
// a common desktop's (100 by 405 twips); none for a window without them (a splash).
QSize marcoVentana(const QWidget* ventana);

// The screen's free area for the window: the screen it is on, else the primary one.
QRect areaLibre(const QWidget* ventana);

// Moves a shown window so that its frame lies whole on `libre`, no further than it must.
void colocaEnPantalla(QWidget* ventana, const QRect& libre);

// The plain rule: no larger than the free area leaves for the window's inside, its controls
// in a scrolled view when they need more, then placed whole on the area.
void ajustaVentanaAPantalla(QWidget* ventana);

// Keeps one window whole on its screen: `ajusta` fits it (the plain rule when empty), and
// runs whenever the window's frame passes the edge of the free area when it is shown, and
// for a dialog until the window manager has framed it and after it grew.
class GuardaEnPantalla : public QObject {
public:
    explicit GuardaEnPantalla(QWidget* ventana, std::function<void()> ajusta = {});
    // What a show of the window starts: the check, and the watch until the window is framed.
    void alMostrarse();

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void compruebaEnPantalla();

    QWidget* m_ventana;
    std::function<void()> m_ajusta;
    bool m_vigilaMarco = false;  // shown, and not yet framed by the window manager
};

// Gives every top-level window and dialog of the application that has no guard of its own
// the plain rule when it is first shown. Once per application; later calls do nothing.
void vigilaVentanasEnPantalla();

}  // namespace quorvex
