#include "tareas.h"

#include <string>

#include "texto_fijo.h"
#include "vocabulario.h"

namespace quorvex::motor {

namespace {

// The scope a test asks for: its first 8 characters; empty for any scope.
constexpr std::string_view alcance_prueba(intercambio::Alcance a) {
    switch (a) {
        case intercambio::Alcance::atomoCompleto: return intercambio::kAtomoCompleto.substr(0, 8);
        case intercambio::Alcance::orbital: return intercambio::kOrbital.substr(0, 8);
        case intercambio::Alcance::cualquiera: break;
    }
    return {};
}

}  // namespace

std::string_view etiqueta_subcapa(int i) {
    if (i < 1 || i > 11) return "  ";
    return kEtiquetasSubcapa.substr(static_cast<std::size_t>(2 * i - 2), 2);
}

// The task tests are the rows of the exchange task table that carry a code. They exclude
// each other: at most one matches a task and scope.
TareaReconocida reconocer_tarea(std::string_view tarea, std::string_view alcance) {
    const std::string t = ajustado(tarea, 27);
    const std::string a = ajustado(alcance, 8);
    TareaReconocida r;
    for (const intercambio::FilaTarea& p : intercambio::kTareas) {
        if (p.codigo == 0 || t != ajustado(p.texto, 27)) continue;
        const std::string_view pedido = alcance_prueba(p.alcance);
        if (!pedido.empty() && a != pedido) continue;
        r = {p.codigo, p.toma_subcapa};
    }
    return r;
}

int indice_subcapa(std::string_view etiqueta) {
    const std::string e = ajustado(etiqueta, 2);
    for (int j = 1; j <= 11; ++j)
        if (e == etiqueta_subcapa(j)) return j;
    return 0;
}

void asignar_codigo_tarea(std::string_view tarea, std::string_view alcance, std::string_view etiqueta,
                          std::int16_t& codigo_tarea, std::int16_t& subcapa) {
    const TareaReconocida r = reconocer_tarea(tarea, alcance);
    if (r.codigo == 0) return;
    codigo_tarea = r.codigo;
    if (!r.toma_subcapa) return;
    if (const int j = indice_subcapa(etiqueta); j != 0) subcapa = static_cast<std::int16_t>(j);
}

}  // namespace quorvex::motor
