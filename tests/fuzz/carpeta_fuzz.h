#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

// Every harness works in a private folder of its own under TMPDIR, made the current
// directory once and removed at exit, so that the files it writes never meet another
// process's.
namespace quorvex::fuzz {

inline const std::string& carpetaPrivada() {
    // Never destroyed, so that the removal at exit still has the name.
    static const std::string& carpeta = *[] {
        auto* plantilla = new std::string((std::filesystem::temp_directory_path() / "quorvex-fuzz-XXXXXX").string());
        if (mkdtemp(plantilla->data()) == nullptr || chdir(plantilla->c_str()) != 0) {
            std::perror("quorvex-fuzz: private folder");
            std::abort();
        }
        std::atexit([] {
            std::error_code ignorado;
            std::filesystem::remove_all(carpetaPrivada(), ignorado);
        });
        return plantilla;
    }();
    return carpeta;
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
