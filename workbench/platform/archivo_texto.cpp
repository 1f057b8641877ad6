#include "archivo_texto.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSaveFile>

#include "descriptor.h"
#include "fallos_plataforma.h"
#include "textos_idioma.h"
#include "windows1252.h"

namespace quorvex {

namespace {

QList<QByteArray> parte(QByteArrayView datos, bool conFinales) {
    QList<QByteArray> lineas;
    const qsizetype n = datos.size();
    qsizetype inicio = 0;
    while (inicio < n) {
        qsizetype i = inicio;
        while (i < n && datos[i] != '\r' && datos[i] != '\n') ++i;
        qsizetype fin = i;  // one past the line's end bytes
        if (i < n) fin = (datos[i] == '\r' && i + 1 < n && datos[i + 1] == '\n') ? i + 2 : i + 1;
        lineas.append(datos.sliced(inicio, (conFinales ? fin : i) - inicio).toByteArray());
        inicio = fin;
    }
    return lineas;
}

QString motivoSistema(int causa) { return QString::fromLocal8Bit(std::strerror(causa)); }

struct Crudo {
    bool ok = false;
    bool grande = false;  // more than the bound: nothing read past it
    QByteArray bytes;
    QString error;
};

// The bytes of a regular file, at most `maximo`. The file is opened without blocking, so
// that a pipe or a device is seen for what it is instead of waited on or read forever.
Crudo leeRegular(const QString& ruta, qint64 maximo) {
    Crudo r;
    const Descriptor d(::open(QFile::encodeName(ruta).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (d.fd() < 0) {
        r.error = fallo::noSeLee(ruta, motivoSistema(errno));
        return r;
    }
    struct stat estado {};
    if (::fstat(d.fd(), &estado) != 0) {
        r.error = fallo::noSeLee(ruta, motivoSistema(errno));
        return r;
    }
    if (!S_ISREG(estado.st_mode)) {
        r.error = textos::texto(270, {ruta});
        return r;
    }
    if (estado.st_size > maximo) {
        r.grande = true;
        return r;
    }
    const int banderas = ::fcntl(d.fd(), F_GETFL);
    if (banderas >= 0) ::fcntl(d.fd(), F_SETFL, banderas & ~O_NONBLOCK);
    // The file may grow while it is read: never more than one byte past the bound.
    r.bytes.resize(static_cast<qsizetype>(estado.st_size) + 1);
    qsizetype leidos = 0;
    for (;;) {
        if (leidos == r.bytes.size()) {
            if (leidos > maximo) break;
            r.bytes.resize(std::min<qsizetype>(maximo + 1, r.bytes.size() * 2 + 4096));
        }
        const ssize_t n = ::read(d.fd(), r.bytes.data() + leidos, static_cast<std::size_t>(r.bytes.size() - leidos));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            r.error = fallo::noSeLee(ruta, motivoSistema(errno));
            r.bytes.clear();
            return r;
        }
        if (n == 0) break;
        leidos += n;
    }
    r.bytes.truncate(leidos);
    if (leidos > maximo) {
        r.grande = true;
        r.bytes.clear();
        return r;
    }
    // A UTF-8 byte-order mark, as some editors put at the start, is no part of the text.
    if (r.bytes.startsWith("\xEF\xBB\xBF")) r.bytes.remove(0, 3);
    r.ok = true;
    return r;
}

QString megas(qint64 bytes) { return QString::number(bytes / (1024 * 1024)); }

}  // namespace

QList<QByteArray> parteLineas(QByteArrayView datos) { return parte(datos, false); }

QList<QByteArray> parteLineasCrudas(QByteArrayView datos) { return parte(datos, true); }

ResultadoLectura leeArchivo(const QString& ruta, qint64 maximo) {
    Crudo c = leeRegular(ruta, maximo);
    if (c.grande) c.error = textos::texto(271, {ruta, megas(maximo)});
    return {c.ok, std::move(c.bytes), std::move(c.error)};
}

ComprobacionTexto compruebaTexto(QByteArrayView bytes) {
    int linea = 1;
    qsizetype inicioLinea = 0;
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c >= 0x20) continue;
        if (c == '\r' || c == '\n') {
            if (i - inicioLinea > kLineaMaximaDocumento) return {DefectoTexto::lineaLarga, linea};
            if (c == '\r' && i + 1 < n && bytes[i + 1] == '\n') ++i;
            ++linea;
            inicioLinea = i + 1;
            continue;
        }
        if (c != '\t' && c != '\f' && c != 0x1A) return {DefectoTexto::binario, linea};
    }
    if (n - inicioLinea > kLineaMaximaDocumento) return {DefectoTexto::lineaLarga, linea};
    return {};
}

LecturaDocumento leeDocumento(const QString& ruta, qint64 maximo) {
    LecturaDocumento r;
    Crudo c = leeRegular(ruta, maximo);
    if (c.grande) {
        r.comprobacion.defecto = DefectoTexto::demasiadoGrande;
        return r;
    }
    if (!c.ok) {
        r.lectura.error = std::move(c.error);
        return r;
    }
    r.comprobacion = compruebaTexto(c.bytes);
    if (r.comprobacion.defecto != DefectoTexto::ninguno) return r;
    r.lectura.ok = true;
    r.lectura.bytes = std::move(c.bytes);
    return r;
}

namespace {

// Whether the bytes hold a UTF-8 sequence of two or more bytes: then the text was written
// as UTF-8, and its Windows-1252 reading would show other letters than the writer's.
bool tieneUtf8(QByteArrayView b) {
    for (qsizetype i = 0; i < b.size(); ++i) {
        const auto c = static_cast<unsigned char>(b[i]);
        const int siguen = c >= 0xC2 && c <= 0xDF ? 1 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xF0 && c <= 0xF4 ? 3 : 0;
        if (siguen == 0 || i + siguen >= b.size()) continue;
        bool valida = true;
        for (int k = 1; k <= siguen; ++k) valida = valida && (static_cast<unsigned char>(b[i + k]) & 0xC0) == 0x80;
        if (valida) return true;
    }
    return false;
}

QString escapado(unsigned char c) {
    return QStringLiteral("\\x") + QString::number(c, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

}  // namespace

QString extracto(QStringView texto, qsizetype maximo) {
    const bool largo = texto.size() > maximo;
    const QStringView parte = largo ? texto.first(maximo - 1) : texto;
    // Bytes that would read as other letters (UTF-8 text) or as nothing (control bytes)
    // are shown as \xNN, so that the user sees what the file holds.
    const QByteArray bytes = codificaWindows1252(parte).bytes;
    const bool utf8 = tieneUtf8(bytes);
    QString t;
    for (qsizetype i = 0; i < parte.size(); ++i) {
        const QChar c = parte[i];
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t'))
            t += QLatin1Char(' ');
        else if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            t += escapado(static_cast<unsigned char>(c.unicode()));
        else if (utf8 && c.unicode() >= 0x80 && bytes.size() == parte.size())
            t += escapado(static_cast<unsigned char>(bytes[i]));
        else
            t += c;
    }
    if (largo) t += QChar(0x2026);
    return t;
}

ResultadoEscritura escribeArchivo(const QString& ruta, QByteArrayView bytes) {
    ResultadoEscritura r;
    QSaveFile archivo(ruta);
    archivo.setDirectWriteFallback(false);
    // Unbuffered, so a failing write reports the system's own reason (a full disk, a
    // size limit) rather than a later, unspecific flush error.
    if (!archivo.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        r.error = fallo::noSeEscribe(ruta, archivo.errorString());
        return r;
    }
    errno = 0;
    if (archivo.write(bytes.data(), bytes.size()) != bytes.size()) {
        // Qt's text for a failed write is often "Unknown error"; errno still holds the reason.
        const int causa = errno;
        r.error =
            fallo::noSeEscribe(ruta, causa != 0 ? QString::fromLocal8Bit(std::strerror(causa)) : archivo.errorString());
        archivo.cancelWriting();
        return r;
    }
    if (!archivo.commit()) {
        r.error = fallo::noSeEscribe(ruta, archivo.errorString());
        return r;
    }
    r.ok = true;
    return r;
}

ResultadoEscritura reemplazaArchivo(const QString& ruta, QByteArrayView bytes) {
    ResultadoEscritura r;
    const QByteArray destino = QFile::encodeName(ruta);
    // A regular file keeps its permissions (the language file is read by every user of
    // the folder); a new name gets the usual ones, less the process's umask.
    struct stat anterior {};
    const bool conservaModo = ::lstat(destino.constData(), &anterior) == 0 && S_ISREG(anterior.st_mode);

    QByteArray temporal;
    int fd = -1;
    for (int intento = 0; intento < 100 && fd < 0; ++intento) {
        temporal = destino + '.' + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
        fd = ::open(temporal.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        r.error = fallo::noSeEscribe(ruta, motivoSistema(errno));
        return r;
    }
    const Descriptor d(fd);
    auto falla = [&](int causa) {
        ::unlink(temporal.constData());
        r.error = fallo::noSeEscribe(ruta, motivoSistema(causa));
        return r;
    };
    if (conservaModo && ::fchmod(fd, anterior.st_mode & 07777) != 0) return falla(errno);
    qsizetype escritos = 0;
    while (escritos < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + escritos, static_cast<std::size_t>(bytes.size() - escritos));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return falla(n < 0 ? errno : EIO);
        escritos += n;
    }
    if (std::rename(temporal.constData(), destino.constData()) != 0) return falla(errno);
    r.ok = true;
    return r;
}

namespace {

// Whether the folder of `ruta` is `carpeta` or lies inside it, both with their links resolved.
bool carpetaDentroDe(const QString& ruta, const QString& carpeta) {
    const QString raiz = QFileInfo(carpeta).canonicalFilePath();
    const QString padre = QFileInfo(QFileInfo(ruta).absolutePath()).canonicalFilePath();
    if (raiz.isEmpty() || padre.isEmpty()) return false;
    return padre == raiz || padre.startsWith(raiz + QLatin1Char('/'));
}

}  // namespace

ResultadoEscritura guardaArchivoUsuario(const QString& ruta, QByteArrayView bytes, const QString& compartida) {
    if (!carpetaDentroDe(ruta, compartida)) return escribeArchivo(ruta, bytes);
    const QByteArray nombre = QFile::encodeName(ruta);
    struct stat estado {};
    if (::lstat(nombre.constData(), &estado) == 0 && !S_ISLNK(estado.st_mode) &&
        ::access(nombre.constData(), W_OK) != 0)
        return escribeArchivo(ruta, bytes);
    return reemplazaArchivo(ruta, bytes);
}

void EscritorLineas::linea(QStringView texto) {
    TextoCodificado c = codificaWindows1252(texto);
    m_bytes.append(c.bytes);
    m_bytes.append("\r\n");
    m_reemplazos += c.reemplazos;
}

void EscritorLineas::lineas(const QStringList& textos) {
    for (const QString& t : textos) linea(t);
}

void EscritorLineas::lineaSoloCr() { m_bytes.append("\r\r\n"); }

void EscritorLineas::crudo(QByteArrayView bytes) { m_bytes.append(bytes); }

void ignoraSenalTamanoArchivo() {
#ifdef SIGXFSZ
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

}  // namespace quorvex
