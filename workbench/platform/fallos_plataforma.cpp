/*
 * Builds the platform layer's failure messages, nearly all by passing a numeric key and arguments
 * to the text lookup. The order of the arguments is part of each text, since the first fills %1,
 * the second %2 and so on.
 */
#include "fallos_plataforma.h"

#include <QStringList>

#include "textos_idioma.h"

namespace quorvex::fallo {

QString noSeLee(const QString& ruta, const QString& motivo) { return textos::texto(310, {ruta, motivo}); }

QString noSeEscribe(const QString& ruta, const QString& motivo) { return textos::texto(311, {ruta, motivo}); }

QString carpetaProgramaInexistente(const QString& carpeta) {
    // Shown before any language file can be read: in both languages.
    return QStringLiteral(
               "La carpeta del programa indicada en QUORVEX_HOME no existe / "
               "The program folder named by QUORVEX_HOME does not exist: %1")
        .arg(carpeta);
}

QString bibliotecaNoEncontrada(const QStringList& rutas) {
    // The paths are joined into one argument because their number varies, while a template has
    // fixed placeholders.
    return textos::texto(313, {rutas.join(QStringLiteral(", "))});
}

QString bibliotecaNoCargada(const QString& ruta, const QString& motivo) { return textos::texto(314, {ruta, motivo}); }

// Both sizes are in bytes; with no lookup installed, 1000 and 4096 give "[621] 1000 4096".
QString objetoIncompleto(quint64 tamano, quint64 necesario) {
    return textos::texto(621, {QString::number(tamano), QString::number(necesario)});
}

QString huellaDistinta(const QString& registro) { return textos::texto(295, {registro}); }

QString sinHuella(const QString& registro) { return textos::texto(296, {registro}); }

QString huellasIlegibles(const QString& registro, const QString& motivo) {
    return textos::texto(297, {registro, motivo});
}

// The result is a bare reason, which can stand alone or be the `motivo` of huellasIlegibles.
QString noEsRegistroPequeno(qint64 maximo) { return textos::texto(298, {QString::number(maximo)}); }

QString puntoEntradaNoEncontrado(const QString& ruta, const QString& nombre, const QString& motivo) {
    return textos::texto(315, {ruta, nombre, motivo});
}

}  // namespace quorvex::fallo
