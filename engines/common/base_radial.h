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
// else std::pow.
inline double potencia_radial(double r, double p, int entera) {
    if (entera >= 0) {
        double x = 1.0;
        for (int k = entera; k > 0; --k) x *= r;
        return x;
    }
    return std::pow(r, p);
}
inline double potencia_radial(double r, double p) { return potencia_radial(r, p, potencia_entera(p)); }

// e^x, with 0 straight away below -746, where the value is 0 however it is computed and the
// library's underflow path is slow.
inline double exp_acotada(double x) { return x < -746.0 ? 0.0 : std::exp(x); }

// N r^p e^(-a r).
inline double valor_sto(double norma, double pot_r, double alfa, double r) {
    return norma * potencia_radial(r, pot_r) * exp_acotada(-alfa * r);
}

// A list of functions whose values are wanted together at one radius after another. The
// functions that share (N, p, a) form one group; the groups that share p or a share r^p or
// e^(-a r) at each radius.
class BaseRadial {
public:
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

private:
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
};

}  // namespace quorvex::motor
