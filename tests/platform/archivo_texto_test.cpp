#include "archivo_texto.h"

#include <QFile>

#include <gtest/gtest.h>

#include "carpeta_temporal.h"
#include "limite_tamano.h"

namespace quorvex {
namespace {

struct CasoLineas {
    const char* nombre;
    QByteArray bytes;
    QList<QByteArray> lineas;
};

void PrintTo(const CasoLineas& c, std::ostream* os) { *os << c.nombre; }

class PartirLineas : public ::testing::TestWithParam<CasoLineas> {};

TEST_P(PartirLineas, reconoceLosTresFinalesDeLinea) {
    EXPECT_EQ(parteLineas(GetParam().bytes), GetParam().lineas);
}

INSTANTIATE_TEST_SUITE_P(
    Finales, PartirLineas,
    ::testing::Values(
        CasoLineas{"crlf", "a\r\nb\r\n", {"a", "b"}},
        CasoLineas{"lf_sin_final", "a\nb", {"a", "b"}},
        CasoLineas{"cr", "a\rb\r", {"a", "b"}},
        CasoLineas{"cr_cr_lf", "a\r\r\nb\r\n", {"a", "", "b"}},
        CasoLineas{"linea_solo_cr", "x\r\n\r\r\ny\r\n", {"x", "", "", "y"}},
        CasoLineas{"vacio", "", {}},
        CasoLineas{"solo_crlf", "\r\n", {""}},
        CasoLineas{"sin_final", "a", {"a"}},
        CasoLineas{"tabs_y_blancos", "x\ty \r\n", {"x\ty "}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(LineasCrudas, conservanSusFinalesYSeReescribenIguales) {
    const QByteArray bytes("x\r\n\r\r\ny");
    const QList<QByteArray> crudas = parteLineasCrudas(bytes);
    EXPECT_EQ(crudas, (QList<QByteArray>{"x\r\n", "\r", "\r\n", "y"}));
    EscritorLineas escritor;
    for (const QByteArray& l : crudas) escritor.crudo(l);
    EXPECT_EQ(escritor.bytes(), bytes);
}

TEST(EscritorLineas, terminaCadaLineaEnCrLf) {
    EscritorLineas dos;
    dos.linea(u"a");
    dos.linea(u"b");
    EXPECT_EQ(dos.bytes(), QByteArray("a\r\nb\r\n"));

    EscritorLineas soloCr;
    soloCr.lineaSoloCr();
    EXPECT_EQ(soloCr.bytes(), QByteArray("\r\r\n"));

    EXPECT_TRUE(EscritorLineas().bytes().isEmpty());

    EscritorLineas acento;
    acento.linea(u"Español Ω");
    EXPECT_EQ(acento.bytes(), QByteArray("Espa\xF1ol ?\r\n"));
    EXPECT_EQ(acento.reemplazos(), 1);
}

TEST(EscribeArchivo, guardaYSeLeeIgual) {
    prueba::CarpetaTemporalActual carpeta;
    EscritorLineas escritor;
    escritor.linea(u"uno");
    escritor.linea(u"año");
    const QString ruta = carpeta.archivo("texto");
    ASSERT_TRUE(escritor.guarda(ruta).ok);
    const LineasLeidas leidas = leeLineasTexto(ruta);
    ASSERT_TRUE(leidas.ok);
    EXPECT_EQ(leidas.lineas, (QStringList{"uno", "año"}));
    // An empty writer empties the file.
    ASSERT_TRUE(EscritorLineas().guarda(ruta).ok);
    EXPECT_TRUE(leeArchivo(ruta).bytes.isEmpty());
}

TEST(EscribeArchivo, unFalloAMitadDejaElArchivoAnteriorIntacto) {
    prueba::CarpetaTemporalActual carpeta;
    const QString ruta = carpeta.archivo("viejo");
    ASSERT_TRUE(escribeArchivo(ruta, QByteArray("antes\r\n")).ok);

    const QByteArray grande(64 * 1024, 'x');
    ResultadoEscritura r;
    {
        prueba::LimiteTamano limite(1024);
        r = escribeArchivo(ruta, grande);
    }
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.error.contains(ruta)) << r.error.toStdString();
    EXPECT_TRUE(r.error.contains("large", Qt::CaseInsensitive)) << r.error.toStdString();
    EXPECT_EQ(leeArchivo(ruta).bytes, QByteArray("antes\r\n"));
}

TEST(EscribeArchivo, rutasImposiblesDanError) {
    prueba::CarpetaTemporalActual carpeta;
    const QString regular = carpeta.archivo("regular");
    ASSERT_TRUE(escribeArchivo(regular, QByteArray("x")).ok);
    for (const QString& ruta : {regular + "/dentro", carpeta.archivo("no_existe/archivo")}) {
        const ResultadoEscritura r = escribeArchivo(ruta, QByteArray("y"));
        EXPECT_FALSE(r.ok) << ruta.toStdString();
        EXPECT_TRUE(r.error.contains(ruta)) << r.error.toStdString();
    }
    const ResultadoLectura falta = leeArchivo(carpeta.archivo("falta"));
    EXPECT_FALSE(falta.ok);
    EXPECT_TRUE(falta.error.contains("falta"));
}

}  // namespace
}  // namespace quorvex
