#include "dat_prueba.h"

#include <array>
#include <cstdint>
#include <fstream>

#include "datos_motor.h"
#include "textos_numericos.h"

namespace quorvex::prueba {

std::string registroEntero(int valor) { return textoImpresion(valor).toStdString(); }

std::string registroBanderas(const std::vector<int>& banderas) {
    std::array<std::uint8_t, 28> ranuras{};
    for (std::size_t k = 0; k < banderas.size() && k + 1 < ranuras.size(); ++k)
        ranuras[k + 1] = static_cast<std::uint8_t>(banderas[k]);
    return lineaBanderas(ranuras).toStdString();
}

std::string textoDat(const std::vector<std::string>& registros, const std::string& fin) {
    std::string texto;
    for (const std::string& r : registros) texto += r + fin;
    return texto;
}

void escribeDat(const std::vector<std::string>& registros) {
    std::ofstream(std::string("Dat"), std::ios::binary) << textoDat(registros);
}

}  // namespace quorvex::prueba
