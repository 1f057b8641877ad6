#pragma once

// The basis functions of a product or Hartree-Fock input: one record per basis line of
// "Dat", their angular-code labels and the sort that groups them by angular code.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvex::motor {

// A normalised Slater-type function N r^p e^(-a r) times the real angular function of its code.
struct FuncionSTO {
    std::int32_t indice = 0;  // position 1..N among the basis lines of "Dat", kept through the sort
    std::int32_t ang = 0;     // angular code 0..8
    std::string etiqueta = std::string(6, ' ');
    double norma = 0;
    double pot_r = 0;
    double alfa = 0;
};

// Whether a power of r is whole (no fractional part): its report shows it as an integer,
// and its norm and integrals take factorials where a fractional one takes Γ.
inline bool es_entero(double p) { return p - std::trunc(p) == 0.0; }

// How a whole power's factorial is formed in the norm. Each family's printed norms and
// everything computed from them keep their own last bits, so the order stays theirs.
enum class FactorialNorma {
    doble,      // the Hartree-Fock engine: a product of doubles from 1
    extendido,  // the product engines: an extended-precision product from 2
};

// The norm of r^p e^(-alfa r): N = sqrt((2 alfa)^(2p+3) / (2p+2)!), the factorial formed as
// `factorial` says when p is whole, Γ(2p+3) otherwise (gamma_precisa).
double norma_sto(double pot_r, double alfa, FactorialNorma factorial);

// Angular code c (0..8) is characters 6c + 1 to 6c + 6, named after the real function the
// integrals give the code: (l, m) = (0, 0) s; (1, +1) y, (1, -1) x, (1, 0) z; (2, +2) xy,
// (2, -2) x²-y², (2, +1) yz, (2, -1) xz, (2, 0) z² (that is 3z²-r²).
inline constexpr std::string_view kEtiquetasCodigo = "S     Py    Px    Pz    Dxy   Dx2-y2Dyz   Dxz   Dz2   ";

// The six-character label of angular code `ang` (0..8).
inline std::string etiqueta_codigo(std::int32_t ang) {
    return std::string(kEtiquetasCodigo.substr(6 * static_cast<std::size_t>(ang), 6));
}

// Exchange sort of records 1..N by angular code, record 0 the buffer: records i and j swap
// whenever j's code is strictly lower. The order among equal codes follows from the
// exchanges (codes 1, 1, 0 of a, b, c end as c, b, a), and every output shows it, so no
// other sort may replace this one.
inline void ordena_base(std::vector<FuncionSTO>& f) {
    const std::size_t n = f.empty() ? 0 : f.size() - 1;
    for (std::size_t i = 1; i < n; ++i)
        for (std::size_t j = i + 1; j <= n; ++j)
            if (f[j].ang < f[i].ang) {
                f[0] = f[i];
                f[i] = f[j];
                f[j] = f[0];
            }
}

}  // namespace quorvex::motor
