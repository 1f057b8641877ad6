#include "exportacion_motor.h"
#include "uhf_motor.h"

namespace {
// Kept from one call to the next while the library stays loaded.
quorvex::motor::uhf::ValoresGuardados guardados;
}  // namespace

// Entry point of the engine library: reads "Dat", writes "Res", "Dib" and "COF".
extern "C" QUORVEX_ENGINE_EXPORT void UHF() noexcept { quorvex::motor::uhf::UHF_ejecutar(guardados); }
