#include "cargador_motores.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include "archivo_texto.h"
#include "carpeta_temporal.h"

namespace quorvex {
namespace {

QByteArray leeRes() { return leeArchivo(QStringLiteral("Res")).bytes; }

// Copies the stub engine into the test's own folder, made the current directory.
class CargadorMotoresTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEX_STUB_LIBRARY), carpeta.archivo("libStubEngine.so")));
    }
    prueba::CarpetaTemporalActual carpeta;
};

TEST_F(CargadorMotoresTest, cargaUnaVezYConservaElEstadoDelMotor) {
    CargadorMotores cargador({carpeta.ruta()});
    const auto primero = cargador.resuelve(QStringLiteral("StubEngine"));
    ASSERT_NE(primero.funcion, nullptr) << primero.error.toStdString();
    primero.funcion();
    EXPECT_EQ(leeRes(), QByteArray("llamada 1\r\n"));

    // Deleting the file does not matter: the library is kept loaded, not opened again.
    ASSERT_TRUE(QFile::remove(carpeta.archivo("libStubEngine.so")));
    const auto segundo = cargador.resuelve(QStringLiteral("StubEngine"));
    ASSERT_EQ(segundo.funcion, primero.funcion);
    segundo.funcion();
    EXPECT_EQ(leeRes(), QByteArray("llamada 2\r\n"));
}

TEST_F(CargadorMotoresTest, unaBibliotecaQueFaltaNoImpideLasDemas) {
    CargadorMotores cargador({carpeta.ruta()});
    const auto falta = cargador.resuelve(QStringLiteral("NoExiste"));
    EXPECT_EQ(falta.funcion, nullptr);
    EXPECT_TRUE(falta.error.contains(carpeta.archivo("libNoExiste.so"))) << falta.error.toStdString();
    EXPECT_NE(cargador.resuelve(QStringLiteral("StubEngine")).funcion, nullptr);
}

TEST_F(CargadorMotoresTest, unPuntoDeEntradaQueFaltaNombraBibliotecaYPunto) {
    CargadorMotores cargador({carpeta.ruta()});
    const auto r = cargador.resuelve(QStringLiteral("StubEngine"), QStringLiteral("Otro"));
    EXPECT_EQ(r.funcion, nullptr);
    EXPECT_TRUE(r.error.contains(carpeta.archivo("libStubEngine.so"))) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QStringLiteral("Otro"))) << r.error.toStdString();
    // The dynamic loader's own reason is passed on.
    EXPECT_TRUE(r.error.contains(QStringLiteral("undefined symbol"))) << r.error.toStdString();
    // The failure is not kept: the right name still resolves.
    EXPECT_NE(cargador.resuelve(QStringLiteral("StubEngine")).funcion, nullptr);
}

TEST_F(CargadorMotoresTest, unaBibliotecaQueNoCargaDaLaRazonDelCargador) {
    {
        QFile rota(carpeta.archivo("libRota.so"));
        ASSERT_TRUE(rota.open(QIODevice::WriteOnly));
        rota.write("no es una biblioteca\n");
    }
    CargadorMotores cargador({carpeta.ruta()});
    const auto r = cargador.resuelve(QStringLiteral("Rota"));
    EXPECT_EQ(r.funcion, nullptr);
    EXPECT_TRUE(r.error.contains(carpeta.archivo("libRota.so"))) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains(QStringLiteral("file too short"))) << r.error.toStdString();
}

// A library cut short (a copy interrupted, a full disk) is refused by its path before the
// loader maps it, and the next call tries the file again.
TEST_F(CargadorMotoresTest, unaBibliotecaCortadaSeRechazaSinCargarla) {
    const QString ruta = carpeta.archivo("libStubEngine.so");
    QFile original(ruta);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray entera = original.readAll();
    original.close();
    CargadorMotores cargador({carpeta.ruta()});
    for (const qsizetype tamano : {qsizetype{40}, qsizetype{64}, qsizetype{1000}, entera.size() / 2}) {
        SCOPED_TRACE(tamano);
        {
            QFile cortada(ruta);
            ASSERT_TRUE(cortada.open(QIODevice::WriteOnly | QIODevice::Truncate));
            cortada.write(entera.left(tamano));
        }
        EXPECT_TRUE(compruebaObjetoCompleto(ruta).has_value());
        const auto r = cargador.resuelve(QStringLiteral("StubEngine"));
        EXPECT_EQ(r.funcion, nullptr);
        EXPECT_TRUE(r.error.contains(ruta)) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QStringLiteral("[621]"))) << r.error.toStdString();
    }
    {
        QFile entero(ruta);
        ASSERT_TRUE(entero.open(QIODevice::WriteOnly | QIODevice::Truncate));
        entero.write(entera);
    }
    EXPECT_EQ(compruebaObjetoCompleto(ruta), std::nullopt);
    EXPECT_NE(cargador.resuelve(QStringLiteral("StubEngine")).funcion, nullptr);
}

TEST_F(CargadorMotoresTest, buscaEnLasCarpetasEnOrden) {
    QDir(carpeta.ruta()).mkpath("programa");
    CargadorMotores cargador({carpeta.archivo("programa"), carpeta.ruta()});
    EXPECT_NE(cargador.resuelve(QStringLiteral("StubEngine")).funcion, nullptr);
}

}  // namespace
}  // namespace quorvex
