#pragma once

#include <optional>

#include <QString>

#include "estado_workbench.h"

// The configuration rules: net charge, spin arrangement, recount, ground states, and the
// excited and ion tests. Subshells are numbered 1 to 11 (1s 2s 2p 3s 3p 3d 4s 4p 4d 5s
// 5p), spin-orbital slots 1 to 27.
namespace quorvex {

inline constexpr int kSubcapas = 11;
inline constexpr int kOrbitales = 27;

TipoSubcapa tipoSubcapa(int subcapa);
// 2, 6 or 10.
int capacidad(int subcapa);
// 1, 3 or 5 spatial orbitals.
int orbitalesSubcapa(int subcapa);
// First slot: 1, 2, 3, 6, 7, 10, 15, 16, 19, 24, 25.
int primerOrbital(int subcapa);
// The subshell a slot 1..27 belongs to.
int subcapaDeOrbital(int orbital);
// "1s" ... "5p".
QString etiquetaSubcapa(int subcapa);
// Subshell indices in filling order: 1s 2s 2p 3s 3p 4s 3d 4p 5s 4d 5p.
const int* ordenLlenado();

struct Arreglo {
    int alfa = 0;  // the first `alfa` slots of the subshell hold an alpha electron
    int beta = 0;  // the first `beta` slots a beta one
};

// The arrangement of `electrones` in a subshell of that kind; `item` (1..3) chooses
// among the arrangements of a count with a menu group, and is not read otherwise.
Arreglo arreglo(TipoSubcapa tipo, int electrones, int item);

// The anomalous neutral ground state of Z 41, 42, 44, 45, 46, 47: its 4d and 5s counts.
struct Anomalia {
    int d4;
    int s5;
};
std::optional<Anomalia> anomaliaFundamental(int z);

// A box text made of digits only, read by its value; anything else has none.
std::optional<int> valorCaja(const QString& texto);

// Sets the net-charge label from atomoActual.cargaNuclear and the eleven boxes; an empty
// box leaves the label as it is.
void calcula_carga(EstadoWorkbench& estado);
// Sets every subshell's spin-orbital flags from its box and the arrangement marks. A box
// that is empty, not digits, above the capacity, or a count whose group has no mark
// leaves that subshell's flags as they were.
void distribuye_electrones(EstadoWorkbench& estado);
// The same, into `atomo` (a copy of atomoActual) instead of the state.
void distribuye_electrones(const EstadoWorkbench& estado, DatosAtomo& atomo);
// A copy of atomoActual with Z z, charge 0 and the filling-order ground state (all 0
// outside 1..54).
DatosAtomo atomo_fundamental(const EstadoWorkbench& estado, int z);
// Whether the current neutral atom is not in a ground state, and whether it is the
// anomalous ground state of its element (both false for an ion). Changes nothing.
struct Excitacion {
    bool excitado = false;
    bool fundamentalAnomalo = false;
};
Excitacion evalua_excitado(const EstadoWorkbench& estado);
// True when the current neutral atom is not in a ground state. Sets fundamentalAnomalo
// (cleared first, ions included).
bool comprueba_excitado(EstadoWorkbench& estado);
bool comprueba_ion(const EstadoWorkbench& estado);
// Sets ocupacion(1..11) from the flags; a flag counts only when it is 1.
void cuenta_ocupaciones(EstadoWorkbench& estado);

}  // namespace quorvex
