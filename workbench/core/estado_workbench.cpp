#include "estado_workbench.h"

#include "metodos.h"

namespace quorvex {

void EstadoWorkbench::aplicaDefectosAtomo() {
    atomoActual.metodo = metodoDeOpcion(1)->codigo;
    atomoActual.unidades = "Bohr";
    atomoActual.cargaNuclear = 1;
    atomoActual.cargaNeta = 0;
    atomoActual.tarea = QStringLiteral("CALCULAR ENERGIA");
    atomoActual.alcance = QStringLiteral("ATOMO COMPLETO");
    atomoActual.ocupacion.fill(0);
    atomoActual.ocupacion[1] = 1;
    basepredUHF = true;
    basepredPSO = true;
    tipobaseUHF = 1;
    tipobasePSO = 1;
}

void EstadoWorkbench::aplicaDefectosHF() {
    maxIteraciones = 100;
    nivelConvergencia = 1e-07;
    factorAmortiguacion = 0;
    inicioAmortiguacion = 0;
}

}  // namespace quorvex
