/*
 * Reads numbers typed as text, and checks basis functions, orbital coefficients and expected cost.
 * esNumero and valorInicial share one scanner, largoNumero, so they agree on where a number ends.
 * The cambio functions turn a new box text into the text to show and, when it is usable, the value
 * to store. The comprueba functions stop at the first problem and return its message number, alone
 * or with the row or orbital concerned. Orbital slots run from 1 to 27, so index 0 of the slot
 * tables and flag arrays is not used.
 */
#include "reglas_opciones.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include <QLocale>

#include "configuracion.h"
#include "coste_producto.h"
#include "coste_uhf.h"
#include "limites_entrada.h"
#include "orbitales_producto.h"
#include "textos_numericos.h"

namespace quorvex::opciones {

namespace {

// Only ASCII digits count. QChar::isDigit also takes digits of other scripts, which
// std::from_chars cannot read in valorInicial.
bool digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }
bool signo(QChar c) { return c == QLatin1Char('+') || c == QLatin1Char('-'); }
// D is the exponent letter of Fortran double precision; valorInicial turns it into E before
// converting.
bool letraExponente(QChar c) {
    return c == QLatin1Char('E') || c == QLatin1Char('e') || c == QLatin1Char('D') || c == QLatin1Char('d');
}

// Past an optional sign and the digits with at most one point from `i`; `cifras` counts
// the digits.
qsizetype finMantisa(const QString& t, qsizetype i, int& cifras) {
    if (i < t.size() && signo(t[i])) ++i;
    cifras = 0;
    while (i < t.size() && digito(t[i])) ++i, ++cifras;
    // Digits may be absent on one side of the point, so "5." and ".5" both pass. A lone "." also
    // gets through with cifras at 0, and largoNumero then turns it down.
    if (i < t.size() && t[i] == QLatin1Char('.')) {
        ++i;
        while (i < t.size() && digito(t[i])) ++i, ++cifras;
    }
    return i;
}

// Past an exponent letter at `i`, its optional sign and its digits; `cifras` counts the
// digits.
qsizetype finExponente(const QString& t, qsizetype i, int& cifras) {
    cifras = 0;
    if (i >= t.size() || !letraExponente(t[i])) return i;
    ++i;
    if (i < t.size() && signo(t[i])) ++i;
    while (i < t.size() && digito(t[i])) ++i, ++cifras;
    return i;
}

// The length of the number that starts at `desde`, or 0 when none does.
qsizetype largoNumero(const QString& t, qsizetype desde) {
    int cifras = 0;
    qsizetype i = finMantisa(t, desde, cifras);
    if (cifras == 0) return 0;
    int cifrasExponente = 0;
    // For "1E-" the mantissa ends at index 1 and j is 3, but i stays at 1 and the length is 1.
    const qsizetype j = finExponente(t, i, cifrasExponente);
    // An exponent without digits is not part of the number.
    if (cifrasExponente > 0) i = j;
    return i - desde;
}

qsizetype saltaBlancos(const QString& t, qsizetype i) {
    while (i < t.size() && t[i] == QLatin1Char(' ')) ++i;
    return i;
}

// Whether more keys can still make the text a number: leading blanks, then a sign, digits
// with one point, and after at least one digit an exponent letter and its sign, each part
// possibly not yet typed.
bool puedeSerNumero(const QString& t) {
    int cifras = 0, cifrasExponente = 0;
    qsizetype i = finMantisa(t, saltaBlancos(t, 0), cifras);
    // The exponent is tried only after a digit, so "1E-" can still become a number while "E5"
    // cannot. A trailing blank fails here, though esNumero accepts it.
    if (cifras > 0) i = finExponente(t, i, cifrasExponente);
    return i == t.size();
}

// The slots of each angular code, as the closing check counts them.
constexpr int kCodigos[28] = {-1, 0, 0, 1, 2, 3, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0, 1, 2, 3};
// The principal quantum number of each slot's subshell.
constexpr int kCapas[28] = {0, 1, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5};

}  // namespace

// Each code is named after the real function the engines compute for it.
const QStringList& etiquetasAngulares() {
    static const QStringList e{QStringLiteral("S"),   QStringLiteral("Py"),  QStringLiteral("Px"),
                               QStringLiteral("Pz"),  QStringLiteral("Dxy"), QStringLiteral("Dx²-y²"),
                               QStringLiteral("Dyz"), QStringLiteral("Dxz"), QStringLiteral("Dz²")};
    return e;
}

const QStringList& nombresOrbitales() {
    // Built once, on the first call. Index 0 holds slot 1, so slot 4, with shell 2 and code 2, is
    // "2px" at index 3.
    static const QStringList n = [] {
        QStringList r;
        for (int slot = 1; slot <= 27; ++slot)
            r.append(QString::number(kCapas[slot]) + etiquetasAngulares()[kCodigos[slot]].toLower());
        return r;
    }();
    return n;
}

// The slot is not checked and must be 0 to 27. Slot 0 gives -1, which cannot serve as an index, so
// loops over slots start at 1.
int codigoAngular(int slot) { return kCodigos[slot]; }

bool esNumero(const QString& texto) {
    const qsizetype inicio = saltaBlancos(texto, 0);
    const qsizetype largo = largoNumero(texto, inicio);
    if (largo == 0) return false;
    // An exponent letter the number did not take is an unfinished exponent.
    return saltaBlancos(texto, inicio + largo) == texto.size();
}

// Reads the number at the start and ignores what follows, so "12abc" gives 12. Text without a
// number gives 0; esNumero tells that apart from a typed 0.
double valorInicial(const QString& texto) {
    const qsizetype inicio = saltaBlancos(texto, 0);
    const qsizetype largo = largoNumero(texto, inicio);
    if (largo == 0) return 0.0;
    // std::from_chars takes neither a D exponent nor a leading plus, so "+1.5D-3" is rewritten as
    // "1.5E-3".
    std::string s = texto.mid(inicio, largo).toStdString();
    for (char& c : s)
        if (c == 'D' || c == 'd') c = 'E';
    if (s[0] == '+') s.erase(0, 1);
    double v = 0.0;
    const auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    // Magnitudes too large and too small both end here: "1E400" and "1E-400" each give 0.
    if (r.ec == std::errc::result_out_of_range) return 0.0;
    return v;
}

QString formatoDecimal(double valor, int minimo, int maximo) {
    if (!std::isfinite(valor)) return QString();
    // The largest double has 309 digits before the point, so with a sign and the point there is
    // room for 89 decimals at worst.
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, valor, std::chars_format::fixed, maximo);
    QString t = QString::fromLatin1(buf, r.ptr - buf);
    // Trailing zeros go until minimo decimals remain: 2.5 with limits 2 and 4 is written "2.5000"
    // and cut to "2.50".
    const qsizetype punto = t.indexOf(QLatin1Char('.'));
    while (t.size() - punto - 1 > minimo && t.endsWith(QLatin1Char('0'))) t.chop(1);
    // A small negative value can round to zero: -0.0001 with both limits at 2 gives "-0.00", which
    // becomes "0.00".
    if (t.startsWith(QLatin1Char('-')) && valorInicial(t) == 0.0) t.remove(0, 1);
    return t;
}

QString textoNumero(double valor) { return textoDoble(valor).value_or(QStringLiteral("0")); }

// In the default rounding mode halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. The
// rounded value must fit in 16 bits.
std::int16_t enteroPar(double valor) { return static_cast<std::int16_t>(std::nearbyint(valor)); }

CambioCaja cambioEntero(const QString& texto, const QString& anterior, int minimo, int maximo) {
    if (texto.isEmpty() || !esNumero(texto)) return {texto, std::nullopt};
    const double v = valorInicial(texto);
    // With limits 1 and 100, an earlier "50" and a new "500", the call is repeated with "50" in
    // both places and yields 50. Equal texts end the recursion, so it goes one level deep at most.
    if (v < minimo || v > maximo) {
        // The earlier text goes through the same step; it was accepted before.
        if (anterior == texto) return {texto, std::nullopt};
        return cambioEntero(anterior, anterior, minimo, maximo);
    }
    return {textoNumero(v), v};
}

CambioCaja cambioFactor(const QString& texto, const QString& anterior) {
    if (texto.isEmpty() || !esNumero(texto)) return {texto, std::nullopt};
    const double v = valorInicial(texto);
    if (v < 0.0 || v > 1.0) {
        if (anterior == texto) return {texto, std::nullopt};
        return cambioFactor(anterior, anterior);
    }
    // Unlike cambioEntero, this keeps the text as typed, so "0.50" stays "0.50".
    return {texto, v};
}

CambioCaja cambioConvergencia(const QString& texto, const QString& anterior) {
    if (texto.isEmpty()) return {texto, std::nullopt};
    // "1E" and "1E-" on the way to "1E-16" stay as typed and store nothing yet.
    if (!esNumero(texto) && puedeSerNumero(texto)) return {texto, std::nullopt};
    // Only text that further typing at its end cannot turn into a number gets here. "1x" goes back
    // to the earlier text.
    if (!esNumero(texto)) {
        if (anterior == texto) return {texto, std::nullopt};
        return cambioConvergencia(anterior, anterior);
    }
    return {texto, valorInicial(texto)};
}

std::vector<int> orbitalesOcupados(const std::array<std::uint8_t, 28>& banderas) {
    std::vector<int> ranuras;
    for (int j = 1; j <= kOrbitales; ++j)
        if (banderas[static_cast<std::size_t>(j)] == 1) ranuras.push_back(j);
    return ranuras;
}

// Numbers each occupied orbital by its place among the slots that count. An empty s orbital is
// skipped, and so is every slot of a wholly empty p or d subshell, but an empty slot in a partly
// filled one keeps its place. With only slots 1 and 4 occupied, slot 2 is skipped and slot 3 is
// not, so the result is 1 and 3.
std::vector<int> funcionesPropias(const std::array<std::uint8_t, 28>& banderas) {
    auto ocupado = [&](int j) { return banderas[static_cast<std::size_t>(j)] == 1; };
    std::vector<int> propias;
    int saltados = 0;
    for (int j = 1; j <= kOrbitales; ++j) {
        if (ocupado(j)) {
            propias.push_back(j - saltados);
            continue;
        }
        const int subcapa = subcapaDeOrbital(j);
        if (tipoSubcapa(subcapa) == TipoSubcapa::s) {
            ++saltados;
            continue;
        }
        bool alguno = false;
        for (int k = primerOrbital(subcapa); k < primerOrbital(subcapa) + orbitalesSubcapa(subcapa); ++k)
            alguno = alguno || ocupado(k);
        if (!alguno) ++saltados;
    }
    return propias;
}

int compruebaBase(double cuenta, const std::vector<int>& codigos, int alfa, int beta,
                  const std::array<std::uint8_t, 28>& banderasAlfa, const std::array<std::uint8_t, 28>& banderasBeta) {
    // The count must reach the larger of alfa and beta, not their sum, because both spins draw on
    // the same list of functions.
    if (cuenta < std::max(alfa, beta)) return 166;
    std::array<int, 9> requeridas{};
    std::array<int, 9> presentes{};
    for (int j = 1; j <= kOrbitales; ++j) {
        const auto k = static_cast<std::size_t>(j);
        // An orbital occupied in both spins counts once. With 1s and 2s occupied, code 0 needs two
        // functions, and a single one gives 176.
        if (banderasAlfa[k] == 1 || banderasBeta[k] == 1) ++requeridas[static_cast<std::size_t>(codigoAngular(j))];
    }
    for (int c : codigos)
        if (c >= 0 && c <= 8) ++presentes[static_cast<std::size_t>(c)];
    for (std::size_t t = 0; t < 9; ++t)
        if (presentes[t] < requeridas[t]) return 176;
    return 0;
}

// Codes 1 to 3 are p and 4 to 8 are d; a negative code counts as s.
int momentoAngular(int codigo) { return codigo <= 0 ? 0 : codigo <= 3 ? 1 : 2; }

OfertaConjuntos ofertaConjuntos(const EstadoWorkbench& e, std::int16_t& tipobase, bool productoOrbitales) {
    OfertaConjuntos o;
    const bool fundamental = !(valorInicial(e.cajas.etiquetaCarga()) != 0.0 || e.esIon || e.noFundamental);
    for (const intercambio::FilaBase& f : intercambio::kTiposBase) {
        if (!f.predefinida) continue;
        o.ofrecido[static_cast<std::size_t>(intercambio::codigo(f.tipo))] =
            (fundamental || !f.solo_fundamental) && (!productoOrbitales || f.producto_orbitales);
    }
    // Past this point tipobase may be rewritten for the caller: a code that is not predefined is
    // replaced by the default mark of OfertaConjuntos. For an ion or a state other than the ground
    // state it is left alone.
    if (!fundamental) return o;
    if (!intercambio::es_predefinida(tipobase)) tipobase = static_cast<std::int16_t>(o.marcado);
    o.marcado = tipobase;
    return o;
}

std::optional<FuncionRechazada> compruebaFunciones(const std::vector<FilaTexto>& filas, bool potenciasEnteras) {
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const FilaTexto& f = filas[i];
        const int fila = static_cast<int>(i) + 1;
        const double potencia = valorInicial(f.potencia);
        const double exponente = valorInicial(f.exponente);
        // An empty or unreadable exponent arrives as 0 and gets 304, so the range test below sees
        // only positive values.
        if (!(exponente > 0.0)) return FuncionRechazada{fila, 304};
        // The predefined lists' placeholder for a function their set has no value for passes as
        // the engines pass it.
        const bool enIntervalo = exponente >= limites::kExponenteMinimo && exponente <= limites::kExponenteMaximo;
        if (!enIntervalo && exponente != limites::kExponenteSinValor) return FuncionRechazada{fila, 292};
        // The power may not be below the angular momentum: a p function with power 0 gets 305,
        // with power 1 it passes. An empty power reads as 0, which only an s function accepts.
        if (potencia < momentoAngular(f.ang)) return FuncionRechazada{fila, 305};
        if (potenciasEnteras && potencia != std::floor(potencia)) return FuncionRechazada{fila, 306};
    }
    return std::nullopt;
}

namespace {

// The overlap of the normalised functions r^p e^(-a r) S(code) of two rows: 0 between two
// codes, else Γ(pa + pb + 3) / (a + b)^(pa + pb + 3) times both norms
// sqrt((2a)^(2p + 3) / Γ(2p + 3)), formed through logarithms so that no factor overflows.
double solapamiento(const FilaTexto& a, const FilaTexto& b) {
    if (a.ang != b.ang) return 0.0;
    const double pa = valorInicial(a.potencia), pb = valorInicial(b.potencia);
    const double xa = valorInicial(a.exponente), xb = valorInicial(b.exponente);
    // Gives the logarithm of one norm; exponents must be above 0 for it to be finite. For two rows
    // of power 0 and exponent 1, each norm gives ln 2, lgamma(3) is ln 2 and the last term is 3 ln
    // 2, so the overlap is exp(0) = 1.
    const auto logNorma = [](double p, double x) {
        return 0.5 * ((2 * p + 3) * std::log(2 * x) - std::lgamma(2 * p + 3));
    };
    return std::exp(logNorma(pa, xa) + logNorma(pb, xb) + std::lgamma(pa + pb + 3) - (pa + pb + 3) * std::log(xa + xb));
}

}  // namespace

std::optional<OrbitalRechazado> compruebaOrbitales(const std::vector<FilaTexto>& filas, const MatrizReal& coef,
                                                   int orbitales, bool antisimetrizado) {
    // The list and the matrix may differ in size, so the smaller one sets each bound. filas counts
    // from 0 and coef from 1, hence the p + 1 below.
    const int n = std::min(static_cast<int>(filas.size()), coef.columnas());
    const int k = std::min(orbitales, coef.filas());
    const auto s = [&](int p, int q) {
        return solapamiento(filas[static_cast<std::size_t>(p)], filas[static_cast<std::size_t>(q)]);
    };
    // The parameter orbitales does not hide the namespace of that name, because a variable is
    // ignored in the lookup of a name before "::".
    std::vector<orbitales::NormaEscalada> normas;
    for (int i = 1; i <= k; ++i) {
        const orbitales::NormaEscalada x = orbitales::norma_escalada(
            n, [&](int p) { return coef(i, p + 1); }, s);
        // A zero scale must be caught first, since u divides by it later. Then 401 covers a sum or
        // norm that is not finite, or a sum that is not positive, and 431 a norm below the
        // smallest normal double.
        if (x.escala == 0) return OrbitalRechazado{i, 400, {}};
        if (!(std::isfinite(x.suma) && x.suma > 0) || !std::isfinite(x.norma())) return OrbitalRechazado{i, 401, {}};
        if (x.norma() < std::numeric_limits<double>::min()) return OrbitalRechazado{i, 431, {}};
        normas.push_back(x);
    }
    // Dependence between orbitals matters only for an antisymmetrised product, which vanishes when
    // its rows are dependent.
    if (!antisimetrizado) return std::nullopt;
    // The overlaps of the rows scaled to norm 1 each.
    const auto uk = static_cast<std::size_t>(k);
    const auto u = [&](int i, int p) {
        const orbitales::NormaEscalada& x = normas[static_cast<std::size_t>(i - 1)];
        return coef(i, p + 1) / x.escala / std::sqrt(x.suma);
    };
    // Stored by rows: with k = 3, the pair (2, 3) is at index 5.
    std::vector<double> m(uk * uk);
    for (int i = 1; i <= k; ++i)
        for (int j = 1; j <= k; ++j) {
            double suma = 0;
            for (int p = 0; p < n; ++p) {
                // A zero coefficient adds nothing, and skipping it saves n overlap evaluations.
                if (coef(i, p + 1) == 0) continue;
                for (int q = 0; q < n; ++q) suma += u(i, p) * u(j, q) * s(p, q);
            }
            m[static_cast<std::size_t>(i - 1) * uk + static_cast<std::size_t>(j - 1)] = suma;
        }
    const std::optional<orbitales::Dependencia> d = orbitales::filas_dependientes(m, k);
    if (!d) return std::nullopt;
    // The dependence result counts rows from 0, while OrbitalRechazado counts orbitals from 1.
    OrbitalRechazado r{d->fila + 1, 430, {}};
    for (const int j : d->con) r.con.push_back(j + 1);
    return r;
}

namespace {

// Storage first, then processor time against the runner's ceiling; `factor` is how far the
// estimate may stand above a real run.
std::optional<LimiteSuperado> limiteSuperado(double bytes, double segundos, double factor) {
    constexpr double kGB = 1024.0 * 1024.0 * 1024.0;
    if (bytes > limites::kBytesTrabajoMaximos)
        return LimiteSuperado{290, bytes / kGB, limites::kBytesTrabajoMaximos / kGB};
    // The test uses factor times the ceiling, but the result carries the plain ceiling. With a
    // factor of 2, an estimate of 1.5 ceilings passes.
    if (segundos > factor * limites::kSegundosCpuTecho)
        return LimiteSuperado{291, segundos, limites::kSegundosCpuTecho};
    return std::nullopt;
}

}  // namespace

std::pair<QString, QString> cifrasLimite(const LimiteSuperado& l) {
    if (l.mensaje != 290) return {QString::number(l.necesario, 'f', 0), QString::number(l.limite, 'f', 0)};
    // Decimals are added until the printed need reads above the limit. A need of 2.004 against 2
    // would show as "2.0" with one decimal, so it gets three; the search stops at 17.
    int d = 1;
    while (d < 17 && !(QString::number(l.necesario, 'f', d).toDouble() > l.limite)) ++d;
    return {QString::number(l.necesario, 'f', d), QString::number(l.limite, 'f', QLocale::FloatingPointShortest)};
}

Prevision previsionProducto(const std::vector<FilaTexto>& filas, const std::array<std::uint8_t, 28>& banderasAlfa,
                            const std::array<std::uint8_t, 28>& banderasBeta, bool listaBielectronica,
                            int matricesImpresas) {
    coste::FormaProducto forma;
    for (const FilaTexto& f : filas) forma.agrega_funcion(f.ang, valorInicial(f.potencia), valorInicial(f.exponente));
    for (int j = 1; j <= kOrbitales; ++j) {
        const auto k = static_cast<std::size_t>(j);
        // The two spins are tested separately, so an orbital occupied in both enters both lists,
        // unlike in compruebaBase.
        if (banderasAlfa[k] == 1) forma.orbitales_alfa.push_back(forma.orbital_de_codigo(codigoAngular(j)));
        if (banderasBeta[k] == 1) forma.orbitales_beta.push_back(forma.orbital_de_codigo(codigoAngular(j)));
    }
    forma.antisimetrizado = true;
    forma.lista_bielectronica = listaBielectronica;
    forma.matrices_impresas = matricesImpresas;
    const coste::CosteProducto c = coste::coste_producto(forma);
    // The estimated seconds are returned even when no limit is exceeded.
    return {limiteSuperado(c.bytes, c.segundos, coste::kFactorConsejo), c.segundos};
}

Prevision previsionUHF(const std::vector<FilaTexto>& filas, int maxIteraciones) {
    coste_uhf::FormaUHF forma;
    for (const FilaTexto& f : filas) forma.agrega(f.ang, valorInicial(f.potencia), valorInicial(f.exponente));
    const coste_uhf::CosteUHF c = coste_uhf::coste_uhf(forma, maxIteraciones);
    // The same usual-time figure serves the limit test and the returned estimate.
    return {limiteSuperado(c.bytes, c.segundos_habituales, coste_uhf::kFactorConsejo), c.segundos_habituales};
}

}  // namespace quorvex::opciones
