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

// Keeps the runs of other processes out of one program folder while it is held: the
// exchange files have fixed names there, so one run at a time writes the input, calls
// the engine and reads what it left. A lock left by a process that has ended (killed,
// crashed) on this machine is taken over. A process must have a QCoreApplication, so
// that the lock names its program and others can tell a live holder from a dead one.
class CerrojoCarpeta {
public:
    struct Esperas {
        std::chrono::milliseconds aviso{400};     // wait after which `alEsperar` is called once
        std::chrono::milliseconds limite{60000};  // wait after which the run gives up
    };

    explicit CerrojoCarpeta(const QString& carpeta);
    ~CerrojoCarpeta();  // releases the folder
    CerrojoCarpeta(const CerrojoCarpeta&) = delete;
    CerrojoCarpeta& operator=(const CerrojoCarpeta&) = delete;

    // Takes the folder, waiting for the run of another process; the message when it
    // gives up after `limite` or cannot make the lock file at all.
    std::optional<QString> toma(const std::function<void()>& alEsperar, Esperas esperas);
    std::optional<QString> toma(const std::function<void()>& alEsperar) { return toma(alEsperar, Esperas{}); }

private:
    QString m_carpeta;
    std::unique_ptr<QLockFile> m_cerrojo;
};

}  // namespace quorvex
