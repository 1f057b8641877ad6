// Pair and two-electron index packing. A symmetric matrix is kept as its lower triangle
// by rows, (i, j) with j <= i at i(i-1)/2 + j; the two-electron integral (pq|rs) at the
// pair index of the pair indices of (p, q) and (r, s).

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>

#include "comun.h"
#include "runtime.h"
#include "textos_fallo.h"

namespace quorvex::motor {
namespace {

std::int64_t triangular(std::int64_t n) { return n * (n - 1) / 2; }

std::int32_t a_int32(std::int64_t valor, const char* nombre) {
    if (valor > std::numeric_limits<std::int32_t>::max()) throw ErrorMotor(fallo::fuera_de_rango(nombre, valor));
    return static_cast<std::int32_t>(valor);
}

// Unpacks k >= 1 into i <= j: j is the first row whose last pair index j(j+1)/2 reaches k.
// The square root only gives the starting guess; the exact integer tests decide.
std::pair<std::int32_t, std::int32_t> desempaqueta(std::int32_t k, const char* nombre) {
    if (k <= 0) throw ErrorMotor(fallo::fuera_de_rango(nombre, k));
    auto j = static_cast<std::int64_t>(std::sqrt(2.0 * static_cast<double>(k)));
    while (j > 1 && triangular(j) >= k) --j;
    while (triangular(j + 1) < k) ++j;
    return {static_cast<std::int32_t>(k - triangular(j)), static_cast<std::int32_t>(j)};
}

}  // namespace

std::int32_t INPQ_F(std::int32_t i, std::int32_t j) { return a_int32(par_empaquetado(i, j), "INPQ_F"); }

void INDPQ(std::int32_t k, std::int32_t& i, std::int32_t& j) { std::tie(i, j) = desempaqueta(k, "INDPQ"); }

std::int32_t INDK(std::int32_t p, std::int32_t q, std::int32_t r, std::int32_t s) {
    return a_int32(par_empaquetado(par_empaquetado(p, q), par_empaquetado(r, s)), "INDK");
}

void IND_PQRS(std::int32_t k, std::int32_t& p, std::int32_t& q, std::int32_t& r, std::int32_t& s) {
    const auto [a, b] = desempaqueta(k, "IND_PQRS");
    std::tie(p, q) = desempaqueta(a, "IND_PQRS");
    std::tie(r, s) = desempaqueta(b, "IND_PQRS");
}

}  // namespace quorvex::motor
