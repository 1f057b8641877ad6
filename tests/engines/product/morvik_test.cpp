// The simple-product engine run by run: input and header, basis order, energies against
// closed forms, report layout, radial analysis, drawing data and failures.

#include <algorithm>
#include <cmath>
#include <filesystem>

#include <gtest/gtest.h>

#include "comun.h"
#include "morvik.h"
#include "opciones_prueba.h"
#include "prueba_producto.h"

namespace quorvex::motor::producto {
namespace {

using intercambio::OpcionImpresion;
using prueba::blancos;
using prueba::contiene_linea;
using prueba::Entrada;
using prueba::indice_linea;
using prueba::lineas;

// Runs the engine on small atoms whose answers can be worked out by hand, then checks the report
// lines, the drawing lines and the numbers left in the engine's data. A test builds or edits an
// Entrada, correr runs it and hands back the report, and d() then gives the results of that latest
// run. Tests that need a malformed input write Dat themselves and call correr_dat instead. The
// engine outlives a single run, so the order of runs inside a test matters wherever carried-over
// state is checked.
class MorvikTest : public prueba::PruebaMotor<MotorMorvik> {};

// The length test must come first: with a shorter s the unsigned subtraction would wrap round and
// compare would throw.
bool termina_con(const std::string& s, const std::string& fin) {
    return s.size() >= fin.size() && s.compare(s.size() - fin.size(), fin.size(), fin) == 0;
}

// The tolerance is relative above magnitude 1 and absolute below it: an expected -2.75 allows
// 2.75e-10, while an expected 0.1 still allows 1e-10. Expected values near zero therefore need no
// special case.
void cerca(double obtenido, double esperado, double relativo = 1e-10) {
    EXPECT_NEAR(obtenido, esperado, relativo * std::max(1.0, std::abs(esperado)));
}

// ---------------------------------------------------------------- input and header

TEST_F(MorvikTest, cabeceraDeHidrogeno) {
    const auto res = correr(prueba::hidrogeno());
    // Stops the test here, since the fixed indices below reach res[14] and would read past the end
    // of a short report.
    ASSERT_GE(res.size(), 15u);
    EXPECT_EQ(res[0], "   ");
    // 31 + 14 + 33 characters make 78, the same width as the dashed rules and the closing line.
    EXPECT_EQ(res[1], " " + std::string(31, '>') + " QUORVEX V2.0 " + std::string(33, '<'));
    EXPECT_EQ(res[2], " " + std::string(78, '-'));
    EXPECT_EQ(res[4], "     <1206>: Hidrogeno");
    EXPECT_EQ(res[6], "     <1200>: <1263>");
    EXPECT_EQ(res[7], "     <1202>: U.A. (1 Bohr = 0.529E-10 m)");
    EXPECT_EQ(res[8], "     <1203>:   1");
    EXPECT_EQ(res[9], "     <1204>:   0");
    EXPECT_EQ(res[11], "     <1205>");
    EXPECT_EQ(res[12], "      1s(1)");
    EXPECT_EQ(res[14], " " + std::string(78, '-'));
    EXPECT_EQ(res.back(), " " + std::string(39, '<') + std::string(39, '>'));
}

TEST_F(MorvikTest, camposNumericosDeLaCabecera) {
    struct Caso {
        std::string z, carga;
        int z_esperado, carga_esperada;
    };
    // Blanks may stand on either side of a number and the sign belongs to the field. Electrons are
    // Z minus charge, so 6 with -1 gives 7, and 26 with -10 gives 36.
    for (const Caso& c : {Caso{" 26", " 0 ", 26, 0}, Caso{" 6 ", "-1 ", 6, -1}, Caso{" 26", " 10", 26, 10},
                          Caso{" 26", "-10", 26, -10}}) {
        Entrada e = prueba::hidrogeno();
        e.z = c.z;
        e.carga = c.carga;
        correr(e);
        EXPECT_EQ(d().carga_nuclear, c.z_esperado) << c.z;
        EXPECT_EQ(d().carga_neta, c.carga_esperada) << c.carga;
        EXPECT_EQ(d().num_electrones, c.z_esperado - c.carga_esperada);
    }
}

// One engine goes through all these runs in order, because the last part checks that the task code
// and subshell kept from an earlier good run survive a refused one.
TEST_F(MorvikTest, codigoDeTareaYSubcapaEnSecuencia) {
    Entrada e = prueba::hidrogeno();
    e.unidades = "Angs";
    auto res = correr(e);
    EXPECT_EQ(motor.arrastre.codigo_tarea, 1);
    EXPECT_EQ(res[4], "     <1206>: Hidrogeno");
    EXPECT_EQ(res[7], "     <1202>: Angstrom (1 A. = 1.E-10 m)");

    // Two electrons on Z = 1 need charge -1, and the ion switches the heading from 1206 to 1207.
    e.ocupa(2);
    e.carga = "-1 ";
    EXPECT_EQ(correr(e)[4], "     <1207>: Hidrogeno");

    // Only the scope changes here, yet the task code moves from 1 to 2, so the code depends on the
    // scope as well as the task. Subshell 6 is 3d, counting 1s, 2s, 2p, 3s, 3p, 3d.
    e.alcance = "ORBITAL 3d";
    res = correr(e);
    EXPECT_EQ(motor.arrastre.codigo_tarea, 2);
    EXPECT_EQ(motor.arrastre.subcapa, 6);
    EXPECT_TRUE(termina_con(res[4], "<1208>: 3d")) << res[4];

    // The one-subshell line uses 1206 also for an ion.
    e.z = " 2 ";
    e.carga = " 1 ";
    e.ocupa(1);
    EXPECT_EQ(correr(e)[4], "     <1206>: Helio       <1208>: 3d");

    // A task, or a subshell label, outside the table is refused on every call; the saved
    // code and subshell stay as the last sound run left them.
    for (const auto& [tarea, alcance] :
         {std::pair{"XYZ", "ORBITAL 3d"}, std::pair{"DIBUJAR FUNCION ANGULAR", "ORBITAL 2P"},
          std::pair{"DIBUJAR FUNCION RADIAL", "ATOMO COMPLETO"}}) {
        // The three pairs fail in different ways: an unknown task, a label with a capital P where
        // the table has lower case, and a radial drawing asked for the whole atom, which has no
        // subshell to draw.
        e.tarea = tarea;
        e.alcance = alcance;
        res = correr(e);
        // A refused run writes just the opening blank line and the note, with no header.
        EXPECT_EQ(res.size(), 2u) << tarea;
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_EQ(res.back().rfind(" *** Dat, registro", 0), 0u) << res.back();
        EXPECT_EQ(motor.arrastre.codigo_tarea, 2);
        EXPECT_EQ(motor.arrastre.subcapa, 6);
    }
}

// With no earlier run to keep a value from, the task code stays at 0. The note quotes ten
// characters of the scope, which is why ATOMO COMPLETO ends at COMP.
TEST_F(MorvikTest, primeraCorridaSinTareaConocidaSeRechaza) {
    Entrada e = prueba::hidrogeno();
    e.tarea = "XYZ";
    const auto res = correr(e);
    EXPECT_EQ(motor.arrastre.codigo_tarea, 0);
    EXPECT_EQ(res, (std::vector<std::string>{
                       "   ", " *** Dat, registros 6 y 7: tarea desconocida (\"XYZ\", \"ATOMO COMP\")"}));
}

// The saved name has ten characters and the report prints nine. Helio has room for the star in
// both, Hidrogeno keeps it only in the saved name, and a ten-letter name has no room for it at
// all.
TEST_F(MorvikTest, nombreExcitado) {
    struct Caso {
        std::string z, linea, guardado;
    };
    for (const Caso& c :
         {Caso{" 2 ", "     <1206>: Helio*   ", "Helio*    "}, Caso{" 1 ", "     <1206>: Hidrogeno", "Hidrogeno*"},
          Caso{" 3 ", "     <1206>: Abcdefghi", "Abcdefghij"}}) {
        // A fresh engine for each case keeps names and state of one case out of the next.
        MotorMorvik nuevo;
        Entrada e = prueba::hidrogeno();
        e.z = c.z;
        e.ocupa(std::stoi(c.z));
        // Record 5 carries the excited-state flag, and replacing it is what asks for the star.
        e.reemplazos = {{5, " 1"}};
        e.escribir();
        ejecutar_motor([&] { nuevo.ejecutar(); });
        EXPECT_EQ(lineas("Res")[4], c.linea);
        EXPECT_EQ(nuevo.datos.nombre_elemento, c.guardado);
    }
}

TEST_F(MorvikTest, configuracionYLecturaDeListas) {
    Entrada e;
    e.z = " 6 ";
    // Slots count from 1 while the arrays start at 0, hence s - 1. The two 2p electrons lie in
    // different slots and different spins, yet the configuration line must add them up as 2p(2).
    for (int s : {1, 2, 3}) e.alfa[s - 1] = 1;  // 1s 2s 2py
    for (int s : {1, 2, 4}) e.beta[s - 1] = 1;  // 1s 2s 2px
    e.base = {"0  5.7  0", "1  1.6  0", "1  1.6  1", "1  1.6  2"};
    e.filas_alfa = {"1 0 0 0", "0 1 0 0", "0 0 1 0"};
    e.filas_beta = {"1 0 0 0", "0 1 0 0", "0 0 0 1"};
    e.impresion = ::quorvex::prueba::linea_opciones({OpcionImpresion::solapamiento, OpcionImpresion::scf});
    const std::string texto = e.texto();
    EXPECT_EQ(correr(e)[12], "      1s(2) 2s(2) 2p(2)");
    EXPECT_EQ(d().opciones_impresion[0], 1);
    EXPECT_EQ(d().opciones_impresion[5], 0);

    // 27 flags over two lines.
    Entrada partida = prueba::hidrogeno();
    // A second alpha orbital over the single basis function makes the flag record start with two
    // ones, so the split record still carries data that num_alfa can confirm.
    partida.alfa[1] = 1;
    partida.filas_alfa = {"1", "1"};
    std::string dat = partida.texto();
    auto ceros = [](int n) {
        std::string s;
        for (int k = 0; k < n; ++k) s += " 0";
        return s;
    };
    // Two ones and 25 zeros make the 27 flags as the input writer puts them on one line.
    const std::string banderas = " 1 1" + ceros(25) + " \r\n";
    // Without this check a changed record layout would pass npos to replace, which throws instead
    // of giving a clear failure.
    ASSERT_NE(dat.find(banderas), std::string::npos);
    // The first line now holds 2 + 11 = 13 flags and the second 14. If the reader stopped at the
    // line end, the records that follow would be read out of step.
    dat.replace(dat.find(banderas), banderas.size(), " 1 1" + ceros(11) + "\r\n" + ceros(14) + " \r\n");
    prueba::escribir_archivo("Dat", dat);
    correr_dat();
    EXPECT_EQ(d().num_alfa, 2);
    EXPECT_EQ(d().num_funciones, 1);
    // The closing line, and not a note, shows that the run got to its end after the split record.
    EXPECT_EQ(lineas("Res").back(), " " + std::string(39, '<') + std::string(39, '>'));
}

// ---------------------------------------------------------------- basis order

TEST_F(MorvikTest, ordenacionPorIntercambioYFilasQueLaSiguen) {
    Entrada e = prueba::hidrogeno();
    // Codes 1, 1, 0 are sorted by exchange: the third function swaps with the first, giving 3, 2,
    // 1. A stable sort would give 3, 1, 2, so this case tells the two apart.
    e.base = {"1.0  1.0  1", "1.0  2.0  1", "1.0  3.0  0"};
    e.filas_alfa = {"0.1  0.2  0.3"};
    correr(e);
    EXPECT_EQ(d().funcion_sto[1].alfa, 3.0);
    EXPECT_EQ(d().funcion_sto[2].alfa, 2.0);
    EXPECT_EQ(d().funcion_sto[3].alfa, 1.0);
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(d().funcion_sto[j].indice, 4 - j);
    // The coefficients must move with their functions, turning 0.1, 0.2, 0.3 into 0.3, 0.2, 0.1.
    // Ratios are compared because normalisation rescales the whole row.
    cerca(d().coef_alfa(1, 1) / d().coef_alfa(3, 1), 3.0);
    cerca(d().coef_alfa(2, 1) / d().coef_alfa(3, 1), 2.0);

    // Here the exchange touches only places 2 and 3, and the input index records it as 1, 3, 2.
    e.base = {"0  1  0", "1  1  1", "0  2  0"};
    correr(e);
    EXPECT_EQ(d().funcion_sto[1].indice, 1);
    EXPECT_EQ(d().funcion_sto[2].indice, 3);
    EXPECT_EQ(d().funcion_sto[3].indice, 2);

    // A basis already in code order must stay as it is.
    e.base = {"0  1  0", "0  2  0", "1  1  1"};
    correr(e);
    for (int j = 1; j <= 3; ++j) EXPECT_EQ(d().funcion_sto[j].indice, j);
}

TEST_F(MorvikTest, columnasAgrupadasPorCodigoDeLaRanura) {
    // Slots 1s, 2s, 2py, 3s; basis functions chosen so that each orbital is one function.
    Entrada e;
    e.z = " 4 ";
    for (int s : {1, 2, 3, 6}) e.alfa[s - 1] = 1;
    e.base = {"0  3  0", "1  1  0", "2  1  0", "1  1  1"};
    // Rows come in slot order 1s, 2s, 2py, 3s. The 2py row picks the fourth function and the 3s
    // row the third, so the matrix is diagonal only once the p column has moved behind all the s
    // columns.
    e.filas_alfa = {"1 0 0 0", "0 1 0 0", "0 0 0 1", "0 0 1 0"};
    const auto res = correr(e);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) EXPECT_EQ(d().coef_alfa(j, i) != 0, i == j) << j << "," << i;
    int s = 0, p = 0;
    // The printed orbital number follows the grouped order too: the p orbital is third in the
    // input but must appear as number 4.
    for (const auto& l : res) {
        if (l.find("<1208>") != std::string::npos && l.find("(s)") != std::string::npos) ++s;
        if (l.find("<1208>") != std::string::npos && l.find("(p)") != std::string::npos) {
            ++p;
            EXPECT_NE(l.find("<1208> 4 (p)"), std::string::npos) << l;
        }
    }
    EXPECT_EQ(s, 3);
    EXPECT_EQ(p, 1);

    // Slots 2py, 2px, 3py give 2py, 3py, 2px.
    Entrada q;
    // Both functions and columns are regrouped here. Functions 2 and 3 change places, and so do
    // the 2px and 3py columns, which brings the matrix back to the diagonal.
    q.z = " 5 ";
    for (int k : {3, 4, 7}) q.alfa[k - 1] = 1;
    q.base = {"1  1  1", "1  1  2", "2  1  1"};
    q.filas_alfa = {"1 0 0", "0 1 0", "0 0 1"};
    correr(q);
    for (int i = 1; i <= 3; ++i)
        for (int j = 1; j <= 3; ++j) EXPECT_EQ(d().coef_alfa(j, i) != 0, i == j) << j << "," << i;
}

// ---------------------------------------------------------------- energies

struct CasoEnergia {
    const char* nombre;
    Entrada entrada;
    double energia, h, j, epsilon, tolerancia;
};

// Uses the same coefficient row for both spins, giving a closed shell over two s functions of
// different exponent.
Entrada helio_dz(const std::string& fila) {
    Entrada e = prueba::helio("2.91093");
    e.base = {"0  2.91093  0", "0  1.45363  0"};
    e.filas_alfa = e.filas_beta = {fila};
    return e;
}

TEST_F(MorvikTest, energiasFrenteAFormasCerradas) {
    Entrada serie = prueba::helio("1.2");
    serie.base = {"2.7  1.2  0"};
    const CasoEnergia casos[] = {
        {"H", prueba::hidrogeno(), -0.5, -0.5, 0, -0.5, 1e-10},
        {"He 27/16", prueba::helio("1.6875"), -2.84765625, -1.951171875, 1.0546875, -0.896484375, 1e-10},
        {"He 2", prueba::helio("2"), -2.75, -2, 1.25, -0.75, 1e-10},
        {"He serie", serie, -0.814112064028, -0.536148648649, 0.258185233269, NAN, 1e-8},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        correr(c.entrada);
        cerca(d().energia_total, c.energia, c.tolerancia);
        cerca(d().energia_monoelectronica_alfa[0], c.h, c.tolerancia);
        if (d().num_beta > 0) cerca(d().coulomb_alfa_beta(1, 1), c.j, c.tolerancia);
        if (!std::isnan(c.epsilon)) cerca(d().energia_orbital_alfa[0], c.epsilon, c.tolerancia);
    }

    // The energy follows the coefficients as given, with no optimisation: the same two functions
    // give -2.8617 with this row and -2.6056 with equal weights.
    correr(helio_dz("0.1806871685  0.8437847245"));
    cerca(d().energia_total, -2.86167259775);
    cerca(d().energia_orbital_alfa[0], -0.917935386589);
    correr(helio_dz("1  1"));
    cerca(d().energia_total, -2.60557686180);
}

TEST_F(MorvikTest, dosElectronesP) {
    // (2py 2py | 2px 2px) = (93/256 - (2/25)(45/256)) zeta for functions of codes 1 and 2.
    correr(prueba::dos_p());
    // With exponent 1.5 the formula above gives 0.34921875 × 1.5 = 0.523828125. The total is 2 ×
    // -1.125 + 0.523828125 = -1.726171875, with no exchange term although both electrons are
    // alpha.
    cerca(d().energia_monoelectronica_alfa[0], -1.125);
    cerca(d().energia_monoelectronica_alfa[1], -1.125);
    cerca(d().coulomb_alfa[1], 0.523828125);
    // The array is a packed triangle: places 0, 1, 2 hold pairs (1,1), (1,2), (2,2). The diagonal
    // must stay zero, since an electron does not repel itself.
    EXPECT_EQ(d().coulomb_alfa[0], 0.0);
    EXPECT_EQ(d().coulomb_alfa[2], 0.0);
    cerca(d().energia_total, -1.726171875);
    cerca(d().energia_orbital_alfa[0], -0.601171875);
}

// Normalisation divides by the length and keeps the sign, so -3 becomes -1. The energy is the same
// because the coefficients enter it in pairs.
TEST_F(MorvikTest, escalaDeUnOrbital) {
    Entrada e = prueba::helio("1.6875");
    e.filas_alfa = {"-3"};
    correr(e);
    cerca(d().energia_total, -2.84765625);
    EXPECT_DOUBLE_EQ(d().coef_alfa(1, 1), -1.0);
}

TEST_F(MorvikTest, coulombContraidoIgualAlBucleLiteral) {
    correr(prueba::cinco_funciones());
    const DatosProducto& x = d();
    // Purely relative, unlike cerca, so small integrals are held to the same twelve digits as
    // large ones.
    auto rel = [](double a, double b) { EXPECT_NEAR(a, b, 1e-12 * std::abs(b)) << a << " " << b; };
    // Same-spin pairs start at a + 1 because the diagonal is not a repulsion. The alpha-beta loop
    // below runs over all pairs, since equal numbers there are still two different electrons.
    for (int a = 1; a <= 3; ++a)
        for (int a2 = a + 1; a2 <= 3; ++a2)
            rel(x.coulomb_alfa[INPQ_F(a, a2) - 1], prueba::suma_literal(x, x.coef_alfa, a, a, x.coef_alfa, a2, a2));
    rel(x.coulomb_beta[1], prueba::suma_literal(x, x.coef_beta, 1, 1, x.coef_beta, 2, 2));
    for (int a = 1; a <= 3; ++a)
        for (int b = 1; b <= 2; ++b)
            rel(x.coulomb_alfa_beta(a, b), prueba::suma_literal(x, x.coef_alfa, a, a, x.coef_beta, b, b));
}

// ---------------------------------------------------------------- report

TEST_F(MorvikTest, lineasDelInformeDeHidrogeno) {
    const auto res = correr(prueba::hidrogeno());
    EXPECT_TRUE(contiene_linea(res, "      1 :     S         R(r)=  .2000000E+01exp( - 1.00000 r )"));
    EXPECT_TRUE(contiene_linea(res, "     H( 1, 1)=    -0.50000"));
    // -0.5 Hartree times 27.21161 gives -13.605805 eV.
    const int orbital = indice_linea(res, "     <1208> 1 (s)      <1224> =    -0.5000000 Hartrees ( -13.605805 eV )");
    // The search gives -1 when the line is absent, so this guards the neighbouring indices used
    // next.
    ASSERT_GT(orbital, 0);
    EXPECT_EQ(res[orbital - 1], "");
    EXPECT_EQ(res[orbital + 1], "     <1252>:");
    EXPECT_EQ(res[orbital + 2], "        1.00000000");
    const int total = indice_linea(res, "     <1261> =     -0.5000000 Hartrees");
    ASSERT_GT(total, 0);
    EXPECT_EQ(res[total + 1], blancos(30) + " =      -13.6058 eV");
    EXPECT_EQ(res[total + 2], blancos(30) + " =     -313.75   Kcal/mol");
    // All print flags 0: from the basis list straight to the separator before 1257.
    const int base = indice_linea(res, "      1 :     S         R(r)=  .2000000E+01exp( - 1.00000 r )");
    EXPECT_EQ(res[base + 1], "   ");
    EXPECT_EQ(res[base + 2], " " + std::string(78, '-'));
    EXPECT_EQ(res[base + 3], "   ");
    EXPECT_EQ(res[base + 4], "     <1257>:");
}

TEST_F(MorvikTest, partesDePotenciaDeLaListaDeBase) {
    Entrada e = prueba::hidrogeno();
    e.base = {"0.5  1  0", "2  1  0", "1  1  0", "0  0.5  0"};
    e.filas_alfa = {"1  0  0  0"};
    const auto res = correr(e);
    EXPECT_TRUE(contiene_linea(res, "      1 :     S         R(r)=  .1632993E+01r^ 0.50  exp( - 1.00000 r )"));
    EXPECT_TRUE(contiene_linea(res, "      2 :     S         R(r)=  .4216370E+00r^2  exp( - 1.00000 r )"));
    EXPECT_TRUE(contiene_linea(res, "      3 :     S         R(r)=  .1154701E+01r  exp( - 1.00000 r )"));
    EXPECT_TRUE(contiene_linea(res, "      4 :     S         R(r)=  .7071068E+00exp( - 0.50000 r )"));
}

TEST_F(MorvikTest, totalesDeHelio) {
    const auto res = correr(prueba::helio("2"));
    const int total = indice_linea(res, "     <1261> =     -2.7500000 Hartrees");
    ASSERT_GT(total, 0);
    EXPECT_EQ(res[total + 1], blancos(30) + " =      -74.8319 eV");
    EXPECT_EQ(res[total + 2], blancos(30) + " =    -1725.65   Kcal/mol");
    // One alpha and one beta orbital: the only Coulomb entry is alpha-beta (1, 1).
    const int mixto = indice_linea(res, "     <1259>");
    ASSERT_GT(mixto, 0);
    EXPECT_EQ(res[mixto + 1], "");
    EXPECT_EQ(res[mixto + 2], "     J( 1, 1)=   1.2500000");
    EXPECT_EQ(res[mixto + 3], "   ");
}

struct CasoEv {
    double energia;
    const char* texto;
};

// An energy of -2 still prints six decimals, while anything lower falls to four. The field is ten
// wide and grows to eleven rather than overflow: -367.49 gives -9999.9946, which fits, and
// -367.495 gives -10000.1306, which does not.
TEST(CampoEv, anchoSegunLaEnergiaYElTexto) {
    const CasoEv casos[] = {
        {-2, "-54.423220"},        {-2.0000001, "  -54.4232"}, {-3, "  -81.6348"},  {-500.0000001, "-13605.8050"},
        {-600, "-16326.9660"},     {-400, "-10884.6440"},      {400, "10884.6440"}, {-367.49, "-9999.9946"},
        {-367.495, "-10000.1306"},
    };
    for (const auto& c : casos) EXPECT_EQ(campo_ev(c.energia), c.texto) << c.energia;
}

// Fills up to five s slots, 1s to 5s, which is all that ranuras holds. Each row has a different
// ratio of its two coefficients, so no two orbitals are the same after normalisation.
Entrada orbitales_s(int cuantos) {
    Entrada e;
    e.z = " 9 ";
    const int ranuras[] = {1, 2, 6, 15, 24};
    for (int k = 0; k < cuantos; ++k) {
        e.alfa[ranuras[k] - 1] = 1;
        e.filas_alfa.push_back(std::to_string(1 + k) + "  " + std::to_string(0.5 + 0.25 * k));
    }
    e.base = {"0  6  0", "1  1.5  0"};
    return e;
}

// Collects each label without its closing bracket: seven characters cover the letter, the opening
// bracket and two 2-wide indices.
std::vector<std::string> etiquetas(const std::string& linea, char letra) {
    std::vector<std::string> r;
    for (std::size_t p = linea.find(std::string(1, letra) + "("); p != std::string::npos;
         p = linea.find(std::string(1, letra) + "(", p + 1))
        r.push_back(linea.substr(p, 7));
    return r;
}

TEST_F(MorvikTest, tablasDeEntradasTresPorLinea) {
    auto res = correr(orbitales_s(4));
    int h = indice_linea(res, "     <1251>:");
    ASSERT_GT(h, 0);
    EXPECT_EQ(etiquetas(res[h + 2], 'H'), (std::vector<std::string>{"H( 1, 1", "H( 2, 2", "H( 3, 3"}));
    EXPECT_EQ(etiquetas(res[h + 3], 'H'), (std::vector<std::string>{"H( 4, 4"}));
    EXPECT_EQ(res[h + 4], "   ");
    // The search starts after the H table, whose heading uses the same key 1251.
    int j = indice_linea(res, "     <1251>", h + 1);
    ASSERT_GT(j, 0);
    // Pairs run with the second index slowest and leave out the diagonal. The six pairs of four
    // orbitals take three lines of two, not two lines of three.
    EXPECT_EQ(etiquetas(res[j + 2], 'J'), (std::vector<std::string>{"J( 1, 2", "J( 1, 3"}));
    EXPECT_EQ(etiquetas(res[j + 3], 'J'), (std::vector<std::string>{"J( 2, 3", "J( 1, 4"}));
    EXPECT_EQ(etiquetas(res[j + 4], 'J'), (std::vector<std::string>{"J( 2, 4", "J( 3, 4"}));
    EXPECT_EQ(res[j + 5], "   ");

    res = correr(orbitales_s(5));
    j = indice_linea(res, "     <1251>", indice_linea(res, "     <1258>"));
    ASSERT_GT(j, 0);
    // A fifth orbital does not start a new line: J( 1, 5 joins the third one, which had room for
    // another entry.
    EXPECT_EQ(etiquetas(res[j + 4], 'J'), (std::vector<std::string>{"J( 2, 4", "J( 3, 4", "J( 1, 5"}));
    EXPECT_EQ(etiquetas(res[j + 5], 'J'), (std::vector<std::string>{"J( 2, 5", "J( 3, 5", "J( 4, 5"}));
}

TEST_F(MorvikTest, matricesEnDosGruposYListaBielectronica) {
    Entrada e = orbitales_s(1);
    e.base.clear();
    std::string fila;
    // Seven functions are one more than a column group holds, which forces a second group. Only
    // the first has weight, so the row reads 1 0 0 0 0 0 0.
    for (int k = 1; k <= 7; ++k) {
        e.base.push_back("0  " + std::to_string(k) + "  0");
        fila += (k > 1 ? "  " : "") + std::to_string(k == 1);
    }
    e.filas_alfa = {fila};
    e.impresion = ::quorvex::prueba::linea_todas_opciones();
    const auto res = correr(e);
    for (int clave : {1244, 1245, 1280, 1281, 1282, 1283, 1284}) {
        const int t = indice_linea(res, "     <" + std::to_string(clave) + "> (  7 x  7):");
        ASSERT_GT(t, 0) << clave;
        EXPECT_EQ(res[t + 1], "");
        // Twelve blanks and a 7-wide column number make the 19 characters. Seven matrix rows
        // follow, so the blank line falls at t + 10 and the heading of column 7 at t + 11.
        EXPECT_EQ(res[t + 2].substr(0, 19), blancos(12) + "      1");
        EXPECT_EQ(res[t + 10], "");
        EXPECT_EQ(res[t + 11].substr(0, 19), blancos(12) + "      7");
    }
    const int lista = indice_linea(res, "     <1239>:");
    ASSERT_GT(lista, 0);
    // The first function has exponent 1, and its repulsion with itself is 5/8 of the exponent.
    EXPECT_EQ(res[lista + 2].substr(0, 26), "      1 1 1 1 = 0.6250000 ");
    // Three entries of 26 columns; the last one's trailing blank is not written.
    EXPECT_EQ(res[lista + 2].size(), 77u);

    // A print flag of 2 counts as 0.
    e.reemplazos = {{20, "2  0  0  0  0  2  0"}};
    const auto sin = correr(e);
    EXPECT_EQ(indice_linea(sin, "     <1244> (  7 x  7):"), -1);
    EXPECT_EQ(indice_linea(sin, "     <1239>:"), -1);
}

TEST_F(MorvikTest, tareasDistintasMismoCuerpo) {
    Entrada e = prueba::helio("1.6875");
    std::vector<std::string> cuerpos[3];
    int k = 0;
    for (const auto& [tarea, alcance] :
         {std::pair{"CALCULAR ENERGIA", "ATOMO COMPLETO"}, std::pair{"DIBUJAR FUNCION RADIAL", "ORBITAL 1s"},
          std::pair{"DIBUJAR DISTRIBUCION RADIAL", "ATOMO COMPLETO"}}) {
        e.tarea = tarea;
        e.alcance = alcance;
        const auto res = correr(e);
        // The first 15 lines are the header, which names the task and so may differ. Everything
        // after it must match, because the task does not change the calculation.
        cuerpos[k++].assign(res.begin() + 15, res.end());
    }
    EXPECT_EQ(cuerpos[0], cuerpos[1]);
    EXPECT_EQ(cuerpos[0], cuerpos[2]);
}

// ---------------------------------------------------------------- radial analysis

TEST_F(MorvikTest, analisisRadialDeHidrogeno) {
    Entrada e = prueba::hidrogeno();
    // The unit choice must not reach this table: the radii below are still in Bohr.
    e.unidades = "Angs";
    const auto res = correr(e);
    const auto& a = d().analisis;
    // The hydrogen distribution is 4r²exp(-2r), whose single maximum lies at r = 1 with value
    // 4exp(-2) = 0.541.
    EXPECT_NEAR(a.maximos[0].radio, 1.0, 1e-5);
    EXPECT_NEAR(a.maximos[0].valor, 4 * std::exp(-2.0), 1e-6);
    EXPECT_EQ(a.num_maximos, 1);
    EXPECT_EQ(a.num_minimos, 0);
    // Radii that enclose 50, 60, 70, 80, 90, 95 and 99 percent of the charge, from 1 - exp(-2r)(1
    // + 2r + 2r²).
    const double raices[] = {1.33703, 1.55269, 1.80778, 2.13951, 2.66116, 3.14790, 4.20297};
    // Spacing of 20000 points over 50 Bohr, about 0.0025. The engine reports a grid point and not
    // the exact root, so a radius may lie up to one step below but not above: 1.33703 comes out as
    // 1.335.
    const double h = 50.0 / 19999.0;
    for (int f = 0; f < 7; ++f) {
        EXPECT_LE(a.radios_carga[f], raices[f] + 1e-5);
        EXPECT_GE(a.radios_carga[f], raices[f] - h - 1e-5);
    }
    const int t = indice_linea(res, "           r(Bohr)      <1217>       <1218>");
    ASSERT_GT(t, 0);
    EXPECT_EQ(res[t - 2], "     <1216>:");
    EXPECT_EQ(res[t + 1], "          ---------   ----------  ---------");
    EXPECT_EQ(res[t + 2], "            1.000       <1220>      0.541");
    EXPECT_TRUE(contiene_linea(res, "   r(Bohr)         1.335    1.553    1.808    2.138    2.660    3.148    4.203"));
    EXPECT_TRUE(contiene_linea(res, "   Velect(u.a.)   -0.628   -0.570   -0.511   -0.447   -0.369   -0.315   -0.238"));
    // The total is the nuclear 1/r plus the electron potential: at 1.335, 0.749 - 0.628 = 0.121.
    EXPECT_TRUE(contiene_linea(res, "   Vtotal(u.a.)    0.121    0.074    0.042    0.020    0.007    0.002    0.000"));
}

// An orbital over functions of two angular codes: each code's radial part counts on its
// own, so the distribution holds one electron; one code as before.
TEST_F(MorvikTest, distribucionRadialDeOrbitalesConVariosCodigos) {
    for (const prueba::CasoRadial& c : prueba::casos_radiales()) {
        SCOPED_TRACE(c.nombre);
        correr(c.entrada);
        prueba::comprueba_analisis(c, d());
    }
}

// With no occupied orbital there are no maxima or radii to list, but the table heading and the
// closing line must still appear.
TEST_F(MorvikTest, sinOrbitalesElBloqueTerminaTrasLaRaya) {
    Entrada e = prueba::hidrogeno();
    e.alfa[0] = 0;
    e.filas_alfa.clear();
    const auto res = correr(e);
    const int raya = indice_linea(res, "          ---------   ----------  ---------");
    ASSERT_GT(raya, 0);
    EXPECT_EQ(res[raya + 1], "   ");
    EXPECT_EQ(res[raya + 2], " " + std::string(39, '<') + std::string(39, '>'));
}

// ---------------------------------------------------------------- drawing data

TEST_F(MorvikTest, datosDeDibujoDeHidrogeno) {
    correr(prueba::hidrogeno());
    const auto dib = lineas("Dib");
    ASSERT_EQ(dib.size(), 10u);
    EXPECT_EQ(dib[0], "<1206> Hidrogeno (PSO)");
    EXPECT_EQ(dib[1], "PSO");
    EXPECT_EQ(std::stoi(dib[2]), 5);
    EXPECT_EQ(std::stoi(dib[3]), 0);
    EXPECT_EQ(dib[4], "Bohr");
    EXPECT_EQ(std::stoi(dib[5]), 1);
    // Norm and exponent of the only basis function, followed by a zero.
    EXPECT_EQ(dib[6], "      2.0000000,      1.0000000,      0.0000000");
    EXPECT_EQ(std::stoi(dib[7]), 1);
    // Drawing rows hold the coefficient times the norm of its function, here 1 × 2, so they apply
    // to the bare r and exponential part.
    EXPECT_EQ(dib[8], "      2.0000000");
    EXPECT_EQ(std::stoi(dib[9]), 0);
}

TEST_F(MorvikTest, datosDeDibujoFilasYTitulos) {
    correr(prueba::dos_p());
    auto dib = lineas("Dib");
    // The norm for power 1 and exponent 1.5 is sqrt(3^5/24) = 3.1819805, and each orbital consists
    // of one function.
    EXPECT_EQ(dib[9], "      3.1819805,      0.0000000");
    EXPECT_EQ(dib[10], "      0.0000000,      3.1819805");

    struct Caso {
        std::string z, carga, excitado, titulo;
    };
    // Ions show the signed charge before the name. The name takes nine characters, as in the
    // report, so Hidrogeno loses its star here too.
    for (const Caso& c :
         {Caso{" 3 ", " 2 ", " 0", "<1207>(+2)    Abcdefghi (PSO)"},
          Caso{" 1 ", "-1 ", " 0", "<1207>(-1)    Hidrogeno (PSO)"},
          Caso{" 11", " 10", " 0", "<1207>(+10)    <1010>    (PSO)"},
          Caso{" 2 ", " 0 ", " 1", "<1206> Helio*    (PSO)"}, Caso{" 1 ", " 0 ", " 1", "<1206> Hidrogeno (PSO)"}}) {
        Entrada e = prueba::hidrogeno();
        e.z = c.z;
        e.carga = c.carga;
        // Occupation has to agree with Z minus charge: 11 with +10 leaves one electron, and 1 with
        // -1 gives two.
        e.ocupa(std::stoi(c.z) - std::stoi(c.carga));
        e.reemplazos = {{5, c.excitado}};
        correr(e);
        EXPECT_EQ(lineas("Dib")[0], c.titulo);
    }

    // A value too wide for F15.7 widens instead of asterisks; N = 3 rows have two commas.
    Entrada ancho = prueba::hidrogeno();
    ancho.base = {"6  30  0", "0  1  0", "1  1  0"};
    ancho.filas_alfa = {"0  1  0"};
    correr(ancho);
    dib = lineas("Dib");
    // Eight digits, the point and seven decimals need 16 characters, one more than the field has.
    EXPECT_EQ(dib[6].rfind("73439582.9", 0), 0u) << dib[6];
    EXPECT_EQ(dib[6].find('*'), std::string::npos);
    EXPECT_EQ(std::count(dib[10].begin(), dib[10].end(), ','), 2);
}

// The working storage of a run, measured in a child process, against the estimate the engine
// refuses by: all-s and mixed bases of growing size.
TEST_F(MorvikTest, memoriaDeLaCorridaDentroDeLoEstimado) {
    // The inner lists count functions by angular code, so {150, 30, 30, 30} has 240 functions like
    // the all-s case before it but spreads them over four codes.
    const prueba::CasoMemoria casos[] = {
        {"s 40", {40}, 2, false},
        {"s 100", {100}, 2, false},
        {"s, p, d 120", {40, 12, 12, 12, 8, 8, 8, 8, 8}, 14, false},
        {"s 240", {240}, 2, true},
        {"s 150, p 30 x 3", {150, 30, 30, 30}, 8, true},
    };
    for (const auto& c : casos) prueba::comprueba_memoria(motor, c);
}

// ---------------------------------------------------------------- failures

TEST_F(MorvikTest, entradasInvalidasDejanNotaYLaSiguienteCorridaVa) {
    auto con_base = [](const std::string& linea) {
        Entrada e = prueba::hidrogeno();
        e.base = {linea};
        return e.texto();
    };
    // Cut after the alpha row: the beta row is missing.
    const std::vector<std::string> helio = prueba::helio("1.6875").registros();
    const std::string cortado = prueba::textoDat({helio.begin(), helio.begin() + 13});
    const std::string letras = [] {
        Entrada e = prueba::hidrogeno();
        e.reemplazos = {{3, " X "}};
        return e.texto();
    }();
    const std::vector<std::pair<std::string, std::string>> casos = {
        {"letras en Z", letras},
        {"Dat cortado", cortado},
        {"codigo 9", con_base("0  1  9")},
        {"alfa 0", con_base("0  0  0")},
        {"alfa negativo", con_base("0  -0.525  0")},
        {"potencia negativa", con_base("-1.5  1  0")},
        {"potencia enorme", con_base("1e20  0.5  0")},
        {"norma infinita", con_base("0  1e300  0")},
    };
    for (const auto& [nombre, dat] : casos) {
        SCOPED_TRACE(nombre);
        // The raw text is written directly, because some of these inputs could not be built as a
        // well-formed Entrada.
        prueba::escribir_archivo("Dat", dat);
        correr_dat();
        const auto res = lineas("Res");
        ASSERT_FALSE(res.empty());
        EXPECT_EQ(res.back().rfind(" *** ", 0), 0u) << res.back();
        // A good run after each refusal, on the same engine, shows that the failure left nothing
        // behind that spoils the next result.
        correr(prueba::hidrogeno());
        cerca(d().energia_total, -0.5);
    }

    // N = 400: a count out of range, refused before anything is allocated.
    std::string n400 = prueba::hidrogeno().texto();
    // The search includes the basis line, so it finds the function count and not some other 1.
    // Only the three characters of the count are replaced.
    n400.replace(n400.find(" 1 \r\n0  1  0"), 3, " 400 ");
    prueba::escribir_archivo("Dat", n400);
    correr_dat();
    EXPECT_NE(lineas("Res").back().find("funciones de base 400 esta fuera de 1 a 249"), std::string::npos)
        << lineas("Res").back();

    // A missing Dat is not created; a missing language file fails the same way.
    std::filesystem::remove("Dat");
    // Res goes too, so the note read below must come from this run and not from the one before.
    std::filesystem::remove("Res");
    correr_dat();
    EXPECT_FALSE(std::filesystem::exists("Dat"));
    EXPECT_EQ(lineas("Res").back().rfind(" *** ", 0), 0u);
    // Dat is put back first, which leaves the language file as the only thing missing.
    prueba::hidrogeno().escribir();
    std::filesystem::remove("idioma.lng");
    std::filesystem::remove("Res");
    correr_dat();
    EXPECT_EQ(lineas("Res").back().rfind(" *** ", 0), 0u);
}

TEST_F(MorvikTest, corridasSeguidasConBasesDeDistintoTamano) {
    // Shrinking from 5 to 2 and then growing to 10 would show leftovers of an earlier size. The
    // energy must stay at -(27/16)² = -2.84765625 whatever the number of functions.
    for (int n : {5, 2, 10}) {
        correr(prueba::helio_ampliado(n));
        EXPECT_EQ(d().num_funciones, n);
        cerca(d().energia_total, -2.84765625);
    }
}

}  // namespace
}  // namespace quorvex::motor::producto
