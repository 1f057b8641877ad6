// The sections of "Res" after the self-consistent field, "Dib" and "COF": goldens checked
// against closed forms and an independent calculation, orders and edge cases.
#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <numbers>

#include <gtest/gtest.h>

#include "comun.h"
#include "corrida_uhf.h"
#include "opciones_prueba.h"
#include "runtime.h"
#include "uhf_analisis.h"
#include "uhf_archivos.h"
#include "uhf_datos.h"
#include "uhf_informe_scf.h"
#include "uhf_motor.h"
#include "uhf_radio.h"
#include "uhf_resultados.h"

namespace quorvex::motor::uhf {
namespace {

using namespace prueba;
using intercambio::OpcionImpresion;

std::vector<std::string> fixture(const char* nombre) {
    return lineas(lee(std::filesystem::path(QUORVEX_FIXTURES_DIR) / "hf" / nombre));
}

// The lines from the first one equal to `desde` (inclusive) to the end.
std::vector<std::string> desde(const std::vector<std::string>& res, const std::string& linea) {
    const auto it = std::find(res.begin(), res.end(), linea);
    return {it, res.end()};
}

bool contiene(const std::vector<std::string>& res, const std::string& linea) {
    return std::find(res.begin(), res.end(), linea) != res.end();
}

EntradaUHF helio_dz(const std::string& opciones = ::quorvex::prueba::linea_opciones()) {
    EntradaUHF d = capa_cerrada(2, 1, kHeDZ);
    d.tipo_base = 3;
    d.opciones = opciones;
    return d;
}

// Items of "Dib" as its reader takes them: split at commas and line ends, blanks trimmed.
std::vector<std::string> items_dib(const std::string& dib) {
    std::vector<std::string> items;
    for (const auto& l : lineas(dib)) {
        std::size_t inicio = 0;
        while (true) {
            const std::size_t coma = l.find(',', inicio);
            std::string item = l.substr(inicio, coma == std::string::npos ? std::string::npos : coma - inicio);
            item.erase(0, item.find_first_not_of(' '));
            item.erase(item.find_last_not_of(' ') + 1);
            items.push_back(item);
            if (coma == std::string::npos) break;
            inicio = coma + 1;
        }
    }
    return items;
}

// Rows of "COF" after its count lines, each split into 8-character fields.
std::vector<std::vector<double>> filas_leidas(const std::vector<std::string>& lineas_cof, std::size_t primera,
                                              std::size_t cuantas) {
    std::vector<std::vector<double>> filas;
    for (std::size_t i = primera; i < primera + cuantas; ++i) {
        std::vector<double> fila;
        for (std::size_t c = 0; c + 8 <= lineas_cof[i].size(); c += 8)
            fila.push_back(std::stod(lineas_cof[i].substr(c, 8)));
        filas.push_back(fila);
    }
    return filas;
}

TEST(Goldens, hidrogeno) {
    const Corrida c = corre(EntradaUHF{});
    const auto res = lineas(sin_tiempos(c.texto));
    const auto esperado = fixture("hidrogeno_final.res");
    const auto inicio = std::find(res.begin(), res.end(), esperado[1]);
    ASSERT_NE(inicio, res.end());
    EXPECT_EQ(std::vector<std::string>(inicio - 1, res.end()), esperado);
}

TEST(Goldens, helioDobleZetaConTodasLasOpciones) {
    // The options the report was recorded with: every one there was then.
    using enum intercambio::OpcionImpresion;
    EntradaUHF d = helio_dz(::quorvex::prueba::linea_opciones(
        {solapamiento, hamiltoniano, cinetica, potencial, momentos, bielectronicas, scf}));
    const Corrida c = corre(d);
    EXPECT_EQ(lineas(sin_tiempos(c.texto)), fixture("helio_dz_completo.res"));
    EXPECT_EQ(c.cof, "      1\r\n  0.1807  0.8438\r\n      1\r\n  0.1807  0.8438\r\n");
}

TEST(AnalisisRadial, orbital1sTomaUnElectronDeReferencia) {
    EntradaUHF d = helio_dz();
    d.alcance = "ORBITAL 1s";
    const Corrida c = corre(d);
    EXPECT_TRUE(contiene(c.res, "   r(Bohr)         0.510    0.565    0.625    0.680    0.745    0.775    0.800"));
}

TEST(AnalisisRadial, encabezadosEnBohrAunqueLaUnidadSeaAngstrom) {
    EntradaUHF d;
    d.unidades = "Angs";
    const Corrida c = corre(d);
    EXPECT_TRUE(contiene(c.res, "           r(Bohr)      T1217       T1218"));
    EXPECT_TRUE(contiene(c.res, "   r(Bohr)         1.335    1.550    1.805    2.135    2.660    3.145    4.200"));
}

TEST(Resumen, lineaDeAmortiguacion) {
    struct Caso {
        const char* ajustes;
        const char* linea;  // nullptr: no damping line
    };
    for (const Caso& c :
         {Caso{"100  1E-07  0.5  1", "     T1287: 0.500     T1288:    1"},
          Caso{"100  1E-07  1  3", "     T1287: 1.000     T1288:    3"}, Caso{"100  1E-07  0  5", nullptr}}) {
        EntradaUHF d = helio_dz();
        d.ajustes = c.ajustes;
        const Corrida r = corre(d);
        const auto resto = desde(r.res, "     T1285:  100     T1286: 0.100E-06");
        ASSERT_GE(resto.size(), 2u) << c.ajustes;
        if (c.linea) {
            EXPECT_EQ(resto[1], c.linea);
        } else {
            EXPECT_EQ(resto[1], "");
        }
    }
}

// Every print option of an open-shell atom with p functions: the y moments of functions
// without a y part are exactly 0 (some of them -0.0) and print without a sign.
TEST(Matrices, ceroExactoSinSigno) {
    EntradaUHF d = atomo(6, ranuras({1, 2, 3, 4}), ranuras({1, 2}),
                         base_por_subcapas({{7.52232, 1.83068, 2.73045}, {5.12306, 1.15282, 1.25656}}));
    d.tipo_base = 3;
    d.opciones = ::quorvex::prueba::linea_todas_opciones();
    const Corrida c = corre(d);
    ASSERT_FALSE(c.hay_nota());
    for (const auto& l : c.res) EXPECT_EQ(l.find("-0.0000 "), std::string::npos) << l;
    for (const auto& l : c.res) EXPECT_FALSE(l.size() >= 7 && l.compare(l.size() - 7, 7, "-0.0000") == 0) << l;
}

// Each print option marked in the workbench's result menu turns on its own block of the
// report and no other; "all results" turns on every one.
TEST(Matrices, cadaMarcaDelMenuEnciendeSuBloque) {
    using enum intercambio::OpcionImpresion;
    const std::pair<intercambio::OpcionImpresion, const char*> bloques[] = {
        {solapamiento, "     T1244 (  1 x  1):"}, {hamiltoniano, "     T1245 (  1 x  1):"},
        {cinetica, "     T1280 (  1 x  1):"},     {potencial, "     T1281 (  1 x  1):"},
        {momentos, "     T1282 (  1 x  1):"},     {bielectronicas, "     T1239"},
        {scf, "     T1272 T1270 (  1 x  1):"},
    };
    static_assert(std::size(bloques) == intercambio::kOpcionesImpresion);
    for (std::size_t marcada = 0; marcada <= intercambio::kOpcionesImpresion; ++marcada) {
        // One option alone, then (past the last) "all results".
        const bool todas = marcada == intercambio::kOpcionesImpresion;
        EntradaUHF d;
        d.opciones.clear();
        for (std::size_t k = 0; k < intercambio::kOpcionesImpresion; ++k) d.opciones += k == marcada ? "1 " : "0 ";
        d.resultados_totales = todas;
        const Corrida c = corre(d);
        for (const auto& [opcion, titulo] : bloques)
            EXPECT_EQ(contiene(c.res, titulo), todas || intercambio::indice(opcion) == marcada)
                << "marked " << marcada << ", block " << titulo;
    }
}

TEST(Matrices, bielectronicasSolas) {
    EntradaUHF d = capa_cerrada(2, 1, {"0  1.6875  0"});
    d.opciones = ::quorvex::prueba::linea_opciones({OpcionImpresion::bielectronicas});
    const Corrida c = corre(d);
    const auto resto = desde(c.res, "     T1239");
    ASSERT_GE(resto.size(), 3u);
    EXPECT_EQ(resto[1], "");
    EXPECT_EQ(resto[2], "      1 1 1 1 = 1.0546875    ");
}

TEST(Matrices, scfDelHidrogeno) {
    EntradaUHF d;
    d.opciones = ::quorvex::prueba::linea_opciones({OpcionImpresion::scf});
    const Corrida c = corre(d);
    const auto resto = desde(c.res, "     T1272 T1271 (  1 x  0):");
    ASSERT_GE(resto.size(), 3u);
    EXPECT_EQ(resto[1], "");
    EXPECT_EQ(resto[2], "     T1273 T1271 (  1 x  1):");
    EXPECT_TRUE(contiene(c.res, "     T1272 T1270 (  1 x  1):"));
    EXPECT_TRUE(contiene(c.res, "     T1274 T1271 (  1 x  1):"));
}

TEST(Matrices, sieteFuncionesEnBloquesDeSeisYUna) {
    EntradaUHF d = atomo(1, ranuras({1}), ranuras({}),
                         {"0  1  0", "0  2  0", "0  3  0", "0  4  0", "0  5  0", "0  6  0", "0  7  0"});
    d.opciones = ::quorvex::prueba::linea_opciones({OpcionImpresion::solapamiento, OpcionImpresion::scf});
    const Corrida c = corre(d);
    // MATOUTL: header I7,3X; MATOUT: header I7,2X and an empty line after the last block.
    EXPECT_TRUE(contiene(c.res, "                  1         2         3         4         5         6"));
    EXPECT_TRUE(contiene(c.res, "                  7"));
    EXPECT_TRUE(contiene(c.res, "                  1        2        3        4        5        6"));
    const auto solap = desde(c.res, "     T1244 (  7 x  7):");
    ASSERT_GE(solap.size(), 22u);
    EXPECT_EQ(solap[10], "");
    EXPECT_EQ(solap[11], "                  7");
    EXPECT_EQ(solap[19], "   ");  // no empty line after MATOUTL's last block
    const auto densidad = desde(c.res, "     T1273 T1270 (  7 x  7):");
    ASSERT_GE(densidad.size(), 21u);
    EXPECT_EQ(densidad[19], "");
    EXPECT_EQ(densidad[20], "     T1274 T1270 (  7 x  7):");
}

// The starting orbitals are printed in slot order: for sodium the alpha 3s is column 6,
// built from s functions only (rows 1 to 6 of the sorted basis).
TEST(Matrices, orbitalesInicialesEnOrdenDeRanuras) {
    EntradaUHF d = atomo(11, ranuras({1, 2, 3, 4, 5, 6}), ranuras({1, 2, 3, 4, 5}), base_por_subcapas(kNaDZ),
                         "1000  1E-10  0.5  1");
    d.opciones = ::quorvex::prueba::linea_opciones({OpcionImpresion::scf});
    const Corrida c = corre(d);
    const auto bloque = desde(c.res, "     T1272 T1270 ( 12 x  6):");
    ASSERT_GE(bloque.size(), 15u);
    for (int fila = 1; fila <= 12; ++fila) {
        const double v = std::stod(bloque[2 + fila].substr(11 + 5 * 9, 9));
        if (fila <= 6) {
            EXPECT_NE(v, 0.0) << fila;
        } else {
            EXPECT_EQ(v, 0.0) << fila;
        }
    }
}

TEST(Iteraciones, desdeLa500SoloCincoTrasCadaMultiploDe50) {
    Arrastre g;
    const auto numeros = [](const Corrida& c) {
        std::vector<int> n;
        for (const auto& l : c.iteraciones()) n.push_back(std::stoi(l.substr(10, 4)));
        return n;
    };
    EntradaUHF d = helio_dz();
    d.ajustes = "520  1E-07  0.999  0";
    const Corrida c = corre(d, g);
    std::vector<int> esperado;
    for (int k = 0; k <= 499; ++k) esperado.push_back(k);
    for (int k = 501; k <= 505; ++k) esperado.push_back(k);
    EXPECT_EQ(numeros(c), esperado);
    EXPECT_TRUE(c.hay_nota());

    // A run of exactly 500 iterations leaves the counter at 1.
    d.ajustes = "500  1E-07  0.999  0";
    corre(d, g);
    EXPECT_EQ(g.contador_impresion, 1);
    d.ajustes = "520  1E-07  0.999  0";
    esperado.pop_back();
    EXPECT_EQ(numeros(corre(d, g)), esperado);
}

TEST(CampoEv, anchoSegunLaEnergia) {
    struct Caso {
        double e;
        const char* orbital;
        const char* frontera;
    };
    for (const Caso& c : {Caso{-2.0, "-54.423220", "-54.423220"}, Caso{-2.5, "  -68.0290", "  -68.0290"},
                          Caso{-367.0, "-9986.6609", "-9986.6609"}, Caso{-367.4902, "-10000.0000", "-10000.0000"},
                          Caso{-400.0, "-10884.6440", "-10884.6440"}, Caso{-500.0, "-13605.8050", "-13605.8050"},
                          Caso{400.0, "10884.6440", "10884.6440"}, Caso{500.5, " 13619.4108", "13619.4108"},
                          Caso{-367.49, "-9999.9946", "-9999.9946"}}) {
        EXPECT_EQ(campo_ev(c.e, true), c.orbital) << c.e;
        EXPECT_EQ(campo_ev(c.e, false), c.frontera) << c.e;
    }
}

TEST(Frontera, lumoEmpatadoGanaAlfa) {
    const Corrida c = corre(atomo(1, ranuras({1}), ranuras({}), {"0  1  0", "0  2  0"}));
    EXPECT_TRUE(contiene(c.res, "     T1291 (T1270):     1.1797235 Hartrees (  32.102176 eV )"));
}

TEST(Propiedades, hidrogeno1s) {
    const Corrida c = corre(EntradaUHF{});
    EXPECT_NEAR(c.e.r1_alfa[0], 1.5, 1e-12);
    EXPECT_NEAR(c.e.r2_alfa[0], 3.0, 1e-12);
    EXPECT_NEAR(c.e.rinv_alfa[0], 1.0, 1e-12);
    EXPECT_NEAR(c.e.r2inv_alfa[0], 2.0, 1e-12);
    EXPECT_NEAR(c.e.radio_alfa[0], 1.0, 1e-5);
}

TEST(Propiedades, potenciaNoEnteraUsaGamma) {
    // Functions of powers 0 and 0.5, exponent 1: <r> = Σ cμ cν Nμ Nν Γ(P+4)/2^(P+4); the
    // mixed pair takes Γ(4.5) = 105 sqrt(π)/16, to double precision.
    EstadoUHF e;
    e.num_funciones = 2;
    e.funcion_sto.resize(3);
    const double n1 = norma_sto(0, 1, quorvex::motor::FactorialNorma::doble),
                 n2 = norma_sto(0.5, 1, quorvex::motor::FactorialNorma::doble);
    e.funcion_sto[1] = {1, 0, "", n1, 0, 1};
    e.funcion_sto[2] = {2, 0, "", n2, 0.5, 1};
    e.coef_alfa = {1.0, 1.0};
    const long double esperado =
        n1 * n1 * 6.0 / 16 + n2 * n2 * 24.0 / 32 +
        2 * n1 * n2 * (105 * std::sqrt(std::numbers::pi_v<long double>) / 16) / std::pow(2.0L, 4.5L);
    EXPECT_NEAR(valor_esperado(e, e.coef_alfa, 1, factores_esperado(e, 1)), esperado, 2e-15 * esperado);
}

// The four averages of a column in one pass over the pairs of one code, against each sum
// over every pair as valor_esperado forms it: the same bits, for closed and open shells, both
// spins, and a user basis with a half-integral power (Gamma factors) and a diffuse function.
TEST(Propiedades, losCuatroPromediosDeUnaPasadaComoCadaSuma) {
    EntradaUHF sodio = atomo(11, capas_llenas(4), capas_llenas(3), base_por_subcapas(kNaDZ));
    sodio.tipo_base = 3;
    const std::pair<const char*, EntradaUHF> casos[] = {
        {"Xe double zeta", capa_cerrada(54, 11, base_por_subcapas(kXeDZ))},
        {"Na double zeta", sodio},
        {"Li user basis",
         atomo(3, ranuras({1, 2}), ranuras({1}), {"0  2.7  0", "1  0.65  0", "0.5  1.1  0", "1  0.04  0"})},
    };
    for (const auto& [nombre, entrada] : casos) {
        SCOPED_TRACE(nombre);
        const Corrida c = corre(entrada);
        const EsperadosRadiales esperados(c.e);
        const std::vector<double> factores[] = {factores_esperado(c.e, 1), factores_esperado(c.e, 2),
                                                factores_esperado(c.e, -1), factores_esperado(c.e, -2)};
        for (const auto* coef : {&c.e.coef_alfa, &c.e.coef_beta}) {
            const int columnas = coef == &c.e.coef_alfa ? c.e.num_alfa : c.e.num_beta;
            ASSERT_GT(columnas, 0);
            for (int i = 1; i <= columnas; ++i) {
                const std::array<double, 4> v = esperados.de(*coef, i);
                for (std::size_t k = 0; k < 4; ++k) {
                    const double solo = valor_esperado(c.e, *coef, i, factores[k]);
                    EXPECT_EQ(std::bit_cast<std::uint64_t>(v[k]), std::bit_cast<std::uint64_t>(solo))
                        << i << " " << k << ": " << v[k] << " " << solo;
                }
            }
        }
    }
}

TEST(Propiedades, radioConExponenteAusenteComoElBarridoCompleto) {
    // Excited carbon whose 3s functions keep the exponent 1e-5: the search starts near 3e5 bohr.
    EntradaUHF d =
        atomo(6, ranuras({1, 2, 3, 6}), ranuras({1, 2}),
              {"0  7.52232  0", "1  1.83068  0", "1  2.73045  1", "1  2.73045  2", "1  2.73045  3", "2  1E-05  0",
               "0  5.12306  0", "1  1.15282  0", "1  1.25656  1", "1  1.25656  2", "1  1.25656  3", "2  1E-05  0"});
    const Corrida c = corre(d);
    for (int i = 1; i <= c.e.num_alfa; ++i)
        EXPECT_EQ(RADIO_ORBITAL(c.e, c.e.coef_alfa, i), radio_por_barrido(c.e, c.e.coef_alfa, i)) << i;
    EXPECT_NEAR(c.e.radio_alfa[0], 0.174, 5e-4);
}

// Excited carbon 1s2 2s2 2p1 3s1 in double zeta: the 3s functions keep the placeholder
// exponent 1e-5 of a subshell outside the ground state, which has no share in the 2p
// orbital and must not set where its maximum is sought.
TEST(Propiedades, radioDel2pConExponenteDeRelleno) {
    EntradaUHF d = atomo(6, ranuras({1, 2, 3, 6}), ranuras({1, 2}),
                         base_por_subcapas({{7.52232, 1.83068, 2.73045, 1e-5}, {5.12306, 1.15282, 1.25656, 1e-5}}));
    d.tipo_base = 3;
    d.reemplazos = {{5, " 1"}};
    const Corrida c = corre(d);
    ASSERT_EQ(c.e.num_p_alfa, 1);
    const double radio = c.e.radio_alfa[static_cast<std::size_t>(c.e.num_s_alfa)];
    EXPECT_NEAR(radio, 1.06, 0.01);
    const auto orbital = std::find_if(c.res.begin(), c.res.end(),
                                      [](const std::string& l) { return l.find(" 4 (p)") != std::string::npos; });
    ASSERT_NE(orbital, c.res.end());
    ASSERT_NE(orbital + 1, c.res.end());
    EXPECT_EQ((orbital + 1)->rfind("                        T1236 =   1.0", 0), 0u) << *(orbital + 1);
}

TEST(Ordenes, carbonoCapaAbierta) {
    const Corrida c = corre(atomo(6, ranuras({1, 2, 3, 4}), ranuras({1, 2}),
                                  {"0  5.67  0", "1  1.61  0", "1  1.57  1", "1  1.57  2", "1  1.57  3"}));
    EXPECT_TRUE(contiene(c.res, "     T1253:"));
    const auto homo =
        std::find_if(c.res.begin(), c.res.end(), [](const std::string& l) { return l.rfind("     T1290 (", 0) == 0; });
    ASSERT_NE(homo, c.res.end());
    // The total <r²> is the sum over the six electrons.
    double total = 0;
    for (double v : c.e.r2_alfa) total += v;
    for (double v : c.e.r2_beta) total += v;
    char linea[80];
    snprintf(linea, sizeof linea, "     T1229  %8.4f u.a. ", total);
    EXPECT_TRUE(contiene(c.res, linea)) << linea;
}

TEST(Ordenes, sodioDobleZeta) {
    EntradaUHF d = atomo(11, ranuras({1, 2, 3, 4, 5, 6}), ranuras({1, 2, 3, 4, 5}), base_por_subcapas(kNaDZ));
    d.tipo_base = 3;
    d.tarea = "DIBUJAR DISTRIBUCION RADIAL";
    const Corrida c = corre(d);
    std::vector<std::string> tipos;
    for (const auto& l : c.res)
        if (l.rfind("     T1208 ", 0) == 0) tipos.push_back(l.substr(13, 3));
    ASSERT_GE(tipos.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(tipos.begin(), tipos.begin() + 6),
              (std::vector<std::string>{"(s)", "(s)", "(s)", "(p)", "(p)", "(p)"}));

    std::vector<int> indices;
    for (int i = 1; i <= 12; ++i) indices.push_back(c.e.funcion_sto[i].indice);
    EXPECT_EQ(indices, (std::vector<int>{1, 2, 6, 7, 8, 12, 9, 3, 10, 4, 11, 5}));

    // "COF": slot order, input order of the basis, equal to the coefficients to 4 decimals.
    const auto cof = lineas(c.cof);
    ASSERT_EQ(cof[0], "      6");
    const auto filas = filas_leidas(cof, 1, 6);
    const int n = 12;
    const int columna_de_fila[6] = {0, 1, 3, 4, 5, 2};  // 1s 2s 2py 2px 2pz 3s
    for (int m = 0; m < 6; ++m) {
        ASSERT_EQ(filas[m].size(), 12u);
        for (int i = 1; i <= n; ++i) {
            const double v = c.e.coef_alfa[columna_de_fila[m] * n + (i - 1)];
            EXPECT_NEAR(filas[m][c.e.funcion_sto[i].indice - 1], v, 5.1e-5) << "row " << m + 1;
        }
    }
    for (int i = 0; i < n; ++i)
        if (i != 2 && i != 8) {
            EXPECT_EQ(filas[2][i], 0.0) << i;  // 2py: input positions 3 and 9 only
        }
    EXPECT_NE(filas[2][2], 0.0);

    // "Dib": basis lines in sorted order, coefficient lines norma·c in SCF order.
    const auto items = items_dib(c.dib);
    ASSERT_GT(items.size(), 6u + 36 + 2 + 72);
    for (int i = 1; i <= n; ++i) EXPECT_NEAR(std::stod(items[6 + 3 * (i - 1)]), c.e.funcion_sto[i].norma, 1e-6);
    for (int j = 0; j < 6; ++j)
        for (int i = 1; i <= n; ++i)
            EXPECT_NEAR(std::stod(items[6 + 36 + 2 + j * n + (i - 1)]),
                        c.e.funcion_sto[i].norma * c.e.coef_alfa[j * n + (i - 1)], 1e-6);
}

TEST(Ordenes, orbitalSinFuncion) {
    const Corrida c = corre(atomo(3, ranuras({1, 3}), ranuras({1}), {"0  2.69  0", "1  0.64  0"}));
    const auto aviso =
        std::find_if(c.res.begin(), c.res.end(), [](const std::string& l) { return l.rfind(" *** ", 0) == 0; });
    EXPECT_EQ(std::count_if(c.res.begin(), c.res.end(), [](const std::string& l) { return l.rfind(" *** ", 0) == 0; }),
              1);
    // The code's label without its padding, straight before the colon.
    ASSERT_NE(aviso, c.res.end());
    EXPECT_NE(aviso->find(" Py: "), std::string::npos) << *aviso;
    const auto cof = lineas(c.cof);
    ASSERT_EQ(cof.size(), 5u);
    EXPECT_EQ(cof[2], "  0.0000  0.0000");
    EXPECT_EQ(c.e.homo_alfa, 1);
    EXPECT_EQ(c.e.homo_beta, 0);
}

TEST(Archivos, dibujoDelHelio) {
    EntradaUHF d = helio_dz();
    d.tarea = "DIBUJAR DISTRIBUCION RADIAL";
    const Corrida c = corre(d);
    EXPECT_EQ(lineas(c.dib), (std::vector<std::string>{"T1206 T1001     (HFDZ73)", "UHF", "      5", "      0", "Bohr",
                                                       "      2", "      9.9329360,      2.9109300,      0.0000000",
                                                       "      3.5051839,      1.4536300,      0.0000000", "      2",
                                                       "      1", "      1.7948109,      2.9576028", "      1",
                                                       "      1.7948109,      2.9576028"}));
    EXPECT_EQ(c.cof, "      1\r\n  0.1807  0.8438\r\n      1\r\n  0.1807  0.8438\r\n");
}

TEST(Archivos, titulosDelDibujo) {
    struct Caso {
        int z;
        const char* neta;
        int electrones;
        const char* tarea;
        const char* alcance;
        int tipo_base;
        const char* titulo;
    };
    const char* radial = "DIBUJAR DISTRIBUCION RADIAL";
    for (const Caso& c :
         {Caso{3, " 2 ", 1, radial, "ATOMO COMPLETO", 3, "T1207(+2)    T1002     (HFDZ73)"},
          Caso{1, "-1 ", 2, radial, "ATOMO COMPLETO", 3, "T1207(-1)    T1000     (HFDZ73)"},
          Caso{11, " 10 ", 1, radial, "ATOMO COMPLETO", 3, "T1207(+10)    T1010     (HFDZ73)"},
          Caso{2, "-11 ", 13, radial, "ATOMO COMPLETO", 3, "T1207(-11)    T1001     (HFDZ73)"},
          Caso{1, " 0 ", 1, "DIBUJAR FUNCION RADIAL", "ORBITAL 2p", 3, "T1208 2p  T1206: T1000     (HFD)"},
          Caso{1, " 0 ", 1, radial, "ORBITAL 2p", 3, "T1223 2p  T1206: T1000     (HFDZ73)"},
          Caso{1, " 0 ", 1, "DIBUJAR DISTRIBUCION ANGULAR", "ORBITAL 2p", 3, ""},
          Caso{1, " 0 ", 1, "DIBUJAR DISTRIBUCION ANGULAR", "ATOMO COMPLETO", 3, ""},
          // A code no row of the basis-set table has: no name.
          Caso{1, " 0 ", 1, radial, "ATOMO COMPLETO", intercambio::kCodigoBaseMaximo + 1,
               "T1206 T1000     (      )"}}) {
        // The electrons fill the spin-orbitals from slot 1, alpha and beta in turn.
        std::vector<int> alfa(27, 0), beta(27, 0);
        for (int k = 0; k < c.electrones; ++k) (k % 2 == 0 ? alfa : beta)[static_cast<std::size_t>(k / 2)] = 1;
        EntradaUHF d = atomo(c.z, alfa, beta, {"0  1  0"});
        d.neta = c.neta;
        d.tarea = c.tarea;
        d.alcance = c.alcance;
        d.tipo_base = c.tipo_base;
        const Corrida r = corre(d);
        ASSERT_FALSE(r.dib.empty()) << c.titulo;
        EXPECT_EQ(lineas(r.dib)[0], c.titulo);
    }
}

// Each basis set of the exchange table reaches the engine by its code: the workbench names
// it in the first record by its caption, the engine in the drawing's title by its name.
TEST(Archivos, cadaConjuntoDeBaseConSuCaptionYSuNombre) {
    for (const intercambio::FilaBase& f : intercambio::kTiposBase) {
        EntradaUHF d;
        d.tarea = "DIBUJAR DISTRIBUCION RADIAL";
        d.tipo_base = intercambio::codigo(f.tipo);
        d.predefinida = f.predefinida;
        EXPECT_EQ(d.registros()[0], "UHF (T" + std::to_string(f.clave_caption) + ")");
        const Corrida c = corre(d);
        ASSERT_FALSE(c.dib.empty()) << f.nombre_dib;
        EXPECT_EQ(lineas(c.dib)[0], "T1206 T1000     (" + std::string(f.nombre_dib) + ")");
    }
}

TEST(Archivos, corridaDeCoeficientesSigueLaTareaAnterior) {
    Arrastre g;
    const auto analisis = [](const Corrida& c) { return contiene(c.res, "     T1216:"); };
    EntradaUHF coeficientes = helio_dz();
    coeficientes.tarea = "CALCULAR COEFICIENTES";
    const Corrida primera = corre(coeficientes, g);
    EXPECT_EQ(g.codigo_tarea, 0);
    EXPECT_TRUE(analisis(primera));
    EXPECT_TRUE(primera.dib.empty());

    EntradaUHF dibujo = capa_cerrada(2, 1, {"0  1.6875  0"});
    dibujo.tarea = "DIBUJAR DISTRIBUCION RADIAL";
    corre(helio_dz(), g);
    EntradaUHF d5 = helio_dz();
    d5.tarea = "DIBUJAR DISTRIBUCION RADIAL";
    corre(d5, g);
    EntradaUHF otra = dibujo;
    otra.tarea = "CALCULAR COEFICIENTES";
    const Corrida tras_dibujo = corre(otra, g);
    Arrastre limpio;
    EXPECT_EQ(tras_dibujo.dib, corre(dibujo, limpio).dib);
    EXPECT_FALSE(analisis(tras_dibujo));
    EXPECT_EQ(tras_dibujo.res.back(),
              " <<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>");
    EXPECT_FALSE(tras_dibujo.cof.empty());

    corre(helio_dz(), g);
    EXPECT_TRUE(analisis(corre(coeficientes, g)));
}

TEST(Archivos, escritorDelCof) {
    CarpetaTemporal carpeta;
    escribe_cof({{123.4567, -12.3456, -0.5}, {999.9999, -99.9999}}, {});
    EXPECT_EQ(lee("COF"), "      2\r\n123.4567-12.3456 -0.5000\r\n999.9999-99.9999\r\n      0\r\n");
    EXPECT_TRUE(comprueba_cof({{999.9999, -99.9999}}, {}).empty());
    EXPECT_THROW(comprueba_cof({{std::nan("")}}, {}), ErrorMotor);
}

// A coefficient too wide for F8.4: "COF" gets the counts 0 and 0, "Res" a note right
// before its closing lines.
TEST(Archivos, coeficienteQueNoCabeEnElCof) {
    for (const double v : {1000.0, -100.0}) {
        CarpetaTemporal carpeta;
        escribe("Dat", "");
        abrir(5, "Dat", Estado::Old);
        abrir(4, "Res");
        EstadoUHF e;
        e.num_funciones = 2;
        e.funcion_sto.resize(3);
        e.funcion_sto[1] = {1, 0, "S     ", 1, 0, 1};
        e.funcion_sto[2] = {2, 0, "S     ", 1, 0, 2};
        e.num_beta = 1;
        e.ocupacion_beta[0] = 1;
        e.num_ang_beta[0] = 1;
        e.sin_funcion_beta = {0};
        e.coef_beta = {0.5, v};
        termina_corrida(e);
        const auto res = lineas(lee("Res"));
        ASSERT_EQ(res.size(), 3u);
        EXPECT_EQ(res[0].rfind(" *** COF: ESPIN BETA, FILA 1", 0), 0u) << res[0];
        EXPECT_EQ(res[1], "   ");
        EXPECT_EQ(res[2], " <<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<<>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>>");
        EXPECT_EQ(lee("COF"), "      0\r\n      0\r\n");
    }
}

// A state with one s function of norm `norma` and power 0, exponent 1.
EstadoUHF una_funcion(double norma) {
    EstadoUHF e;
    e.num_funciones = 1;
    e.funcion_sto.resize(2);
    e.funcion_sto[1] = {1, 0, "S     ", norma, 0.0, 1.0};
    return e;
}

TEST(Archivos, valorAnchoDelDibujo) {
    CarpetaTemporal carpeta;
    const EstadoUHF e = una_funcion(12345678.9);
    Arrastre g;
    g.codigo_tarea = 8;
    Textos t("Prueba");
    escribe_dib(e, g, t);
    EXPECT_EQ(lineas(lee("Dib"))[6], "12345678.9000000,      1.0000000,      0.0000000");
}

TEST(Archivos, fallodespuesDeAbrirElDibujo) {
    CarpetaTemporal carpeta;
    EstadoUHF e = una_funcion(2.0);
    e.num_alfa = 1;
    e.coef_alfa = {std::nan("")};
    Arrastre g;
    g.codigo_tarea = 5;
    ejecutar_motor(
        [&] {
            abrir(4, "Res");
            Textos t("Prueba");
            escribe_dib(e, g, t);
        },
        [] { escribe_cof_vacio(); });
    EXPECT_EQ(lee("Dib"), "");
    EXPECT_EQ(lee("COF"), "      0\r\n      0\r\n");
    const auto res = lineas(lee("Res"));
    ASSERT_FALSE(res.empty());
    EXPECT_EQ(res.back().rfind(" *** ", 0), 0u);
}

// The lines the analysis section writes into "Res" for `a` (in the current folder).
std::vector<std::string> informe_del_analisis(const AnalisisAtomo& a) {
    abrir(4, "Res");
    Textos t("Prueba");
    escribe_analisis(EstadoUHF{}, t, a);
    cerrar(4);
    return lineas(lee("Res"));
}

// A distribution with 15 maxima on the grid: the first 12 maxima and the first 12 minima
// are kept at their radii, and "Res" lists them all.
TEST(Bordes, quinceMaximosGuardaDoce) {
    CarpetaTemporal carpeta;
    const double periodo = 50.0 / 15;
    const MallaRadial m = malla_radial(10000);
    std::vector<double> p(10000);
    for (int k = 0; k < 10000; ++k) p[k] = 2.0 + std::sin(2 * M_PI * m.r[k] / periodo);
    AnalisisAtomo a;
    busca_extremos(m, p.data(), reglas_analisis(1e-6), a.atomo);
    for (int i = 0; i < 12; ++i) {
        EXPECT_NEAR(a.atomo.maximos[i].radio, periodo * (i + 0.25), 1e-4) << i;
        EXPECT_NEAR(a.atomo.maximos[i].valor, 3.0, 1e-4) << i;
        EXPECT_NEAR(a.atomo.minimos[i].radio, periodo * (i + 0.75), 1e-4) << i;
        EXPECT_NEAR(a.atomo.minimos[i].valor, 1.0, 1e-4) << i;
    }
    // The fifteenth maximum is the last one met.
    EXPECT_NEAR(a.atomo.radio_ultimo_maximo, periodo * 14.25, 1e-4);

    const auto res = informe_del_analisis(a);
    const auto cuenta = [&](const char* clave) {
        return std::count_if(res.begin(), res.end(),
                             [&](const std::string& l) { return l.find(clave) != std::string::npos; });
    };
    EXPECT_EQ(cuenta("T1220"), 12);
    EXPECT_EQ(cuenta("T1221"), 12);
    char primero[80];
    snprintf(primero, sizeof primero, "           %6.3f       T1220      3.000", periodo * 0.25);
    EXPECT_TRUE(contiene(res, primero)) << primero;
}

// The shipped language file with `idioma` set to the given section, in the current folder.
void idioma_del_programa(const std::string& idioma) {
    std::string texto = lee(std::filesystem::path(QUORVEX_SOURCE_DIR) / "resources" / "idioma.lng");
    const std::size_t clave = texto.find("\r\nidioma=") + 2;
    texto.replace(clave, texto.find("\r\n", clave) - clave, "idioma=" + idioma);
    escribe("idioma.lng", texto);
}

// The notes after the iterations are texts of the running language, with their numbers in
// the same fields in both.
TEST(Notas, textosDelIdioma) {
    struct Caso {
        const char* idioma;
        std::vector<std::string> lineas;
    };
    const Caso casos[] = {
        {"Espa\xF1ol",
         {" *** SCF SIN CONVERGER TRAS     2 ITERACIONES; ULTIMO |DE| = 0.1250000000E-02",
          " *** JACOBI AGOTO SUS ROTACIONES EN     3 DIAGONALIZACIONES",
          " *** ESPIN BETA, CODIGO Py: ORBITALES OCUPADOS SIN FUNCION DE BASE:  1"}},
        {"English",
         {" *** SCF NOT CONVERGED AFTER     2 ITERATIONS; LAST |DE| = 0.1250000000E-02",
          " *** JACOBI USED UP ITS ROTATIONS IN     3 DIAGONALISATIONS",
          " *** SPIN BETA, CODE Py: OCCUPIED ORBITALS WITHOUT A BASIS FUNCTION:  1"}},
    };
    for (const Caso& c : casos) {
        CarpetaTemporal carpeta;
        idioma_del_programa(c.idioma);
        EstadoUHF e;
        e.iteracion_scf = 2;
        e.ultima_diferencia = 0.00125;
        e.jacobi_sin_converger = 3;
        e.num_ang_beta[0] = 1;
        e.num_ang_beta[1] = 1;
        e.sin_funcion_beta = {0, 1};
        abrir(4, "Res");
        Textos t(c.idioma);
        escribe_notas_scf(e, t);
        cerrar(4);
        EXPECT_EQ(lineas(lee("Res")), c.lineas) << c.idioma;
    }
}

// A run in English with every print option, an orbital without a function of its code and
// too few iterations carries no text of the Spanish section; the line under the sum of
// <r^2> says what that sum measures.
TEST(Notas, corridaEnInglesSinTextosEnEspanol) {
    // The Spanish texts that differ from their English ones (and are more than a word).
    const std::string lng = lee(std::filesystem::path(QUORVEX_SOURCE_DIR) / "resources" / "idioma.lng");
    const std::size_t ingles = lng.find("\r\n[English]\r\n");
    ASSERT_NE(ingles, std::string::npos);
    const auto seccion = [&](std::size_t desde, std::size_t hasta) {
        std::map<std::string, std::string> claves;
        for (const auto& l : lineas(lng.substr(desde, hasta - desde))) {
            const std::size_t igual = l.find('=');
            if (igual != std::string::npos) claves[l.substr(0, igual)] = l.substr(igual + 1);
        }
        return claves;
    };
    const auto espanol = seccion(0, ingles), english = seccion(ingles, lng.size());
    std::vector<std::string> textos_espanol;
    for (const auto& [clave, texto] : espanol) {
        const auto it = english.find(clave);
        if (texto.size() >= 8 && (it == english.end() || it->second != texto)) textos_espanol.push_back(texto);
    }
    ASSERT_GT(textos_espanol.size(), 100u);

    CarpetaTemporal carpeta;
    idioma_del_programa("English");
    EntradaUHF d = atomo(3, ranuras({1, 2, 3}), ranuras({1}), {"0  2.69  0", "1  0.64  0"}, "2  1E-07  0  0");
    d.neta = "-1 ";
    d.opciones = ::quorvex::prueba::linea_todas_opciones();
    d.escribe_dat();
    EstadoUHF e;
    Arrastre g;
    ejecuta_y_cierra(e, g);
    const auto res = lineas(lee("Res"));
    ASSERT_GT(res.size(), 50u);
    EXPECT_FALSE(res.back().rfind(" *** ", 0) == 0) << res.back();
    int notas = 0;
    bool suma_r2 = false;
    for (std::size_t i = 0; i < res.size(); ++i) {
        for (const auto& texto : textos_espanol) EXPECT_EQ(res[i].find(texto), std::string::npos) << res[i];
        notas += res[i].rfind(" *** ", 0) == 0;
        if (res[i].find(english.at("1229")) != std::string::npos) {
            suma_r2 = true;
            ASSERT_LT(i + 1, res.size());
            EXPECT_EQ(res[i + 1], "     " + english.at("1110"));
            EXPECT_NE(res[i + 1].find("diamagnetic susceptibility"), std::string::npos);
        }
    }
    EXPECT_TRUE(suma_r2);
    EXPECT_EQ(notas, 2);  // no convergence, and the 2p without a p function
}

// A distribution that vanishes exactly at four grid points between five humps: each zero
// is a minimum of value 0 and is listed like any other.
TEST(Bordes, minimoDeValorCeroSeLista) {
    CarpetaTemporal carpeta;
    const MallaRadial m = malla_radial(10000);
    std::vector<double> p(10000);
    for (int k = 0; k < 10000; ++k) {
        const int d = k % 2000 < 1000 ? k % 2000 : 2000 - k % 2000;  // steps to the nearest multiple of 2000
        p[k] = 1e-6 * d * d;
    }
    AnalisisAtomo a;
    busca_extremos(m, p.data(), reglas_analisis(1e-6), a.atomo);
    const auto res = informe_del_analisis(a);
    const auto cuenta = [&](const char* clave) {
        return std::count_if(res.begin(), res.end(),
                             [&](const std::string& l) { return l.find(clave) != std::string::npos; });
    };
    EXPECT_EQ(cuenta("T1220"), 5);
    EXPECT_EQ(cuenta("T1221"), 4);
    EXPECT_TRUE(contiene(res, "           20.002       T1221      0.000"));
}

// The outermost maximum of the highest orbital belongs to one call: a run whose highest
// orbital has no maximum on the grid prints 0.000, even after a run that found one.
TEST(Bordes, radioHomoSinMaximoTrasUnoConMaximo) {
    Arrastre g;
    const Corrida h = corre(atomo(1, ranuras({1}), ranuras({}), {"0  1  0"}), g);
    EXPECT_TRUE(contiene(h.res, "     T1234:    1.000 u.a. <>  0.529 Angstrom"));
    // The 2py, the highest orbital, peaks at r = 4/(2·0.01) = 200 bohr, beyond the grid;
    // the 1s still gives the whole distribution a maximum.
    const Corrida c = corre(atomo(2, ranuras({1, 3}), ranuras({}), {"0  2  0", "1  0.01  1"}), g);
    EXPECT_EQ(c.e.homo_alfa, 2);
    EXPECT_TRUE(contiene(c.res, "     T1234:    0.000 u.a. <>  0.000 Angstrom"));
}

TEST(Bordes, sinElectrones) {
    EntradaUHF d = atomo(1, ranuras({}), ranuras({}), {"0  1  0"});
    d.neta = " 1 ";
    const Corrida c = corre(d);
    EXPECT_TRUE(c.e.capa_cerrada);
    EXPECT_FALSE(contiene(c.res, "     T1251:"));
    EXPECT_TRUE(contiene(c.res, "     T1292"));
    for (const auto& l : c.res) {
        EXPECT_NE(l.rfind("     T1290", 0), 0u) << l;
        EXPECT_NE(l.rfind("     T1291", 0), 0u) << l;
    }
    EXPECT_TRUE(contiene(c.res, "                      -<V>/<T> =     0.000000"));
    EXPECT_TRUE(contiene(c.res, "        <r> :       0.000 u.a. <>    0.000 Angstrom"));
    EXPECT_TRUE(contiene(c.res, "     T1229 =     0.0000 u.a. "));
    const auto fin = desde(c.res, "          ---------   ----------  ---------");
    EXPECT_EQ(fin.size(), 3u);
}

}  // namespace
}  // namespace quorvex::motor::uhf
