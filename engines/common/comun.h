#pragma once

// Routines every engine carries: text comparison, result-file layout, index packing and
// the entry-point guard.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace quorvex::motor {

// Equal after conversion to capitals and without trailing blanks; both converted in place.
bool COMPARACADENA(std::string& a, std::string& b);
// Mode 1: a-z to capitals; mode 0: A-Z to small letters; with both, NUL becomes a blank.
void CMAYMIN(std::string& texto, std::int16_t modo);

// Result-file layout.
void CARACTER(int n, int unidad, int codigo);
void LINEA(int n, int unidad);
void SEPARADOR(int n, int codigo, int nblancos, int unidad);
// Decimal digits of a positive value followed by blanks to 100 characters; all blanks
// for a value <= 0.
std::string INTTOSTR(std::int16_t valor);
std::string INTTOSTR(std::int32_t valor);
// Prints the packed symmetric matrix `a` of order n (a[k-1] holds packed index k) in
// blocks of m columns.
void MATOUTL(std::int32_t ntt, std::int16_t n, std::span<const double> a, std::int16_t m, int unidad);

// Pair and two-electron index packing (indices from 1).
std::int32_t INPQ_F(std::int32_t i, std::int32_t j);
// INPQ_F without the range check, for inner loops whose indices are known to fit.
inline std::int64_t par_empaquetado(std::int64_t i, std::int64_t j) {
    return i >= j ? i * (i - 1) / 2 + j : j * (j - 1) / 2 + i;
}
// Where element (i, j) of a packed symmetric matrix lies in its storage (from 0): the
// packed pair index less one.
inline std::size_t pos_par(std::int64_t i, std::int64_t j) {
    return static_cast<std::size_t>(par_empaquetado(i, j) - 1);
}
void INDPQ(std::int32_t k, std::int32_t& i, std::int32_t& j);
std::int32_t INDK(std::int32_t p, std::int32_t q, std::int32_t r, std::int32_t s);
void IND_PQRS(std::int32_t k, std::int32_t& p, std::int32_t& q, std::int32_t& r, std::int32_t& s);

// The entry-point guard: runs the engine's body; whatever it throws becomes a note at the
// end of "Res", "Dib" is emptied when this run opened it, `limpieza` runs, every unit is
// closed, and the call returns normally.
void ejecutar_motor(const std::function<void()>& cuerpo, const std::function<void()>& limpieza = {}) noexcept;

}  // namespace quorvex::motor
