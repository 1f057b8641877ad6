/*
 * Computes the norm of a Slater-type function as the root of a double-precision power over a
 * factorial or a gamma value.
 */
#include "base_sto.h"

#include <cstdint>

#include "numericos.h"

namespace quorvex::motor {

double norma_sto(double pot_r, double alfa, FactorialNorma forma) {
    const double potencia = std::pow(2.0 * alfa, 2.0 * pot_r + 3.0);
    if (es_entero(pot_r)) {
        // For pot_r = 0 and alfa = 1, n is 2 and the norm sqrt(8 / 2) = 2.
        const auto n = static_cast<std::int16_t>(std::lround(2.0 * pot_r + 2.0));
        if (forma == FactorialNorma::doble) {
            double factorial = 1.0;
            for (int k = 1; k <= n; ++k) factorial *= static_cast<double>(k);
            return std::sqrt(potencia / factorial);
        }
        long double factorial = 1.0L;
        for (int k = 2; k <= n; ++k) factorial *= k;
        // The quotient and root stay in long double, so the result is rounded to double once.
        return static_cast<double>(std::sqrt(static_cast<long double>(potencia) / factorial));
    }
    return std::sqrt(potencia / gamma_precisa(2.0 * pot_r + 3.0));
}

}  // namespace quorvex::motor
