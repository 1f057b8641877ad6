#include "corrida.h"
#include "exportacion_motor.h"
#include "morvik.h"

// Entry point of the engine library: reads "Dat", writes "Res" and "Dib". Nothing leaves it: a
// failure becomes a note at the end of "Res".
extern "C" QUORVEX_ENGINE_EXPORT void Morvik() noexcept {
    quorvex::motor::correr_motor<quorvex::motor::producto::MotorMorvik>();
}
