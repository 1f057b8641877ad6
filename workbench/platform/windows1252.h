#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace quorvex {

// Windows-1252, the single-byte character set of every file the system reads or writes.
// The five bytes the code page leaves undefined (81, 8D, 8F, 90, 9D) decode to the C1
// control with the same value, so every byte sequence survives a read and a write.
QString decodificaWindows1252(QByteArrayView bytes);

struct TextoCodificado {
    QByteArray bytes;
    int reemplazos = 0;  // characters outside the code page, written as '?'
};

TextoCodificado codificaWindows1252(QStringView texto);

}  // namespace quorvex
