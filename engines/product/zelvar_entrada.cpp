#include "comun.h"
#include "exportacion_motor.h"
#include "zelvar.h"

// Entry point of the engine library: reads "Dat", writes "Res" (and "Dib" for drawing
// tasks). Nothing leaves it: a failure becomes a note at the end of "Res".
extern "C" QUORVEX_ENGINE_EXPORT void Zelvar() noexcept {
    // The engine's module data, built inside the guard and kept while the library is loaded;
    // a failed run releases its arrays.
    static quorvex::motor::producto::MotorZelvar* motor = nullptr;
    quorvex::motor::ejecutar_motor(
        [] {
            static quorvex::motor::producto::MotorZelvar datos;
            motor = &datos;
            motor->ejecutar();
        },
        [] {
            if (motor) motor->datos = {};
        });
}
