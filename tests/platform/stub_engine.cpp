// A test engine: every call adds one to its own counter and writes "llamada <n>" into
// Res in the current directory, so tests can see that the library stays loaded. When Dat
// can be read: a unit line "Angs" makes it write nothing at all, and a task line starting
// with "DIBUJAR" makes it also write one line into Dib.
#include <cstdio>
#include <cstring>

#include "exportacion_motor.h"
#include "nombres_intercambio.h"

namespace {

// Line `numero` (1-based) of Dat without its line end, or false when it cannot be read.
bool lineaDat(int numero, char (&linea)[128]) {
    std::FILE* dat = std::fopen(quorvex::intercambio::kDat, "rb");
    if (!dat) return false;
    bool hallada = false;
    for (int i = 1; i <= numero && std::fgets(linea, sizeof linea, dat); ++i) hallada = i == numero;
    std::fclose(dat);
    if (hallada) linea[std::strcspn(linea, "\r\n")] = '\0';
    return hallada;
}

void escribe(const char* archivo, const char* texto, int numero) {
    if (std::FILE* f = std::fopen(archivo, "wb")) {
        std::fprintf(f, texto, numero);
        std::fclose(f);
    }
}

}  // namespace

extern "C" QUORVEX_ENGINE_EXPORT void StubEngine() noexcept {
    static int llamadas = 0;
    ++llamadas;
    char unidad[128];
    char tarea[128];
    const bool conDat = lineaDat(2, unidad) && lineaDat(6, tarea);
    if (conDat && std::strcmp(unidad, "Angs") == 0) return;
    escribe(quorvex::intercambio::kRes, "llamada %d\r\n", llamadas);
    if (conDat && std::strncmp(tarea, "DIBUJAR", 7) == 0)
        escribe(quorvex::intercambio::kDib, "dibujo %d\r\n", llamadas);
}
