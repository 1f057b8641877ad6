#pragma once

#include <QFile>
#include <QString>

#include <gtest/gtest.h>

#include "archivo_texto.h"

namespace quorvex::prueba {

// The test language file: [idioma] idioma=Español, then [Español] with key k holding
// "T<k>" and [English] with "E<k>", for k = 1 to 230; keys from 280 on follow "T<k>" or
// "E<k>" with the placeholders (" %1" ...) of the shipped text, and a list key its
// entries ("T289c|T289e|..."). The engines' texts (keys from 1000 on) are the shipped ones
// of each section, so that an engine run with this file writes its labels.
inline QString rutaIdiomaPrueba() { return QStringLiteral(QUORVEX_FIXTURES_DIR "/core/idioma.lng"); }

// Copies the test language file into `carpeta` as idioma.lng and returns its path.
inline QString copiaIdiomaPrueba(const QString& carpeta) {
    const QString destino = carpeta + QStringLiteral("/idioma.lng");
    QFile::remove(destino);
    EXPECT_TRUE(QFile::copy(rutaIdiomaPrueba(), destino));
    QFile::setPermissions(destino, QFile::ReadOwner | QFile::WriteOwner);
    return destino;
}

// Writes exact bytes to a file.
inline void escribeBytes(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

inline QByteArray leeBytes(const QString& ruta) { return leeArchivo(ruta).bytes; }

// The engines' texts (keys from 1000 on) of section `seccion` of the shipped language file,
// as its lines with their CR LF ends: what a test language file needs for an engine run to
// write its labels.
inline QByteArray textosMotoresEnviados(const QByteArray& seccion) {
    QByteArray r;
    bool dentro = false;
    for (const QByteArray& linea : leeBytes(QStringLiteral(QUORVEX_SOURCE_DIR "/resources/idioma.lng")).split('\n')) {
        if (linea.startsWith('[')) dentro = linea.trimmed() == "[" + seccion + "]";
        const qsizetype igual = linea.indexOf('=');
        bool numero = false;
        if (dentro && igual > 0 && linea.left(igual).toInt(&numero) >= 1000 && numero) r += linea + "\n";
    }
    return r;
}

}  // namespace quorvex::prueba
