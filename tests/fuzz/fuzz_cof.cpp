// The coefficient document "*.cof" and the engine's coefficient file "COF". The first three
// bytes are the dialog's counts (functions, alpha and beta orbitals) the file must match;
// the rest is the file, read both ways.
#include <cstddef>
#include <cstdint>

#include "archivos_opciones.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    using namespace quorvex::opciones;
    if (tamano < 3) return 0;
    const int funciones = datos[0];
    const int nAlfa = datos[1];
    const int nBeta = datos[2];
    const QByteArray bytes(reinterpret_cast<const char*>(datos) + 3, static_cast<qsizetype>(tamano - 3));
    leeCoeficientes(bytes, funciones, nAlfa, nBeta);
    leeCOF(bytes, funciones, nAlfa, nBeta, QStringLiteral("Res"));
    return 0;
}
