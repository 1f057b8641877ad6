// A test engine built twice (ProbeA, ProbeB) to try the entry-point guard and the
// separation of the engines' state. "Dat" holds an order and a code.
#include <new>
#include <string>

#include "corrida.h"
#include "exportacion_motor.h"
#include "nombres_intercambio.h"
#include "runtime.h"

namespace {

using namespace quorvex::motor;
namespace intercambio = quorvex::intercambio;

void cuerpo() {
    abrir(5, intercambio::kDat, Estado::Old);
    abrir(4, intercambio::kRes);
    std::string orden;
    std::int16_t codigo = 0;
    leer(5, "(A12,I3)", {&orden, &codigo});
    orden.erase(orden.find_last_not_of(' ') + 1);
    if (orden == "CARACTER") {
        CARACTER(78, 4, codigo);
        return;
    }
    if (orden == "MEMORIA") throw std::bad_alloc();
    if (orden == "ABIERTO") {
        escribir(4, "(A)", {std::string_view("abierto")}, Avance::No);
        throw ErrorMotor("fallo de prueba");
    }
    if (orden == "FALLO") {
        escribir(4, "(A,/,A)", {std::string_view("linea 1"), std::string_view("linea 2")});
        abrir(7, intercambio::kDib);
        escribir(7, "(A)", {std::string_view("dibujo")});
        throw ErrorMotor("fallo de prueba");
    }
    if (orden == "ASTERISCOS") {
        escribir(4, "(F5.1)", {12345.0});
        return;
    }
    if (orden == "ANCHO") {
        escribir(4, "(F5.1)", {ensanchable(12345.0)});
        return;
    }
    escribir(4, "(A)", {std::string_view("bien")});
}

void limpieza() {
    abrir(8, intercambio::kCof);
    escribir(8, "(A)", {std::string_view("limpieza")});
}

// The probe as the engines' runner takes an engine.
struct Sonda {
    void ejecutar() { cuerpo(); }
    void liberar() { limpieza(); }
    void libera_trabajo() {}
};

}  // namespace

extern "C" QUORVEX_ENGINE_EXPORT void QUORVEX_SONDA() noexcept { correr_motor<Sonda>(); }
