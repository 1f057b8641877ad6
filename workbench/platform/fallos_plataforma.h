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
// The reasons given for an engine library whose digest is not the one recorded at build
// time in the record `registro`, for one the record does not list, and for a record that
// cannot be read; and the reason why a record is not taken as one.
QString huellaDistinta(const QString& registro);
QString sinHuella(const QString& registro);
QString huellasIlegibles(const QString& registro, const QString& motivo);
QString noEsRegistroPequeno(qint64 maximo);
QString puntoEntradaNoEncontrado(const QString& ruta, const QString& nombre, const QString& motivo);

}  // namespace quorvex::fallo
