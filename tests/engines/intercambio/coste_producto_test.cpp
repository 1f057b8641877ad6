// The estimate the orbital-product engines (Morvik, Zelvar) and their options dialog share:
// the time it gives as advice stands within a factor of two of runs measured on these
// engines, and no basis whose run was measured within the runner's ceiling is refused for
// its time.
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

#include "coste_producto.h"
#include "limites_entrada.h"

namespace quorvex::coste {
namespace {

enum Forma { s, sp, spd };

// The bases of bench_producto's consejo_producto grid: n functions, all s, half s and half
// spread over the p codes, or spread over every code; each code's functions even-tempered
// from 0.2 to 50 (px, py and pz share theirs), of power l + fraccion. Occupied in each spin:
// 1s 2s; 1s 2s 2p; 1s 2s 2p 3s 3p 3d; each orbital on every function of its code.
FormaProducto rejilla(Forma forma, int n, double fraccion, bool antisimetrizado) {
    static constexpr std::array<int, 14> kCodigoRanura = {0, 0, 1, 2, 3, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    const auto codigo = [&](int i) { return forma == s ? 0 : forma == sp ? (i < n / 2 ? 0 : 1 + i % 3) : i % 9; };
    std::array<int, kCodigos> por_codigo{}, k{};
    for (int i = 0; i < n; ++i) ++por_codigo[static_cast<std::size_t>(codigo(i))];
    FormaProducto f;
    for (int i = 0; i < n; ++i) {
        const auto c = static_cast<std::size_t>(codigo(i));
        const double x = por_codigo[c] > 1 ? static_cast<double>(k[c]++) / (por_codigo[c] - 1) : 0.0;
        f.agrega_funcion(codigo(i), momento_angular(codigo(i)) + fraccion,
                         std::round(0.2 * std::pow(250.0, x) * 1e6) / 1e6);
    }
    const int ocupados = forma == s ? 2 : forma == sp ? 5 : 14;
    for (int q = 0; q < ocupados; ++q) {
        f.orbitales_alfa.push_back(f.orbital_de_codigo(kCodigoRanura[static_cast<std::size_t>(q)]));
        f.orbitales_beta.push_back(f.orbital_de_codigo(kCodigoRanura[static_cast<std::size_t>(q)]));
    }
    f.antisimetrizado = antisimetrizado;
    return f;
}

// Runs of the grid measured on these engines (processor seconds, one core; the cells of
// bench_producto's consejo_producto that took a second or more, those of powers l + 1/2
// measured again with the series formed by recurrence): the advice stands within a factor of
// two whatever the engine, the angular codes, the powers and the size, and each of these
// bases, all within the storage limit, is accepted.
TEST(CosteProducto, elConsejoQuedaDentroDeUnFactorDosDeLoMedido) {
    const struct {
        Forma forma;
        int n;
        double fraccion;
        double morvik, zelvar;  // measured seconds
    } casos[] = {
        {s, 60, 0.5, 1.13, 0.61},    {s, 90, 0, 2.12, 1.88},    {s, 90, 0.5, 4.74, 5.3},     {s, 120, 0, 4.89, 5.33},
        {s, 120, 0.5, 14.7, 15.1},   {sp, 90, 0.5, 1.02, 1.11}, {sp, 120, 0, 1.06, 1.1},     {sp, 120, 0.5, 3.35, 3.69},
        {sp, 150, 0, 3.15, 3.07},    {sp, 150, 0.5, 7.6, 10.2}, {sp, 180, 0, 6.92, 7.03},    {sp, 180, 0.5, 15.4, 17.8},
        {spd, 120, 0.5, 0.82, 1.42}, {spd, 150, 0, 1.15, 1.13}, {spd, 150, 0.5, 2.36, 2.39}, {spd, 180, 0, 1.73, 2.18},
        {spd, 180, 0.5, 4.74, 4.84}, {spd, 249, 0, 6.79, 8.66}, {spd, 249, 0.5, 20.5, 20.8},
    };
    for (const auto& c : casos)
        for (const bool zelvar : {false, true}) {
            char nombre[96];
            std::snprintf(nombre, sizeof nombre, "%s, %s, %d functions, powers l + %g", zelvar ? "Zelvar" : "Morvik",
                          c.forma == s    ? "s"
                          : c.forma == sp ? "s+p"
                                          : "s+p+d",
                          c.n, c.fraccion);
            const double medido = zelvar ? c.zelvar : c.morvik;
            const CosteProducto coste = coste_producto(rejilla(c.forma, c.n, c.fraccion, zelvar));
            EXPECT_GE(coste.segundos, medido / 2) << nombre;
            EXPECT_LE(coste.segundos, medido * 2) << nombre;
            EXPECT_TRUE(coste.cabe()) << nombre << ": " << coste.segundos << " s, " << coste.bytes / (1 << 20) << " MB";
        }
}

}  // namespace
}  // namespace quorvex::coste
