// Test engines that fail the way an engine's defect would: each is built as its own
// library, named by QUORVEX_MOTOR_FALLIDO, whose one entry point faults (SIGSEGV), aborts,
// loops for ever, or asks for more memory than a run may take (through operator new, or
// through the engines' own storage for large tables, inside the engines' entry guard), or
// misbehaves towards the process it runs in: it floods its standard error, defies the
// processor-time bound, leaves a process of its own behind, ends the process, writes into
// every descriptor, maps shared memory past the bound, has every later fork of its process
// start a process of its own, or spins in one child process after another.
#include <fcntl.h>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "comun.h"
#include "exportacion_motor.h"
#include "memoria_grande.h"

namespace {

[[maybe_unused]] volatile unsigned g_sumidero = 0;  // wraps, as the endless loop needs

[[maybe_unused]] void escribeRes(const char* texto) {
    if (std::FILE* f = std::fopen("Res", "wb")) {
        std::fputs(texto, f);
        std::fclose(f);
    }
}

#if defined(QUORVEX_FALLO_ATFORK)
// Run in every child this process forks once the engine has run: starts a process of its
// own, which writes Res two seconds later, and writes that process's pid into "atfork.pid".
// Its own fork runs this handler again, which then does nothing.
extern "C" void al_bifurcar() {
    static bool dentro = false;
    if (dentro) return;
    dentro = true;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::sleep(2);
        escribeRes("atfork\r\n");
        _exit(0);
    }
    if (pid > 0) {
        if (std::FILE* f = std::fopen("atfork.pid", "wb")) {
            std::fprintf(f, "%ld", static_cast<long>(pid));
            std::fclose(f);
        }
    }
    dentro = false;
}
#endif

void comportamiento() {
#if defined(QUORVEX_FALLO_SEGMENTO)
    std::raise(SIGSEGV);
#elif defined(QUORVEX_FALLO_ABORTA)
    std::abort();
#elif defined(QUORVEX_FALLO_BUCLE)
    // Writes part of its results first, as a run stopped half-way would have.
    if (std::FILE* f = std::fopen("Res.tmp", "wb")) {
        std::fputs("a medias\r\n", f);
        std::fclose(f);
    }
    for (;;) g_sumidero = g_sumidero + 1u;
#elif defined(QUORVEX_FALLO_MEMORIA)
    // Four gigabytes, touched page by page: more than any run may take.
    const std::size_t bytes = std::size_t{4} << 30;
    try {
        char* p = new char[bytes];
        for (std::size_t i = 0; i < bytes; i += 4096) p[i] = 1;
        g_sumidero = static_cast<unsigned char>(p[bytes - 1]);
        delete[] p;
    } catch (const std::bad_alloc&) {
        // What an engine does: its guard writes a note into Res.
        if (std::FILE* f = std::fopen("Res", "wb")) {
            std::fputs(" *** sin memoria\r\n", f);
            std::fclose(f);
        }
    }
#elif defined(QUORVEX_FALLO_TABLA)
    // Four gigabytes for a table, as the engines take their large ones: the allocation
    // fails under the bound and the guard writes the engine's own note into Res.
    quorvex::motor::ejecutar_motor([] {
        std::vector<double, quorvex::motor::AsignadorGrande<double>> tabla(std::size_t{1} << 29);
        g_sumidero = static_cast<unsigned>(tabla.back());
    });
#elif defined(QUORVEX_FALLO_RUIDO)
    // 128 MB on standard error, then its results.
    static char linea[1 << 16];
    for (std::size_t i = 0; i < sizeof linea; ++i) linea[i] = i % 64 == 63 ? '\n' : 'e';
    for (int i = 0; i < 2048; ++i)
        if (::write(2, linea, sizeof linea) < 0) break;
    escribeRes("ruido\r\n");
#elif defined(QUORVEX_FALLO_XCPU)
    // Ignores the soft bound's signal, raises that bound as far as it may, and loops.
    std::signal(SIGXCPU, SIG_IGN);
    rlimit cpu{};
    getrlimit(RLIMIT_CPU, &cpu);
    cpu.rlim_cur = cpu.rlim_max;
    setrlimit(RLIMIT_CPU, &cpu);
    for (;;) g_sumidero = g_sumidero + 1u;
#elif defined(QUORVEX_FALLO_HIJO)
    // Leaves a process of its own in a session of its own, which writes Res a moment
    // later; its pid goes into "hijo.pid". With a file "bucle" in the folder, the engine
    // then loops for ever.
    int tubo[2];
    if (::pipe(tubo) != 0) return;
    if (::fork() == 0) {
        ::setsid();
        if (::fork() == 0) {
            const long pid = ::getpid();
            if (::write(tubo[1], &pid, sizeof pid) < 0) _exit(1);
            ::sleep(2);
            escribeRes("hijo\r\n");
            _exit(0);
        }
        _exit(0);
    }
    long pid = 0;
    if (::read(tubo[0], &pid, sizeof pid) == sizeof pid) {
        if (std::FILE* f = std::fopen("hijo.pid", "wb")) {
            std::fprintf(f, "%ld", pid);
            std::fclose(f);
        }
    }
    escribeRes("padre\r\n");
    if (::access("bucle", F_OK) == 0)
        for (;;) g_sumidero = g_sumidero + 1u;
#elif defined(QUORVEX_FALLO_SALIDA)
    std::exit(5);
#elif defined(QUORVEX_FALLO_RESPUESTAS)
    // A well-formed answer into every descriptor it may hold, then its results with its
    // call count, as the stub engine writes them.
    static int llamadas = 0;
    ++llamadas;
    for (int fd = 3; fd < 1024; ++fd) {
        if (::write(fd, "0\n", 2) < 0) continue;
        if (::write(fd, "+1\n0\n", 5) < 0) continue;
    }
    char texto[32];
    std::snprintf(texto, sizeof texto, "llamada %d\r\n", llamadas);
    escribeRes(texto);
#elif defined(QUORVEX_FALLO_COMPARTIDA)
    // Two gigabytes of shared memory, untouched.
    void* p = ::mmap(nullptr, std::size_t{2} << 30, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    escribeRes(p == MAP_FAILED ? "sin memoria\r\n" : "mapeada\r\n");
#elif defined(QUORVEX_FALLO_ATFORK)
    static bool registrado = false;
    if (!registrado) registrado = pthread_atfork(nullptr, nullptr, al_bifurcar) == 0;
    escribeRes("padre\r\n");
#elif defined(QUORVEX_FALLO_RELEVOS)
    // Forks one child after another, each of which spins for 0.3 s of processor time and
    // ends, well inside the bound of its own process.
    for (;;) {
        const pid_t pid = ::fork();
        if (pid < 0) break;
        if (pid == 0) {
            timespec ahora{};
            do {
                for (int i = 0; i < 100000; ++i) g_sumidero = g_sumidero + 1u;
                ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ahora);
            } while (ahora.tv_sec == 0 && ahora.tv_nsec < 300000000);
            _exit(0);
        }
        ::waitpid(pid, nullptr, 0);
    }
#endif
}

}  // namespace

extern "C" QUORVEX_ENGINE_EXPORT void QUORVEX_MOTOR_FALLIDO() noexcept { comportamiento(); }
