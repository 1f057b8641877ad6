/*
 * Evaluates lists of Slater-type functions over blocks of radii, sharing work between functions
 * with common parameters. Adding a function files it under a group, a power and an exponent, each
 * held once. Evaluation tabulates the powers and exponentials that the wanted groups need, then
 * multiplies them with each group's norm. When recurrence is chosen, the exponentials come from a
 * helper that splits the block's radii into stretches of equal step once and then serves every
 * exponent from that split, so its preparation must come first.
 */
#include "base_radial.h"

namespace quorvex::motor {

namespace {

// Index of x in v, appending it when absent.
template <class T, class Igual>
int indice_de(std::vector<T>& v, const T& x, Igual igual) {
    for (std::size_t i = 0; i < v.size(); ++i)
        if (igual(v[i], x)) return static_cast<int>(i);
    v.push_back(x);
    return static_cast<int>(v.size() - 1);
}

// v[k] = norma pot[k] ex[k] over a block.
void producto_en_bloque(double norma, const double* __restrict pot, const double* __restrict ex, double* __restrict v) {
    for (std::size_t k = 0; k < BaseRadial::kBloque; ++k) v[k] = norma * pot[k] * ex[k];
}

}  // namespace

// Each pass of the loop closes one stretch [inicio, fin), and the next starts at its end. With
// radii 0, 0.5, 1, 1.5, 2.5 the step 0.5 holds over the first four points, which form one stretch,
// and 2.5 is left alone.
void ExponencialesBloque::prepara(const double* r, std::size_t n) {
    m_r = r;
    m_n = n;
    m_num_tramos = m_num_pasos = 0;
    for (std::size_t inicio = 0; inicio < n;) {
        // r[k] - r[k-1] is exact when both are non-negative and r[k] is at most twice r[k-1].
        const auto paso_exacto = [&](std::size_t k) {
            return r[k - 1] >= 0.0 && r[k] >= r[k - 1] && (r[k - 1] == 0.0 || r[k] <= 2.0 * r[k - 1]);
        };
        std::size_t fin = inicio + 1;
        int paso = -1;
        if (fin < n && paso_exacto(fin)) {
            const double d = r[fin] - r[inicio];
            while (fin < n && fin - inicio < kTramoRecurrencia && paso_exacto(fin) && r[fin] - r[fin - 1] == d) ++fin;
            if (fin - inicio >= 3) {
                // Stretches with the same step share one entry, so evalua forms their factor once
                // per exponent.
                std::size_t j = 0;
                while (j < m_num_pasos && m_pasos[j] != d) ++j;
                if (j == m_num_pasos) m_pasos[m_num_pasos++] = d;
                paso = static_cast<int>(j);
            } else {
                // Fewer than two equal steps: the point alone.
                fin = inicio + 1;
            }
        }
        m_tramos[m_num_tramos++] = {inicio, fin, paso};
        inicio = fin;
    }
}

void ExponencialesBloque::evalua(double alfa, double* v) const {
    double factor[kMaxPuntos];
    bool hecho[kMaxPuntos] = {};
    for (std::size_t t = 0; t < m_num_tramos; ++t) {
        const Tramo& x = m_tramos[t];
        // Radii never decrease within a stretch, so its last product is the largest and one test
        // covers all its points. The negated form also sends a negative or NaN alfa to the direct
        // path.
        if (x.paso < 0 || !(alfa >= 0.0 && alfa * m_r[x.fin - 1] <= kLimiteRecurrencia)) {
            exponenciales_directas(alfa, m_r + x.inicio, x.fin - x.inicio, v + x.inicio);
            continue;
        }
        const auto j = static_cast<std::size_t>(x.paso);
        if (!hecho[j]) {
            factor[j] = std::exp(-alfa * m_pasos[j]);
            hecho[j] = true;
        }
        const double f = factor[j];
        double e = std::exp(-alfa * m_r[x.inicio]);
        v[x.inicio] = e;
        for (std::size_t k = x.inicio + 1; k < x.fin; ++k) v[k] = e *= f;
    }
}

// Adding (2, 1, 0.5), (3, 1, 0.5) and (2, 1, 0.5) gives groups 0, 1 and 0, with one power and one
// exponent. Matching is by exact equality, so parameters that differ in the last bit stay apart.
void BaseRadial::agrega(double norma, double pot_r, double alfa) {
    const int potencia = indice_de(m_potencias, Potencia{pot_r, potencia_entera(pot_r)},
                                   [](const Potencia& a, const Potencia& b) { return a.pot_r == b.pot_r; });
    const int exponente = indice_de(m_exponentes, alfa, [](double a, double b) { return a == b; });
    m_grupo.push_back(indice_de(m_grupos, Grupo{norma, potencia, exponente}, [](const Grupo& a, const Grupo& b) {
        return a.norma == b.norma && a.potencia == b.potencia && a.exponente == b.exponente;
    }));
    m_grupo_usado.assign(m_grupos.size(), 1);
    m_potencia_usada.assign(m_potencias.size(), 1);
    m_exponente_usado.assign(m_exponentes.size(), 1);
}

// usados needs an entry for each group. The power and exponent flags are cleared first and then
// set by any wanted group, since one entry can serve several groups and must stay while one of
// them is wanted.
void BaseRadial::solo_grupos(const std::vector<char>& usados) {
    m_potencia_usada.assign(m_potencias.size(), 0);
    m_exponente_usado.assign(m_exponentes.size(), 0);
    for (std::size_t g = 0; g < m_grupos.size(); ++g) {
        m_grupo_usado[g] = usados[g] ? 1 : 0;
        if (!usados[g]) continue;
        m_potencia_usada[static_cast<std::size_t>(m_grupos[g].potencia)] = 1;
        m_exponente_usado[static_cast<std::size_t>(m_grupos[g].exponente)] = 1;
    }
}

// N r^p e^(-a r), the product in that order, as valor_sto forms it; a whole power as
// ((1 r) r) ... r. Each step runs over all the radii, so the points go together.
void BaseRadial::evalua_grupos(const double* radios, double* valores) const {
    forma(radios, valores, m_grupo_usado.data(), m_potencia_usada.data(), m_exponente_usado.data());
}

void BaseRadial::evalua_grupos(const double* radios, double* valores, const std::vector<char>& formar) const {
    // Separate flag vectors leave the choice made by solo_grupos intact for later calls.
    m_potencia_pedida.assign(m_potencias.size(), 0);
    m_exponente_pedido.assign(m_exponentes.size(), 0);
    for (std::size_t g = 0; g < m_grupos.size(); ++g) {
        if (!formar[g]) continue;
        m_potencia_pedida[static_cast<std::size_t>(m_grupos[g].potencia)] = 1;
        m_exponente_pedido[static_cast<std::size_t>(m_grupos[g].exponente)] = 1;
    }
    forma(radios, valores, formar.data(), m_potencia_pedida.data(), m_exponente_pedido.data());
}

void BaseRadial::forma(const double* radios, double* valores, const char* grupos, const char* potencias,
                       const char* exponentes) const {
    // A block without equal steps takes one stretch per radius, so the helper's fixed arrays must
    // hold kBloque entries.
    static_assert(kBloque <= ExponencialesBloque::kMaxPuntos);
    constexpr std::size_t n = kBloque;
    // The radii apart from the outputs, so that each step runs over the points together.
    double r[kBloque];
    for (std::size_t k = 0; k < n; ++k) r[k] = radios[k];
    // These scratch tables belong to the object, so one object takes one call at a time.
    // Unselected rows may hold old values, which no selected group reads because the flags of its
    // power and exponent are set with its own.
    m_valor_potencia.resize(m_potencias.size() * n);
    m_valor_exponente.resize(m_exponentes.size() * n);
    for (std::size_t i = 0; i < m_potencias.size(); ++i) {
        if (!potencias[i]) continue;
        double* __restrict v = &m_valor_potencia[i * n];
        const Potencia& p = m_potencias[i];
        if (p.entera > 0) {
            for (std::size_t k = 0; k < n; ++k) v[k] = r[k];  // 1 r
            for (int e = p.entera; e > 1; --e)
                for (std::size_t k = 0; k < n; ++k) v[k] *= r[k];
        } else if (p.entera == 0) {
            for (std::size_t k = 0; k < n; ++k) v[k] = 1.0;
        } else {
            for (std::size_t k = 0; k < n; ++k) v[k] = std::pow(r[k], p.pot_r);
        }
    }
    ExponencialesBloque recurrencia;
    if (m_exponenciales == Exponenciales::recurrencia) recurrencia.prepara(r, n);
    for (std::size_t i = 0; i < m_exponentes.size(); ++i) {
        if (!exponentes[i]) continue;
        double* v = &m_valor_exponente[i * n];
        if (m_exponenciales == Exponenciales::recurrencia)
            recurrencia.evalua(m_exponentes[i], v);
        else
            exponenciales_directas(m_exponentes[i], r, n, v);
    }
    for (std::size_t g = 0; g < m_grupos.size(); ++g) {
        // A skipped group still keeps its slot, since the offset g n counts all groups.
        if (!grupos[g]) continue;
        const Grupo& x = m_grupos[g];
        producto_en_bloque(x.norma, &m_valor_potencia[static_cast<std::size_t>(x.potencia) * n],
                           &m_valor_exponente[static_cast<std::size_t>(x.exponente) * n], valores + g * n);
    }
}

}  // namespace quorvex::motor
