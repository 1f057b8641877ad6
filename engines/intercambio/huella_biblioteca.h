#pragma once

#include <cstddef>
#include <string>

// Engine libraries are loaded only as the bytes whose digest was checked: the library is
// read once, from one open descriptor, into a sealed in-memory copy while its SHA-256 is
// taken, and that copy is what the dynamic loader maps (through rutaCargable). Swapping or
// rewriting the file afterwards changes nothing that is loaded. Every library is checked:
// one whose folder holds no record is refused. The engine runner loads through here, and
// the workbench names the reasons. No Qt.
namespace quorvex::huellas {

enum class Estado {
    comprobada,          // as recorded
    registroIlegible,    // the record cannot be read: `error` is the system's error (ENOENT
                         // when there is none), 0 when the record is not a regular file of
                         // at most kTamanoMaximoRegistro
    sinHuella,           // the record does not list the library
    distinta,            // the library's bytes differ from the record
    bibliotecaIlegible,  // the library cannot be read: `error` is the system's error
    demasiadoGrande,     // the library is larger than kTamanoMaximoBiblioteca: it is refused
                         // before it is read, or as soon as a read passes that size
};

inline constexpr std::size_t kTamanoMaximoRegistro = 64 * 1024;
// The largest library taken: the engines take a few megabytes, and some tens under the
// sanitizers with full debugging information; a file far past that is no engine of ours,
// and reading it would cost time and memory for nothing.
inline constexpr std::size_t kTamanoMaximoBiblioteca = std::size_t{256} << 20;

struct Biblioteca {
    Estado estado = Estado::bibliotecaIlegible;
    int error = 0;
    // The sealed copy, when `estado` is comprobada; the caller owns it and keeps it open as
    // long as the library stays loaded, so that no other library is ever given its name.
    int fd = -1;
};

// The library at `ruta`, checked against the digest record of its own folder.
Biblioteca abreComprobada(const std::string& ruta);

// The library at `ruta`, checked against the record text `registro` that the caller read
// from elsewhere (the tests' copies of libraries the build recorded).
Biblioteca abreComprobadaCon(const std::string& ruta, const std::string& registro);

// The name under which the dynamic loader opens the copy held by descriptor `fd`.
std::string rutaCargable(int fd);

// The lowercase hexadecimal SHA-256 the record text `registro` gives the file `nombre`
// ("<64 hexadecimal digits>  <file name>" lines, as sha256sum writes them; others are
// skipped); empty when it lists none.
std::string huellaRegistrada(const std::string& registro, const std::string& nombre);

}  // namespace quorvex::huellas
