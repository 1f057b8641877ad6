#pragma once

// Numbers read from engine input, locale-free: an integer is an optional sign and digits;
// a real is an optional sign, digits with an optional point, and an optional exponent
// introduced by E or D (".5", "1E-07", "1.5D+00").

#include <string_view>

namespace quorvex::motor::detalle {

bool lee_entero(std::string_view texto, long long& valor);
// `implicitos`: decimals assumed when the text has no point (Fw.d input); 0 elsewhere.
bool lee_real(std::string_view texto, int implicitos, double& valor);

}  // namespace quorvex::motor::detalle
