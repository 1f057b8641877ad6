#pragma once

// D. R. Hartree, Proc. Cambridge Phil. Soc. 24, 89 (1928).
// The simple-product engine: the energy of a plain product of the given orbitals, each
// normalised on its own, with no exchange.

#include "producto.h"

namespace quorvex::motor::producto {

// The second phase of ENERGIA: normalise every occupied orbital in place, then the
// one-electron energies, the Coulomb integrals of every pair of distinct spin-orbitals,
// the orbital energies and the total energy.
void energia_producto_simple(DatosProducto& d);

// One engine instance: the module data of its run and the values it keeps between runs.
struct MotorMorvik {
    DatosProducto datos;
    Arrastre arrastre;
    void ejecutar();                       // one run: "Dat" in, "Res" and "Dib" out; throws on failure
    void liberar() { libera_trabajo(); }   // after a failed run: its arrays released
    void libera_trabajo() { datos = {}; }  // after every call: only `arrastre` stays
};

}  // namespace quorvex::motor::producto
