#include "corredor_procesos.h"

#include <signal.h>
#include <unistd.h>

#include <csignal>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "cargador_motores.h"
#include "codigos_corredor.h"
#include "fallos_plataforma.h"
#include "limites_entrada.h"
#include "textos_idioma.h"
#include "vigilancia.h"

namespace quorvex {

namespace {

// The most of an engine's last line on standard error a message shows.
constexpr qsizetype kMaximoMotivo = 300;
// Past the processor-time ceiling, the runner (or the kernel's hard bound) ends a run within
// two seconds; one more, and the workbench ends it itself.
constexpr double kGraciaCpu = 3.0;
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

QString minutos(double segundos) { return QString::number(segundos / 60.0); }

// The message of an engine ended by signal `senal`.
QString porSenal(const QString& motor, const LimitesCorrida& limites, int senal) {
    if (senal == SIGXCPU) return textos::texto(380, {motor, minutos(limites.segundosCpu)});
    const QString que = senal == SIGSEGV || senal == SIGBUS ? textos::texto(377)
                        : senal == SIGABRT                  ? textos::texto(378)
                                                            : textos::texto(379, {nombreSenal(senal)});
    return textos::texto(376, {motor, que});
}

QString gigas(double bytes) { return QString::number(bytes / (1024.0 * 1024.0 * 1024.0)); }

// `que`, followed by the last line the engine wrote on its standard error, if any.
QString conCola(const QString& que, const QByteArray& errores) {
    const QByteArray cola = errores.trimmed();
    const QByteArray ultima = cola.mid(cola.lastIndexOf('\n') + 1).right(kMaximoMotivo).trimmed();
    return ultima.isEmpty() ? que : que + QStringLiteral(": ") + QString::fromLocal8Bit(ultima);
}

// The processor time process `pid` has used so far, in seconds; negative when it is gone.
double segundosCpu(pid_t pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) return -1;
    const QByteArray linea = stat.read(1024);
    // "pid (name) state ppid ...": the name may hold anything; utime and stime are the 14th
    // and 15th fields, the 12th and 13th after the name.
    const QList<QByteArray> campos = linea.mid(linea.lastIndexOf(')') + 2).split(' ');
    if (campos.size() < 13) return -1;
    static const double tics = double(::sysconf(_SC_CLK_TCK));
    return double(campos[11].toLongLong() + campos[12].toLongLong()) / tics;
}

}  // namespace

double CorredorProcesos::bytesAplicados() const { return m_limites.bytes + kBytesAdicionales; }

LimitesCorrida limitesEstandar() { return {limites::kSegundosCpuTecho, limites::kBytesTrabajoMaximos}; }

CorredorProcesos::CorredorProcesos(QStringList carpetas, QString programa, LimitesCorrida limites)
    : m_carpetas(std::move(carpetas)), m_programa(std::move(programa)), m_limites(limites) {}

CorredorProcesos::~CorredorProcesos() {
    for (auto& [ruta, corredor] : m_corredores) corredor.proceso->closeWriteChannel();
    QStringList rutas;
    for (const auto& [ruta, corredor] : m_corredores) rutas.append(ruta);
    for (const QString& ruta : rutas) termina(ruta);
}

void CorredorProcesos::termina(const QString& ruta) {
    const auto it = m_corredores.find(ruta);
    if (it == m_corredores.end()) return;
    QProcess& proceso = *it->second.proceso;
    const qint64 pid = proceso.processId();
    // The runner ends what its engines started when asked; if it does not within the wait,
    // its process group is killed, which holds all that stayed in it. What stayed in the
    // group is killed at once after it ends too (a group that has just ended cannot have
    // been given to anyone else yet); a runner found ended is past that.
    if (pid > 0 && proceso.state() == QProcess::Running) {
        ::kill(pid_t(pid), SIGTERM);
        if (!proceso.waitForFinished(int(kEsperaFinal.count()))) {
            ::kill(-pid_t(pid), SIGKILL);
            proceso.kill();
            proceso.waitForFinished();
        }
        ::kill(-pid_t(pid), SIGKILL);
    }
    proceso.disconnect();
    m_corredores.erase(it);
}

CorredorProcesos::Corredor* CorredorProcesos::corredorDe(const QString& ruta, QString& error, bool& nuevo) {
    nuevo = false;
    if (const auto it = m_corredores.find(ruta); it != m_corredores.end()) {
        // A runner that ended while idle (killed from outside) is replaced.
        QProcess& proceso = *it->second.proceso;
        if (proceso.state() == QProcess::Running && !proceso.waitForFinished(0)) return &it->second;
        termina(ruta);
    }
    Corredor& corredor = m_corredores[ruta];
    corredor.proceso = std::make_unique<QProcess>();
    QProcess& proceso = *corredor.proceso;
    proceso.setProgram(m_programa);
    proceso.setArguments({QString::number(qint64(m_limites.segundosCpu)), QString::number(qint64(bytesAplicados()))});
    // It leads its own process group from the start, so that a cancel reaches it whole.
    proceso.setChildProcessModifier([] { ::setpgid(0, 0); });
    // Only the tail of what its engines write on their standard error is kept, however
    // much they write.
    QObject::connect(&proceso, &QProcess::readyReadStandardError, &proceso, [&corredor] {
        corredor.errores += corredor.proceso->readAllStandardError();
        if (corredor.errores.size() > kColaErrores) corredor.errores.remove(0, corredor.errores.size() - kColaErrores);
    });
    proceso.start();
    if (proceso.waitForStarted()) {
        nuevo = true;
        return &corredor;
    }
    error = textos::texto(383, {QDir::toNativeSeparators(m_programa), proceso.errorString()});
    m_corredores.erase(ruta);
    return nullptr;
}

FinMotor CorredorProcesos::corre(const QString& biblioteca, const QString& puntoEntrada, const QString& carpeta,
                                 Vigilancia& vigilancia) {
    const UbicacionBiblioteca ubicada = localizaBiblioteca(m_carpetas, biblioteca);
    if (ubicada.ruta.isEmpty()) return {FinMotor::Como::problema, ubicada.error};
    const QString ruta = ubicada.ruta;

    vigilancia.ponActividad(textos::texto(372, {biblioteca}), m_limites.segundosCpu);
    QByteArray peticion;
    for (const QString& campo : {ruta, puntoEntrada, QDir(carpeta).absolutePath()})
        peticion += QFile::encodeName(campo) + '\0';

    for (int intento = 0;; ++intento) {
        QString error;
        bool nuevo = false;
        Corredor* corredor = corredorDe(ruta, error, nuevo);
        if (!corredor) return {FinMotor::Como::problema, error};
        QProcess* proceso = corredor->proceso.get();
        // What earlier runs left on its standard error is no reason for this one.
        corredor->errores.clear();
        proceso->write(peticion);

        const QMetaObject::Connection fin =
            QObject::connect(proceso, &QProcess::finished, [&vigilancia] { vigilancia.despierta(); });
        const QMetaObject::Connection salida =
            QObject::connect(proceso, &QProcess::readyReadStandardOutput, [&vigilancia] { vigilancia.despierta(); });
        const auto desconecta = [&] {
            QObject::disconnect(fin);
            QObject::disconnect(salida);
        };
        pid_t enMarcha = 0;  // the process the engine runs in, once the runner has said
        for (;;) {
            while (proceso->canReadLine()) {
                const QByteArray linea = proceso->readLine();
                if (linea.startsWith(corredor::kAceptada)) {
                    enMarcha = pid_t(linea.mid(1).trimmed().toLong());
                    continue;
                }
                desconecta();
                if (linea == corredor::kListo) return {};
                const FinMotor mal = problema(biblioteca, ruta, puntoEntrada, linea, corredor->errores);
                // An answer that is not the runner's own ends it.
                if (mal.texto.isEmpty()) {
                    termina(ruta);
                    return {FinMotor::Como::problema,
                            textos::texto(384, {biblioteca, QString::fromLatin1(linea.trimmed())})};
                }
                return mal;
            }
            if (proceso->state() == QProcess::NotRunning) break;
            if (!vigilancia.pausa(kPaso)) {
                desconecta();
                termina(ruta);
                return {FinMotor::Como::cancelado, {}};
            }
            // The runner ends a run at its processor-time ceiling; should it not, this does.
            if (enMarcha > 0 && segundosCpu(enMarcha) > m_limites.segundosCpu + kGraciaCpu) {
                desconecta();
                termina(ruta);
                return {FinMotor::Como::problema, textos::texto(380, {biblioteca, minutos(m_limites.segundosCpu)})};
            }
        }
        desconecta();

        // The runner ended without answering. One that had ended before it took the request
        // (killed while idle) is replaced, once; this run is not its failure.
        const QProcess::ExitStatus como = proceso->exitStatus();
        const int codigo = proceso->exitCode();
        const QByteArray errores = corredor->errores + proceso->readAllStandardError();
        termina(ruta);
        if (enMarcha == 0 && !nuevo && intento == 0) continue;
        if (como == QProcess::CrashExit) return {FinMotor::Como::problema, porSenal(biblioteca, m_limites, codigo)};
        return {FinMotor::Como::problema, textos::texto(384, {biblioteca, conCola(QString::number(codigo), errores)})};
    }
}

FinMotor CorredorProcesos::problema(const QString& biblioteca, const QString& ruta, const QString& puntoEntrada,
                                    const QByteArray& linea, const QByteArray& errores) const {
    const QByteArray cuerpo = linea.trimmed();
    const qsizetype espacio = cuerpo.indexOf(' ');
    bool ok = false;
    const int codigo = cuerpo.left(espacio).toInt(&ok);
    if (!ok || espacio < 0) return {};
    const QString detalle = QString::fromLocal8Bit(cuerpo.mid(espacio + 1));
    const int dato = detalle.toInt();
    const auto mal = [](const QString& texto) { return FinMotor{FinMotor::Como::problema, texto}; };
    switch (codigo) {
        case corredor::kHuellasIlegibles:
            return mal(fallo::bibliotecaNoCargada(ruta, motivoHuella(ruta, huellas::Estado::registroIlegible, dato)));
        case corredor::kSinHuella:
            return mal(fallo::bibliotecaNoCargada(ruta, motivoHuella(ruta, huellas::Estado::sinHuella, 0)));
        case corredor::kHuellaDistinta:
            return mal(fallo::bibliotecaNoCargada(ruta, motivoHuella(ruta, huellas::Estado::distinta, 0)));
        case corredor::kDemasiadoGrande:
            return mal(fallo::bibliotecaNoCargada(ruta, motivoHuella(ruta, huellas::Estado::demasiadoGrande, 0)));
        case corredor::kNoCargada: return mal(fallo::bibliotecaNoCargada(ruta, detalle));
        case corredor::kSinPuntoEntrada: return mal(fallo::puntoEntradaNoEncontrado(ruta, puntoEntrada, detalle));
        case corredor::kSinMemoria: return mal(textos::texto(381, {biblioteca, gigas(bytesAplicados())}));
        case corredor::kSinTiempo: return mal(textos::texto(380, {biblioteca, minutos(m_limites.segundosCpu)}));
        case corredor::kSenal: return mal(porSenal(biblioteca, m_limites, dato));
        case corredor::kSalida: return mal(textos::texto(384, {biblioteca, conCola(detalle, errores)}));
        case corredor::kSinCarpeta:
        case corredor::kSinProceso:
        case corredor::kUsoIncorrecto: return mal(textos::texto(384, {biblioteca, QString::fromLocal8Bit(cuerpo)}));
        default: return {};
    }
}

}  // namespace quorvex
