/*
 * Looks up and rewrites entries of the language file and keeps the language part of the shared
 * state in step with it. Lookups read the file, split it into lines and decode a line from
 * Windows-1252 before comparing names. Writers build the new content in memory, copying untouched
 * lines as raw bytes, and hand it over for one replacement. At start-up the section list comes
 * first, then the running language, then the menu slots, which need both. Changing the language
 * alters the file but not the state, so texts keep coming from the section already running.
 */
#include "idiomas.h"

#include <QFileInfo>

#include "archivo_texto.h"
#include "windows1252.h"

namespace quorvex {

namespace {

// The first byte alone decides: a line starting with a blank is no header, while "[abc" is one,
// and its name comes out as "ab".
bool esCabecera(QByteArrayView linea) { return !linea.isEmpty() && linea[0] == '['; }

// The header's name: the line without its first and its last character ("[" gives "").
QString nombreCabecera(const QString& linea) { return linea.size() < 2 ? QString() : linea.mid(1, linea.size() - 2); }

bool iguales(const QString& a, const QString& b) { return a.toLower() == b.toLower(); }

// A raw line (end bytes included) without its end bytes.
QByteArrayView sinFinal(QByteArrayView cruda) {
    while (!cruda.isEmpty() && (cruda.back() == '\n' || cruda.back() == '\r')) cruda.chop(1);
    return cruda;
}

// Empty content counts as ended, so text appended to it does not get a stray line end first.
bool terminaEnFinDeLinea(const QByteArray& bytes) {
    return bytes.isEmpty() || bytes.endsWith('\n') || bytes.endsWith('\r');
}

// The key of an entry line, if it has "=".
std::optional<QString> claveDe(const QString& linea) {
    // The first "=" splits the line, so a text may hold more of them: "7=a=b" has the key "7" and
    // the text "a=b". A blank before the sign belongs to the key.
    const qsizetype igual = linea.indexOf(QLatin1Char('='));
    if (igual < 0) return std::nullopt;
    return linea.left(igual);
}

bool tieneSeccion(const QByteArray& bytes, const QString& seccion) {
    // Looks at the first header too, which lee_secciones leaves out of its list.
    for (const QByteArray& linea : parteLineas(bytes)) {
        if (esCabecera(linea) && iguales(nombreCabecera(decodificaWindows1252(linea)), seccion)) return true;
    }
    return false;
}

// The file with a CR-only line and the section's header appended.
QByteArray conSeccionNueva(const QByteArray& bytes, const QString& seccion) {
    EscritorLineas w;
    w.crudo(bytes);
    if (!terminaEnFinDeLinea(bytes)) w.crudo("\r\n");
    w.lineaSoloCr();
    w.linea(QLatin1Char('[') + seccion + QLatin1Char(']'));
    return w.bytes();
}

// Replaces the file whole or not at all: the new content goes to an exclusive temporary
// beside it, renamed over the file, so that an engine or another workbench reading it
// never sees half a file and a link of that name is never written through.
ResultadoIdioma reemplaza(const QString& archivo, const QByteArray& bytes) {
    const ResultadoEscritura r = reemplazaArchivo(archivo, bytes);
    return {r.ok, r.error};
}

// The language file, read only as a regular file of bounded size.
ResultadoLectura leeIdioma(const QString& archivo) { return leeArchivo(archivo, kTamanoMaximoIdioma); }

// Why the language file could not be read at start-up. No language is loaded yet, so a
// file of the wrong kind or size is told in fixed text, in both languages.
QString motivoSinIdioma(const QString& archivo, const QString& error) {
    const QFileInfo info(archivo);
    // A folder, for example. A missing file fails both tests and keeps the system's own error.
    if (info.exists() && !info.isFile()) return QStringLiteral("no es un archivo corriente / is not a regular file");
    if (info.isFile() && info.size() > kTamanoMaximoIdioma)
        return QStringLiteral("ocupa más de %1 MB / is larger than %1 MB").arg(kTamanoMaximoIdioma / (1024 * 1024));
    return error;
}

}  // namespace

QString lee_mensaje(const QString& archivo, const QString& seccion, const QString& clave) {
    const ResultadoLectura leido = leeIdioma(archivo);
    if (!leido.ok) return {};
    const QString seccionMin = seccion.toLower();
    const QString claveMin = clave.toLower();
    bool dentro = false;
    for (const QByteArray& bytes : parteLineas(leido.bytes)) {
        if (bytes.isEmpty()) continue;
        if (esCabecera(bytes)) {
            // The header after the wanted section ends the search, so a second section of the same
            // name is not consulted.
            if (dentro) return {};
            dentro = nombreCabecera(decodificaWindows1252(bytes)).toLower() == seccionMin;
            continue;
        }
        if (!dentro) continue;
        const QString linea = decodificaWindows1252(bytes);
        const auto claveLinea = claveDe(linea);
        // Skips the key and its "=": in "29=Edit" the key has 2 characters and the text starts at
        // position 3. The length is taken from the key as written, since lower-casing can change
        // it. An entry with no text gives "", the same answer as a missing one.
        if (claveLinea && claveLinea->toLower() == claveMin) return linea.mid(claveLinea->size() + 1);
    }
    return {};
}

QString mensaje(const EstadoWorkbench& estado, int numero) {
    return lee_mensaje(estado.rutaIdioma, estado.idiomaActual, QString::number(numero));
}

ResultadoSecciones lee_secciones(const QString& archivo, QStringList& secciones) {
    ResultadoSecciones r;
    const ResultadoLectura leido = leeIdioma(archivo);
    if (!leido.ok) {
        r.error = leido.error;
        return r;
    }
    // Cleared after the read has succeeded, so a failure leaves the caller's list as it was.
    secciones.clear();
    for (const QByteArray& bytes : parteLineas(leido.bytes)) {
        if (!esCabecera(bytes)) continue;
        // The count starts at -1, so the first header brings it to 0 and is not listed. Headers
        // [idioma], [A], [B] end with a count of 2 and the list A, B.
        if (++r.cuenta >= 1) secciones.append(nombreCabecera(decodificaWindows1252(bytes)));
    }
    r.ok = true;
    return r;
}

bool existe_seccion(const QString& archivo, const QString& seccion) {
    const ResultadoLectura leido = leeIdioma(archivo);
    return leido.ok && tieneSeccion(leido.bytes, seccion);
}

ResultadoIdioma crea_seccion(const QString& archivo, const QString& seccion) {
    const ResultadoLectura leido = leeIdioma(archivo);
    if (!leido.ok) return {false, leido.error};
    // A section already there is a success and the file is not written.
    if (tieneSeccion(leido.bytes, seccion)) return {true, {}};
    return reemplaza(archivo, conSeccionNueva(leido.bytes, seccion));
}

ResultadoIdioma escribe_clave(const QString& archivo, const QString& seccion, const QString& clave,
                              const QString& valor) {
    const ResultadoLectura leido = leeIdioma(archivo);
    if (!leido.ok) return {false, leido.error};
    // A missing section is added to the copy in memory, so the section and its entry reach the
    // file in one replacement and never one without the other.
    const QByteArray original =
        tieneSeccion(leido.bytes, seccion) ? leido.bytes : conSeccionNueva(leido.bytes, seccion);
    const QString entrada = clave + QLatin1Char('=') + valor;

    // Unchanged lines are copied byte for byte, with their own line ends.
    const QList<QByteArray> lineas = parteLineasCrudas(original);
    EscritorLineas w;
    bool escrita = false;
    // Two loops share the index: this one copies lines up to and including the section's header,
    // the inner one goes on from there to the place of the entry, and this one then copies the
    // rest.
    for (qsizetype i = 0; i < lineas.size(); ++i) {
        const QByteArray& cruda = lineas[i];
        w.crudo(cruda);
        const QByteArrayView bytes = sinFinal(cruda);
        // Once the entry is in place the remaining lines are copied as they are, including a later
        // section of the same name or a repeated key.
        if (escrita || !esCabecera(bytes) || !iguales(nombreCabecera(decodificaWindows1252(bytes)), seccion)) continue;
        // Inside the section: blank lines are dropped until the key or the next header.
        for (++i; i < lineas.size(); ++i) {
            const QByteArrayView siguiente = sinFinal(lineas[i]);
            if (siguiente.isEmpty()) continue;
            // The section ended without the key, so the entry goes in before the next header, with
            // one CR-only line in place of the blank ones dropped. Storing y=2 where the file has
            // "[a]", "x=1", "", "[b]" gives "[a]", "x=1", "y=2", the CR-only line, "[b]".
            if (esCabecera(siguiente)) {
                w.linea(entrada);
                w.lineaSoloCr();
                w.crudo(lineas[i]);
                break;
            }
            const auto claveLinea = claveDe(decodificaWindows1252(siguiente));
            // The old line is not copied; the entry takes its place, with the key spelled as the
            // caller gave it.
            if (claveLinea && iguales(*claveLinea, clave)) {
                w.linea(entrada);
                break;
            }
            w.crudo(lineas[i]);
        }
        // Both breaks leave the index on a line of the file, so reaching the size means that
        // neither the key nor another header was found. This is also the path when the header is
        // the last line, as after conSeccionNueva. What was gathered so far is abandoned because
        // it lacks the section's blank lines.
        if (i == lineas.size()) {
            // The file ends inside the section: it keeps every line, blank ones too, and
            // gets the entry appended.
            EscritorLineas anexo;
            anexo.crudo(original);
            if (!terminaEnFinDeLinea(original)) anexo.crudo("\r\n");
            anexo.linea(entrada);
            return reemplaza(archivo, anexo.bytes());
        }
        escrita = true;
    }
    return reemplaza(archivo, w.bytes());
}

ResultadoIdioma inicia_idiomas(EstadoWorkbench& estado, const std::function<void()>& carga) {
    QStringList nombres;
    const ResultadoSecciones secciones = lee_secciones(estado.rutaIdioma, nombres);
    // Leaves before the state is touched, so a failed start keeps the previous language data.
    if (!secciones.ok) return {false, motivoSinIdioma(estado.rutaIdioma, secciones.error)};
    estado.nombresIdiomas = nombres;
    // A file without headers counts -1, which becomes no languages.
    estado.numIdiomas = static_cast<std::int16_t>(std::max(secciones.cuenta, 0));
    estado.idiomaActual = lee_mensaje(estado.rutaIdioma, QStringLiteral("idioma"), QStringLiteral("idioma"));
    // The load runs with the language list and running language already set, and before the slots
    // are filled, so the slots written below are the ones that stand.
    if (carga) carga();
    llenaRanurasIdioma(estado);
    return {true, {}};
}

std::optional<QString> archivoDeIdioma(const EstadoWorkbench& estado, const QString& nombre,
                                       QLatin1StringView extension) {
    if (nombre.isEmpty() || nombre == QLatin1String(".") || nombre == QLatin1String("..")) return std::nullopt;
    for (const QChar c : nombre) {
        // The backslash is refused along with "/", whichever of them the platform uses as
        // separator.
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.category() == QChar::Other_Control)
            return std::nullopt;
    }
    // The path is only put together; whether such a file exists is left to the caller.
    return estado.carpetaPrograma + QLatin1Char('/') + nombre + extension;
}

void llenaRanurasIdioma(EstadoWorkbench& estado) {
    // Slots count from 1 and the list from 0. With ten slots, 3 languages take slots 1 to 3, the
    // separator 4, the editor 5, and 6 to 10 are unused; 12 languages show the first 8, with the
    // separator in 9 and the editor in 10.
    const int mostrados = std::min<int>(estado.numIdiomas, kIdiomasEnMenu);
    for (int i = 1; i <= mostrados; ++i) {
        RanuraIdioma r;
        r.caption = estado.nombresIdiomas.value(i - 1);
        r.checked = iguales(r.caption, estado.idiomaActual);
        r.visible = true;
        r.papel = PapelRanura::idioma;
        r.idioma = i;
        estado.ranurasIdioma.ponRanura(i, r);
    }
    estado.ranurasIdioma.ponRanura(mostrados + 1, {QStringLiteral("-"), false, true, true, PapelRanura::separador, 0});
    estado.ranurasIdioma.ponRanura(mostrados + 2, {mensaje(estado, 29), false, true, true, PapelRanura::editor, 0});
    for (int i = mostrados + 3; i <= RanurasIdioma::kRanuras; ++i) {
        // The slot is read back first so that its caption and flags stay; only its role and
        // language number are reset.
        RanuraIdioma r = estado.ranurasIdioma.ranura(i);
        r.papel = PapelRanura::sinUso;
        r.idioma = 0;
        estado.ranurasIdioma.ponRanura(i, r);
    }

    // Stays empty when the running language is not in the list or its name is refused as a file
    // name.
    estado.appHelpFile.clear();
    for (const QString& nombre : estado.nombresIdiomas) {
        if (iguales(nombre, estado.idiomaActual)) {
            // Built from the name as the list spells it, not as the running-language entry does:
            // the two may differ in case, which matters to a case-sensitive file system.
            estado.appHelpFile =
                archivoDeIdioma(estado, nombre, QLatin1StringView(kExtensionAyuda)).value_or(QString());
            break;
        }
    }
}

// With 10 languages this gives the last two; with 8 or fewer the list is empty.
QStringList idiomasSinRanura(const EstadoWorkbench& estado) { return estado.nombresIdiomas.mid(kIdiomasEnMenu); }

bool cambia_idioma(EstadoWorkbench& estado, PuertoMensajes& puerto, const QString& nombre) {
    const QString titulo = quitaAcelerador(mensaje(estado, 7));
    // Checked before writing, because escribe_clave stores whatever value it is given.
    if (!existe_seccion(estado.rutaIdioma, nombre)) {
        puerto.muestraMensaje(mensaje(estado, 167), titulo, IconoMensaje::error, BotonesMensaje::aceptar);
        return false;
    }
    const ResultadoIdioma escrito =
        escribe_clave(estado.rutaIdioma, QStringLiteral("idioma"), QStringLiteral("idioma"), nombre);
    if (!escrito.ok) {
        puerto.muestraMensaje(escrito.error, titulo, IconoMensaje::error, BotonesMensaje::aceptar);
        return false;
    }
    // idiomaActual has not changed, so this confirmation still appears in the language that is
    // running.
    puerto.muestraMensaje(mensaje(estado, 168), titulo, IconoMensaje::informacion, BotonesMensaje::aceptar);
    return true;
}

}  // namespace quorvex
