#pragma once

// The five engine libraries as the tests of their shared rules meet them: each engine's
// method line, a sound helium input in its layout, the language file and readers of the
// files the engines leave in the current folder.

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "motor_prueba.h"
#include "opciones_prueba.h"

namespace quorvex::prueba {

enum Familia { analitica = 1, producto = 2, hf = 4, todas = 7 };

struct Motor {
    const char* nombre;
    const char* metodo;
    Familia familia;
};

inline const Motor kMotores[] = {{"Tovin", "IND", analitica},
                                 {"Kavro", "STO", analitica},
                                 {"Morvik", "PSO", producto},
                                 {"Zelvar", "PSO", producto},
                                 {"UHF", "UHF (prueba)", hf}};

inline void PrintTo(const Motor& m, std::ostream* os) { *os << m.nombre; }

inline std::vector<std::string> lineas(const std::string& t) {
    std::vector<std::string> r;
    std::size_t inicio = 0;
    for (std::size_t fin; (fin = t.find("\r\n", inicio)) != std::string::npos; inicio = fin + 2)
        r.push_back(t.substr(inicio, fin - inicio));
    if (inicio < t.size()) r.push_back(t.substr(inicio));
    return r;
}

// "Res" without the Hartree-Fock engine's two timing lines, which no run repeats.
inline std::string sin_tiempos(const std::string& res) {
    std::string r;
    for (const std::string& l : lineas(res))
        if (l.find("<1254>") == std::string::npos && l.find("<1256>") == std::string::npos) r += l + "\r\n";
    return r;
}

// `n` copies of a record, as one text of n records.
inline std::string repetido(const std::string& registro, int n) {
    std::string t = registro;
    for (int i = 1; i < n; ++i) t += "\r\n" + registro;
    return t;
}

// A coefficient row of `n` values.
inline std::string fila(int n) {
    std::string t = "1";
    for (int i = 1; i < n; ++i) t += "  0";
    return t;
}

inline void escribe_idioma() {
    escribe("idioma.lng",
            idioma_de_prueba("Prueba", claves(1000, 1300), [](int k) { return "<" + std::to_string(k) + ">"; }));
}

// Helium's ground state as the workbench writes it for the engine's method: records 1 to 7,
// then 11 occupations, or two flag lines, the basis, and the method's closing records.
inline std::vector<std::string> helio(const Motor& m) {
    std::vector<std::string> r{m.metodo, "Bohr", " 2 ", " 0 ", " 0", "CALCULAR ENERGIA", "ATOMO COMPLETO"};
    if (m.familia == analitica) {
        r.push_back(" 2 ");
        for (int i = 2; i <= 11; ++i) r.push_back(" 0 ");
        return r;
    }
    const std::string banderas = " 1" + std::string(" 0") + [] {
        std::string s;
        for (int k = 3; k <= 27; ++k) s += " 0";
        return s + " ";
    }();
    r.insert(r.end(), {banderas, banderas, " 4 ", " 1 ", "0  1.6875  0"});
    if (m.familia == producto) {
        r.insert(r.end(), {"1", "1", prueba::linea_opciones()});
    } else {
        r.insert(r.end(), {"100  1E-07  1  0", prueba::linea_opciones()});
    }
    return r;
}

}  // namespace quorvex::prueba
