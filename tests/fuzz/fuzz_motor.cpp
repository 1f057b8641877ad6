// One engine's input reader and whatever the input reaches, through its entry point: the
// bytes become "Dat" in a private folder holding the shipped language file.
#include <cstddef>
#include <cstdint>
#include <filesystem>

#include "carpeta_fuzz.h"

#define QUORVEX_PUNTO_ENTRADA_(nombre) extern "C" void nombre() noexcept;
#define QUORVEX_PUNTO_ENTRADA(nombre) QUORVEX_PUNTO_ENTRADA_(nombre)
QUORVEX_PUNTO_ENTRADA(QUORVEX_MOTOR)

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    quorvex::fuzz::carpetaPrivada();
    std::filesystem::copy_file(QUORVEX_IDIOMA_LNG, "idioma.lng", std::filesystem::copy_options::overwrite_existing);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    quorvex::fuzz::escribe("Dat", datos, tamano);
    QUORVEX_MOTOR();
    return 0;
}
