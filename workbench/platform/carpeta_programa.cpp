#include "carpeta_programa.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSysInfo>
#include <QtGlobal>

#include "descriptor.h"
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

namespace {

bool mismoArchivo(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// What the name leads to, without following a link: false when there is nothing there.
bool estadoDelNombre(const QByteArray& ruta, struct stat& estado) {
    return ::fstatat(AT_FDCWD, ruta.constData(), &estado, AT_SYMLINK_NOFOLLOW) == 0;
}

// "<process>\n<program>\n<host>\n", cut to the bound.
QByteArray identidad() {
    QByteArray texto = QByteArray::number(qint64(::getpid())) + '\n' + QCoreApplication::applicationName().toUtf8() +
                       '\n' + QSysInfo::machineHostName().toUtf8() + '\n';
    texto.truncate(kTamanoMaximoCerrojo);
    return texto;
}

// The holder a lock file names, read from `fd` (a regular file) and never past the bound.
std::optional<CerrojoCarpeta::Titular> titularDe(int fd) {
    char bufer[kTamanoMaximoCerrojo];
    const ssize_t leidos = ::pread(fd, bufer, sizeof bufer, 0);
    if (leidos <= 0) return std::nullopt;
    const QList<QByteArray> partes = QByteArray(bufer, leidos).split('\n');
    bool numero = false;
    const qint64 proceso = partes.value(0).toLongLong(&numero);
    if (!numero || proceso <= 0 || partes.size() < 3) return std::nullopt;
    return CerrojoCarpeta::Titular{proceso, QString::fromUtf8(partes.at(2))};
}

}  // namespace

CerrojoCarpeta::CerrojoCarpeta(const QString& carpeta)
    : m_carpeta(carpeta), m_ruta(carpeta + QLatin1Char('/') + QString::fromLatin1(kCerrojoCalculo)) {}

CerrojoCarpeta::~CerrojoCarpeta() { suelta(); }

void CerrojoCarpeta::suelta() {
    if (m_descriptor < 0) return;
    // The file goes while the lock still holds, so that no one takes it on a file about
    // to vanish without finding out; and only if the name still leads to it.
    const QByteArray ruta = QFile::encodeName(m_ruta);
    struct stat abierto {};
    struct stat nombre {};
    if (::fstat(m_descriptor, &abierto) == 0 && estadoDelNombre(ruta, nombre) && mismoArchivo(abierto, nombre))
        ::unlink(ruta.constData());
    ::close(m_descriptor);  // ends the lock
    m_descriptor = -1;
}

CerrojoCarpeta::Intento CerrojoCarpeta::intenta() {
    const QByteArray ruta = QFile::encodeName(m_ruta);
    // A lock taken on a file that a holder letting go has just removed is no lock on the
    // folder: open what the name leads to now.
    for (int vuelta = 0; vuelta < 3; ++vuelta) {
        // No link is followed, and a pipe or a device under this name cannot block here.
        Descriptor archivo(
            ::open(ruta.constData(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666));
        if (archivo.fd() < 0) {
            const int causa = errno;
            return causa == ELOOP || causa == EISDIR || causa == ENXIO || causa == ENODEV ? Intento::rechazado
                                                                                          : Intento::fallido;
        }
        struct stat abierto {};
        if (::fstat(archivo.fd(), &abierto) != 0) return Intento::fallido;
        if (!S_ISREG(abierto.st_mode) || abierto.st_size > kTamanoMaximoCerrojo) return Intento::rechazado;

        struct flock region {};
        region.l_type = F_WRLCK;
        region.l_whence = SEEK_SET;  // from the start, l_len 0: the whole file
        if (::fcntl(archivo.fd(), F_OFD_SETLK, &region) != 0) {
            if (errno != EAGAIN && errno != EACCES) return Intento::fallido;
            m_titular = titularDe(archivo.fd());
            return Intento::ocupado;
        }
        struct stat nombre {};
        if (!estadoDelNombre(ruta, nombre) || !mismoArchivo(abierto, nombre)) continue;

        // What a previous holder wrote goes; what this one writes names it to the waiting.
        const QByteArray texto = identidad();
        if (::ftruncate(archivo.fd(), 0) == 0) {
            [[maybe_unused]] const ssize_t escritos = ::pwrite(archivo.fd(), texto.constData(), texto.size(), 0);
        }
        m_descriptor = archivo.entrega();
        m_titular.reset();
        return Intento::tomado;
    }
    m_titular.reset();
    return Intento::ocupado;
}

std::optional<QString> CerrojoCarpeta::toma(const std::function<void()>& alEsperar, Esperas esperas,
                                            const Pausa& pausa) {
    using namespace std::chrono;
    const QDeadlineTimer aviso(esperas.aviso);
    const QDeadlineTimer limite(esperas.limite);
    bool avisado = false;
    m_cancelada = false;
    if (m_descriptor >= 0) return std::nullopt;
    // Short, uneven pauses: a run of the cheap engines takes a few milliseconds, and
    // waiting processes should not wake in step.
    for (;;) {
        switch (intenta()) {
            case Intento::tomado: return std::nullopt;
            case Intento::rechazado:
                return textos::texto(382, {QDir::toNativeSeparators(m_ruta), QString::number(kTamanoMaximoCerrojo)});
            case Intento::fallido: return textos::texto(274, {QDir::toNativeSeparators(m_ruta)});
            case Intento::ocupado: break;
        }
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
