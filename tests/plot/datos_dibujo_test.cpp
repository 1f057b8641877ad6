#include "datos_dibujo.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include <gtest/gtest.h>

#include "textos_prueba.h"

#include "archivo_texto.h"
#include "impresion_qt.h"

namespace quorvex {
namespace {

const prueba::TextosDePrueba kTextos;

QByteArray unidas(std::initializer_list<const char*> lineas) {
    QByteArray b;
    for (const char* l : lineas) b += QByteArray(l) + "\r\n";
    return b;
}

CurvaDibujo lee(const QByteArray& bytes) {
    CurvaDibujo c;
    const auto error = leeDatosDib(bytes, c);
    EXPECT_FALSE(error) << error->toStdString();
    return c;
}

// A basis-set body of `nbase` functions and the given orbital counts; coefficient (j, i)
// of alpha is j + i / 100, of beta -(j + i / 100).
QByteArray cuerpoBase(const char* metodo, int nbase, int norbAlfa, int norbBeta) {
    QByteArray b = unidas({"Total", metodo, " 5", " 0", "Bohr"});
    b += QByteArray::number(nbase) + "\r\n";
    // Blank-separated, or in comma-separated F15.7 fields as the engines write them.
    const bool comas = QByteArray(metodo) == "UHF";
    for (int j = 1; j <= nbase; ++j) {
        b += comas ? "      1.5000000,     " + QByteArray::number(j).rightJustified(2) + ".2500000,      0.0000000\r\n"
                   : "  1.5  " + QByteArray::number(j) + ".25  0\r\n";
    }
    if (QByteArray(metodo) == "UHF") b += "  7\r\n";
    const auto filas = [&](int norb, int signo) {
        b += QByteArray::number(norb) + "\r\n";
        for (int i = 1; i <= norb; ++i)
            for (int j = 1; j <= nbase; ++j) b += QByteArray::number(signo * (j + i / 100.0), 'g', 8) + "\r\n";
    };
    filas(norbAlfa, 1);
    filas(norbBeta, -1);
    return b;
}

// A saved angular drawing opens again as it was, whatever its method: the writer puts its
// header alone, and a drawing saved with its method's body after the header (as the writer
// did before) opens too and is saved again as its header.
TEST(EscribeDatosDib, unDibujoAngularGuardadoSeReabreIgual) {
    for (const char* metodo : {"IND", "STO", "PSO", "PAO", "UHF"}) {
        // The method's radial drawing, for the body an older save put after the header.
        CurvaDibujo radial;
        if (QByteArray(metodo) == "IND" || QByteArray(metodo) == "STO") {
            radial.metodo = QString::fromLatin1(metodo);
            radial.tipo = intercambio::TipoDibujo::distribucionTotal;
            radial.unidad = QStringLiteral("Bohr");
        } else {
            radial = lee(cuerpoBase(metodo, 2, 1, 1));
        }
        const QList<QByteArray> lineas = escribeDatosDib(radial).split('\n');
        const QByteArray cuerpo = lineas.mid(5).join('\n');
        ASSERT_FALSE(cuerpo.isEmpty()) << metodo;
        for (const char* tipo : {"6", "7"}) {
            const QByteArray comillas = '"' + QByteArray(metodo) + '"';
            const QByteArray cabecera = unidas({"\"px\"", comillas.constData(), tipo, "0", "\"Bohr\""});
            for (const QByteArray& archivo : {cabecera, cabecera + cuerpo}) {
                SCOPED_TRACE(std::string(metodo) + " kind " + tipo + (archivo == cabecera ? "" : " with a body"));
                CurvaDibujo c;
                const auto fallo = leeDatosDib(archivo, c);
                ASSERT_FALSE(fallo.has_value()) << fallo.value_or(QString()).toStdString();
                EXPECT_EQ(c.titulo, "px");
                EXPECT_EQ(intercambio::numero(c.tipo), QByteArray(tipo).toInt());
                const QByteArray escrito = escribeDatosDib(c);
                EXPECT_EQ(escrito, cabecera);
                CurvaDibujo releida;
                EXPECT_FALSE(leeDatosDib(escrito, releida).has_value());
                EXPECT_EQ(escribeDatosDib(releida), escrito);
            }
        }
    }
}

TEST(LeeDatosDib, cabeceraDeUnDibujoAngularSinCuerpo) {
    const CurvaDibujo c = lee(unidas({"\"px\"", "\"STO\"", "6", "0", "\"Angs\""}));
    EXPECT_EQ(c.titulo, "px");
    EXPECT_EQ(c.metodo, "STO");
    EXPECT_EQ(c.tipo, intercambio::TipoDibujo::angularTheta);
    EXPECT_EQ(c.subcapa, 0);
    EXPECT_EQ(c.unidad, "Angs");
    ASSERT_EQ(c.termino[1].coef.size(), 12u);
    for (float v : c.termino[1].coef) EXPECT_EQ(v, 0.0f);
}

struct CasoCabecera {
    const char* bytes;
    const char* titulo;
    const char* metodo;
    const char* unidad;
};
void PrintTo(const CasoCabecera& c, std::ostream* os) { *os << c.titulo << "|" << c.metodo; }

class Cabecera : public ::testing::TestWithParam<CasoCabecera> {};

TEST_P(Cabecera, separaLosItems) {
    const CurvaDibujo c = lee(GetParam().bytes);
    EXPECT_EQ(c.titulo, QString::fromUtf8(GetParam().titulo));
    EXPECT_EQ(c.metodo, GetParam().metodo);
    EXPECT_EQ(c.unidad, GetParam().unidad);
}

INSTANTIATE_TEST_SUITE_P(
    Items, Cabecera,
    ::testing::Values(
        // A bare title is cut at its comma and the rest of the line is the method tag.
        CasoCabecera{"Hidrogeno, XYZ\r\n5\r\n0\r\nBohr\r\n", "Hidrogeno", "XYZ", "Bohr"},
        CasoCabecera{"px, IND\r\n7\r\n0\r\nBohr\r\n", "px", "IND", "Bohr"},
        CasoCabecera{"\"Hidrogeno, IND\"\r\n\"XYZ\"\r\n5\r\n0\r\n\"Bohr\"\r\n", "Hidrogeno, IND", "XYZ", "Bohr"},
        // An unknown tag (case counts) stops after the header; a long one keeps 3 chars.
        CasoCabecera{"t\r\nind\r\n5\r\n0\r\nBohr\r\n", "t", "ind", "Bohr"},
        CasoCabecera{"t\r\nXYZW\r\n5\r\n0\r\nAngstrom\r\n", "t", "XYZ", "Angs"},
        CasoCabecera{"t\r\nXYZ\r\n5\r\n0\r\n\" nm \"\r\n", "t", "XYZ", " nm "},
        // Items on one line, commas and bare LF line ends.
        CasoCabecera{"\"s\",\"IND\",6,0,\"Bohr\"", "s", "IND", "Bohr"},
        CasoCabecera{"s\n IND \n 6 \n 0\nBohr\n", "s", "IND", "Bohr"},
        CasoCabecera{"\"H\xe9lium\" sobra\r\nXYZ\r\n5\r\n0\r\nBohr", "H\u00e9lium", "XYZ", "Bohr"}));

TEST(LeeDatosDib, cuerpoHidrogenoideDeOnceGrupos) {
    QByteArray b = unidas({"Orbital", "IND", " 3", " 2", "Bohr"});
    for (int k = 1; k <= 11; ++k) {
        b += "  " + QByteArray::number(k) + ".5  2  3  4  5\r\n";
        b += "  0.5  0.5  0.5  0.5  " + QByteArray::number(k) + "\r\n";
        b += "  0  1  2  3  4\r\n";
        b += " " + QByteArray::number(k % 3) + "\r\n";
    }
    const CurvaDibujo c = lee(b);
    EXPECT_EQ(c.termino[1].coef[11], 11.5f);
    EXPECT_EQ(c.termino[5].coef[3], 5.0f);
    EXPECT_EQ(c.termino[5].alfa[7], 7.0f);
    EXPECT_EQ(c.termino[4].pot_r[9], 3.0f);
    EXPECT_EQ(c.ocupacion[5], 2.0f);
}

// Any basis the engines accept (up to 249 functions), and up to 27 x 9 rows per spin: an
// orbital that mixes angular codes is written as one row per code.
TEST(LeeDatosDib, laBaseMasGrandeQueAceptanLosMotores) {
    const CurvaDibujo c = lee(cuerpoBase("UHF", 249, 243, 243));
    EXPECT_EQ(c.nbase, 249);
    EXPECT_EQ(c.num_electrones, 7);
    EXPECT_EQ(c.termino[1].alfa[249], 249.25f);
    EXPECT_EQ(c.coef_alfa[249][243], 251.43f);
    EXPECT_EQ(c.coef_alfa[54][27], 54.27f);
    EXPECT_EQ(c.coef_beta[3][1], -3.01f);
}

TEST(LeeDatosDib, sinOrbitalesBetaNoLeeFilas) {
    const CurvaDibujo c = lee(cuerpoBase("PAO", 2, 1, 0) + "basura que no se lee\r\n");
    EXPECT_EQ(c.norb_alfa, 1);
    EXPECT_EQ(c.norb_beta, 0);
    EXPECT_EQ(c.coef_alfa[2][1], 2.01f);
}

struct CasoFallo {
    QByteArray bytes;
    const char* dato;  // part of the failure's text
};
void PrintTo(const CasoFallo& c, std::ostream* os) { *os << c.dato; }

class Fallo : public ::testing::TestWithParam<CasoFallo> {};

TEST_P(Fallo, informaYDejaLaCurvaComoEstaba) {
    CurvaDibujo c;
    c.titulo = QStringLiteral("anterior");
    c.nbase = 3;
    const auto error = leeDatosDib(GetParam().bytes, c);
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->contains(QLatin1String(GetParam().dato))) << error->toStdString();
    EXPECT_EQ(c.titulo, "anterior");
    EXPECT_EQ(c.nbase, 3);
}

INSTANTIATE_TEST_SUITE_P(
    Datos, Fallo,
    ::testing::Values(CasoFallo{cuerpoBase("UHF", 250, 1, 0), "T285"}, CasoFallo{cuerpoBase("PSO", 0, 0, 0), "T285"},
                      CasoFallo{cuerpoBase("PSO", 2, 244, 0), "T287 T289a"},
                      CasoFallo{cuerpoBase("UHF", 2, 1, 1).chopped(7), "T334"},
                      CasoFallo{unidas({"t", "IND", "5", "0", "Bohr", "1.0 2.0 x 4 5"}), "x"},
                      CasoFallo{unidas({"t", "STO", "300", "0", "Bohr"}), "T282"},
                      CasoFallo{unidas({"t", "STO", "5", "0", "Bohr", "1E39"}), "1e+39"},
                      CasoFallo{unidas({"t", "STO", "5", "0", "Bohr", "*************"}), "****"},
                      // A single-subshell drawing without a subshell.
                      CasoFallo{unidas({"t", "STO", "3", "0", "Bohr"}), "T340 0"},
                      // Kinds that name no drawing, and an angular kind whose title names
                      // no angular part (a radial drawing whose kind was changed): refused
                      // at item 3.
                      CasoFallo{unidas({"t", "STO", "9", "0", "Bohr"}), "T336 3 T282 T420 9"},
                      CasoFallo{unidas({"t", "IND", "0", "0", "Bohr"}), "T336 3 T282 T420 0"},
                      CasoFallo{unidas({"t", "ind", "8", "0", "Bohr"}), "T336 3 T282 T420 8"},
                      CasoFallo{unidas({"t", "STO", "7", "1", "Bohr", "1", "2", "0", "1"}), "T336 3 T282 T410 7 t"},
                      CasoFallo{unidas({"PX", "UHF", "6", "0", "Bohr"}), "T336 3 T282 T410 6 PX"},
                      CasoFallo{cuerpoBase("UHF", 1, 1, 0).replace(" 5\r\n", " 6\r\n"), "T336 3 T282 T410 6 Total"},
                      // After an angular header, what is there is its method's body.
                      CasoFallo{unidas({"px", "STO", "7", "0", "Bohr", "1", "2", "0", "1"}), "T336 10 T289c(2) T334"},
                      // A length unit no engine knows, at item 5.
                      CasoFallo{unidas({"t", "STO", "6", "0", "Parsec"}), "T336 5 T284 T422 Parsec"},
                      CasoFallo{unidas({"t", "STO", "6", "0", "\"\""}), "T336 5 T284 T422"},
                      CasoFallo{QByteArray(), "T280"}));

// The shipped language file names every kind of item in the running language: the
// header's items, the counts, the values of a subshell or a function with their indices,
// and the coefficients of each spin.
TEST(LeeDatosDib, nombraElDatoEnElIdiomaDelUsuario) {
    const QByteArray ind = unidas({"t", "IND", "5", "0", "Bohr"});
    const QByteArray pao = unidas({"t", "PAO", "5", "0", "Bohr", "1", "1 2 0"});
    const struct {
        QByteArray bytes;
        const char* espanol;
        const char* ingles;
    } casos[] = {
        {unidas({"t", "STO", "5", "300", "Bohr"}), "dato 4 (subcapa): 300 está fuera de 0 a 255.",
         "item 4 (subshell): 300 is outside 0 to 255."},
        {QByteArray(), "dato 1 (título): ", "item 1 (title): "},
        {unidas({"t", "STO", "x"}), "dato 3 (tipo de dibujo): ", "item 3 (kind of drawing): "},
        {unidas({"t", "UHF", "5", "0", "Bohr", "300"}),
         "dato 6 (número de funciones de base): ", "item 6 (number of basis functions): "},
        {ind + "1 2 3 4 5\r\n1 x", "dato 12 (exponente(1) del término 2): ", "item 12 (exponent(1) of term 2): "},
        {unidas({"t", "STO", "5", "0", "Bohr", "1", "2", "3", "x"}),
         "dato 9 (ocupación(1)): ", "item 9 (occupation(1)): "},
        {unidas({"t", "PSO", "5", "0", "Bohr", "1", "1", "2", "x"}),
         "dato 9 (potencia de r(1)): ", "item 9 (power of r(1)): "},
        {unidas({"t", "UHF", "5", "0", "Bohr", "1", "1 2 0", "x"}),
         "dato 10 (número de electrones): ", "item 10 (number of electrons): "},
        {pao + "1\r\nx", "dato 11 (coeficiente alfa(1, 1)): ", "item 11 (alpha coefficient(1, 1)): "},
        {pao + "0\r\n300", "dato 11 (número de orbitales beta): ", "item 11 (number of beta orbitals): "},
        {pao + "0\r\n1\r\nx", "dato 12 (coeficiente beta(1, 1)): ", "item 12 (beta coefficient(1, 1)): "},
    };
    const QString idioma = QStringLiteral(QUORVEX_SOURCE_DIR "/resources/idioma.lng");
    for (const bool ingles : {false, true}) {
        const QString seccion = ingles ? QStringLiteral("English") : QStringLiteral("Español");
        const textos::Instalada enEseIdioma(
            [&](int clave) { return lee_mensaje(idioma, seccion, QString::number(clave)); });
        for (const auto& c : casos) {
            CurvaDibujo curva;
            const auto error = leeDatosDib(c.bytes, curva);
            ASSERT_TRUE(error) << c.ingles;
            const QString esperado = QString::fromUtf8(ingles ? c.ingles : c.espanol);
            EXPECT_TRUE(error->startsWith(esperado)) << error->toStdString();
        }
    }
}

TEST(TextoSimple, releeElMismoValor) {
    for (float v : {0.5f, -2.5f, 100.0f, 1e-7f, 12345678.0f, 0.1f, 3.4028235e38f, 1.1754944e-38f, 0.00012345f,
                    9999999.0f, 1234567.9f, -0.0001f, 3.1415927f}) {
        const QString t = textoSimple(v);
        EXPECT_EQ(std::strtof(t.toLatin1().constData(), nullptr), v) << t.toStdString();
        EXPECT_FALSE(t.contains(QLatin1Char('e'))) << t.toStdString();
    }
}

TEST(TextoSimple, formaCorta) {
    EXPECT_EQ(textoSimple(0.5f), "0.5");
    EXPECT_EQ(textoSimple(-2.5f), "-2.5");
    EXPECT_EQ(textoSimple(100.0f), "100");
    EXPECT_EQ(textoSimple(1e-7f), "1E-07");
    EXPECT_EQ(textoSimple(12345678.0f), "1.2345678E+07");
    EXPECT_EQ(textoSimple(0.0f), "0");
    EXPECT_EQ(textoSimple(-0.0f), "0");
}

TEST(EscribeDatosDib, basesUhfYProductoSeRreleenIgual) {
    for (const char* metodo : {"UHF", "PSO", "PAO"}) {
        const CurvaDibujo c = lee(cuerpoBase(metodo, 3, 2, 1));
        const QByteArray guardado = escribeDatosDib(c);
        const QList<QByteArray> lineas = parteLineas(guardado);
        EXPECT_TRUE(guardado.endsWith("\r\n"));
        const bool uhf = QByteArray(metodo) == "UHF";
        // Header 5, nbase, the basis lines, num_electrones for UHF, 2 counts, 3 coefficients.
        EXPECT_EQ(lineas.size(), 5 + 1 + (uhf ? 3 : 9) + (uhf ? 1 : 0) + 2 + 2 * 3 + 1 * 3) << metodo;
        EXPECT_EQ(lineas[0], "\"Total\"");
        EXPECT_EQ(lineas[1], "\"" + QByteArray(metodo) + "\"");
        const CurvaDibujo r = lee(guardado);
        EXPECT_EQ(r.titulo, c.titulo);
        EXPECT_EQ(r.termino[1].alfa, c.termino[1].alfa);
        EXPECT_EQ(r.termino[1].coef, c.termino[1].coef);
        EXPECT_EQ(r.coef_alfa, c.coef_alfa);
        EXPECT_EQ(r.coef_beta, c.coef_beta);
        EXPECT_EQ(r.num_electrones, c.num_electrones);
    }
}

TEST(EscribeDatosDib, unaComillaDelTituloNoCortaElItem) {
    CurvaDibujo c;
    c.titulo = QStringLiteral("R \"1s\", H");
    c.metodo = "XYZ";
    c.unidad = "Bohr";
    c.tipo = intercambio::TipoDibujo::distribucionAtomo;
    const CurvaDibujo r = lee(escribeDatosDib(c));
    EXPECT_EQ(r.titulo, "R '1s', H");
    EXPECT_EQ(r.metodo, "XYZ");
    EXPECT_EQ(r.unidad, "Bohr");
}

TEST(LeeCabeceraDib, tituloYMetodo) {
    const auto c = leeCabeceraDib(unidas({"Distribucion", "  PAO  "}));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->metodo, "PAO");
    EXPECT_FALSE(leeCabeceraDib("solo titulo"));
}

}  // namespace
}  // namespace quorvex
