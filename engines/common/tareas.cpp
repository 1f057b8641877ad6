#include "tareas.h"

#include <array>
#include <string>

namespace quorvex::motor {

namespace {

// A text filled with blanks (or cut) to `ancho` characters.
std::string a_ancho(std::string_view texto, std::size_t ancho) {
    std::string r(texto.substr(0, ancho));
    r.resize(ancho, ' ');
    return r;
}

struct PruebaTarea {
    std::string_view tarea;
    std::string_view alcance;  // empty: any scope
    std::int16_t codigo;
    bool toma_subcapa;
};

constexpr std::string_view kCompleto = "ATOMO CO";
constexpr std::string_view kOrbital = "ORBITAL ";

constexpr std::array<PruebaTarea, 8> kPruebas{{
    {"CALCULAR ENERGIA", kCompleto, 1, false},
    {"CALCULAR ENERGIA", kOrbital, 2, true},
    {"DIBUJAR FUNCION RADIAL", {}, 3, true},
    {"DIBUJAR DISTRIBUCION RADIAL", kOrbital, 4, true},
    {"DIBUJAR DISTRIBUCION RADIAL", kCompleto, 5, false},
    {"DIBUJAR FUNCION ANGULAR", {}, 4, true},
    {"DIBUJAR DISTRIBUCION ANGULA", kOrbital, 7, true},
    {"DIBUJAR DISTRIBUCION ANGULA", kCompleto, 8, false},
}};

}  // namespace

std::string_view etiqueta_subcapa(int i) {
    if (i < 1 || i > 11) return "  ";
    return kEtiquetasSubcapa.substr(static_cast<std::size_t>(2 * i - 2), 2);
}

// The tests exclude each other: at most one matches a task and scope.
TareaReconocida reconocer_tarea(std::string_view tarea, std::string_view alcance) {
    const std::string t = a_ancho(tarea, 27);
    const std::string a = a_ancho(alcance, 8);
    TareaReconocida r;
    for (const PruebaTarea& p : kPruebas) {
        if (t != a_ancho(p.tarea, 27)) continue;
        if (!p.alcance.empty() && a != p.alcance) continue;
        r = {p.codigo, p.toma_subcapa};
    }
    return r;
}

int indice_subcapa(std::string_view etiqueta) {
    const std::string e = a_ancho(etiqueta, 2);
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
