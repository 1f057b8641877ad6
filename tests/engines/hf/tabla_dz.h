#pragma once

// Rows of the project's double-zeta exponent table, read from the source tree.

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace quorvex::motor::uhf::prueba {

// The double-zeta row of Z from the project's table (first exponents, then second), one line
// per subshell from 1s up; empty when the table has no row for Z.
inline std::vector<std::vector<double>> fila_dz(int z) {
    std::ifstream tabla(QUORVEX_SOURCE_DIR "/resources/bases/dz1974.tsv");
    std::vector<std::vector<double>> fila(2);
    std::string linea;
    while (std::getline(tabla, linea)) {
        if (linea.empty() || linea[0] == '#') continue;
        std::istringstream campos(linea);
        int zz = 0;
        std::string subcapa;
        double e1 = 0, e2 = 0;
        if (!(campos >> zz >> subcapa >> e1 >> e2) || zz != z) continue;
        fila[0].push_back(e1);
        fila[1].push_back(e2);
    }
    return fila;
}

}  // namespace quorvex::motor::uhf::prueba
