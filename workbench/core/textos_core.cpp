#include "textos_core.h"

#include "archivo_texto.h"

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

namespace quorvex::fallo {

QString sinArchivoIdioma(const QString& ruta, const QString& motivo) {
    return QStringLiteral("No se puede iniciar el programa sin el archivo de idiomas %1 (%2).").arg(ruta, motivo);
}

QString sinResultados(const QString& motor, const QString& rutaRes) {
    return QStringLiteral("El motor %1 no dejó resultados en %2.").arg(motor, rutaRes);
}

QString sinDibujo(const QString& motor, const QString& rutaRes, const QString& rutaDib) {
    return QStringLiteral("El motor %1 no dejó datos de dibujo en %2 ni resultados en %3.").arg(motor, rutaDib, rutaRes);
}

QString lineaDocumento(int linea, const std::optional<QString>& texto) {
    if (!texto) return QStringLiteral("Línea %1: el archivo termina antes de tiempo.").arg(linea);
    return QStringLiteral("Línea %1: «%2»").arg(linea).arg(extracto(*texto));
}

QString caracteresReemplazados(int cuantos, const QString& ruta) {
    return QStringLiteral("%1 caracteres que no caben en el juego de caracteres se escribieron como \"?\" en %2.")
        .arg(cuantos)
        .arg(ruta);
}

QString ayudaNoAbierta(const QString& ruta) {
    return QStringLiteral("No se pudo abrir el archivo de ayuda %1.").arg(ruta);
}

}  // namespace quorvex::fallo
