#include "slater.h"

namespace quorvex::motor {

namespace {

// Which subshells screen subshell i, as ranges of subshells: its group (weight
// `peso_grupo`), the next lower shell (0.85) and everything further in (1.00, subshells 1 to
// `internas_hasta`). An empty range has `hasta` below `desde`.
struct ReglaSlater {
    int grupo_desde, grupo_hasta;
    double peso_grupo;
    int cercana_desde, cercana_hasta;
    int internas_hasta;
};

constexpr std::array<ReglaSlater, 12> kReglas{{
    {0, -1, 0.0, 0, -1, 0},   // unused
    {1, 1, 0.30, 0, -1, 0},   // 1s
    {2, 3, 0.35, 1, 1, 0},    // 2s
    {2, 3, 0.35, 1, 1, 0},    // 2p
    {4, 5, 0.35, 2, 3, 1},    // 3s
    {4, 5, 0.35, 2, 3, 1},    // 3p
    {6, 6, 0.35, 0, -1, 5},   // 3d
    {7, 8, 0.35, 4, 6, 3},    // 4s
    {7, 8, 0.35, 4, 6, 3},    // 4p
    {9, 9, 0.35, 0, -1, 8},   // 4d
    {10, 11, 0.35, 7, 9, 6},  // 5s
    {10, 11, 0.35, 7, 9, 6},  // 5p
}};

int electrones(const std::array<std::int16_t, 12>& ocupacion, int desde, int hasta) {
    int n = 0;
    for (int i = desde; i <= hasta; ++i) n += ocupacion[static_cast<std::size_t>(i)];
    return n;
}

}  // namespace

ApantallamientoSlater apantallamiento_slater(int i, const std::array<std::int16_t, 12>& ocupacion) {
    if (i < 1 || i > 11) return {};
    const ReglaSlater& r = kReglas[static_cast<std::size_t>(i)];
    ApantallamientoSlater s;
    s.grupo = r.peso_grupo * (electrones(ocupacion, r.grupo_desde, r.grupo_hasta) - 1);
    s.cercana = 0.85 * electrones(ocupacion, r.cercana_desde, r.cercana_hasta);
    s.internas = 1.00 * electrones(ocupacion, 1, r.internas_hasta);
    return s;
}

}  // namespace quorvex::motor
