/*
 * Sets starting values in the shared workbench state. One function fills the atom's data and the
 * basis choice of both basis-set methods, the other the Hartree-Fock settings; neither touches
 * what the other sets.
 */
#include "estado_workbench.h"

#include "metodos.h"
#include "vocabulario.h"

namespace quorvex {

void EstadoWorkbench::aplicaDefectosAtomo() {
    atomoActual.metodo = metodoDeOpcion(1)->codigo;
    atomoActual.unidades = "Bohr";
    atomoActual.cargaNuclear = 1;
    atomoActual.cargaNeta = 0;
    atomoActual.tarea = QString::fromLatin1(intercambio::fila_tarea(intercambio::Tarea::calcularCompleto).texto);
    atomoActual.alcance = QString::fromLatin1(intercambio::kAtomoCompleto);
    atomoActual.ocupacion.fill(0);
    // One electron, to agree with nuclear charge 1 less net charge 0.
    atomoActual.ocupacion[1] = 1;
    for (BaseMetodo* b : {&baseHartreeFock, &baseProductoOrbitales}) {
        b->basepred = true;
        b->tipobase = intercambio::codigo(intercambio::kTiposBase[0].tipo);
    }
}

void EstadoWorkbench::aplicaDefectosHF() {
    maxIteraciones = 100;
    nivelConvergencia = 1e-07;
    factorAmortiguacion = 0;
    inicioAmortiguacion = 0;
}

}  // namespace quorvex
