#include "carpeta_programa.h"

#include <QDir>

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

}  // namespace
}  // namespace quorvex
