/*
 * Checks that conf_regional makes numbers use a decimal point in both the C library and Qt, and
 * that archivo_ayuda gives a path for type 1 but not for type 2.
 */
#include "regional.h"

#include <cstdio>

#include <QLocale>

#include <gtest/gtest.h>

#include "locale_coma.h"

namespace quorvex {
namespace {

std::string g(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

TEST(ConfRegional, elProcesoEscribeConPunto) {
    prueba::LocaleComa locale;
    if (!locale.activa()) GTEST_SKIP() << "de_DE.UTF-8 is not installed";
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Proves that the comma locale is in force; otherwise the check after conf_regional would show
    // nothing.
    EXPECT_EQ(g(0.5), "0,5");
    conf_regional();
    EXPECT_EQ(g(0.5), "0.5");
    EXPECT_EQ(QLocale().toString(0.5), "0.5");
    EXPECT_EQ(QLocale().groupSeparator(), ",");
}

TEST(ArchivoAyuda, soloElTipoUno) {
    EstadoWorkbench e;
    e.appHelpFile = QStringLiteral("/p/English.html");
    EXPECT_EQ(archivo_ayuda(e, 1), "/p/English.html");
    EXPECT_EQ(archivo_ayuda(e, 2), "");
}

}  // namespace
}  // namespace quorvex
