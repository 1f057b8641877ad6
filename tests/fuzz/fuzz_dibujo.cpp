// The drawing-data file: header and body. A file that reads is written back and must read
// again to the same fields.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "datos_dibujo.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    using namespace quorvex;
    const QByteArrayView bytes(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(tamano));
    leeCabeceraDib(bytes);
    CurvaDibujo curva;
    if (leeDatosDib(bytes, curva)) return 0;
    const QByteArray escrito = escribeDatosDib(curva);
    CurvaDibujo releida;
    if (leeDatosDib(escrito, releida) || escribeDatosDib(releida) != escrito) std::abort();
    return 0;
}
