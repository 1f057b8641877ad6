#include "corredor_procesos.h"

#include <csignal>

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include "codigos_corredor.h"
#include "fallos_plataforma.h"
#include "limites_entrada.h"
#include "textos_idioma.h"
#include "vigilancia.h"

namespace quorvex {

namespace {

// What the runner's standard error may say: one line from the loader.
constexpr qint64 kMaximoMotivo = 4096;
// How often the wait looks at the runner and the dialog: Cancel must end a run well
// within half a second.
constexpr std::chrono::milliseconds kPaso{40};
// Room beside the engines' working storage: the runner, the library, the C++ run time,
// the stacks of the engine's threads.
constexpr double kBytesAdicionales = 512.0 * 1024.0 * 1024.0;

QString nombreSenal(int senal) {
    switch (senal) {
        case SIGSEGV: return QStringLiteral("SIGSEGV");
        case SIGBUS: return QStringLiteral("SIGBUS");
        case SIGILL: return QStringLiteral("SIGILL");
        case SIGFPE: return QStringLiteral("SIGFPE");
        case SIGABRT: return QStringLiteral("SIGABRT");
        case SIGKILL: return QStringLiteral("SIGKILL");
        case SIGTERM: return QStringLiteral("SIGTERM");
        default: return QString::number(senal);
    }
}

// The message of an engine ended by signal `senal`.
QString porSenal(const QString& motor, const LimitesCorrida& limites, int senal) {
    if (senal == SIGXCPU) return textos::texto(380, {motor, QString::number(limites.segundosCpu / 60.0)});
    const QString que = senal == SIGSEGV || senal == SIGBUS ? textos::texto(377)
                        : senal == SIGABRT                  ? textos::texto(378)
                                                            : textos::texto(379, {nombreSenal(senal)});
    return textos::texto(376, {motor, que});
}

QString gigas(double bytes) { return QString::number(bytes / (1024.0 * 1024.0 * 1024.0)); }

}  // namespace

LimitesCorrida limitesEstandar() { return {limites::kSegundosCpuTecho, limites::kBytesTrabajoMaximos}; }

CorredorProcesos::CorredorProcesos(QStringList carpetas, QString programa, LimitesCorrida limites)
    : m_carpetas(carpetas), m_programa(std::move(programa)), m_limites(limites), m_cargador(std::move(carpetas)) {}

FinMotor CorredorProcesos::corre(const QString& biblioteca, const QString& puntoEntrada, const QString& carpeta,
                                 Vigilancia& vigilancia) {
    const UbicacionBiblioteca ubicada = localizaBiblioteca(m_carpetas, biblioteca);
    if (ubicada.ruta.isEmpty()) return {FinMotor::Como::problema, ubicada.error};

    vigilancia.ponActividad(textos::texto(372, {biblioteca}), m_limites.segundosCpu);
    QProcess proceso;
    proceso.setProgram(m_programa);
    proceso.setArguments({ubicada.ruta, puntoEntrada, QString::number(qint64(m_limites.segundosCpu)),
                          QString::number(qint64(m_limites.bytes + kBytesAdicionales))});
    proceso.setWorkingDirectory(carpeta);
    proceso.setStandardInputFile(QProcess::nullDevice());
    proceso.setStandardOutputFile(QProcess::nullDevice());
    QObject::connect(&proceso, &QProcess::finished, [&vigilancia] { vigilancia.despierta(); });
    proceso.start();
    if (!proceso.waitForStarted())
        return {FinMotor::Como::problema,
                textos::texto(383, {QDir::toNativeSeparators(m_programa), proceso.errorString()})};
    while (proceso.state() != QProcess::NotRunning) {
        if (!vigilancia.pausa(kPaso)) {
            proceso.kill();
            proceso.waitForFinished();
            return {FinMotor::Como::cancelado, {}};
        }
    }

    const QString motor = biblioteca;
    if (proceso.exitStatus() == QProcess::CrashExit)
        return {FinMotor::Como::problema, porSenal(motor, m_limites, proceso.exitCode())};
    const int codigo = proceso.exitCode();
    const QString motivo = QString::fromLocal8Bit(proceso.readAllStandardError().left(kMaximoMotivo)).trimmed();
    const QString registro = QFileInfo(ubicada.ruta).dir().absoluteFilePath(QString::fromLatin1(kArchivoHuellas));
    const QString ruta = ubicada.ruta;
    switch (codigo) {
        case corredor::kTerminado: return {};
        case corredor::kHuellasIlegibles:
            return {FinMotor::Como::problema,
                    fallo::bibliotecaNoCargada(ruta, fallo::huellasIlegibles(registro, motivo))};
        case corredor::kSinHuella:
            return {FinMotor::Como::problema, fallo::bibliotecaNoCargada(ruta, fallo::sinHuella(registro))};
        case corredor::kHuellaDistinta:
            return {FinMotor::Como::problema, fallo::bibliotecaNoCargada(ruta, fallo::huellaDistinta(registro))};
        case corredor::kNoCargada: return {FinMotor::Como::problema, fallo::bibliotecaNoCargada(ruta, motivo)};
        case corredor::kSinPuntoEntrada:
            return {FinMotor::Como::problema, fallo::puntoEntradaNoEncontrado(ruta, puntoEntrada, motivo)};
        case corredor::kSinMemoria:
            return {FinMotor::Como::problema, textos::texto(381, {motor, gigas(m_limites.bytes)})};
        default:
            if (codigo > corredor::kSenal)
                return {FinMotor::Como::problema, porSenal(motor, m_limites, codigo - corredor::kSenal)};
            return {FinMotor::Como::problema, textos::texto(384, {motor, QString::number(codigo)})};
    }
}

}  // namespace quorvex
