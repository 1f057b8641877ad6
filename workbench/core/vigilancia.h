#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QElapsedTimer>
#include <QString>

class QEventLoop;

// Watches one calculation while the workbench waits for it (for the program folder, then
// for the engine), keeping the windows painted and, past a moment, showing the progress
// dialog with its Cancel.
namespace quorvex {

class BloqueoEntrada;
class DialogoProgreso;
class PuertoProgreso;

class Vigilancia {
public:
    // The dialog shows once the wait has lasted `demora`.
    static constexpr std::chrono::milliseconds kDemora{500};

    // `puerto` may be null: then nothing shows and nothing cancels. `mensaje` gives the
    // running language's texts.
    Vigilancia(PuertoProgreso* puerto, std::function<QString(int)> mensaje);
    ~Vigilancia();  // closes the dialog
    Vigilancia(const Vigilancia&) = delete;
    Vigilancia& operator=(const Vigilancia&) = delete;

    // What the dialog says is happening, and the processor-time ceiling it names (none
    // while waiting for the folder).
    void ponActividad(const QString& texto, std::optional<double> techoSegundos = std::nullopt);
    // Runs the event loop for up to `pausa` (until despierta()), painting the windows. From
    // the first pause on, the user's input to the windows that were open is dropped; once
    // the dialog shows, it takes input. False once the user has cancelled.
    bool pausa(std::chrono::milliseconds pausa);
    // Ends the current pause at once.
    void despierta();
    // Closes the dialog and gives the windows their input back: the wait is over, whatever
    // comes next.
    void cierra();
    bool cancelada() const { return m_cancelada; }
    // Whether the watch is still waiting for the program folder, held by another process's
    // run: the engine's run names its processor-time ceiling, that wait none.
    bool esperaCarpeta() const { return !m_techo; }
    // Stops the wait as Cancel does: the current pause ends and every later one says so.
    void cancela();

    // The watch of the calculation this process is waiting for, if any.
    static Vigilancia* enCurso() { return s_enCurso; }

private:
    void actualiza();

    PuertoProgreso* m_puerto;
    std::function<QString(int)> m_mensaje;
    QElapsedTimer m_reloj;
    QString m_actividad;
    std::optional<double> m_techo;
    std::unique_ptr<BloqueoEntrada> m_bloqueo;
    bool m_bloqueoPedido = false;
    std::unique_ptr<DialogoProgreso> m_dialogo;
    QEventLoop* m_bucle = nullptr;
    bool m_cancelada = false;
    Vigilancia* m_anterior;

    // The windows and their waits live in the one window thread.
    static inline Vigilancia* s_enCurso = nullptr;
};

}  // namespace quorvex
