// Test engines that fail the way an engine's defect would: each is built as its own
// library, named by QUORVEX_MOTOR_FALLIDO, whose one entry point faults (SIGSEGV), aborts,
// loops for ever, or asks for more memory than a run may take (through operator new, or
// through the engines' own storage for large tables, inside the engines' entry guard).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "comun.h"
#include "exportacion_motor.h"
#include "memoria_grande.h"

namespace {

[[maybe_unused]] volatile unsigned g_sumidero = 0;  // wraps, as the endless loop needs

void comportamiento() {
#if defined(QUORVEX_FALLO_SEGMENTO)
    std::raise(SIGSEGV);
#elif defined(QUORVEX_FALLO_ABORTA)
    std::abort();
#elif defined(QUORVEX_FALLO_BUCLE)
    // Writes part of its results first, as a run stopped half-way would have.
    if (std::FILE* f = std::fopen("Res.tmp", "wb")) {
        std::fputs("a medias\r\n", f);
        std::fclose(f);
    }
    for (;;) g_sumidero = g_sumidero + 1u;
#elif defined(QUORVEX_FALLO_MEMORIA)
    // Four gigabytes, touched page by page: more than any run may take.
    const std::size_t bytes = std::size_t{4} << 30;
    try {
        char* p = new char[bytes];
        for (std::size_t i = 0; i < bytes; i += 4096) p[i] = 1;
        g_sumidero = static_cast<unsigned char>(p[bytes - 1]);
        delete[] p;
    } catch (const std::bad_alloc&) {
        // What an engine does: its guard writes a note into Res.
        if (std::FILE* f = std::fopen("Res", "wb")) {
            std::fputs(" *** sin memoria\r\n", f);
            std::fclose(f);
        }
    }
#elif defined(QUORVEX_FALLO_TABLA)
    // Four gigabytes for a table, as the engines take their large ones: the allocation
    // fails under the bound and the guard writes the engine's own note into Res.
    quorvex::motor::ejecutar_motor([] {
        std::vector<double, quorvex::motor::AsignadorGrande<double>> tabla(std::size_t{1} << 29);
        g_sumidero = static_cast<unsigned>(tabla.back());
    });
#endif
}

}  // namespace

extern "C" QUORVEX_ENGINE_EXPORT void QUORVEX_MOTOR_FALLIDO() noexcept { comportamiento(); }
