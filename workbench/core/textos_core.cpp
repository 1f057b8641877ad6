#include "textos_core.h"

namespace quorvex::fallo {

QString listaCorta(const QString& lista, int tiene, int necesita) {
    return QStringLiteral("La lista de funciones de base %1 tiene %2 funciones y se necesitan %3.")
        .arg(lista)
        .arg(tiene)
        .arg(necesita);
}

QString cuentaNegativa(const QString& cuenta, int valor) {
    return QStringLiteral("El número de funciones de base %1 no es válido: %2.").arg(cuenta).arg(valor);
}

QString valorNoFinito(const QString& item) {
    return QStringLiteral("El valor de %1 no es un número finito.").arg(item);
}

QString subcapaSinArreglo(const QString& subcapa, int banderas, int ocupacion) {
    return QStringLiteral(
               "La subcapa %1 tiene %2 electrones en sus espín-orbitales y su ocupación es %3. "
               "Escriba de nuevo la ocupación de %1 o elija una distribución de sus electrones.")
        .arg(subcapa)
        .arg(banderas)
        .arg(ocupacion);
}

QString electronesDistintos(const QString& variable, int valor, int banderas) {
    return QStringLiteral("%1 vale %2 y hay %3 espín-orbitales ocupados de ese espín.")
        .arg(variable)
        .arg(valor)
        .arg(banderas);
}

QString formaCoeficientes(const QString& matriz, int filas, int columnas, int filasEsperadas, int columnasEsperadas) {
    return QStringLiteral("La matriz de coeficientes %1 tiene %2 filas y %3 columnas; se necesitan %4 filas y %5 columnas.")
        .arg(matriz)
        .arg(filas)
        .arg(columnas)
        .arg(filasEsperadas)
        .arg(columnasEsperadas);
}

QString idiomaNoGuardado(const QString& ruta, const QString& motivo) {
    return QStringLiteral("No se pudo guardar el idioma elegido en %1: %2").arg(ruta, motivo);
}

}  // namespace quorvex::fallo
