#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QString>

class QLockFile;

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

// The most a lock file holds: a process number, a program and a host name, a few ids.
inline constexpr qint64 kTamanoMaximoCerrojo = 512;
// A lock file that is empty or holds no process number is stale once it is this old: the
// one moment a live holder's file is empty is while it writes it.
inline constexpr std::chrono::seconds kEdadCerrojoIlegible{5};

// Keeps the runs of other processes out of one program folder while it is held: the
// exchange files have fixed names there, so one run at a time writes the input, calls
// the engine and reads what it left. A lock left by a process that has ended (killed,
// crashed) on this machine is taken over, and so is an empty or unreadable one older than
// kEdadCerrojoIlegible. A lock path that is not a regular file of at most
// kTamanoMaximoCerrojo bytes is refused at once, never read. A process must have a
// QCoreApplication, so that the lock names its program and others can tell a live holder
// from a dead one.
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
    // The holder the lock file named when it was last looked at, if it named one.
    const std::optional<Titular>& titular() const { return m_titular; }

private:
    // Looks at the lock file before QLockFile reads it: the message when it is no small
    // regular file; removes it when it is empty or unreadable and old.
    std::optional<QString> examina();

    QString m_carpeta;
    QString m_ruta;
    std::optional<Titular> m_titular;
    bool m_cancelada = false;
    std::unique_ptr<QLockFile> m_cerrojo;
};

}  // namespace quorvex
