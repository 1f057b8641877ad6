#pragma once

// The task code every engine derives from the task and scope records of "Dat", and the
// subshell labels it takes the chosen subshell from.

#include <cstdint>
#include <string_view>

namespace quorvex::motor {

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
