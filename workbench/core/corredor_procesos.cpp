#include "corredor_procesos.h"

#include <csignal>

#include <QDir>
#include <QFile>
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
// How long a runner whose input has ended may take to go.
constexpr std::chrono::milliseconds kEsperaFinal{1000};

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

CorredorProcesos::~CorredorProcesos() {
    for (auto& [ruta, proceso] : m_corredores) proceso->closeWriteChannel();
    for (auto& [ruta, proceso] : m_corredores) {
        if (!proceso->waitForFinished(int(kEsperaFinal.count()))) {
            proceso->kill();
            proceso->waitForFinished();
        }
    }
}

QProcess* CorredorProcesos::corredorDe(const QString& ruta, QString& error) {
    std::unique_ptr<QProcess>& proceso = m_corredores[ruta];
    // A runner that ended while idle (killed from outside) is replaced.
    if (proceso && proceso->state() == QProcess::Running) return proceso.get();
    proceso = std::make_unique<QProcess>();
    proceso->setProgram(m_programa);
    proceso->setArguments(
        {QString::number(qint64(m_limites.segundosCpu)), QString::number(qint64(m_limites.bytes + kBytesAdicionales))});
    proceso->start();
    if (proceso->waitForStarted()) return proceso.get();
    error = textos::texto(383, {QDir::toNativeSeparators(m_programa), proceso->errorString()});
    m_corredores.erase(ruta);
    return nullptr;
}

FinMotor CorredorProcesos::corre(const QString& biblioteca, const QString& puntoEntrada, const QString& carpeta,
                                 Vigilancia& vigilancia) {
    const UbicacionBiblioteca ubicada = localizaBiblioteca(m_carpetas, biblioteca);
    if (ubicada.ruta.isEmpty()) return {FinMotor::Como::problema, ubicada.error};
    const QString ruta = ubicada.ruta;

    vigilancia.ponActividad(textos::texto(372, {biblioteca}), m_limites.segundosCpu);
    QString error;
    QProcess* proceso = corredorDe(ruta, error);
    if (!proceso) return {FinMotor::Como::problema, error};
    // What earlier runs left on its standard error is no reason for this one.
    proceso->readAllStandardError();
    QByteArray peticion;
    for (const QString& campo : {ruta, puntoEntrada, QDir(carpeta).absolutePath()})
        peticion += QFile::encodeName(campo) + '\0';
    proceso->write(peticion);

    const QMetaObject::Connection fin =
        QObject::connect(proceso, &QProcess::finished, [&vigilancia] { vigilancia.despierta(); });
    const QMetaObject::Connection salida =
        QObject::connect(proceso, &QProcess::readyReadStandardOutput, [&vigilancia] { vigilancia.despierta(); });
    const auto desconecta = [&] {
        QObject::disconnect(fin);
        QObject::disconnect(salida);
    };
    const auto termina = [&] {
        desconecta();
        proceso->kill();
        proceso->waitForFinished();
        m_corredores.erase(ruta);
    };
    while (!proceso->canReadLine() && proceso->state() != QProcess::NotRunning) {
        if (!vigilancia.pausa(kPaso)) {
            termina();
            return {FinMotor::Como::cancelado, {}};
        }
    }
    if (proceso->canReadLine()) {
        const QByteArray linea = proceso->readLine();
        desconecta();
        if (linea == corredor::kListo) return {};
        termina();
        return {FinMotor::Como::problema, textos::texto(384, {biblioteca, QString::fromLatin1(linea.trimmed())})};
    }

    desconecta();
    const std::unique_ptr<QProcess> acabado = std::move(m_corredores[ruta]);
    m_corredores.erase(ruta);
    const QString motor = biblioteca;
    if (acabado->exitStatus() == QProcess::CrashExit)
        return {FinMotor::Como::problema, porSenal(motor, m_limites, acabado->exitCode())};
    const int codigo = acabado->exitCode();
    const QString motivo = QString::fromLocal8Bit(acabado->readAllStandardError().left(kMaximoMotivo)).trimmed();
    const QString registro = QFileInfo(ruta).dir().absoluteFilePath(QString::fromLatin1(kArchivoHuellas));
    switch (codigo) {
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
            // The runner ended with no answer to the request (kTerminado, kSinCarpeta, ...).
            return {FinMotor::Como::problema,
                    textos::texto(384, {motor, QString::number(codigo) +
                                                   (motivo.isEmpty() ? QString() : QStringLiteral(": ") + motivo)})};
    }
}

}  // namespace quorvex
