#pragma once

// J. C. Slater, Phys. Rev. 34, 1293 (1929); P.-O. Löwdin, J. Chem. Phys. 18, 365 (1950).
// The antisymmetrized-product engine: one determinant of the given orbitals, made
// orthonormal spin by spin by symmetric orthonormalisation, with exchange.

#include "producto.h"

namespace quorvex::motor::producto {

// What the antisymmetrized product adds to the shared data.
struct DatosZelvar {
    Matriz solapamiento_ocupados_alfa, raiz_inversa_alfa;
    Matriz solapamiento_ocupados_beta, raiz_inversa_beta;
    std::vector<double> intercambio_alfa, intercambio_beta;  // packed over orbital pairs, [k - 1]
    std::int16_t num_pares_intercambio_alfa = 0, num_pares_intercambio_beta = 0;
    double energia_sin_intercambio = 0;
};

// The second phase of ENERGIA: C <- C S_occ^(-1/2) for each spin, then one-electron,
// Coulomb and exchange integrals over the orthonormal orbitals, the orbital energies and
// the energy with and without exchange.
void energia_antisimetrizada(DatosProducto& d, DatosZelvar& z);

// One engine instance: the module data of its run and the values it keeps between runs.
struct MotorZelvar {
    DatosProducto datos;
    DatosZelvar zelvar;
    Arrastre arrastre;
    void ejecutar();  // one run: "Dat" in, "Res" (and "Dib" for drawing tasks) out; throws on failure
    void liberar() { libera_trabajo(); }  // after a failed run: its arrays released
    void libera_trabajo() {               // after every call: only `arrastre` stays
        datos = {};
        zelvar = {};
    }
};

}  // namespace quorvex::motor::producto
