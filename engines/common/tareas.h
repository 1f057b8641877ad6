#pragma once

// The task code every engine derives from the task and scope records of "Dat", and the
// subshell labels it takes the chosen subshell from.

#include <cstdint>
#include <string_view>

#include "vocabulario.h"

namespace quorvex::motor {

// The task codes the engines branch on, each named by its task in the exchange task table.
inline constexpr std::int16_t kTareaEnergiaAtomo = intercambio::codigo_tarea(intercambio::Tarea::calcularCompleto);
inline constexpr std::int16_t kTareaEnergiaSubcapa = intercambio::codigo_tarea(intercambio::Tarea::calcularOrbital);
inline constexpr std::int16_t kTareaFuncionRadial = intercambio::codigo_tarea(intercambio::Tarea::dibujarFOR);
inline constexpr std::int16_t kTareaDistribucionSubcapa = intercambio::codigo_tarea(intercambio::Tarea::dibujarFDRO);
inline constexpr std::int16_t kTareaDistribucionAtomo = intercambio::codigo_tarea(intercambio::Tarea::dibujarFDRT);

// The whole-atom tasks: the atom's energy and its total radial distribution.
constexpr bool tarea_de_atomo(std::int16_t codigo) {
    return codigo == kTareaEnergiaAtomo || codigo == kTareaDistribucionAtomo;
}
// The menus' tasks of one subshell: its energy, its radial function and its radial distribution.
constexpr bool tarea_de_subcapa(std::int16_t codigo) {
    return codigo == kTareaEnergiaSubcapa || codigo == kTareaFuncionRadial || codigo == kTareaDistribucionSubcapa;
}
// The energy tasks, whose codes come before every drawing's; a run that has no code yet
// counts as one.
constexpr bool tarea_de_energia(std::int16_t codigo) { return codigo < kTareaFuncionRadial; }

constexpr bool codigos_de_energia_primero() {
    for (const intercambio::FilaTarea& f : intercambio::kTareas) {
        const bool energia =
            f.tarea == intercambio::Tarea::calcularCompleto || f.tarea == intercambio::Tarea::calcularOrbital;
        if (f.codigo != 0 && tarea_de_energia(f.codigo) != energia) return false;
    }
    return true;
}
static_assert(codigos_de_energia_primero());

// Subshell i (1..11) is characters 2i-1 and 2i.
inline constexpr std::string_view kEtiquetasSubcapa = "1s2s2p3s3p3d4s4p4d5s5p";

// The label of subshell i, or two blanks outside 1..11.
std::string_view etiqueta_subcapa(int i);

// What the task tests (the rows of the exchange task table with a code) make of a task and
// scope: the task code (0 when no test matches) and whether the matching test takes the
// subshell from the label.
struct TareaReconocida {
    std::int16_t codigo = 0;
    bool toma_subcapa = false;
};
TareaReconocida reconocer_tarea(std::string_view tarea, std::string_view alcance);

// The index (1..11) of a two-character subshell label, 0 for any other text.
int indice_subcapa(std::string_view etiqueta);

// Runs the task tests over the 27-character task, the 8-character scope and
// the 2-character label that follows it. A test that matches sets `codigo_tarea` and, for
// the subshell tasks, `subcapa` when the label is exactly one of the eleven; when no test
// matches, both keep the values of the previous run.
void asignar_codigo_tarea(std::string_view tarea, std::string_view alcance, std::string_view etiqueta,
                          std::int16_t& codigo_tarea, std::int16_t& subcapa);

}  // namespace quorvex::motor
