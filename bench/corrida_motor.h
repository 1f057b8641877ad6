#pragma once

// Whole engine calls as the workbench makes them: the library from the program folder,
// loaded once with dlopen, called in a temporary current folder that holds the shipped
// language file and the input "Dat". Shared by the benchmarks and by llamada_motor, the
// one-call program measured with callgrind.

#include <dlfcn.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "motor_prueba.h"
#include "opciones_prueba.h"

namespace quorvex::bench {

inline std::string lee_archivo(const std::filesystem::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    if (!f) throw std::runtime_error("cannot read " + ruta.string());
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// The program folder the engines and idioma.lng are loaded from: the build's, or the folder
// named by QUORVEX_BENCH_PROGRAMA when set, so that the same benchmarks and inputs can be
// run against engine libraries built from another revision (a copy of the program folder
// with those libraries put in place of the build's).
inline std::filesystem::path carpeta_programa() {
    const char* otra = std::getenv("QUORVEX_BENCH_PROGRAMA");
    return otra != nullptr && *otra != '\0' ? std::filesystem::path(otra) : std::filesystem::path(QUORVEX_PROGRAM_DIR);
}

// A temporary folder made the current directory, with the program folder's idioma.lng.
class CarpetaCorrida : public prueba::CarpetaActual {
public:
    explicit CarpetaCorrida(const std::filesystem::path& programa) : CarpetaActual("corrida") {
        std::filesystem::copy_file(programa / "idioma.lng", "idioma.lng");
    }
};

// The entry point of engine `motor` (lib<motor>.so in `programa`); the library stays loaded.
inline void (*entrada_motor(const std::filesystem::path& programa, const std::string& motor))() {
    void* biblioteca = dlopen((programa / ("lib" + motor + ".so")).c_str(), RTLD_NOW);
    if (biblioteca == nullptr) throw std::runtime_error(dlerror());
    void* simbolo = dlsym(biblioteca, motor.c_str());
    if (simbolo == nullptr) throw std::runtime_error(dlerror());
    return reinterpret_cast<void (*)()>(simbolo);
}

// A recorded engine input as the engines read it today: its print-marks line, written with
// the options of its day, gets the options added since unmarked, as the workbench reopens an
// older document; an input with every option comes back byte for byte.
inline std::string dat_al_dia(const std::string& dat) { return prueba::completa_opciones(dat); }

// The input of a recorded case: tests/fixtures/dorados/<caso>/Dat, brought up to date.
inline std::string dat_grabado(const std::filesystem::path& fuentes, const std::string& caso) {
    return dat_al_dia(lee_archivo(fuentes / "tests" / "fixtures" / "dorados" / caso / "Dat"));
}

// The Hartree-Fock input of the ground state of Z (1..54) in the project's double-zeta
// basis: subshells filled in the table's order, each filled with alpha electrons first,
// basis lines laid out like the workbench's predefined lists.
inline std::string dat_uhf_fundamental_dz(const std::filesystem::path& fuentes, int z) {
    struct Subcapa {
        const char* nombre;
        int primer_slot, orbitales, primer_codigo, potencia;
    };
    static const Subcapa kSubcapas[] = {{"1s", 1, 1, 0, 0},  {"2s", 2, 1, 0, 1},  {"2p", 3, 3, 1, 1},
                                        {"3s", 6, 1, 0, 2},  {"3p", 7, 3, 1, 2},  {"3d", 10, 5, 4, 2},
                                        {"4s", 15, 1, 0, 3}, {"4p", 16, 3, 1, 3}, {"4d", 19, 5, 4, 3},
                                        {"5s", 24, 1, 0, 4}, {"5p", 25, 3, 1, 4}};
    static const char* const kLlenado[] = {"1s", "2s", "2p", "3s", "3p", "4s", "3d", "4p", "5s", "4d", "5p"};
    std::map<std::string, int> electrones;
    int quedan = z;
    for (const char* s : kLlenado) {
        int cabe = 0;
        for (const Subcapa& c : kSubcapas)
            if (std::string(c.nombre) == s) cabe = 2 * c.orbitales;
        electrones[s] = std::min(quedan, cabe);
        quedan -= electrones[s];
    }
    std::vector<int> alfa(27, 0), beta(27, 0);
    for (const Subcapa& c : kSubcapas) {
        const int e = electrones[c.nombre];
        for (int m = 0; m < c.orbitales; ++m) {
            alfa[c.primer_slot - 1 + m] = m < e ? 1 : 0;
            beta[c.primer_slot - 1 + m] = m < e - c.orbitales ? 1 : 0;
        }
    }

    std::map<std::string, std::pair<std::string, std::string>> exponentes;
    std::istringstream tabla(lee_archivo(fuentes / "resources" / "bases" / "dz1974.tsv"));
    for (std::string linea; std::getline(tabla, linea);) {
        std::istringstream campos(linea);
        int zz = 0;
        std::string s, e1, e2;
        if (campos >> zz >> s >> e1 >> e2 && zz == z) exponentes[s] = {e1, e2};
    }
    std::vector<std::string> base;
    for (int lista = 0; lista < 2; ++lista)
        for (const Subcapa& c : kSubcapas) {
            const auto it = exponentes.find(c.nombre);
            if (it == exponentes.end()) continue;
            for (int m = 0; m < c.orbitales; ++m)
                base.push_back(std::to_string(c.potencia) + "  " + (lista == 0 ? it->second.first : it->second.second) +
                               "  " + std::to_string(c.primer_codigo + m));
        }

    const auto banderas = [](const std::vector<int>& f) {
        std::string l = " ";
        for (int v : f) l += std::to_string(v) + " ";
        return l;
    };
    std::string s = "UHF (DZ de Roetti y Clementi (1974))\r\nBohr\r\n " + std::to_string(z) +
                    " \r\n 0 \r\n 0\r\nCALCULAR ENERGIA\r\nATOMO COMPLETO\r\n" + banderas(alfa) + "\r\n" +
                    banderas(beta) + "\r\n 3 \r\n " + std::to_string(base.size()) + " \r\n";
    for (const std::string& l : base) s += l + "\r\n";
    return s + "100  1E-07  0  0\r\n" + prueba::linea_opciones() + "\r\n";
}

}  // namespace quorvex::bench
