/*
 * Checks three text formats: the basis list, the saved coefficient document and the COF file. The
 * first two are written to exact bytes and read back, while COF is read from prepared bytes. Each
 * reader returns a result that must be tested through error or ok() before its contents are used,
 * because a failed read leaves them empty. Error texts are compared as a T number followed by its
 * arguments.
 */
#include "archivos_opciones.h"

#include <gtest/gtest.h>

#include "textos_prueba.h"

namespace quorvex::opciones {
namespace {

const prueba::TextosDePrueba kTextos;

TEST(ArchivoBase, tresFilasSonCuatroLineasYSeLeenIgual) {
    // The third row has an empty second text, which is written as 0 and so comes back as 0.0. The
    // others go out as they stand, trailing zeros included.
    const std::vector<FilaTexto> filas{{QStringLiteral("0.00"), QStringLiteral("5.670"), 0},
                                       {QStringLiteral("1.00"), QStringLiteral("1.000"), 1},
                                       {QStringLiteral("2.5"), QString(), 8}};
    const QByteArray bytes = bytesArchivoBase(filas);
    EXPECT_EQ(bytes, QByteArray("3\r\n0.00  5.670  0\r\n1.00  1.000  1\r\n2.5  0  8\r\n"));

    const LecturaBase r = leeArchivoBase(bytes);
    ASSERT_FALSE(r.error) << r.error->toStdString();
    ASSERT_EQ(r.lista.cuenta(), 3);
    // A line holds power, alfa and angular code, while FuncionBase takes the code before the other
    // two.
    EXPECT_EQ(r.lista[1], (FuncionBase{0, 0, 0, 0.0, 5.67}));
    EXPECT_EQ(r.lista[2], (FuncionBase{0, 0, 1, 1.0, 1.0}));
    EXPECT_EQ(r.lista[3], (FuncionBase{0, 0, 8, 2.5, 0.0}));
}

TEST(ArchivoBase, aceptaCualquierSeparacionYFinDeLinea) {
    // Line ends count as plain separators after the count: the second function is spread over
    // three lines, ended by a bare CR, by CRLF and by a blank with no line end.
    const LecturaBase r = leeArchivoBase(QByteArray("2\n 1.00    2.000 3\n2\r0.5\r\n 4 "));
    ASSERT_FALSE(r.error);
    ASSERT_EQ(r.lista.cuenta(), 2);
    EXPECT_EQ(r.lista[2], (FuncionBase{0, 0, 4, 2.0, 0.5}));
    EXPECT_EQ(leeArchivoBase(QByteArray("0\r\n")).lista.cuenta(), 0);
}

struct CasoMalo {
    const char* bytes;
    const char* enElError;
};
class ArchivoBaseMalo : public ::testing::TestWithParam<CasoMalo> {};
TEST_P(ArchivoBaseMalo, seRechazaNombrandoLaLinea) {
    const LecturaBase r = leeArchivoBase(QByteArray(GetParam().bytes));
    ASSERT_TRUE(r.error);
    EXPECT_TRUE(r.error->contains(QString::fromUtf8(GetParam().enElError))) << r.error->toStdString();
    // This also covers the input that promises two rows and gives one: the good first row is
    // dropped.
    EXPECT_EQ(r.lista.cuenta(), 0);
}
INSTANTIATE_TEST_SUITE_P(
    Archivos, ArchivoBaseMalo,
    ::testing::Values(CasoMalo{"", "T325 1"}, CasoMalo{"tres\r\n", "T326 1 tres"}, CasoMalo{"-1\r\n", "T326 1 -1"},
                      // A count past the editor's limit names the limit.
                      CasoMalo{"250\r\n", "T326 1 250. T145 249."}, CasoMalo{"+00000000000001000\r\n", "T145 249."},
                      CasoMalo{"2\r\n1.00  1.000  0\r\n", "T325 3"}, CasoMalo{"1\r\n1.00  1.000  9\r\n", "T326 2 9"},
                      CasoMalo{"1\r\n1.00  x  0\r\n", "T326 2 x"}));

TEST(DocumentoCoeficientes, tresFuncionesUnAlfaNingunBeta) {
    MatrizReal alfa(1, 3);
    alfa(1, 1) = 1;
    alfa(1, 2) = -0.25;
    alfa(1, 3) = 1e-07;
    // The beta count is written even when it is 0, and no row follows it.
    EXPECT_EQ(bytesCoeficientes(3, 1, alfa, 0, MatrizReal()), QByteArray("3\r\n1\r\n1  -0.25  1E-07\r\n0\r\n"));
}

TEST(DocumentoCoeficientes, seLeeIgualHastaQuinceCifras) {
    MatrizReal alfa(2, 2), beta(1, 2);
    alfa(1, 1) = 0.123456789012345;
    alfa(2, 2) = -1234.56789012345;
    beta(1, 2) = 3.0e-12;
    const LecturaCoeficientes r = leeCoeficientes(bytesCoeficientes(2, 2, alfa, 1, beta), 2, 2, 1);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(*r.coef.alfa, alfa);
    EXPECT_EQ(*r.coef.beta, beta);
}

// A value that needs more than 15 digits is written with as many as give it back; the
// others keep their text of at most 15.
TEST(DocumentoCoeficientes, seLeeIgualConTodasSusCifras) {
    MatrizReal alfa(1, 3);
    alfa(1, 1) = 0.12345678901234567;
    alfa(1, 2) = -1.0 / 3.0;
    alfa(1, 3) = 0.25;
    const QByteArray bytes = bytesCoeficientes(3, 1, alfa, 0, MatrizReal());
    EXPECT_TRUE(bytes.contains("  0.25\r\n")) << bytes.toStdString();
    const LecturaCoeficientes r = leeCoeficientes(bytes, 3, 1, 0);
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(*r.coef.alfa, alfa);
}

TEST(DocumentoCoeficientes, cuentasDistintasNoCorrespondenYNoDanNada) {
    MatrizReal alfa(1, 3);
    const QByteArray tres = bytesCoeficientes(3, 1, alfa, 0, MatrizReal());
    EXPECT_TRUE(leeCoeficientes(tres, 4, 1, 0).noCorresponde);
    const LecturaCoeficientes beta = leeCoeficientes(tres, 3, 1, 1);
    EXPECT_TRUE(beta.noCorresponde);
    EXPECT_FALSE(beta.ok());
    // The counts agree here but the row has two of its three values, so this is an error and not a
    // mismatch with the basis.
    const LecturaCoeficientes corto = leeCoeficientes(QByteArray("3\r\n1\r\n1  2\r\n0\r\n"), 3, 1, 0);
    ASSERT_TRUE(corto.error);
    EXPECT_FALSE(corto.noCorresponde);
}

TEST(ArchivoCOF, camposDeOchoColumnasAunquePeguen) {
    // The first alpha row has no blanks between its values and splits only by width: 1.0000,
    // -12.3456 and 100.0000. The beta row is 14 characters, too short for three such fields, and a
    // cut at column 8 would leave " 0.3 0", which is no number, so its blanks must separate it.
    const QByteArray cof(
        "           2\r\n  1.0000-12.3456100.0000\r\n  0.5000  0.0000 -0.2500\r\n           1\r\n"
        "   0.7   0.3 0\r\n");
    const LecturaCoeficientes r = leeCOF(cof, 3, 2, 1, QStringLiteral("Res"));
    ASSERT_TRUE(r.ok()) << r.error->toStdString();
    EXPECT_DOUBLE_EQ((*r.coef.alfa)(1, 2), -12.3456);
    EXPECT_DOUBLE_EQ((*r.coef.alfa)(1, 3), 100.0);
    EXPECT_DOUBLE_EQ((*r.coef.alfa)(2, 3), -0.25);
    EXPECT_DOUBLE_EQ((*r.coef.beta)(1, 1), 0.7);
}

TEST(ArchivoCOF, sinBetaNoHayMatrizBeta) {
    const LecturaCoeficientes r = leeCOF(QByteArray(" 1\r\n  1.0000\r\n 0\r\n"), 1, 1, 0, QStringLiteral("Res"));
    ASSERT_TRUE(r.ok());
    EXPECT_TRUE(r.coef.alfa);
    EXPECT_FALSE(r.coef.beta);
}

class COFMalo : public ::testing::TestWithParam<CasoMalo> {};
TEST_P(COFMalo, esUnFalloQueNoDaCoeficientes) {
    const LecturaCoeficientes r = leeCOF(QByteArray(GetParam().bytes), 2, 1, 1, QStringLiteral("/p/Res"));
    ASSERT_TRUE(r.error);
    EXPECT_TRUE(r.error->contains(QString::fromUtf8(GetParam().enElError))) << r.error->toStdString();
    // In the last two cases the alpha row was already read whole, yet it is withheld because the
    // beta part fails.
    EXPECT_FALSE(r.coef.alfa);
    EXPECT_FALSE(r.coef.beta);
}
// T332 and T333 give the count found, the count expected and the run's path, for alpha and beta in
// turn.
INSTANTIATE_TEST_SUITE_P(Corridas, COFMalo,
                         ::testing::Values(CasoMalo{"", "T325 1"}, CasoMalo{" 0\r\n 0\r\n", "T332 0 1 /p/Res"},
                                           CasoMalo{" 1\r\n********  1.0000\r\n 1\r\n  1.0000  1.0000\r\n",
                                                    "T326 2 ********"},
                                           CasoMalo{" 1\r\n  1.0000  1.0000\r\n 2\r\n", "T333 2 1 /p/Res"},
                                           CasoMalo{" 1\r\n  1.0000  1.0000\r\n 1\r\n", "T325 4"}));

}  // namespace
}  // namespace quorvex::opciones
