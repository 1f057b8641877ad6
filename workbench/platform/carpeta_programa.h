#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include <QString>

namespace quorvex {

struct CarpetaPrograma {
    bool ok = false;
    QString carpeta;  // absolute, clean path
    QString error;    // names the folder that does not exist
};

// The program folder: the value of QUORVEX_HOME when it is set and not empty (made
// absolute against the start-up directory, and it must exist), else the folder of the
// executable.
CarpetaPrograma resuelveCarpetaPrograma(const std::optional<QString>& valorVariable, const QString& directorioInicio,
                                        const QString& carpetaEjecutable);

// The same, reading QUORVEX_HOME from the environment.
CarpetaPrograma carpetaProgramaDelEntorno(const QString& directorioInicio, const QString& carpetaEjecutable);

// The file that one run at a time holds in the program folder.
inline constexpr const char* kCerrojoCalculo = "Calculo.lock";

// The most a lock file holds: the holder's process number, program and host name.
inline constexpr qint64 kTamanoMaximoCerrojo = 512;

// Keeps the runs of other processes out of one program folder while it is held: the
// exchange files have fixed names there, so one run at a time writes the input, calls
// the engine and reads what it left.
//
// The lock is a record lock that the kernel holds on an open lock file for this object
// (an open-file-description lock: two objects of one process exclude each other too), so
// it ends with its holder however that ends, and no lock is ever judged stale. The lock
// file is opened without following links and without blocking, and is taken only when
// that very descriptor is a regular file of at most kTamanoMaximoCerrojo bytes; anything
// else under its name is refused at once with a message naming it. The holder writes its
// process number and host name into the file, and a waiting process reads them back from
// its own descriptor, at most kTamanoMaximoCerrojo bytes. The holder removes the file when
// it lets go; a process that finds, once it holds the lock, that the name no longer leads
// to the file it locked tries again.
class CerrojoCarpeta {
public:
    struct Esperas {
        std::chrono::milliseconds aviso{400};     // wait after which `alEsperar` is called once
        std::chrono::milliseconds limite{60000};  // wait after which the run gives up
    };
    // Each pause of the wait, in place of sleeping (a caller keeps its windows alive
    // there); a false answer stops waiting.
    using Pausa = std::function<bool(std::chrono::milliseconds)>;

    // The process that holds the folder, as its lock file names it.
    struct Titular {
        qint64 proceso = 0;
        QString maquina;
    };

    explicit CerrojoCarpeta(const QString& carpeta);
    ~CerrojoCarpeta();  // releases the folder
    CerrojoCarpeta(const CerrojoCarpeta&) = delete;
    CerrojoCarpeta& operator=(const CerrojoCarpeta&) = delete;

    // Takes the folder, waiting for the run of another process; the message when it
    // gives up after `limite` or cannot make the lock file at all.
    std::optional<QString> toma(const std::function<void()>& alEsperar, Esperas esperas, const Pausa& pausa = {});
    std::optional<QString> toma(const std::function<void()>& alEsperar) { return toma(alEsperar, Esperas{}); }
    // Whether the last toma() stopped because its pause said so.
    bool cancelada() const { return m_cancelada; }
    // The holder the lock file named when it was last found held, if it named one.
    const std::optional<Titular>& titular() const { return m_titular; }

private:
    enum class Intento { tomado, ocupado, rechazado, fallido };
    // One attempt to take the lock, never waiting.
    Intento intenta();
    void suelta();

    QString m_carpeta;
    QString m_ruta;
    std::optional<Titular> m_titular;
    bool m_cancelada = false;
    int m_descriptor = -1;  // the held lock file
};

}  // namespace quorvex
