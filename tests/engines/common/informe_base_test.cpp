// The basis-function list of "Res": a valid basis prints no field of asterisks, and a field
// widens only where its value does not fit.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "asteriscos.h"
#include "informe_base.h"
#include "motor_prueba.h"
#include "nombres_intercambio.h"
#include "runtime.h"
#include "unidades.h"

namespace quorvex::motor {
namespace {

std::vector<std::string> lineas(const std::string& texto) {
    std::vector<std::string> r;
    std::size_t inicio = 0;
    for (std::size_t fin; (fin = texto.find("\r\n", inicio)) != std::string::npos; inicio = fin + 2)
        r.push_back(texto.substr(inicio, fin - inicio));
    return r;
}

TEST(ListaBase, ensanchaSoloLosCamposQueNoCaben) {
    prueba::CarpetaActual carpeta;
    prueba::escribe(intercambio::kIdioma, "[idioma]\r\nidioma=P\r\n\r\n[P]\r\n1240=Base\r\n");
    // 128 functions; the exponents and powers of the table below at their places, the rest
    // 1s of exponent 2.
    struct Caso {
        int numero;
        double pot_r, alfa;
        const char* linea;
    };
    const Caso casos[] = {
        // Fields that fit print as they always did.
        {1, 0, 99.99999, "      1 :     1s        R(r)=  .2000000E+04exp( -99.99999 r )"},
        {2, 1, 2, "      2 :     1s        R(r)=  .6531973E+01r  exp( - 2.00000 r )"},
        {3, 9, 2, "      3 :     1s        R(r)=  .1344521E-02r^9  exp( - 2.00000 r )"},
        {4, 0.5, 2, "      4 :     1s        R(r)=  .6531973E+01r^ 0.50  exp( - 2.00000 r )"},
        // An exponent of 100 or more, and a whole power from 10.
        {5, 0, 100, "      5 :     1s        R(r)=  .2000000E+04exp( -100.00000 r )"},
        {6, 0, 10000, "      6 :     1s        R(r)=  .2000000E+07exp( -10000.00000 r )"},
        {7, 10, 2, "      7 :     1s        R(r)=  .2502111E-03r^10  exp( - 2.00000 r )"},
        // A function number from 100 on.
        {99, 0, 2, "     99 :     1s        R(r)=  .5656854E+01exp( - 2.00000 r )"},
        {100, 0, 2, "     100 :     1s        R(r)=  .5656854E+01exp( - 2.00000 r )"},
        {128, 0, 123.5, "     128 :     1s        R(r)=  .2744925E+04exp( -123.50000 r )"},
    };
    std::vector<FuncionSTO> base(129);
    for (int i = 1; i <= 128; ++i) base[static_cast<std::size_t>(i)] = {i, 0, "1s    ", 0, 0, 2};
    for (const Caso& c : casos) {
        FuncionSTO& f = base[static_cast<std::size_t>(c.numero)];
        f.pot_r = c.pot_r;
        f.alfa = c.alfa;
    }
    for (FuncionSTO& f : base) f.norma = norma_sto(f.pot_r, f.alfa, FactorialNorma::doble);

    abrir(kUnidadRes, intercambio::kRes);
    escribir_lista_base(Textos("P"), base, 128);
    cerrar(kUnidadRes);
    const std::vector<std::string> ls = lineas(prueba::lee(intercambio::kRes));
    ASSERT_EQ(ls.size(), 3u + 128u);
    EXPECT_EQ(ls[1], "     Base ( = 128 ) :");
    for (const std::string& l : ls) EXPECT_FALSE(prueba::campo_de_asteriscos(l)) << l;
    for (const Caso& c : casos) {
        if (*c.linea) {
            EXPECT_EQ(ls[2 + static_cast<std::size_t>(c.numero)], c.linea) << c.numero;
        }
    }
}

}  // namespace
}  // namespace quorvex::motor
