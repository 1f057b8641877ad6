// A test engine: every call adds one to its own counter and writes "llamada <n>" into
// Res in the current directory, so tests can see that the library stays loaded.
#include <cstdio>

#include "exportacion_motor.h"
#include "nombres_intercambio.h"

extern "C" QUORVEX_ENGINE_EXPORT void StubEngine() noexcept {
    static int llamadas = 0;
    ++llamadas;
    if (std::FILE* res = std::fopen(quorvex::intercambio::kRes, "wb")) {
        std::fprintf(res, "llamada %d\r\n", llamadas);
        std::fclose(res);
    }
}
