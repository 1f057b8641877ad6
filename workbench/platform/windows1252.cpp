#include "windows1252.h"

#include <array>

namespace quorvex {

namespace {

// Code points of bytes 80 to 9F; the other bytes map to the same code point.
constexpr std::array<char16_t, 32> kTramo80 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Byte for a code point, or -1 when the code page lacks it.
int byteDe(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return c;
    for (int i = 0; i < 32; ++i) {
        if (kTramo80[i] == c) return 0x80 + i;
    }
    return -1;
}

}  // namespace

QString decodificaWindows1252(QByteArrayView bytes) {
    QString texto(bytes.size(), Qt::Uninitialized);
    QChar* destino = texto.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        destino[i] = (b >= 0x80 && b <= 0x9F) ? QChar(kTramo80[b - 0x80]) : QChar(char16_t(b));
    }
    return texto;
}

TextoCodificado codificaWindows1252(QStringView texto) {
    TextoCodificado salida;
    salida.bytes.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        const int b = byteDe(c);
        if (b >= 0) {
            salida.bytes.append(static_cast<char>(b));
            continue;
        }
        // A character outside the Basic Multilingual Plane is one character, two units.
        if (QChar::isHighSurrogate(c) && i + 1 < texto.size() && texto[i + 1].isLowSurrogate()) ++i;
        salida.bytes.append('?');
        ++salida.reemplazos;
    }
    return salida;
}

}  // namespace quorvex
