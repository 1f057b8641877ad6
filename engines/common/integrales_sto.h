#pragma once

// Integrals over normalised Slater-type functions N r^p e^(-a r) S(l, m) on one nucleus:
// the one-electron matrices of a pair of functions, and the two-electron integrals (ab|cd)
// by the multipole expansion of 1/r12, written once for every engine.
//
// The Hartree-Fock engine and the product engines evaluate some of these formulas with the
// same terms in a different order, and the last bit of a value can reach a printed digit.
// Each engine therefore keeps its own order, named by OrdenSto; the formulas above each
// routine say where the two orders part.

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "base_sto.h"
#include "bielectronicas.h"

namespace quorvex::motor {

enum class OrdenSto {
    // The Hartree-Fock engine: exponents of A(k) formed as s + k; norms applied as Np Nq
    // after the kinetic factor; first moments scaled by 1/sqrt(4 pi) as a product; whole
    // power radial sums over powers of z and z2 formed by products and then divided; terms
    // with an angular factor of exactly 0 left out.
    hartree_fock,
    // The product engines: exponents as (s + k - 1) + 1; norms one after the other; first
    // moments divided by sqrt(4 pi); whole-power sums over powers of 1/z and 1/z2 formed
    // by division and multiplied; every order L summed. (The series of other powers is
    // one routine for both.)
    producto,
};

// One basis function: angular code 0..8, norm, radial power and exponent.
struct FuncionSlater {
    int ang = 0;
    double norma = 0.0;
    double pot_r = 0.0;
    double alfa = 0.0;
};

// The functions of an engine's basis (any record with ang, norma, pot_r, alfa), 1..n.
template <class Funcion>
std::vector<FuncionSlater> funciones_slater(const std::vector<Funcion>& f) {
    std::vector<FuncionSlater> r(f.size());
    for (std::size_t a = 1; a < f.size(); ++a) r[a] = {f[a].ang, f[a].norma, f[a].pot_r, f[a].alfa};
    return r;
}

// TFINT of two angular codes 0..8 against Y(L, M), L = 0..4, computed once per process.
void tfint_codigos(int a, int b, int L, int M, double& re, double& im);

// One-electron integrals of the pair (p, q), s = pp + pq, ζ = αp + αq, with
//   A(k) = Γ(s + k) / ζ^(s + k)   ((s + k - 1)! when both powers are whole, else
//   gamma_precisa(s + k)):
//   S = Np Nq A(3)
//   T = Np Nq [(l(l+1)/2 - pq(pq+1)/2) A(1) + (pq+1) αq A(2) - αq²/2 A(3)]   (∇² on q)
//   H = T - Z Np Nq A(2),  V = H - T    (zero unless p and q have one code)
//   M = Np Nq A(4) · c · TFINT(lp mp, lq mq, 1 M), the x, y and z first moments.
struct MonoelectronicasPar {
    double solapamiento = 0.0, cinetica = 0.0, energia = 0.0, potencial = 0.0;
    std::array<double, 3> momento{};
};
MonoelectronicasPar monoelectronicas_par(const FuncionSlater& p, const FuncionSlater& q, double z, OrdenSto orden);
// The packed one-electron matrices (element (p, q) at pos_par(p, q)) of functions 1..n.
struct MatricesMonoelectronicas {
    std::span<double> solapamiento, cinetica, energia, potencial;
    std::array<std::span<double>, 3> momentos;
};
void monoelectronicas(const std::vector<FuncionSlater>& f, double z, OrdenSto orden, MatricesMonoelectronicas m);

// J. C. Slater, Phys. Rev. 34, 1293 (1929).
// Slater radial integral of the pair sums (n1, z1) on r1 and (n2, z2) on r2, z1 >= z2,
// before normalisation:
//   R(L) = ∫∫ r1^(n1+2) e^(-z1 r1) r2^(n2+2) e^(-z2 r2) r<^L / r>^(L+1) dr1 dr2.
// Whole powers: with z = z1 + z2, a = n1+1-L, b = n2+2+L, c = n2+1-L, d = n1+2+L,
//   R = a! b! / (z1^(a+1) z2^(b+1)) - Σ_{k=1..b+1} b!/(b-k+1)! (a+b-k+1)! / (z2^k z^(a+b-k+2))
//                                   + Σ_{k=1..c+1} c!/(c-k+1)! (c+d-k+1)! / (z2^k z^(c+d-k+2))
double radial_entera_sto(int n1, int n2, double z1, double z2, int L, OrdenSto orden);
// The powers of the sums' first term, z1^(a+1) and z2^(b+1), as std::pow gives them (the
// Hartree-Fock order forms z2^(b+1) by repeated products and takes only z1^(a+1)). They
// depend on one pair and L, so a table can hold them for every pair of pairs; the sums
// given them are those of radial_entera_sto bit for bit.
double potencia_primer_termino(double z, int exponente);
double radial_entera_sto(int n1, int n2, double z1, double z2, int L, OrdenSto orden, double z1_a1, double z2_b1);
// Any other powers, x = z2/z, y = z1/z, c = n1+n2+5, a = n2+L+3, b = n2+2-L, u = n1+L+3:
//   R = Γ(a)/z^c Σ_k x^k Γ(c+k)/Γ(a+1+k) + Γ(u) Γ(b) / (z1^u z2^b) - Γ(b)/z^c Σ_k x^k Γ(c+k)/Γ(b+1+k)
//     = Γ(c)/z^c F(a+1; x)/a  +  [Γ(u)/z1^u Γ(b)/z2^b - Γ(c)/z^c F(b+1; x)/b],
//   F(d; x) = Σ_k x^k Γ(c+k) Γ(d) / (Γ(d+k) Γ(c)),
// the two parts being the regions r2 < r1 and r2 > r1. Where the bracket cancels, the region
// r2 > r1 is taken as Γ(c)/z^c F(u+1; y)/u instead. The Γ values are gamma_precisa's, the
// sums' ratios of Γ formed by recurrence; each sum runs until what is left of it is below
// 2^-70 of it (tens of terms for x <= 1/2), at most kMaxTerminosSerie terms.
inline constexpr int kMaxTerminosSerie = 4000;
double radial_serie_sto(double n1, double n2, double z1, double z2, int L);

// Σ_M (-1)^M [Re T1(M) Re T2(-M) - Im T1(M) Im T2(-M)] for the codes P, Q | R, S, T1 and T2
// the TFINT of the two pairs; computed once per process for each codes and L.
double factor_angular_sto(int cP, int cQ, int cR, int cS, int L);

// Two-electron integrals (ab|cd) over a basis: radial integrals kept per pair of pair
// classes and multipole order in a table of bounded size (a pair class is a distinct
// summed power, summed exponent and whole-power flag of a function pair).
class IntegralesSto {
public:
    // funciones[1..n], funciones[0] unused.
    IntegralesSto(std::vector<FuncionSlater> funciones, OrdenSto orden);

    // (ab|cd), indices from 1; a, b on the first electron; the pair with the larger
    // exponent sum goes on r1:
    //   (ab|cd) = Σ_L 1/(2L+1) R(L) A(L) · Na Nb Nc Nd.
    double PQRS(int a, int b, int c, int d);
    // R(L), by the finite sums when `entera`, else by the series.
    double radial(double n1, double n2, double z1, double z2, int L, bool entera);

    // Fills every entry of `lista` (sized for this basis): entry (ij|kl), i >= j, k >= l,
    // pair ij >= pair kl, is PQRS(j, i, l, k).
    void llena(ListaEmparejada& lista);

private:
    struct Par {
        int clase;    // radial class of the pair
        double n, z;  // summed power and exponent
        bool entera;  // both powers whole
    };
    double valor(int a, int b, int c, int d);
    // R(L) of the pairs ab on r1 and cd on r2, L = 0..4, through the table when there is one.
    double radial_de(const Par& ab, const Par& cd, int L);

    std::vector<FuncionSlater> m_f;
    OrdenSto m_orden;
    int m_n = 0;
    std::vector<Par> m_par;  // by packed pair index - 1
    std::size_t m_clases = 0;
    std::unique_ptr<double[]> m_radial;       // [clase1][clase2][L], when it fits
    std::vector<std::uint64_t> m_hay_radial;  // one bit per entry
    // With the table: z^(n+2-L) of a class on r1 and z^(n+3+L) on r2 ([clase][L], NaN
    // until formed), the first term's powers of radial_entera_sto.
    std::unique_ptr<double[]> m_pot_r1, m_pot_r2;
    // With the table, in this engine's order: the powers z^0..z^(n+7) of each whole-power
    // class (summed power n, exponent z), formed by repeated products as radial_entera_sto
    // forms those of z2, from m_pot_z2[m_inicio_z2[clase]].
    std::vector<double> m_pot_z2;
    std::vector<std::size_t> m_inicio_z2;
    double radial_entera_hf(const Par& ab, const Par& cd, int L, double z1_a1);
};

}  // namespace quorvex::motor
