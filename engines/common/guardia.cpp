// The entry-point guard: the one place that catches an engine's failures.

#include <cstdio>
#include <new>
#include <string>

#include "comun.h"
#include "nombres_intercambio.h"
#include "runtime.h"
#include "textos_fallo.h"

namespace quorvex::motor {
namespace {

// Appends the failure note to the end of "Res" (created when missing): a line of three
// blanks, as LINEA(1) writes it, then " *** " and the text on one line. A note that cannot
// be written whole takes "Res" with it, so no cut file is ever read as a result.
void anota_en_res(std::string texto) {
    for (char& c : texto)
        if (c == '\r' || c == '\n') c = ' ';
    const std::string nota =
        std::string("   ") + std::string(kFinRegistro) + " *** " + texto + std::string(kFinRegistro);
    std::FILE* res = std::fopen(intercambio::kRes, "ab");
    if (!res) return;
    const bool escrita = std::fwrite(nota.data(), 1, nota.size(), res) == nota.size();
    if (std::fclose(res) != 0 || !escrita) std::remove(intercambio::kRes);
}

// Empties "Dib" when this run wrote it: a half-written drawing must never be read.
void vacia_dib() {
    if (!abierto_en_ejecucion(intercambio::kDib)) return;
    if (std::FILE* dib = std::fopen(intercambio::kDib, "wb")) std::fclose(dib);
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
