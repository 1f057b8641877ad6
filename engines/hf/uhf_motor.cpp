/*
 * Runs one calculation from start to end: reads the input and basis, checks the memory estimate,
 * computes the integrals, iterates to self-consistency, and writes results and orbitals.
 * ejecuta_uhf passes one state through these stages in order, later ones relying on what earlier
 * ones stored in it. MotorUHF wraps it for repeated calls, keeping only the carry-over between
 * them.
 */
#include "uhf_motor.h"

#include <chrono>

#include "cabecera.h"
#include "comun.h"
#include "coste_uhf.h"
#include "nombres_intercambio.h"
#include "runtime.h"
#include "tareas.h"
#include "uhf_analisis.h"
#include "uhf_archivos.h"
#include "uhf_datos.h"
#include "uhf_integrales.h"
#include "uhf_radio.h"
#include "uhf_resultados.h"
#include "uhf_scf.h"
#include "unidades.h"

namespace quorvex::motor::uhf {

namespace {

// Wall-clock seconds, used just as differences to time the integral and SCF stages.
double reloj() {
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

void comprueba_coste(const EstadoUHF& e) {
    coste_uhf::FormaUHF forma;
    // The function records are numbered from 1, hence the inclusive upper bound.
    for (int i = 1; i <= e.num_funciones; ++i) forma.agrega(e.funcion_sto[i].ang, e.funcion_sto[i].pot_r);
    comprobar_memoria_trabajo(coste_uhf::coste_uhf(forma, e.max_iteraciones).bytes, e.num_funciones);
}

void escribe_cof_vacio() { escribe_cof({}, {}); }

void termina_corrida(const EstadoUHF& e) {
    // Every value bound for "COF" is checked while "Res" is still open.
    const auto alfa = filas_cof(e, false);
    const auto beta = filas_cof(e, true);
    const std::string nota = comprueba_cof(alfa, beta);
    if (!nota.empty()) escribir(kUnidadRes, "(A)", {std::string_view(nota)});
    LINEA(1, kUnidadRes);
    CARACTER(78, kUnidadRes, 6);
    cerrar(kUnidadRes);
    cerrar(kUnidadDat);
    // A note means the orbital lists failed the check, so they are replaced whole by empty ones,
    // never written in part.
    if (nota.empty()) {
        escribe_cof(alfa, beta);
    } else {
        escribe_cof_vacio();
    }
}

void ejecuta_uhf(EstadoUHF& e, Arrastre& g) {
    abrir(kUnidadDat, intercambio::kDat, Estado::Old);
    abrir(kUnidadRes, intercambio::kRes);
    const Textos t(leer_seccion_idioma());

    LEEDAT(e, g, t);
    lee_base(e, g);
    comprueba_coste(e);

    const double t0 = reloj();
    MONOANA(e);
    e.cuadruples_calculados = RANA(e);
    const double t1 = reloj();
    escribe_base(e, t, t1 - t0);

    SCFOPN(e, g, t, 1, e.nivel_convergencia);
    const double t2 = reloj();
    escribe_resumen_y_matrices(e, t, t2 - t1);

    propiedades_radiales(e);
    escribe_tablas_orbitales(e, t);
    escribe_totales(e, t);
    if (tarea_de_energia(g.codigo_tarea)) {
        escribe_analisis(e, t, ANADEFUN(e, g));
    } else {
        escribe_dib(e, g, t);
    }

    termina_corrida(e);
}

void MotorUHF::ejecutar() {
    // Being local, the state is released even when ejecuta_uhf throws, while arrastre keeps
    // whatever the run had changed by then.
    EstadoUHF e;
    ejecuta_uhf(e, arrastre);
}

void MotorUHF::liberar() { escribe_cof_vacio(); }

void MotorUHF::libera_trabajo() { libera_busquedas_radio(); }

}  // namespace quorvex::motor::uhf
