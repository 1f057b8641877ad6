#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "motor_prueba.h"

// Every harness works in a private folder of its own under TMPDIR, made the current
// directory once and removed at exit, so that the files it writes never meet another
// process's.
namespace quorvex::fuzz {

inline const std::string& carpetaPrivada() {
    // Made on the first call; its destruction at exit removes the folder.
    static const prueba::CarpetaActual carpeta("quorvex-fuzz");
    static const std::string ruta = carpeta.ruta().string();
    return ruta;
}

// Replaces `nombre` in the private folder with the bytes given.
inline void escribe(const char* nombre, const void* datos, std::size_t tamano) {
    carpetaPrivada();
    std::FILE* f = std::fopen(nombre, "wb");
    if (f == nullptr) std::abort();
    if (tamano != 0 && std::fwrite(datos, 1, tamano, f) != tamano) std::abort();
    std::fclose(f);
}

}  // namespace quorvex::fuzz
