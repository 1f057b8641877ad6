#include "corrida.h"
#include "exportacion_motor.h"
#include "uhf_motor.h"

// Entry point of the engine library: reads "Dat", writes "Res", "Dib" and "COF". The task
// code, subshell, basis name and iteration-print counter carry over from one call to the next.
extern "C" QUORVEX_ENGINE_EXPORT void UHF() noexcept { quorvex::motor::correr_motor<quorvex::motor::uhf::MotorUHF>(); }
