/*
 * Checks how a text is laid out for printing: paginaTexto turns it into pages, each a list of
 * pieces of text with the position where they are drawn. The printer's measurements are passed in,
 * so a made-up printer with round numbers lets every expected position be worked out by hand. The
 * layout tests go through pagina, then pick header and footer pieces with busca and the remaining
 * ones with cuerpo. The last test covers the title and subtitle made from the workbench state.
 */
#include "paginacion_texto.h"

#include <gtest/gtest.h>

#include "fakes_nucleo.h"
#include "impresion_qt.h"

namespace quorvex {

// gtest finds this by argument-dependent lookup, which would not look inside the unnamed namespace
// below, so it stands outside it.
void PrintTo(const TextoColocado& t, std::ostream* os) {
    *os << '(' << t.x << ", " << t.y << ", " << t.texto.toStdString() << ')';
}

namespace {

// A fixed-pitch printer: every character 120 twips wide (Courier New 10 points), lines
// 240 twips apart, a printable area of 11000 × 16000 twips.
constexpr int kCar = 120;
constexpr int kLinea = 240;
constexpr int kAncho = 11000;
constexpr int kAlto = 16000;
// The lowest position at which a body line may start; the footer goes below it.
constexpr int kLimite = kAlto - kMargenInferior;
constexpr int kCuerpo = kInicioCabecera + 7 * kLinea;  // first body line under a subtitle

MedidasImpresion medidas() {
    return {kAncho, kAlto, kLinea, [](const QString& s) { return static_cast<int>(s.size()) * kCar; }};
}

QList<PaginaImpresa> pagina(const QString& texto, const QString& subtitulo = QStringLiteral("Sub")) {
    return paginaTexto(texto, QStringLiteral("Titulo"), subtitulo, medidas());
}

// The pieces of a page that are neither header nor footer.
PaginaImpresa cuerpo(const PaginaImpresa& p) {
    // Pieces are told apart by their text alone, so a test's body must not hold the words "Titulo"
    // or "Sub".
    PaginaImpresa r;
    for (const TextoColocado& t : p)
        if (t.texto != "Titulo" && t.texto != "Sub" && !t.texto.startsWith(QStringLiteral("Página: "))) r.append(t);
    return r;
}

// Gives the first match, or null. The pointer leads into p, so the page must outlive it.
const TextoColocado* busca(const PaginaImpresa& p, const QString& texto) {
    for (const TextoColocado& t : p)
        if (t.texto == texto) return &t;
    return nullptr;
}

// For "Titulo", 6 characters or 720 twips, this gives (11000 - 720) / 2 = 5140.
int centrado(const QString& s) { return (kAncho - static_cast<int>(s.size()) * kCar) / 2; }

TEST(Paginacion, textoVacioEsUnaPaginaConCabeceraYPie) {
    const auto paginas = pagina(QString());
    ASSERT_EQ(paginas.size(), 1);
    const PaginaImpresa& p = paginas[0];
    EXPECT_EQ(cuerpo(p), PaginaImpresa{});
    EXPECT_EQ(*busca(p, "Titulo"), (TextoColocado{centrado("Titulo"), kInicioCabecera + 2 * kLinea, "Titulo"}));
    EXPECT_EQ(*busca(p, "Sub"), (TextoColocado{centrado("Sub"), kInicioCabecera + 4 * kLinea, "Sub"}));
    const TextoColocado* pie = busca(p, QStringLiteral("Página: 1"));
    ASSERT_TRUE(pie);
    EXPECT_EQ(pie->x, centrado(QStringLiteral("Página: 1")));
    // Positions are whole numbers, so this admits kLimite + kLinea itself: the footer lies one to
    // two lines below the limit.
    EXPECT_GT(pie->y, kLimite + kLinea - 1);
    EXPECT_LE(pie->y, kLimite + 2 * kLinea);
}

TEST(Paginacion, sinSubtituloElCuerpoEmpiezaCincoLineasAbajo) {
    const auto p = pagina(QStringLiteral("x"), QString());
    EXPECT_EQ(cuerpo(p[0]), (PaginaImpresa{{kMargenIzquierdo, kInicioCabecera + 5 * kLinea, "x"}}));
}

// nombre becomes part of the gtest test name, so it must be unique and hold only letters and
// digits.
struct CasoCuerpo {
    const char* nombre;
    QString texto;
    PaginaImpresa esperado;
};

void PrintTo(const CasoCuerpo& c, std::ostream* os) { *os << c.nombre; }

class CuerpoPrimeraPagina : public ::testing::TestWithParam<CasoCuerpo> {};

TEST_P(CuerpoPrimeraPagina, colocaLasPalabras) {
    const auto paginas = pagina(GetParam().texto);
    ASSERT_EQ(paginas.size(), 1);
    EXPECT_EQ(cuerpo(paginas[0]), GetParam().esperado);
}

constexpr int M = kMargenIzquierdo;
// 79 × 120 = 9480 twips fit; one more character makes 9600, which does not.
const QString k79(79, 'a');  // what fits between the margin and the right edge

// Tab stops lie every 10 characters from the margin, and a tab always advances: from column 3 to
// 10, but from column 10 to 20. A word that does not fit moves down whole, even when it is too
// wide for any line; it is then printed uncut below an empty line. Ignored control characters take
// no width but still split a word, so "b" is a piece of its own one character after "a".
INSTANTIATE_TEST_SUITE_P(
    Casos, CuerpoPrimeraPagina,
    ::testing::Values(
        CasoCuerpo{"CrLfEsUnaLinea", "ab\r\ncd", {{M, kCuerpo, "ab"}, {M, kCuerpo + kLinea, "cd"}}},
        CasoCuerpo{"DosLfDejanUnaLineaVacia", "a\n\nb", {{M, kCuerpo, "a"}, {M, kCuerpo + 2 * kLinea, "b"}}},
        CasoCuerpo{"BlancosUnoAUno", "a   b", {{M, kCuerpo, "a"}, {M + 4 * kCar, kCuerpo, "b"}}},
        CasoCuerpo{"TabEnElMargen", "\tX", {{M + 10 * kCar, kCuerpo, "X"}}},
        CasoCuerpo{"TabDentroDeUnaColumna", "abc\tX", {{M, kCuerpo, "abc"}, {M + 10 * kCar, kCuerpo, "X"}}},
        CasoCuerpo{
            "TabSobreUnaParadaSalta", "0123456789\tX", {{M, kCuerpo, "0123456789"}, {M + 20 * kCar, kCuerpo, "X"}}},
        CasoCuerpo{"PalabraQueNoCabeBaja", "a " + k79, {{M, kCuerpo, "a"}, {M, kCuerpo + kLinea, k79}}},
        CasoCuerpo{"PalabraJustaCabe", k79, {{M, kCuerpo, k79}}},
        CasoCuerpo{"PalabraMasAnchaQueLaLineaDejaUnaLineaVacia", k79 + "a", {{M, kCuerpo + kLinea, k79 + "a"}}},
        CasoCuerpo{"MarcaDentroDeUnaPalabraEsTexto", "x.../...", {{M, kCuerpo, "x.../..."}}},
        CasoCuerpo{"OtrosControlesSeIgnoran",
                   QString("a\x01\x1F"
                           "b"),
                   {{M, kCuerpo, "a"}, {M + kCar, kCuerpo, "b"}}}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST(Paginacion, laMarcaTerminaLaPagina) {
    const auto paginas = pagina(QStringLiteral("a .../... b"));
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_EQ(cuerpo(paginas[0]), (PaginaImpresa{{M, kCuerpo, "a"}}));
    EXPECT_EQ(busca(paginas[0], QStringLiteral("Página: 1"))->y, kLimite + kLinea);
    // Continuation pages: the title and a blank second line, so seven header lines.
    EXPECT_TRUE(busca(paginas[1], "Titulo"));
    EXPECT_FALSE(busca(paginas[1], "Sub"));
    // The blank after the mark is kept, which puts "b" one character in from the margin.
    EXPECT_EQ(cuerpo(paginas[1]), (PaginaImpresa{{M + kCar, kCuerpo, "b"}}));
    EXPECT_TRUE(busca(paginas[1], QStringLiteral("Página: 2")));
}

// The line break after the mark acts on the new page, so "b" starts on its second body line.
TEST(Paginacion, marcaSeguidaDeSaltoDejaVaciaLaPrimeraLinea) {
    const auto paginas = pagina(QStringLiteral("a\n.../...\nb"));
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_EQ(cuerpo(paginas[1]), (PaginaImpresa{{M, kCuerpo + kLinea, "b"}}));
}

TEST(Paginacion, textoLargoLlenaPaginasSinPaginaFinalVacia) {
    QStringList lineas;
    for (int i = 1; i <= 150; ++i) lineas.append(QStringLiteral("L%1").arg(i));
    const auto paginas = pagina(lineas.join('\n'));
    // A page 16000 twips high holds at most 66 lines of 240, so two pages take no more than 132 of
    // the 150 lines.
    ASSERT_GE(paginas.size(), 3);
    QStringList impresas;
    for (int n = 0; n < paginas.size(); ++n) {
        EXPECT_TRUE(busca(paginas[n], "Titulo")) << n;
        const TextoColocado* pie = busca(paginas[n], QStringLiteral("Página: %1").arg(n + 1));
        ASSERT_TRUE(pie) << n;
        EXPECT_GT(pie->y, kLimite) << n;
        EXPECT_LE(pie->y, kLimite + 2 * kLinea) << n;
        const PaginaImpresa c = cuerpo(paginas[n]);
        EXPECT_FALSE(c.isEmpty()) << n;
        for (const TextoColocado& t : c) {
            EXPECT_LE(t.y, kLimite) << t.texto.toStdString();
            impresas.append(t.texto);
        }
    }
    // Each line is a single word and so a single piece; equal lists mean that no page break lost,
    // repeated or reordered one.
    EXPECT_EQ(impresas, lineas);
}

TEST(Paginacion, lineaEnvueltaAlFinalDeLaPaginaSigueBajoLaCabecera) {
    // Lines until the last body line of page 1, then one line that wraps.
    const int cabenEnPagina = (kLimite - kCuerpo) / kLinea + 1;
    QString texto;
    // Stops one line short, so that "a" takes the last body line and k79 has to wrap onto page 2.
    for (int i = 1; i < cabenEnPagina; ++i) texto += QStringLiteral("x\n");
    texto += "a " + k79;
    const auto paginas = pagina(texto);
    ASSERT_EQ(paginas.size(), 2);
    EXPECT_EQ(cuerpo(paginas[1]), (PaginaImpresa{{M, kCuerpo, k79}}));
}

TEST(TituloImpresion, mensajesYFecha) {
    prueba::EntornoNucleo e;
    EXPECT_EQ(tituloImpresion(e.estado), "T59  T72");
    // The month comes before the day, each padded to two digits; the two differ here so that a
    // swap would show.
    EXPECT_EQ(subtituloImpresion(e.estado, QDate(2026, 3, 7)), "T73 03-07-2026");
}

}  // namespace
}  // namespace quorvex
