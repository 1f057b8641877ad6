#pragma once

// How the engine runner and the workbench talk. The runner is started as
// `QuorvexCorredor <CPU seconds> <bytes>` and stays alive from one run to the next, so that
// each engine library stays loaded and keeps what it carries between calls. Each request
// on its standard input is three fields, each ended by a NUL character: the library's path,
// the entry point and the folder to run in. A run that ends well is answered by the line
// kListo on its standard output, and the runner waits for the next request; any other end
// is its exit status below, after a failure before the engine runs also one line on its
// standard error (the loader's reason). The end of its standard input ends it with
// kTerminado.
namespace quorvex::corredor {

inline constexpr const char* kPrograma = "QuorvexCorredor";
inline constexpr const char* kListo = "0\n";

inline constexpr int kTerminado = 0;         // its standard input has ended
inline constexpr int kUsoIncorrecto = 2;     // the arguments or a request are not as above
inline constexpr int kHuellasIlegibles = 3;  // the digest record cannot be read
inline constexpr int kSinHuella = 4;         // the record does not list the library
inline constexpr int kHuellaDistinta = 5;    // the library's bytes differ from the record
inline constexpr int kNoCargada = 6;         // the loader refused the library
inline constexpr int kSinPuntoEntrada = 7;   // the library has no such entry point
inline constexpr int kSinMemoria = 8;        // the engine asked for more than the memory bound
inline constexpr int kSinCarpeta = 9;        // the folder of the request cannot be made current
// The engine ended through signal n (a fault, an abort, the processor-time bound): the
// runner catches it and exits with kSenal + n.
inline constexpr int kSenal = 128;

}  // namespace quorvex::corredor
