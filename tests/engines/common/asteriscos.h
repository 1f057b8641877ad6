#pragma once

// The check that a result never shows a field of asterisks unexplained: a value too wide for
// its field must come with a " *** " note that says so.

#include <string>
#include <vector>

namespace quorvex::prueba {

// Whether a line of "Res" shows a field of asterisks: a run of two or more that is neither a
// separator line of them, the " *** " that opens a note, nor the "**" of a power "r**".
inline bool campo_de_asteriscos(const std::string& linea) {
    if (linea.size() > 40 && linea[0] == ' ' && linea.find_first_not_of('*', 1) == std::string::npos) return false;
    for (std::size_t i = 0; (i = linea.find("**", i)) != std::string::npos;) {
        std::size_t fin = linea.find_first_not_of('*', i);
        if (fin == std::string::npos) fin = linea.size();
        const bool nota = i == 1 && fin == 4 && linea.rfind(" *** ", 0) == 0;
        const bool potencia = fin - i == 2 && i > 0 && linea[i - 1] == 'r';
        if (!nota && !potencia) return true;
        i = fin;
    }
    return false;
}

// The first line of `res` that shows a field of asterisks with no " *** " note after it to
// say what they are; empty when there is none.
inline std::string asteriscos_sin_nota(const std::string& res) {
    std::vector<std::string> ls;
    std::size_t inicio = 0;
    for (std::size_t fin; (fin = res.find("\r\n", inicio)) != std::string::npos; inicio = fin + 2)
        ls.push_back(res.substr(inicio, fin - inicio));
    for (std::size_t i = 0; i < ls.size(); ++i) {
        if (!campo_de_asteriscos(ls[i])) continue;
        bool nota = false;
        for (std::size_t j = i + 1; j < ls.size() && !nota; ++j) nota = ls[j].rfind(" *** ", 0) == 0;
        if (!nota) return ls[i];
    }
    return {};
}

}  // namespace quorvex::prueba
