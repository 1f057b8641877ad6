#pragma once

// The opening lines of "Res" that every engine writes, and the records 1 to 7 and the flag
// and print-option records of "Dat" they come from.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "reglas_entrada.h"

namespace quorvex::motor {

// Records 1 to 7 of "Dat", alike in every engine's input.
struct RegistrosIniciales {
    std::string metodo;              // record 1, read as `formato_metodo`
    std::string unidades;            // A4
    std::int16_t carga_nuclear = 0;  // I3
    std::int16_t carga_neta = 0;     // I3
    std::int16_t excitado = 0;       // I2
    std::string tarea;               // A27
    std::string alcance;             // A8, followed by
    std::string etiqueta_subcapa;    // A2
    // Message 999 + Z of section `seccion`, 10 characters, with "*" after the name when excited.
    std::string nombre_elemento;
};

// Reads records 1 to 7 from `unidad` (the element name looked up right after Z), refuses
// them when they break the engine's `reglas` (comprobar_registros_tarea) or when section
// `seccion` has no name for the element, and sets the task
// code and subshell from the task, scope and label (asignar_codigo_tarea).
RegistrosIniciales leer_registros_iniciales(int unidad, std::string_view formato_metodo, std::string_view seccion,
                                            const ReglasMotor& reglas, std::int16_t& codigo_tarea,
                                            std::int16_t& subcapa);

// Moves every record but the method into an engine's input data of the same member names,
// with the electron count Z minus the net charge.
template <class Datos>
void guarda_registros_iniciales(RegistrosIniciales&& r, Datos& d) {
    d.unidades = std::move(r.unidades);
    d.carga_nuclear = r.carga_nuclear;
    d.carga_neta = r.carga_neta;
    d.num_electrones = static_cast<std::int16_t>(r.carga_nuclear - r.carga_neta);
    d.excitado = r.excitado;
    d.nombre_elemento = std::move(r.nombre_elemento);
    d.tarea = std::move(r.tarea);
    d.alcance = std::move(r.alcance);
    d.etiqueta_subcapa = std::move(r.etiqueta_subcapa);
}

// What the opening lines show; the differences between the engines are the method text,
// the blank line between banner and dash line, and the closing lines.
struct CabeceraComun {
    std::string_view seccion;
    std::string_view texto_metodo;   // after message 1200
    bool blanco_tras_titulo = true;  // a blank line between the banner and the dash line
    std::int16_t codigo_tarea = 0;
    std::int16_t subcapa = 0;
    std::string_view nombre_elemento;  // 10 characters
    std::string_view unidades;         // 4 characters
    std::int16_t carga_nuclear = 0;
    std::int16_t carga_neta = 0;
};

// Banner, dash line, element line, method, unit, nuclear and net charge, and the blank
// line after them: what an engine writes before it reads the occupations.
void escribir_cabecera_inicio(int unidad, const CabeceraComun& c);

// The opening lines of an engine's input data `d`: element name, unit and charges from the
// members guarda_registros_iniciales fills.
template <class Datos>
void escribir_cabecera_inicio(int unidad, const Datos& d, std::string_view seccion, std::string_view texto_metodo,
                              bool blanco_tras_titulo, std::int16_t codigo_tarea, std::int16_t subcapa) {
    escribir_cabecera_inicio(unidad, CabeceraComun{.seccion = seccion,
                                                   .texto_metodo = texto_metodo,
                                                   .blanco_tras_titulo = blanco_tras_titulo,
                                                   .codigo_tarea = codigo_tarea,
                                                   .subcapa = subcapa,
                                                   .nombre_elemento = d.nombre_elemento,
                                                   .unidades = d.unidades,
                                                   .carga_nuclear = d.carga_nuclear,
                                                   .carga_neta = d.carga_neta});
}

// The two records of spin-orbital slot flags of a product or Hartree-Fock input, read
// list-directed from `unidad`: the alpha flags into `alfa`, then the beta flags into `beta`
// (27 each, slot k at [k - 1]), each 0 or 1. Returns the electrons per subshell (index
// 1..11; 0 unused): every flag 1 is one electron of its slot's subshell.
std::array<std::int16_t, 12> leer_banderas_espin(int unidad, std::span<std::int16_t> alfa,
                                                 std::span<std::int16_t> beta);

// The last record of a product or Hartree-Fock input, read list-directed from `unidad`:
// the print options into `opciones`, each 0 or 1; nothing but blank records may follow it.
void leer_opciones_impresion(int unidad, std::span<std::int8_t> opciones);

// " 1s(2) 2s(2) 2p(2)" for carbon: one blank before each occupied subshell (index 1..11).
std::string texto_configuracion(const std::array<std::int16_t, 12>& ocupacion);

// The configuration title, the occupied subshells as texto_configuracion gives them, and
// the closing lines with no blank line after them.
void escribir_configuracion_ocupada(int unidad, std::string_view seccion,
                                    const std::array<std::int16_t, 12>& ocupacion);

// The configuration title (message 1205).
void escribir_titulo_configuracion(int unidad, std::string_view seccion);

// The I descriptor of the net charge in a drawing title: I1 for a cation, I2 for an anion,
// widened to the digits and sign the charge needs.
std::string descriptor_carga_ion(int carga);

// The closing lines: a blank line and a dash line, then a blank line when `blanco_final`.
void escribir_cierre_cabecera(int unidad, bool blanco_final);

}  // namespace quorvex::motor
