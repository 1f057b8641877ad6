#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace quorvex {

// Splits text into lines. A line ends at CR LF, at a bare LF or at a bare CR (a CR not
// followed by LF, so CR CR LF is a CR-only line and then an empty line). The end bytes
// are dropped. A last line without an end is kept; nothing follows a final line end.
QList<QByteArray> parteLineas(QByteArrayView datos);

// As parteLineas, but every line keeps its own end bytes as found (CR LF, LF, CR, or
// none for a last line without one), for code that copies lines unchanged.
QList<QByteArray> parteLineasCrudas(QByteArrayView datos);

struct ResultadoLectura {
    bool ok = false;
    QByteArray bytes;
    QString error;  // names the file and the system's reason when !ok
};

ResultadoLectura leeArchivo(const QString& ruta);

struct LineasLeidas {
    bool ok = false;
    QStringList lineas;  // decoded from Windows-1252, end bytes dropped
    QString error;
};

LineasLeidas leeLineasTexto(const QString& ruta);

struct ResultadoEscritura {
    bool ok = false;
    QString error;  // names the file and the system's reason when !ok
};

// Writes the bytes through a temporary file and a rename: on any failure the old file
// stays as it was.
ResultadoEscritura escribeArchivo(const QString& ruta, QByteArrayView bytes);

// Builds a Windows-1252 text with CR LF after every line, the last one too.
class EscritorLineas {
public:
    void linea(QStringView texto);
    void lineas(const QStringList& textos);
    // A line that holds only a carriage return: the bytes CR CR LF.
    void lineaSoloCr();
    // Bytes copied as they stand, end bytes included (lines from parteLineasCrudas).
    void crudo(QByteArrayView bytes);

    const QByteArray& bytes() const { return m_bytes; }
    int reemplazos() const { return m_reemplazos; }

    ResultadoEscritura guarda(const QString& ruta) const { return escribeArchivo(ruta, m_bytes); }

private:
    QByteArray m_bytes;
    int m_reemplazos = 0;
};

}  // namespace quorvex
