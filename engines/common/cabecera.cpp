/*
 * Reads and checks the records an engine's input opens and ends with, and writes the heading of
 * its report. The language section has to be settled first, because labels and the element name
 * are looked up in it. The first seven records then yield the values and the task code that choose
 * which heading lines are printed. Spin flags become electrons per subshell, and the configuration
 * text is built from that array. Input that fails a check is thrown as ErrorMotor. The readers
 * take records in sequence from one unit, so they must be called in the order of the records.
 */
#include "cabecera.h"

#include <algorithm>
#include <vector>

#include "comun.h"
#include "nombres_intercambio.h"
#include "ranuras.h"
#include "runtime.h"
#include "tareas.h"

namespace quorvex::motor {

namespace {

constexpr std::string_view kTitulo = ">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>> QUORVEX V2.0 <<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<";

// The labels of the opening lines, which every engine writes on every run: a section
// without them holds no engine texts at all (a language file made for the workbench alone,
// or emptied by hand), and every label of the run would come out blank.
constexpr std::array<std::int32_t, 8> kClavesCabecera = {1200, 1202, 1203, 1204, 1205, 1206, 1207, 1208};

// One list-directed record into every element of `valores`.
template <class T>
void leer_lista_en(int unidad, std::span<T> valores) {
    std::vector<Destino> destinos;
    for (T& v : valores) destinos.emplace_back(&v);
    leer_lista(unidad, destinos);
}

}  // namespace

std::string sin_blancos_finales(std::string texto) {
    // An empty or all-blank text has no last non-blank character and becomes empty. Only ' ' is
    // stripped: a trailing tab or NUL stays.
    const auto fin = texto.find_last_not_of(' ');
    texto.erase(fin == std::string::npos ? 0 : fin + 1);
    return texto;
}

// Returns the name cut to 10 characters with its trailing blanks still on; the trimmed copy serves
// only the empty test and the messages. The checks go from name to section to labels, so the error
// names the first thing that is absent.
std::string leer_seccion_idioma() {
    std::string seccion = LEERVALOR(intercambio::kIdioma, "Idioma", "Idioma").substr(0, 10);
    const std::string nombre = sin_blancos_finales(seccion);
    if (nombre.empty())
        throw ErrorMotor(std::string(intercambio::kIdioma) +
                         ": no nombra el idioma (clave Idioma de la seccion [Idioma])");
    if (!existe_seccion(intercambio::kIdioma, seccion))
        throw ErrorMotor(std::string(intercambio::kIdioma) + ": no tiene la seccion [" + nombre + "] del idioma");
    for (const std::int32_t clave : kClavesCabecera)
        if (texto_mensaje(seccion, clave).empty())
            throw ErrorMotor(std::string(intercambio::kIdioma) + ": la seccion [" + nombre +
                             "] no tiene los textos de los motores (falta la clave " + std::to_string(clave) + ")");
    return seccion;
}

// Cuts or pads to exactly `ancho` characters: "He" at width 10 gets eight blanks, and a longer
// text loses its tail.
std::string ajustado(std::string_view texto, std::size_t ancho) {
    std::string r(texto.substr(0, std::min(texto.size(), ancho)));
    r.resize(ancho, ' ');
    return r;
}

RegistrosIniciales leer_registros_iniciales(int unidad, std::string_view formato_metodo, std::string_view seccion,
                                            const ReglasMotor& reglas, std::int16_t& codigo_tarea,
                                            std::int16_t& subcapa) {
    RegistrosIniciales r;
    leer(unidad, formato_metodo, {&r.metodo});
    leer(unidad, "(A4)", {&r.unidades});
    leer(unidad, "(I3)", {&r.carga_nuclear});
    // Z = 6 gives key 1005. Three columns hold at most 999, so the largest key is 1998 and the
    // narrowing loses nothing.
    const auto clave_nombre = static_cast<std::int16_t>(r.carga_nuclear + 999);
    r.nombre_elemento = ajustado(LEERVALOR(intercambio::kIdioma, seccion, INTTOSTR(clave_nombre)), 10);
    // Noted before the excited mark is added: with "*" appended, a missing name would no longer
    // look empty.
    const bool sin_nombre = sin_blancos_finales(r.nombre_elemento).empty();
    // The workbench writes the net charge in three columns (" 10 "), so it is read as I3.
    leer(unidad, "(I3)", {&r.carga_neta});
    leer(unidad, "(I2)", {&r.excitado});
    // The padding comes off first so that the mark touches the name, then the text is padded
    // again: "He" and eight blanks becomes "He*" and seven.
    if (r.excitado != 0) r.nombre_elemento = ajustado(sin_blancos_finales(r.nombre_elemento) + "*", 10);
    leer(unidad, "(A27)", {&r.tarea});
    leer(unidad, "(A8,A2)", {&r.alcance, &r.etiqueta_subcapa});
    comprobar_registros_tarea(r.unidades, r.carga_nuclear, r.tarea, r.alcance, r.etiqueta_subcapa, reglas);
    // Checked once Z is known to be in range: a name that is missing would be a blank label.
    if (sin_nombre)
        throw ErrorMotor(std::string(intercambio::kIdioma) + ": la seccion [" +
                         sin_blancos_finales(std::string(seccion)) + "] no tiene el nombre del elemento de Z = " +
                         std::to_string(r.carga_nuclear) + " (clave " + std::to_string(clave_nombre) + ")");
    // Comes after every check, so refused input leaves the caller's task code and subshell as they
    // were.
    asignar_codigo_tarea(r.tarea, r.alcance, r.etiqueta_subcapa, codigo_tarea, subcapa);
    return r;
}

std::string texto_mensaje(std::string_view seccion, std::int32_t clave) {
    return sin_blancos_finales(LEERVALOR(intercambio::kIdioma, seccion, std::to_string(clave)));
}

// The fallback also replaces a text made only of blanks, since the lookup has already trimmed it
// to nothing.
std::string texto_mensaje(std::string_view seccion, std::int32_t clave, std::string_view si_falta) {
    std::string texto = texto_mensaje(seccion, clave);
    return texto.empty() ? std::string(si_falta) : texto;
}

// Finds the language by itself and turns an ErrorMotor from either lookup into `si_falta`, so a
// note can be written even when the run failed before its section was known. Other exceptions
// still pass through.
std::string texto_nota(std::int32_t clave, std::string_view si_falta) {
    std::string seccion;
    try {
        seccion = LEERVALOR(intercambio::kIdioma, "Idioma", "Idioma").substr(0, 10);
        return texto_mensaje(seccion, clave, si_falta);
    } catch (const ErrorMotor&) {
        return std::string(si_falta);
    }
}

void escribir_cabecera_inicio(int unidad, const CabeceraComun& c) {
    LINEA(1, unidad);
    escribir_lista(unidad, {kTitulo});
    if (c.blanco_tras_titulo) LINEA(1, unidad);
    CARACTER(78, unidad, 1);
    LINEA(1, unidad);

    // The whole-atom tasks name the atom or ion; the others the atom and the subshell.
    if (tarea_de_atomo(c.codigo_tarea)) {
        // Net charge 0 takes label 1206; a charge of either sign takes 1207.
        escribir(unidad, "(5X,A,A1,1X,A9)",
                 {texto_mensaje(c.seccion, c.carga_neta == 0 ? 1206 : 1207), ":", c.nombre_elemento});
    } else {
        escribir(unidad, "(5X,A,A2,A9,3X,A,A2,A2)",
                 {texto_mensaje(c.seccion, 1206), ": ", c.nombre_elemento, texto_mensaje(c.seccion, 1208), ": ",
                  etiqueta_subcapa(c.subcapa)});
    }
    LINEA(1, unidad);

    // The match is exact: every text other than "Bohr" gets the Angstrom line.
    const std::string_view texto_unidades =
        c.unidades == "Bohr" ? "U.A. (1 Bohr = 0.529E-10 m)" : "Angstrom (1 A. = 1.E-10 m)";
    escribir(unidad, "(5X,A,A2,A)", {texto_mensaje(c.seccion, 1200), ": ", c.texto_metodo});
    escribir(unidad, "(5X,A,A2,A)", {texto_mensaje(c.seccion, 1202), ": ", texto_unidades});
    escribir(unidad, "(5X,A,A2,I3)", {texto_mensaje(c.seccion, 1203), ": ", c.carga_nuclear});
    escribir(unidad, "(5X,A,A2,I3)", {texto_mensaje(c.seccion, 1204), ": ", c.carga_neta});
    LINEA(1, unidad);
}

void escribir_titulo_configuracion(int unidad, std::string_view seccion) {
    escribir(unidad, "(5X,A)", {texto_mensaje(seccion, 1205)});
}

// Both records add to the same counters, so an orbital flagged in alpha and in beta gives its
// subshell 2 electrons. Each record is checked in full before it is counted. The error message
// tells alpha from beta by comparing data pointers, because the loop variable is a copy of the
// span.
std::array<std::int16_t, 12> leer_banderas_espin(int unidad, std::span<std::int16_t> alfa,
                                                 std::span<std::int16_t> beta) {
    std::array<std::int16_t, 12> ocupacion{};
    for (const std::span<std::int16_t> banderas : {alfa, beta}) {
        leer_lista_en(unidad, banderas);
        // A slot holds one electron or none: any other flag would count as one electron in
        // one place and as something else in another.
        for (std::size_t k = 0; k < banderas.size(); ++k)
            if (banderas[k] != 0 && banderas[k] != 1)
                throw ErrorMotor(std::string(intercambio::kDat) + ", banderas de espin " +
                                 (banderas.data() == alfa.data() ? "alfa" : "beta") + ": el espin-orbital " +
                                 std::to_string(k + 1) + " vale " + std::to_string(banderas[k]) + ", fuera de 0 a 1");
        // The second bound keeps a span longer than the slot table from reading past it; flags
        // beyond the table are checked but not counted.
        for (std::size_t k = 0; k < banderas.size() && k < kSubcapaDeSlot.size(); ++k)
            if (banderas[k] != 0) ++ocupacion[static_cast<std::size_t>(kSubcapaDeSlot[k])];
    }
    return ocupacion;
}

void leer_opciones_impresion(int unidad, std::span<std::int8_t> opciones) {
    leer_lista_en(unidad, opciones);
    for (std::size_t k = 0; k < opciones.size(); ++k)
        if (opciones[k] != 0 && opciones[k] != 1)
            throw ErrorMotor(std::string(intercambio::kDat) + ", opciones de impresion: la opcion " +
                             std::to_string(k + 1) + " vale " + std::to_string(opciones[k]) + ", fuera de 0 a 1");
    // Must follow the read of the options, which are the last record: only then is whatever
    // remains surplus.
    comprobar_fin_de_datos(unidad);
}

std::string texto_configuracion(const std::array<std::int16_t, 12>& ocupacion) {
    std::string texto;
    // Starts at 1 because index 0 belongs to no subshell. Empty subshells are skipped, so an array
    // of zeros gives an empty text, and the blank before the first label is kept.
    for (int i = 1; i <= 11; ++i) {
        const int o = ocupacion[static_cast<std::size_t>(i)];
        if (o != 0) texto += ' ' + std::string(etiqueta_subcapa(i)) + '(' + std::to_string(o) + ')';
    }
    return texto;
}

void escribir_configuracion_ocupada(int unidad, std::string_view seccion,
                                    const std::array<std::int16_t, 12>& ocupacion) {
    escribir_titulo_configuracion(unidad, seccion);
    escribir(unidad, "(5X,A)", {texto_configuracion(ocupacion)});
    // The dash line ends the heading here; a caller that wants a blank line after it has to write
    // its own.
    escribir_cierre_cabecera(unidad, false);
}

std::string descriptor_carga_ion(int carga) {
    // The sign counts as a character: 1 gives I1, 12 and -1 give I2, -10 gives I3. Zero takes the
    // minimum of 2 and gives I2.
    const int ancho = std::max(static_cast<int>(std::to_string(carga).size()), carga > 0 ? 1 : 2);
    return "I" + std::to_string(ancho);
}

void escribir_cierre_cabecera(int unidad, bool blanco_final) {
    LINEA(1, unidad);
    // Same width and fill code as the dash line that opens the heading, so the two frame it
    // evenly.
    CARACTER(78, unidad, 1);
    if (blanco_final) LINEA(1, unidad);
}

}  // namespace quorvex::motor
