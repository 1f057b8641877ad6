// A results document as the workbench opens it: decoded and its line ends made uniform.
#include <cstddef>
#include <cstdint>

#include "conductor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    quorvex::textoDeResultados(QByteArrayView(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(tamano)));
    return 0;
}
