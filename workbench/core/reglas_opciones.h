#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringList>

#include "estado_workbench.h"
#include "vocabulario.h"

// The rules of the two options dialogs that need no window: the number texts of their
// boxes, the self-consistent-field boxes, the angular types of the spin-orbital slots and
// the basis check before a dialog closes.
namespace quorvex::opciones {

// One editor row as shown: the texts of its power and exponent boxes and its angular code.
struct FilaTexto {
    QString potencia;
    QString exponente;
    int ang = 0;
};

// "S", "Py", "Px", "Pz", "Dxy", "Dx²-y²", "Dyz", "Dxz", "Dz²": index = angular code 0..8,
// each the real function the engines compute for the code.
const QStringList& etiquetasAngulares();
// "1s", "2s", "2py", ... "5pz": index 0..26 = slot 1..27, the subshell and its code's name.
const QStringList& nombresOrbitales();
// The angular code of slot 1..27.
int codigoAngular(int slot);

// A complete number, blanks allowed at either end: an optional sign, digits with at
// most one "." (at least one digit), then optionally "E" or "D", an optional sign and at
// least one digit. A lone sign or point and an unfinished exponent are not numbers.
bool esNumero(const QString& texto);
// The number at the start of the text (leading blanks skipped); 0 when there is none.
double valorInicial(const QString& texto);
// A fixed-point text with at least `minimo` and at most `maximo` decimals and one digit
// before the point: formatoDecimal(2.7, 2, 4) = "2.70", formatoDecimal(1.234567, 3, 5) =
// "1.23457".
QString formatoDecimal(double valor, int minimo, int maximo);
// The shortest text of at most 15 significant digits ("1", "0.5", "1E-07").
QString textoNumero(double valor);

inline QString textoPotencia(double v) { return formatoDecimal(v, 2, 4); }
inline QString textoExponente(double v) { return formatoDecimal(v, 3, 5); }
inline QString textoFactor(double v) { return formatoDecimal(v, 3, 4); }

// The predefined sets a dialog offers, by code, and the one it marks.
struct OfertaConjuntos {
    std::array<bool, intercambio::kCodigoBaseMaximo + 1> ofrecido{};  // by code; false for no predefined set
    int marcado = intercambio::codigo(intercambio::kTiposBase[0].tipo);
};
// A charge shown in the atom window, an ion or an excited configuration are offered the
// sets not tabulated for the ground state alone (Slater's), the first marked, and
// `tipobase` stays as it is. Otherwise every set is offered, for the orbital products only
// those they take (not the double-zeta set); `tipobase` that is no predefined set becomes
// the first, and it is the one marked.
OfertaConjuntos ofertaConjuntos(const EstadoWorkbench& e, std::int16_t& tipobase, bool productoOrbitales);

// What a change of a settings box leaves: the text the box must show, and the value to
// store when there is one.
struct CambioCaja {
    QString texto;
    std::optional<double> valor;
};

// Iteration limit (1..1000) and start of damping (0..1000): an empty or non-numeric text
// changes nothing; a value out of range puts `anterior` back; a value in range is shown
// in plain form; the value of what the box then shows is stored.
CambioCaja cambioEntero(const QString& texto, const QString& anterior, int minimo, int maximo);
// Damping factor 0..1: as above, but a value in range stays as typed.
CambioCaja cambioFactor(const QString& texto, const QString& anterior);
// Convergence level: the start of a number ("1E-", "-", ".") stays shown and stores
// nothing; any other non-numeric text puts `anterior` back; no range.
CambioCaja cambioConvergencia(const QString& texto, const QString& anterior);
// The convergence box's length: the longest text textoNumero() shows for a level the
// engines accept (1e-16..1), "1.23456789012345E-16" or "0.000123456789012345".
inline constexpr int kLargoConvergencia = 20;
// The stored integer of a box value: the nearest integer, halves to even.
std::int16_t enteroPar(double valor);

// Slots 1..27 whose flag is 1, in slot order.
std::vector<int> orbitalesOcupados(const std::array<std::uint8_t, 28>& banderas);
// The own basis function of each occupied orbital (index 0 = orbital 1): walking the
// slots, an empty s slot and every slot of an empty p or d subshell move the numbering
// back by one; empty slots of a partly filled subshell keep their place.
std::vector<int> funcionesPropias(const std::array<std::uint8_t, 28>& banderas);

// The basis check on closing: 0 when the basis passes, else the message number (166
// when the count is below the larger spin count, 176 when some angular type has fewer
// functions than occupied slots of that type).
int compruebaBase(double cuenta, const std::vector<int>& codigos, int alfa, int beta,
                  const std::array<std::uint8_t, 28>& banderasAlfa, const std::array<std::uint8_t, 28>& banderasBeta);

// The l of an angular code: 0 for S, 1 for the P codes 1..3, 2 for the D codes 4..8.
int momentoAngular(int codigo);

// A row the engines would refuse, and why: message 304 (the exponent is not above 0),
// 292 (an exponent outside the range the engines accept), 305 (the power of r is below the
// l of the row's angular type) or 306 (a power that is not a whole number, which the
// orbital-product engines cannot use).
struct FuncionRechazada {
    int fila = 0;  // 1-based
    int mensaje = 0;
};

// The first refused row of the rows as their boxes show them; `potenciasEnteras` for
// the orbital-product dialog.
std::optional<FuncionRechazada> compruebaFunciones(const std::vector<FilaTexto>& filas, bool potenciasEnteras);

// An occupied orbital the orbital-product engines refuse, and why: message 400 (every
// coefficient is 0), 401 (its norm c^T S c over the rows' normalised functions is not a
// finite positive number: coefficients too large, or cancelling out), 431 (a norm below the
// least normal double: coefficients too small) or, for the antisymmetrized product, 430 (the
// orbital and the earlier ones in `con` are linearly dependent or nearly so).
struct OrbitalRechazado {
    int orbital = 0;  // 1-based row of the coefficient matrix
    int mensaje = 0;
    std::vector<int> con;  // 430: the earlier rows (1-based) it depends on
};
// The first refused orbital among rows 1..orbitales of `coef` (one row per orbital, one column
// per function of `filas`, as their boxes show them); `antisimetrizado` also refuses rows that
// are linearly dependent, by the engines' threshold (orbitales_producto.h).
std::optional<OrbitalRechazado> compruebaOrbitales(const std::vector<FilaTexto>& filas, const MatrizReal& coef,
                                                   int orbitales, bool antisimetrizado = false);

// A basis whose run would pass an engine's limit: message 290 (working storage, in GB) or
// 291 (processor time, in seconds, against the runner's ceiling), with what the run needs
// and the limit.
struct LimiteSuperado {
    int mensaje = 0;
    double necesario = 0;
    double limite = 0;
};
// The need and the limit as the message shows them: for 290 the need with the fewest
// decimals, one at least, at which it reads above the limit (1.00004 GB against 1, where one
// decimal gave 1.0 against 1), and the limit in its shortest exact form; whole seconds for
// 291.
std::pair<QString, QString> cifrasLimite(const LimiteSuperado& l);
// The message's text in the user's language, through `mensaje`.
template <class Mensaje>
QString textoLimite(const LimiteSuperado& l, Mensaje mensaje) {
    const auto [necesario, limite] = cifrasLimite(l);
    return mensaje(l.mensaje).arg(necesario, limite);
}

// What the engines' estimate gives for a basis: the limit it passes, if any, and the
// processor time a run usually takes, in seconds.
struct Prevision {
    std::optional<LimiteSuperado> limite;
    double segundos = 0;
};

// The same estimate as the orbital-product engines, for the rows as their boxes show them
// and the occupied slots, each orbital with a coefficient on every function of its slot's
// code (the most the coefficient grid allows) and with exchange (the antisymmetrized
// product, the dearer of the two methods the basis serves); `listaBielectronica` and
// `matricesImpresas` as the print options stand.
Prevision previsionProducto(const std::vector<FilaTexto>& filas, const std::array<std::uint8_t, 28>& banderasAlfa,
                            const std::array<std::uint8_t, 28>& banderasBeta, bool listaBielectronica,
                            int matricesImpresas);
// The same estimate as the Hartree-Fock engine, for the rows' angular codes and powers and a
// run of at most `maxIteraciones` iterations.
Prevision previsionUHF(const std::vector<FilaTexto>& filas, int maxIteraciones);

// A run's time shown as advice from this many seconds on; below it, nothing is shown.
inline constexpr double kSegundosAviso = 5.0;
// The advice for a run of `segundos`: empty below kSegundosAviso; else message 390 with the
// seconds to two significant digits, or from 90 s on message 391 with whole minutes.
template <class Mensaje>
QString textoPrevision(double segundos, Mensaje mensaje) {
    if (!(segundos >= kSegundosAviso)) return {};
    if (segundos >= 90) return mensaje(391).arg(QString::number(std::lround(segundos / 60)));
    const double paso = segundos < 10 ? 1 : segundos < 30 ? 2 : 5;
    return mensaje(390).arg(QString::number(std::lround(segundos / paso) * static_cast<long>(paso)));
}

}  // namespace quorvex::opciones
