#pragma once

#include <optional>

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
QString sinArchivoIdioma(const QString& ruta, const QString& motivo);
// The engine left no results: it could not write them in `carpeta`.
QString resultadosNoEscritos(const QString& carpeta);
QString lineaDocumento(int linea, const std::optional<QString>& texto);
// An atom document's net charge at `linea` that is not Z less the configuration's electrons.
QString cargaNetaDistinta(int linea, int cargaNeta, int cargaNuclear, int electrones);
QString caracteresReemplazados(int cuantos, const QString& ruta);
QString ayudaNoAbierta(const QString& ruta);
// A web address of the help that no browser could be started for.
QString enlaceWebNoAbierto(const QString& direccion);

}  // namespace quorvex::fallo
