// Energies and structure of the self-consistent field, from whole runs of the static
// library in a temporary folder. Reference values are closed forms and published
// Hartree-Fock energies.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base_uhf.h"
#include "corrida_uhf.h"
#include "runtime.h"
#include "uhf_integrales.h"
#include "uhf_scf.h"

namespace quorvex::motor::uhf {
namespace {

using namespace prueba;

// One electron in its exact 1s function leaves nothing to improve: iteration 1 repeats the energy
// of iteration 0 and the run ends there. Whole printed lines are compared, so their number format
// is held as well as the values.
TEST(Energias, hidrogeno) {
    const Corrida c = corre(EntradaUHF{});
    EXPECT_EQ(c.iteraciones(),
              (std::vector<std::string>{"     ITER.   0    T1224 =-0.5000000000E+00   VIRIAL = 0.2000000000E+01",
                                        "     ITER.   1    T1224 =-0.5000000000E+00   VIRIAL = 0.2000000000E+01"}));
    // A one-electron atom has energy -Z²/2, here -0.5 for Z = 1, and with no repulsion the total
    // energy equals the orbital energy.
    EXPECT_NEAR(c.e.energia_total, -0.5, 1e-12);
    EXPECT_NEAR(c.e.energias_ocupadas_alfa[0], -0.5, 1e-12);
    // Open shell: the beta Fock matrix is diagonalised too.
    EXPECT_NEAR(c.e.energias_beta[0], -0.5, 1e-12);
    EXPECT_FALSE(c.hay_nota());
}

TEST(Energias, formasCerradasYValoresPublicados) {
    struct Caso {
        const char* nombre;
        EntradaUHF entrada;
        double energia, tolerancia;
        int iteraciones;  // -1: not checked
    };
    // One electron on Z = 2 goes with a net charge of 1, given as text with its blanks. The exact
    // 1s exponent is Z, so the energy is -Z²/2 = -2.
    EntradaUHF he_ion = atomo(2, ranuras({1}), ranuras({}), {"0  2  0"});
    he_ion.neta = " 1 ";
    // For two electrons in one 1s function of exponent z the energy is z² - 27/8 z: at 1.6875 it
    // is -2.84765625, the minimum, and at 1.7 it is 2.89 - 5.7375 = -2.8475. Hydrogen's second
    // function adds nothing, since exponent 1 is already exact. The settings string starts with
    // the iteration limit, the convergence level and the damping factor.
    const Caso casos[] = {
        {"H double zeta", atomo(1, ranuras({1}), ranuras({}), {"0  1  0", "0  2  0"}), -0.5, 1e-10, 1},
        {"He+", he_ion, -2.0, 1e-10, -1},
        {"He 1.6875", capa_cerrada(2, 1, {"0  1.6875  0"}), -2.84765625, 1e-10, 1},
        {"He 1.7", capa_cerrada(2, 1, {"0  1.7  0"}), -2.8475, 1e-10, 1},
        {"He double zeta, 1e-14", capa_cerrada(2, 1, kHeDZ, "200  1E-14  0  0"), -2.8616725978, 1e-9, -1},
        {"Be double zeta", capa_cerrada(4, 2, kBeDZ, "200  1E-10  0  0"), -14.572369, 1e-6, -1},
    };
    for (const Caso& c : casos) {
        const Corrida r = corre(c.entrada);
        EXPECT_NEAR(r.e.energia_total, c.energia, c.tolerancia) << c.nombre;
        if (c.iteraciones >= 0) {
            EXPECT_EQ(r.e.iteracion_scf, c.iteraciones) << c.nombre;
        }
        EXPECT_FALSE(r.hay_nota()) << c.nombre;
    }
}

// With one function the parts have closed forms too: T = z², V = -27/8 z and orbital energy z²/2 -
// 11/8 z. At z = 1.6875 these give 2.84765625, -5.6953125 and -0.896484375. The ratio -V/T is 2
// because that exponent minimises the energy.
TEST(Energias, heUnaFuncion) {
    const Corrida c = corre(capa_cerrada(2, 1, {"0  1.6875  0"}));
    EXPECT_NEAR(c.e.energia_cinetica, 2.84765625, 1e-10);
    EXPECT_NEAR(c.e.energia_potencial, -5.6953125, 1e-10);
    EXPECT_NEAR(c.e.cociente_virial, 2.0, 1e-10);
    EXPECT_NEAR(c.e.energias_ocupadas_alfa[0], -0.896484375, 1e-10);

    // Away from the best exponent the virial ratio departs from 2: 5.7375 / 2.89 = 1.985294. The
    // orbital energy is 1.445 - 2.3375 = -0.8925.
    const Corrida d = corre(capa_cerrada(2, 1, {"0  1.7  0"}));
    EXPECT_NEAR(d.e.cociente_virial, 1.985294118, 1e-8);
    EXPECT_NEAR(d.e.energias_ocupadas_alfa[0], -0.8925, 1e-10);
}

// Two functions need real iterations, so the printed path is held step by step: the energy changes
// by 1.2e-5 in iteration 2 and by 2.9e-8 in iteration 3, where the run stops.
TEST(Energias, heDobleZeta) {
    const Corrida c = corre(capa_cerrada(2, 1, kHeDZ));
    EXPECT_EQ(c.iteraciones(),
              (std::vector<std::string>{"     ITER.   0    T1224 =-0.2856507604E+01   VIRIAL = 0.1921374749E+01",
                                        "     ITER.   1    T1224 =-0.2861660618E+01   VIRIAL = 0.1996101021E+01",
                                        "     ITER.   2    T1224 =-0.2861672569E+01   VIRIAL = 0.1999803743E+01",
                                        "     ITER.   3    T1224 =-0.2861672598E+01   VIRIAL = 0.1999986056E+01"}));
    EXPECT_NEAR(c.e.energias_ocupadas_alfa[0], -0.9178936236, 1e-9);

    // Near self-consistency the total energy's error is of second order in the orbitals' error,
    // but the orbital energy's is of first order. The tighter level therefore moves the orbital
    // energy by about 4e-5 while the total hardly changes.
    const Corrida fino = corre(capa_cerrada(2, 1, kHeDZ, "200  1E-14  0  0"));
    EXPECT_NEAR(fino.e.energias_ocupadas_alfa[0], -0.9179354, 1e-6);
    EXPECT_NEAR(fino.e.cociente_virial, 1.99999549, 1e-7);
}

// Beryllium in a dense basis of n s functions of power r^0.5, exponents geometric from 0.08
// to 400 as the workbench writes them (six digits), nearly dependent: every run converges
// without a note and stays above the Hartree-Fock limit, which whole powers on the same
// exponents reach; 40 functions give the extended-precision value -14.56028375.
TEST(Energias, berilioPotenciaMediaDensa) {
    // Neighbouring exponents differ by the factor 5000^(1/(n-1)), about 1.24 for 40 functions and
    // 1.16 for 60, so more functions means a more nearly dependent basis. The cast keeps k / (n -
    // 1) from being an integer division, which would give 0 until the last k. n must be at least
    // 2.
    const auto base = [](int n) {
        std::vector<std::string> lineas;
        for (int k = 0; k < n; ++k) {
            char linea[64];
            std::snprintf(linea, sizeof linea, "0.5  %.6g  0",
                          0.08 * std::pow(5000.0, static_cast<double>(k) / (n - 1)));
            lineas.push_back(linea);
        }
        return lineas;
    };
    for (const int n : {40, 41, 60}) {
        const Corrida r = corre(capa_cerrada(4, 2, base(n)));
        EXPECT_TRUE(r.e.convergido) << n;
        EXPECT_FALSE(r.hay_nota()) << n;
        // The bound sits just under the numerical limit -14.5730231683. A lower energy would mean
        // that near dependence had spoiled the variational bound through rounding.
        EXPECT_GT(r.e.energia_total, -14.5730232) << n;
        if (n == 40) {
            EXPECT_NEAR(r.e.energia_total, -14.56028375, 1e-8);
        }
    }
}

// Z = 1 with net charge 1 has no electrons. Both energies are zero, and the virial ratio must
// print as 0 rather than as the result of 0/0.
TEST(Energias, sinElectronesYSinFunciones) {
    EntradaUHF vacio = atomo(1, ranuras({}), ranuras({}), {"0  1  0"});
    vacio.neta = " 1 ";
    const Corrida c = corre(vacio);
    EXPECT_EQ(c.iteraciones(),
              (std::vector<std::string>{"     ITER.   0    T1224 = 0.0000000000E+00   VIRIAL = 0.0000000000E+00",
                                        "     ITER.   1    T1224 = 0.0000000000E+00   VIRIAL = 0.0000000000E+00"}));
    EXPECT_FALSE(c.hay_nota());

    // An input without functions is refused before anything is computed.
    EXPECT_THROW(corre(capa_cerrada(2, 1, {})), quorvex::motor::ErrorMotor);
}

// A lone electron has no partner to repel, so the two-electron work can be skipped. The loop also
// holds for an empty list, and the counter checks separately that no quadruple was computed.
TEST(Energias, unElectronNoCalculaBielectronicas) {
    EntradaUHF he_ion = atomo(2, ranuras({1}), ranuras({}), {"0  2  0", "0  3  0"});
    he_ion.neta = " 1 ";
    const Corrida c = corre(he_ion);
    for (double v : c.e.integrales_2e) EXPECT_EQ(v, 0.0);
    EXPECT_EQ(c.e.cuadruples_calculados, 0);
}

// One function per orbital: the starting orbitals are the basis itself, so the first
// iteration repeats the energy.
TEST(Estructura, unaFuncionPorOrbitalParaEnLaIteracion1) {
    // Slater's rules give each exponent as (Z - s)/n: 9.7 for 1s, and (10 - 4.15)/2 = 2.925 for 2s
    // and 2p. Each line holds the power of r, the exponent and the code, and the p function is
    // repeated for codes 1 to 3.
    const std::vector<std::string> ne_slater = {"0  9.7  0", "1  2.925  0", "1  2.925  1", "1  2.925  2",
                                                "1  2.925  3"};
    // The same rules for Z = 36, one exponent per subshell: 3d, for example, has (36 - 21.15)/3 =
    // 4.95. The fourth shell uses the effective quantum number 3.7, hence the division by 3.7 and
    // the non-integer power 2.7 in the second list.
    const std::vector<std::string> kr_slater = base_por_subcapas(
        {{35.7, 15.925, 15.925, 8.25, 8.25, 4.95, 8.25 / 3.7, 8.25 / 3.7}}, {0, 1, 1, 2, 2, 2, 2.7, 2.7});
    struct Caso {
        const char* nombre;
        EntradaUHF entrada;
    };
    const Caso casos[] = {
        {"He", capa_cerrada(2, 1, {"0  1.6875  0"})},
        {"Ne 1963", capa_cerrada(10, 3, base_por_subcapas({kNeSZ}))},
        {"Kr 1963", capa_cerrada(36, 8, base_por_subcapas({kKrSZ}))},
        {"Xe 1963", capa_cerrada(54, 11, base_por_subcapas({kXeSZ}))},
        {"Ne Slater", capa_cerrada(10, 3, ne_slater)},
        {"Kr Slater (series)", capa_cerrada(36, 8, kr_slater)},
    };
    for (const Caso& c : casos) {
        const Corrida r = corre(c.entrada);
        // Two lines are iterations 0 and 1; a third would mean that the starting orbitals had been
        // changed.
        EXPECT_EQ(r.iteraciones().size(), 2u) << c.nombre;
        EXPECT_TRUE(std::isfinite(r.e.energia_total)) << c.nombre;
        EXPECT_FALSE(r.hay_nota()) << c.nombre;
    }
}

TEST(Estructura, cotasVariacionales) {
    // Checks the table row before argon's case relies on it: five subshells, 1s, 2s, 2p, 3s and
    // 3p.
    ASSERT_EQ(fila_dz(18)[1].size(), 5u) << "argon's double-zeta row, 1s to 3p";
    struct Caso {
        const char* nombre;
        EntradaUHF entrada;
        double limite;  // numerical Hartree-Fock limit
        bool virial;    // |-V/T - 2| < 2e-4 expected
    };
    const Caso casos[] = {
        {"He DZ", capa_cerrada(2, 1, kHeDZ), -2.86167999561, true},
        {"He 1963", capa_cerrada(2, 1, {"0  1.6875  0"}), -2.86167999561, true},
        {"Be DZ", capa_cerrada(4, 2, kBeDZ), -14.5730231683, false},
        {"Ne DZ", capa_cerrada(10, 3, base_por_subcapas(kNeDZ)), -128.547098109, true},
        {"Ne 1963", capa_cerrada(10, 3, base_por_subcapas({kNeSZ})), -128.547098109, true},
        {"Ar DZ", capa_cerrada(18, 5, base_por_subcapas(fila_dz(18))), -526.817512803, true},
        {"Kr DZ", capa_cerrada(36, 8, base_por_subcapas(kKrDZ)), -2752.05497735, true},
        {"Kr 1963", capa_cerrada(36, 8, base_por_subcapas({kKrSZ})), -2752.05497735, true},
        {"Xe DZ", capa_cerrada(54, 11, base_por_subcapas(kXeDZ)), -7232.13836387, true},
        {"Xe 1963", capa_cerrada(54, 11, base_por_subcapas({kXeSZ})), -7232.13836387, true},
    };
    for (const Caso& c : casos) {
        const Corrida r = corre(c.entrada);
        EXPECT_GT(r.e.energia_total, c.limite) << c.nombre;
        // Energies are negative, so 0.99 of the limit lies above it. The two checks together keep
        // each energy within 1 % over the limit; for helium the window runs from -2.86168 to
        // -2.83306, and the single function's -2.84766 falls inside.
        EXPECT_LT(r.e.energia_total, c.limite * 0.99) << c.nombre;
        if (c.virial) {
            EXPECT_LT(std::abs(r.e.cociente_virial - 2), 2e-4) << c.nombre;
        }
    }
    // Slater's rules above the 1963 set above the 1974 set.
    const auto energia = [](const EntradaUHF& d) { return corre(d).e.energia_total; };
    const double ne[] = {
        energia(capa_cerrada(10, 3, {"0  9.7  0", "1  2.925  0", "1  2.925  1", "1  2.925  2", "1  2.925  3"})),
        energia(capa_cerrada(10, 3, base_por_subcapas({kNeSZ}))),
        energia(capa_cerrada(10, 3, base_por_subcapas(kNeDZ)))};
    // A higher energy is a poorer basis, so the array runs from the poorest set to the best and
    // each comparison is strict.
    EXPECT_GT(ne[0], ne[1]);
    EXPECT_GT(ne[1], ne[2]);
    const double kr[] = {
        energia(capa_cerrada(36, 8,
                             base_por_subcapas({{35.7, 15.925, 15.925, 8.25, 8.25, 4.95, 8.25 / 3.7, 8.25 / 3.7}},
                                               {0, 1, 1, 2, 2, 2, 2.7, 2.7}))),
        energia(capa_cerrada(36, 8, base_por_subcapas({kKrSZ}))),
        energia(capa_cerrada(36, 8, base_por_subcapas(kKrDZ)))};
    EXPECT_GT(kr[0], kr[1]);
    EXPECT_GT(kr[1], kr[2]);
}

TEST(Estructura, xenonDobleZetaCuadruplesEmparejados) {
    // With n functions there are m = n(n+1)/2 pairs and m(m+1)/2 distinct integrals. Xenon's 54
    // functions give m = 1485 and 1103355 integrals; the 27 of the single set give m = 378 and
    // 71631. About one quadruple in twenty is computed, and the exact counts would show any change
    // in that selection.
    const Corrida dz = corre(capa_cerrada(54, 11, base_por_subcapas(kXeDZ)));
    EXPECT_EQ(dz.e.num_integrales, 1103355);
    EXPECT_EQ(dz.e.cuadruples_calculados, 52131);
    const Corrida sz = corre(capa_cerrada(54, 11, base_por_subcapas({kXeSZ})));
    EXPECT_EQ(sz.e.num_integrales, 71631);
    EXPECT_EQ(sz.e.cuadruples_calculados, 3783);
}

TEST(Espin, capaCerradaCopiaAlfaEnBeta) {
    for (const EntradaUHF& d : {capa_cerrada(2, 1, kHeDZ), capa_cerrada(4, 2, kBeDZ)}) {
        const Corrida r = corre(d);
        EXPECT_TRUE(r.e.capa_cerrada);
        // The vectors are compared exactly, without a tolerance: beta must be alpha's values
        // themselves, not the result of a second calculation that merely comes close.
        EXPECT_EQ(r.e.coef_beta, r.e.coef_alfa);
        EXPECT_EQ(r.e.energias_beta, r.e.energias_alfa);
        EXPECT_EQ(r.e.densidad_beta, r.e.densidad_alfa);
    }
}

// Nothing in the energy tells one spin from the other, so exchanging the occupations must exchange
// the two sets of orbital energies and leave the total alone. The loop therefore compares alpha of
// one run with beta of the other.
TEST(Espin, litioConElectron2sEnUnoUOtroEspin) {
    const std::vector<std::string> li = {"0  4.61679  0", "1  1.96299  0", "0  2.46167  0", "1  0.67198  0"};
    const Corrida a = corre(atomo(3, ranuras({1, 2}), ranuras({1}), li));
    const Corrida b = corre(atomo(3, ranuras({1}), ranuras({1, 2}), li));
    EXPECT_NEAR(a.e.energia_total, b.e.energia_total, 1e-10);
    ASSERT_EQ(a.e.energias_alfa.size(), b.e.energias_beta.size());
    for (std::size_t i = 0; i < a.e.energias_alfa.size(); ++i) {
        EXPECT_NEAR(a.e.energias_alfa[i], b.e.energias_beta[i], 1e-9);
        EXPECT_NEAR(a.e.energias_beta[i], b.e.energias_alfa[i], 1e-9);
    }
}

// Every occupied column has non-zero coefficients on the functions of one code only.
void espera_orbitales_puros(const EstadoUHF& e, const char* nombre) {
    const int n = e.num_funciones;
    for (const auto* coef : {&e.coef_alfa, &e.coef_beta}) {
        // Coefficients are stored column after column, n to a column, so the size gives the number
        // of columns. An empty basis would otherwise divide by zero.
        const int columnas = n == 0 ? 0 : static_cast<int>(coef->size()) / n;
        for (int c = 0; c < columnas; ++c) {
            // Collects the codes of the functions whose coefficient is not exactly zero; a tiny
            // admixture from another code counts as a failure. Functions are numbered from 1,
            // hence r + 1.
            std::vector<int> codigos;
            for (int r = 0; r < n; ++r)
                if ((*coef)[c * n + r] != 0.0) codigos.push_back(e.funcion_sto[r + 1].ang);
            // A column of zeros would pass the comparison below without being tested, so it is
            // ruled out first.
            EXPECT_FALSE(codigos.empty()) << nombre << " column " << c + 1;
            for (int x : codigos) EXPECT_EQ(x, codigos.front()) << nombre << " column " << c + 1;
        }
    }
}

// Two p orbitals are occupied in alpha and none in beta. The three p functions share one exponent,
// so their components could easily mix in a diagonalisation that did not keep the codes apart.
TEST(Estructura, carbonoOrbitalesDeUnSoloCodigo) {
    const Corrida c = corre(atomo(6, ranuras({1, 2, 3, 4}), ranuras({1, 2}),
                                  {"0  5.67  0", "1  1.61  0", "1  1.57  1", "1  1.57  2", "1  1.57  3"}));
    espera_orbitales_puros(c.e, "C");
    EXPECT_TRUE(std::isfinite(c.e.energia_total));
}

// The undamped run on this basis takes three iterations. With factor 1 it stops after one and
// counts as converged, although it has not reached that run's result: convergence here says that
// the iterations have settled, not that the energy is the best one.
TEST(Amortiguacion, factor1ParaEnLaIteracion1) {
    const Corrida r = corre(capa_cerrada(2, 1, kHeDZ, "100  1E-07  1  1"));
    EXPECT_EQ(r.e.iteracion_scf, 1);
    EXPECT_TRUE(r.e.convergido);
}

// Damping changes the path but not the self-consistent solution. Smaller steps leave more error
// behind when the change falls under 1e-10, so the energies are compared to 1e-8. Sodium, with six
// alpha and five beta electrons, brings in the open shell.
TEST(Amortiguacion, factorMedioLlegaALaEnergiaSinAmortiguar) {
    const auto na = [](const std::string& ajustes) {
        return atomo(11, ranuras({1, 2, 3, 4, 5, 6}), ranuras({1, 2, 3, 4, 5}), base_por_subcapas(kNaDZ), ajustes);
    };
    struct Caso {
        const char* nombre;
        EntradaUHF libre, amortiguado;
    };
    const Caso casos[] = {
        {"He", capa_cerrada(2, 1, kHeDZ, "1000  1E-10  0  0"), capa_cerrada(2, 1, kHeDZ, "1000  1E-10  0.5  1")},
        {"Na", na("1000  1E-10  0  0"), na("1000  1E-10  0.5  1")},
    };
    for (const Caso& c : casos) {
        const Corrida libre = corre(c.libre);
        const Corrida amortiguado = corre(c.amortiguado);
        EXPECT_NEAR(amortiguado.e.energia_total, libre.e.energia_total, 1e-8) << c.nombre;
        EXPECT_TRUE(amortiguado.e.convergido) << c.nombre;
        espera_orbitales_puros(amortiguado.e, c.nombre);
    }
}

TEST(Iteraciones, limitesYNotas) {
    struct Caso {
        const char* ajustes;
        std::size_t lineas;
    };
    // Iteration 0 is printed as well, so a limit of N gives N + 1 lines. Undamped, the third
    // iteration changes the energy by 2.9e-8, already under 1E-07; the factor 0.999 is there to
    // keep the second case from converging within its limit.
    for (const Caso& c : {Caso{"1  1E-07  0  0", 2}, Caso{"3  1E-07  0.999  0", 4}}) {
        const Corrida r = corre(capa_cerrada(2, 1, kHeDZ, c.ajustes));
        EXPECT_EQ(r.iteraciones().size(), c.lineas) << c.ajustes;
        ASSERT_FALSE(r.res.empty());
        EXPECT_TRUE(r.hay_nota()) << c.ajustes;
        EXPECT_FALSE(r.e.convergido) << c.ajustes;
    }
    // The limit stays within the options dialog's 1 to 1000, the level within what an energy
    // change can show.
    for (const char* ajustes : {"0  1E-07  0  0", "1001  1E-07  0  0", "3  -1  0  0", "3  0  0  0"})
        EXPECT_THROW(corre(capa_cerrada(2, 1, kHeDZ, ajustes)), quorvex::motor::ErrorMotor) << ajustes;
}

// Four electrons on Z = 1 screen the nucleus completely: by Slater's rules 2s sees 1 - 0.35 - 2 ·
// 0.85 = -1.05. A charge that is not positive must still leave a finite energy and a report
// without error text.
TEST(CargasEfectivas, guardaParaZNoPositiva) {
    EntradaUHF d = atomo(1, ranuras({1, 2}), ranuras({1, 2}), {"0  1  0", "1  0.5  0"});
    d.neta = "-3 ";
    const Corrida r = corre(d);
    EXPECT_TRUE(std::isfinite(r.e.energia_total));
    for (const auto& l : r.res) EXPECT_EQ(l.find("ERROR"), std::string::npos) << l;
    // Slater's table, counts as integers.
    std::array<std::int16_t, kSubcapas> o{};
    o[0] = 2;
    // Each 1s electron is screened by 0.30 from the other, so 2 - 0.30 = 1.7.
    EXPECT_DOUBLE_EQ(cargas_efectivas(2, o)[0], 1.7);
}

// One function for each way the report writes the power: left out for 0, r for 1, a whole exponent
// for 2 and two decimals for 2.5. The factors are (2a)^(n+1/2) / sqrt((2n)!) with n the power plus
// 1: for power 2.5, 2^4 / sqrt(7!) = 0.2253745.
TEST(Informe, formasDeLaPotencia) {
    const Corrida c = corre(atomo(1, ranuras({1}), ranuras({}), {"0  1  0", "1  1  0", "2  1  0", "2.5  1  0"}));
    const std::vector<std::string> esperadas = {
        "      1 :     S         R(r)=  .2000000E+01exp( - 1.00000 r )",
        "      2 :     S         R(r)=  .1154701E+01r  exp( - 1.00000 r )",
        "      3 :     S         R(r)=  .4216370E+00r^2  exp( - 1.00000 r )",
        "      4 :     S         R(r)=  .2253745E+00r^ 2.50  exp( - 1.00000 r )"};
    // Finds the first function's line wherever the report puts it; the other three must follow it
    // directly and in input order.
    const auto primera = std::find(c.res.begin(), c.res.end(), esperadas[0]);
    ASSERT_NE(primera, c.res.end());
    EXPECT_EQ(std::vector<std::string>(primera, primera + 4), esperadas);
}

TEST(Informe, baseVacia) {
    try {
        corre(capa_cerrada(2, 1, {}));
        ADD_FAILURE() << "an empty basis was accepted";
    } catch (const quorvex::motor::ErrorMotor& e) {
        // The whole message is held, including the record number and the accepted range, because
        // it is what tells the user which entry of the input to correct.
        EXPECT_STREQ(e.what(), "Dat, registro 11: el numero de funciones de base 0 esta fuera de 1 a 249");
    }
}

}  // namespace
}  // namespace quorvex::motor::uhf
