/*
 * Turns the eleven subshell boxes into a net charge label and per-slot spin flags, and judges
 * whether the resulting atom is in a ground state. The fixed tables map subshells to slots, and
 * the functions work on the state's atom or on a copy of it. Spreading electrons writes only the
 * alpha and beta flags, so the occupations that the excited test compares stay as they were until
 * cuenta_ocupaciones recounts them.
 */
#include "configuracion.h"

#include <array>

namespace quorvex {

namespace {

// Entry 0 is a placeholder, so subshell numbers index directly. Each first slot plus its orbital
// count gives the next first slot (3d: 10 + 5 = 15, where 4s starts); both tables must keep
// agreeing.
constexpr std::array<int, 12> kPrimerOrbital{0, 1, 2, 3, 6, 7, 10, 15, 16, 19, 24, 25};
constexpr std::array<int, 12> kOrbitalesSubcapa{0, 1, 1, 3, 1, 3, 5, 1, 3, 5, 1, 3};
constexpr std::array<int, 11> kOrdenLlenado{1, 2, 3, 4, 5, 7, 6, 8, 10, 9, 11};
constexpr std::array<const char*, 12> kEtiquetas{"", "1s", "2s", "2p", "3s", "3p", "3d", "4s", "4p", "4d", "5s", "5p"};

// Per kind, per count, per item (1..3): (alpha, beta). Counts without a choice repeat
// their one arrangement in every item.
Arreglo arregloP(int e, int item) {
    // The count is not range-checked here: a p count must be 0 to 6. Two electrons give (2, 0) for
    // item 1 and (1, 1) for items 2 and 3.
    static constexpr Arreglo t[7][3] = {{{0, 0}, {0, 0}, {0, 0}}, {{1, 0}, {1, 0}, {1, 0}}, {{2, 0}, {1, 1}, {1, 1}},
                                        {{3, 0}, {2, 1}, {2, 1}}, {{3, 1}, {2, 2}, {2, 2}}, {{3, 2}, {3, 2}, {3, 2}},
                                        {{3, 3}, {3, 3}, {3, 3}}};
    return t[e][item - 1];
}

Arreglo arregloD(int e, int item) {
    // Only counts 4 to 6 have three distinct arrangements; six electrons split 5/1, 4/2 or 3/3.
    static constexpr Arreglo t[11][3] = {{{0, 0}, {0, 0}, {0, 0}}, {{1, 0}, {1, 0}, {1, 0}}, {{2, 0}, {1, 1}, {1, 1}},
                                         {{3, 0}, {2, 1}, {2, 1}}, {{4, 0}, {3, 1}, {2, 2}}, {{5, 0}, {4, 1}, {3, 2}},
                                         {{5, 1}, {4, 2}, {3, 3}}, {{5, 2}, {4, 3}, {4, 3}}, {{5, 3}, {4, 4}, {4, 4}},
                                         {{5, 4}, {5, 4}, {5, 4}}, {{5, 5}, {5, 5}, {5, 5}}};
    return t[e][item - 1];
}

}  // namespace

TipoSubcapa tipoSubcapa(int subcapa) {
    switch (kOrbitalesSubcapa[static_cast<std::size_t>(subcapa)]) {
        case 1: return TipoSubcapa::s;
        case 3: return TipoSubcapa::p;
        default: return TipoSubcapa::d;
    }
}

int capacidad(int subcapa) { return 2 * orbitalesSubcapa(subcapa); }

int orbitalesSubcapa(int subcapa) { return kOrbitalesSubcapa[static_cast<std::size_t>(subcapa)]; }

int primerOrbital(int subcapa) { return kPrimerOrbital[static_cast<std::size_t>(subcapa)]; }

int subcapaDeOrbital(int orbital) {
    // Slot 12 stops at subshell 6, since 10 <= 12 < 15. Testing the bound first keeps the lookup
    // inside the table.
    int subcapa = 1;
    while (subcapa < kSubcapas && primerOrbital(subcapa + 1) <= orbital) ++subcapa;
    return subcapa;
}

QString etiquetaSubcapa(int subcapa) { return QString::fromLatin1(kEtiquetas[static_cast<std::size_t>(subcapa)]); }

const int* ordenLlenado() { return kOrdenLlenado.data(); }

Arreglo arreglo(TipoSubcapa tipo, int electrones, int item) {
    if (item < 1 || item > 3) item = 1;
    switch (tipo) {
        case TipoSubcapa::s: return {electrones >= 1 ? 1 : 0, electrones >= 2 ? 1 : 0};
        case TipoSubcapa::p: return arregloP(electrones, item);
        case TipoSubcapa::d: return arregloD(electrones, item);
    }
    return {};
}

std::optional<Anomalia> anomaliaFundamental(int z) {
    switch (z) {
        case 41: return Anomalia{4, 1};
        case 42: return Anomalia{5, 1};
        case 44: return Anomalia{7, 1};
        case 45: return Anomalia{8, 1};
        case 46: return Anomalia{10, 0};
        case 47: return Anomalia{10, 1};
        default: return std::nullopt;
    }
}

std::optional<int> valorCaja(const QString& texto) {
    // Nine digits at most keep the value within an int.
    if (texto.isEmpty() || texto.size() > 9) return std::nullopt;
    int valor = 0;
    for (QChar c : texto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        valor = valor * 10 + (c.unicode() - '0');
    }
    return valor;
}

void calcula_carga(EstadoWorkbench& estado) {
    int suma = 0;
    for (int i = 1; i <= kSubcapas; ++i) {
        const QString& texto = estado.cajas.caja(i);
        // One empty box abandons the sum, while text that is not a number counts as 0.
        if (texto.isEmpty()) return;
        suma += valorCaja(texto).value_or(0);
    }
    estado.cajas.ponEtiquetaCarga(QString::number(estado.atomoActual.cargaNuclear - suma));
}

void distribuye_electrones(EstadoWorkbench& estado) { distribuye_electrones(estado, estado.atomoActual); }

void distribuye_electrones(const EstadoWorkbench& estado, DatosAtomo& a) {
    for (int i = 1; i <= kSubcapas; ++i) {
        const auto electrones = valorCaja(estado.cajas.caja(i));
        // Besides keeping the old flags, this skip keeps the count within the rows of the
        // arrangement tables.
        if (!electrones || *electrones > capacidad(i)) continue;
        const TipoSubcapa tipo = tipoSubcapa(i);
        int item = 1;
        if (const auto grupo = grupoArreglo(tipo, *electrones)) {
            item = estado.arreglos.marcado(*grupo);
            if (item == 0) continue;
        }
        const Arreglo ab = arreglo(tipo, *electrones, item);
        // Every slot is written, zeros included, so older flags are cleared. 2p with 4 electrons
        // and item 1 gives alpha 1,1,1 and beta 1,0,0 in slots 3 to 5.
        for (int k = 0; k < orbitalesSubcapa(i); ++k) {
            const auto slot = static_cast<std::size_t>(primerOrbital(i) + k);
            a.ocupacionAlfa[slot] = k < ab.alfa ? 1 : 0;
            a.ocupacionBeta[slot] = k < ab.beta ? 1 : 0;
        }
    }
}

DatosAtomo atomo_fundamental(const EstadoWorkbench& estado, int z) {
    DatosAtomo g = estado.atomoActual;
    g.cargaNuclear = static_cast<std::int16_t>(z);
    g.cargaNeta = 0;
    g.ocupacion.fill(0);
    // 54 is the summed capacity of the eleven subshells. The spin flags in the copy are still
    // those of the current atom.
    if (z < 1 || z > 54) return g;
    int restantes = z;
    for (int n = 0; n < kSubcapas && restantes > 0; ++n) {
        // For Z 26, 18 electrons fill up to 3p, 4s takes 2 and 3d the remaining 6.
        const int i = kOrdenLlenado[static_cast<std::size_t>(n)];
        const int e = std::min(restantes, capacidad(i));
        g.ocupacion[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(e);
        restantes -= e;
    }
    return g;
}

Excitacion evalua_excitado(const EstadoWorkbench& estado) {
    Excitacion r;
    if (comprueba_ion(estado)) return r;
    const DatosAtomo& a = estado.atomoActual;
    const DatosAtomo g = atomo_fundamental(estado, a.cargaNuclear);
    for (int i = 1; i <= kSubcapas; ++i) r.excitado = r.excitado || a.ocupacion[i] != g.ocupacion[i];

    if (const auto anomalia = anomaliaFundamental(a.cargaNuclear)) {
        bool resto = true;
        // 4d and 5s are left out because only they differ from the filling order. For Z 41 both
        // 4d3 5s2 and 4d4 5s1 therefore pass as not excited.
        for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 11}) resto = resto && a.ocupacion[i] == g.ocupacion[i];
        if (resto && a.ocupacion[9] == anomalia->d4 && a.ocupacion[10] == anomalia->s5) {
            r.excitado = false;
            r.fundamentalAnomalo = true;
        }
    }
    return r;
}

bool comprueba_excitado(EstadoWorkbench& estado) {
    const Excitacion r = evalua_excitado(estado);
    estado.fundamentalAnomalo = r.fundamentalAnomalo;
    return r.excitado;
}

bool comprueba_ion(const EstadoWorkbench& estado) { return estado.atomoActual.cargaNeta != 0; }

void cuenta_ocupaciones(EstadoWorkbench& estado) {
    DatosAtomo& a = estado.atomoActual;
    // The counts are built by increments, so they must start from zero.
    a.ocupacion.fill(0);
    for (int k = 1; k <= kOrbitales; ++k) {
        const auto i = static_cast<std::size_t>(subcapaDeOrbital(k));
        if (a.ocupacionAlfa[static_cast<std::size_t>(k)] == 1) ++a.ocupacion[i];
        if (a.ocupacionBeta[static_cast<std::size_t>(k)] == 1) ++a.ocupacion[i];
    }
}

}  // namespace quorvex
