#pragma once

// One- and two-electron integrals over normalised Slater-type functions on one nucleus.

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "bielectronicas.h"
#include "uhf_estado.h"

namespace quorvex::motor::uhf {

// Overlap, kinetic, nuclear-attraction, core-Hamiltonian and first-moment matrices.
void MONOANA(EstadoUHF& e);

// Two-electron integrals (ab|cd) over the basis of a run. Angular factors are cached per
// code quadruple and multipole order, gamma values per argument, and radial integrals per
// pair of pair classes and multipole order in a table of bounded size: a pair class is a
// distinct (summed power, summed exponent, integral powers) of a function pair. When the
// classes are too many for the table, radial integrals are computed each time.
class IntegralesBielectronicas {
public:
    explicit IntegralesBielectronicas(const std::vector<FuncionSTO>& funciones);

    // (ab|cd), indices from 1; a, b on the first electron.
    double PQRS(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d);

    // Slater radial integral of the pair sums (n1, z1) on r1 and (n2, z2) on r2, with
    // z1 >= z2: finite sums of factorials when `entera`, else the 121-term series.
    double radial(double n1, double n2, double z1, double z2, int L, bool entera);
    // Σ_M (-1)^M [Re T1(M) Re T2(-M) - Im T1(M) Im T2(-M)] for the codes P, Q | R, S.
    double angular(int cP, int cQ, int cR, int cS, int L);

private:
    double radial_entera(int n1, int n2, double z1, double z2, int L);
    double radial_serie(double n1, double n2, double z1, double z2, int L);
    double gamma(double x);
    double fact(int n) {
        return n >= 0 && n < static_cast<int>(m_factoriales.size()) ? m_factoriales[static_cast<std::size_t>(n)]
                                                                    : fact_lejos(n);
    }
    double fact_lejos(int n);

    const std::vector<FuncionSTO>& m_f;
    int m_n = 0;
    std::vector<char> m_entera;  // whole power, per function
    TablaRadialesPares m_radiales;
    std::unordered_map<double, double> m_gammas;
    std::vector<double> m_factoriales;
    std::array<double, 9 * 9 * 9 * 9 * 5> m_angulares{};
    std::array<bool, 9 * 9 * 9 * 9 * 5> m_hay_angular{};
};

// Fills the two-electron list over every canonical quadruple; returns how many
// quadruples passed the pairing rule.
std::int64_t RANA(EstadoUHF& e);

}  // namespace quorvex::motor::uhf
