#pragma once

#include <cstring>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "bases.h"
#include "configuracion.h"

namespace quorvex::prueba {

// The ground state of z as the core's configuration rules give it.
inline Ocupaciones fundamentalDe(int z) {
    static const EstadoWorkbench vacio;
    return atomo_fundamental(vacio, z).ocupacion;
}

// "1s2 2s2 2p6" in any order; "fundamental" is the ground state of z.
inline Ocupaciones configuracion(int z, const char* texto) {
    if (std::strcmp(texto, "fundamental") == 0) return fundamentalDe(z);
    Ocupaciones o{};
    std::istringstream in(texto);
    std::string pieza;
    while (in >> pieza) {
        int i = 1;
        while (i <= kSubcapas && etiquetaSubcapa(i).toStdString() != pieza.substr(0, 2)) ++i;
        EXPECT_LE(i, kSubcapas) << pieza;
        if (i > kSubcapas) continue;
        o[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(std::stoi(pieza.substr(2)));
    }
    return o;
}

struct Banderas {
    bool esIon = false;
    bool noFundamental = false;
    bool fundamentalAnomalo = false;
};

// An atom as the atom window leaves it: the boxes show the occupations of atomoActual.
inline EntradaBase entrada(int z, const char* texto, Banderas b = {}) {
    EntradaBase e;
    e.z = z;
    e.ocupacion = configuracion(z, texto);
    for (int i = 1; i <= kSubcapas; ++i)
        e.cajas[static_cast<std::size_t>(i)] = QString::number(e.ocupacion[static_cast<std::size_t>(i)]);
    e.fundamental = fundamentalDe(z);
    e.esIon = b.esIon;
    e.noFundamental = b.noFundamental;
    e.fundamentalAnomalo = b.fundamentalAnomalo;
    return e;
}

}  // namespace quorvex::prueba
