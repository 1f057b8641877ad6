#pragma once

// What the two analytic engines (hydrogen-like and Slater screening) share: the input
// reader with its header, the energy tables, the formula heading, the report of the radial
// analysis, the drawing-data header and the engine instance the runner takes.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "anadefun.h"
#include "corrida.h"
#include "runtime.h"
#include "unidades.h"

namespace quorvex::motor::analitico {

// Per-subshell values indexed 1..11 in the order 1s 2s 2p 3s 3p 3d 4s 4p 4d 5s 5p; index 0
// is unused.
template <class T>
using PorSubcapa = std::array<T, 12>;

// The length of one bohr in the report's unit: 0.52917706 for "Angs", 0.052917706 for
// " nm ", 1 for "Bohr" and any other code.
double factor_longitud(std::string_view unidades);

// The input of one run (records 1 to 18 of "Dat") and what is derived from it.
struct DatosEntrada {
    Textos textos;  // the run's language
    std::string metodo;
    std::string unidades;
    std::int16_t carga_nuclear = 0;
    std::int16_t carga_neta = 0;
    double num_electrones = 0;
    std::int16_t excitado = 0;
    std::string nombre_elemento = std::string(10, ' ');
    std::string tarea;
    std::string alcance;
    std::string etiqueta_subcapa;
    PorSubcapa<std::int16_t> ocupacion{};
    std::int32_t ultima_subcapa = 0;  // highest occupied subshell, 0 when none
    std::int32_t num_orbitales = 0;   // spatial orbitals up to ultima_subcapa
};

// How the two engines' readers differ: the method's message and the header's closing lines.
struct VarianteLector {
    std::int32_t clave_metodo;
    bool blanco_final;
};
inline constexpr VarianteLector kLectorTovin{1201, true};
inline constexpr VarianteLector kLectorKavro{1232, false};

// Reads "Dat" (open on its unit) up to the last occupation, sets the task code and subshell
// in `arrastre` and writes the common header of "Res". Throws ErrorMotor for a task it
// cannot run (no known task, a subshell task without a subshell, Z below 1) before the
// header is written.
void LEEDAT(DatosEntrada& d, Arrastre& arrastre, const VarianteLector& variante);

// Opens "Res" and "Dat", takes the running language, reads the input with LEEDAT (which
// writes the header) and closes "Dat".
void iniciar_corrida(DatosEntrada& d, Arrastre& arrastre, const VarianteLector& variante);
// Writes the closing line of "Res" and closes it.
void terminar_resultados();

// The number of spatial orbitals up to and including subshell i (0 for i outside 1..11).
std::int32_t orbitales_hasta(std::int32_t i);

// An effective charge Z - s as the notes show it: two decimals, no leading blanks.
std::string texto_carga_efectiva(double carga);

// Energy-table values of one subshell.
struct FilaEnergia {
    double radio;  // in the report's unit
    double energia, energia_ev, energia_cm;
    // An empty subshell whose effective charge Z - s is not positive has no bound orbital:
    // its row says so and shows Z - s instead of numbers of no orbital.
    bool ligada = true;
    double carga_efectiva = 0;
};

// The tables of the occupied subshells and, when there is one, of the empty ones.
void escribir_tablas_energia(const DatosEntrada& d, const PorSubcapa<FilaEnergia>& filas);

// Chooses the unit text by the unit code (an unknown code keeps the previous one) and writes
// the heading of the formula lines, dash line first.
void escribir_encabezado_formulas(const DatosEntrada& d, Arrastre& arrastre);

// R_max (largest radius) and R_ext (radius of the highest energy) over the occupied
// subshells, in bohr; both 0 with no occupied subshell.
struct RadiosAtomo {
    double maximo = 0;
    double externo = 0;
};
RadiosAtomo radios_atomo(const DatosEntrada& d, const PorSubcapa<double>& radio, const PorSubcapa<double>& energia);

// The report of the radial analysis.
void escribir_analisis(const DatosEntrada& d, const AnalisisRadial& a, const RadiosAtomo& radios);

// Opens "Dib" and writes its title (task codes 3, 4, 5), method, kind, subshell and unit.
void escribir_cabecera_dib(const DatosEntrada& d, const Arrastre& arrastre, std::string_view etiqueta_metodo,
                           std::string_view metodo);

// One instance of an analytic engine whose whole run is `correr`, for the engines' runner:
// what it keeps between runs. Each run's data is rebuilt from "Dat" and lives only in its
// call, so neither a failed nor a finished run leaves anything to release.
template <void (*correr)(Arrastre&)>
struct MotorAnalitico {
    Arrastre arrastre;
    void ejecutar() { correr(arrastre); }
    void liberar() {}
    void libera_trabajo() {}
};

}  // namespace quorvex::motor::analitico
