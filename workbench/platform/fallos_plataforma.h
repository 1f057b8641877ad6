#pragma once

#include <QString>

// Failure texts of the platform layer that the language file does not hold. Each names
// the file or library concerned and the system's reason.
namespace quorvex::fallo {

QString noSeLee(const QString& ruta, const QString& motivo);
QString noSeEscribe(const QString& ruta, const QString& motivo);
QString carpetaProgramaInexistente(const QString& carpeta);
QString bibliotecaNoEncontrada(const QStringList& rutas);
QString bibliotecaNoCargada(const QString& ruta, const QString& motivo);
// The reason given for an object file cut short: its size and the size it needs.
QString objetoIncompleto(quint64 tamano, quint64 necesario);
QString puntoEntradaNoEncontrado(const QString& ruta, const QString& nombre, const QString& motivo);

}  // namespace quorvex::fallo
