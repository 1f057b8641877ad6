#include "densidad_orbitales.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>

#include "numericos.h"
#include "vector_doble.h"

namespace quorvex::motor {

namespace {

// An orbital as the list of its non-zero terms: (group of the function, coefficient).
using Terminos = std::vector<std::pair<int, double>>;

// The orbitals of both spins as their distinct term lists.
struct OrbitalesDistintos {
    std::vector<Terminos> distintos;
    std::vector<int> suma;     // the distinct list of each orbital, alpha then beta
    std::vector<char> usados;  // the groups some term names
    bool finitos = true;       // every coefficient
    int elegido = -1;          // the distinct list of the chosen orbital
};

OrbitalesDistintos orbitales_distintos(const BaseRadial& base, ColumnasOrbitales alfa, ColumnasOrbitales beta,
                                       OrbitalElegido elegido) {
    const int n = static_cast<int>(base.size());
    OrbitalesDistintos o;
    o.usados.assign(base.num_grupos(), 0);
    for (int espin = 0; espin < 2; ++espin) {
        const ColumnasOrbitales& col = espin == 0 ? alfa : beta;
        for (int j = 0; j < col.num; ++j) {
            Terminos t;
            for (int mu = 0; mu < n; ++mu) {
                const double c = col.c[pos_col(mu + 1, j + 1, col.ld)];
                if (c == 0.0) continue;
                t.emplace_back(base.grupo(static_cast<std::size_t>(mu)), c);
                o.usados[static_cast<std::size_t>(t.back().first)] = 1;
                o.finitos = o.finitos && std::isfinite(c);
            }
            std::size_t d = 0;
            while (d < o.distintos.size() && o.distintos[d] != t) ++d;
            if (d == o.distintos.size()) o.distintos.push_back(std::move(t));
            o.suma.push_back(static_cast<int>(d));
            if (espin == elegido.espin && j == elegido.indice) o.elegido = static_cast<int>(d);
        }
    }
    return o;
}

constexpr std::size_t kBloque = BaseRadial::kBloque;

// What the sums of one block start from: the radii (the last block filled up with radii past
// the grid, whose values are dropped), the group values at them, and which groups' terms the
// sums pass over (0 at every point of the block, or, in the fast sums, left unformed).
struct BloqueRadial {
    double radio[kBloque];
    const double* grupo;  // [g kBloque + b]
    const char* nulo;     // [g]
};

// The smallest |x| over [bajo, alto]: 0 when the interval holds 0 or is not a number's.
double menor_absoluto(double bajo, double alto) { return bajo > 0.0 ? bajo : alto < 0.0 ? -alto : 0.0; }

// The groups the fast sums leave unformed in a block, passing over their terms.
//
// Adding a to a running sum s gives s back, bit for bit, when |a| < 2^-55 |s|: s + a then
// lies nearer s than half the spacing of the doubles on either side of s. A group may go
// unformed when every term of it, in every orbital, is provably that small against the sum
// it joins; terms before an orbital's first kept term add up to a sum that the kept term
// absorbs in the same way. The sums are bounded by the extremes of the formed terms over the
// block, widened by the roundings of a sum of that many terms.
//
// Past its peak (a r > p + 1), |N r^p e^(-a r)| falls faster than e^(-(a - p/r_c) r) from
// any r_c on: its value at the last point r_c of the last block where it was formed, times
// e^(-(a - p/r_c)(r0 - r_c)), bounds it over a later block from r0 on (taken twice over, for
// the roundings of the formed values). A group is tried unformed when the block before
// showed its terms 2^8 times smaller than needed; one that fails the check of its block is
// formed after all. Coefficients or values that are not finite turn the omissions off.
class Omisiones {
public:
    Omisiones(const BaseRadial& base, const OrbitalesDistintos& o)
        : m_base(base), m_n(base.num_grupos()), m_activas(o.finitos), m_finitos(o.finitos), m_formar(m_n),
          m_omitido(m_n), m_nulo(m_n), m_candidato(m_n), m_falla(m_n), m_plan(m_n), m_minimo(m_n), m_maximo(m_n),
          m_cota(m_n), m_cota_plan(m_n), m_radio_c(m_n), m_valor_c(m_n), m_caida(m_n), m_usado(o.usados),
          m_mayor(o.distintos.size()), m_espera(m_n, 0), m_pausa(m_n, 1), m_cae_desde(m_n) {
        for (std::size_t g = 0; g < m_n; ++g) {
            const double p = base.potencia_grupo(g), a = base.exponente_grupo(g);
            // a r > p + 1 beyond it (checked again as a product where it bounds a value)
            m_cae_desde[g] =
                a > 0.0 ? (std::max(p, 0.0) + 1.0) / a * (1 + 1e-12) : std::numeric_limits<double>::infinity();
        }
        // The terms of the orbitals one after another, and for each group its terms.
        std::vector<std::vector<std::pair<std::size_t, double>>> de_grupo(m_n);
        for (std::size_t d = 0; d < o.distintos.size(); ++d) {
            m_primero.push_back(m_termino.size());
            for (const auto& [g, c] : o.distintos[d]) {
                m_termino.push_back({static_cast<std::size_t>(g), c, std::fabs(c)});
                de_grupo[static_cast<std::size_t>(g)].emplace_back(d, std::fabs(c));
            }
        }
        m_primero.push_back(m_termino.size());
        for (std::size_t g = 0; g < m_n; ++g) {
            m_primero_de_grupo.push_back(m_de_grupo.size());
            m_de_grupo.insert(m_de_grupo.end(), de_grupo[g].begin(), de_grupo[g].end());
        }
        m_primero_de_grupo.push_back(m_de_grupo.size());
    }

    // The groups to form in the block whose first radius is r0, and the bounds of the others.
    const std::vector<char>& a_formar(double r0) {
        m_hay_omitidos = false;
        for (std::size_t g = 0; g < m_n; ++g) {
            const bool omite = m_activas && m_usado[g] && m_candidato[g];
            if (omite) m_cota[g] = 2.0 * m_valor_c[g] * std::exp(-m_caida[g] * (r0 - m_radio_c[g])) + kMinimo;
            m_omitido[g] = omite;
            m_hay_omitidos = m_hay_omitidos || omite;
            m_formar[g] = m_usado[g] && !omite;
            m_nulo[g] = 0;
        }
        m_mayores = false;
        return m_formar;
    }

    // Records the groups just formed in the block of radii radio[0..nb) (then radio[0] again):
    // bounds of their values over it, and whether they are 0 at every point. Past its peak a
    // group's values fall along the block: its first and last values, widened by far more
    // than the roundings of the formed values (a few hundred half-ulps at most), bound them
    // all; elsewhere the values are scanned.
    void formados(const std::vector<char>& grupos, const double* valores, const double* radio, std::size_t nb) {
        for (std::size_t g = 0; g < m_n; ++g) {
            if (!grupos[g]) continue;
            m_omitido[g] = 0;
            m_nulo[g] = 0;
            const double* v = valores + g * kBloque;
            const double primero = v[0], ultimo = v[nb - 1];
            if (m_cae_desde[g] < radio[0] && primero <= 1e300 && ultimo >= 1e-290 && primero >= ultimo) {
                m_minimo[g] = ultimo * (1 - 1e-11);
                m_maximo[g] = primero * (1 + 1e-11);
                continue;
            }
            Doble2 menor = carga2(v), mayor = menor, finito = menor - menor;
            for (std::size_t b = 2; b < kBloque; b += 2) {
                const Doble2 x = carga2(v + b);
                menor = x < menor ? x : menor;
                mayor = x > mayor ? x : mayor;
                finito += x - x;  // NaN once a value is not finite
            }
            m_minimo[g] = std::min(menor[0], menor[1]);
            m_maximo[g] = std::max(mayor[0], mayor[1]);
            if (!(finito[0] == 0.0 && finito[1] == 0.0)) m_activas = false;
            m_nulo[g] = m_finitos && m_minimo[g] == 0.0 && m_maximo[g] == 0.0;
        }
        m_mayores = false;
    }

    // Checks the block's unformed groups against the formed ones; true when some must be
    // formed after all (those with faltan[g]).
    bool faltan(std::vector<char>& faltan) {
        if (!m_hay_omitidos) return false;
        faltan.assign(m_n, 0);
        if (m_activas) recorre(m_omitido.data(), m_cota.data());
        bool hay = false;
        for (std::size_t g = 0; g < m_n; ++g) {
            if (m_omitido[g] && (!m_activas || m_falla[g])) {
                faltan[g] = 1;
                hay = true;
                espera(g);
            }
        }
        m_hay_omitidos = false;
        for (std::size_t g = 0; g < m_n; ++g) m_hay_omitidos = m_hay_omitidos || (m_omitido[g] && !faltan[g]);
        return hay;
    }

    // After the block (its last point radio[nb - 1]): the bounds of the groups formed in it,
    // and the groups to try unformed in the next one. A group that failed a check waits some
    // blocks before it is tried again, twice as many after each further failure.
    void planea(const double* radio, std::size_t nb, const double* valores) {
        if (!m_activas) return;
        const double r = radio[nb - 1];
        bool nuevos = false;
        for (std::size_t g = 0; g < m_n; ++g) {
            m_plan[g] = m_omitido[g];
            m_cota_plan[g] = m_cota[g];
            if (!m_usado[g] || m_omitido[g]) continue;  // only the groups formed in the block
            if (m_espera[g] > 0) {
                --m_espera[g];
                continue;
            }
            const double p = m_base.potencia_grupo(g), a = m_base.exponente_grupo(g);
            const double v = std::fabs(valores[g * kBloque + nb - 1]);
            if (!(a > 0.0 && a * r > std::max(p, 0.0) + 1.0 && std::isfinite(v))) continue;
            m_radio_c[g] = r;
            m_valor_c[g] = v;
            m_caida[g] = a - std::max(p, 0.0) / r;
            m_cota_plan[g] = 0x1p8 * (2.0 * v) + kMinimo;
            // Tried only where each of its terms is that small against the largest term of
            // its orbital.
            if (!m_mayores) recorre(m_omitido.data(), m_cota.data());
            bool pequeno = true;
            for (std::size_t k = m_primero_de_grupo[g]; pequeno && k < m_primero_de_grupo[g + 1]; ++k)
                pequeno = m_de_grupo[k].second * m_cota_plan[g] < kAbsorbe * m_mayor[m_de_grupo[k].first];
            m_plan[g] = pequeno;
            nuevos = nuevos || pequeno;
        }
        // Then those that fail the check are dropped until none does (dropping one only widens
        // the others' bounds).
        for (bool cambia = nuevos; cambia;) {
            recorre(m_plan.data(), m_cota_plan.data());
            cambia = false;
            for (std::size_t g = 0; g < m_n; ++g) {
                if (m_falla[g] && m_plan[g] && !m_omitido[g]) {
                    m_plan[g] = 0;
                    espera(g);
                    cambia = true;
                }
            }
        }
        m_candidato.swap(m_plan);
    }

    // The groups whose terms the block's sums pass over.
    bool pasa_por_alto(std::size_t g) const { return m_omitido[g] || m_nulo[g]; }

private:
    static constexpr double kMinimo = 1e-300;  // above the roundings of subnormal values
    static constexpr int kEsperaMaxima = 64;

    void espera(std::size_t g) {
        m_espera[g] = m_pausa[g];
        m_pausa[g] = std::min(kEsperaMaxima, 2 * m_pausa[g]);
    }

    static constexpr double kAbsorbe = 0x1p-56;  // |a| below this times |s|: s + a = s

    // falla[g] = 1 for the unformed groups (omitido[g], bound cota[g] of their values) some
    // term of which the bounds do not show absorbed; mayor[d] = the largest smallest size of
    // a formed term of orbital d over the block.
    void recorre(const char* omitido, const double* cota) {
        std::fill(m_falla.begin(), m_falla.end(), 0);
        for (std::size_t d = 0; d + 1 < m_primero.size(); ++d) {
            const Termino* t = m_termino.data() + m_primero[d];
            const std::size_t n = m_primero[d + 1] - m_primero[d];
            double bajo = 0.0, alto = 0.0, tamano = 0.0, pendiente = 0.0, mayor = 0.0;
            // What an unformed term after a kept one must stay below: kAbsorbe times the
            // smallest size of the sum so far (-1 until worked out); before the first kept
            // term such terms add up apart.
            double umbral = -1.0;
            int sumados = 0;
            const auto prefijo_falla = [&](std::size_t fin) {
                for (std::size_t i = 0; i < fin; ++i)
                    if (omitido[t[i].grupo]) m_falla[t[i].grupo] = 1;
            };
            for (std::size_t i = 0; i < n; ++i) {
                const std::size_t g = t[i].grupo;
                if (omitido[g]) {
                    const double a = t[i].absoluto * cota[g];
                    if (sumados == 0) {
                        pendiente += a;
                        continue;
                    }
                    if (umbral < 0.0) {
                        // The sum as formed lies within the roundings of a sum of that many
                        // terms of the bounds.
                        const double e = tamano * (sumados + 2) * 0x1p-52 + kMinimo;
                        umbral = kAbsorbe * menor_absoluto(bajo - e, alto + e);
                    }
                    if (!(a < umbral)) m_falla[g] = 1;
                    continue;
                }
                if (m_nulo[g]) continue;
                const double c = t[i].c;
                const double x = c * m_minimo[g], y = c * m_maximo[g];
                const double tb = std::min(x, y), ta = std::max(x, y);
                const double menor = menor_absoluto(tb, ta);
                if (sumados == 0 && pendiente > 0.0 && !(pendiente * (1 + 0x1p-40) < kAbsorbe * menor))
                    prefijo_falla(i);
                mayor = std::max(mayor, menor);
                bajo += tb;
                alto += ta;
                tamano += std::max(std::fabs(tb), std::fabs(ta));
                ++sumados;
                umbral = -1.0;
            }
            if (sumados == 0 && pendiente > 0.0) prefijo_falla(n);
            m_mayor[d] = mayor;
        }
        m_mayores = true;
    }

    struct Termino {
        std::size_t grupo;
        double c, absoluto;
    };
    const BaseRadial& m_base;
    const std::size_t m_n;
    bool m_activas, m_finitos, m_hay_omitidos = false, m_mayores = false;
    std::vector<char> m_formar, m_omitido, m_nulo, m_candidato, m_falla, m_plan;
    std::vector<double> m_minimo, m_maximo;             // of the values formed in the block
    std::vector<double> m_cota, m_cota_plan;            // of the unformed values, doubled: in the block, next
    std::vector<double> m_radio_c, m_valor_c, m_caida;  // r_c, |value| there, a - p/r_c
    const std::vector<char>& m_usado;
    std::vector<double> m_mayor;         // [d]
    std::vector<int> m_espera, m_pausa;  // blocks to wait, and after the next failure
    std::vector<double> m_cae_desde;     // radius past which a group falls
    std::vector<Termino> m_termino;      // of orbital d from m_primero[d]
    std::vector<std::size_t> m_primero;
    std::vector<std::pair<std::size_t, double>> m_de_grupo;  // (d, |c|) of group g from m_primero_de_grupo[g]
    std::vector<std::size_t> m_primero_de_grupo;
};

// P and Q block by block; `cuadrados` fills cuadrado[d kBloque + b] = (r phi_d)² and
// densidad[b] = sum over the orbitals of those squares for one block. With `omite`, groups
// whose terms every sum absorbs are left unformed (Omisiones).
template <class Cuadrados>
void por_bloques(const BaseRadial& base, const MallaRadial& m, const OrbitalesDistintos& o, std::vector<double>& p,
                 std::vector<double>* q, bool omite, GastoDensidad* gasto, Cuadrados cuadrados) {
    const auto cuenta = [gasto](const std::vector<char>& grupos) {
        if (gasto != nullptr) gasto->grupos += std::count(grupos.begin(), grupos.end(), 1);
    };
    BaseRadial funciones = base;
    funciones.solo_grupos(o.usados);
    const auto puntos = static_cast<std::size_t>(m.puntos());
    const std::size_t ng = base.num_grupos();
    // Every point is written below, block by block: the vectors are not cleared first.
    p.clear();
    p.reserve(puntos);
    const bool con_q = q != nullptr && o.elegido >= 0;
    if (q != nullptr) {
        q->clear();
        if (con_q) {
            q->reserve(puntos);
        } else {
            q->assign(puntos, 0.0);
        }
    }
    const auto grupo = std::make_unique_for_overwrite<double[]>(ng * kBloque);
    const auto cuadrado = std::make_unique_for_overwrite<double[]>(o.distintos.size() * kBloque);
    std::vector<char> nulo(ng), faltan;
    Omisiones omisiones(funciones, o);
    for (std::size_t inicio = 0; inicio < puntos; inicio += kBloque) {
        const std::size_t nb = std::min(kBloque, puntos - inicio);
        BloqueRadial x{{}, grupo.get(), nulo.data()};
        for (std::size_t b = 0; b < kBloque; ++b) x.radio[b] = b < nb ? m.r[inicio + b] : m.r[inicio];
        if (omite) {
            const std::vector<char>& formar = omisiones.a_formar(x.radio[0]);
            funciones.evalua_grupos(x.radio, grupo.get(), formar);
            cuenta(formar);
            omisiones.formados(formar, grupo.get(), x.radio, nb);
            while (omisiones.faltan(faltan)) {
                funciones.evalua_grupos(x.radio, grupo.get(), faltan);
                cuenta(faltan);
                omisiones.formados(faltan, grupo.get(), x.radio, nb);
            }
            omisiones.planea(x.radio, nb, grupo.get());
            for (std::size_t g = 0; g < ng; ++g) nulo[g] = omisiones.pasa_por_alto(g);
        } else {
            funciones.evalua_grupos(x.radio, grupo.get());
            cuenta(o.usados);
            // A function that is 0 at every point of the block (its exponential underflowed)
            // adds c 0 = +-0 to each sum: the sum keeps its value, or at most the sign of a
            // zero, which the square drops. Its terms are passed over (not with an infinite c).
            for (std::size_t g = 0; g < ng; ++g) {
                bool cero = o.finitos && o.usados[g];
                const double* v = &grupo[g * kBloque];
                for (std::size_t b = 0; cero && b < kBloque; ++b) cero = v[b] == 0.0;
                nulo[g] = cero;
            }
        }
        if (gasto != nullptr)
            for (const Terminos& t : o.distintos)
                for (const auto& [g, c] : t) gasto->terminos += !nulo[static_cast<std::size_t>(g)];
        double densidad[kBloque];
        cuadrados(x, cuadrado.get(), densidad);
        p.insert(p.end(), densidad, densidad + nb);
        if (con_q) {
            const double* cd = &cuadrado[static_cast<std::size_t>(o.elegido) * kBloque];
            q->insert(q->end(), cd, cd + nb);
        }
    }
}

// Points whose sums one pass of densidad_orbitales holds in registers: eight pairs, each pair
// in a variable of its own so that it stays in its register across the terms.
constexpr std::size_t kTramo = 16;

// The eight pairs of a pass.
struct Pares {
    Doble2 x0, x1, x2, x3, x4, x5, x6, x7;
};

// The sums of kTramo points from point b0 of a block: each orbital's phi over its terms
// (`terminos` with the group values' addresses, the block's null groups left out), and the
// squares added in the orbitals' order.
void tramo_de_sumas(const BloqueRadial& x, std::size_t b0, const OrbitalesDistintos& o,
                    const std::vector<std::pair<const double*, double>>& terminos,
                    const std::vector<std::size_t>& primer_termino, double* cuadrado, double* densidad) {
    const double* r = x.radio + b0;
    for (std::size_t d = 0; d < o.distintos.size(); ++d) {
        // The sums start from the first term: 0 + x is x but for the sign of a zero, which
        // stays only while every term is a zero, and the square drops.
        Pares p{};
        std::size_t t = primer_termino[d];
        if (t < primer_termino[d + 1]) {
            const double* v = terminos[t].first + b0;
            const Doble2 c = doble2(terminos[t].second);
            p = {c * carga2(v),     c * carga2(v + 2),  c * carga2(v + 4),  c * carga2(v + 6),
                 c * carga2(v + 8), c * carga2(v + 10), c * carga2(v + 12), c * carga2(v + 14)};
            ++t;
        }
        for (; t < primer_termino[d + 1]; ++t) {
            const double* v = terminos[t].first + b0;
            const Doble2 c = doble2(terminos[t].second);
            p.x0 += c * carga2(v);
            p.x1 += c * carga2(v + 2);
            p.x2 += c * carga2(v + 4);
            p.x3 += c * carga2(v + 6);
            p.x4 += c * carga2(v + 8);
            p.x5 += c * carga2(v + 10);
            p.x6 += c * carga2(v + 12);
            p.x7 += c * carga2(v + 14);
        }
        double* cd = cuadrado + d * kBloque + b0;
        const auto cuadrado_de = [&](std::size_t k, Doble2 phi) {
            const Doble2 rr = carga2(r + k) * phi;
            guarda2(cd + k, rr * rr);
        };
        cuadrado_de(0, p.x0);
        cuadrado_de(2, p.x1);
        cuadrado_de(4, p.x2);
        cuadrado_de(6, p.x3);
        cuadrado_de(8, p.x4);
        cuadrado_de(10, p.x5);
        cuadrado_de(12, p.x6);
        cuadrado_de(14, p.x7);
    }
    Pares s{};
    for (const int d : o.suma) {
        const double* cd = cuadrado + static_cast<std::size_t>(d) * kBloque + b0;
        s.x0 += carga2(cd);
        s.x1 += carga2(cd + 2);
        s.x2 += carga2(cd + 4);
        s.x3 += carga2(cd + 6);
        s.x4 += carga2(cd + 8);
        s.x5 += carga2(cd + 10);
        s.x6 += carga2(cd + 12);
        s.x7 += carga2(cd + 14);
    }
    const Doble2 sumas[] = {s.x0, s.x1, s.x2, s.x3, s.x4, s.x5, s.x6, s.x7};
    for (std::size_t k = 0; k < 8; ++k) guarda2(densidad + b0 + 2 * k, sumas[k]);
}

}  // namespace

// Each point's sums run in the reference's order; the points go kTramo at a time through all
// the terms of an orbital, so that the partial sums stay in registers.
void densidad_orbitales(const BaseRadial& base, const MallaRadial& m, ColumnasOrbitales alfa, ColumnasOrbitales beta,
                        std::vector<double>& p, OrbitalElegido elegido, std::vector<double>* q, GastoDensidad* gasto) {
    static_assert(kBloque % kTramo == 0);
    const OrbitalesDistintos o = orbitales_distintos(base, alfa, beta, elegido);
    std::vector<std::pair<const double*, double>> terminos;
    std::vector<std::size_t> primer_termino;
    por_bloques(base, m, o, p, q, true, gasto, [&](const BloqueRadial& x, double* cuadrado, double* densidad) {
        terminos.clear();
        primer_termino.clear();
        for (const Terminos& t : o.distintos) {
            primer_termino.push_back(terminos.size());
            for (const auto& [g, c] : t) {
                if (x.nulo[static_cast<std::size_t>(g)]) continue;
                terminos.emplace_back(x.grupo + static_cast<std::size_t>(g) * kBloque, c);
            }
        }
        primer_termino.push_back(terminos.size());
        for (std::size_t b0 = 0; b0 < kBloque; b0 += kTramo)
            tramo_de_sumas(x, b0, o, terminos, primer_termino, cuadrado, densidad);
    });
}

void densidad_orbitales_referencia(const BaseRadial& base, const MallaRadial& m, ColumnasOrbitales alfa,
                                   ColumnasOrbitales beta, std::vector<double>& p, OrbitalElegido elegido,
                                   std::vector<double>* q, GastoDensidad* gasto) {
    const OrbitalesDistintos o = orbitales_distintos(base, alfa, beta, elegido);
    por_bloques(base, m, o, p, q, false, gasto, [&](const BloqueRadial& x, double* cuadrado, double* densidad) {
        for (std::size_t d = 0; d < o.distintos.size(); ++d) {
            double phi[kBloque] = {};
            for (const auto& [g, c] : o.distintos[d]) {
                if (x.nulo[static_cast<std::size_t>(g)]) continue;
                const double* v = x.grupo + static_cast<std::size_t>(g) * kBloque;
                for (std::size_t b = 0; b < kBloque; ++b) phi[b] += c * v[b];
            }
            double* cd = cuadrado + d * kBloque;
            for (std::size_t b = 0; b < kBloque; ++b) {
                const double rr = x.radio[b] * phi[b];
                cd[b] = rr * rr;
            }
        }
        for (std::size_t b = 0; b < kBloque; ++b) densidad[b] = 0.0;
        for (const int d : o.suma) {
            const double* cd = cuadrado + static_cast<std::size_t>(d) * kBloque;
            for (std::size_t b = 0; b < kBloque; ++b) densidad[b] += cd[b];
        }
    });
}

}  // namespace quorvex::motor
