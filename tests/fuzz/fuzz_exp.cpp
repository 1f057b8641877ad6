// The basis file "*.exp" of the options dialogs.
#include <cstddef>
#include <cstdint>

#include "archivos_opciones.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    quorvex::opciones::leeArchivoBase(QByteArray(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(tamano)));
    return 0;
}
