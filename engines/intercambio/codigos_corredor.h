#pragma once

// How the engine runner and the workbench talk. The runner is started as
// `QuorvexCorredor <CPU seconds> <bytes>` and stays alive from one run to the next, so that
// each engine library stays loaded and keeps what it carries between calls. Each request
// on its standard input is three fields, each ended by a NUL character: the library's path,
// the entry point and the folder to run in. Its answers are lines on its standard output,
// which no engine can reach:
//   "+<pid>"             the request is taken; <pid> is the process the engine runs in,
//                        whose processor time the workbench watches;
//   "0"                  (kListo) the run ended well;
//   "<code> <detail>"    it did not: one of the codes below, and what the code needs said
//                        (a status, a signal's number, a system error's number, the
//                        loader's reason).
// After any answer the runner waits for the next request; the end of its standard input or
// SIGTERM ends it, and with it every process an engine started.
namespace quorvex::corredor {

inline constexpr const char* kPrograma = "QuorvexCorredor";
inline constexpr const char* kListo = "0\n";
inline constexpr char kAceptada = '+';

inline constexpr int kUsoIncorrecto = 2;     // the arguments or a request are not as above
inline constexpr int kHuellasIlegibles = 3;  // the digest record is missing or cannot be read: the system
                                             // error's number, 0 when it is not a small regular file
inline constexpr int kSinHuella = 4;         // the record does not list the library
inline constexpr int kHuellaDistinta = 5;    // the library's bytes differ from the record
inline constexpr int kNoCargada = 6;         // the library cannot be read or loaded: the reason
inline constexpr int kSinPuntoEntrada = 7;   // the library has no such entry point: the reason
inline constexpr int kSinMemoria = 8;        // the engine asked for more than the memory bound
inline constexpr int kSinCarpeta = 9;        // the folder of the request cannot be made current
inline constexpr int kSalida = 10;           // the engine ended its process itself: the status
inline constexpr int kSenal = 11;            // the engine was ended by a signal: its number
inline constexpr int kSinTiempo = 12;        // the run's processes together reached the processor-time bound
inline constexpr int kSinProceso = 13;       // no process could be made for the run: the error's number
inline constexpr int kDemasiadoGrande = 14;  // the library is far larger than any engine: the bound in bytes

}  // namespace quorvex::corredor
