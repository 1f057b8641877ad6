/*
 * Gives the symbol, table position and configuration text of an element from its atomic number.
 * The functions share one range test, which also guards the array indexing, and lecturaElemento
 * joins the symbol and the configuration into the read-out.
 */
#include "tabla_periodica.h"

#include <array>

#include "configuracion.h"

namespace quorvex {

namespace {

// Entry 0 is an empty filler, so Z is the index itself.
constexpr std::array<const char*, kZMaximoTabla + 1> kSimbolos = {
    "",   "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",  "S",  "Cl", "Ar",
    "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb",
    "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe"};

// The first Z of each period, and one past the last.
constexpr std::array<int, 6> kInicioPeriodo = {1, 3, 11, 19, 37, 55};

bool enTabla(int z) { return z >= 1 && z <= kZMaximoTabla; }

}  // namespace

QString simboloElemento(int z) {
    return enTabla(z) ? QString::fromLatin1(kSimbolos[static_cast<std::size_t>(z)]) : QString();
}

// The last entry, 55, stops the period search at 5 for Z = 54. Z = 26 passes 3, 11 and 19 but not
// 37: period 4, k = 7, length 18, group 8.
std::optional<PosicionTabla> posicionElemento(int z) {
    if (!enTabla(z)) return std::nullopt;
    int periodo = 1;
    while (z >= kInicioPeriodo[static_cast<std::size_t>(periodo)]) ++periodo;
    const int k = z - kInicioPeriodo[static_cast<std::size_t>(periodo - 1)];  // 0-based place in the period
    const int largo =
        kInicioPeriodo[static_cast<std::size_t>(periodo)] - kInicioPeriodo[static_cast<std::size_t>(periodo - 1)];
    // Short periods leave a gap after group 2, so later places count back from 18. Z = 13 has k =
    // 2 in a period of 8: 18 - (8 - 1 - 2) = 13. Z = 2 is kept out of group 2 and gets 18.
    int grupo = 0;
    if (largo == 18)
        grupo = k + 1;
    else if (k < 2 && !(periodo == 1 && k == 1))
        grupo = k + 1;  // groups 1 and 2
    else
        grupo = 18 - (largo - 1 - k);  // the p block and the noble gas
    return PosicionTabla{periodo, grupo};
}

QString configuracion_fundamental(int z) {
    if (!enTabla(z)) return {};
    EstadoWorkbench vacio;
    const DatosAtomo g = atomo_fundamental(vacio, z);
    const int* orden = ordenLlenado();
    QString texto;
    for (int n = 0; n < kSubcapas; ++n) {
        const int i = orden[n];
        const int e = g.ocupacion[static_cast<std::size_t>(i)];
        if (e == 0) break;
        // The test is on the storage index i, not on the place n in the filling order.
        if (i == 10) texto += QLatin1Char('\r');  // 5s opens the read-out's last line
        texto += etiquetaSubcapa(i) + QLatin1Char('(') + QString::number(e) + QLatin1Char(')');
    }
    return texto;
}

QString lecturaElemento(int z) {
    return simboloElemento(z) + QStringLiteral("  Z=") + QString::number(z) + QLatin1Char('\r') +
           configuracion_fundamental(z);
}

}  // namespace quorvex
