#include "cabecera.h"

#include <algorithm>

#include "comun.h"
#include "nombres_intercambio.h"
#include "runtime.h"
#include "tareas.h"

namespace quorvex::motor {

namespace {

constexpr std::string_view kTitulo =
    ">>>>>>>>>>>>>>>>>>>>>>>>>>>>>>> QUORVEX V2.0 <<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<";

}  // namespace

std::string sin_blancos_finales(std::string texto) {
    const auto fin = texto.find_last_not_of(' ');
    texto.erase(fin == std::string::npos ? 0 : fin + 1);
    return texto;
}

std::string leer_seccion_idioma() {
    return LEERVALOR(intercambio::kIdioma, "Idioma", "Idioma").substr(0, 10);
}

std::string texto_mensaje(std::string_view seccion, std::int32_t clave) {
    return sin_blancos_finales(LEERVALOR(intercambio::kIdioma, seccion, std::to_string(clave)));
}

void escribir_cabecera_inicio(int unidad, const CabeceraComun& c) {
    LINEA(1, unidad);
    escribir_lista(unidad, {kTitulo});
    if (c.blanco_tras_titulo) LINEA(1, unidad);
    CARACTER(78, unidad, 1);
    LINEA(1, unidad);

    // The whole-atom tasks name the atom or ion; the others the atom and the subshell.
    if (c.codigo_tarea == 1 || c.codigo_tarea == 5) {
        escribir(unidad, "(5X,A,A1,1X,A9)",
                 {texto_mensaje(c.seccion, c.carga_neta == 0 ? 1206 : 1207), ":", c.nombre_elemento});
    } else {
        escribir(unidad, "(5X,A,A2,A9,3X,A,A2,A2)",
                 {texto_mensaje(c.seccion, 1206), ": ", c.nombre_elemento, texto_mensaje(c.seccion, 1208), ": ",
                  etiqueta_subcapa(c.subcapa)});
    }
    LINEA(1, unidad);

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

std::string descriptor_carga_ion(int carga) {
    const int ancho = std::max(static_cast<int>(std::to_string(carga).size()), carga > 0 ? 1 : 2);
    return "I" + std::to_string(ancho);
}

void escribir_cierre_cabecera(int unidad, bool blanco_final) {
    LINEA(1, unidad);
    CARACTER(78, unidad, 1);
    if (blanco_final) LINEA(1, unidad);
}

}  // namespace quorvex::motor
