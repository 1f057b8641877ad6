#pragma once

// The engine tests' kit, free of Qt and of the test framework so that benchmarks and fuzz
// harnesses use it as the tests do: a fresh temporary folder made the current directory,
// a test language file, and whole files read and written as bytes.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace quorvex::prueba {

// The bytes of a file (empty when it cannot be read).
inline std::string lee(const std::filesystem::path& ruta) {
    std::ifstream f(ruta, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Replaces a file with exactly these bytes.
inline void escribe(const std::filesystem::path& ruta, std::string_view bytes) {
    std::ofstream f(ruta, std::ios::binary | std::ios::trunc);
    f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A language file whose section [idioma] names `idioma`, followed by the section `idioma`
// with key k reading texto(k) for each key of `claves`, every line ended by CR LF.
template <class Texto>
std::string idioma_de_prueba(std::string_view idioma, const std::vector<int>& claves, Texto texto) {
    std::string s = "[idioma]\r\nidioma=" + std::string(idioma) + "\r\n\r\n[" + std::string(idioma) + "]\r\n";
    for (const int k : claves) s += std::to_string(k) + "=" + std::string(texto(k)) + "\r\n";
    return s;
}

// The keys from `desde` to `hasta`, both included.
inline std::vector<int> claves(int desde, int hasta) {
    std::vector<int> r;
    for (int k = desde; k <= hasta; ++k) r.push_back(k);
    return r;
}

// A fresh temporary folder made the current directory while the object lives; the old
// current directory comes back and the folder goes at the end. A folder that cannot be made
// throws, so that nothing is written where the caller stood.
class CarpetaActual {
public:
    explicit CarpetaActual(std::string_view prefijo = "quorvex") : m_anterior(std::filesystem::current_path()) {
        std::string plantilla = (std::filesystem::temp_directory_path() / (std::string(prefijo) + "_XXXXXX")).string();
        if (mkdtemp(plantilla.data()) == nullptr) throw std::runtime_error("mkdtemp " + plantilla);
        m_ruta = plantilla;
        std::filesystem::current_path(m_ruta);
    }
    ~CarpetaActual() {
        std::error_code error;
        std::filesystem::current_path(m_anterior, error);
        std::filesystem::remove_all(m_ruta, error);
    }
    CarpetaActual(const CarpetaActual&) = delete;
    CarpetaActual& operator=(const CarpetaActual&) = delete;

    const std::filesystem::path& ruta() const { return m_ruta; }

private:
    std::filesystem::path m_anterior, m_ruta;
};

}  // namespace quorvex::prueba
