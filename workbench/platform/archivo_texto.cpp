#include "archivo_texto.h"

#include <cerrno>
#include <csignal>
#include <cstring>

#include <QFile>
#include <QSaveFile>

#include "fallos_plataforma.h"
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

}  // namespace

QList<QByteArray> parteLineas(QByteArrayView datos) { return parte(datos, false); }

QList<QByteArray> parteLineasCrudas(QByteArrayView datos) { return parte(datos, true); }

ResultadoLectura leeArchivo(const QString& ruta) {
    ResultadoLectura r;
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) {
        r.error = fallo::noSeLee(ruta, archivo.errorString());
        return r;
    }
    r.bytes = archivo.readAll();
    if (archivo.error() != QFileDevice::NoError) {
        r.error = fallo::noSeLee(ruta, archivo.errorString());
        r.bytes.clear();
        return r;
    }
    r.ok = true;
    return r;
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

LecturaDocumento leeDocumento(const QString& ruta) {
    LecturaDocumento r;
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly)) {
        r.lectura.error = fallo::noSeLee(ruta, archivo.errorString());
        return r;
    }
    // Read one byte past the limit, so that neither a huge file nor an endless device
    // is read whole.
    QByteArray bytes = archivo.read(kTamanoMaximoDocumento + 1);
    if (archivo.error() != QFileDevice::NoError) {
        r.lectura.error = fallo::noSeLee(ruta, archivo.errorString());
        return r;
    }
    if (bytes.size() > kTamanoMaximoDocumento) {
        r.comprobacion.defecto = DefectoTexto::demasiadoGrande;
        return r;
    }
    r.comprobacion = compruebaTexto(bytes);
    if (r.comprobacion.defecto != DefectoTexto::ninguno) return r;
    r.lectura.ok = true;
    r.lectura.bytes = std::move(bytes);
    return r;
}

QString extracto(QStringView texto, qsizetype maximo) {
    const bool largo = texto.size() > maximo;
    QString t = (largo ? texto.first(maximo - 1) : texto).toString();
    for (QChar& c : t)
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QLatin1Char('\t')) c = QLatin1Char(' ');
    if (largo) t += QChar(0x2026);
    return t;
}

LineasLeidas leeLineasTexto(const QString& ruta) {
    LineasLeidas r;
    const ResultadoLectura leido = leeArchivo(ruta);
    if (!leido.ok) {
        r.error = leido.error;
        return r;
    }
    for (const QByteArray& linea : parteLineas(leido.bytes)) r.lineas.append(decodificaWindows1252(linea));
    r.ok = true;
    return r;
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
