#include "motores_en_proceso.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "archivo_texto.h"
#include "carpeta_temporal.h"
#include "nombres_intercambio.h"

namespace quorvex {
namespace {

QByteArray leeRes() { return leeArchivo(QStringLiteral("Res")).bytes; }

QByteArray bytesDe(const QString& ruta) {
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void escribe(const QString& ruta, const QByteArray& bytes) {
    QFile f(ruta);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The same file with three bytes of its middle inverted: still whole, no longer as built.
QByteArray conBytesInvertidos(QByteArray bytes) {
    for (qsizetype k : {bytes.size() / 2, bytes.size() / 2 + 7, bytes.size() / 2 + 300})
        bytes[k] = static_cast<char>(~bytes[k]);
    return bytes;
}

// A record beside the file at `ruta` that lists it as it is now.
void registra(const QString& ruta) {
    escribe(QFileInfo(ruta).dir().filePath(QString::fromLatin1(intercambio::kRegistroHuellas)),
            QCryptographicHash::hash(bytesDe(ruta), QCryptographicHash::Sha256).toHex() + "  " +
                QFile::encodeName(QFileInfo(ruta).fileName()) + '\n');
}

// Copies the stub engine into the test's own folder, made the current directory. The folder
// holds no record: the stub is checked against the one the build wrote beside it.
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
    registra(carpeta.archivo("libRota.so"));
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

// A library the build did not record, in a folder without a record, is refused.
TEST_F(CargadorMotoresTest, unaBibliotecaQueLaConstruccionNoRegistroSeRechaza) {
    escribe(carpeta.archivo("libStubEngine.so"), conBytesInvertidos(bytesDe(QStringLiteral(QUORVEX_STUB_LIBRARY))));
    CargadorMotores cargador({carpeta.ruta()});
    const auto r = cargador.resuelve(QStringLiteral("StubEngine"));
    EXPECT_EQ(r.funcion, nullptr);
    EXPECT_TRUE(r.error.startsWith(QStringLiteral("[314] ") + carpeta.archivo("libStubEngine.so")))
        << r.error.toStdString();
}

TEST_F(CargadorMotoresTest, buscaEnLasCarpetasEnOrden) {
    QDir(carpeta.ruta()).mkpath("programa");
    CargadorMotores cargador({carpeta.archivo("programa"), carpeta.ruta()});
    EXPECT_NE(cargador.resuelve(QStringLiteral("StubEngine")).funcion, nullptr);
}

// The build records each engine library's digest in the program folder; a copy of the
// folder's library and record loads, and the same library with a few bytes inverted is
// refused by name before it is mapped, also after a sound load failed.
TEST_F(CargadorMotoresTest, unaBibliotecaDeMotorDanadaSeRechazaPorSuHuella) {
    const QString programa = QStringLiteral(QUORVEX_PROGRAM_DIR);
    const QByteArray registro = bytesDe(programa + QLatin1Char('/') + QLatin1String(intercambio::kRegistroHuellas));
    for (const char* motor : {"libTovin.so", "libKavro.so", "libMorvik.so", "libZelvar.so", "libUHF.so"})
        EXPECT_TRUE(registro.contains(QByteArray("  ") + motor + '\n')) << motor;
    const QByteArray sana = bytesDe(programa + QStringLiteral("/libTovin.so"));
    ASSERT_FALSE(sana.isEmpty());

    escribe(carpeta.archivo(intercambio::kRegistroHuellas), registro);
    const QString ruta = carpeta.archivo("libTovin.so");
    escribe(ruta, conBytesInvertidos(sana));
    CargadorMotores cargador({carpeta.ruta()});
    const auto danada = cargador.resuelve(QStringLiteral("Tovin"));
    EXPECT_EQ(danada.funcion, nullptr);
    EXPECT_TRUE(danada.error.startsWith(QStringLiteral("[314] ") + ruta)) << danada.error.toStdString();
    EXPECT_TRUE(danada.error.contains(QStringLiteral("[295] ") + carpeta.archivo(intercambio::kRegistroHuellas)))
        << danada.error.toStdString();

    escribe(ruta, sana);
    EXPECT_NE(cargador.resuelve(QStringLiteral("Tovin")).funcion, nullptr);
}

// The record beside a library decides: a library it does not list and a record that is
// not a small regular file are refused, naming the record. Only the tests' loader checks a
// library in a folder without a record against the build's records; the check itself
// refuses it.
TEST_F(CargadorMotoresTest, elRegistroDeHuellasDeLaCarpetaDecide) {
    const QString registro = carpeta.archivo(intercambio::kRegistroHuellas);
    const QByteArray huella =
        QCryptographicHash::hash(bytesDe(carpeta.archivo("libStubEngine.so")), QCryptographicHash::Sha256).toHex();
    const struct {
        const char* caso;
        QByteArray contenido;  // empty: a folder in place of the record
        const char* clave;     // nullptr: the library loads
    } casos[] = {
        {"listed", "0000  libOtra.so\n" + huella + "  libStubEngine.so\n", nullptr},
        {"listed with CR LF, digest in capitals", huella.toUpper() + "  libStubEngine.so\r\n", nullptr},
        {"other digest", QByteArray(64, 'a') + "  libStubEngine.so\n", "[295] "},
        {"not listed", huella + "  libOtra.so\n" + huella + "  libStubEngine.so.bak\n", "[296] "},
        {"too large", huella + "  libStubEngine.so\n" + QByteArray(70000, '#'), "[297] "},
        {"a folder", QByteArray(), "[297] "},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        QFile::remove(registro);
        QDir(registro).removeRecursively();
        if (c.contenido.isEmpty())
            ASSERT_TRUE(QDir().mkpath(registro));
        else
            escribe(registro, c.contenido);
        CargadorMotores cargador({carpeta.ruta()});
        const auto r = cargador.resuelve(QStringLiteral("StubEngine"));
        if (c.clave == nullptr) {
            EXPECT_NE(r.funcion, nullptr) << r.error.toStdString();
            continue;
        }
        EXPECT_EQ(r.funcion, nullptr);
        EXPECT_TRUE(r.error.contains(carpeta.archivo("libStubEngine.so"))) << r.error.toStdString();
        EXPECT_TRUE(r.error.contains(QLatin1String(c.clave) + registro)) << r.error.toStdString();
    }
    QDir(registro).removeRecursively();
    const huellas::Biblioteca sinRegistro = huellas::abreComprobada(carpeta.archivo("libStubEngine.so").toStdString());
    EXPECT_EQ(sinRegistro.estado, huellas::Estado::registroIlegible);
    EXPECT_EQ(motivoHuella(carpeta.archivo("libStubEngine.so"), sinRegistro.estado, sinRegistro.error),
              QStringLiteral("[297] %1 [482]").arg(registro));
    CargadorMotores cargador({carpeta.ruta()});
    EXPECT_NE(cargador.resuelve(QStringLiteral("StubEngine")).funcion, nullptr);
}

}  // namespace
}  // namespace quorvex
