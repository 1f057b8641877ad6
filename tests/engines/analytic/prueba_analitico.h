#pragma once

// What the analytic engines' tests share over the engine tests' kit: the small language
// file, the input writer, and readers of "Res" and "Dib" in the current folder.

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dat_prueba.h"
#include "motor_prueba.h"

namespace quorvex::prueba {

// Writes idioma.lng with the language "Prueba", in which every key k reads "<k>": element Z
// is "<999+Z>".
inline void escribe_idioma_prueba(const std::vector<int>& extra = {}) {
    std::vector<int> claves = extra;
    for (const int k : prueba::claves(1000, 1053)) claves.push_back(k);
    for (const int k : prueba::claves(1200, 1234)) claves.push_back(k);
    escribe("idioma.lng", idioma_de_prueba("Prueba", claves, [](int k) { return "<" + std::to_string(k) + ">"; }));
}

// One engine input of an analytic method, written by the workbench's own writer.
struct Entrada {
    std::string metodo = "IND";
    std::string unidades = "Bohr";
    int z = 1;
    int carga = 0;
    std::string tarea = "CALCULAR ENERGIA";
    std::string alcance = "ATOMO COMPLETO";
    std::array<int, 11> ocupacion{1};
    Reemplazos reemplazos;
};

inline std::vector<std::string> registros(const Entrada& e) {
    EstadoWorkbench estado;
    ponAtomo(estado, e.metodo, e.unidades, e.z, e.carga, e.tarea, e.alcance);
    for (std::size_t i = 0; i < e.ocupacion.size(); ++i)
        estado.atomoActual.ocupacion[i + 1] = static_cast<std::uint8_t>(e.ocupacion[i]);
    return reemplazaRegistros(registrosDat(estado), e.reemplazos);
}

inline void escribe_registros(const std::vector<std::string>& r) { escribeDat(r); }

inline void escribe_dat(const Entrada& e) { escribe_registros(registros(e)); }

inline std::string lee_fixture(const std::string& nombre) {
    return lee(std::string(QUORVEX_FIXTURES_DIR "/analytic/") + nombre);
}

// The lines of a file whose lines all end in CR LF (a line without it fails the test).
inline std::vector<std::string> lineas(const std::string& bytes) {
    std::vector<std::string> r;
    std::size_t inicio = 0;
    while (inicio < bytes.size()) {
        const std::size_t fin = bytes.find("\r\n", inicio);
        if (fin == std::string::npos) {
            ADD_FAILURE() << "last line without CR LF: " << bytes.substr(inicio);
            r.push_back(bytes.substr(inicio));
            break;
        }
        r.push_back(bytes.substr(inicio, fin - inicio));
        inicio = fin + 2;
    }
    return r;
}

// Every expected line appears in `todas`, in this order.
inline ::testing::AssertionResult en_orden(const std::vector<std::string>& todas,
                                           const std::vector<std::string>& esperadas) {
    std::size_t i = 0;
    for (const std::string& e : esperadas) {
        while (i < todas.size() && todas[i] != e) ++i;
        if (i == todas.size()) {
            std::ostringstream s;
            s << "line not found in order: [" << e << "]\nfile:\n";
            for (const std::string& l : todas) s << l << "|\n";
            return ::testing::AssertionFailure() << s.str();
        }
        ++i;
    }
    return ::testing::AssertionSuccess();
}

inline int descriptores_abiertos() {
    int n = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++n;
    return n;
}

}  // namespace quorvex::prueba
