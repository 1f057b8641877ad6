#include "carpeta_programa.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <gtest/gtest.h>

#include "carpeta_temporal.h"
#include "idioma_prueba.h"

namespace quorvex {
namespace {

using namespace std::chrono_literals;

// Runs `trabajo` in a child process and gives its exit status, or none when it has not
// ended after `plazo` (it is then killed): a take that hangs fails the test instead of
// stopping the suite.
std::optional<int> enOtroProceso(const std::function<int()>& trabajo, std::chrono::seconds plazo = 30s) {
    const pid_t hijo = ::fork();
    if (hijo == 0) ::_exit(trabajo());
    if (hijo < 0) return std::nullopt;
    const QDeadlineTimer fin(plazo);
    int estado = 0;
    while (::waitpid(hijo, &estado, WNOHANG) == 0) {
        if (fin.hasExpired()) {
            ::kill(hijo, SIGKILL);
            ::waitpid(hijo, &estado, 0);
            return std::nullopt;
        }
        std::this_thread::sleep_for(5ms);
    }
    return WIFEXITED(estado) ? std::optional<int>(WEXITSTATUS(estado)) : std::optional<int>(-1);
}

// The number of a process that has ended.
pid_t procesoTerminado() {
    const pid_t hijo = ::fork();
    if (hijo == 0) ::_exit(0);
    ::waitpid(hijo, nullptr, 0);
    return hijo;
}

// A child process, killed and reaped when the test leaves it.
struct HijoVivo {
    pid_t proceso;
    ~HijoVivo() { mata(); }
    void mata() {
        if (proceso <= 0) return;
        ::kill(proceso, SIGKILL);
        ::waitpid(proceso, nullptr, 0);
        proceso = 0;
    }
};

TEST(CarpetaPrograma, eligeEntreLaVariableYLaCarpetaDelEjecutable) {
    prueba::CarpetaTemporalActual inicio;
    QDir(inicio.ruta()).mkpath("instalada/bin");
    QDir(inicio.ruta()).mkpath("casa");
    const QString ejecutable = inicio.archivo("instalada/bin");
    const QString casa = inicio.archivo("casa");

    struct Caso {
        std::optional<QString> variable;
        QString esperada;
    };
    const Caso casos[] = {
        {std::nullopt, ejecutable},
        {QString(), ejecutable},
        {casa, casa},
        {QStringLiteral("casa"), casa},
        {QStringLiteral("instalada/bin/../../casa/"), casa},
    };
    for (const Caso& c : casos) {
        const CarpetaPrograma r = resuelveCarpetaPrograma(c.variable, inicio.ruta(), ejecutable);
        EXPECT_TRUE(r.ok) << c.variable.value_or("(sin valor)").toStdString();
        EXPECT_EQ(r.carpeta, QDir::cleanPath(c.esperada));
    }
}

TEST(CarpetaPrograma, unaCarpetaQueNoExisteEsUnErrorQueLaNombra) {
    prueba::CarpetaTemporalActual inicio;
    const CarpetaPrograma r = resuelveCarpetaPrograma(QStringLiteral("no_existe"), inicio.ruta(), inicio.ruta());
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(inicio.archivo("no_existe"))) << r.error.toStdString();
}

// One holder at a time: a second one waits, says so once after the notice time, and gives
// up at the bound with a message naming the folder and the lock file; once the first is
// gone it takes the folder at once.
TEST(CerrojoCarpeta, unoALaVezConAvisoYLimite) {
    using namespace std::chrono_literals;
    prueba::CarpetaTemporalActual carpeta;
    auto primero = std::make_unique<CerrojoCarpeta>(carpeta.ruta());
    ASSERT_EQ(primero->toma({}), std::nullopt);
    EXPECT_TRUE(QFileInfo::exists(carpeta.archivo(kCerrojoCalculo)));

    CerrojoCarpeta segundo(carpeta.ruta());
    int avisos = 0;
    const auto problema = segundo.toma([&] { ++avisos; }, {20ms, 300ms});
    ASSERT_TRUE(problema.has_value());
    EXPECT_TRUE(problema->startsWith("[273] " + carpeta.ruta() + " 0 ")) << problema->toStdString();
    EXPECT_TRUE(problema->endsWith(carpeta.archivo(kCerrojoCalculo))) << problema->toStdString();
    EXPECT_EQ(avisos, 1);

    primero.reset();
    EXPECT_FALSE(QFileInfo::exists(carpeta.archivo(kCerrojoCalculo)));
    avisos = 0;
    EXPECT_EQ(segundo.toma([&] { ++avisos; }, {0ms, 300ms}), std::nullopt);
    EXPECT_EQ(avisos, 0);
}

// A lock path that is no small regular file is refused at once with a message naming it:
// it is never followed, read or waited on.
TEST(CerrojoCarpeta, unCerrojoQueNoEsUnArchivoPequenoSeRechazaEnSeguida) {
    using namespace std::chrono_literals;
    const std::function<void(const QString&)> casos[] = {
        [](const QString& r) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), r)); },
        [](const QString& r) { ASSERT_TRUE(QFile::link(QStringLiteral("no_existe"), r)); },
        [](const QString& r) { ASSERT_EQ(::mkfifo(QFile::encodeName(r).constData(), 0600), 0); },
        [](const QString& r) { ASSERT_TRUE(QDir().mkdir(r)); },
        [](const QString& r) {
            QFile f(r);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_TRUE(f.resize(1 << 20));
        },
    };
    for (const auto& crea : casos) {
        prueba::CarpetaTemporalActual carpeta;
        const QString ruta = carpeta.archivo(kCerrojoCalculo);
        crea(ruta);
        const auto fin = enOtroProceso([&] {
            CerrojoCarpeta cerrojo(carpeta.ruta());
            const auto problema = cerrojo.toma({}, {0ms, 60s});
            return problema == "[382] " + ruta + " " + QString::number(kTamanoMaximoCerrojo) ? 0 : 1;
        });
        EXPECT_EQ(fin, 0) << ruta.toStdString();
    }
}

// A lock file that no process holds is taken at once, whatever it says (nothing, garbage,
// a process that has ended, or one still running, such as this one): only the kernel's
// lock says whether the folder is held. The new holder's file names it to a process that
// waits.
TEST(CerrojoCarpeta, unCerrojoQueNadieRetieneSeTomaEnSeguidaYNombraAlNuevoTitular) {
    using namespace std::chrono_literals;
    const QByteArray maquina = QSysInfo::machineHostName().toUtf8();
    const QByteArray contenidos[] = {
        "",
        "basura sin numero",
        "0\nx\ny\n",
        QByteArray::number(qint64(procesoTerminado())) + "\ncarpeta_programa_test\n" + maquina + "\n",
        QByteArray::number(qint64(::getpid())) + "\ncarpeta_programa_test\n" + maquina + "\n",
    };
    for (const QByteArray& contenido : contenidos) {
        prueba::CarpetaTemporalActual carpeta;
        prueba::escribeBytes(carpeta.archivo(kCerrojoCalculo), contenido);
        CerrojoCarpeta cerrojo(carpeta.ruta());
        EXPECT_EQ(cerrojo.toma({}, {0ms, 0ms}), std::nullopt) << contenido.toStdString();

        CerrojoCarpeta otro(carpeta.ruta());
        EXPECT_NE(otro.toma({}, {0ms, 0ms}), std::nullopt);
        ASSERT_TRUE(otro.titular().has_value()) << contenido.toStdString();
        EXPECT_EQ(otro.titular()->proceso, qint64(::getpid()));
        EXPECT_EQ(otro.titular()->maquina, QSysInfo::machineHostName());
    }
}

// A holder in another process is named while it holds the folder, and its end, however it
// comes, frees the folder at once: no lock is left to judge stale.
TEST(CerrojoCarpeta, elTitularDeOtroProcesoSeNombraYSuFinLiberaLaCarpeta) {
    using namespace std::chrono_literals;
    prueba::CarpetaTemporalActual carpeta;
    int tubo[2];
    ASSERT_EQ(::pipe(tubo), 0);
    const pid_t titular = ::fork();
    ASSERT_GE(titular, 0);
    if (titular == 0) {
        CerrojoCarpeta cerrojo(carpeta.ruta());
        const char tomada = cerrojo.toma({}) ? 'n' : 's';
        [[maybe_unused]] const ssize_t escrito = ::write(tubo[1], &tomada, 1);
        for (;;) ::pause();
    }
    HijoVivo hijo{titular};
    ::close(tubo[1]);
    char tomada = 0;
    ASSERT_EQ(::read(tubo[0], &tomada, 1), 1);
    ::close(tubo[0]);
    ASSERT_EQ(tomada, 's');

    auto espera = std::make_unique<CerrojoCarpeta>(carpeta.ruta());
    const auto problema = espera->toma({}, {0ms, 100ms});
    ASSERT_TRUE(problema.has_value());
    EXPECT_TRUE(problema->startsWith("[273] ")) << problema->toStdString();
    ASSERT_TRUE(espera->titular().has_value());
    EXPECT_EQ(espera->titular()->proceso, qint64(titular));
    EXPECT_EQ(espera->titular()->maquina, QSysInfo::machineHostName());

    hijo.mata();
    EXPECT_EQ(espera->toma({}, {0ms, 0ms}), std::nullopt);
    espera.reset();
    EXPECT_FALSE(QFileInfo::exists(carpeta.archivo(kCerrojoCalculo)));
}

// Nothing planted beside the lock file is opened. A lock library that removes a stale lock
// makes a side file "<lock>.rmlock" first and reads one it finds there; a pipe, a link to
// an endless device or a huge file under that name must not stall the take of a lock
// whose holder has ended.
TEST(CerrojoCarpeta, nadaPlantadoJuntoAlCerrojoDetieneLaToma) {
    using namespace std::chrono_literals;
    const QByteArray abandonado = QByteArray::number(qint64(procesoTerminado())) + "\ncarpeta_programa_test\n" +
                                  QSysInfo::machineHostName().toUtf8() + "\n";
    const std::function<void(const QString&)> plantados[] = {
        [](const QString& r) { ASSERT_EQ(::mkfifo(QFile::encodeName(r).constData(), 0600), 0); },
        [](const QString& r) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), r)); },
        [](const QString& r) {
            QFile f(r);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            ASSERT_TRUE(f.resize(qint64(1) << 30));  // sparse: no disk is used
        },
    };
    for (const auto& planta : plantados) {
        prueba::CarpetaTemporalActual carpeta;
        const QString ruta = carpeta.archivo(kCerrojoCalculo);
        prueba::escribeBytes(ruta, abandonado);
        planta(ruta + QStringLiteral(".rmlock"));
        const auto fin = enOtroProceso([&] {
            CerrojoCarpeta cerrojo(carpeta.ruta());
            return cerrojo.toma({}, {0ms, 2s}) ? 1 : 0;
        });
        EXPECT_EQ(fin, 0);
    }
}

// The lock file's name swapped, again and again, between a regular file and a link to an
// endless device while a process tries to take the folder: each attempt ends at once,
// taking the folder or refusing the link, and none reads through the link. The swapping
// runs in a process of its own, so that no thread of this one is running when the taker is
// forked; the taker stops after 2000 attempts or a few seconds, whichever comes first, so
// that only a take that hangs reaches the child's deadline.
TEST(CerrojoCarpeta, unNombreQueCambiaBajoLaTomaNuncaSeLeeSinLimite) {
    using namespace std::chrono_literals;
    prueba::CarpetaTemporalActual carpeta;
    const QByteArray ruta = QFile::encodeName(carpeta.archivo(kCerrojoCalculo));
    const QByteArray enlace = QFile::encodeName(carpeta.archivo("enlace"));
    const QByteArray archivo = QFile::encodeName(carpeta.archivo("archivo"));
    const QByteArray vivo = QByteArray::number(qint64(::getpid())) + "\ncarpeta_programa_test\n" +
                            QSysInfo::machineHostName().toUtf8() + "\n";
    // Only system calls in the swapping child, until it is killed.
    HijoVivo cambiador{::fork()};
    if (cambiador.proceso == 0) {
        for (;;) {
            if (::symlink("/dev/zero", enlace.constData()) == 0) ::rename(enlace.constData(), ruta.constData());
            const int fd = ::open(archivo.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (fd >= 0) {
                [[maybe_unused]] const ssize_t escritos = ::write(fd, vivo.constData(), vivo.size());
                ::close(fd);
                ::rename(archivo.constData(), ruta.constData());
            }
        }
    }
    ASSERT_GT(cambiador.proceso, 0);
    const auto fin = enOtroProceso([&] {
        const QDeadlineTimer bastante(3s);
        for (int i = 0; i < 2000 && !bastante.hasExpired(); ++i) {
            CerrojoCarpeta cerrojo(carpeta.ruta());
            cerrojo.toma({}, {0ms, 0ms});
        }
        return 0;
    });
    cambiador.mata();
    EXPECT_EQ(fin, 0);
}

}  // namespace
}  // namespace quorvex
