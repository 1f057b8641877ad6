// Coulomb-type sums over the two-electron list through contracted densities.
//
// sum_pqrs A_pq B_rs (pq|rs) = sum_P sum_R a_P b_R G_PR over packed pairs P = (p >= q),
// with a_P = A_pp on the diagonal and A_pq + A_qp off it (likewise b). Only the pairs where
// both orbitals have non-zero coefficients enter, so a sparse orbital costs little.

#include <algorithm>
#include <array>
#include <cmath>

#include "bielectronicas.h"
#include "comun.h"
#include "contraccion.h"

namespace quorvex::motor::producto {

namespace {

std::vector<int> filas_no_nulas(const Matriz& c, int k) {
    std::vector<int> filas;
    for (int p = 1; p <= c.filas(); ++p)
        if (c(p, k) != 0) filas.push_back(p);
    return filas;
}

}  // namespace

// Symmetrised product of orbital u of a and orbital v of b: A_pq = a_pu b_qv.
Densidad densidad(const Matriz& a, int u, const Matriz& b, int v) {
    const std::vector<int> fa = filas_no_nulas(a, u);
    const std::vector<int> fb = filas_no_nulas(b, v);
    std::vector<int> filas = fa;
    filas.insert(filas.end(), fb.begin(), fb.end());
    std::sort(filas.begin(), filas.end());
    filas.erase(std::unique(filas.begin(), filas.end()), filas.end());
    Densidad x;
    for (std::size_t i = 0; i < filas.size(); ++i) {
        const int p = filas[i];
        for (std::size_t j = 0; j <= i; ++j) {
            const int q = filas[j];
            const double valor = p == q ? a(p, u) * b(p, v) : a(p, u) * b(q, v) + a(q, u) * b(p, v);
            if (valor == 0) continue;
            x.pares.push_back(INPQ_F(p, q));
            x.valores.push_back(valor);
        }
    }
    return x;
}

// Each non-zero entry goes to its column and, off the diagonal, to its row's column. Taken
// in the list's order, every column comes out ascending: first the pairs P <= R of row R,
// then the rows P > R one after another. The list is walked twice, once to count the
// entries of each column and once to place them, so nothing but the columns is stored.
ColumnasBielectronicas columnas_bielectronicas(const DatosProducto& d) {
    const std::int32_t m = d.num_pares_base;
    ColumnasBielectronicas c;
    c.inicio.assign(static_cast<std::size_t>(m) + 1, 0);
    recorre_no_nulas(d.integrales_2e, m, [&c](std::int32_t p, std::int32_t r, double) {
        ++c.inicio[static_cast<std::size_t>(r)];
        if (p != r) ++c.inicio[static_cast<std::size_t>(p)];
    });
    for (std::size_t r = 1; r <= static_cast<std::size_t>(m); ++r) c.inicio[r] += c.inicio[r - 1];
    std::vector<std::int64_t> siguiente(c.inicio.begin(), c.inicio.end() - 1);
    c.fila.resize(static_cast<std::size_t>(c.inicio.back()));
    c.valor.resize(c.fila.size());
    const auto pon = [&](std::int32_t columna, std::int32_t fila, double valor) {
        const auto i = static_cast<std::size_t>(siguiente[static_cast<std::size_t>(columna - 1)]++);
        c.fila[i] = fila;
        c.valor[i] = valor;
    };
    recorre_no_nulas(d.integrales_2e, m, [&pon](std::int32_t p, std::int32_t r, double valor) {
        pon(r, p, valor);
        if (p != r) pon(p, r, valor);
    });
    return c;
}

// g_P = sum_R G_PR x_R, each x_R spread over the non-zero entries of column R only: a zero
// G_PR times a finite x_R leaves g_P as it is. A value that is not finite goes over the
// whole column, as 0 times it is not 0.
std::vector<double> contraer(const ColumnasBielectronicas& columnas, const ListaEmparejada& g2e, std::int32_t m,
                             const Densidad& x) {
    std::vector<double> g(static_cast<std::size_t>(m), 0.0);
    for (std::size_t k = 0; k < x.pares.size(); ++k) {
        const std::int64_t r = x.pares[k];
        const double v = x.valores[k];
        if (!std::isfinite(v)) {
            for (std::int64_t p = 1; p <= m; ++p) g[p - 1] += g2e.pares(p, r) * v;
            continue;
        }
        const auto desde = static_cast<std::size_t>(columnas.inicio[r - 1]);
        const auto hasta = static_cast<std::size_t>(columnas.inicio[r]);
        for (std::size_t i = desde; i < hasta; ++i) g[columnas.fila[i] - 1] += columnas.valor[i] * v;
    }
    return g;
}

DensidadesOrbitales densidades_orbitales(const DatosProducto& d, const ColumnasBielectronicas& columnas,
                                         const Matriz& c) {
    DensidadesOrbitales r;
    for (int k = 1; k <= c.columnas(); ++k) {
        r.densidad.push_back(densidad(c, k, c, k));
        r.g.push_back(contraer(columnas, d.integrales_2e, d.num_pares_base, r.densidad.back()));
    }
    return r;
}

double producto_escalar(const Densidad& x, const std::vector<double>& g) {
    double suma = 0;
    for (std::size_t k = 0; k < x.pares.size(); ++k) suma += x.valores[k] * g[x.pares[k] - 1];
    return suma;
}

// An x pair meets only the y pairs of its group: every other integral is zero, and a zero
// term leaves a row's sum as it is (the sum starts at +0, so it is never -0), unless the value
// it multiplies is not finite. So with every y value finite each row sums the y pairs of its
// group, in y's order; otherwise every term is taken, as over the full list.
double bilineal(const ListaEmparejada& g2e, const Densidad& x, const Densidad& y) {
    const std::size_t ny = y.pares.size();
    const bool finitos = std::all_of(y.valores.begin(), y.valores.end(), [](double v) { return std::isfinite(v); });
    // y's entries sorted by group, stably: group g at [desde[g], desde[g + 1]).
    std::array<std::size_t, ListaEmparejada::kGrupos + 1> desde{};
    std::vector<ListaEmparejada::Lugar> lugar_y(ny);
    for (std::size_t j = 0; j < ny; ++j) {
        lugar_y[j] = g2e.lugar(y.pares[j]);
        ++desde[static_cast<std::size_t>(lugar_y[j].grupo) + 1];
    }
    for (std::size_t g = 1; g < desde.size(); ++g) desde[g] += desde[g - 1];
    // Each y pair's number b within its group and b (b + 1) / 2.
    std::vector<std::int64_t> local(ny), triangulo(ny);
    std::vector<double> valor(ny);
    std::array<std::size_t, ListaEmparejada::kGrupos> siguiente{};
    std::copy(desde.begin(), desde.end() - 1, siguiente.begin());
    for (std::size_t j = 0; j < ny; ++j) {
        const std::size_t k = siguiente[static_cast<std::size_t>(lugar_y[j].grupo)]++;
        local[k] = lugar_y[j].local;
        triangulo[k] = local[k] * (local[k] + 1) / 2;
        valor[k] = y.valores[j];
    }

    double suma = 0;
    for (std::size_t i = 0; i < x.pares.size(); ++i) {
        const ListaEmparejada::Lugar lx = g2e.lugar(x.pares[i]);
        double fila = 0;
        if (finitos) {
            const double* grupo = g2e.data() + g2e.inicio_grupo(lx.grupo);
            const std::int64_t a = lx.local, ta = a * (a + 1) / 2;
            const auto g = static_cast<std::size_t>(lx.grupo);
            for (std::size_t k = desde[g]; k < desde[g + 1]; ++k)
                fila += grupo[a >= local[k] ? ta + local[k] : triangulo[k] + a] * valor[k];
        } else {
            for (std::size_t j = 0; j < ny; ++j) fila += g2e.entre(lx, lugar_y[j]) * y.valores[j];
        }
        suma += x.valores[i] * fila;
    }
    return suma;
}

}  // namespace quorvex::motor::producto
