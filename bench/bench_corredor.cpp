// The standard double-zeta Hartree-Fock run of xenon from the Tarea command to its results
// window, through the run driver with the core's recording windows: the engine called in
// this process (the loader) against the engine runner's process of its own. The runner
// stays alive from run to run with the library loaded, so its cost on every run after the
// first is the difference: the request and the answer through its pipes. The first run
// of a workbench pays also for starting the runner, checking the library's digest and
// loading it: `corredor_nuevo` starts a fresh one for every run. `huella_10mb` is that
// check alone: a 10 MB library read once, its SHA-256 taken and its sealed copy made.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "codigos_corredor.h"
#include "conductor.h"
#include "constructor_bases.h"
#include "corredor_procesos.h"
#include "corridas_reales.h"
#include "fakes_nucleo.h"
#include "huella_biblioteca.h"
#include "nombres_intercambio.h"

namespace {

using namespace quorvex;

enum class Modo { enProceso, conCorredor, corredorNuevo };

void corrida_xe_dz(benchmark::State& estado, Modo modo) {
    prueba::EntornoNucleo en;
    const QStringList carpetas{QStringLiteral(QUORVEX_PROGRAM_DIR)};
    const QString programa = QStringLiteral(QUORVEX_PROGRAM_DIR "/") + QString::fromLatin1(corredor::kPrograma);
    ResolutorCargador cargador{carpetas};
    auto corredor = std::make_unique<CorredorProcesos>(carpetas, programa);
    ConstructorBases bases{en.estado, en.ui};
    en.nucleo.puertos.motores = modo == Modo::enProceso ? static_cast<ResolutorMotores*>(&cargador) : corredor.get();
    en.nucleo.reconstruccion.ponPuerto(bases);
    if (!prueba::ponIdiomaEnviado(en.estado, QStringLiteral(QUORVEX_SOURCE_DIR "/resources/idioma.lng")))
        return estado.SkipWithError("no language file");
    prueba::ponAtomoReal(en.estado, bases, 54, prueba::kXenon, 5);
    for (auto _ : estado) {
        if (modo == Modo::corredorNuevo) {
            estado.PauseTiming();
            corredor = std::make_unique<CorredorProcesos>(carpetas, programa);
            en.nucleo.puertos.motores = corredor.get();
            estado.ResumeTiming();
        }
        ejecuta_tarea(en.nucleo, intercambio::Tarea::calcularCompleto);
        if (!en.ui.mensajes.empty() || en.resultados.ventanas.size() != 1)
            return estado.SkipWithError("the run did not open its results window");
        en.resultados.ventanas.clear();
        en.ui.paneles.clear();
        en.ui.cursores.clear();
    }
}

void huella_10mb(benchmark::State& estado) {
    QTemporaryDir carpeta;
    QByteArray bytes(10 * 1024 * 1024, '\0');
    std::mt19937 azar(1);
    for (char& b : bytes) b = static_cast<char>(azar());
    const auto escribe = [&carpeta](const char* nombre, const QByteArray& contenido) {
        QFile f(carpeta.filePath(QString::fromLatin1(nombre)));
        return f.open(QIODevice::WriteOnly) && f.write(contenido) == contenido.size();
    };
    if (!escribe("libGrande.so", bytes) ||
        !escribe(intercambio::kRegistroHuellas,
                 QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex() + "  libGrande.so\n"))
        return estado.SkipWithError("the test folder cannot be written");
    const std::string ruta = carpeta.filePath("libGrande.so").toStdString();
    for (auto _ : estado) {
        const huellas::Biblioteca b = huellas::abreComprobada(ruta);
        if (b.estado != huellas::Estado::comprobada) return estado.SkipWithError("the digest does not match");
        ::close(b.fd);
    }
    estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * bytes.size());
}

// Processor time and minor page faults of one run, every process of it counted: the
// workbench's side (this process) and, with the runner, its guardian together with every
// holder the guardian has reaped (a holder's own count reaches its guardian when it ends,
// one run later, which the average over many runs absorbs). Hydrogen in double zeta is a
// tiny run, xenon a large one; the difference between the two modes is the runner's cost.
struct Gasto {
    double cpu = 0;     // seconds
    double fallos = 0;  // minor page faults
};

Gasto gasto_propio() {
    rusage uso{};
    ::getrusage(RUSAGE_SELF, &uso);
    const auto segundos = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec * 1e-6; };
    return {segundos(uso.ru_utime) + segundos(uso.ru_stime), static_cast<double>(uso.ru_minflt)};
}

// The runner this process started (its child named as the runner's program), 0 when none.
pid_t guardian_propio() {
    for (const auto& entrada : std::filesystem::directory_iterator("/proc")) {
        const std::string nombre = entrada.path().filename();
        if (nombre.find_first_not_of("0123456789") != std::string::npos) continue;
        std::ifstream stat(entrada.path() / "stat");
        std::string linea;
        std::getline(stat, linea);
        const std::size_t abre = linea.find('('), cierra = linea.rfind(')');
        if (abre == std::string::npos || cierra == std::string::npos) continue;
        std::istringstream resto(linea.substr(cierra + 2));
        std::string estado_proceso;
        pid_t padre = 0;
        resto >> estado_proceso >> padre;
        if (padre == ::getpid() && linea.substr(abre + 1, cierra - abre - 1) == corredor::kPrograma)
            return static_cast<pid_t>(std::stol(nombre));
    }
    return 0;
}

// The guardian's own time and faults with those of the children it has reaped.
Gasto gasto_guardian(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string linea;
    std::getline(stat, linea);
    const std::size_t cierra = linea.rfind(')');
    if (cierra == std::string::npos) return {};
    std::istringstream resto(linea.substr(cierra + 2));
    std::vector<std::string> campos{std::istream_iterator<std::string>(resto), std::istream_iterator<std::string>()};
    if (campos.size() < 15) return {};
    // Fields from the state on: minflt, cminflt at 7, 8; utime, stime, cutime, cstime at 11..14.
    const double tic = static_cast<double>(::sysconf(_SC_CLK_TCK));
    const auto n = [&campos](std::size_t i) { return std::stod(campos[i]); };
    return {(n(11) + n(12) + n(13) + n(14)) / tic, n(7) + n(8)};
}

void gasto_por_corrida(benchmark::State& estado, Modo modo, int z, prueba::OcupacionesReales ocupaciones) {
    prueba::EntornoNucleo en;
    const QStringList carpetas{QStringLiteral(QUORVEX_PROGRAM_DIR)};
    const QString programa = QStringLiteral(QUORVEX_PROGRAM_DIR "/") + QString::fromLatin1(corredor::kPrograma);
    ResolutorCargador cargador{carpetas};
    CorredorProcesos corredor(carpetas, programa);
    ConstructorBases bases{en.estado, en.ui};
    en.nucleo.puertos.motores = modo == Modo::enProceso ? static_cast<ResolutorMotores*>(&cargador) : &corredor;
    en.nucleo.reconstruccion.ponPuerto(bases);
    if (!prueba::ponIdiomaEnviado(en.estado, QStringLiteral(QUORVEX_SOURCE_DIR "/resources/idioma.lng")))
        return estado.SkipWithError("no language file");
    prueba::ponAtomoReal(en.estado, bases, z, ocupaciones, 5);
    const auto corrida = [&en] {
        ejecuta_tarea(en.nucleo, intercambio::Tarea::calcularCompleto);
        const bool bien = en.ui.mensajes.empty() && en.resultados.ventanas.size() == 1;
        en.resultados.ventanas.clear();
        en.ui.paneles.clear();
        en.ui.cursores.clear();
        return bien;
    };
    // The first run loads the library (and starts the runner): it is left out.
    if (!corrida()) return estado.SkipWithError("the run did not open its results window");
    const pid_t guardian = modo == Modo::enProceso ? 0 : guardian_propio();
    if (modo != Modo::enProceso && guardian == 0) return estado.SkipWithError("the runner is not found");
    const auto gasto = [guardian] {
        Gasto g = gasto_propio();
        if (guardian != 0) {
            const Gasto c = gasto_guardian(guardian);
            g.cpu += c.cpu;
            g.fallos += c.fallos;
        }
        return g;
    };
    const Gasto antes = gasto();
    for (auto _ : estado)
        if (!corrida()) return estado.SkipWithError("the run did not open its results window");
    const Gasto despues = gasto();
    const auto corridas = static_cast<double>(std::max<benchmark::IterationCount>(estado.iterations(), 1));
    estado.counters["cpu_ms"] = (despues.cpu - antes.cpu) * 1000.0 / corridas;
    estado.counters["fallos_menores"] = (despues.fallos - antes.fallos) / corridas;
}

BENCHMARK(huella_10mb)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(corrida_xe_dz, en_proceso, Modo::enProceso)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(corrida_xe_dz, con_corredor, Modo::conCorredor)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(corrida_xe_dz, corredor_nuevo, Modo::corredorNuevo)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(gasto_por_corrida, h_en_proceso, Modo::enProceso, 1, prueba::kHidrogeno)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);
BENCHMARK_CAPTURE(gasto_por_corrida, h_con_corredor, Modo::conCorredor, 1, prueba::kHidrogeno)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);
BENCHMARK_CAPTURE(gasto_por_corrida, xe_en_proceso, Modo::enProceso, 54, prueba::kXenon)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);
BENCHMARK_CAPTURE(gasto_por_corrida, xe_con_corredor, Modo::conCorredor, 54, prueba::kXenon)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
