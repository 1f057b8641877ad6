#include "carpeta_programa.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRandomGenerator>
#include <QtGlobal>

#include "fallos_plataforma.h"
#include "textos_idioma.h"

namespace quorvex {

CarpetaPrograma resuelveCarpetaPrograma(const std::optional<QString>& valorVariable, const QString& directorioInicio,
                                        const QString& carpetaEjecutable) {
    CarpetaPrograma r;
    if (!valorVariable || valorVariable->isEmpty()) {
        r.ok = true;
        r.carpeta = QDir::cleanPath(QDir(carpetaEjecutable).absolutePath());
        return r;
    }
    const QString carpeta = QDir::cleanPath(QDir(directorioInicio).absoluteFilePath(*valorVariable));
    if (!QFileInfo(carpeta).isDir()) {
        r.error = fallo::carpetaProgramaInexistente(carpeta);
        return r;
    }
    r.ok = true;
    r.carpeta = carpeta;
    return r;
}

CarpetaPrograma carpetaProgramaDelEntorno(const QString& directorioInicio, const QString& carpetaEjecutable) {
    std::optional<QString> valor;
    if (qEnvironmentVariableIsSet("QUORVEX_HOME")) valor = qEnvironmentVariable("QUORVEX_HOME");
    return resuelveCarpetaPrograma(valor, directorioInicio, carpetaEjecutable);
}

CerrojoCarpeta::CerrojoCarpeta(const QString& carpeta)
    : m_carpeta(carpeta), m_ruta(carpeta + QLatin1Char('/') + QString::fromLatin1(kCerrojoCalculo)),
      m_cerrojo(std::make_unique<QLockFile>(m_ruta)) {
    // A run may last long: only a holder that no longer runs makes a lock stale.
    m_cerrojo->setStaleLockTime(0);
}

CerrojoCarpeta::~CerrojoCarpeta() = default;  // QLockFile removes its file if it holds it

std::optional<QString> CerrojoCarpeta::examina() {
    const QByteArray ruta = QFile::encodeName(m_ruta);
    struct stat antes {};
    if (::lstat(ruta.constData(), &antes) != 0) {
        m_titular.reset();
        return std::nullopt;  // no lock: QLockFile makes one
    }
    if (!S_ISREG(antes.st_mode) || antes.st_size > kTamanoMaximoCerrojo)
        return textos::texto(382, {QDir::toNativeSeparators(m_ruta), QString::number(kTamanoMaximoCerrojo)});

    // "<process>\n<program>\n<host>\n...", as QLockFile writes it.
    QByteArray contenido;
    const int fd = ::open(ruta.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        char bufer[kTamanoMaximoCerrojo];
        const ssize_t leidos = ::read(fd, bufer, sizeof bufer);
        ::close(fd);
        if (leidos > 0) contenido = QByteArray(bufer, leidos);
    }
    const QList<QByteArray> partes = contenido.split('\n');
    bool numero = false;
    const qint64 proceso = partes.value(0).toLongLong(&numero);
    if (numero && proceso > 0 && partes.size() >= 3) {
        m_titular = Titular{proceso, QString::fromUtf8(partes.at(2))};
        return std::nullopt;
    }
    m_titular.reset();
    const auto edad = std::chrono::system_clock::now() - std::chrono::system_clock::from_time_t(antes.st_mtim.tv_sec);
    if (edad < kEdadCerrojoIlegible) return std::nullopt;
    // Stale: removed only if it is still the very file judged so, not a new holder's.
    struct stat ahora {};
    if (::lstat(ruta.constData(), &ahora) == 0 && ahora.st_ino == antes.st_ino && ahora.st_dev == antes.st_dev &&
        ahora.st_mtim.tv_sec == antes.st_mtim.tv_sec && ahora.st_mtim.tv_nsec == antes.st_mtim.tv_nsec &&
        ahora.st_size == antes.st_size)
        ::unlink(ruta.constData());
    return std::nullopt;
}

std::optional<QString> CerrojoCarpeta::toma(const std::function<void()>& alEsperar, Esperas esperas,
                                            const Pausa& pausa) {
    using namespace std::chrono;
    const QDeadlineTimer aviso(esperas.aviso);
    const QDeadlineTimer limite(esperas.limite);
    bool avisado = false;
    m_cancelada = false;
    // Short, uneven pauses: a run of the cheap engines takes a few milliseconds, and
    // waiting processes should not wake in step.
    for (;;) {
        if (const auto problema = examina()) return problema;
        if (m_cerrojo->tryLock(0)) return std::nullopt;
        if (m_cerrojo->error() != QLockFile::LockFailedError)
            return textos::texto(274, {QDir::toNativeSeparators(m_ruta)});
        if (!avisado && aviso.hasExpired()) {
            avisado = true;
            if (alEsperar) alEsperar();
        }
        if (limite.hasExpired()) {
            return textos::texto(273, {QDir::toNativeSeparators(m_carpeta),
                                       QString::number(duration_cast<seconds>(esperas.limite).count()),
                                       QDir::toNativeSeparators(m_ruta)});
        }
        const microseconds espera(200 + QRandomGenerator::global()->bounded(1800));
        if (!pausa) {
            std::this_thread::sleep_for(espera);
        } else if (!pausa(duration_cast<milliseconds>(espera + 999us))) {
            m_cancelada = true;
            return textos::texto(370);
        }
    }
}

}  // namespace quorvex
