#include "notas_motor.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "idioma_prueba.h"

namespace quorvex {
namespace {

const QStringList kTextos{QStringLiteral("SCF SIN CONVERGER TRAS"), QStringLiteral("SCF NOT CONVERGED AFTER")};

TEST(NotasDelMotor, sonLasLineasQueEmpiezanPorLaMarca) {
    const struct {
        QByteArray res;
        QStringList notas;
    } casos[] = {
        {"", {}},
        {"ENERGIA\r\n", {}},
        {"A\r\n *** uno\r\nB\r\n   \r\n *** dos\r\n", {"uno", "dos"}},
        {" *** al final", {"al final"}},
        {"A\n *** lf\rB\r *** cr\r", {"lf", "cr"}},
        {"***pegada\r\n  *** sangrada\r\nA *** dentro\r\n", {}},
        {" *** ITERACI\xD3N\r\n", {QString::fromUtf8("ITERACIÓN")}},
    };
    for (const auto& c : casos) EXPECT_EQ(notasDelMotor(c.res), c.notas) << c.res.toStdString();
}

TEST(ScfSinConverger, reconoceLaNotaPorSuTextoDondeEste) {
    const QByteArray informe = "     ITERACION  ENERGIA\r\n         2   -128.4\r\n";
    const QByteArray resto = "\r\n     ENERGIA TOTAL = -128.5\r\n ==========\r\n";
    const struct {
        const char* nombre;
        QByteArray res;
        QStringList textos;
        bool sinConverger;
    } casos[] = {
        {"in the middle, Spanish", informe + " *** SCF SIN CONVERGER TRAS     2 ITERACIONES\r\n" + resto, kTextos,
         true},
        {"in the middle, English", informe + " *** SCF NOT CONVERGED AFTER     2 ITERATIONS\r\n" + resto, kTextos,
         true},
        {"at the end", informe + " *** SCF NOT CONVERGED AFTER     2 ITERATIONS", kTextos, true},
        {"the language file's blanks",
         informe + " ***  SCF NOT CONVERGED AFTER  2\r\n",
         {"SCF NOT CONVERGED AFTER  "},
         true},
        {"converged", informe + resto, kTextos, false},
        {"other notes", informe + " *** JACOBI USED UP ITS ROTATIONS IN  3\r\n   \r\n *** Dat, registro 3\r\n", kTextos,
         false},
        {"the text outside a note", informe + "  SCF NOT CONVERGED AFTER 2\r\n", kTextos, false},
        {"no text known", informe + " *** SCF NOT CONVERGED AFTER 2\r\n", {}, false},
        {"an empty text matches nothing", informe + " *** 2 ITERATIONS\r\n", {"", "  "}, false},
    };
    for (const auto& c : casos) EXPECT_EQ(scfSinConverger(c.res, c.textos), c.sinConverger) << c.nombre;
}

TEST(ScfSinConverger, losTextosSonLosDeCadaIdiomaDelArchivo) {
    QTemporaryDir carpeta;
    EstadoWorkbench e;
    e.rutaIdioma = carpeta.filePath("idioma.lng");
    prueba::escribeBytes(e.rutaIdioma,
                         "[idioma]\r\nidioma=Espa\xF1ol\r\n"
                         "[Espa\xF1ol]\r\n1302=SCF SIN CONVERGER TRAS\r\n"
                         "[English]\r\n1302=SCF NOT CONVERGED AFTER \r\n"
                         "[Sin clave]\r\n1=x\r\n"
                         "[Otro]\r\n1302=SCF SIN CONVERGER TRAS\r\n");
    e.idiomaActual = QString::fromUtf8("Español");
    e.nombresIdiomas = {QString::fromUtf8("Español"), "English", "Sin clave", "Otro"};
    // An engine writes in the language the file names now, which a change made during the
    // session puts ahead of the running one: every language counts.
    EXPECT_EQ(textosScfSinConverger(e), kTextos);
}

}  // namespace
}  // namespace quorvex
