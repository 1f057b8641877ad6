#pragma once

// The drawing-data file "Dib" and the coefficient file "COF".

#include <string>
#include <vector>

#include "uhf_estado.h"

namespace quorvex::motor::uhf {

// The rows of "COF" of one spin: one per flagged slot in slot order, the k-th slot of a
// code taking the k-th orbital of that code; values in the input order of the basis.
// An orbital without a basis function gives a row of zeros.
std::vector<std::vector<double>> filas_cof(const EstadoUHF& e, bool beta);

// A value of "COF" that F8.4 cannot hold: the note for "Res"; empty when every value of
// both spins fits. A value that is not finite throws.
std::string comprueba_cof(const std::vector<std::vector<double>>& alfa, const std::vector<std::vector<double>>& beta);

// Writes "COF" from the rows.
void escribe_cof(const std::vector<std::vector<double>>& alfa, const std::vector<std::vector<double>>& beta);

// Opens, writes and closes "Dib"; a value that is not finite throws before it is written.
void escribe_dib(const EstadoUHF& e, const Arrastre& g, const Textos& t);

}  // namespace quorvex::motor::uhf
