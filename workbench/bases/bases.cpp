#include "bases.h"

#include "configuracion.h"
#include "idiomas.h"
#include "tablas_exponentes.h"

namespace quorvex {

namespace {

using Tabla11 = std::array<double, 12>;  // one value per subshell 1..11

// The n stored by each set: Slater's effective n* for code 1, the true n for the tables.
constexpr Tabla11 kNSlater{0, 1, 2, 2, 3, 3, 3, 3.7, 3.7, 3.7, 4.0, 4.0};
constexpr Tabla11 kNVerdadero{0, 1, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5};

int angInicial(int subcapa) {
    switch (tipoSubcapa(subcapa)) {
        case TipoSubcapa::s: return 0;
        case TipoSubcapa::p: return 1;
        case TipoSubcapa::d: return 4;
    }
    return 0;
}

// The list of the subshells marked occupied: for each, in index order, one function per
// orbital with n from `nSubcapa`, pot_r = n - 1, the angular codes ascending and alfa =
// exponent / n (exactly 0 becomes kSinExponente). The list grows subshell by subshell,
// keeping its records. With nothing occupied `nfb` is 0 and `fb` is left as it was.
void recorreSubcapas(const std::array<bool, 12>& ocupada, const Tabla11& nSubcapa, const Tabla11& exponente,
                     std::int16_t& nfb, ListaBase& fb) {
    nfb = 0;
    for (int i = 1; i <= kSubcapas; ++i) {
        if (!ocupada[static_cast<std::size_t>(i)]) continue;
        const int funciones = orbitalesSubcapa(i);
        nfb = static_cast<std::int16_t>(nfb + funciones);
        fb.redimensiona(nfb);
        for (int j = 1; j <= funciones; ++j) {
            const int k = nfb - funciones + j;
            FuncionBase& f = fb[k];
            f.indice = static_cast<std::int16_t>(k);
            f.n = nSubcapa[static_cast<std::size_t>(i)];
            f.pot_r = f.n - 1;
            f.ang = static_cast<std::int16_t>(angInicial(i) + j - 1);
            f.alfa = exponente[static_cast<std::size_t>(i)] / f.n;
            if (f.alfa == 0) f.alfa = kSinExponente;
        }
    }
}

std::array<bool, 12> ocupadas(const Ocupaciones& ocupacion) {
    std::array<bool, 12> o{};
    for (int i = 1; i <= kSubcapas; ++i) o[static_cast<std::size_t>(i)] = ocupacion[static_cast<std::size_t>(i)] != 0;
    return o;
}

std::array<bool, 12> cajasOcupadas(const std::array<QString, 12>& cajas) {
    std::array<bool, 12> o{};
    for (int i = 1; i <= kSubcapas; ++i)
        o[static_cast<std::size_t>(i)] = cajaOcupada(cajas[static_cast<std::size_t>(i)]);
    return o;
}

// The number of functions the walk lays out for a configuration.
int funciones(const Ocupaciones& configuracion) {
    int total = 0;
    for (int i = 1; i <= kSubcapas; ++i)
        if (configuracion[static_cast<std::size_t>(i)] != 0) total += orbitalesSubcapa(i);
    return total;
}

// One value per list position (element 0 unused) for the subshells occupied in
// `configuracion`, each value taken from the subshell's cell.
template <typename Valor>
std::vector<double> expandeFila(const Ocupaciones& configuracion, Valor valor) {
    std::vector<double> fila(1, 0.0);
    for (int i = 1; i <= kSubcapas; ++i) {
        if (configuracion[static_cast<std::size_t>(i)] == 0) continue;
        fila.insert(fila.end(), static_cast<std::size_t>(orbitalesSubcapa(i)), valor(i).value_or(kSinExponente));
    }
    return fila;
}

bool tieneFila(int z) { return z >= 1 && z <= 54; }

void muestra165(const AvisoBase& aviso) {
    aviso.puerto.muestraMensaje(lee_mensaje(aviso.rutaIdioma, aviso.idioma, QStringLiteral("165")),
                                QString::fromLatin1(kTituloAplicacion), IconoMensaje::informacion,
                                BotonesMensaje::aceptar);
}

// Writes row values into records 1..nfb by position; positions beyond the list are
// dropped.
void escribeFila(const std::vector<double>& fila, std::int16_t nfb, ListaBase& fb) {
    for (int k = 1; k < static_cast<int>(fila.size()) && k <= nfb; ++k) fb[k].alfa = fila[static_cast<std::size_t>(k)];
}

}  // namespace

bool cajaOcupada(const QString& texto) {
    bool distintoDeCero = false;
    for (QChar c : texto) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
        distintoDeCero = distintoDeCero || c != QLatin1Char('0');
    }
    return distintoDeCero;
}

// J. C. Slater, Phys. Rev. 36, 57 (1930).
// Slater's rules: the s and p subshells of a shell form one group, a d subshell one of its
// own. Each other electron of the group screens 0.35 (0.30 within 1s); for an s or p
// group every electron of the shell below screens 0.85 (3d included for 4s and 4p, 4d for
// 5s and 5p) and every one further in 1.00; for a d group everything listed before it
// screens 1.00. 4d electrons do not screen 4s and 4p.
std::array<double, 12> cargaEfectiva(int z, const Ocupaciones& ocupacion) {
    auto N = [&](int i) { return static_cast<int>(ocupacion[static_cast<std::size_t>(i)]); };
    const double Z = z;
    std::array<double, 12> c{};
    c[1] = Z - 0.30 * (N(1) - 1);
    c[2] = c[3] = Z - 0.35 * (N(2) + N(3) - 1) - 0.85 * N(1);
    c[4] = c[5] = Z - 0.35 * (N(4) + N(5) - 1) - 0.85 * (N(2) + N(3)) - 1.00 * N(1);
    c[6] = Z - 0.35 * (N(6) - 1) - 1.00 * (N(1) + N(2) + N(3) + N(4) + N(5));
    c[7] = c[8] = Z - 0.35 * (N(7) + N(8) - 1) - 0.85 * (N(4) + N(5) + N(6)) - 1.00 * (N(1) + N(2) + N(3));
    c[9] = Z - 0.35 * (N(9) - 1) - 1.00 * (N(1) + N(2) + N(3) + N(4) + N(5) + N(6) + N(7) + N(8));
    c[10] = c[11] =
        Z - 0.35 * (N(10) + N(11) - 1) - 0.85 * (N(7) + N(8) + N(9)) - 1.00 * (N(1) + N(2) + N(3) + N(4) + N(5) + N(6));
    return c;
}

std::vector<double> filaSZ(int z, const Ocupaciones& configuracion) {
    return expandeFila(configuracion, [z](int i) { return tablas::exponenteSZ(z, i); });
}

std::vector<double> filaSZAlternativa(int z, const Ocupaciones& configuracion) {
    return expandeFila(configuracion, [z](int i) { return tablas::exponenteSZAlternativo(z, i); });
}

std::vector<double> filaDZ(int z, const Ocupaciones& configuracion) {
    auto primero = expandeFila(configuracion, [z](int i) {
        const auto c = tablas::exponentesDZ(z, i);
        return c ? std::optional<double>(c->primero) : std::nullopt;
    });
    const auto segundo = expandeFila(configuracion, [z](int i) {
        const auto c = tablas::exponentesDZ(z, i);
        return c ? std::optional<double>(c->segundo) : std::nullopt;
    });
    primero.insert(primero.end(), segundo.begin() + 1, segundo.end());
    return primero;
}

Ocupaciones configuracionAlternativa(int z, const Ocupaciones& fundamental) {
    Ocupaciones c = fundamental;
    if (const auto a = anomaliaFundamental(z)) {
        c[9] = static_cast<std::uint8_t>(a->d4);
        c[10] = static_cast<std::uint8_t>(a->s5);
    }
    return c;
}

void base_szslater(const EntradaBase& e, std::int16_t& nfb, ListaBase& fb) {
    recorreSubcapas(cajasOcupadas(e.cajas), kNSlater, cargaEfectiva(e.z, e.ocupacion), nfb, fb);
}

// The neutral ground state replaces an ion or an excited configuration, after message
// 165. The ordinary row of Z goes in by position, then for Z 41, 42, 44 to 47 in their
// alternative ground state the alternative row over it.
void base_szclementi(const EntradaBase& e, const AvisoBase& aviso, std::int16_t& nfb, ListaBase& fb) {
    Ocupaciones configuracion = e.ocupacion;
    if (e.noFundamental || e.esIon) {
        muestra165(aviso);
        configuracion = e.fundamental;
    }
    recorreSubcapas(ocupadas(configuracion), kNVerdadero, Tabla11{}, nfb, fb);
    if (!tieneFila(e.z)) return;
    escribeFila(filaSZ(e.z, e.fundamental), nfb, fb);
    if (e.fundamentalAnomalo && anomaliaFundamental(e.z))
        escribeFila(filaSZAlternativa(e.z, configuracionAlternativa(e.z, e.fundamental)), nfb, fb);
}

// The boxes' subshells, each function twice: records 1..m with the first exponents,
// m+1..2m (whole copies, indice included) with the second ones. The ground-state row of
// Z is mapped function by function: the k-th function gets the pair of the k-th function
// of the ground-state layout (g functions), and functions past the g-th keep
// kSinExponente. For a list with the ground-state layout this is the row by position; it
// also serves ions and excited configurations (after message 165), palladium 4d10 and
// lists built while the flags are stale.
void base_dzroetti(const EntradaBase& e, const AvisoBase& aviso, std::int16_t& nfb, ListaBase& fb) {
    if (e.noFundamental || e.esIon) muestra165(aviso);
    const int g = tieneFila(e.z) ? funciones(e.fundamental) : 0;

    std::int16_t m = 0;
    recorreSubcapas(cajasOcupadas(e.cajas), kNVerdadero, Tabla11{}, m, fb);
    fb.redimensiona(2 * m);
    for (int k = 1; k <= m; ++k) fb[m + k] = fb[k];
    nfb = static_cast<std::int16_t>(2 * m);

    if (g == 0) return;
    const std::vector<double> fila = filaDZ(e.z, e.fundamental);
    for (int k = 1; k <= m; ++k) {
        const bool conPar = k <= g;
        fb[k].alfa = conPar ? fila[static_cast<std::size_t>(k)] : kSinExponente;
        fb[m + k].alfa = conPar ? fila[static_cast<std::size_t>(g + k)] : kSinExponente;
    }
}

EntradaBase entradaBase(const EstadoWorkbench& estado) {
    EntradaBase e;
    e.z = estado.atomoActual.cargaNuclear;
    e.ocupacion = estado.atomoActual.ocupacion;
    for (int i = 1; i <= kSubcapas; ++i) e.cajas[static_cast<std::size_t>(i)] = estado.cajas.caja(i);
    e.fundamental = atomo_fundamental(estado, e.z).ocupacion;
    e.esIon = estado.esIon;
    e.noFundamental = estado.noFundamental;
    e.fundamentalAnomalo = estado.fundamentalAnomalo;
    return e;
}

void base_szslater(const EstadoWorkbench& estado, std::int16_t& nfb, ListaBase& fb) {
    base_szslater(entradaBase(estado), nfb, fb);
}

void base_szclementi(const EstadoWorkbench& estado, PuertoMensajes& puerto, std::int16_t& nfb, ListaBase& fb) {
    base_szclementi(entradaBase(estado), AvisoBase{puerto, estado.rutaIdioma, estado.idiomaActual}, nfb, fb);
}

void base_dzroetti(const EstadoWorkbench& estado, PuertoMensajes& puerto, std::int16_t& nfb, ListaBase& fb) {
    base_dzroetti(entradaBase(estado), AvisoBase{puerto, estado.rutaIdioma, estado.idiomaActual}, nfb, fb);
}

}  // namespace quorvex
