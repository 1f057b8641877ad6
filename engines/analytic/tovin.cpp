#include "tovin.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "base_radial.h"
#include "cabecera.h"
#include "comun.h"
#include "conversiones.h"
#include "formato.h"
#include "numericos.h"
#include "reserva_registros.h"
#include "tareas.h"
#include "vocabulario.h"

namespace quorvex::motor::tovin {

using namespace analitico;

namespace {

constexpr std::array<std::int16_t, 12> kN{0, 1, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5};

// The formula line of each subshell: the coefficients c_primero .. c_(n-1) it prints, the
// size of the first one from which the wide layout applies, and the two layouts.
struct FormatoFormula {
    int primero;
    double umbral;
    std::string_view estrecho;
    std::string_view ancho;
};

constexpr std::array<FormatoFormula, 12> kFormulas{{
    {},
    {0, 100, "(5X,A2,' ->  ',F7.3,' exp(-',F5.2,'r)')", "(5X,A2,' ->  ',F8.3,' exp(-',F5.2,'r)')"},
    {0, 100, "(5X,A2,' ->   (',F6.3,1X,F8.3,' r) exp(-',F5.2,'r)')",
     "(5X,A2,' ->   (',F8.3,1X,F10.3,' r) exp(-',F5.2,'r)')"},
    {1, 1000, "(5X,A2,' ->  ',F7.3,' r exp(-',F5.2,'r)')", "(5X,A2,' ->  ',F9.3,' r exp(-',F5.2,'r)')"},
    {0, 100, "(5X,A2,' ->   (',F7.3,1X,F9.3,' r +',F9.3,' r**2) exp(-',F5.2,'r)')",
     "(5X,A2,' ->   (',F8.3,1X,F9.3,' r +',F10.3,' r**2) exp(-',F5.2,'r)')"},
    {1, 1000, "(5X,A2,' ->   (',F7.3,' r',F10.3,' r**2) exp(-',F5.2,'r)')",
     "(5X,A2,' ->   (',F9.3,' r',F11.3,' r**2) exp(-',F5.2,'r)')"},
    {2, 1000, "(5X,A2,' ->   ',F7.3,' r**2 * exp(-',F5.2,'r)')", "(5X,A2,' ->   ',F9.3,' r**2 * exp(-',F5.2,'r)')"},
    {0, 100, "(5X,A2,' ->   (',F6.3,1X,F9.3,' r +',F9.3,' r**2',F10.3,' r**3) exp(-',F5.2,'r)')",
     "(5X,A2,' ->   (',F7.3,1X,F9.3,' r +',F9.3,' r**2',F11.3,' r**3) exp(-',F5.2,'r)')"},
    {1, 1000, "(5X,A2,' ->   (',F8.3,' r ',F10.3,' r**2 +',F10.3,' r**3) exp(-',F5.2,'r)')",
     "(5X,A2,' ->   (',F9.3,' r ',F11.3,' r**2 +',F11.3,' r**3) exp(-',F5.2,'r)')"},
    {2, 1000, "(5X,A2,' ->   (',F9.3,' r**2',F10.3,' r**3) exp(-',F5.2,'r)')",
     "(5X,A2,' ->   (',F10.3,' r**2',F11.3,' r**3) exp(-',F5.2,'r)')"},
    {0, 1000, "(5X,A2,' ->   (',F6.2,1X,F8.2,' r +',F8.2,' r**2',F10.2,' r**3 +',F11.1,' r**4) exp(-',F5.2,'r)')",
     "(5X,A2,' ->   (',F7.2,1X,F8.2,' r +',F9.2,' r**2',F11.2,' r**3 +',F12.1,' r**4) exp(-',F5.2,'r)')"},
    {1, 1000, "(5X,A2,' ->   (',F8.3,' r ',F10.3,' r**2 +',F10.3,' r**3',F11.3,' r**4) exp(-',F5.2,'r)')",
     "(5X,A2,' ->   (',F9.3,' r ',F11.3,' r**2 +',F11.3,' r**3',F12.3,' r**4) exp(-',F5.2,'r)')"},
}};

// Whether each coefficient fits the F field the layout gives it (the k-th F takes the k-th).
bool caben(std::string_view layout, const std::vector<double>& coeficientes) {
    std::size_t k = 0;
    for (const detalle::Descriptor& p : detalle::formato(layout).pasos) {
        if (p.paso != detalle::Paso::F || k == coeficientes.size()) continue;
        if (!campoF(coeficientes[k++], p.ancho, p.decimales).cabe) return false;
    }
    return true;
}

// Term j of the polynomial of R(r), c x^j formed as ((c x) x) ... x, when bit j of the mask
// M says its coefficient is not 0: the first such term starts the sum t, the others are
// added to it from the left.
template <unsigned M, int J>
inline void termino(double& t, double c, double x) {
    if constexpr (((M >> J) & 1u) != 0) {
        double v = c;
        for (int k = 0; k < J; ++k) v *= x;
        if constexpr ((M & ((1u << J) - 1u)) != 0) {
            t = t + v;
        } else {
            t = v;
        }
    }
}

constexpr int kBloque = kBloqueMalla;

// suma[b] += peso (x R)^2 at every point of a block, R the polynomial of the terms in the
// mask M times ex[b].
template <unsigned M>
void suma_subcapa(const std::array<double, 5>& c, double peso, const double* __restrict x, const double* __restrict ex,
                  double* __restrict suma) {
    const double c0 = c[0], c1 = c[1], c2 = c[2], c3 = c[3], c4 = c[4];
    for (int b = 0; b < kBloque; ++b) {
        double t = 0;
        termino<M, 0>(t, c0, x[b]);
        termino<M, 1>(t, c1, x[b]);
        termino<M, 2>(t, c2, x[b]);
        termino<M, 3>(t, c3, x[b]);
        termino<M, 4>(t, c4, x[b]);
        const double u = x[b] * (t * ex[b]);
        suma[b] += peso * (u * u);
    }
}

using SumaSubcapa = void (*)(const std::array<double, 5>&, double, const double*, const double*, double*);

template <unsigned... M>
constexpr std::array<SumaSubcapa, sizeof...(M)> tabla_sumas(std::integer_sequence<unsigned, M...>) {
    return {&suma_subcapa<M>...};
}

// suma_subcapa of each mask of non-zero coefficients.
constexpr std::array<SumaSubcapa, 32> kSumaSubcapa = tabla_sumas(std::make_integer_sequence<unsigned, 32>());

// (r R(r))^2 summed over the subshells with their weights, at every grid point. R(r) is the
// polynomial c0 + c1 r + c2 r r + c3 r r r + c4 r r r r, summed from the left, times
// e^(-zeta r); the subshells of one shell share zeta, so each distinct exponential is formed
// once per point. A term whose coefficient is 0 adds +-0, which changes at most the sign of
// a zero sum, and the square drops that: such terms are not formed. A subshell of weight 0
// adds exactly nothing, and neither does a subshell at the points past its
// radio_de_cuadrado_nulo. The points go in blocks: every point's value comes from the same
// operations in the same order as alone.
void distribucion_en_malla(const std::vector<const OrbitalHidrogenoide*>& orbitales, const std::vector<double>& pesos,
                           const double* r, double* f, int n) {
    struct Subcapa {
        const OrbitalHidrogenoide* o;
        double peso;
        std::size_t grupo;  // its distinct exponent
        double radio_nulo;  // from here on it adds +0
    };
    std::vector<double> exponentes;
    std::vector<Subcapa> subcapas;
    for (std::size_t i = 0; i < orbitales.size(); ++i) {
        const OrbitalHidrogenoide* o = orbitales[i];
        std::size_t g = 0;
        while (g < exponentes.size() && exponentes[g] != o->exponente) ++g;
        if (g == exponentes.size()) exponentes.push_back(o->exponente);
        std::vector<TerminoAmplitud> terminos;
        for (int j = 0; j < 5; ++j) terminos.push_back({o->coeficientes[static_cast<std::size_t>(j)], j + 1.0});
        subcapas.push_back({o, pesos[i], g, radio_de_cuadrado_nulo(terminos, o->exponente)});
    }
    std::vector<double> e(exponentes.size() * kBloque);
    std::vector<char> exponente_usado(exponentes.size()), subcapa_usada(subcapas.size());
    // One exp per point: the hydrogen-like tails are flat enough that a recurrence's last
    // bits can make a false extremum there.
    por_bloques(r, f, n, [&](const double* x, double x_menor, double* suma) {
        std::fill(exponente_usado.begin(), exponente_usado.end(), 0);
        for (std::size_t i = 0; i < subcapas.size(); ++i) {
            subcapa_usada[i] = x_menor < subcapas[i].radio_nulo;
            if (subcapa_usada[i]) exponente_usado[subcapas[i].grupo] = 1;
        }
        for (std::size_t g = 0; g < exponentes.size(); ++g) {
            if (!exponente_usado[g]) continue;
            for (int b = 0; b < kBloque; ++b)
                e[g * kBloque + static_cast<std::size_t>(b)] = exp_acotada(-exponentes[g] * x[b]);
        }
        for (std::size_t i = 0; i < subcapas.size(); ++i) {
            if (!subcapa_usada[i]) continue;
            const auto& c = subcapas[i].o->coeficientes;
            unsigned mascara = 0;
            for (unsigned j = 0; j < 5; ++j)
                if (c[j] != 0) mascara |= 1u << j;
            if (mascara == 0) continue;
            kSumaSubcapa[mascara](c, subcapas[i].peso, x, &e[subcapas[i].grupo * kBloque], suma);
        }
    });
}

void escribir_seccion_a(const EstadoTovin& e, Arrastre& arrastre) {
    const DatosEntrada& d = e.datos;
    escribir(kUnidadRes, "(5X,A,A2,F9.2,A7,F10.2,A4)",
             {d.textos(1209), "= ", ensanchable(e.energia_total), " u.a. (", ensanchable(e.energia_total_ev), " eV)"});
    LINEA(1, kUnidadRes);
    CARACTER(78, kUnidadRes, 3);
    LINEA(1, kUnidadRes);

    PorSubcapa<FilaEnergia> filas{};
    for (int i = 1; i <= 11; ++i) {
        filas[i] = {e.radio_orbital[i] * e.factor_unidad, e.energia_orbital[i], e.energia_ev[i], e.energia_cm[i]};
    }
    escribir_tablas_energia(d, filas);
    escribir_encabezado_formulas(d, arrastre);
    for (int i = 1; i <= 11; ++i) {
        if (d.ocupacion[i] != 0) FUNH(e, static_cast<std::int16_t>(i));
    }
    LINEA(1, kUnidadRes);
    CARACTER(78, kUnidadRes, 3);
    LINEA(1, kUnidadRes);
}

void escribir_seccion_b(const EstadoTovin& e, std::int16_t s) {
    const DatosEntrada& d = e.datos;
    const double z = d.carga_nuclear;
    const double n = e.orbital(s).n;
    const double energia = -(z / n) * (z / n) * 0.5;
    LINEA(1, kUnidadRes);
    if (d.ocupacion[s] == 0) escribir(kUnidadRes, "(5X,A,/,/)", {d.textos(1213)});
    escribir(kUnidadRes, "(5X,A,A1,/)", {d.textos(1214), ":"});
    escribir(kUnidadRes, "(5X,A2,A6,F9.3,A7,F10.3,A6,E12.6,A5)",
             {etiqueta_subcapa(s), " ->   ", ensanchable(energia), " u.a. =", ensanchable(energia * kHartreeEv),
              " eV = ", energia * kHartreeCm, " cm-1"});
    escribir(kUnidadRes, "(/,5X,A,A1)", {d.textos(1215), ":"});
    FUNH(e, s);
    LINEA(1, kUnidadRes);
    CARACTER(78, kUnidadRes, 3);
    LINEA(1, kUnidadRes);
}

void escribir_seccion_c(const EstadoTovin& e, const Arrastre& arrastre) {
    const DatosEntrada& d = e.datos;
    ParametrosAnalisis p{20000, e.factor_unidad, d.carga_nuclear, d.num_electrones};
    // One subshell of weight 1 for a subshell task, else the occupied ones.
    std::vector<const OrbitalHidrogenoide*> orbitales;
    std::vector<double> pesos;
    if (arrastre.codigo_tarea == kTareaEnergiaSubcapa) {
        p.electrones = 1;
        orbitales.push_back(&e.orbital(arrastre.subcapa));
        pesos.push_back(1.0);
    } else {
        for (int i = 1; i <= 11; ++i) {
            if (d.ocupacion[i] == 0) continue;
            orbitales.push_back(&e.orbital(i));
            pesos.push_back(d.ocupacion[i]);
        }
    }
    const AnalisisRadial a =
        ANADEFUN(p, [&](const double* r, double* f, int n) { distribucion_en_malla(orbitales, pesos, r, f, n); });
    escribir_analisis(d, a, radios_atomo(d, e.radio_orbital, e.energia_orbital));
}

void escribir_seccion_d(const EstadoTovin& e, const Arrastre& arrastre) {
    escribir_cabecera_dib(e.datos, arrastre, e.etiqueta_metodo, intercambio::kMetodoIND);
    constexpr std::string_view kFormato = "(4(F15.7,','),F15.7)";
    for (int i = 1; i <= 11; ++i) {
        const OrbitalHidrogenoide& o = e.orbital(i);
        std::vector<Elemento> valores;
        for (double c : o.coeficientes) valores.emplace_back(valor_dib(c));
        escribir(kUnidadDib, kFormato, valores);
        valores.assign(5, valor_dib(o.exponente));
        escribir(kUnidadDib, kFormato, valores);
        valores.clear();
        for (double p : o.potencias) valores.emplace_back(valor_dib(p));
        escribir(kUnidadDib, kFormato, valores);
        escribir_lista(kUnidadDib, {e.datos.ocupacion[i]});
    }
    cerrar(kUnidadDib);
}

}  // namespace

void MEMORIA(EstadoTovin& e) { reservar_registros(e.orbital_hidrogenoide, e.num_subcapas); }

void DATOS(EstadoTovin& e) {
    e.factor_unidad = factor_longitud(e.datos.unidades);
    MEMORIA(e);
    // Hydrogen-like radial functions before normalisation, a = Z per unit of length.
    const double a = e.datos.carga_nuclear / e.factor_unidad;
    const double a2 = std::pow(a, 2);
    const double a3 = std::pow(a, 3);
    const double a4 = std::pow(a, 4);
    const std::array<std::array<double, 5>, 12> kCoeficientes{{
        {},
        {1, 0, 0, 0, 0},
        {1, -a / 2.0, 0, 0, 0},
        {0, a, 0, 0, 0},
        {1, -2.0 * a / 3.0, 2.0 * a2 / 27.0, 0, 0},
        {0, a, -a2 / 6.0, 0, 0},
        {0, 0, a2, 0, 0},
        {1, -3.0 * a / 4.0, a2 / 8.0, -a3 / 192.0, 0},
        {0, a, -a2 / 4.0, a3 / 80.0, 0},
        {0, 0, a2, -a3 / 12.0, 0},
        {1, -4.0 * a / 5.0, 4.0 * a2 / 25.0, -4.0 * a3 / 375.0, 2.0 * a4 / 9375.0},
        {0, a, -3.0 * a2 / 10.0, 3.0 * a3 / 125.0, -a4 / 1875.0},
    }};
    for (int i = 1; i <= 11; ++i) {
        OrbitalHidrogenoide& o = e.orbital_hidrogenoide[static_cast<std::size_t>(i - 1)];
        o.indice = i;
        o.etiqueta = std::string(etiqueta_subcapa(i));
        o.n = kN[static_cast<std::size_t>(i)];
        o.potencias = {0, 1, 2, 3, 4};
        o.coeficientes = kCoeficientes[static_cast<std::size_t>(i)];
        o.exponente = a / o.n;
    }
    RNORM(e);
}

void RNORM(EstadoTovin& e) {
    for (int i = 1; i <= 11; ++i) {
        OrbitalHidrogenoide& o = e.orbital_hidrogenoide[static_cast<std::size_t>(i - 1)];
        double s = 0;
        for (int j = 0; j < 5; ++j) {
            for (int k = 0; k < 5; ++k) {
                const double p = o.potencias[j] + o.potencias[k] + 3.0;
                s += o.coeficientes[j] * o.coeficientes[k] * GAMMA(p) / std::pow(2.0 * o.exponente, p);
            }
        }
        e.norma_orbital[i] = 1.0 / std::sqrt(s);
        for (double& c : o.coeficientes) c *= e.norma_orbital[i];
    }
}

void calcular_energias(EstadoTovin& e) {
    const double z = e.datos.carga_nuclear;
    e.energia_total = 0;
    for (int i = 1; i <= 11; ++i) {
        const double n = e.orbital(i).n;
        e.energia_orbital[i] = -(z / n) * (z / n) * 0.5;
        e.radio_orbital[i] = n * n / z;
        e.energia_ev[i] = e.energia_orbital[i] * kHartreeEv;
        e.energia_cm[i] = e.energia_orbital[i] * kHartreeCm;
        e.energia_total += e.datos.ocupacion[i] * e.energia_orbital[i];
    }
    e.energia_total_ev = e.energia_total * 27.212;
}

void FUNH(const EstadoTovin& e, std::int16_t i) {
    LINEA(1, kUnidadRes);
    if (i < 1 || i > 11) return;
    const OrbitalHidrogenoide& o = e.orbital(i);
    const FormatoFormula& f = kFormulas[static_cast<std::size_t>(i)];
    std::vector<double> coeficientes;
    for (int j = f.primero; j < o.n; ++j) coeficientes.push_back(o.coeficientes[static_cast<std::size_t>(j)]);
    // The wide layout from its threshold or when any coefficient overflows the narrow one;
    // a field that still cannot hold its value is widened.
    const bool ancho = coeficientes.front() >= f.umbral || !caben(f.estrecho, coeficientes);
    std::vector<Elemento> items{etiqueta_subcapa(i)};
    for (double c : coeficientes) items.emplace_back(RealF{c, true});
    items.emplace_back(RealF{o.exponente, true});
    escribir(kUnidadRes, ancho ? f.ancho : f.estrecho, items);
}

void ejecutar_tovin(Arrastre& arrastre) {
    EstadoTovin e;
    iniciar_corrida(e.datos, arrastre, kLectorTovin);
    DATOS(e);
    e.etiqueta_metodo = "TOVIN.";
    calcular_energias(e);

    const std::int16_t codigo = arrastre.codigo_tarea;
    if (tarea_de_atomo(codigo)) escribir_seccion_a(e, arrastre);
    if (tarea_de_subcapa(codigo)) escribir_seccion_b(e, arrastre.subcapa);
    if (tarea_de_energia(codigo)) escribir_seccion_c(e, arrastre);
    if (!tarea_de_energia(codigo)) escribir_seccion_d(e, arrastre);
    terminar_resultados();
}

}  // namespace quorvex::motor::tovin
