// The standard double-zeta Hartree-Fock run of xenon from the Tarea command to its results
// window, through the run driver with the core's recording windows: the engine called in
// this process (the loader) against the engine runner's process of its own. The runner
// stays alive from run to run with the library loaded, so its cost on every run after the
// first is the difference: the request and the answer through its pipes. The first run
// of a workbench pays also for starting the runner, checking the library's digest and
// loading it: `corredor_nuevo` starts a fresh one for every run. `huella_10mb` is that
// check alone: a 10 MB library read once, its SHA-256 taken and its sealed copy made.
#include <unistd.h>

#include <memory>
#include <random>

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

BENCHMARK(huella_10mb)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(corrida_xe_dz, en_proceso, Modo::enProceso)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(corrida_xe_dz, con_corredor, Modo::conCorredor)->Unit(benchmark::kMillisecond)->MinTime(3.0);
BENCHMARK_CAPTURE(corrida_xe_dz, corredor_nuevo, Modo::corredorNuevo)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
