#include "corrida.h"
#include "exportacion_motor.h"
#include "zelvar.h"

// Entry point of the engine library: reads "Dat", writes "Res" (and "Dib" for drawing
// tasks). Nothing leaves it: a failure becomes a note at the end of "Res".
extern "C" QUORVEX_ENGINE_EXPORT void Zelvar() noexcept {
    quorvex::motor::correr_motor<quorvex::motor::producto::MotorZelvar>();
}
