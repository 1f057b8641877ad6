// One full redraw of a drawing window, offscreen: reading the window's drawing data, the 200
// points of the curve, the painting of curve and axes. The total radial distribution of
// the Hartree-Fock engine's double-zeta runs of C, Kr and Xe, over R 0 to 5 bohr.
#include <QApplication>
#include <QMdiArea>

#include <benchmark/benchmark.h>

#include "dibujo.h"
#include "puertos.h"

namespace {

using namespace quorvex;

// No dialog opens during a redraw; a message is kept to fail the run.
class SinDialogos : public PuertoInterfaz {
public:
    RespuestaMensaje muestraMensaje(const QString& texto, const QString&, IconoMensaje, BotonesMensaje) override {
        mensajes.append(texto);
        return RespuestaMensaje::aceptar;
    }
    void ponPanel3(const QString&) override {}
    QString panel3() const override { return {}; }
    void ponCursorOcupado(bool) override {}
    std::optional<QString> dialogoArchivo(const PeticionDialogo&) override { return std::nullopt; }
    std::optional<IntervaloDibujo> MinMax(EstadoWorkbench&) override { return std::nullopt; }
    HijaActiva hijaActiva() override { return {}; }
    QString captionPrincipal() const override { return {}; }
    QStringList mensajes;
};

class Anfitrion : public AnfitrionDibujo {
public:
    Anfitrion() {
        area.resize(900, 700);
        area.show();
    }
    void agregaDibujo(Dibujo* w) override { area.addSubWindow(w); }
    void ponPanel4(const QString&) override {}
    void aplicaMenusDibujo(const MenusDibujo&) override {}
    QMdiArea area;
};

void redibujo(benchmark::State& estado, const char* dib) {
    EstadoWorkbench e;
    e.carpetaPrograma = QStringLiteral(QUORVEX_SOURCE_DIR "/resources");
    e.rutaIdioma = QStringLiteral(QUORVEX_SOURCE_DIR "/resources/idioma.lng");
    e.idiomaActual = QStringLiteral("Español");
    e.rminimo = 0;
    e.rmaximo = 5;
    SinDialogos ui;
    Anfitrion anfitrion;
    FabricaDibujos fabrica(e, ui, anfitrion);
    auto* w = dynamic_cast<Dibujo*>(
        fabrica.creaVentanaDibujo(QStringLiteral(QUORVEX_SOURCE_DIR "/tests/fixtures/plot/") + QLatin1String(dib)));
    if (!w) {
        estado.SkipWithError("the drawing window did not open");
        return;
    }
    w->muestra();
    for (auto _ : estado) {
        w->Dibujar();
        benchmark::DoNotOptimize(w->imagen().constBits());
    }
    if (!ui.mensajes.empty()) estado.SkipWithError(ui.mensajes.front().toStdString().c_str());
}

BENCHMARK_CAPTURE(redibujo, C_UHF_DZ_distribucion_total, "uhf_c_dz_fdrt.dib")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(redibujo, Kr_UHF_DZ_distribucion_total, "uhf_kr_dz_fdrt.dib")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(redibujo, Xe_UHF_DZ_distribucion_total, "uhf_xe_dz_fdrt.dib")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
