#pragma once

// Small helpers of the engine tests: whole files as bytes, and a fresh temporary folder
// made the current directory.

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "carpeta_temporal.h"

namespace quorvex::prueba {

inline std::string lee_bytes(const std::string& nombre) {
    std::ifstream f(nombre, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
}

inline void escribe_bytes(const std::string& nombre, const std::string& bytes) {
    std::ofstream f(nombre, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace quorvex::prueba
