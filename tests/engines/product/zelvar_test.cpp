// The antisymmetrized-product engine run by run: energies with exchange against closed
// forms, orthonormalisation, its own report layout, drawing data only for drawing tasks,
// and failures.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "comun.h"
#include "opciones_prueba.h"
#include "prueba_producto.h"
#include "zelvar.h"

namespace quorvex::motor::producto {
namespace {

using intercambio::OpcionImpresion;
using prueba::blancos;
using prueba::contiene_linea;
using prueba::Entrada;
using prueba::indice_linea;
using prueba::lineas;

class ZelvarTest : public prueba::PruebaMotor<MotorZelvar> {
protected:
    const DatosZelvar& z() const { return motor.zelvar; }
};

void cerca(double obtenido, double esperado, double relativo = 1e-10) {
    EXPECT_NEAR(obtenido, esperado, relativo * std::max(1.0, std::abs(esperado)));
}

const std::string kRaya = " " + std::string(78, '-');

Entrada helio_dz(const std::string& fila) {
    Entrada e = prueba::helio("2.91093");
    e.base = {"0  2.91093  0", "0  1.45363  0"};
    e.filas_alfa = e.filas_beta = {fila};
    return e;
}

// Z 4 with 1s and 2s occupied in both spins over two s functions.
Entrada berilio(const std::string& fila1, const std::string& fila2) {
    Entrada e;
    e.z = " 4 ";
    e.alfa[0] = e.alfa[1] = e.beta[0] = e.beta[1] = 1;
    e.base = {"0  3.7  0", "1  0.95  0"};
    e.filas_alfa = e.filas_beta = {fila1, fila2};
    return e;
}

// ---------------------------------------------------------------- energies

TEST_F(ZelvarTest, energiasFrenteAFormasCerradas) {
    struct Caso {
        const char* nombre;
        Entrada entrada;
        double energia;
        double tolerancia;
    };
    Entrada serie = prueba::helio("1.2");
    serie.base = {"2.7  1.2  0"};
    const Caso casos[] = {
        {"H", prueba::hidrogeno(), -0.5, 1e-10},
        {"He 2", prueba::helio("2"), -2.75, 1e-10},
        {"He dz", helio_dz("0.1806871685  0.8437847245"), -2.86167259775, 1e-10},
        {"He dz (1, 1)", helio_dz("1  1"), -2.60557686180, 1e-10},
        {"He serie", serie, -0.814112064028, 1e-8},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        correr(c.entrada);
        cerca(d().energia_total, c.energia, c.tolerancia);
        EXPECT_DOUBLE_EQ(z().energia_sin_intercambio, d().energia_total);
    }
    correr(helio_dz("0.1806871685  0.8437847245"));
    cerca(d().energia_orbital_alfa[0], -0.917935386589);

    correr(prueba::helio("1.6875"));
    cerca(d().energia_total, -2.84765625);
    cerca(d().energia_monoelectronica_alfa[0], -1.951171875);
    cerca(d().coulomb_alfa_beta(1, 1), 1.0546875);
    cerca(d().energia_orbital_alfa[0], -0.896484375);
    cerca(d().energia_orbital_beta[0], -0.896484375);
}

TEST_F(ZelvarTest, dosElectronesPConIntercambio) {
    // E = zeta^2 - Z zeta + 0.328125 zeta; J and K of the real 2p functions of codes 1 and 2.
    correr(prueba::dos_p());
    cerca(d().energia_total, -1.7578125);
    cerca(z().energia_sin_intercambio, -1.726171875);
    cerca(d().energia_total - z().energia_sin_intercambio, -0.031640625);
    cerca(d().energia_monoelectronica_alfa[0], -1.125);
    cerca(d().energia_monoelectronica_alfa[1], -1.125);
    cerca(d().coulomb_alfa[1], 0.523828125);
    cerca(z().intercambio_alfa[1], 0.031640625);
    for (int k : {0, 2}) {
        EXPECT_EQ(d().coulomb_alfa[k], 0.0);
        EXPECT_EQ(z().intercambio_alfa[k], 0.0);
    }
    cerca(d().energia_orbital_alfa[0], -0.6328125);
}

TEST_F(ZelvarTest, invarianciaYOrtonormalidad) {
    correr(berilio("1  0.3", "0.2  1"));
    const double referencia = d().energia_total;
    // C^T S C = I for each spin.
    for (const Matriz* c : {&d().coef_alfa, &d().coef_beta})
        for (int i = 1; i <= 2; ++i)
            for (int j = 1; j <= 2; ++j) {
                double s = 0;
                for (int p = 1; p <= 2; ++p)
                    for (int q = 1; q <= 2; ++q)
                        s += (*c)(p, i) * (*c)(q, j) * d().matriz_solapamiento[INPQ_F(p, q) - 1];
                EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-12);
            }
    const Matriz orto = d().coef_alfa;

    correr(berilio("2  1", "0  1"));
    EXPECT_NEAR(d().energia_total, referencia, 1e-10 * std::abs(referencia));
    correr(berilio("-2.5  -0.75", "-0.5  -2.5"));
    EXPECT_NEAR(d().energia_total, referencia, 1e-10 * std::abs(referencia));

    // Orthonormal rows come back unchanged (rows are over the input order, here sorted).
    char f1[80], f2[80];
    std::snprintf(f1, sizeof f1, "%.17g  %.17g", orto(1, 1), orto(2, 1));
    std::snprintf(f2, sizeof f2, "%.17g  %.17g", orto(1, 2), orto(2, 2));
    correr(berilio(f1, f2));
    for (int i = 1; i <= 2; ++i)
        for (int p = 1; p <= 2; ++p) EXPECT_NEAR(d().coef_alfa(p, i), orto(p, i), 1e-12);

    // Two equal rows stay finite; a zero row holds no electron and is refused.
    const auto res = correr(berilio("1  0.3", "1  0.3"));
    EXPECT_TRUE(std::isfinite(d().energia_total));
    for (const auto& l : res) EXPECT_EQ(l.find("NaN"), std::string::npos) << l;
    EXPECT_EQ(correr(berilio("1  0.3", "0  0")).back().rfind(" *** Dat: el orbital 2s", 0), 0u);
}

TEST_F(ZelvarTest, sumasContraidasIgualAlBucleLiteral) {
    correr(prueba::cinco_funciones());
    const DatosProducto& x = d();
    auto rel = [](double a, double b) { EXPECT_NEAR(a, b, 1e-12 * std::abs(b)) << a << " " << b; };
    for (int i = 1; i <= 3; ++i)
        for (int j = i + 1; j <= 3; ++j) {
            rel(x.coulomb_alfa[INPQ_F(i, j) - 1], prueba::suma_literal(x, x.coef_alfa, i, i, x.coef_alfa, j, j));
            rel(z().intercambio_alfa[INPQ_F(i, j) - 1], prueba::suma_literal(x, x.coef_alfa, i, j, x.coef_alfa, i, j));
        }
    rel(x.coulomb_beta[1], prueba::suma_literal(x, x.coef_beta, 1, 1, x.coef_beta, 2, 2));
    rel(z().intercambio_beta[1], prueba::suma_literal(x, x.coef_beta, 1, 2, x.coef_beta, 1, 2));
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 2; ++j)
            rel(x.coulomb_alfa_beta(i, j), prueba::suma_literal(x, x.coef_alfa, i, i, x.coef_beta, j, j));
}

// ---------------------------------------------------------------- input

TEST_F(ZelvarTest, ordenYCuentasDeLaEntrada) {
    Entrada e = prueba::hidrogeno();
    e.alfa[1] = 1;
    e.beta[0] = 1;
    e.base = {"1  1  1", "1  2  1", "0  3  0"};
    e.filas_alfa = {"0.1  0.2  0.3", "0  1  0"};
    e.filas_beta = {"0.5  0.6  0.7"};
    e.impresion = ::quorvex::prueba::linea_opciones(
        {OpcionImpresion::solapamiento, OpcionImpresion::bielectronicas, OpcionImpresion::scf});
    const auto res = correr(e);
    EXPECT_EQ(d().num_alfa, 2);
    EXPECT_EQ(d().num_beta, 1);
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(d().funcion_sto[j].indice, 4 - j);
    EXPECT_EQ(d().funcion_sto[2].alfa, 2.0);
    EXPECT_GT(indice_linea(res, "     <1244> (  3 x  3):"), 0);
    EXPECT_GT(indice_linea(res, "     <1239>:"), 0);
    EXPECT_EQ(indice_linea(res, "     <1245> (  3 x  3):"), -1);
    EXPECT_EQ(indice_linea(res, "     <1282> (  3 x  3):"), -1);
}

TEST_F(ZelvarTest, filasYColumnasSiguenLaOrdenacion) {
    // Codes 1, 1, 0 sort as 0, second 1, first 1; each matrix row follows its function.
    Entrada e = prueba::hidrogeno();
    e.beta[0] = 1;
    e.base = {"1  1  1", "1  2  1", "0  3  0"};
    e.filas_alfa = {"0.1  0.2  0.3"};
    e.filas_beta = {"0.5  0.6  0.7"};
    correr(e);
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(d().funcion_sto[j].indice, 4 - j);
    // one orbital per spin: orthonormalisation scales the column as a whole
    cerca(d().coef_alfa(1, 1) / d().coef_alfa(3, 1), 0.3 / 0.1);
    cerca(d().coef_alfa(2, 1) / d().coef_alfa(3, 1), 0.2 / 0.1);
    cerca(d().coef_beta(1, 1) / d().coef_beta(3, 1), 0.7 / 0.5);
    cerca(d().coef_beta(2, 1) / d().coef_beta(3, 1), 0.6 / 0.5);

    // Alpha slots 1s, 2py, 3s give the columns 1s, 3s, 2py.
    Entrada q;
    q.z = " 3 ";
    for (int k : {1, 3, 6}) q.alfa[k - 1] = 1;
    q.base = {"0  3  0", "1  1  1", "0  0.5  0"};
    q.filas_alfa = {"1 0 0", "0 1 0", "0 0 1"};
    correr(q);
    int fila[4] = {};  // sorted position of each input function
    for (int j = 1; j <= 3; ++j) fila[d().funcion_sto[j].indice] = j;
    const Matriz& c = d().coef_alfa;
    // the p orbital stays pure and comes last
    EXPECT_NE(c(fila[2], 3), 0.0);
    EXPECT_EQ(c(fila[1], 3), 0.0);
    EXPECT_EQ(c(fila[3], 3), 0.0);
    EXPECT_EQ(c(fila[2], 1), 0.0);
    EXPECT_EQ(c(fila[2], 2), 0.0);
    // the symmetric orthonormalisation keeps each s orbital mostly on its own function
    EXPECT_GT(std::abs(c(fila[1], 1)), std::abs(c(fila[3], 1)));
    EXPECT_GT(std::abs(c(fila[3], 2)), std::abs(c(fila[1], 2)));
}

TEST_F(ZelvarTest, tareaDesconocidaSeRechazaSinDib) {
    // The Hartree-Fock engine's coefficient task is none of this engine's.
    Entrada e = prueba::hidrogeno();
    e.tarea = "CALCULAR COEFICIENTES";
    const auto res = correr(e);
    EXPECT_EQ(motor.arrastre.codigo_tarea, 0);
    ASSERT_EQ(res.size(), 2u);
    EXPECT_EQ(res[1].rfind(" *** Dat, registros 6 y 7: tarea desconocida", 0), 0u) << res[1];
    EXPECT_FALSE(std::filesystem::exists("Dib"));
}

// ---------------------------------------------------------------- report

TEST_F(ZelvarTest, informeDeHidrogeno) {
    const auto res = correr(prueba::hidrogeno());
    EXPECT_EQ(res[6], "     <1200>: <1264>");
    EXPECT_TRUE(contiene_linea(res, "     H( 1, 1)=    -0.50000"));
    // Orbital section: heading, blank, alpha heading, empty line, orbital, coefficients, two blanks.
    const int s = indice_linea(res, "     <1235>:");
    ASSERT_GT(s, 0);
    EXPECT_EQ(res[s - 2], kRaya);
    const std::vector<std::string> seccion(res.begin() + s, res.begin() + s + 10);
    EXPECT_EQ(seccion,
              (std::vector<std::string>{"     <1235>:", "   ", "     <1251>:", "",
                                        "     <1208> 1 (s)      <1224> =    -0.5000000 Hartrees ( -13.605805 eV )",
                                        "     <1252>:", "        1.00000000", "   ", "   ", kRaya}));
    const int e = indice_linea(res, "     <1265>");
    ASSERT_GT(e, 0);
    EXPECT_EQ(res[e + 2], blancos(30) + "       -0.5000  Hartrees");
    EXPECT_EQ(res[e + 3], blancos(30) + "      -13.6058  eV");
    EXPECT_EQ(res[e + 4], blancos(30) + "     -313.75    Kcal/mol");
    EXPECT_EQ(res[e + 5], "   ");
    EXPECT_EQ(res[e + 6], "     <1266>");
    // All print flags 0: from the basis list straight to the separator before 1257.
    const int base = indice_linea(res, "      1 :     S         R(r)=  .2000000E+01exp( - 1.00000 r )");
    ASSERT_GT(base, 0);
    EXPECT_EQ(res[base + 2], kRaya);
    EXPECT_EQ(res[base + 4], "     <1257>:");
    EXPECT_EQ(res.back(), " " + std::string(39, '<') + std::string(39, '>'));
}

TEST_F(ZelvarTest, informeDeDosElectronesP) {
    const auto res = correr(prueba::dos_p());
    EXPECT_TRUE(contiene_linea(res, "     H( 1, 1)=    -1.12500     H( 2, 2)=    -1.12500"));
    // The open entry line takes the first of the two following blank lines.
    const int j = indice_linea(res, "     J( 1, 2)=   0.5238281   ");
    ASSERT_GT(j, 0);
    EXPECT_EQ(res[j + 1], "   ");
    EXPECT_EQ(res[j + 2], "     <1253>");
    EXPECT_GT(indice_linea(res, "     K( 1, 2)=   0.0316406   "), 0);
    EXPECT_TRUE(contiene_linea(res, "     <1208> 1 (p)      <1224> =    -0.6328125 Hartrees ( -17.219847 eV )"));
    EXPECT_TRUE(contiene_linea(res, "     <1208> 2 (p)      <1224> =    -0.6328125 Hartrees ( -17.219847 eV )"));
    const struct {
        int clave;
        const char *h, *ev, *kcal;
    } bloques[] = {{1265, "-1.7578", "-47.8329", "-1103.04"},
                   {1266, "-1.7262", "-46.9719", "-1083.19"},
                   {1267, "-0.0316", "-0.8610", "-19.85"}};
    for (const auto& b : bloques) {
        const int k = indice_linea(res, "     <" + std::to_string(b.clave) + ">");
        ASSERT_GT(k, 0);
        EXPECT_EQ(res[k + 2], blancos(30) + blancos(14 - static_cast<int>(std::strlen(b.h))) + b.h + "  Hartrees");
        EXPECT_EQ(res[k + 3], blancos(30) + blancos(14 - static_cast<int>(std::strlen(b.ev))) + b.ev + "  eV");
        EXPECT_EQ(res[k + 4],
                  blancos(30) + blancos(12 - static_cast<int>(std::strlen(b.kcal))) + b.kcal + "    Kcal/mol");
    }
}

TEST_F(ZelvarTest, informeDeHelioConListaBielectronica) {
    Entrada e = prueba::helio("1.6875");
    e.impresion = ::quorvex::prueba::linea_opciones({OpcionImpresion::bielectronicas});
    const auto res = correr(e);
    const int l = indice_linea(res, "      1 1 1 1 = 1.0546875    ");
    ASSERT_GT(l, 0);
    EXPECT_EQ(res[l + 1], kRaya);
    EXPECT_TRUE(contiene_linea(res, "     J( 1, 1)=   1.0546875   "));
    // The beta part of the orbital section: an empty line, then its heading.
    const int beta = indice_linea(res, "     <1253>:", indice_linea(res, "     <1235>:"));
    ASSERT_GT(beta, 0);
    EXPECT_EQ(res[beta - 1], "");
    EXPECT_EQ(res[beta - 2], "   ");
    const int e0 = indice_linea(res, "     <1267>");
    EXPECT_EQ(res[e0 + 2], blancos(30) + "        0.0000  Hartrees");
}

// Each orbital on the first two functions and on one more of its own, so that the orbitals
// of a spin are independent.
Entrada orbitales(int alfa, int beta) {
    Entrada e;
    e.z = " 9 ";
    const int ranuras[] = {1, 2, 6, 15, 24};
    const auto propia = [](int k) {
        std::string t;
        for (int j = 0; j < 5; ++j) t += j == k ? "  1" : "  0";
        return t;
    };
    for (int k = 0; k < alfa; ++k) {
        e.alfa[ranuras[k] - 1] = 1;
        e.filas_alfa.push_back(std::to_string(1 + k) + "  " + std::to_string(0.5 - 0.3 * k) + propia(k));
    }
    for (int k = 0; k < beta; ++k) {
        e.beta[ranuras[k] - 1] = 1;
        e.filas_beta.push_back(std::to_string(2 + k) + "  " + std::to_string(0.25 * k - 0.5) + propia(k));
    }
    e.base = {"0  6  0", "1  1.5  0", "0  3  0", "1  2  0", "2  1.2  0", "1  0.7  0", "2  0.5  0"};
    return e;
}

// `n` electrons as Entrada::ocupa places them, each orbital of a spin on its own s function,
// their exponents four times apart.
void ocupa_independientes(Entrada& e, int n) {
    e.ocupa(n);
    const std::size_t alfa = e.filas_alfa.size();
    e.base.clear();
    for (std::size_t j = 0; j < alfa; ++j)
        e.base.push_back("0  " + std::to_string(0.5 * std::pow(4.0, static_cast<double>(j))) + "  0");
    const auto fila = [&](std::size_t k) {
        std::string t;
        for (std::size_t j = 0; j < alfa; ++j) t += j == k ? " 1" : " 0";
        return t;
    };
    for (std::size_t k = 0; k < e.filas_alfa.size(); ++k) e.filas_alfa[k] = fila(k);
    for (std::size_t k = 0; k < e.filas_beta.size(); ++k) e.filas_beta[k] = fila(k);
}

std::vector<std::string> etiquetas(const std::string& linea, char letra) {
    std::vector<std::string> r;
    const std::string buscar = std::string(1, letra) + "(";
    for (std::size_t p = linea.find(buscar); p != std::string::npos; p = linea.find(buscar, p + 1))
        r.push_back(linea.substr(p, 7));
    return r;
}

using Etiquetas = std::vector<std::string>;

TEST_F(ZelvarTest, reglasDeLasListas) {
    // Rule B: 2 -> one line of 2; 3 -> one of 3; 4 -> 3 and 1, closed by the blank line.
    for (int n : {2, 3, 4}) {
        const auto res = correr(orbitales(n, 0));
        const int h = indice_linea(res, "     <1251>:") + 2;
        EXPECT_EQ(etiquetas(res[h], 'H').size(), static_cast<std::size_t>(std::min(n, 3))) << n;
        if (n == 4) {
            EXPECT_EQ(etiquetas(res[h + 1], 'H'), Etiquetas{"H( 4, 4"});
            EXPECT_EQ(res[h + 1].substr(res[h + 1].size() - 3), "   ");
        }
    }
    // Rule C: 3 orbitals -> J(1,2) J(1,3) / J(2,3); 4 -> three lines.
    auto res = correr(orbitales(3, 0));
    int j = indice_linea(res, "     <1251>", indice_linea(res, "     <1258>")) + 2;
    EXPECT_EQ(etiquetas(res[j], 'J'), (Etiquetas{"J( 1, 2", "J( 1, 3"}));
    EXPECT_EQ(etiquetas(res[j + 1], 'J'), (Etiquetas{"J( 2, 3"}));
    EXPECT_EQ(res[j + 2], "   ");
    res = correr(orbitales(4, 0));
    j = indice_linea(res, "     <1251>", indice_linea(res, "     <1258>")) + 2;
    EXPECT_EQ(etiquetas(res[j + 1], 'J'), (Etiquetas{"J( 2, 3", "J( 1, 4"}));
    EXPECT_EQ(etiquetas(res[j + 2], 'J'), (Etiquetas{"J( 2, 4", "J( 3, 4"}));
    // Rule D, every beta orbital visited for each alpha orbital.
    res = correr(orbitales(3, 2));
    const int ab = indice_linea(res, "     <1259>") + 2;
    EXPECT_EQ(etiquetas(res[ab], 'J'), (Etiquetas{"J( 1, 1", "J( 1, 2", "J( 2, 1"}));
    EXPECT_EQ(etiquetas(res[ab + 1], 'J'), (Etiquetas{"J( 2, 2", "J( 3, 1", "J( 3, 2"}));
}

TEST_F(ZelvarTest, etiquetasDeOrbitalesYMomentos) {
    Entrada e;
    e.z = " 9 ";
    for (int s : {1, 3, 4, 5, 10}) e.alfa[s - 1] = 1;  // 1s, 2py, 2px, 2pz, 3dxy
    e.base = {"0  6  0", "1  2  1", "1  2  2", "1  2  3", "2  1  4"};
    e.filas_alfa = {"1 0 0 0 0", "0 1 0 0 0", "0 0 1 0 0", "0 0 0 1 0", "0 0 0 0 1"};
    e.impresion = ::quorvex::prueba::linea_opciones({OpcionImpresion::momentos});
    const auto res = correr(e);
    std::string tipos;
    for (const auto& l : res)
        if (l.rfind("     <1208>", 0) == 0) tipos += l.substr(14, 3);
    EXPECT_EQ(tipos, "(s)(p)(p)(p)(d)");
    const int x = indice_linea(res, "     <1282> (  5 x  5):");
    ASSERT_GT(x, 0);
    EXPECT_EQ(res[x - 2], kRaya);
    const int y = indice_linea(res, "     <1283> (  5 x  5):");
    EXPECT_EQ(res[y - 1], "   ");
    EXPECT_EQ(res[indice_linea(res, "     <1284> (  5 x  5):") - 1], "   ");
}

// An orbital over functions of two angular codes: each code's radial part counts on its
// own, so the distribution holds one electron; one code as before.
TEST_F(ZelvarTest, distribucionRadialDeOrbitalesConVariosCodigos) {
    for (const prueba::CasoRadial& c : prueba::casos_radiales()) {
        SCOPED_TRACE(c.nombre);
        correr(c.entrada);
        prueba::comprueba_analisis(c, d());
    }
}

TEST_F(ZelvarTest, bloqueRadialEnBohrTambienEnAngstrom) {
    Entrada e = prueba::hidrogeno();
    e.unidades = "Angs";
    const auto res = correr(e);
    EXPECT_TRUE(contiene_linea(res, "           r(Bohr)      <1217>       <1218>"));
    EXPECT_TRUE(contiene_linea(res, "            1.000       <1220>      0.541"));
    EXPECT_TRUE(contiene_linea(res, "   r(Bohr)         1.335    1.553    1.808    2.138    2.660    3.148    4.203"));
    const int r = indice_linea(res, "     <1216>:");
    EXPECT_EQ(res[r - 1], "   ");
    EXPECT_EQ(res[r - 2], kRaya);
}

// ---------------------------------------------------------------- drawing data

TEST_F(ZelvarTest, dibSoloParaTareasDeDibujo) {
    Entrada e = prueba::hidrogeno();
    e.tarea = "DIBUJAR DISTRIBUCION RADIAL";
    correr(e);
    const auto dib = lineas("Dib");
    ASSERT_EQ(dib.size(), 10u);
    EXPECT_EQ(dib[0], "<1206> Hidrogeno (PAO)");
    EXPECT_EQ(dib[1], "PAO");
    EXPECT_EQ(dib[4], "Bohr");
    EXPECT_EQ(dib[6], "      2.0000000,      1.0000000,      0.0000000");
    EXPECT_EQ(dib[8], "      2.0000000");
    EXPECT_EQ(std::stoi(dib[2]), 5);
    EXPECT_EQ(std::stoi(dib[3]), 0);
    EXPECT_EQ(std::stoi(dib[5]), 1);
    EXPECT_EQ(std::stoi(dib[7]), 1);
    EXPECT_EQ(std::stoi(dib[9]), 0);

    // Codes 1 and 2 leave an existing Dib byte for byte.
    prueba::escribir_archivo("Dib", "anterior\r\n");
    for (const char* alcance : {"ATOMO COMPLETO", "ORBITAL 1s"}) {
        Entrada c = prueba::hidrogeno();
        c.alcance = alcance;
        correr(c);
        EXPECT_EQ(prueba::leer_archivo("Dib"), "anterior\r\n") << alcance;
    }
    // Code 3 writes it, in bohr for an input in angstrom.
    Entrada f = prueba::dos_p();
    f.tarea = "DIBUJAR FUNCION RADIAL";
    f.alcance = "ORBITAL 2p";
    f.unidades = "Angs";
    correr(f);
    const auto p = lineas("Dib");
    EXPECT_EQ(p[4], "Bohr");
    EXPECT_EQ(p[9], "      3.1819805,      0.0000000");
    EXPECT_EQ(p[10], "      0.0000000,      3.1819805");
}

TEST_F(ZelvarTest, titulosDelDib) {
    struct Caso {
        std::string z, carga, titulo;
    };
    for (const Caso& c :
         {Caso{" 3 ", " 1 ", "<1207>(+1)    Abcdefghi (PAO)"}, Caso{" 1 ", "-1 ", "<1207>(-1)    Hidrogeno (PAO)"},
          Caso{" 3 ", "-10", "<1207>(-10)    Abcdefghi (PAO)"}, Caso{" 5 ", " 0 ", "<1206> <1004>    (PAO)"}}) {
        Entrada e = prueba::hidrogeno();
        e.tarea = "DIBUJAR DISTRIBUCION RADIAL";
        e.z = c.z;
        e.carga = c.carga;
        ocupa_independientes(e, std::stoi(c.z) - std::stoi(c.carga));
        correr(e);
        EXPECT_EQ(lineas("Dib")[0], c.titulo);
    }
}

// ---------------------------------------------------------------- failures

// The rows of one spin are orthonormalised together, so they must be independent: rows that
// are dependent or nearly so (within kUmbralDependencia) are refused, naming them, where a
// wrong energy was printed (Be with (1, 0.1) and (2, 0.2): no electron pair in 2s at all).
// Independent rows give the energy of their span, whatever their size: rows of norm 1e-10
// passed MATINVR's floor of 1e-8 and came out not orthonormal; a row of 1e-300 has a norm
// that no double holds, and is refused as too small, not as too large.
TEST_F(ZelvarTest, filasDependientesOPequenas) {
    correr(berilio("1  0", "0  1"));
    const double e_plano = d().energia_total;
    ASSERT_LT(e_plano, -14.0);
    struct Caso {
        const char* fila1;
        const char* fila2;
        const char* nota;  // nullptr: accepted, with the span's energy
    } casos[] = {
        {"1  0.1", "2  0.2", "los orbitales 1s, 2s (<1251>) son linealmente dependientes o casi"},
        {"1  0", "1  1e-4", "los orbitales 1s, 2s (<1251>) son linealmente dependientes o casi"},
        {"0  1", "1  0", nullptr},
        {"1  0", "1  0.3", nullptr},
        {"1e-5  0", "0  1e-5", nullptr},
        {"1e-150  0", "0  1", nullptr},
        {"1e150  0", "0  1", nullptr},
        {"1e-300  0", "0  1", "los coeficientes del orbital 1s (<1251>) son tan pequenos"},
        {"1  0", "0  1e-160", "los coeficientes del orbital 2s (<1251>) son tan pequenos"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(std::string(c.fila1) + " / " + c.fila2);
        const auto res = correr(berilio(c.fila1, c.fila2));
        if (c.nota) {
            EXPECT_NE(res.back().find(c.nota), std::string::npos) << res.back();
            continue;
        }
        EXPECT_EQ(res.back().find("***"), std::string::npos) << res.back();
        cerca(d().energia_total, e_plano, 1e-9);
    }
}

// The working storage of a run, measured in a child process, against the estimate the engine
// refuses by: all-s and mixed bases of growing size (processor time is not refused beforehand).
TEST_F(ZelvarTest, memoriaDeLaCorridaDentroDeLoEstimado) {
    const prueba::CasoMemoria casos[] = {
        {"s 70", {70}, 5, false},
        {"s, p, d 100", {28, 12, 12, 12, 8, 7, 7, 7, 7}, 14, false},
        {"s 200", {200}, 1, true},
        {"s 150, p 30 x 3", {150, 30, 30, 30}, 8, true},
    };
    for (const auto& c : casos) prueba::comprueba_memoria(motor, c);
}

TEST_F(ZelvarTest, fallosDejanNotaYLaSiguienteCorridaVa) {
    Entrada codigo = prueba::hidrogeno();
    codigo.base = {"0  1  9"};
    const std::vector<std::string> helio = prueba::helio("1.6875").registros();
    const std::string pocas = prueba::textoDat(prueba::quitaRegistro(helio, 14));       // fewer rows than flags
    const std::string cortado = prueba::textoDat({helio.begin(), helio.begin() + 13});  // cut after the alpha row
    for (const std::string& dat : {codigo.texto(), pocas, cortado, std::string()}) {
        std::filesystem::remove("Res");
        if (dat.empty())
            std::filesystem::remove("Dat");
        else
            prueba::escribir_archivo("Dat", dat);
        correr_dat();
        const auto res = lineas("Res");
        ASSERT_FALSE(res.empty());
        EXPECT_EQ(res.back().rfind(" *** ", 0), 0u) << res.back();
        correr(prueba::hidrogeno());
        cerca(d().energia_total, -0.5);
    }
}

TEST_F(ZelvarTest, corridasSeguidasConOtrosTamanos) {
    for (int n : {5, 2, 10}) {
        correr(n == 2 ? prueba::dos_p() : prueba::helio_ampliado(n));
        EXPECT_EQ(d().num_funciones, n);
        cerca(d().energia_total, n == 2 ? -1.7578125 : -2.84765625);
    }
}

}  // namespace
}  // namespace quorvex::motor::producto
