#pragma once

// Texts of fixed width, as the engines' records hold them.

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace quorvex::motor {

// A text cut or filled with blanks to `ancho` characters.
inline std::string ajustado(std::string_view texto, std::size_t ancho) {
    std::string r(texto.substr(0, std::min(texto.size(), ancho)));
    r.resize(ancho, ' ');
    return r;
}

// A text without its trailing blanks.
inline std::string sin_blancos_finales(std::string texto) {
    const auto fin = texto.find_last_not_of(' ');
    texto.erase(fin == std::string::npos ? 0 : fin + 1);
    return texto;
}

}  // namespace quorvex::motor
