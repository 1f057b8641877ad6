#pragma once

// Values of Slater-type radial functions N r^p e^(-a r) on the analysis grids and in the
// orbital-radius scans: the same product in the same order everywhere, whole powers formed
// by repeated multiplication, and on a grid each distinct (N, p, a) evaluated once per point.

#include <cmath>
#include <cstddef>
#include <vector>

namespace quorvex::motor {

// p as a whole power from 0 to 16, or -1.
inline int potencia_entera(double p) {
    return p >= 0 && p <= 16 && p == static_cast<int>(p) ? static_cast<int>(p) : -1;
}

// r^p: by repeated multiplication for a whole p from 0 to 16 (entera = potencia_entera(p)),
// ((1 r) r) ... r, whose first product 1 r is r itself; else std::pow.
inline double potencia_radial(double r, double p, int entera) {
    if (entera > 0) {
        double x = r;
        for (int k = entera; k > 1; --k) x *= r;
        return x;
    }
    if (entera == 0) return 1.0;
    return std::pow(r, p);
}
inline double potencia_radial(double r, double p) { return potencia_radial(r, p, potencia_entera(p)); }

// e^x, with 0 straight away below -746, where the value is 0 however it is computed and the
// library's underflow path is slow.
inline double exp_acotada(double x) { return x < -746.0 ? 0.0 : std::exp(x); }

// e^(-a r) over the radii of a block of a grid (radii that go up in equal steps), formed by
// recurrence: on a stretch where every r[k] - r[k-1] is the same step d, exactly, each value
// is the one before times e^(-a d), e^(-a (r + d)) = e^(-a r) e^(-a d), with a fresh exp at
// the stretch's first point. A stretch ends where the step changes (a binade's end, the
// filling past a grid's end) and after kTramoRecurrencia points, so a value is at most that
// many roundings from its exp. Points outside any stretch of two equal steps or more, and
// stretches where a r passes kLimiteRecurrencia (far from exp's underflow), get exp_acotada's
// values, one by one. The stretches are found once per block and serve every exponent.
class ExponencialesBloque {
public:
    static constexpr std::size_t kMaxPuntos = 64;
    static constexpr std::size_t kTramoRecurrencia = 16;
    static constexpr double kLimiteRecurrencia = 600.0;
    // The radii r[0..n) (n <= kMaxPuntos); r must outlive the calls of evalua.
    void prepara(const double* r, std::size_t n);
    // v[k] = e^(-alfa r[k]), k < n.
    void evalua(double alfa, double* v) const;

private:
    struct Tramo {
        std::size_t inicio, fin;
        int paso;  // index into m_pasos, -1 for a stretch of one point
    };
    const double* m_r = nullptr;
    std::size_t m_n = 0;
    Tramo m_tramos[kMaxPuntos];
    std::size_t m_num_tramos = 0;
    double m_pasos[kMaxPuntos];
    std::size_t m_num_pasos = 0;
};

// The same values one by one, exp_acotada(-alfa r[k]): the reference of the recurrence.
inline void exponenciales_directas(double alfa, const double* r, std::size_t n, double* v) {
    for (std::size_t k = 0; k < n; ++k) v[k] = exp_acotada(-alfa * r[k]);
}

// N r^p e^(-a r).
inline double valor_sto(double norma, double pot_r, double alfa, double r) {
    return norma * potencia_radial(r, pot_r) * exp_acotada(-alfa * r);
}

// A list of functions whose values are wanted together at one radius after another. The
// functions that share (N, p, a) form one group; the groups that share p or a share r^p or
// e^(-a r) at each radius.
class BaseRadial {
public:
    // How evalua_grupos forms e^(-a r): by recurrence along the grid (ExponencialesBloque),
    // or one exp per point, as valor_sto does, the reference of the other.
    enum class Exponenciales { recurrencia, directas };
    void forma_exponenciales(Exponenciales forma) { m_exponenciales = forma; }

    // Appends function number size() of the list.
    void agrega(double norma, double pot_r, double alfa);
    std::size_t size() const { return m_grupo.size(); }
    std::size_t num_grupos() const { return m_grupos.size(); }
    int grupo(std::size_t k) const { return m_grupo[k]; }
    // From now on evalua_grupos forms only the groups g with usados[g] (all of them until
    // this is called); agrega undoes it.
    void solo_grupos(const std::vector<char>& usados);
    // Radii evaluated together by evalua_grupos.
    static constexpr std::size_t kBloque = 64;
    // valores[g kBloque + i] = value of group g at r[i], i < kBloque, for the groups in use
    // (the others' entries are left as they are).
    void evalua_grupos(const double* r, double* valores) const;
    // The same for the groups g with formar[g] only, whatever solo_grupos said: each value
    // has the bits evalua_grupos gives it.
    void evalua_grupos(const double* r, double* valores, const std::vector<char>& formar) const;
    // The power p and the exponent a of group g.
    double potencia_grupo(std::size_t g) const {
        return m_potencias[static_cast<std::size_t>(m_grupos[g].potencia)].pot_r;
    }
    double exponente_grupo(std::size_t g) const {
        return m_exponentes[static_cast<std::size_t>(m_grupos[g].exponente)];
    }

private:
    // The values of the groups with grupos[g], from the powers and exponents with
    // potencias[i] and exponentes[i].
    void forma(const double* radios, double* valores, const char* grupos, const char* potencias,
               const char* exponentes) const;
    struct Grupo {
        double norma;
        int potencia;   // index into m_potencias
        int exponente;  // index into m_exponentes
    };
    struct Potencia {
        double pot_r;
        int entera;  // potencia_entera(pot_r)
    };
    std::vector<Grupo> m_grupos;                                      // the distinct (N, p, a)
    std::vector<int> m_grupo;                                         // group of each function
    std::vector<Potencia> m_potencias;                                // the distinct p
    std::vector<double> m_exponentes;                                 // the distinct a
    mutable std::vector<double> m_valor_potencia, m_valor_exponente;  // [index kBloque + i]
    std::vector<char> m_grupo_usado, m_potencia_usada, m_exponente_usado;
    mutable std::vector<char> m_potencia_pedida, m_exponente_pedido;  // those of the groups asked for
    Exponenciales m_exponenciales = Exponenciales::recurrencia;
};

}  // namespace quorvex::motor
