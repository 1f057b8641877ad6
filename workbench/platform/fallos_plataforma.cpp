#include "fallos_plataforma.h"

#include <QStringList>

namespace quorvex::fallo {

QString noSeLee(const QString& ruta, const QString& motivo) {
    return QStringLiteral("No se puede leer el archivo %1: %2").arg(ruta, motivo);
}

QString noSeEscribe(const QString& ruta, const QString& motivo) {
    return QStringLiteral("No se puede escribir el archivo %1: %2").arg(ruta, motivo);
}

QString carpetaProgramaInexistente(const QString& carpeta) {
    return QStringLiteral("La carpeta del programa indicada en QUORVEX_HOME no existe: %1").arg(carpeta);
}

QString bibliotecaNoEncontrada(const QStringList& rutas) {
    return QStringLiteral("No se encuentra la biblioteca del motor: %1")
        .arg(rutas.join(QStringLiteral(", ")));
}

QString bibliotecaNoCargada(const QString& ruta, const QString& motivo) {
    return QStringLiteral("No se puede cargar la biblioteca %1: %2").arg(ruta, motivo);
}

QString puntoEntradaNoEncontrado(const QString& ruta, const QString& nombre, const QString& motivo) {
    return QStringLiteral("La biblioteca %1 no tiene el punto de entrada %2: %3").arg(ruta, nombre, motivo);
}

}  // namespace quorvex::fallo
