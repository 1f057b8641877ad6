// One text lookup in a language file of two sections of 300 keys, for the last key of
// the second section: the worst case of the lookup that every caption costs.
#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include "idiomas.h"

namespace {

void BM_LeeMensajeUltimaClave(benchmark::State& state) {
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath(QStringLiteral("idioma.lng"));
    QByteArray bytes = "[idioma]\r\nidioma=English\r\n\r\n";
    for (const char* seccion : {"Espa\xF1ol", "English"}) {
        bytes += QByteArray("[") + seccion + "]\r\n";
        for (int k = 1; k <= 300; ++k)
            bytes += QByteArray::number(k) + "=Texto de prueba del mensaje " + QByteArray::number(k) + "\r\n";
        bytes += "\r\n";
    }
    QFile f(ruta);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        state.SkipWithError("cannot write the language file");
        return;
    }
    f.close();
    for (auto _ : state) {
        QString texto = quorvex::lee_mensaje(ruta, QStringLiteral("English"), QStringLiteral("300"));
        benchmark::DoNotOptimize(texto);
    }
}
BENCHMARK(BM_LeeMensajeUltimaClave)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
