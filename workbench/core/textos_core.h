#pragma once

#include <QString>

// The core's own failure texts, those the language file does not hold. Each names the
// file, item or value concerned.
namespace quorvex::fallo {

QString listaCorta(const QString& lista, int tiene, int necesita);
QString cuentaNegativa(const QString& cuenta, int valor);
QString valorNoFinito(const QString& item);
QString subcapaSinArreglo(const QString& subcapa, int banderas, int ocupacion);
QString electronesDistintos(const QString& variable, int valor, int banderas);
QString formaCoeficientes(const QString& matriz, int filas, int columnas, int filasEsperadas, int columnasEsperadas);
QString idiomaNoGuardado(const QString& ruta, const QString& motivo);

}  // namespace quorvex::fallo
