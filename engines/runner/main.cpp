// The engine runner: runs the engine calls of a workbench in processes of their own, so
// that nothing an engine does (a fault, an abort, a loop, a run past its bounds, a process
// it starts) can end or freeze the workbench or outlive its run. No Qt here: this is built
// with the engines (see codigos_corredor.h for how it talks to the workbench).
//
// The process the workbench starts is the guardian: it loads no engine, holds the request
// and answer channels, leads its own process group and is the subreaper of everything
// below it. The engines run in its descendants, the holders: each library is loaded once,
// after its bytes have matched the digest the build recorded beside it (huella_biblioteca.h),
// and keeps what it carries from one call to the next, as it did when the engines ran in the
// workbench's own process. A holder takes one request and runs it; when the engine
// returns, the holder forks its successor, which carries all of that on, and ends. The
// successor is forked without the fork handlers an engine may have registered, so no engine
// code runs in it until its own run. So each run starts in a fresh process whose processor
// time starts at zero, and the soft and hard bounds on processor time, set once, hold for
// every run's process; the guardian bounds the run's whole process tree, adding up the
// processor time of every process of the run, live or ended, while it waits. Whatever the
// engine started is left to the guardian, which ends all of it, anything below the idle
// successor included, before it answers. A holder that does not end well leaves no
// successor, and the next run starts from a fresh one. The holders report to the guardian
// through a shared page no descriptor reaches, so that nothing an engine writes anywhere
// can pass for an answer.
#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <malloc.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/time.h>
#include <sys/wait.h>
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
#include <utility>
#include <vector>

#include "codigos_corredor.h"
#include "huella_biblioteca.h"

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

using namespace quorvex::corredor;

// What a holder tells the guardian about the request it took, in a page they share.
struct Informe {
    volatile std::sig_atomic_t escrito;  // set last
    int codigo;                          // kListo's 0, or a code of codigos_corredor.h
    long dato;                           // the number the code needs said
    pid_t sucesor;                       // the holder that carries on, 0 when none
    char detalle[1024];                  // the loader's reason, when there is one
};
Informe* informe = nullptr;

// The guardian's pid, for the holders.
pid_t guardian = 0;
// Set when the guardian is asked to end (SIGTERM, SIGHUP, its workbench gone).
volatile std::sig_atomic_t terminar = 0;

void informa(int codigo, long dato = 0, const char* detalle = nullptr) {
    informe->codigo = codigo;
    informe->dato = dato;
    informe->detalle[0] = '\0';
    if (detalle) {
        std::strncpy(informe->detalle, detalle, sizeof informe->detalle - 1);
        informe->detalle[sizeof informe->detalle - 1] = '\0';
    }
    informe->escrito = 1;
}

// A holder's fault handler: says what happened and ends the process at once; nothing else
// is safe inside a fault. An abort that follows an allocation refused at the bound (an
// exception no one caught) is that bound's doing.
extern "C" void al_recibir_senal(int senal) {
    informe->codigo = senal == SIGABRT && sin_memoria ? kSinMemoria : senal == SIGXCPU ? kSinTiempo : kSenal;
    informe->dato = senal;
    informe->detalle[0] = '\0';
    informe->escrito = 1;
    _exit(1);
}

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
    for (int senal : {SIGTERM, SIGHUP, SIGPIPE}) std::signal(senal, SIG_DFL);
}

// Working storage: the address space and the data segment, so that shared mappings count
// too; allocations past `bytes` fail, which the engines report and the allocation functions
// above remember. An allocation refused through operator new is remembered too.
void limita_memoria(rlim_t bytes) {
#ifndef QUORVEX_SIN_LIMITE_MEMORIA
    const rlimit limite{bytes, bytes};
    setrlimit(RLIMIT_AS, &limite);
    setrlimit(RLIMIT_DATA, &limite);
#endif
    (void)bytes;
    std::set_new_handler([] {
        sin_memoria = 1;
        std::set_new_handler(nullptr);
        throw std::bad_alloc();
    });
}

// Processor time of each run: every run starts in a fresh process, so the bound is the
// process's own. At `segundos` the kernel sends SIGXCPU; an engine that ignores it, or
// raises its soft bound, is killed at the hard one a moment later.
inline constexpr rlim_t kGraciaCpu = 2;
void limita_tiempo(rlim_t segundos) {
    const rlimit cpu{segundos, segundos + kGraciaCpu};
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

// The requests from descriptor `fd`: fields ended by NUL characters.
class Peticiones {
public:
    explicit Peticiones(int fd) : m_fd(fd) {}
    // The next field; false at the end of the input, when the guardian is asked to end, or
    // for a field longer than any path.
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
            if (leidos < 0 && errno == EINTR && !terminar) continue;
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

// ---- the holders ----------------------------------------------------------------------

// The libraries loaded so far, by path: each stays loaded (and its sealed copy open) for
// the holders' life.
std::map<std::string, void*> cargadas;

// The entry point `punto` of `biblioteca`, loading the library (after its digest check) at
// its first run; null after a failure, which has been reported.
using PuntoEntrada = void (*)();
PuntoEntrada localiza(const std::string& biblioteca, const std::string& punto) {
    void*& libreria = cargadas[biblioteca];
    if (libreria == nullptr) {
        const quorvex::huellas::Biblioteca abierta = quorvex::huellas::abreComprobada(biblioteca);
        switch (abierta.estado) {
            case quorvex::huellas::Estado::comprobada: break;
            case quorvex::huellas::Estado::registroIlegible: informa(kHuellasIlegibles, abierta.error); return nullptr;
            case quorvex::huellas::Estado::sinHuella: informa(kSinHuella); return nullptr;
            case quorvex::huellas::Estado::distinta: informa(kHuellaDistinta); return nullptr;
            case quorvex::huellas::Estado::bibliotecaIlegible:
                informa(kNoCargada, abierta.error, std::strerror(abierta.error));
                return nullptr;
            case quorvex::huellas::Estado::demasiadoGrande:
                informa(kDemasiadoGrande, static_cast<long>(quorvex::huellas::kTamanoMaximoBiblioteca));
                return nullptr;
        }
        libreria = dlopen(quorvex::huellas::rutaCargable(abierta.fd).c_str(), RTLD_NOW | RTLD_LOCAL);
        if (libreria == nullptr) {
            informa(kNoCargada, 0, dlerror());
            ::close(abierta.fd);
            return nullptr;
        }
    }
    dlerror();
    void* simbolo = dlsym(libreria, punto.c_str());
    if (simbolo == nullptr) {
        const char* motivo = dlerror();
        informa(kSinPuntoEntrada, 0, motivo ? motivo : "");
        return nullptr;
    }
    return reinterpret_cast<PuntoEntrada>(simbolo);
}

// What /proc/<pid>/stat says of a process: its state, its parent, its processor time with
// that of the children it has reaped (in clock ticks), and its number of threads.
struct Proceso {
    char estado = '?';
    pid_t padre = 0;
    long long tics = 0;
    long hilos = 0;
};
bool lee_proceso(const char* ruta, Proceso& p) {
    const int fd = ::open(ruta, O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    char bufer[1024];
    const ssize_t leidos = ::read(fd, bufer, sizeof bufer - 1);
    ::close(fd);
    if (leidos <= 0) return false;
    bufer[leidos] = '\0';
    // "pid (name) state ppid ...": the name may hold anything, the last ')' ends it. After
    // the state come numbers: ppid the 1st, utime, stime, cutime and cstime the 11th to
    // 14th, the number of threads the 17th.
    const char* cierre = std::strrchr(bufer, ')');
    if (cierre == nullptr || cierre[1] != ' ' || cierre[2] == '\0') return false;
    p.estado = cierre[2];
    const char* c = cierre + 3;
    long long campos[18] = {};
    for (long long& campo : campos) {
        char* fin = nullptr;
        campo = std::strtoll(c, &fin, 10);
        if (fin == c) return false;
        c = fin;
    }
    p.padre = static_cast<pid_t>(campos[0]);
    p.tics = campos[10] + campos[11] + campos[12] + campos[13];
    p.hilos = static_cast<long>(campos[16]);
    return true;
}
bool lee_proceso(pid_t pid, Proceso& p) { return lee_proceso(("/proc/" + std::to_string(pid) + "/stat").c_str(), p); }

// Whether this process runs on one thread alone, waiting a moment for threads that are
// ending (a thread joined may still be listed for an instant).
bool un_solo_hilo() {
    for (int vez = 0; vez < 200; ++vez) {
        Proceso yo;
        if (!lee_proceso("/proc/self/stat", yo)) return false;
        if (yo.hilos == 1) return true;
        ::usleep(500);
    }
    return false;
}

// The signal mask the engines' code runs with. An idle successor blocks every signal, so
// that no handler an engine installed runs while no run goes on: a signal sent meanwhile
// waits for the next run, whose processes are ended with it.
sigset_t mascara_motor;

// Hands everything on to a fresh process, which returns to take the next request, and
// ends this one: the guardian learns the successor from the report. The successor is made
// by _Fork, which runs no fork handler: nothing an engine registered with pthread_atfork
// runs in it, so it starts nothing. Such a fork is sound only from a lone thread (another
// could hold a lock the successor would then wait for), so a holder whose engine left a
// thread running leaves no successor, and the next run starts from a fresh holder.
void releva() {
    sigset_t todas;
    sigfillset(&todas);
    sigprocmask(SIG_SETMASK, &todas, &mascara_motor);
    const pid_t hijo = un_solo_hilo() ? ::_Fork() : -1;
    if (hijo == 0) return;
    informe->sucesor = hijo > 0 ? hijo : 0;
    if (!informe->escrito) informa(hijo > 0 ? 0 : kSinProceso, hijo > 0 ? 0 : errno);
    _exit(0);
}

// A holder: takes the guardian's requests from `fd` and runs each, as described above.
[[noreturn]] void sirve(int fd) {
    Peticiones peticiones(fd);
    std::string biblioteca, punto, carpeta;
    sigprocmask(SIG_SETMASK, nullptr, &mascara_motor);
    for (;;) {
        if (!peticiones.campo(biblioteca) || !peticiones.campo(punto) || !peticiones.campo(carpeta)) _exit(0);
        // Ends with the guardian; a holder is its child once its predecessor has ended.
        prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (getppid() != guardian) _exit(0);
        // What the guardian ended below this process since it was made is reaped here.
        while (::waitpid(-1, nullptr, WNOHANG) > 0) {}
        sigprocmask(SIG_SETMASK, &mascara_motor, nullptr);
        const PuntoEntrada entrada_motor = localiza(biblioteca, punto);
        if (entrada_motor == nullptr) {
            releva();
            continue;
        }
        if (::chdir(carpeta.c_str()) != 0) {
            informa(kSinCarpeta, errno, (carpeta + ": " + std::strerror(errno)).c_str());
            releva();
            continue;
        }
        entrada_motor();
        std::fflush(stdout);
        if (sin_memoria) {
            informa(kSinMemoria);
            _exit(1);
        }
        // What the run gave back returns to the system before the successor is forked, so
        // that the idle holder, and every run after it, holds only what the engines carry.
        malloc_trim(0);
        informa(0);
        releva();
    }
}

// ---- the guardian ---------------------------------------------------------------------

extern "C" void al_pedir_fin(int) { terminar = 1; }

// Reads the pids listed in the file at `ruta` into `lista`; false when it cannot be read.
bool lee_pids(const std::string& ruta, std::vector<pid_t>& lista) {
    const int fd = ::open(ruta.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    std::string texto;
    char bufer[4096];
    ssize_t leidos = 0;
    while ((leidos = ::read(fd, bufer, sizeof bufer)) > 0) texto.append(bufer, static_cast<std::size_t>(leidos));
    ::close(fd);
    if (leidos < 0) return false;
    for (const char* p = texto.c_str(); *p != '\0';) {
        char* fin = nullptr;
        const long pid = std::strtol(p, &fin, 10);
        if (fin == p) break;
        lista.push_back(static_cast<pid_t>(pid));
        p = fin;
    }
    return true;
}

// Whether the kernel lists each thread's children (/proc/<pid>/task/<tid>/children).
bool hay_listas_de_hijos() {
    static const bool hay = ::access("/proc/thread-self/children", R_OK) == 0;
    return hay;
}

// Every process /proc lists, with what its stat says.
std::vector<std::pair<pid_t, Proceso>> todos_los_procesos() {
    std::vector<std::pair<pid_t, Proceso>> todos;
    DIR* proc = ::opendir("/proc");
    if (proc == nullptr) return todos;
    while (const dirent* entrada = ::readdir(proc)) {
        pid_t pid = 0;
        const std::string_view nombre(entrada->d_name);
        const auto [fin, error] = std::from_chars(nombre.data(), nombre.data() + nombre.size(), pid);
        if (error != std::errc() || fin != nombre.data() + nombre.size()) continue;
        Proceso p;
        if (lee_proceso(pid, p)) todos.emplace_back(pid, p);
    }
    ::closedir(proc);
    return todos;
}

// The children of process `padre`: the kernel's own lists of each of its threads'
// children when it keeps them, otherwise every process /proc lists whose parent it is. A
// zombie among them is listed too.
std::vector<pid_t> hijos_de(pid_t padre) {
    std::vector<pid_t> lista;
    if (hay_listas_de_hijos()) {
        const std::string tareas = "/proc/" + std::to_string(padre) + "/task";
        DIR* carpeta = ::opendir(tareas.c_str());
        if (carpeta == nullptr) return lista;
        while (const dirent* tarea = ::readdir(carpeta))
            if (tarea->d_name[0] != '.') lee_pids(tareas + '/' + tarea->d_name + "/children", lista);
        ::closedir(carpeta);
        return lista;
    }
    for (const auto& [pid, p] : todos_los_procesos())
        if (p.padre == padre) lista.push_back(pid);
    return lista;
}

// Reaps every child that has ended; `poseedor` becomes 0 when it is among them.
void recoge(pid_t& poseedor) {
    int estado = 0;
    pid_t pid = 0;
    while ((pid = ::waitpid(-1, &estado, WNOHANG)) > 0)
        if (pid == poseedor) poseedor = 0;
}

// Ends every process below the guardian but the idle holder `poseedor` itself: what an
// engine started, and what those started, wherever it hangs, below `poseedor` too. The
// guardian is their subreaper, so each one's children become its own when it ends, and the
// next round finds them. Only the guardian's own children and the idle holder's are ended
// by pid, as only their parents, which reap nothing meanwhile, could free those pids for
// reuse; the idle holder reaps its own at its next request.
void termina_descendientes(pid_t& poseedor) {
    for (int ronda = 0; ronda < 10000; ++ronda) {
        recoge(poseedor);
        bool quedan = false;
        for (const pid_t pid : hijos_de(guardian)) {
            if (pid == poseedor) continue;
            quedan = true;
            ::kill(pid, SIGKILL);
        }
        if (poseedor > 0) {
            for (const pid_t pid : hijos_de(poseedor)) {
                Proceso p;
                if (!lee_proceso(pid, p) || p.estado == 'Z' || p.estado == 'X') continue;
                quedan = true;
                ::kill(pid, SIGKILL);
            }
        }
        if (!quedan) return;
        // Reaped as they end, so that a zombie is not counted again.
        recoge(poseedor);
        ::usleep(200);
    }
}

// The processor time, in seconds, that the guardian's ended children and all they reaped
// have used, since the guardian started.
double segundos_recogidos() {
    rusage uso{};
    ::getrusage(RUSAGE_CHILDREN, &uso);
    return double(uso.ru_utime.tv_sec + uso.ru_stime.tv_sec) +
           double(uso.ru_utime.tv_usec + uso.ru_stime.tv_usec) * 1e-6;
}

// The processor time, in seconds, of every live process below the guardian, with what each
// has reaped. Each process is read before its children, so a child reaped meanwhile is at
// worst missed once, never counted twice.
double segundos_vivos() {
    static const double tics_por_segundo = double(::sysconf(_SC_CLK_TCK));
    long long tics = 0;
    if (!hay_listas_de_hijos()) {
        // One pass over /proc, then the tree from the guardian down.
        const std::vector<std::pair<pid_t, Proceso>> todos = todos_los_procesos();
        std::vector<pid_t> arbol{guardian};
        for (std::size_t i = 0; i < arbol.size() && arbol.size() < 100000; ++i)
            for (const auto& [pid, p] : todos)
                if (p.padre == arbol[i]) {
                    tics += p.tics;
                    arbol.push_back(pid);
                }
        return double(tics) / tics_por_segundo;
    }
    std::vector<pid_t> pendientes = hijos_de(guardian);
    for (int vistos = 0; !pendientes.empty() && vistos < 100000; ++vistos) {
        const pid_t pid = pendientes.back();
        pendientes.pop_back();
        Proceso p;
        if (!lee_proceso(pid, p)) continue;
        tics += p.tics;
        for (const pid_t hijo : hijos_de(pid)) pendientes.push_back(hijo);
    }
    return double(tics) / tics_por_segundo;
}

// How often the guardian adds up a run's processor time while it waits for the run.
inline constexpr int kPeriodoMs = 50;

// Waits for the holder `poseedor` to end, reaping every other child of the guardian that
// ends meanwhile, and returns true with its status and usage; `sucesor_acabado` tells
// whether the successor it reported was among those reaped (it can be reaped only once the
// holder has ended, which is after the holder wrote its pid). Returns false with `agotado`
// set as soon as the run's processes together have used `segundos` of processor time, and
// false alone when the guardian is asked to end.
bool espera_corrida(pid_t poseedor, rlim_t segundos, int& estado, rusage& uso, bool& agotado, bool& sucesor_acabado) {
    agotado = false;
    sucesor_acabado = false;
    const double antes = segundos_recogidos();
    // A descriptor that becomes readable when the holder ends (glibc's pidfd_open has no C++
    // declaration here).
    const int pidfd = static_cast<int>(::syscall(SYS_pidfd_open, poseedor, 0));
    bool acabado = false;
    while (!acabado && !terminar) {
        int st = 0;
        rusage ru{};
        pid_t pid = 0;
        while ((pid = ::wait4(-1, &st, WNOHANG, &ru)) > 0) {
            if (pid != poseedor) {
                if (pid == informe->sucesor) sucesor_acabado = true;
                continue;
            }
            estado = st;
            uso = ru;
            acabado = true;
        }
        if (acabado) break;
        if (segundos_recogidos() - antes + segundos_vivos() >= double(segundos)) {
            agotado = true;
            break;
        }
        if (pidfd >= 0) {
            pollfd f{pidfd, POLLIN, 0};
            ::poll(&f, 1, kPeriodoMs);
        } else {
            ::usleep(kPeriodoMs * 1000);
        }
    }
    if (pidfd >= 0) ::close(pidfd);
    return acabado;
}

// A new holder, with the bounds of every run, reading its requests from the pipe whose
// write end `peticiones` becomes; 0 when none could be made.
pid_t nuevo_poseedor(rlim_t segundos, rlim_t bytes, int entrada, int salida, int& peticiones) {
    int tubo[2];
    if (::pipe2(tubo, O_CLOEXEC) != 0) return 0;
    const pid_t pid = fork();
    if (pid == 0) {
        ::close(tubo[1]);
        ::close(entrada);
        ::close(salida);
        if (peticiones >= 0) ::close(peticiones);
        captura_senales();
        limita_memoria(bytes);
        limita_tiempo(segundos);
        sirve(tubo[0]);
    }
    ::close(tubo[0]);
    if (pid < 0) {
        ::close(tubo[1]);
        return 0;
    }
    if (peticiones >= 0) ::close(peticiones);
    peticiones = tubo[1];
    return pid;
}

// The answer to one request, from the holder's report or, when it wrote none (the engine
// ended its process), from how it ended.
std::string respuesta(int estado, const rusage& uso, rlim_t segundos) {
    int codigo = 0;
    long dato = 0;
    std::string detalle;
    if (informe->escrito) {
        codigo = informe->codigo;
        dato = informe->dato;
        detalle = informe->detalle;
    } else if (WIFEXITED(estado)) {
        codigo = kSalida;
        dato = WEXITSTATUS(estado);
    } else if (WIFSIGNALED(estado)) {
        const long cpu = uso.ru_utime.tv_sec + uso.ru_stime.tv_sec;
        const int senal = WTERMSIG(estado);
        codigo = senal == SIGXCPU || (senal == SIGKILL && cpu >= static_cast<long>(segundos)) ? kSinTiempo : kSenal;
        dato = senal;
    }
    if (codigo == 0) return kListo;
    std::string linea = std::to_string(codigo) + ' ' + (detalle.empty() ? std::to_string(dato) : detalle);
    for (char& c : linea)
        if (c == '\n' || c == '\r') c = ' ';
    return linea + '\n';
}

}  // namespace

int main(int argc, char* argv[]) {
    rlim_t segundos = 0;
    rlim_t bytes = 0;
    if (argc != 3 || !lee_numero(argv[1], segundos) || !lee_numero(argv[2], bytes)) {
        std::fprintf(stderr, "uso: QuorvexCorredor <segundos> <bytes>\n");
        return kUsoIncorrecto;
    }
    guardian = getpid();
    // Its own process group, which the workbench ends as a whole when it must; the
    // subreaper of all it starts; and an end asked for when its workbench is gone.
    ::setpgid(0, 0);
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    struct sigaction fin {};
    fin.sa_handler = al_pedir_fin;
    sigemptyset(&fin.sa_mask);
    for (int senal : {SIGTERM, SIGHUP}) sigaction(senal, &fin, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    prctl(PR_SET_PDEATHSIG, SIGTERM);

    // Nothing the workbench left open by mistake reaches an engine.
    ::close_range(3, ~0U, 0);
    void* pagina = ::mmap(nullptr, sizeof(Informe), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    // The requests and the answers keep descriptors of their own, which no holder keeps; a
    // holder reads nothing from standard input and writes to the null device.
    const int entrada = ::fcntl(0, F_DUPFD_CLOEXEC, 3);
    const int salida = ::fcntl(1, F_DUPFD_CLOEXEC, 3);
    if (pagina == MAP_FAILED || entrada < 0 || salida < 0) {
        std::fprintf(stderr, "%s\n", std::strerror(errno));
        return kUsoIncorrecto;
    }
    informe = static_cast<Informe*>(pagina);
    if (const int nulo = ::open("/dev/null", O_RDWR | O_CLOEXEC); nulo >= 0) {
        ::dup2(nulo, 0);
        ::dup2(nulo, 1);
        ::close(nulo);
    }

    Peticiones peticiones(entrada);
    std::string biblioteca, punto, carpeta;
    pid_t poseedor = 0;
    int tubo = -1;
    while (!terminar && peticiones.campo(biblioteca)) {
        if (!peticiones.campo(punto) || !peticiones.campo(carpeta)) break;
        std::string peticion = biblioteca + '\0' + punto + '\0' + carpeta + '\0';
        // A holder that ended while idle (killed from outside) is replaced; so is one
        // that ends before it takes the request.
        recoge(poseedor);
        for (int intento = 0; intento < 2; ++intento) {
            if (poseedor == 0) poseedor = nuevo_poseedor(segundos, bytes, entrada, salida, tubo);
            if (poseedor == 0) break;
            std::memset(informe, 0, sizeof(Informe));
            if (escribe_todo(tubo, peticion)) break;
            ::kill(poseedor, SIGKILL);
            ::waitpid(poseedor, nullptr, 0);
            poseedor = 0;
        }
        if (poseedor == 0) {
            escribe_todo(salida, std::to_string(kSinProceso) + ' ' + std::to_string(errno) + '\n');
            continue;
        }
        escribe_todo(salida, kAceptada + std::to_string(poseedor) + '\n');
        int estado = 0;
        rusage uso{};
        bool agotado = false;
        bool sucesor_acabado = false;
        if (!espera_corrida(poseedor, segundos, estado, uso, agotado, sucesor_acabado)) {
            if (!agotado) break;
            // The run's processes together reached the ceiling: all of them end, the holder
            // first, and the run ends at the time bound.
            ::kill(poseedor, SIGKILL);
            while (::waitpid(poseedor, nullptr, 0) < 0 && errno == EINTR) {}
            poseedor = 0;
            termina_descendientes(poseedor);
            if (!escribe_todo(salida, std::to_string(kSinTiempo) + ' ' + std::to_string(SIGKILL) + '\n')) break;
            continue;
        }
        poseedor = 0;
        const std::string linea = respuesta(estado, uso, segundos);
        // The successor is a child of the guardian once the holder has ended, unless it
        // has ended too.
        if (informe->escrito && informe->sucesor > 0 && !sucesor_acabado) poseedor = informe->sucesor;
        termina_descendientes(poseedor);
        if (!escribe_todo(salida, linea)) break;
    }
    // Nothing it started outlives it.
    poseedor = 0;
    if (tubo >= 0) ::close(tubo);
    termina_descendientes(poseedor);
    return 0;
}
