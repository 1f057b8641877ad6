// Integrals over Slater-type functions against closed forms.

#include <cmath>

#include <gtest/gtest.h>

#include "bielectronicas.h"
#include "comun.h"
#include "emparejamiento.h"
#include "integrales_sto.h"
#include "producto.h"
#include "uhf_datos.h"
#include "uhf_integrales.h"

namespace quorvex::motor::producto {
namespace {

struct Funcion {
    double pot_r, alfa;
    int ang;
};

DatosProducto base(std::initializer_list<Funcion> funciones, int z = 1) {
    DatosProducto d;
    d.carga_nuclear = static_cast<std::int16_t>(z);
    d.num_funciones = static_cast<std::int16_t>(funciones.size());
    MEMORIA(d);
    int i = 0;
    for (const Funcion& f : funciones) {
        FuncionSTO& r = d.funcion_sto[++i];
        r.indice = i;
        r.pot_r = f.pot_r;
        r.alfa = f.alfa;
        r.ang = f.ang;
        r.norma = norma_sto(f.pot_r, f.alfa, quorvex::motor::FactorialNorma::extendido);
    }
    integrales(d);
    return d;
}

double par(const std::vector<double>& m, int i, int j) { return m[INPQ_F(i, j) - 1]; }
double g(const DatosProducto& d, int p, int q, int r, int s) { return d.integrales_2e[INDK(p, q, r, s) - 1]; }

// One integral alone, in the product engines' order of factors, as the whole table is
// built.
double PQRS(const std::vector<FuncionSTO>& f, int p, int q, int r, int s) {
    return IntegralesSto(funciones_slater(f), OrdenSto::producto).PQRS(p, q, r, s);
}
// R_L before normalisation: n1, n2 the summed powers of the outer and inner pair,
// zeta1 >= zeta2; by the finite sums or by the series.
double radial(double n1, double n2, double zeta1, double zeta2, int l, bool entera) {
    return IntegralesSto({FuncionSlater{}}, OrdenSto::producto).radial(n1, n2, zeta1, zeta2, l, entera);
}

void cerca(double obtenido, double esperado, double relativo) {
    EXPECT_NEAR(obtenido, esperado, relativo * std::max(1.0, std::abs(esperado)));
}

struct CasoRadial {
    double n1, n2, z1, z2;
    int l;
    double esperado;
};

TEST(IntegralRadial, sumasCerradasYSerie) {
    const CasoRadial enteros[] = {
        {0, 0, 2, 2, 0, 0.0390625},
        {4, 4, 5, 2, 2, 0.00502477915861577},
        {2, 0, 3, 1, 0, 0.0778356481481481},
        {2, 3, 7, 1.5, 1, 0.00117277307047223},
        {2, 2, 2.4, 2.0, 2, 0.0424395294313115},
        {6, 6, 4, 3, 4, 0.0359005111662147},
        {1, 1, 3, 3, 1, 0.00240054869684499},
    };
    for (const auto& c : enteros)
        EXPECT_NEAR(radial(c.n1, c.n2, c.z1, c.z2, c.l, true), c.esperado, 1e-10 * c.esperado)
            << c.n1 << " " << c.n2 << " " << c.l;
    const CasoRadial serie[] = {
        {2.7, 2.7, 3.0, 1.5, 1, 0.169335533172413},
        {0.5, 1.5, 2, 2, 0, 0.0683874531822808},
    };
    for (const auto& c : serie)
        EXPECT_NEAR(radial(c.n1, c.n2, c.z1, c.z2, c.l, false), c.esperado, 1e-8 * c.esperado) << c.n1;
    // A power a hair from a whole number takes the series and lands on the closed sum.
    EXPECT_NEAR(radial(2 + 1e-9, 0, 3, 1, 0, false), 0.0778356481481481, 1e-8);
}

TEST(Monoelectronicas, solapamientoYCinetica) {
    const DatosProducto d = base({{0, 1, 0}, {0, 2, 0}, {1, 1, 0}});
    cerca(par(d.matriz_solapamiento, 1, 2), 0.838052481406279, 1e-10);
    cerca(par(d.matriz_solapamiento, 1, 3), std::sqrt(3.0) / 2, 1e-10);
    for (int i = 1; i <= 3; ++i) cerca(par(d.matriz_solapamiento, i, i), 1.0, 1e-12);
}

struct CasoCinetica {
    double p, zeta;
    int ang;
    double t, n;  // expected T, effective n = p + 1
};

TEST(Monoelectronicas, cineticaYPotencialDeUnaFuncion) {
    const double z = 1.7;
    const CasoCinetica casos[] = {
        {0, z, 0, z * z / 2, 1}, {1, z, 0, z * z / 6, 2},  {1, z, 3, z * z / 2, 2},
        {2, z, 4, z * z / 2, 3}, {3, z, 0, z * z / 14, 4}, {2.7, z, 0, 0.078125 * z * z, 3.7},
    };
    for (const auto& c : casos) {
        const DatosProducto d = base({{c.p, c.zeta, c.ang}}, 5);
        const double tol = es_entero(c.p) ? 1e-10 : 1e-8;
        cerca(d.matriz_cinetica[0], c.t, tol);
        cerca(d.matriz_potencial[0], -5 * c.zeta / c.n, tol);
        cerca(d.matriz_energias[0], c.t - 5 * c.zeta / c.n, tol);
    }
}

TEST(Monoelectronicas, codigosDistintosNoSeAcoplanYLosMomentosSiguenAm) {
    // 1s against p functions of codes 1, 2, 3 (m = +1, -1, 0).
    const DatosProducto d = base({{0, 1, 0}, {1, 1, 1}, {1, 1, 2}, {1, 1, 3}});
    for (int j = 2; j <= 4; ++j) {
        EXPECT_EQ(par(d.matriz_solapamiento, 1, j), 0.0);
        EXPECT_EQ(par(d.matriz_cinetica, 1, j), 0.0);
        EXPECT_EQ(par(d.matriz_potencial, 1, j), 0.0);
        EXPECT_EQ(par(d.matriz_energias, 1, j), 0.0);
    }
    // x, y, z moments: code 2 gives x, code 1 gives y, code 3 gives z.
    const int esperado[3] = {3, 2, 4};
    for (int eje = 0; eje < 3; ++eje)
        for (int j = 2; j <= 4; ++j)
            EXPECT_NEAR(par(d.matriz_momentos[eje], 1, j), j == esperado[eje] ? 1.0 : 0.0, 1e-10)
                << "eje " << eje << " funcion " << j;
}

TEST(Bielectronicas, formasCerradas) {
    const DatosProducto d = base({{0, 27.0 / 16, 0}, {0, 1, 0}, {0, 2, 0}});
    cerca(g(d, 1, 1, 1, 1), 1.0546875, 1e-10);
    cerca(g(d, 2, 2, 2, 2), 5.0 / 8, 1e-10);
    cerca(g(d, 2, 2, 3, 3), 22.0 / 27, 1e-10);
    cerca(g(d, 3, 3, 2, 2), 22.0 / 27, 1e-10);
}

TEST(Bielectronicas, simetriaDelIntercambioDePares) {
    // Non-whole powers and a much larger exponent sum on the second pair.
    DatosProducto d = base({{0.5, 0.4, 0}, {1.5, 0.7, 0}, {2.5, 9.0, 0}, {1.2, 12.0, 0}});
    const double a = PQRS(d.funcion_sto, 1, 2, 3, 4);
    const double b = PQRS(d.funcion_sto, 3, 4, 1, 2);
    EXPECT_NE(a, 0.0);
    EXPECT_NEAR(a, b, 1e-10 * std::abs(a));
    // Equal exponent sums keep the given order and still agree.
    EXPECT_NEAR(PQRS(d.funcion_sto, 1, 1, 2, 2), PQRS(d.funcion_sto, 2, 2, 1, 1), 1e-10);
}

TEST(Bielectronicas, seleccionAngularDaCeroExacto) {
    const DatosProducto d = base({{0, 1, 0}, {1, 1, 1}, {0, 2, 0}, {2, 1.3, 4}, {1, 0.8, 1}});
    EXPECT_EQ(g(d, 1, 2, 1, 3), 0.0);  // s-p against s-s
    EXPECT_EQ(g(d, 1, 4, 2, 5), 0.0);  // s-d against p-p: codes do not pair up
    EXPECT_EQ(PQRS(d.funcion_sto, 1, 2, 1, 3), 0.0);
    EXPECT_NE(g(d, 2, 5, 1, 3), 0.0);  // (p p | s s)
}

// A basis in no order of codes: every canonical quadruple whose codes pair up holds the
// integral computed alone, bit for bit; every other one holds +0.
TEST(Bielectronicas, baseSinOrdenarCadaIntegralEnSuLugar) {
    const DatosProducto d =
        base({{1, 1.2, 2}, {0, 3.0, 0}, {2, 0.9, 4}, {1, 0.7, 1}, {0.5, 1.6, 0}, {2, 1.4, 2}, {1, 2.5, 1}}, 3);
    const int n = d.num_funciones;
    int emparejados = 0;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= i; ++j)
            for (int k = 1; k <= n; ++k)
                for (int l = 1; l <= k; ++l) {
                    if (INPQ_F(k, l) > INPQ_F(i, j)) continue;
                    const double v = g(d, i, j, k, l);
                    const auto c = [&d](int a) { return d.funcion_sto[static_cast<std::size_t>(a)].ang; };
                    if (se_emparejan(c(i), c(j), c(k), c(l))) {
                        ++emparejados;
                        EXPECT_EQ(v, PQRS(d.funcion_sto, j, i, l, k)) << i << j << k << l;
                    } else {
                        EXPECT_EQ(v, 0.0) << i << j << k << l;
                        EXPECT_FALSE(std::signbit(v));
                    }
                }
    EXPECT_GT(emparejados, 50);
}

// The same basis through the Hartree-Fock engine's integral code, written apart from this
// one: every one-electron matrix and every canonical two-electron integral agree. The basis
// mixes all nine angular codes, whole and non-whole powers, and far-apart exponents.
TEST(Bielectronicas, igualesALasDelMotorHartreeFock) {
    const std::initializer_list<Funcion> funciones = {
        {0, 5.3, 0}, {1, 1.7, 0},   {2.5, 0.9, 0}, {3, 2.4, 0}, {1, 2.2, 1},   {2, 0.5, 1}, {1.5, 0.8, 2}, {2, 0.9, 2},
        {2, 1.3, 3}, {1.5, 1.6, 3}, {2, 1.9, 4},   {3, 0.7, 5}, {2.5, 1.2, 6}, {2, 3.1, 7}, {4, 0.6, 8}};
    const DatosProducto d = base(funciones, 7);

    uhf::EstadoUHF e;
    e.num_funciones = static_cast<std::int16_t>(funciones.size());
    e.carga_nuclear = 7;
    uhf::MEMORIA(e);
    int i = 0;
    for (const Funcion& f : funciones) {
        uhf::FuncionSTO& r = e.funcion_sto[++i];
        r.indice = i;
        r.pot_r = f.pot_r;
        r.alfa = f.alfa;
        r.ang = f.ang;
        r.norma = norma_sto(f.pot_r, f.alfa, quorvex::motor::FactorialNorma::extendido);
    }
    uhf::MONOANA(e);
    uhf::RANA(e);

    const auto igual = [](double a, double b) { return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b)); };
    const std::pair<const std::vector<double>*, const std::vector<double>*> matrices[] = {
        {&d.matriz_solapamiento, &e.matriz_solapamiento}, {&d.matriz_cinetica, &e.matriz_cinetica},
        {&d.matriz_potencial, &e.matriz_potencial},       {&d.matriz_energias, &e.matriz_energias},
        {&d.matriz_momentos[0], &e.matriz_momentos[0]},   {&d.matriz_momentos[1], &e.matriz_momentos[1]},
        {&d.matriz_momentos[2], &e.matriz_momentos[2]}};
    for (const auto& [producto, hf] : matrices) {
        ASSERT_EQ(producto->size(), hf->size());
        for (std::size_t k = 0; k < hf->size(); ++k) EXPECT_PRED2(igual, (*producto)[k], (*hf)[k]) << "par " << k + 1;
    }

    ASSERT_EQ(d.num_integrales_2e, e.num_integrales);
    int no_nulas = 0;
    for (std::int64_t k = 0; k < e.num_integrales; ++k) {
        EXPECT_PRED2(igual, d.integrales_2e[k], e.integrales_2e[k]) << "cuadruple " << k + 1;
        no_nulas += e.integrales_2e[k] != 0.0;
    }
    EXPECT_GT(no_nulas, 300);
}

}  // namespace
}  // namespace quorvex::motor::producto
