// The engine runner: runs the engine calls of a workbench in a process of its own, so that
// nothing an engine does (a fault, an abort, a loop, a run past its bounds) can end or
// freeze the workbench. It stays alive from one run to the next, as the workbench's own
// process did when it called the engines itself: each library is loaded once, after its
// bytes have matched the digest the build recorded beside it, and keeps what it carries
// from one call to the next. Each run gets the processor-time ceiling afresh; the working
// storage is bounded for the process. A run that does not end well ends the runner, and
// the workbench's next run starts a fresh one. No Qt here: this is built with the engines
// (see codigos_corredor.h for how it talks to the workbench).
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <new>
#include <string>
#include <string_view>

#include "codigos_corredor.h"
#include "sha256.h"

// The sanitizers' shadow memory fits no bound on working storage, and they bring their own
// allocator: their builds set no such bound and replace no allocation function.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define QUORVEX_SIN_LIMITE_MEMORIA 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define QUORVEX_SIN_LIMITE_MEMORIA 1
#endif
#endif

namespace {

using namespace quorvex::corredor;

// The digest record beside the libraries, as the build writes it.
constexpr const char* kArchivoHuellas = "motores.sha256";
constexpr std::size_t kTamanoMaximoHuellas = 64 * 1024;

// Set once an allocation has failed at the memory bound.
volatile std::sig_atomic_t sin_memoria = 0;

}  // namespace

#ifndef QUORVEX_SIN_LIMITE_MEMORIA
// Every allocation of the runner and of the libraries it loads comes here first (a program's
// own definitions take precedence over the C library's): the C library's allocator does the
// work, and a request it refuses is remembered, so that a run whose engine met the memory
// bound through malloc, aligned_alloc or the like, and wrote its own note about it, is
// reported as the bound's doing. Releases go straight to the C library, which owns the
// blocks either way.
extern "C" {
void* __libc_malloc(std::size_t bytes);
void* __libc_calloc(std::size_t n, std::size_t bytes);
void* __libc_realloc(void* p, std::size_t bytes);
void* __libc_memalign(std::size_t alineacion, std::size_t bytes);
}

namespace {
void* anota(void* p) {
    if (p == nullptr) sin_memoria = 1;
    return p;
}
bool potencia_de_dos(std::size_t n) { return n != 0 && (n & (n - 1)) == 0; }
}  // namespace

extern "C" {

void* malloc(std::size_t bytes) noexcept { return anota(__libc_malloc(bytes)); }
void* calloc(std::size_t n, std::size_t bytes) noexcept { return anota(__libc_calloc(n, bytes)); }
void* realloc(void* p, std::size_t bytes) noexcept {
    void* q = __libc_realloc(p, bytes);
    return bytes == 0 ? q : anota(q);
}
void* memalign(std::size_t alineacion, std::size_t bytes) noexcept { return anota(__libc_memalign(alineacion, bytes)); }
void* aligned_alloc(std::size_t alineacion, std::size_t bytes) noexcept {
    if (!potencia_de_dos(alineacion)) {
        errno = EINVAL;
        return nullptr;
    }
    return anota(__libc_memalign(alineacion, bytes));
}
int posix_memalign(void** p, std::size_t alineacion, std::size_t bytes) noexcept {
    if (!potencia_de_dos(alineacion) || alineacion % sizeof(void*) != 0) return EINVAL;
    void* q = anota(__libc_memalign(alineacion, bytes));
    if (q == nullptr) return ENOMEM;
    *p = q;
    return 0;
}
}
#endif

namespace {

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

// Working storage: allocations past `bytes` fail, which the engines report and the
// allocation functions above remember. An allocation refused through operator new is
// remembered too.
void limita_memoria(rlim_t bytes) {
#ifndef QUORVEX_SIN_LIMITE_MEMORIA
    const rlimit datos{bytes, bytes};
    setrlimit(RLIMIT_DATA, &datos);
#endif
    (void)bytes;
    std::set_new_handler([] {
        sin_memoria = 1;
        std::set_new_handler(nullptr);
        throw std::bad_alloc();
    });
}

// Processor time, for the run about to start: `segundos` more than the process has used so
// far (to the nearest second, the bound's unit). At that point the kernel sends SIGXCPU,
// reported as the time bound.
void limita_tiempo(rlim_t segundos) {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    const long micro = uso.ru_utime.tv_usec + uso.ru_stime.tv_usec;
    const auto usado = static_cast<rlim_t>(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec + (micro + 500000) / 1000000);
    rlimit cpu{};
    getrlimit(RLIMIT_CPU, &cpu);
    cpu.rlim_cur = usado + segundos;
    if (cpu.rlim_max != RLIM_INFINITY && cpu.rlim_cur > cpu.rlim_max) cpu.rlim_cur = cpu.rlim_max;
    setrlimit(RLIMIT_CPU, &cpu);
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

// The libraries loaded so far, by path: each stays loaded for the runner's life.
std::map<std::string, void*> cargadas;

// The entry point `punto` of `biblioteca`, loading the library (after its digest check) at
// its first run; null after a failure, with `codigo` the exit status.
using PuntoEntrada = void (*)();
PuntoEntrada localiza(const std::string& biblioteca, const std::string& punto, int& codigo) {
    void*& libreria = cargadas[biblioteca];
    if (libreria == nullptr) {
        if ((codigo = comprueba_huella(biblioteca)) != kTerminado) return nullptr;
        libreria = dlopen(biblioteca.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (libreria == nullptr) {
            codigo = falla(kNoCargada, dlerror());
            return nullptr;
        }
    }
    dlerror();
    void* simbolo = dlsym(libreria, punto.c_str());
    if (simbolo == nullptr) {
        const char* motivo = dlerror();
        codigo = falla(kSinPuntoEntrada, motivo ? motivo : "");
        return nullptr;
    }
    return reinterpret_cast<PuntoEntrada>(simbolo);
}

// The requests from descriptor `fd`: fields ended by NUL characters.
class Peticiones {
public:
    explicit Peticiones(int fd) : m_fd(fd) {}
    // The next field; false at the end of the input (or a field longer than any path).
    bool campo(std::string& valor) {
        for (;;) {
            if (const std::size_t fin = m_pendiente.find('\0'); fin != std::string::npos) {
                valor.assign(m_pendiente, 0, fin);
                m_pendiente.erase(0, fin + 1);
                return true;
            }
            if (m_pendiente.size() > kMaximoCampo) return false;
            char bufer[4096];
            const ssize_t leidos = ::read(m_fd, bufer, sizeof bufer);
            if (leidos < 0 && errno == EINTR) continue;
            if (leidos <= 0) return false;
            m_pendiente.append(bufer, static_cast<std::size_t>(leidos));
        }
    }

private:
    static constexpr std::size_t kMaximoCampo = 64 * 1024;
    int m_fd;
    std::string m_pendiente;
};

bool escribe_todo(int fd, std::string_view texto) {
    while (!texto.empty()) {
        const ssize_t n = ::write(fd, texto.data(), texto.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        texto.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

int main(int argc, char* argv[]) {
    rlim_t segundos = 0;
    rlim_t bytes = 0;
    if (argc != 3 || !lee_numero(argv[1], segundos) || !lee_numero(argv[2], bytes))
        return falla(kUsoIncorrecto, "uso: QuorvexCorredor <segundos> <bytes>");
    // A run outlives no workbench: were it left running, it would write into a folder
    // whose lock nobody holds any more.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    captura_senales();
    limita_memoria(bytes);

    // The requests and the answers keep descriptors of their own; an engine that reads its
    // standard input or writes its standard output meets the null device.
    const int entrada = ::fcntl(0, F_DUPFD_CLOEXEC, 3);
    const int salida = ::fcntl(1, F_DUPFD_CLOEXEC, 3);
    if (entrada < 0 || salida < 0) return falla(kUsoIncorrecto, std::strerror(errno));
    if (const int nulo = ::open("/dev/null", O_RDWR | O_CLOEXEC); nulo >= 0) {
        ::dup2(nulo, 0);
        ::dup2(nulo, 1);
        ::close(nulo);
    }

    Peticiones peticiones(entrada);
    std::string biblioteca, punto, carpeta;
    while (peticiones.campo(biblioteca)) {
        if (!peticiones.campo(punto) || !peticiones.campo(carpeta)) return falla(kUsoIncorrecto, "peticion incompleta");
        int codigo = kTerminado;
        const PuntoEntrada entrada_motor = localiza(biblioteca, punto, codigo);
        if (entrada_motor == nullptr) return codigo;
        if (::chdir(carpeta.c_str()) != 0) return falla(kSinCarpeta, carpeta + ": " + std::strerror(errno));
        limita_tiempo(segundos);
        entrada_motor();
        std::fflush(stdout);
        if (sin_memoria) return kSinMemoria;
        if (!escribe_todo(salida, kListo)) return kTerminado;
    }
    return kTerminado;
}
