#include "corrida.h"
#include "exportacion_motor.h"
#include "tovin.h"

// Entry point of the engine library: reads "Dat", writes "Res" (and "Dib"). The task code,
// subshell and unit text carry over from one call to the next.
extern "C" QUORVEX_ENGINE_EXPORT void Tovin() noexcept {
    quorvex::motor::correr_motor<quorvex::motor::tovin::MotorTovin>();
}
