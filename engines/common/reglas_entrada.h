#pragma once

// The workbench's rules for an engine input, checked by every engine before it computes:
// an input the workbench would never write is refused with a note instead of being
// computed as if it were valid. Each check throws ErrorMotor naming the record of "Dat",
// the field and the value, in the run's language (with its Spanish text when the language
// file lacks the key).

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "limites_entrada.h"

namespace quorvex::motor {

inline constexpr int kCargaNuclearMaxima = 54;
// The most basis functions a list of the workbench holds.
inline constexpr int kMaxFuncionesBase = limites::kFuncionesBaseMaximas;
// The most working storage one run may take.
inline constexpr double kMaxBytesTrabajo = 1024.0 * 1024.0 * 1024.0;

// The shortest text that reads back as x, independent of the locale: how a refused value
// read from "Dat" is shown.
std::string texto_numero(double x);

// Electrons subshell i (1..11) holds at most: 2 for s, 6 for p, 10 for d; 0 outside 1..11.
int capacidad_subcapa(int i);

// What differs between the engines' rules.
struct ReglasMotor {
    bool admite_nanometros = false;            // the analytic engines also report in nanometres
    bool admite_corrida_coeficientes = false;  // the Hartree-Fock engine's coefficient run
};
inline constexpr ReglasMotor kReglasAnaliticas{true, false};
inline constexpr ReglasMotor kReglasProducto{false, false};
inline constexpr ReglasMotor kReglasHF{false, true};

// Records 2, 3, 6 and 7: a known unit, Z in 1..54, a known task and, for a task on one
// subshell, one of the eleven labels. `tarea` is the 27-character task, `alcance` the
// 8-character scope and `etiqueta` the 2 characters after it.
void comprobar_registros_tarea(std::string_view unidades, int carga_nuclear, std::string_view tarea,
                               std::string_view alcance, std::string_view etiqueta, const ReglasMotor& reglas);

// The occupations (index 1..11; 0 unused): each within 0 to the subshell's capacity, and a
// net charge equal to Z minus the electrons.
void comprobar_ocupaciones(int carga_nuclear, int carga_neta, const std::array<std::int16_t, 12>& ocupacion);

// Record 11: a basis count within 1 to the workbench's limit.
void comprobar_num_funciones(long long n);
// The records after record 11 (unit open for reading): `esperados` for a basis of `n`
// functions, the trailing blank ones aside.
void comprobar_registros_de_base(int unidad, long esperados, long long n);
// The working storage a run of `n` functions needs, as the cost estimate shared with the
// workbench gives it, refused above the limit of one run.
void comprobar_memoria_trabajo(double bytes, long long n);
// A number read from record `registro` that must lie within [minimo, maximo] (the reader
// has already refused any text that is not a finite number).
// `que` names the value in the run's language.
void comprobar_entero(long long valor, long long minimo, long long maximo, long registro, const std::string& que);
void comprobar_real(double valor, double minimo, double maximo, long registro, const std::string& que);
// Refuses `valor` of record `registro`: "<que> '<valor>' not valid".
[[noreturn]] void rechazar_valor(long registro, const std::string& que, const std::string& valor);
// Refuses a spin flag (slot `espin_orbital` from 1) or a print option (from 1) other than 0 and 1.
[[noreturn]] void rechazar_bandera_espin(bool alfa, std::size_t espin_orbital, int valor);
[[noreturn]] void rechazar_opcion_impresion(std::size_t opcion, int valor);
// Nothing but blank records after the last one an engine reads (unit open for reading).
void comprobar_fin_de_datos(int unidad);

// The notes below can be reached from the workbench, so they read in the run's language
// (with their Spanish text when the language file lacks the key).

// A basis function's exponent within the range the basis editors accept, or the predefined
// lists' stand-in for a missing value; `funcion` is its position in the input (from 1).
void comprobar_exponente(int funcion, double alfa);
// A basis function's power of r no less than its l: below it the integrals would take the
// factorial of a negative number.
void comprobar_potencia(int funcion, double pot_r, int l);
// The Hartree-Fock convergence level: an energy change in hartree that a run can reach.
void comprobar_nivel_convergencia(double nivel);

}  // namespace quorvex::motor
