#pragma once

// A Hartree-Fock state holding a basis given line by line, sized and sorted by code, for
// tests of the integral and Fock routines.

#include <cstdint>
#include <initializer_list>

#include "uhf_datos.h"
#include "uhf_estado.h"

namespace quorvex::motor::uhf::prueba {

struct Funcion {
    double pot_r, alfa;
    int ang;
};

template <class Funciones = std::initializer_list<Funcion>>
EstadoUHF con_base(const Funciones& funciones, int z = 1) {
    EstadoUHF e;
    e.num_funciones = static_cast<std::int16_t>(funciones.size());
    e.carga_nuclear = static_cast<std::int16_t>(z);
    MEMORIA(e);
    int i = 0;
    for (const Funcion& f : funciones) {
        FuncionSTO& r = e.funcion_sto[static_cast<std::size_t>(++i)];
        r.indice = i;
        r.pot_r = f.pot_r;
        r.alfa = f.alfa;
        r.ang = f.ang;
        r.norma = norma_sto(f.pot_r, f.alfa, quorvex::motor::FactorialNorma::doble);
    }
    ordena_base(e.funcion_sto);
    return e;
}

}  // namespace quorvex::motor::uhf::prueba
