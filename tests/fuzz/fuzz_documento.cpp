// The atom document reader.
#include <cstddef>
#include <cstdint>

#include "documentos.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    // Nothing checks the result, so a run fails only if the reader itself does.
    quorvex::leeDocumentoAtomo(QByteArray(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(tamano)));
    return 0;
}
