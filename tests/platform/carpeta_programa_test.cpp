#include "carpeta_programa.h"

#include <QDir>
#include <QFileInfo>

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

}  // namespace
}  // namespace quorvex
