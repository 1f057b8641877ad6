#include "huella_biblioteca.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/evp.h>

#include <cerrno>
#include <cstdint>
#include <memory>
#include <string_view>

#include "descriptor.h"
#include "nombres_intercambio.h"

namespace quorvex::huellas {

namespace {

// Reads up to `bytes` from `fd`, retrying after a signal; the count, or -1.
ssize_t lee(int fd, void* destino, std::size_t bytes) {
    for (;;) {
        const ssize_t n = ::read(fd, destino, bytes);
        if (n >= 0 || errno != EINTR) return n;
    }
}

bool escribeTodo(int fd, const unsigned char* datos, std::size_t bytes) {
    while (bytes > 0) {
        const ssize_t n = ::write(fd, datos, bytes);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        datos += n;
        bytes -= static_cast<std::size_t>(n);
    }
    return true;
}

// The record at `ruta`: never followed through a link, never waited for (a FIFO), and taken
// only as a regular file of at most kTamanoMaximoRegistro bytes. -1 when it is read, else
// the system's error (ENOENT when there is none), or 0 when it is not such a file.
int leeRegistro(const std::string& ruta, std::string& texto) {
    Descriptor fd(::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY));
    if (fd.fd() < 0) return errno == ELOOP ? 0 : errno;
    struct stat info {};
    if (::fstat(fd.fd(), &info) != 0) return errno;
    if (!S_ISREG(info.st_mode) || info.st_size > static_cast<off_t>(kTamanoMaximoRegistro)) return 0;
    char bufer[4096];
    ssize_t leidos = 0;
    while ((leidos = lee(fd.fd(), bufer, sizeof bufer)) > 0) {
        texto.append(bufer, static_cast<std::size_t>(leidos));
        if (texto.size() > kTamanoMaximoRegistro) return 0;
    }
    return leidos < 0 ? errno : -1;
}

std::string hexadecimal(const unsigned char* bytes, unsigned int n) {
    static constexpr char kDigitos[] = "0123456789abcdef";
    std::string texto;
    for (unsigned int i = 0; i < n; ++i) {
        texto += kDigitos[bytes[i] >> 4];
        texto += kDigitos[bytes[i] & 15];
    }
    return texto;
}

}  // namespace

std::string huellaRegistrada(const std::string& registro, const std::string& nombre) {
    std::string esperada;
    std::size_t inicio = 0;
    while (inicio < registro.size()) {
        std::size_t fin = registro.find('\n', inicio);
        if (fin == std::string::npos) fin = registro.size();
        std::string_view linea(registro.data() + inicio, fin - inicio);
        if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
        if (linea.size() == 66 + nombre.size() && linea.substr(64, 2) == "  " && linea.substr(66) == nombre) {
            esperada.assign(linea.substr(0, 64));
            for (char& c : esperada) c = static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
        }
        inicio = fin + 1;
    }
    return esperada;
}

std::string rutaCargable(int fd) { return "/proc/self/fd/" + std::to_string(fd); }

namespace {

// The library at `ruta`, whose recorded digest is `esperada`, read into its sealed copy.
Biblioteca abreConHuella(const std::string& ruta, const std::string& esperada) {
    Biblioteca r;
    const std::size_t barra = ruta.rfind('/');
    const std::string nombre = barra == std::string::npos ? ruta : ruta.substr(barra + 1);
    Descriptor original(::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (original.fd() < 0) {
        r.error = errno;
        return r;
    }
    struct stat info {};
    if (::fstat(original.fd(), &info) != 0) {
        r.error = errno;
        return r;
    }
    if (!S_ISREG(info.st_mode)) {
        r.error = ENOEXEC;
        return r;
    }
    if (static_cast<std::uintmax_t>(info.st_size) > kTamanoMaximoBiblioteca) {
        r.estado = Estado::demasiadoGrande;
        return r;
    }
    // The copy the loader maps: once sealed, no one can change its bytes. Where no copy can
    // be made (a bound on file size forbids it), the descriptor read is what is loaded:
    // the same file, whatever is renamed over its name afterwards.
    Descriptor copia(::memfd_create(nombre.c_str(), MFD_CLOEXEC | MFD_ALLOW_SEALING));
    const std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> contexto(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!contexto || EVP_DigestInit_ex(contexto.get(), EVP_sha256(), nullptr) != 1) {
        r.error = ENOMEM;
        return r;
    }
    static thread_local unsigned char bufer[1 << 16];
    ssize_t leidos = 0;
    std::size_t total = 0;
    while ((leidos = lee(original.fd(), bufer, sizeof bufer)) > 0) {
        // A file that grows while it is read stops at the same bound.
        total += static_cast<std::size_t>(leidos);
        if (total > kTamanoMaximoBiblioteca) {
            r.estado = Estado::demasiadoGrande;
            return r;
        }
        if (EVP_DigestUpdate(contexto.get(), bufer, static_cast<std::size_t>(leidos)) != 1) {
            r.error = EIO;
            return r;
        }
        if (copia.fd() >= 0 && !escribeTodo(copia.fd(), bufer, static_cast<std::size_t>(leidos))) {
            ::close(copia.entrega());
        }
    }
    if (leidos < 0) {
        r.error = errno;
        return r;
    }
    if (copia.fd() >= 0 &&
        ::fcntl(copia.fd(), F_ADD_SEALS, F_SEAL_SHRINK | F_SEAL_GROW | F_SEAL_WRITE | F_SEAL_SEAL) != 0)
        ::close(copia.entrega());
    unsigned char huella[EVP_MAX_MD_SIZE];
    unsigned int longitud = 0;
    if (EVP_DigestFinal_ex(contexto.get(), huella, &longitud) != 1) {
        r.error = EIO;
        return r;
    }
    if (hexadecimal(huella, longitud) != esperada) {
        r.estado = Estado::distinta;
        return r;
    }
    r.estado = Estado::comprobada;
    r.fd = copia.fd() >= 0 ? copia.entrega() : original.entrega();
    return r;
}

}  // namespace

Biblioteca abreComprobada(const std::string& ruta) {
    Biblioteca r;
    const std::size_t barra = ruta.rfind('/');
    const std::string carpeta = barra == std::string::npos ? std::string(".") : ruta.substr(0, barra);
    std::string registro;
    const int errorRegistro = leeRegistro(carpeta + '/' + intercambio::kRegistroHuellas, registro);
    if (errorRegistro != -1) {
        r.estado = Estado::registroIlegible;
        r.error = errorRegistro;
        return r;
    }
    return abreComprobadaCon(ruta, registro);
}

Biblioteca abreComprobadaCon(const std::string& ruta, const std::string& registro) {
    const std::size_t barra = ruta.rfind('/');
    const std::string esperada = huellaRegistrada(registro, barra == std::string::npos ? ruta : ruta.substr(barra + 1));
    if (esperada.empty()) {
        Biblioteca r;
        r.estado = Estado::sinHuella;
        return r;
    }
    return abreConHuella(ruta, esperada);
}

}  // namespace quorvex::huellas
