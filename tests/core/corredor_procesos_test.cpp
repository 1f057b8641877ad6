#include "corredor_procesos.h"

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <thread>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "archivo_texto.h"
#include "atomo_prueba.h"
#include "conductor.h"
#include "constructor_bases.h"
#include "corridas_reales.h"
#include "fakes_nucleo.h"
#include "huella_biblioteca.h"
#include "idioma_prueba.h"
#include "sanitizador.h"
#include "vigilancia.h"

namespace quorvex {
namespace {

using namespace std::chrono_literals;

const QString kCorredor = QStringLiteral(QUORVEX_RUNNER);
const QString kFallidos = QStringLiteral(QUORVEX_FALLIDOS_DIR);

// A progress port that records what its dialogs said, and cancels once one has shown when
// told to.
class ProgresoFalso : public PuertoProgreso {
public:
    struct Dialogo : DialogoProgreso {
        explicit Dialogo(ProgresoFalso& p) : puerto(p) {}
        ~Dialogo() override { ++puerto.cerrados; }
        void ponLineas(const QStringList& l) override { puerto.lineas.append(l); }
        bool cancelado() const override { return puerto.cancelar || puerto.plazo.hasExpired(); }
        ProgresoFalso& puerto;
    };
    std::unique_ptr<DialogoProgreso> abreProgreso(const QString& titulo, const QString& boton) override {
        titulos.append(titulo + QLatin1Char('|') + boton);
        return std::make_unique<Dialogo>(*this);
    }

    bool cancelar = false;
    QDeadlineTimer plazo{QDeadlineTimer::Forever};  // cancels once it has passed
    QStringList titulos;
    QList<QStringList> lineas;
    int cerrados = 0;
};

// Runs `biblioteca` of `carpeta` through the runner with the program folder `trabajo`.
FinMotor corre(const QString& carpeta, const QString& biblioteca, const QString& trabajo,
               LimitesCorrida limites = limitesEstandar(), PuertoProgreso* progreso = nullptr) {
    CorredorProcesos corredor({carpeta}, kCorredor, limites);
    Vigilancia vigilancia(progreso,
                          [](int clave) { return QStringLiteral("T%1 %2").arg(clave).arg(QStringLiteral("%1")); });
    return corredor.corre(biblioteca, biblioteca, trabajo, vigilancia);
}

// Each library has a runner of its own that stays alive from one run to the next: the
// test engine's call counter goes on, in whatever folder the run is given, and the
// workbench's current folder stays as it was. Another library's runs do not touch it.
TEST(CorredorProcesos, cadaBibliotecaSigueCargadaEnSuCorredor) {
    QTemporaryDir a, b;
    const QString antes = QDir::currentPath();
    const QString stub = QFileInfo(QStringLiteral(QUORVEX_STUB_LIBRARY)).absolutePath();
    CorredorProcesos corredor({stub, kFallidos}, kCorredor);
    Vigilancia vigilancia(nullptr, [](int clave) { return QString::number(clave); });
    const auto corre = [&](const char* motor, const QTemporaryDir& trabajo) {
        const QString nombre = QString::fromLatin1(motor);
        return corredor.corre(nombre, nombre, trabajo.path(), vigilancia);
    };
    EXPECT_EQ(corre("StubEngine", a).como, FinMotor::Como::terminado);
    EXPECT_EQ(leeArchivo(a.filePath("Res")).bytes, "llamada 1\r\n");
    EXPECT_EQ(corre("FallidoABORTA", b).como, FinMotor::Como::problema);
    EXPECT_EQ(corre("StubEngine", b).como, FinMotor::Como::terminado);
    EXPECT_EQ(leeArchivo(b.filePath("Res")).bytes, "llamada 2\r\n");
    EXPECT_EQ(leeArchivo(a.filePath("Res")).bytes, "llamada 1\r\n");
    EXPECT_EQ(QDir::currentPath(), antes);
}

// An engine that faults, aborts, loops past the processor-time ceiling or asks for more
// memory than the bound (through operator new, or through the storage of the engines'
// large tables, whose failure the engine notes itself) ends only its runner: the answer
// names the engine and what happened, in the running language's texts. The next run of
// the same library starts a fresh runner, and ends the same way.
TEST(CorredorProcesos, unMotorQueFallaSoloTerminaSuCorredor) {
    struct Caso {
        const char* motor;
        LimitesCorrida limites;
        QString esperado;
    };
    const Caso casos[] = {
        {"FallidoSEGMENTO", limitesEstandar(), QStringLiteral("[376] FallidoSEGMENTO [377]")},
        {"FallidoABORTA", limitesEstandar(), QStringLiteral("[376] FallidoABORTA [378]")},
        {"FallidoBUCLE", {1.0, limitesEstandar().bytes}, QStringLiteral("[380] FallidoBUCLE ")},
        // An engine that ends its process itself is said to have done so, with its status.
        {"FallidoSALIDA", limitesEstandar(), QStringLiteral("[384] FallidoSALIDA 5")},
#if !QUORVEX_CON_ASAN
        // The sanitizers' shadow memory fits no bound on working storage: their builds set none.
        // The bound named is the one applied: the engines' 0.25 GiB and the runner's room.
        {"FallidoMEMORIA", {60.0, 256.0 * 1024 * 1024}, QStringLiteral("[381] FallidoMEMORIA 0.75")},
        {"FallidoTABLA", {60.0, 256.0 * 1024 * 1024}, QStringLiteral("[381] FallidoTABLA 0.75")},
#endif
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.motor);
        CorredorProcesos corredor({kFallidos}, kCorredor, c.limites);
        Vigilancia vigilancia(nullptr,
                              [](int clave) { return QStringLiteral("T%1 %2").arg(clave).arg(QStringLiteral("%1")); });
        for (int vez = 1; vez <= 2; ++vez) {
            QTemporaryDir trabajo;
            const QString motor = QString::fromLatin1(c.motor);
            const FinMotor fin = corredor.corre(motor, motor, trabajo.path(), vigilancia);
            EXPECT_EQ(fin.como, FinMotor::Como::problema) << c.motor << ' ' << vez;
            EXPECT_TRUE(fin.texto.startsWith(c.esperado)) << vez << ": " << fin.texto.toStdString();
        }
    }
}

// The runner loads only a library whose bytes the record beside it lists; a library in a
// folder with no record is refused. The workbench says why in its own texts.
TEST(CorredorProcesos, compruebaLaHuellaAntesDeCargar) {
    QFile stub(QStringLiteral(QUORVEX_STUB_LIBRARY));
    ASSERT_TRUE(stub.open(QIODevice::ReadOnly));
    const QByteArray huella = QCryptographicHash::hash(stub.readAll(), QCryptographicHash::Sha256).toHex();
    struct Caso {
        QByteArray registro;   // empty: a folder in its place; "-": no record at all
        const char* esperado;  // empty: the run ends well
    };
    const Caso casos[] = {
        {huella + "  libStubEngine.so\n", ""},
        {huella.toUpper() + "  libStubEngine.so\r\n", ""},
        {QByteArray(64, '0') + "  libStubEngine.so\n", "[295]"},
        {huella + "  libOtra.so\n", "[296]"},
        // What is wrong with a record that cannot be read is said in the user's language.
        {QByteArray(), "[297] "},
        {huella + "  libStubEngine.so\n" + QByteArray(70000, '#'), "[297] "},
        {"-", "[482]"},
    };
    for (const Caso& c : casos) {
        QTemporaryDir carpeta;
        ASSERT_TRUE(stub.copy(carpeta.filePath("libStubEngine.so")));
        const QString registro = carpeta.filePath("motores.sha256");
        if (c.registro.isEmpty())
            ASSERT_TRUE(QDir().mkpath(registro));
        else if (c.registro != "-")
            prueba::escribeBytes(registro, c.registro);
        const FinMotor fin = corre(carpeta.path(), QStringLiteral("StubEngine"), carpeta.path());
        if (*c.esperado == '\0') {
            EXPECT_EQ(fin.como, FinMotor::Como::terminado) << fin.texto.toStdString();
        } else {
            EXPECT_EQ(fin.como, FinMotor::Como::problema);
            EXPECT_TRUE(fin.texto.contains(QString::fromLatin1(c.esperado))) << fin.texto.toStdString();
            if (QByteArray(c.esperado) == "[297] ") {
                EXPECT_TRUE(fin.texto.contains("[297] " + registro + " [298] 65536")) << fin.texto.toStdString();
            }
            if (c.registro == "-") {
                EXPECT_TRUE(fin.texto.startsWith("[314] " + carpeta.filePath("libStubEngine.so") + " [297] " +
                                                 registro + " [482]"))
                    << fin.texto.toStdString();
            }
        }
    }
}

// A file named as an engine library but far larger than any is refused before it is read,
// naming the bound; reading it whole would take time and memory for nothing.
TEST(CorredorProcesos, unaBibliotecaEnormeSeRechazaSinLeerla) {
    QTemporaryDir carpeta;
    const QString ruta = carpeta.filePath("libStubEngine.so");
    {
        QFile enorme(ruta);
        ASSERT_TRUE(enorme.open(QIODevice::WriteOnly));
        // Sparse: it takes no room on the disk.
        ASSERT_TRUE(enorme.resize(qint64(huellas::kTamanoMaximoBiblioteca) + (1 << 20)));
    }
    prueba::escribeBytes(carpeta.filePath("motores.sha256"), QByteArray(64, '0') + "  libStubEngine.so\n");
    const FinMotor fin = corre(carpeta.path(), QStringLiteral("StubEngine"), carpeta.path());
    EXPECT_EQ(fin.como, FinMotor::Como::problema);
    EXPECT_TRUE(
        fin.texto.startsWith(QStringLiteral("[314] %1 [298] %2").arg(ruta).arg(huellas::kTamanoMaximoBiblioteca)))
        << fin.texto.toStdString();
}

// The memory this process holds, in bytes.
qint64 memoriaResidente() {
    for (const QByteArray& linea : prueba::leeBytes(QStringLiteral("/proc/self/status")).split('\n'))
        if (linea.startsWith("VmRSS:")) return linea.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

// Whether process `pid` has ended (gone, or a zombie), waiting up to ten seconds for it: a
// killed process ends at its next turn on a processor, which a loaded machine can delay.
bool terminado(pid_t pid) {
    for (int i = 0; i < 1000; ++i) {
        if (::kill(pid, 0) != 0 && errno == ESRCH) return true;
        if (prueba::leeBytes(QStringLiteral("/proc/%1/stat").arg(pid)).contains(") Z ")) return true;
        std::this_thread::sleep_for(10ms);
    }
    return false;
}

// The living children of this process named `nombre`.
QList<pid_t> hijosLlamados(const QByteArray& nombre, pid_t padre = ::getpid()) {
    QList<pid_t> hijos;
    for (const QString& entrada : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool numero = false;
        const pid_t pid = entrada.toInt(&numero);
        if (!numero) continue;
        const QByteArray stat = prueba::leeBytes(QStringLiteral("/proc/%1/stat").arg(pid));
        const qsizetype cierre = stat.lastIndexOf(')');
        const QList<QByteArray> campos = stat.mid(cierre + 2).split(' ');
        if (cierre < 0 || campos.size() < 2 || campos[0] == "Z") continue;
        if (campos[1].toInt() == padre && stat.mid(stat.indexOf('(') + 1, cierre - stat.indexOf('(') - 1) == nombre)
            hijos.append(pid);
    }
    return hijos;
}

// An engine that writes hundreds of megabytes on its standard error costs the workbench
// only the tail it keeps for a message.
TEST(CorredorProcesos, losErroresDeUnMotorOcupanUnaColaAcotada) {
    QTemporaryDir trabajo;
    CorredorProcesos corredor({kFallidos}, kCorredor);
    Vigilancia vigilancia(nullptr, [](int clave) { return QString::number(clave); });
    const qint64 antes = memoriaResidente();
    const FinMotor fin =
        corredor.corre(QStringLiteral("FallidoRUIDO"), QStringLiteral("FallidoRUIDO"), trabajo.path(), vigilancia);
    EXPECT_EQ(fin.como, FinMotor::Como::terminado) << fin.texto.toStdString();
    EXPECT_EQ(prueba::leeBytes(trabajo.filePath("Res")), "ruido\r\n");
#if !QUORVEX_CON_ASAN
    // The sanitizer keeps freed blocks in quarantine: memory says nothing there.
    EXPECT_LT(memoriaResidente() - antes, 64 << 20);
#else
    (void)antes;
#endif
}

// An engine that ignores the processor-time signal and raises its soft bound is ended at
// the hard bound; a runner whose run goes past the ceiling anyway is ended by the workbench.
// Either way the message is the time bound's.
TEST(CorredorProcesos, elLimiteDeTiempoNoSeEsquiva) {
    QTemporaryDir trabajo;
    const QString sinLimites = trabajo.filePath("corredor_sin_limites");
    prueba::escribeBytes(sinLimites, "#!/bin/sh\necho \"+$$\"\nwhile :; do :; done\n");
    ASSERT_TRUE(QFile::setPermissions(sinLimites, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    for (const QString& programa : {kCorredor, sinLimites}) {
        SCOPED_TRACE(programa.toStdString());
        CorredorProcesos corredor({kFallidos}, programa, {1.0, limitesEstandar().bytes});
        ProgresoFalso progreso;
        progreso.plazo = QDeadlineTimer(60s);
        Vigilancia vigilancia(&progreso,
                              [](int clave) { return QStringLiteral("T%1 %2").arg(clave).arg(QStringLiteral("%1")); });
        const FinMotor fin =
            corredor.corre(QStringLiteral("FallidoXCPU"), QStringLiteral("FallidoXCPU"), trabajo.path(), vigilancia);
        EXPECT_EQ(fin.como, FinMotor::Como::problema);
        EXPECT_TRUE(fin.texto.startsWith("[380] FallidoXCPU ")) << fin.texto.toStdString();
        EXPECT_TRUE(hijosLlamados("corredor_sin_li").isEmpty());
    }
}

// A process an engine starts, even in a session of its own, does not outlive the run: not
// when the engine returns, not when the run is cancelled. It writes no Res later.
TEST(CorredorProcesos, nadaDeLoQueArrancaUnMotorSobreviveASuCorrida) {
    for (const bool cancelar : {false, true}) {
        SCOPED_TRACE(cancelar ? "cancelled" : "returned");
        QTemporaryDir trabajo;
        if (cancelar) prueba::escribeBytes(trabajo.filePath("bucle"), "");
        CorredorProcesos corredor({kFallidos}, kCorredor);
        ProgresoFalso progreso;
        progreso.cancelar = cancelar;
        Vigilancia vigilancia(&progreso, [](int clave) { return QString::number(clave); });
        const FinMotor fin =
            corredor.corre(QStringLiteral("FallidoHIJO"), QStringLiteral("FallidoHIJO"), trabajo.path(), vigilancia);
        EXPECT_EQ(fin.como, cancelar ? FinMotor::Como::cancelado : FinMotor::Como::terminado);
        const pid_t hijo = pid_t(prueba::leeBytes(trabajo.filePath("hijo.pid")).toInt());
        ASSERT_GT(hijo, 0);
        EXPECT_TRUE(terminado(hijo));
        std::this_thread::sleep_for(2500ms);
        EXPECT_EQ(prueba::leeBytes(trabajo.filePath("Res")), "padre\r\n");
    }
}

// A process started in a fork handler the engine registered does not outlive the run
// either: no engine code runs when the runner forks the process that carries the library on
// to the next run, and whatever runs below that process is ended with the rest. The run's
// results stay the engine's.
TEST(CorredorProcesos, nadaDeLoQueArrancaUnManejadorDeForkSobrevive) {
    CorredorProcesos corredor({kFallidos}, kCorredor);
    Vigilancia vigilancia(nullptr, [](int clave) { return QString::number(clave); });
    for (int vez = 1; vez <= 2; ++vez) {
        SCOPED_TRACE(vez);
        QTemporaryDir trabajo;
        const FinMotor fin = corredor.corre(QStringLiteral("FallidoATFORK"), QStringLiteral("FallidoATFORK"),
                                            trabajo.path(), vigilancia);
        EXPECT_EQ(fin.como, FinMotor::Como::terminado) << fin.texto.toStdString();
        if (const pid_t hijo = pid_t(prueba::leeBytes(trabajo.filePath("atfork.pid")).toInt()); hijo > 0) {
            EXPECT_TRUE(terminado(hijo));
        }
        std::this_thread::sleep_for(2500ms);
        EXPECT_EQ(prueba::leeBytes(trabajo.filePath("Res")), "padre\r\n");
    }
}

// The processor-time ceiling covers the run's whole process tree: an engine that spins in
// one short-lived child after another, none of which reaches the bound of its own process,
// is ended at the ceiling with the time bound's message.
TEST(CorredorProcesos, elLimiteDeTiempoCubreTodosLosProcesosDeLaCorrida) {
    QTemporaryDir trabajo;
    CorredorProcesos corredor({kFallidos}, kCorredor, {1.0, limitesEstandar().bytes});
    ProgresoFalso progreso;
    progreso.plazo = QDeadlineTimer(40s);
    Vigilancia vigilancia(&progreso,
                          [](int clave) { return QStringLiteral("T%1 %2").arg(clave).arg(QStringLiteral("%1")); });
    const FinMotor fin =
        corredor.corre(QStringLiteral("FallidoRELEVOS"), QStringLiteral("FallidoRELEVOS"), trabajo.path(), vigilancia);
    EXPECT_EQ(fin.como, FinMotor::Como::problema);
    EXPECT_TRUE(fin.texto.startsWith("[380] FallidoRELEVOS ")) << fin.texto.toStdString();
    // The runner carries on: the next run of the same library starts and is ended the same way.
    const FinMotor otra =
        corredor.corre(QStringLiteral("FallidoRELEVOS"), QStringLiteral("FallidoRELEVOS"), trabajo.path(), vigilancia);
    EXPECT_TRUE(otra.texto.startsWith("[380] FallidoRELEVOS ")) << otra.texto.toStdString();
}

// What an engine writes into every descriptor it holds never reaches the workbench as an
// answer: each run of it ends when it ends, with its own results.
TEST(CorredorProcesos, loQueUnMotorEscribeNoPasaPorRespuesta) {
    CorredorProcesos corredor({kFallidos}, kCorredor);
    Vigilancia vigilancia(nullptr, [](int clave) { return QString::number(clave); });
    for (int vez = 1; vez <= 3; ++vez) {
        QTemporaryDir trabajo;
        const FinMotor fin = corredor.corre(QStringLiteral("FallidoRESPUESTAS"), QStringLiteral("FallidoRESPUESTAS"),
                                            trabajo.path(), vigilancia);
        EXPECT_EQ(fin.como, FinMotor::Como::terminado) << vez << ": " << fin.texto.toStdString();
        EXPECT_EQ(prueba::leeBytes(trabajo.filePath("Res")), QStringLiteral("llamada %1\r\n").arg(vez).toLatin1());
    }
}

// A runner killed while it waits for a run, or the process that holds its library, is
// replaced at the next run, which ends well (from a fresh copy of the library).
TEST(CorredorProcesos, unCorredorMatadoEnReposoSeReemplaza) {
    const QString stub = QFileInfo(QStringLiteral(QUORVEX_STUB_LIBRARY)).absolutePath();
    for (const bool poseedor : {false, true}) {
        SCOPED_TRACE(poseedor ? "holder" : "runner");
        CorredorProcesos corredor({stub}, kCorredor);
        Vigilancia vigilancia(nullptr, [](int clave) { return QString::number(clave); });
        QTemporaryDir a, b;
        ASSERT_EQ(corredor.corre(QStringLiteral("StubEngine"), QStringLiteral("StubEngine"), a.path(), vigilancia).como,
                  FinMotor::Como::terminado);
        const QList<pid_t> corredores = hijosLlamados("QuorvexCorredor");
        ASSERT_EQ(corredores.size(), 1);
        const QList<pid_t> victimas = poseedor ? hijosLlamados("QuorvexCorredor", corredores[0]) : corredores;
        ASSERT_EQ(victimas.size(), 1);
        ::kill(victimas[0], SIGKILL);
        ASSERT_TRUE(terminado(victimas[0]));
        const FinMotor fin =
            corredor.corre(QStringLiteral("StubEngine"), QStringLiteral("StubEngine"), b.path(), vigilancia);
        EXPECT_EQ(fin.como, FinMotor::Como::terminado) << fin.texto.toStdString();
        EXPECT_EQ(prueba::leeBytes(b.filePath("Res")), "llamada 1\r\n");
    }
}

#if !QUORVEX_CON_ASAN
// Shared mappings count against the memory bound too.
TEST(CorredorProcesos, laMemoriaCompartidaCuentaEnElLimite) {
    QTemporaryDir trabajo;
    const FinMotor fin =
        corre(kFallidos, QStringLiteral("FallidoCOMPARTIDA"), trabajo.path(), {60.0, 256.0 * 1024 * 1024});
    EXPECT_EQ(fin.como, FinMotor::Como::terminado) << fin.texto.toStdString();
    EXPECT_EQ(prueba::leeBytes(trabajo.filePath("Res")), "sin memoria\r\n");
}
#endif

// While the library is swapped for another again and again, every run either runs the
// library whose digest it checked or refuses it: none loads bytes other than those checked
// (which, here, would lack the entry point). Each run starts a runner of its own, which a
// loaded machine or the sanitizers make slow: the runs stop after 300, or after 15 s once
// 40 have been made and both outcomes seen. A loader that reads the name twice ran the
// wrong bytes in about one start in ten, so 40 runs find it all but surely.
TEST(CorredorProcesos, seCargaLoQueSeComprobo) {
    QTemporaryDir carpeta;
    const QString stub = QStringLiteral(QUORVEX_STUB_LIBRARY);
    const QString ruta = carpeta.filePath("libStubEngine.so");
    ASSERT_TRUE(QFile::copy(stub, carpeta.filePath("buena")));
    ASSERT_TRUE(QFile::copy(kFallidos + QStringLiteral("/libFallidoSALIDA.so"), carpeta.filePath("mala")));
    ASSERT_TRUE(QFile::copy(stub, ruta));
    prueba::escribeBytes(
        carpeta.filePath("motores.sha256"),
        QCryptographicHash::hash(prueba::leeBytes(stub), QCryptographicHash::Sha256).toHex() + "  libStubEngine.so\n");
    std::atomic<bool> parar{false};
    std::thread cambiador([&] {
        const QByteArray destino = QFile::encodeName(ruta);
        for (int i = 0; !parar; ++i) {
            const QByteArray origen = QFile::encodeName(carpeta.filePath(i % 2 ? "mala" : "buena"));
            const QByteArray enlace = destino + ".nuevo";
            ::unlink(enlace.constData());
            if (::link(origen.constData(), enlace.constData()) == 0) ::rename(enlace.constData(), destino.constData());
            std::this_thread::sleep_for(200us);
        }
    });
    int buenas = 0, rechazadas = 0;
    QStringList otras;
    const QDeadlineTimer bastante(15000);
    for (int vez = 0; vez < 300; ++vez) {
        if (vez >= 40 && buenas > 0 && rechazadas > 0 && bastante.hasExpired()) break;
        QTemporaryDir trabajo;
        const FinMotor fin = corre(carpeta.path(), QStringLiteral("StubEngine"), trabajo.path());
        if (fin.como == FinMotor::Como::terminado)
            ++buenas;
        else if (fin.texto.contains(QStringLiteral("[295]")))
            ++rechazadas;
        else
            otras.append(fin.texto);
    }
    parar = true;
    cambiador.join();
    EXPECT_TRUE(otras.isEmpty()) << otras.size() << ": " << otras.value(0).toStdString();
    EXPECT_GT(buenas, 0);
    EXPECT_GT(rechazadas, 0);
}

TEST(CorredorProcesos, unCorredorQueFaltaSeDiceConSuRuta) {
    QTemporaryDir trabajo;
    CorredorProcesos corredor({kFallidos}, trabajo.filePath("NoHay"));
    Vigilancia vigilancia(nullptr, [](int) { return QString(); });
    const FinMotor fin =
        corredor.corre(QStringLiteral("FallidoABORTA"), QStringLiteral("FallidoABORTA"), trabajo.path(), vigilancia);
    EXPECT_EQ(fin.como, FinMotor::Como::problema);
    EXPECT_TRUE(fin.texto.startsWith("[383] " + trabajo.filePath("NoHay"))) << fin.texto.toStdString();
}

// What a loaded engine carries from one run to the next reaches the runs after it through
// the runner as it does in this process: a drawing task, then the coefficient run (whose
// task line names no task, so the Hartree-Fock engine keeps the drawing's task code and
// writes "Dib" instead of the radial analysis, with the double-zeta basis's name kept for
// the user basis), then the energy of the atom, give the same files either way, save the
// time lines.
TEST(CorredorProcesos, loQueUnMotorArrastraLlegaALaCorridaSiguiente) {
    const auto secuencia = [](ResolutorMotores& motores) {
        prueba::EntornoNucleo en;
        ConstructorBases bases{en.estado, en.ui};
        en.nucleo.puertos.motores = &motores;
        en.nucleo.reconstruccion.ponPuerto(bases);
        EXPECT_TRUE(prueba::ponIdiomaEnviado(en.estado, QStringLiteral(QUORVEX_SOURCE_DIR "/resources/idioma.lng")));
        const auto archivos = [&en] {
            QByteArray todo;
            for (const char* nombre : {"Res", "Dib", "COF"}) {
                QByteArray bytes = leeArchivo(en.archivo(QString::fromLatin1(nombre))).bytes;
                // The two time lines end in two acute accents: their values vary.
                static const QRegularExpression tiempo(QStringLiteral(":[^:\\r\\n]*\\x{B4}\\x{B4}\\r\\n"));
                QString texto = QString::fromLatin1(bytes);
                texto.replace(tiempo, QStringLiteral(": (tiempo)\r\n"));
                todo += QByteArray(nombre) + ":\n" + texto.toLatin1();
            }
            return todo;
        };
        QList<QByteArray> salidas;
        prueba::ponAtomoReal(en.estado, bases, 10, {2, 2, 6, 0, 0, 0, 0, 0, 0, 0, 0}, 5);
        ejecuta_tarea(en.nucleo, intercambio::Tarea::dibujarFDRT);
        salidas.append(archivos());
        prueba::ponHidrogenoProducto(en.estado, bases, 3);
        {
            PasoMotor paso(en.nucleo);
            const EntradaMotor& uhf = en.nucleo.tablaMotores.motor(5);
            EXPECT_EQ(paso.corre(uhf, VarianteDatos::coeficientes, {en.archivo("COF")}), std::nullopt);
        }
        salidas.append(archivos());
        prueba::ponAtomoReal(en.estado, bases, 10, {2, 2, 6, 0, 0, 0, 0, 0, 0, 0, 0}, 5);
        ejecuta_tarea(en.nucleo, intercambio::Tarea::calcularCompleto);
        salidas.append(archivos());
        EXPECT_TRUE(en.ui.mensajes.empty())
            << (en.ui.mensajes.empty() ? std::string() : en.ui.mensajes[0].texto.toStdString());
        return salidas;
    };
    const QStringList programa{QStringLiteral(QUORVEX_PROGRAM_DIR)};
    ResolutorCargador enProceso{programa};
    CorredorProcesos corredor{programa, kCorredor};
    const QList<QByteArray> esperadas = secuencia(enProceso);
    const QList<QByteArray> obtenidas = secuencia(corredor);
    ASSERT_EQ(obtenidas.size(), esperadas.size());
    for (qsizetype i = 0; i < esperadas.size(); ++i)
        EXPECT_EQ(obtenidas[i].toStdString(), esperadas[i].toStdString()) << "run " << i + 1;
}

// The run step with the runner: the core and its fakes, the test engines in the folder.
class PasoConCorredor : public ::testing::Test {
protected:
    PasoConCorredor() {
        prueba::ponAtomo(en.estado, 6, prueba::kCarbono);
        // The shipped texts: every line of the dialog is checked with its own words.
        EXPECT_TRUE(prueba::ponIdiomaEnviado(en.estado, QStringLiteral(QUORVEX_SOURCE_DIR "/resources/idioma.lng")));
        en.nucleo.puertos.motores = &corredor;
        en.nucleo.puertos.progreso = &progreso;
        en.nucleo.tablaMotores.motor(1) = {QStringLiteral("FallidoBUCLE"), QStringLiteral("FallidoBUCLE")};
        en.estado.atomoActual.metodo = FixedText<3>(QStringLiteral("IND"));
    }
    std::optional<QString> corre(PasoMotor& paso) {
        return paso.corre(en.nucleo.tablaMotores.motor(1), VarianteDatos::normal, {en.archivo("Res")});
    }

    prueba::EntornoNucleo en;
    CorredorProcesos corredor{{kFallidos}, kCorredor};
    ProgresoFalso progreso;
};

// A run that lasts shows the dialog (what runs, the elapsed time, the ceiling); Cancel ends
// it, leaves the output empty and no temporary, puts the menus back and frees the folder.
TEST_F(PasoConCorredor, cancelarTerminaLaCorridaSinDejarRastro) {
    progreso.cancelar = true;
    const auto menus = [this] {
        std::vector<bool> r;
        for (MenuPrincipal m :
             {MenuPrincipal::mnuArchivo, MenuPrincipal::mnuEdicion, MenuPrincipal::mnuDibujo, MenuPrincipal::mnuTarea})
            r.push_back(en.estado.menus.habilitado(m));
        return r;
    };
    const std::vector<bool> menusAntes = menus();
    {
        PasoMotor paso(en.nucleo);
        const auto problema = corre(paso);
        ASSERT_TRUE(problema.has_value());
        EXPECT_TRUE(paso.cancelado());
        EXPECT_EQ(*problema, QString::fromUtf8("Cálculo cancelado"));
    }
    ASSERT_EQ(progreso.titulos, QStringList{QString::fromUtf8("Cálculo en curso|Cancelar")});
    ASSERT_FALSE(progreso.lineas.isEmpty());
    const QStringList& lineas = progreso.lineas.first();
    ASSERT_EQ(lineas.size(), 3);
    EXPECT_EQ(lineas[0], QString::fromUtf8("Calculando con FallidoBUCLE..."));
    EXPECT_EQ(lineas[1], QString::fromUtf8("Tiempo transcurrido: 0 s"));
    EXPECT_EQ(lineas[2], QString::fromUtf8("Límite de tiempo de procesador: 10 min"));
    EXPECT_EQ(progreso.cerrados, 1);
    EXPECT_EQ(leeArchivo(en.archivo("Res")).bytes, QByteArray());
    EXPECT_FALSE(QFileInfo::exists(en.archivo("Res.tmp")));
    EXPECT_FALSE(QFileInfo::exists(en.archivo(kCerrojoCalculo)));
    EXPECT_EQ(menus(), menusAntes);
}

// A wait for another workbench's run names the holder in the dialog; Cancel stops waiting
// and runs nothing.
TEST_F(PasoConCorredor, cancelarLaEsperaDejaDeEsperar) {
    CerrojoCarpeta otro(en.carpeta());
    ASSERT_EQ(otro.toma({}), std::nullopt);
    progreso.cancelar = true;
    PasoMotor paso(en.nucleo);
    const auto problema = corre(paso);
    ASSERT_TRUE(problema.has_value());
    EXPECT_TRUE(paso.cancelado());
    ASSERT_FALSE(progreso.lineas.isEmpty());
    EXPECT_EQ(progreso.lineas.first().value(0),
              QString::fromUtf8("Esperando a que termine otro cálculo en esta carpeta (proceso %1 en %2)...")
                  .arg(QCoreApplication::applicationPid())
                  .arg(QSysInfo::machineHostName()));
    EXPECT_FALSE(QFileInfo::exists(en.archivo("Dat")));
}

// Once it holds the folder, a run removes what a run ended half-way left there, and only
// that.
TEST_F(PasoConCorredor, alTomarLaCarpetaQuitaLosTemporalesDeUnaCorridaInterrumpida) {
    const QStringList temporales{"Dat.k2j4h6g8f0", "Res.tmp", "Dib.tmp", "COF.0123456789abc", "Res.a1b2c3d4"};
    const QStringList ajenos{"Res.txt", "Dat.ato", "Datos.tmp", "Res.tmp.bak", "COF.ABCDEFGHIJ"};
    for (const QString& nombre : temporales + ajenos) prueba::escribeBytes(en.archivo(nombre), "x");
    std::optional<CerrojoCarpeta> cerrojo;
    ASSERT_EQ(tomaCarpeta(en.nucleo, cerrojo), std::nullopt);
    for (const QString& nombre : temporales)
        EXPECT_FALSE(QFileInfo::exists(en.archivo(nombre))) << nombre.toStdString();
    for (const QString& nombre : ajenos) EXPECT_TRUE(QFileInfo::exists(en.archivo(nombre))) << nombre.toStdString();
}

#if !QUORVEX_CON_ASAN
// Beryllium in a user basis of `n` s functions of power 0, even-tempered from 0.2 to 50,
// for one iteration, as the atom window and the options dialog leave it.
void ponBerilioGrande(prueba::EntornoNucleo& en, ConstructorBases& bases, int n) {
    prueba::ponAtomoReal(en.estado, bases, 4, {2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 5);
    BaseMetodo& b = en.estado.baseHartreeFock;
    b.basepred = false;
    b.tipobase = 4;
    b.nfbmod = static_cast<std::int16_t>(n);
    b.fb.redimensiona(n);
    for (int k = 1; k <= n; ++k) {
        b.fb[k] = FuncionBase{static_cast<std::int16_t>(k), 1, 0, 0, 0.2 * std::pow(250.0, (k - 1.0) / (n - 1.0))};
    }
    en.estado.maxIteraciones = 1;
}

// The resident memory of the runner's idle holder, waiting for its successor when a run
// has just ended; -1 when there is none.
qint64 memoriaDelCorredorEnReposo() {
    const QByteArray programa = QFileInfo(kCorredor).fileName().toLocal8Bit();
    const QList<pid_t> guardianes = hijosLlamados(programa);
    if (guardianes.size() != 1) return -1;
    for (int i = 0; i < 500; ++i) {
        const QList<pid_t> poseedores = hijosLlamados(programa, guardianes[0]);
        if (poseedores.size() == 1) {
            const QString estado = QStringLiteral("/proc/%1/status").arg(poseedores[0]);
            for (const QByteArray& linea : prueba::leeBytes(estado).split('\n'))
                if (linea.startsWith("VmRSS:")) return linea.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
        }
        std::this_thread::sleep_for(10ms);
    }
    return -1;
}

// A large basis runs after a smaller large one in the same runner as it runs alone, and
// the runner idle between them holds no working storage: the first run's two-electron list
// does not stay behind to crowd the second. The memory bound is scaled down so that either
// run fits it, with room, but not the first list kept beside the second.
TEST(CorredorProcesos, unaBaseGrandeTrasOtraCorreComoSola) {
    constexpr int kPrimera = 120, kSegunda = 126;  // two-electron lists of 211 and 256 MB
    prueba::EntornoNucleo en;
    ConstructorBases bases{en.estado, en.ui};
    CorredorProcesos corredor{{QStringLiteral(QUORVEX_PROGRAM_DIR)}, kCorredor, {60.0, 160.0 * 1024 * 1024}};
    en.nucleo.puertos.motores = &corredor;
    en.nucleo.reconstruccion.ponPuerto(bases);
    ASSERT_TRUE(prueba::ponIdiomaEnviado(en.estado, QStringLiteral(QUORVEX_SOURCE_DIR "/resources/idioma.lng")));
    for (const int n : {kPrimera, kSegunda}) {
        ponBerilioGrande(en, bases, n);
        ejecuta_tarea(en.nucleo, intercambio::Tarea::calcularCompleto);
        ASSERT_TRUE(en.ui.mensajes.empty()) << n << ": " << en.ui.mensajes[0].texto.toStdString();
        ASSERT_EQ(en.resultados.ventanas.size(), 1u) << n;
        en.resultados.ventanas.clear();
        const qint64 enReposo = memoriaDelCorredorEnReposo();
        EXPECT_GT(enReposo, 0) << n;
        EXPECT_LT(enReposo, 32 << 20) << n;
    }
}
#endif

}  // namespace
}  // namespace quorvex
