/*
 * Checks the search for a system information tool, which takes an ordered list of tool names and a
 * list of folders and gives the full path of a tool that can be run, or nothing.
 */
#include "informacion_sistema.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "impresion_qt.h"

namespace quorvex {
namespace {

void ejecutable(const QString& ruta) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("#!/bin/sh\nexit 0\n");
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

TEST(InformacionSistema, laPrimeraHerramientaDeLaListaGana) {
    QTemporaryDir a, b;
    const QStringList nombres = herramientasInformacionSistema();
    ASSERT_GE(nombres.size(), 2);
    ejecutable(a.filePath(nombres[1]));
    ejecutable(b.filePath(nombres[0]));
    // The order of the names outranks the order of the folders: nombres[0] wins from b, although a
    // is searched too, comes first and holds nombres[1].
    EXPECT_EQ(buscaInformacionSistema({a.path(), b.path()}), b.filePath(nombres[0]));
    EXPECT_EQ(buscaInformacionSistema({a.path()}), a.filePath(nombres[1]));
}

TEST(InformacionSistema, sinHerramientaNoHayRuta) {
    QTemporaryDir vacia;
    // A file of the right name that cannot be run is not a tool.
    QFile f(vacia.filePath(herramientasInformacionSistema().first()));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_FALSE(buscaInformacionSistema({vacia.path()}));
}

}  // namespace
}  // namespace quorvex
