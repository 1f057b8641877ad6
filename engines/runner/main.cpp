// The engine runner: runs one engine call in a process of its own, so that nothing the
// engine does (a fault, an abort, a loop, a run past its bounds) can end or freeze the
// workbench. It bounds its own processor time and working storage, checks the library's
// bytes against the digest the build recorded beside it, loads it and calls its entry
// point with the current folder it was given (the program folder). No Qt here: this is
// built with the engines.
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <string_view>

#include "codigos_corredor.h"
#include "sha256.h"

namespace {

using namespace quorvex::corredor;

// The digest record beside the libraries, as the build writes it.
constexpr const char* kArchivoHuellas = "motores.sha256";
constexpr std::size_t kTamanoMaximoHuellas = 64 * 1024;

// Set once an allocation has failed at the memory bound.
volatile std::sig_atomic_t sin_memoria = 0;

// Ends the process at once with the status that names signal `senal`; nothing else is
// safe inside a fault. An abort that follows an allocation refused at the bound (an
// exception no one caught) is that bound's doing.
extern "C" void al_recibir_senal(int senal) { _exit(senal == SIGABRT && sin_memoria ? kSinMemoria : kSenal + senal); }

void captura_senales() {
    // A stack overflow faults with no stack left to run the handler on: it gets its own.
    static char pila_senales[64 * 1024];
    stack_t pila{};
    pila.ss_sp = pila_senales;
    pila.ss_size = sizeof pila_senales;
    sigaltstack(&pila, nullptr);
    struct sigaction accion {};
    accion.sa_handler = al_recibir_senal;
    accion.sa_flags = SA_ONSTACK;
    sigemptyset(&accion.sa_mask);
    for (int senal : {SIGSEGV, SIGBUS, SIGILL, SIGFPE, SIGABRT, SIGXCPU, SIGSYS, SIGTRAP})
        sigaction(senal, &accion, nullptr);
}

// Processor time: at `segundos` the kernel sends SIGXCPU (reported as the time bound), a
// moment later it ends the process whatever it does. Working storage: allocations past
// `bytes` fail, which the engines report; the sanitizers' shadow memory does not fit
// any such bound, so their builds leave it out.
void limita(rlim_t segundos, rlim_t bytes) {
    const rlimit cpu{segundos, segundos + 2};
    setrlimit(RLIMIT_CPU, &cpu);
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define QUORVEX_SIN_LIMITE_MEMORIA 1
#endif
#endif
#ifndef QUORVEX_SIN_LIMITE_MEMORIA
    const rlimit datos{bytes, bytes};
    setrlimit(RLIMIT_DATA, &datos);
#endif
#endif
    (void)bytes;
    std::set_new_handler([] {
        sin_memoria = 1;
        std::set_new_handler(nullptr);
        throw std::bad_alloc();
    });
}

bool lee_numero(const char* texto, rlim_t& valor) {
    const std::string_view t(texto);
    unsigned long long n = 0;
    const auto [fin, error] = std::from_chars(t.data(), t.data() + t.size(), n);
    if (error != std::errc() || fin != t.data() + t.size() || n == 0) return false;
    valor = static_cast<rlim_t>(n);
    return true;
}

int falla(int codigo, const std::string& motivo) {
    std::fprintf(stderr, "%s\n", motivo.c_str());
    return codigo;
}

// The whole file at `ruta`, at most `maximo` bytes; false when it cannot be read or is
// larger.
bool lee_registro(const std::string& ruta, std::string& texto, int& error) {
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        error = errno;
        return false;
    }
    char bufer[4096];
    ssize_t leidos = 0;
    while ((leidos = ::read(fd, bufer, sizeof bufer)) > 0 && texto.size() <= kTamanoMaximoHuellas)
        texto.append(bufer, static_cast<std::size_t>(leidos));
    error = leidos < 0 ? errno : 0;
    ::close(fd);
    if (texto.size() > kTamanoMaximoHuellas) error = EFBIG;
    return error == 0;
}

// Whether the library has the digest the record in its folder gives it; a folder without
// a record (a test's library) is not checked. The exit status when it has not.
int comprueba_huella(const std::string& biblioteca) {
    const std::size_t barra = biblioteca.rfind('/');
    const std::string carpeta = barra == std::string::npos ? std::string(".") : biblioteca.substr(0, barra);
    const std::string nombre = barra == std::string::npos ? biblioteca : biblioteca.substr(barra + 1);
    const std::string registro = carpeta + '/' + kArchivoHuellas;
    struct stat info {};
    if (::lstat(registro.c_str(), &info) != 0 && errno == ENOENT) return kTerminado;
    std::string texto;
    int error = 0;
    if (!lee_registro(registro, texto, error)) return falla(kHuellasIlegibles, std::strerror(error));

    // "<64 hexadecimal digits>  <file name>", as sha256sum writes it; other lines are skipped.
    std::string esperada;
    std::size_t inicio = 0;
    while (inicio < texto.size()) {
        std::size_t fin = texto.find('\n', inicio);
        if (fin == std::string::npos) fin = texto.size();
        std::string_view linea(texto.data() + inicio, fin - inicio);
        if (!linea.empty() && linea.back() == '\r') linea.remove_suffix(1);
        if (linea.size() == 66 + nombre.size() && linea.substr(64, 2) == "  " && linea.substr(66) == nombre) {
            esperada.assign(linea.substr(0, 64));
            for (char& c : esperada) c = static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
        }
        inicio = fin + 1;
    }
    if (esperada.empty()) return kSinHuella;

    const int fd = ::open(biblioteca.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return kTerminado;  // the loader gives its own reason
    Sha256 huella;
    static unsigned char bufer[1 << 16];
    ssize_t leidos = 0;
    while ((leidos = ::read(fd, bufer, sizeof bufer)) > 0) huella.agrega(bufer, static_cast<std::size_t>(leidos));
    ::close(fd);
    if (leidos < 0) return kTerminado;
    return huella.hexadecimal() == esperada ? kTerminado : kHuellaDistinta;
}

}  // namespace

int main(int argc, char* argv[]) {
    rlim_t segundos = 0;
    rlim_t bytes = 0;
    if (argc != 5 || !lee_numero(argv[3], segundos) || !lee_numero(argv[4], bytes))
        return falla(kUsoIncorrecto, "uso: QuorvexCorredor <biblioteca> <punto de entrada> <segundos> <bytes>");
    // A run outlives no workbench: were it left running, it would write into a folder
    // whose lock nobody holds any more.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    captura_senales();
    limita(segundos, bytes);

    const std::string biblioteca = argv[1];
    if (const int huella = comprueba_huella(biblioteca); huella != kTerminado) return huella;
    void* libreria = dlopen(biblioteca.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (libreria == nullptr) return falla(kNoCargada, dlerror());
    dlerror();
    void* simbolo = dlsym(libreria, argv[2]);
    if (simbolo == nullptr) {
        const char* motivo = dlerror();
        return falla(kSinPuntoEntrada, motivo ? motivo : "");
    }
    std::fflush(stdout);
    reinterpret_cast<void (*)()>(simbolo)();
    return sin_memoria ? kSinMemoria : kTerminado;
}
