// One engine's input reader and whatever the input reaches, through its entry point: the
// bytes become "Dat" in a private folder holding the engines' part of the shipped language
// file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "carpeta_fuzz.h"

#define QUORVEX_PUNTO_ENTRADA_(nombre) extern "C" void nombre() noexcept;
#define QUORVEX_PUNTO_ENTRADA(nombre) QUORVEX_PUNTO_ENTRADA_(nombre)
QUORVEX_PUNTO_ENTRADA(QUORVEX_MOTOR)

namespace {

// The engines read the language file on every call, and read only the section it names
// and in it only the keys from 1000 up (element names and their own messages). Keeping
// just those lines leaves every text the engines print as it is and makes a call several
// times cheaper, which is most of what a fuzzed input costs.
std::string parte_de_los_motores(const std::string& enviado) {
    constexpr int kPrimeraClave = 1000;
    std::string parte;
    int seccion = 0;  // 0 before any, 1 the first, 2 the language named in it, 3 the rest
    std::size_t desde = 0;
    while (desde < enviado.size()) {
        std::size_t fin = enviado.find('\n', desde);
        fin = fin == std::string::npos ? enviado.size() : fin + 1;
        const std::string linea = enviado.substr(desde, fin - desde);
        desde = fin;
        if (!linea.empty() && linea[0] == '[') {
            seccion = seccion == 0 ? 1 : seccion == 1 ? 2 : 3;
            if (seccion < 3) parte += linea;
            continue;
        }
        if (seccion == 1 || (seccion == 2 && std::atoi(linea.c_str()) >= kPrimeraClave)) parte += linea;
    }
    return parte;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::ifstream enviado(QUORVEX_IDIOMA_LNG, std::ios::binary);
    const std::string parte =
        parte_de_los_motores(std::string(std::istreambuf_iterator<char>(enviado), std::istreambuf_iterator<char>()));
    if (parte.empty()) std::abort();
    quorvex::fuzz::escribe("idioma.lng", parte.data(), parte.size());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    quorvex::fuzz::escribe("Dat", datos, tamano);
    QUORVEX_MOTOR();
    return 0;
}
