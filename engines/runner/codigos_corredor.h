#pragma once

// How the engine runner tells the workbench how a run ended: its exit status. The runner
// is started as `QuorvexCorredor <library path> <entry point> <CPU seconds> <bytes>` with
// the program folder current; a failure before the engine runs also leaves one line on
// its standard error (the loader's reason).
namespace quorvex::corredor {

inline constexpr const char* kPrograma = "QuorvexCorredor";

inline constexpr int kTerminado = 0;         // the entry point returned
inline constexpr int kUsoIncorrecto = 2;     // the arguments are not the four above
inline constexpr int kHuellasIlegibles = 3;  // the digest record cannot be read
inline constexpr int kSinHuella = 4;         // the record does not list the library
inline constexpr int kHuellaDistinta = 5;    // the library's bytes differ from the record
inline constexpr int kNoCargada = 6;         // the loader refused the library
inline constexpr int kSinPuntoEntrada = 7;   // the library has no such entry point
inline constexpr int kSinMemoria = 8;        // the engine asked for more than the memory bound
// The engine ended through signal n (a fault, an abort, the processor-time bound): the
// runner catches it and exits with kSenal + n.
inline constexpr int kSenal = 128;

}  // namespace quorvex::corredor
