/*
 * Checks the rules behind the option dialogs as plain functions, with no dialog built: texts and
 * states go in, and shown text, stored value, offered choice or message number come out. Most
 * tests are tables of cases run by one body, so a new rule or limit usually means a new row. The
 * later checks share orbital flag arrays, from which occupied orbitals are counted and compared
 * with the basis functions. Where a check returns an optional limit or refusal, the tests turn an
 * empty one into 0, meaning accepted.
 */
#include "reglas_opciones.h"

#include <gtest/gtest.h>

#include "base_sto.h"

namespace quorvex::opciones {
namespace {

// The two expectations are independent: a text can fail as a whole number and still yield a value
// from its start. "2.00a" is not a number but reads as 2, and "1.2.3" reads as 1.2.
struct CasoNumero {
    const char* texto;
    bool numero;
    double valor;  // the number at its start
};
class Numero : public ::testing::TestWithParam<CasoNumero> {};
TEST_P(Numero, seReconoceYSeLeeDesdeElPrincipio) {
    const auto& c = GetParam();
    const QString t = QString::fromUtf8(c.texto);
    EXPECT_EQ(esNumero(t), c.numero) << c.texto;
    // With no digits at the start the value is 0, as for "abc", "-" and the empty text, so a 0
    // here does not tell a typed zero from no number; esNumero does.
    EXPECT_DOUBLE_EQ(valorInicial(t), c.valor) << c.texto;
}
// Outer blanks are accepted, and D serves as an exponent letter like E, so "1D2" is 100. An
// unfinished exponent is dropped from the value, "1e-" reading as 1, and a comma ends the number,
// "1,000" reading as 1.
INSTANTIATE_TEST_SUITE_P(
    Textos, Numero,
    ::testing::Values(CasoNumero{"1", true, 1}, CasoNumero{" 2.5 ", true, 2.5}, CasoNumero{"1.", true, 1},
                      CasoNumero{".5", true, 0.5}, CasoNumero{"+.5", true, 0.5}, CasoNumero{"-5", true, -5},
                      CasoNumero{"1E-3", true, 0.001}, CasoNumero{"1D2", true, 100}, CasoNumero{"", false, 0},
                      CasoNumero{"-", false, 0}, CasoNumero{".", false, 0}, CasoNumero{"1e", false, 1},
                      CasoNumero{"1e-", false, 1}, CasoNumero{"2.00a", false, 2}, CasoNumero{"1,000", false, 1},
                      CasoNumero{"abc", false, 0}, CasoNumero{"1.2.3", false, 1.2}));

// The value is rounded to at most maximo decimals, then trailing zeros go until minimo remain:
// with 3 and 5, 1.234567 gives "1.23457" and 1 gives "1.000".
struct CasoFormato {
    double valor;
    int minimo, maximo;
    const char* esperado;
};
class Formato : public ::testing::TestWithParam<CasoFormato> {};
TEST_P(Formato, respetaLosDecimales) {
    const auto& c = GetParam();
    EXPECT_EQ(formatoDecimal(c.valor, c.minimo, c.maximo), QLatin1String(c.esperado));
}
// A negative value that rounds to zero loses its sign: -0.00001 at four decimals shows "0.00", not
// "-0.00", while -0.5 keeps both its sign and its leading zero.
INSTANTIATE_TEST_SUITE_P(Cajas, Formato,
                         ::testing::Values(CasoFormato{2.7, 2, 4, "2.70"}, CasoFormato{0, 2, 4, "0.00"},
                                           CasoFormato{1.23456789, 2, 4, "1.2346"}, CasoFormato{-0.5, 2, 4, "-0.50"},
                                           CasoFormato{1.234567, 3, 5, "1.23457"}, CasoFormato{1, 3, 5, "1.000"},
                                           CasoFormato{0.5, 3, 4, "0.500"}, CasoFormato{-0.00001, 2, 4, "0.00"},
                                           CasoFormato{123456.5, 3, 4, "123456.500"}));

// One edit of a box: texto is its content after the edit, anterior the content before it, muestra
// what it must show next and guarda what must be stored. An empty guarda means nothing is stored,
// which differs from storing 0.
struct CasoCaja {
    const char* caja;  // "iter", "ini", "factor" or "conv"
    const char* texto;
    const char* anterior;
    const char* muestra;
    std::optional<double> guarda;
};
class CajaAjuste : public ::testing::TestWithParam<CasoCaja> {};
TEST_P(CajaAjuste, muestraYGuarda) {
    const auto& c = GetParam();
    const QString t = QString::fromLatin1(c.texto), a = QString::fromLatin1(c.anterior);
    const std::string caja = c.caja;
    // The two integer boxes differ just in their lower bound, so "0" is refused for "iter" and
    // stored for "ini". A misspelt caja would silently run the convergence rule, the last branch.
    const CambioCaja r = caja == "iter"     ? cambioEntero(t, a, 1, 1000)
                         : caja == "ini"    ? cambioEntero(t, a, 0, 1000)
                         : caja == "factor" ? cambioFactor(t, a)
                                            : cambioConvergencia(t, a);
    EXPECT_EQ(r.texto, QLatin1String(c.muestra));
    EXPECT_EQ(r.valor, c.guarda);
}
// A refused edit puts the previous text back and stores that text's value again: "1001" over "100"
// gives "100" and 100. If the previous text was empty, nothing is stored. Text that is no number,
// such as "ab", stays visible without storing. An accepted integer is rewritten plainly, "1e2"
// becoming "100", whereas a factor keeps its typed zeros: "0.50" stays "0.50".
INSTANTIATE_TEST_SUITE_P(
    Ajustes, CajaAjuste,
    ::testing::Values(CasoCaja{"iter", "0", "100", "100", 100}, CasoCaja{"iter", "1001", "100", "100", 100},
                      CasoCaja{"iter", "07", "7", "7", 7}, CasoCaja{"iter", "", "7", "", std::nullopt},
                      CasoCaja{"iter", "0", "", "", std::nullopt}, CasoCaja{"iter", "ab", "7", "ab", std::nullopt},
                      CasoCaja{"iter", "1e2", "1", "100", 100}, CasoCaja{"ini", "0", "", "0", 0},
                      CasoCaja{"ini", "1000", "100", "1000", 1000}, CasoCaja{"ini", "1001", "100", "100", 100},
                      CasoCaja{"factor", "1.5", "1.", "1.", 1}, CasoCaja{"factor", "0.50", "0.5", "0.50", 0.5},
                      CasoCaja{"factor", "-", "", "-", std::nullopt}, CasoCaja{"factor", "x", "0", "x", std::nullopt},
                      CasoCaja{"conv", "0.00000001", "0.0000000", "0.00000001", 1e-08},
                      CasoCaja{"conv", "1E-07x", "1E-07", "1E-07", 1e-07},
                      CasoCaja{"conv", "", "1", "", std::nullopt}));

// Every level the engines accept, typed key by key as the box shows it, ends shown whole
// and stored: the exponent's letter and sign on the way do not undo the typing, and the
// box's length holds the longest shown form.
TEST(CajaConvergencia, cadaNivelAceptadoSeTecleaComoSeMuestra) {
    for (double v :
         {1e-16, 1.23456789012345e-16, 9.87654321098765e-15, 1e-07, 0.000123456789012345, 0.123456789012345, 1.0}) {
        const QString mostrado = textoNumero(v);
        EXPECT_LE(mostrado.size(), kLargoConvergencia) << mostrado.toStdString();
        QString caja;
        std::optional<double> guardado;
        // Each result becomes the previous text of the next key, as in a live box. One refused key
        // would leave a character out, and the final comparison with the full text would fail.
        for (QChar tecla : mostrado) {
            const CambioCaja r = cambioConvergencia(caja + tecla, caja);
            caja = r.texto;
            // A key that leaves the number unfinished returns no value, so the last complete one
            // is held until a later key replaces it.
            if (r.valor) guardado = r.valor;
        }
        EXPECT_EQ(caja, mostrado);
        // The comparison is exact, with no tolerance: the shown text must hold enough digits to
        // read back as the same double.
        EXPECT_EQ(guardado, v) << mostrado.toStdString();
    }
    // Half-typed exponents store nothing; a letter that cannot start one is refused.
    for (const char* parcial : {"1E", "1E-", "1.5d+", "-", ".", "-."}) {
        const CambioCaja r = cambioConvergencia(QString::fromLatin1(parcial), QStringLiteral("1"));
        EXPECT_EQ(r.texto, QLatin1String(parcial));
        EXPECT_EQ(r.valor, std::nullopt) << parcial;
    }
    for (const char* refusado : {"E", "1E-x", "1EE", "1E 5", "1-"})
        EXPECT_EQ(cambioConvergencia(QString::fromLatin1(refusado), QStringLiteral("1")).texto, QLatin1String("1"))
            << refusado;
}

// tipobase is the stored code before the call and tipobaseDespues the code after it. Both are
// needed because the marked set and the stored code can differ: an ion marks set 1 while a stored
// 3 remains 3.
struct CasoOferta {
    const char* nombre;
    const char* etiquetaCarga;
    bool esIon;
    bool noFundamental;
    std::int16_t tipobase;
    bool producto;
    std::array<bool, 3> ofrecido;  // sets 1..3
    int marcado;
    std::int16_t tipobaseDespues;
};
class Oferta : public ::testing::TestWithParam<CasoOferta> {};
TEST_P(Oferta, conjuntosPredefinidosOfrecidosYMarcado) {
    const CasoOferta& c = GetParam();
    EstadoWorkbench e;
    e.cajas.ponEtiquetaCarga(QString::fromLatin1(c.etiquetaCarga));
    e.esIon = c.esIon;
    e.noFundamental = c.noFundamental;
    // A modifiable copy, since ofertaConjuntos may correct the stored code: for a neutral atom an
    // unknown 4 becomes 1.
    std::int16_t tipobase = c.tipobase;
    const OfertaConjuntos o = ofertaConjuntos(e, tipobase, c.producto);
    // The offer is indexed by set number, 1 to 3, and the case's array from 0, hence the shift by
    // one.
    for (int i = 1; i <= 3; ++i) EXPECT_EQ(o.ofrecido[static_cast<std::size_t>(i)], c.ofrecido[i - 1]) << i;
    EXPECT_EQ(o.marcado, c.marcado);
    EXPECT_EQ(tipobase, c.tipobaseDespues);
}
// A charge in the label is enough to restrict the offer, even with esIon false; "0" and an empty
// label both count as neutral. Orbital products lose set 3 for neutral atoms. Codes out of range
// are rewritten just in the neutral case: the excited one starts with 4, marks set 1 and still
// ends with 4.
INSTANTIATE_TEST_SUITE_P(
    Dialogos, Oferta,
    ::testing::Values(CasoOferta{"neutro", "0", false, false, 2, false, {true, true, true}, 2, 2},
                      CasoOferta{"sinEtiqueta", "", false, false, 3, false, {true, true, true}, 3, 3},
                      CasoOferta{"productoSinDobleZeta", "", false, false, 2, true, {true, true, false}, 2, 2},
                      CasoOferta{"fueraDeRangoPasaAUno", "", false, false, 4, false, {true, true, true}, 1, 1},
                      // Slater's set alone, the stored code kept for the next neutral atom.
                      CasoOferta{"cargaEnLaEtiqueta", " -1", false, false, 3, false, {true, false, false}, 1, 3},
                      CasoOferta{"ion", "", true, false, 2, false, {true, false, false}, 1, 2},
                      CasoOferta{"excitado", "", false, true, 4, true, {true, false, false}, 1, 4}),
    [](const auto& info) { return std::string(info.param.nombre); });

// 2.5 is the telling case, since rounding halves upwards would give 3; 3.5 gives 4 under both
// rules.
TEST(EnteroPar, redondeaLasMitadesAlPar) {
    EXPECT_EQ(enteroPar(2.5), 2);
    EXPECT_EQ(enteroPar(3.5), 4);
    EXPECT_EQ(enteroPar(7.2), 7);
}

// Builds the occupation flags of one spin. Orbitals are numbered from 1 to 27 and element 0 stays
// clear. The index is not checked, so a list must hold numbers from 0 to 27.
std::array<std::uint8_t, 28> banderas(std::initializer_list<int> lista) {
    std::array<std::uint8_t, 28> b{};
    for (int s : lista) b[static_cast<std::size_t>(s)] = 1;
    return b;
}

TEST(FuncionesPropias, saltanLasSubcapasVaciasYNoLosHuecosDeUnaParcial) {
    EXPECT_EQ(funcionesPropias(banderas({1, 2, 3, 4})), (std::vector<int>{1, 2, 3, 4}));
    // The whole 2p subshell is empty, so its three places are skipped and orbital 6, the 3s, uses
    // function 3.
    EXPECT_EQ(funcionesPropias(banderas({1, 2, 6})), (std::vector<int>{1, 2, 3}));
    // 2pz empty inside a partly filled 2p keeps its place: 3s is function 6.
    EXPECT_EQ(funcionesPropias(banderas({1, 2, 3, 4, 6})), (std::vector<int>{1, 2, 3, 4, 6}));
    EXPECT_EQ(funcionesPropias(banderas({})), std::vector<int>{});
}

// codigos holds one angular code per basis function, in basis order; mensaje is the expected
// message number, with 0 for an accepted basis.
struct CasoCheque {
    std::vector<int> codigos;
    std::array<std::uint8_t, 28> alfa, beta;
    int mensaje;
};
class Cheque : public ::testing::TestWithParam<CasoCheque> {};
// Message 166 means too few functions for the occupied orbitals of a spin, and 176 that there are
// enough but of the wrong angular type. With four alpha orbitals, codes {0, 0, 1} give 166 and {0,
// 0, 1, 3} give 176, because the fourth orbital needs code 2. Surplus functions are accepted, as
// {0, 0, 3} for 1s and 2s shows.
TEST_P(Cheque, cuentaYTiposAngulares) {
    const auto& c = GetParam();
    const int a = static_cast<int>(orbitalesOcupados(c.alfa).size());
    const int b = static_cast<int>(orbitalesOcupados(c.beta).size());
    EXPECT_EQ(compruebaBase(static_cast<double>(c.codigos.size()), c.codigos, a, b, c.alfa, c.beta), c.mensaje);
}
// 1s2 2s1; 1s2 2s2 2p2 with both p electrons alpha in px and py; 1s2 2s2.
INSTANTIATE_TEST_SUITE_P(Configuraciones, Cheque,
                         ::testing::Values(CasoCheque{{0}, banderas({1, 2}), banderas({1}), 166},
                                           CasoCheque{{0, 1}, banderas({1, 2}), banderas({1}), 176},
                                           CasoCheque{{0, 0}, banderas({1, 2}), banderas({1}), 0},
                                           CasoCheque{{0, 0, 3}, banderas({1, 2}), banderas({1}), 0},
                                           CasoCheque{{0, 0, 1, 2}, banderas({1, 2, 3, 4}), banderas({1, 2}), 0},
                                           CasoCheque{{0, 0, 1, 3}, banderas({1, 2, 3, 4}), banderas({1, 2}), 176},
                                           CasoCheque{{0, 0, 1}, banderas({1, 2, 3, 4}), banderas({1, 2}), 166},
                                           CasoCheque{{0, 0}, banderas({1, 2}), banderas({1, 2}), 0},
                                           CasoCheque{{0, 1}, banderas({1, 2}), banderas({1, 2}), 176}));

// The dialogs name each code as the engines' reports do (whose labels are checked against
// the function the integrals compute), with a superscript two.
TEST(Etiquetas, siguenElOrdenDeLosCodigosYDeLosSlots) {
    ASSERT_EQ(etiquetasAngulares().size(), 9);
    for (int codigo = 0; codigo <= 8; ++codigo) {
        // A copy, because replace changes the string in place. The padding to six characters
        // matches the fixed width of the engine's label.
        QString etiqueta = etiquetasAngulares()[codigo];
        EXPECT_EQ(etiqueta.replace(QStringLiteral("²"), QStringLiteral("2")).leftJustified(6).toStdString(),
                  motor::etiqueta_codigo(codigo));
    }
    // Names are indexed from 0 but codigoAngular takes the orbital number from 1: orbital 23 is
    // name 22, "4dz²", with code 8.
    EXPECT_EQ(nombresOrbitales().size(), 27);
    EXPECT_EQ(nombresOrbitales()[2], QStringLiteral("2py"));
    EXPECT_EQ(nombresOrbitales()[10], QStringLiteral("3dx²-y²"));
    EXPECT_EQ(nombresOrbitales()[22], QStringLiteral("4dz²"));
    EXPECT_EQ(codigoAngular(24), 0);
    EXPECT_EQ(codigoAngular(23), 8);
    EXPECT_EQ(codigoAngular(27), 3);
}

// The exponent range is the engines' own: a row outside it is refused before a run is.
TEST(CompruebaFunciones, exponenteDentroDelIntervaloDeLosMotores) {
    // Zero and negative exponents have their own message, 304; positive ones outside 0.001 to
    // 10000 give 292, both ends being accepted. The placeholder 0.00001 passes as an exact
    // exception, so its neighbour 0.00002 is still refused.
    const struct {
        const char* exponente;
        int mensaje;  // 0: accepted
    } casos[] = {
        {"0", 304},       {"-1", 304},      {"0.0009", 292}, {"0.001", 0},
        {"10000", 0},     {"10000.5", 292}, {"1E300", 292},  {"0.00001", 0},  // the predefined lists' placeholder
        {"0.00002", 292},
    };
    for (const auto& c : casos) {
        const std::vector<FilaTexto> filas = {{QStringLiteral("0.00"), QString::fromLatin1(c.exponente), 0}};
        const auto r = compruebaFunciones(filas, true);
        EXPECT_EQ(r ? r->mensaje : 0, c.mensaje) << c.exponente;
    }
}

// A basis the product engines would refuse is refused when the dialog accepts it, by the
// same estimate: storage first, then processor time where the run could not end within the
// runner's ceiling; a run of some seconds is accepted. The text names the limit.
TEST(CosteProducto, losLimitesDeLosMotoresAlAceptarLaBase) {
    std::array<std::uint8_t, 28> alfa{}, beta{};
    alfa[1] = alfa[2] = beta[1] = beta[2] = 1;  // 1s and 2s of both spins
    // Makes n rows of angular code 0 whose exponents rise by 0.01 from 0.2. No two rows are alike,
    // and even 240 rows end at 2.59, well inside the accepted exponent range, so size is what the
    // cases vary.
    const auto filas_s = [](int n) {
        std::vector<FilaTexto> f;
        for (int i = 0; i < n; ++i) f.push_back({QString::number(i % 4), QString::number(0.2 + 0.01 * i), 0});
        return f;
    };
    // Without the list, the storage limit lies between the accepted 120 functions and the refused
    // 150. Both refusals carry 290, the storage message.
    const struct {
        int funciones;
        bool lista;
        int mensaje;  // 0: accepted
    } casos[] = {{54, false, 0}, {54, true, 0},     {90, true, 0},    {120, false, 0},
                 {120, true, 0}, {150, false, 290}, {240, false, 290}};
    for (const auto& c : casos) {
        const auto r = previsionProducto(filas_s(c.funciones), alfa, beta, c.lista, 0).limite;
        EXPECT_EQ(r ? r->mensaje : 0, c.mensaje) << c.funciones << (c.lista ? " with the list" : "");
    }
    const auto r = previsionProducto(filas_s(240), alfa, beta, false, 0).limite;
    ASSERT_TRUE(r);
    // The lambda stands in for the message table. Its arg call fills %1 with the message number,
    // leaving "T290 %2 %3" for the need and the limit; the section from field 2 on is therefore
    // the limit alone.
    EXPECT_EQ(textoLimite(*r, [](int n) { return QStringLiteral("T%1 %2 %3").arg(n); }).section(QLatin1Char(' '), 2),
              QStringLiteral("1"));
    EXPECT_GT(r->necesario, 1.0);
}

// Message 290 shows the need above the limit, with as many decimals as that takes (one
// decimal made 1.00004 GB read "1.0" against "1"); 291 keeps whole seconds.
TEST(TextoLimite, laMemoriaMuestraElExceso) {
    // The second case exceeds the limit by 1/2^30, about 0.00000000093, so nine decimals are
    // needed before the need reads above 1. Limits are shown without padding, as "1" or "1.25".
    const struct {
        LimiteSuperado limite;
        const char* necesario;
        const char* tope;
    } casos[] = {{{290, 1.00004, 1.0}, "1.00004", "1"}, {{290, 1.0 + 1.0 / (1 << 30), 1.0}, "1.000000001", "1"},
                 {{290, 1.04, 1.0}, "1.04", "1"},       {{290, 1.5, 1.0}, "1.5", "1"},
                 {{290, 2.3, 1.25}, "2.3", "1.25"},     {{291, 1234.4, 600.0}, "1234", "600"}};
    for (const auto& c : casos) {
        const QString texto = textoLimite(c.limite, [](int) { return QStringLiteral("%1 / %2"); });
        EXPECT_EQ(texto, QStringLiteral("%1 / %2").arg(QLatin1String(c.necesario), QLatin1String(c.tope)));
    }
}

}  // namespace
}  // namespace quorvex::opciones
