// One workbench process's calculations without its windows: the run step over a program
// folder that other processes may share, with the real engines, counting every result
// that is not this process's own.
//
//   corredor_paso_motor <carpeta> IND|STO <Z> <veces>   whole-atom energy of Z's ground state
//   corredor_paso_motor <carpeta> COF 1 <veces>         the orbital-product coefficient run
//                                                       of hydrogen, one 1s function
//   corredor_paso_motor <carpeta> retiene               takes the folder and keeps it
//   corredor_paso_motor <carpeta> FALLOS <carpeta de motores> <veces>
//                                                       runs the engines of that folder in
//                                                       turn (faults and all), as method IND
//
// Prints "propios P ajenos A faltan F errores E": results of this atom, results of another
// atom, runs that left no result, and messages shown to the user. With the environment
// variable QUORVEX_CORREDOR naming the engine runner, the runs go through it, as the
// workbench's do; otherwise they are called in this process.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include <QCoreApplication>
#include <QDir>
#include <QStringList>

#include "archivo_texto.h"
#include "atomo_prueba.h"
#include "conductor.h"
#include "configuracion.h"
#include "corredor_procesos.h"
#include "corridas_reales.h"
#include "fakes_nucleo.h"
#include "nombres_intercambio.h"

namespace {

using namespace quorvex;

struct Cuentas {
    int propios = 0;
    int ajenos = 0;
    int faltan = 0;
    int errores = 0;
};

// The results header names the nuclear charge in an I4 field.
void cuenta(Cuentas& c, const QString& res, int z) {
    if (res.trimmed().isEmpty())
        ++c.faltan;
    else if (res.contains(QStringLiteral("Carga nuclear:%1").arg(z, 4)))
        ++c.propios;
    else
        ++c.ajenos;
}

prueba::OcupacionesReales fundamental(const EstadoWorkbench& e, int z) {
    const DatosAtomo g = atomo_fundamental(e, z);
    prueba::OcupacionesReales o{};
    for (int i = 1; i <= 11; ++i) o[static_cast<std::size_t>(i - 1)] = g.ocupacion[static_cast<std::size_t>(i)];
    return o;
}

int retiene(prueba::EntornoNucleo& en) {
    std::optional<CerrojoCarpeta> cerrojo;
    if (const auto problema = tomaCarpeta(en.nucleo, cerrojo)) {
        std::printf("%s\n", problema->toLocal8Bit().constData());
        return 1;
    }
    std::printf("tomada\n");
    std::fflush(stdout);
    for (;;) std::this_thread::sleep_for(std::chrono::seconds(1));
}

}  // namespace

int main(int argc, char** argv) {
    // The lock names this program, so that others can tell whether its holder still runs.
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 3 && args.size() != 5) {
        std::fprintf(stderr,
                     "corredor_paso_motor <carpeta> IND|STO|COF <Z> <veces> | <carpeta> FALLOS <motores> <veces> | "
                     "<carpeta> retiene\n");
        return 2;
    }
    prueba::EntornoNucleo en;
    en.estado.carpetaPrograma = args[1];
    en.estado.rutaIdioma = rutaIntercambio(en.estado, intercambio::kIdioma);
    if (args[2] == QLatin1String("retiene")) return retiene(en);

    const QString modo = args[2];
    const bool fallos = modo == QLatin1String("FALLOS");
    const QStringList carpetas{fallos ? args[3] : QStringLiteral(QUORVEX_PROGRAM_DIR)};
    ResolutorCargador reales{carpetas};
    const QString corredor = qEnvironmentVariable("QUORVEX_CORREDOR");
    std::unique_ptr<CorredorProcesos> procesos;
    if (!corredor.isEmpty()) procesos = std::make_unique<CorredorProcesos>(carpetas, corredor);
    en.nucleo.puertos.motores = procesos ? static_cast<ResolutorMotores*>(procesos.get()) : &reales;
    const int z = fallos ? 0 : args[3].toInt();
    const int veces = args[4].toInt();
    const QStringList motoresFallos = fallos ? QDir(args[3]).entryList({QStringLiteral("lib*.so")}) : QStringList();
    Cuentas c;
    for (int i = 0; i < veces; ++i) {
        en.ui.mensajes.clear();
        if (fallos) {
            // Only what the run leaves in this process's own windows counts: its faults are
            // expected, and must reach no other process.
            const QString archivo = motoresFallos.value(i % std::max<qsizetype>(1, motoresFallos.size()));
            const QString motor = archivo.mid(3, archivo.size() - 6);
            en.nucleo.tablaMotores.motor(1) = {motor, motor};
            prueba::ponAtomo(en.estado, 6, prueba::kCarbono);
            en.estado.atomoActual.metodo = FixedText<3>(QStringLiteral("IND"));
            ejecuta_tarea(en.nucleo, intercambio::Tarea::calcularCompleto);
            if (!en.ui.mensajes.empty()) ++c.errores;
            if (!en.resultados.ventanas.empty()) ++c.propios;
            en.resultados.ventanas.clear();
            continue;
        }
        if (modo == QLatin1String("COF")) {
            prueba::ponHidrogenoProducto(en.estado, en.bases, 3);
            const QString rutaCof = rutaIntercambio(en.estado, intercambio::kCof);
            PasoMotor paso(en.nucleo);
            const auto problema = paso.corre(en.nucleo.tablaMotores.motor(5), VarianteDatos::coeficientes, {rutaCof});
            if (problema) {
                ++c.errores;
                continue;
            }
            const ResultadoLectura cof = leeArchivo(rutaCof);
            const ResultadoLectura res = leeArchivo(rutaIntercambio(en.estado, intercambio::kRes));
            if (!cof.ok || cof.bytes.isEmpty())
                ++c.faltan;
            else
                cuenta(c, res.ok ? textoDeResultados(res.bytes) : QString(), z);
        } else {
            prueba::ponAtomoReal(en.estado, en.bases, z, fundamental(en.estado, z),
                                 modo == QLatin1String("STO") ? 2 : 1);
            en.resultados.ventanas.clear();
            ejecuta_tarea(en.nucleo, intercambio::Tarea::calcularCompleto);
            if (en.resultados.ventanas.empty())
                ++c.faltan;
            else
                cuenta(c, en.resultados.ventanas.back()->texto(), z);
        }
        if (!en.ui.mensajes.empty()) {
            ++c.errores;
            std::fprintf(stderr, "%s\n", en.ui.mensajes.front().texto.toLocal8Bit().constData());
        }
    }
    std::printf("propios %d ajenos %d faltan %d errores %d\n", c.propios, c.ajenos, c.faltan, c.errores);
    return 0;
}
