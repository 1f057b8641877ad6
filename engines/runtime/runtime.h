#pragma once

// Run time of the engines: numbered units over sequential text files, formatted records
// described by edit descriptors (A, I, F, E, D, X, literals, "/", repeat groups, 1P),
// list-directed records, and the one error type of the engines.
//
// Files are Windows-1252 bytes passed through unchanged; every record written to a file
// ends in CR LF; readers accept CR LF, LF and CR. Numbers never depend on the locale.
// All state (the units table, the parsed-format cache) belongs to the library that links
// this code, so every engine carries its own copy.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace quorvex::motor {

// Every failure inside an engine: the message names the file, the record, the descriptor
// or item and the offending value.
class ErrorMotor : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The standard-output unit (diagnostics only; lines end in LF there).
inline constexpr int kSalidaEstandar = 6;

// The end of every record written to a file.
inline constexpr std::string_view kFinRegistro = "\r\n";

enum class Estado {
    Old,      // the file must exist
    Unknown,  // created or emptied, written from record 1
};

enum class Avance { Si, No };

// An item for an F descriptor with its two options.
struct RealF {
    double valor = 0;
    // Widening: a finite value that does not fit Fw.d is written in the narrowest Fv.d
    // that holds it, up to ancho_maximo (0: no limit); beyond it, asterisks of that width.
    bool ensanchar = false;
    int ancho_maximo = 0;
    // Strict: a non-finite value throws ErrorMotor instead of filling the field.
    bool estricto = false;
};

// A drawing-data field: widened rather than filled with asterisks, since the drawing
// reader is free-format, and a non-finite value is a failure.
inline RealF valor_dib(double valor) { return RealF{valor, true, 0, true}; }

// A report field widened to the narrowest Fv.d that holds its value: a value that fits the
// field prints exactly as in it, one that does not pushes the rest of its line right.
inline RealF ensanchable(double valor) { return RealF{valor, true}; }

// An output item. The list-directed width follows its kind: int16 as I6, int32 as I11,
// text as it stands, after the record's leading blank.
using Elemento = std::variant<std::int8_t, std::int16_t, std::int32_t, double, RealF, std::string_view>;

// A destination of a read. A text destination receives exactly w characters for Aw.
using Destino = std::variant<std::int8_t*, std::int16_t*, std::int32_t*, double*, std::string*>;

// Units.
void abrir(int unidad, std::string_view nombre, Estado estado = Estado::Unknown);
void cerrar(int unidad);  // ends an open non-advancing record; closing a closed unit does nothing
bool abierta(int unidad);
bool quedan_registros(int unidad);  // a read unit still has a record to read
// The records a read unit has left up to its last one that is not blank.
long registros_por_leer(int unidad);

// A file opened for writing is written under its name followed by this suffix and takes its
// own name when it is closed with every write done; a failed write removes both.
inline constexpr std::string_view kSufijoTemporal = ".tmp";

// Creates `nombre` for writing as a new file and returns its descriptor (-1 on failure, with
// errno): whatever held the name before (a stale file, a symbolic link) is removed first and
// the file is created exclusively, so a link planted under the name is never written through.
int crear_exclusivo(const std::string& nombre);

// The most bytes a file opened for reading may hold: far above the largest input the
// workbench writes or the language file it ships.
inline constexpr std::size_t kMaxBytesLectura = std::size_t{16} << 20;

// The whole content of `nombre`, which must be a regular file of at most kMaxBytesLectura
// bytes: anything else (a fifo, a device, a folder, a larger file) throws ErrorMotor naming
// the file, and a fifo or device is never waited on nor read without bound.
std::string leer_archivo_regular(const std::string& nombre);

// For the entry-point guard: ends every open record and closes every unit, whatever fails.
void cerrar_todas() noexcept;
// Marks the start of an engine run; abierto_en_ejecucion tells whether a file was opened
// for writing (Estado::Unknown) since then, escritura_fallida_en_ejecucion whether a write
// to a file (or its close) failed since then.
void iniciar_ejecucion();
bool abierto_en_ejecucion(std::string_view nombre);
bool escritura_fallida_en_ejecucion();
// Whether a file written whole since the run began holds a data field (I, F, E) of
// asterisks: a value that did not fit its field, or one that is not a finite number.
bool desbordado_en_ejecucion(std::string_view nombre);

// Formatted output, e.g. escribir(4, "(5X,A,A2,F9.2,A7,F10.2,A4)", {...}).
void escribir(int unidad, std::string_view formato, std::span<const Elemento> items, Avance avance = Avance::Si);
inline void escribir(int unidad, std::string_view formato, std::initializer_list<Elemento> items = {},
                     Avance avance = Avance::Si) {
    escribir(unidad, formato, std::span<const Elemento>(items.begin(), items.size()), avance);
}

// List-directed output: one record starting with one blank.
void escribir_lista(int unidad, std::span<const Elemento> items, Avance avance = Avance::Si);
inline void escribir_lista(int unidad, std::initializer_list<Elemento> items, Avance avance = Avance::Si) {
    escribir_lista(unidad, std::span<const Elemento>(items.begin(), items.size()), avance);
}

// Formatted input: consumes exactly one record per format record.
void leer(int unidad, std::string_view formato, std::span<const Destino> destinos);
inline void leer(int unidad, std::string_view formato, std::initializer_list<Destino> destinos) {
    leer(unidad, formato, std::span<const Destino>(destinos.begin(), destinos.size()));
}

// List-directed input: takes exactly its items, going on to further records as needed,
// and skips the rest of its last record.
void leer_lista(int unidad, std::span<const Destino> destinos);
inline void leer_lista(int unidad, std::initializer_list<Destino> destinos) {
    leer_lista(unidad, std::span<const Destino>(destinos.begin(), destinos.size()));
}

// One field by its descriptor, callable on its own; `cabe` is false when the value did not
// fit (the text is then asterisks) or is not finite.
struct Campo {
    std::string texto;
    bool cabe = true;
};

Campo campoI(long long valor, int ancho, int minimo_digitos = 0);
Campo campoF(double valor, int ancho, int decimales);
Campo campoF(const RealF& valor, int ancho, int decimales);  // with widening; throws when strict
Campo campoE(double valor, int ancho, int decimales, char letra = 'E', int escala = 0);
// `valor`, or +0 where an F field with `decimales` decimals would write it as a negative zero
// ("-0.000"): a value below 0 that rounds to 0 there. Any other value is returned as it is.
double sin_cero_negativo(double valor, int decimales);
Campo campoA(std::string_view texto, int ancho);

// The writer's fixed-field path for the commonest fields: Fw.d, and Ew.d (or Dw.d) with no
// scale factor, of a finite value that fits, appended to `linea` straight from the digits,
// bytes as campoF and campoE give them. False, with `linea` untouched, for any other field
// (not finite, too wide for w, a width or decimals campoF and campoE do not handle alike
// here): the general path writes it.
bool anade_campoF(std::string& linea, double valor, int ancho, int decimales);
bool anade_campoE(std::string& linea, double valor, int ancho, int decimales, char letra = 'E');

}  // namespace quorvex::motor
