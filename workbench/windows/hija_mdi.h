#pragma once

class QCloseEvent;
class QWidget;

namespace quorvex {

// A child window of the main frame that asks before it closes.
class HijaMDI {
public:
    virtual ~HijaMDI() = default;
    // Runs the window's close question; true when it may close.
    virtual bool preguntaCierre() = 0;
    // Closes without asking.
    void cierraSinPreguntar();

protected:
    virtual QWidget* ventana() = 0;
    // For the window's close event: asks unless told not to; a refusal ignores the event
    // and gives false.
    bool admiteCierre(QCloseEvent* evento);

private:
    bool m_sinPreguntar = false;
};

}  // namespace quorvex
