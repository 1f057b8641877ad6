// The entry-point guard: the one place that catches an engine's failures.

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <new>
#include <string>

#include "comun.h"
#include "idioma_motor.h"
#include "nombres_intercambio.h"
#include "runtime.h"
#include "textos_fallo.h"

namespace quorvex::motor {
namespace {

// Opens "Res" to add to its end: the file the run wrote, or a new one when there is none. A
// link or anything else that is not a regular file under that name is replaced, never
// written through. Returns -1 when "Res" cannot be opened.
int abre_res_al_final() {
    const int descriptor = ::open(intercambio::kRes, O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (descriptor >= 0) {
        struct stat datos {};
        if (::fstat(descriptor, &datos) == 0 && S_ISREG(datos.st_mode)) return descriptor;
        ::close(descriptor);
    }
    return crear_exclusivo(intercambio::kRes);
}

// Appends the failure note to the end of "Res" (created when missing): a line of three
// blanks, as LINEA(1) writes it, then " *** " and the text on one line. A note that cannot
// be written whole takes "Res" with it, so no cut file is ever read as a result.
void anota_en_res(std::string texto) {
    for (char& c : texto)
        if (c == '\r' || c == '\n') c = ' ';
    const std::string nota =
        std::string("   ") + std::string(kFinRegistro) + " *** " + texto + std::string(kFinRegistro);
    const int res = abre_res_al_final();
    if (res < 0) return;
    std::size_t escritos = 0;
    while (escritos < nota.size()) {
        const ssize_t n = ::write(res, nota.data() + escritos, nota.size() - escritos);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        escritos += static_cast<std::size_t>(n);
    }
    if (::close(res) != 0 || escritos != nota.size()) std::remove(intercambio::kRes);
}

// Empties "Dib" when this run wrote it: a half-written drawing must never be read. The
// empty file replaces whatever holds the name.
void vacia_dib() {
    if (!abierto_en_ejecucion(intercambio::kDib)) return;
    const int dib = crear_exclusivo(intercambio::kDib);
    if (dib >= 0) ::close(dib);
}

}  // namespace

void ejecutar_motor(const std::function<void()>& cuerpo, const std::function<void()>& limpieza) noexcept {
    std::string texto;
    bool fallo_motor = false;
    const IdiomaPorLlamada idioma;
    try {
        iniciar_ejecucion();
        cuerpo();
    } catch (const std::bad_alloc&) {
        fallo_motor = true;
        texto = fallo::kSinMemoria;
    } catch (const std::exception& e) {
        fallo_motor = true;
        try {
            texto = e.what();
        } catch (...) {
            texto = fallo::kErrorDesconocido;
        }
    } catch (...) {
        fallo_motor = true;
        texto = fallo::kErrorDesconocido;
    }
    cerrar_todas();
    // A value too wide for its field shows as asterisks: a note says what they are.
    if (desbordado_en_ejecucion(intercambio::kRes) && !escritura_fallida_en_ejecucion()) {
        try {
            anota_en_res(texto_nota(1311, "Los campos de asteriscos son valores que no caben en su formato"));
        } catch (...) {}
    }
    if (!fallo_motor) return;
    // When the results could not be written there is no "Res" to add a note to: the caller
    // finds none and says so.
    if (escritura_fallida_en_ejecucion()) {
        std::remove(intercambio::kRes);
    } else {
        try {
            anota_en_res(texto);
        } catch (...) {}
    }
    vacia_dib();
    if (limpieza) {
        try {
            limpieza();
        } catch (...) {}
        cerrar_todas();
    }
}

}  // namespace quorvex::motor
