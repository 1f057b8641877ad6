/*
 * Turns the language file into a grid of texts and writes that grid back as a whole file.
 * leeTablaIdiomas first gathers lines into sections, then makes a column of each section after the
 * header one, with the first column's keys naming the rows. Keys of later sections are not kept,
 * so guardaTablaIdiomas writes the shared keys under every language. The header section is not in
 * the table either, which is why the save reads its language from the old file before replacing
 * it.
 */
#include "tabla_idiomas.h"

#include "archivo_texto.h"
#include "fallos_plataforma.h"
#include "idiomas.h"
#include "textos_idioma.h"
#include "windows1252.h"

namespace quorvex {

namespace {

struct SeccionLeida {
    QString nombre;
    QStringList claves;
    QStringList textos;
};

}  // namespace

ResultadoTablaIdiomas leeTablaIdiomas(const QString& archivo) {
    ResultadoTablaIdiomas r;
    const ResultadoLectura leido = leeArchivo(archivo);
    if (!leido.ok) {
        r.error = leido.error;
        return r;
    }
    // The result may already hold keys and some columns when a later section is refused, so only
    // `ok` tells whether the table can be used.
    auto rechaza = [&](const QString& motivo) {
        r.error = fallo::noSeLee(archivo, motivo);
        return r;
    };

    QList<SeccionLeida> secciones;  // every header, the first (header) section included
    int numeroLinea = 0;
    for (const QByteArray& bytes : parteLineas(leido.bytes)) {
        ++numeroLinea;
        if (bytes.isEmpty()) continue;
        const QString linea = decodificaWindows1252(bytes);
        if (linea.startsWith(QLatin1Char('['))) {
            if (linea.size() < 2) return rechaza(textos::texto(348, {QString::number(numeroLinea)}));
            // The first and last characters are dropped: "[es]" has size 4, so mid(1, 2) gives
            // "es".
            secciones.append({linea.mid(1, linea.size() - 2), {}, {}});
            continue;
        }
        if (secciones.size() < 2) continue;  // lines before or in the header section
        // Only the first "=" separates, so "a=b=c" gives the key "a" and the text "b=c".
        const qsizetype igual = linea.indexOf(QLatin1Char('='));
        if (igual < 0) return rechaza(textos::texto(349, {QString::number(numeroLinea), secciones.last().nombre}));
        secciones.last().claves.append(linea.left(igual));
        secciones.last().textos.append(linea.mid(igual + 1));
    }

    // With no language section the keys stay empty, the loop below does not run and an empty table
    // is returned as a success.
    if (secciones.size() >= 2) r.tabla.claves = secciones[1].claves;
    const qsizetype filas = r.tabla.claves.size();
    for (qsizetype j = 1; j < secciones.size(); ++j) {
        const SeccionLeida& s = secciones[j];
        if (s.textos.size() > filas)
            return rechaza(textos::texto(
                350, {s.nombre, QString::number(s.textos.size()), secciones[1].nombre, QString::number(filas)}));
        // Padding gives every column one text per key: with 5 keys and 3 texts, two empty texts
        // are added.
        SeccionIdioma idioma{s.nombre, s.textos};
        while (idioma.textos.size() < filas) idioma.textos.append(QString());
        r.tabla.idiomas.append(idioma);
    }
    r.ok = true;
    return r;
}

namespace {

void escribeSeccion(EscritorLineas& w, const QStringList& claves, const SeccionIdioma& s) {
    w.linea(QLatin1Char('[') + s.nombre + QLatin1Char(']'));
    for (qsizetype k = 0; k < claves.size(); ++k) w.linea(claves[k] + QLatin1Char('=') + s.textos.value(k));
    w.linea(QString());
}

void escribeCabecera(EscritorLineas& w, const QString& idioma) {
    w.linea(QStringLiteral("[idioma]"));
    w.linea(QStringLiteral("idioma=") + idioma);
    w.linea(QString());
}

}  // namespace

ResultadoGuardadoIdiomas guardaTablaIdiomas(const QString& archivo, const QString& idiomaActual,
                                            const TablaIdiomas& tabla, const std::optional<SeccionIdioma>& nuevo,
                                            const QString& cabeceraUltima) {
    QString idioma = lee_mensaje(archivo, QStringLiteral("idioma"), QStringLiteral("idioma"));
    if (idioma.isEmpty()) idioma = idiomaActual;

    // An empty last header still lets the known languages be written; it only leaves out the new
    // one and changes the state reported at the end.
    const bool rechazado = cabeceraUltima.isEmpty();
    EscritorLineas w;
    escribeCabecera(w, idioma);
    for (const SeccionIdioma& s : tabla.idiomas) escribeSeccion(w, tabla.claves, s);
    if (!rechazado && nuevo) escribeSeccion(w, tabla.claves, *nuevo);

    // The count covers all the sections composed above, so this test has to stand after the last
    // of them and before the file is replaced.
    if (w.reemplazos() > 0)
        return {EstadoGuardado::fallido,
                fallo::noSeEscribe(archivo, textos::texto(351, {QString::number(w.reemplazos())}))};
    // The language file is shared by every workbench and engine of the folder: a link of its
    // name is replaced, never written through.
    const ResultadoEscritura escrito = reemplazaArchivo(archivo, w.bytes());
    // A failed write is reported as `fallido` even when the new language was also refused.
    if (!escrito.ok) return {EstadoGuardado::fallido, escrito.error};
    return {rechazado ? EstadoGuardado::rechazado : EstadoGuardado::guardado, {}};
}

}  // namespace quorvex
