#include "exportacion_motor.h"

// Entry point of the engine library: reads "Dat", writes "Res" (and "Dib").
extern "C" QUORVEX_ENGINE_EXPORT void Tovin() noexcept {}
