/*
 * Builds failure messages by pairing a message number with its values, already turned into text,
 * and handing both to textos::texto. The order of the values in each list is the order in which
 * the message receives them, so it must agree with the language file's texts. sinArchivoIdioma
 * alone carries its own wording.
 */
#include "textos_core.h"

#include "archivo_texto.h"
#include "textos_idioma.h"

namespace quorvex::fallo {

namespace {
// Takes long long so that the int arguments widen without loss; the digits carry no locale
// grouping.
QString n(long long v) { return QString::number(v); }
}  // namespace

QString listaCorta(const QString& lista, int tiene, int necesita) {
    return textos::texto(316, {lista, n(tiene), n(necesita)});
}

QString cuentaNegativa(const QString& cuenta, int valor) { return textos::texto(317, {cuenta, n(valor)}); }

QString valorNoFinito(const QString& item) { return textos::texto(318, {item}); }

QString subcapaSinArreglo(const QString& subcapa, int banderas, int ocupacion) {
    return textos::texto(319, {subcapa, n(banderas), n(ocupacion)});
}

QString electronesDistintos(const QString& variable, int valor, int banderas) {
    return textos::texto(320, {variable, n(valor), n(banderas)});
}

QString formaCoeficientes(const QString& matriz, int filas, int columnas, int filasEsperadas, int columnasEsperadas) {
    return textos::texto(321, {matriz, n(filas), n(columnas), n(filasEsperadas), n(columnasEsperadas)});
}

// Both values go into one arg() call, so a "%2" inside the path is not taken for a placeholder.
QString sinArchivoIdioma(const QString& ruta, const QString& motivo) {
    // Without the language file there is no text to look up: both languages.
    return QStringLiteral(
               "No se puede iniciar el programa sin el archivo de idiomas / "
               "The program cannot start without the language file %1 (%2).")
        .arg(ruta, motivo);
}

QString resultadosNoEscritos(const QString& carpeta) { return textos::texto(600, {carpeta}); }

// Only a missing text selects the short message; a line that is present but empty still goes
// through the one with an extract.
QString lineaDocumento(int linea, const std::optional<QString>& texto) {
    if (!texto) return textos::texto(325, {n(linea)});
    return textos::texto(326, {n(linea), extracto(*texto)});
}

QString cargaNetaDistinta(int linea, int cargaNeta, int cargaNuclear, int electrones) {
    return textos::texto(423, {n(linea), n(cargaNeta), n(cargaNuclear), n(electrones)});
}

QString caracteresReemplazados(int cuantos, const QString& ruta) { return textos::texto(327, {n(cuantos), ruta}); }

QString ayudaNoAbierta(const QString& ruta) { return textos::texto(328, {ruta}); }

QString enlaceWebNoAbierto(const QString& direccion) { return textos::texto(424, {direccion}); }

}  // namespace quorvex::fallo
