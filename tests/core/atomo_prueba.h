#pragma once

#include <array>

#include <QString>

#include "estado_workbench.h"

namespace quorvex::prueba {

using Ocupaciones = std::array<int, 11>;  // 1s 2s 2p 3s 3p 3d 4s 4p 4d 5s 5p

// Sets Z, the net charge and the occupations both in atomoActual and in the boxes, and
// gives every group with a choice its first item, as the atom window leaves them.
inline void ponAtomo(EstadoWorkbench& e, int z, const Ocupaciones& o, int cargaNeta = 0) {
    e.atomoActual.cargaNuclear = static_cast<std::int16_t>(z);
    e.atomoActual.cargaNeta = static_cast<std::int16_t>(cargaNeta);
    e.cajas.ponCajaZ(QString::number(z));
    for (int i = 1; i <= 11; ++i) {
        e.atomoActual.ocupacion[static_cast<std::size_t>(i)] =
            static_cast<std::uint8_t>(o[static_cast<std::size_t>(i - 1)]);
        e.cajas.ponCaja(i, QString::number(o[static_cast<std::size_t>(i - 1)]));
    }
    for (int g = 0; g < kNumGruposArreglo; ++g) e.arreglos.marca(static_cast<GrupoArreglo>(g), 1);
}

inline constexpr Ocupaciones kCarbono{2, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0};

// Core up to 4p6 (36 electrons) with the given 4d and 5s counts.
inline Ocupaciones capas4d5s(int d4, int s5) { return {2, 2, 6, 2, 6, 10, 2, 6, d4, s5, 0}; }

}  // namespace quorvex::prueba
