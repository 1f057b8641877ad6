#pragma once

// The print-options record of a test input, built from the option list so that a test
// written for today's options still reads every option there is once one is added.

#include <initializer_list>
#include <string>

#include "vocabulario.h"

namespace quorvex::prueba {

// One mark per print option in line order, two blanks apart: 1 for the options of
// `marcadas`, 0 for the others ("0  0  0  0  1  0  0").
inline std::string linea_opciones(std::initializer_list<intercambio::OpcionImpresion> marcadas = {}) {
    std::string s;
    for (std::size_t k = 0; k < intercambio::kOpcionesImpresion; ++k) {
        bool marcada = false;
        for (const intercambio::OpcionImpresion o : marcadas) marcada = marcada || intercambio::indice(o) == k;
        s += (k == 0 ? "" : "  ") + std::string(marcada ? "1" : "0");
    }
    return s;
}

// A recorded engine input or document of a basis-set method, whose last record is the
// print options of the day it was written: an option added since is appended unmarked, so
// that the file reads as it did then. Any other text comes back as it is.
inline std::string completa_opciones(std::string texto) {
    if (texto.rfind("IND", 0) == 0 || texto.rfind("STO", 0) == 0 || texto.size() < 2) return texto;
    const std::size_t fin = texto.size() - (texto.compare(texto.size() - 2, 2, "\r\n") == 0 ? 2 : 0);
    const std::size_t inicio = texto.rfind('\n', fin - 1) + 1;  // npos + 1 is 0
    std::size_t marcas = 0;
    for (std::size_t k = inicio; k < fin; ++k)
        if (texto[k] != ' ' && (k == inicio || texto[k - 1] == ' ')) ++marcas;
    std::string resto;
    for (; marcas < intercambio::kOpcionesImpresion; ++marcas) resto += "  0";
    return texto.insert(fin, resto);
}

// The marks line with `valor` for option `o` and 0 for the others: a value the engines refuse.
inline std::string linea_opciones_con(intercambio::OpcionImpresion o, const std::string& valor) {
    std::string s;
    for (std::size_t k = 0; k < intercambio::kOpcionesImpresion; ++k)
        s += (k == 0 ? "" : "  ") + (k == intercambio::indice(o) ? valor : std::string("0"));
    return s;
}

// Every option marked.
inline std::string linea_todas_opciones() {
    std::string s;
    for (std::size_t k = 0; k < intercambio::kOpcionesImpresion; ++k) s += (k == 0 ? "1" : "  1");
    return s;
}

}  // namespace quorvex::prueba
