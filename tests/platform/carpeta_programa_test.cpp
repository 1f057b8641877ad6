#include "carpeta_programa.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <gtest/gtest.h>

#include "carpeta_temporal.h"

namespace quorvex {
namespace {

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
// QLockFile would read it whole, or block on it, before any bound applied.
TEST(CerrojoCarpeta, unCerrojoQueNoEsUnArchivoPequenoSeRechazaEnSeguida) {
    using namespace std::chrono_literals;
    const std::function<void(const QString&)> casos[] = {
        [](const QString& r) { ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), r)); },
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
        CerrojoCarpeta cerrojo(carpeta.ruta());
        const auto problema = cerrojo.toma({}, {0ms, 60s});
        ASSERT_TRUE(problema.has_value());
        EXPECT_EQ(*problema, "[382] " + ruta + " " + QString::number(kTamanoMaximoCerrojo));
    }
}

// An empty or unreadable lock file is taken over once it is a few seconds old; a fresh one
// (a holder still writing it) and one naming a live process are waited for.
TEST(CerrojoCarpeta, unCerrojoVacioOIlegibleYViejoSeToma) {
    using namespace std::chrono_literals;
    struct Caso {
        QByteArray contenido;
        int edadSegundos;
        bool tomado;
    };
    // This very process, as QLockFile names a holder: number, program, host.
    const QByteArray vivo = QByteArray::number(qint64(::getpid())) + "\n" +
                            QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).fileName().toUtf8() +
                            "\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    const Caso casos[] = {
        {"", 60, true},          {"basura sin numero", 60, true},
        {"0\nx\ny\n", 60, true}, {"", 0, false},
        {"basura", 0, false},    {vivo, 60, false},
    };
    for (const Caso& c : casos) {
        prueba::CarpetaTemporalActual carpeta;
        QFile f(carpeta.archivo(kCerrojoCalculo));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(c.contenido);
        f.flush();
        ASSERT_TRUE(
            f.setFileTime(QDateTime::currentDateTime().addSecs(-c.edadSegundos), QFileDevice::FileModificationTime));
        f.close();
        CerrojoCarpeta cerrojo(carpeta.ruta());
        const auto problema = cerrojo.toma({}, {0ms, 200ms});
        EXPECT_EQ(!problema.has_value(), c.tomado) << c.contenido.toStdString() << " " << c.edadSegundos;
    }
}

}  // namespace
}  // namespace quorvex
