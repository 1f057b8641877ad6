/*
 * Runs the self-consistent field of an atom with separate alpha and beta orbitals, in a basis
 * split into blocks of functions of one code. SCFOPN projects Slater orbitals on the basis for a
 * first density, then repeats: diagonalise the Fock matrix of the last density, fill the lowest
 * orbitals of each code, optionally damp, rebuild density and Fock matrix, and compare energies.
 * The state lives in EstadoUHF, and Espin gives the helpers one spin's part of it. Both S^-1 and
 * S^(-1/2) are made once, before the loop, because the overlap does not change. A closed shell
 * computes alpha and copies it to beta.
 */
#include "uhf_scf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>

#include "comun.h"
#include "numericos.h"
#include "ranuras.h"
#include "runtime.h"
#include "slater.h"
#include "uhf_datos.h"
#include "uhf_informe_scf.h"
#include "uhf_matrices.h"
#include "unidades.h"

namespace quorvex::motor::uhf {

namespace {

// Both spins' densities; for a closed shell the orbitals, so the densities, are equal.
// With `ceros_fuera` both densities are those of an earlier call: only the blocks change.
void densidades(EstadoUHF& e, const Bloques& b, const std::vector<double>& ca, const std::vector<double>& cb,
                bool ceros_fuera) {
    const int n = e.num_funciones;
    densidad(ca, n, b, e.num_alfa, e.densidad_alfa, ceros_fuera);
    if (!e.capa_cerrada) {
        densidad(cb, n, b, e.num_beta, e.densidad_beta, ceros_fuera);
    } else if (!ceros_fuera || e.densidad_beta.size() != e.densidad_alfa.size()) {
        e.densidad_beta = e.densidad_alfa;
    } else {
        // Entries outside the blocks already match from the earlier full copy, so copying the
        // block columns is enough. The size test above sends a beta matrix of another size to the
        // full copy, which keeps these writes in range.
        for (int t = 0; t < kCodigos; ++t)
            for (int j = b.inicio[t]; j < b.inicio[t] + b.tam[t]; ++j) {
                const std::size_t k = pos_col(b.inicio[t], j, n);
                std::copy_n(e.densidad_alfa.begin() + static_cast<std::ptrdiff_t>(k), b.tam[t],
                            e.densidad_beta.begin() + static_cast<std::ptrdiff_t>(k));
            }
    }
}

// Löwdin orthonormalisation of the columns of c in the metric s: c (Cᵀ S C)^(-1/2).
std::vector<double> ortonormaliza(const std::vector<double>& c, const std::vector<double>& s, int n, int ocupados) {
    // Forms S C once, so each element of Cᵀ S C is a plain dot product of two columns.
    const std::vector<double> sc = producto(s, c, n, n, ocupados);
    std::vector<double> solap(static_cast<std::size_t>(ocupados) * ocupados, 0.0);
    for (int i = 1; i <= ocupados; ++i)
        for (int j = 1; j <= ocupados; ++j) {
            double suma = 0.0;
            for (int k = 1; k <= n; ++k) suma += el(c, n, k, i) * el(sc, n, k, j);
            el(solap, ocupados, i, j) = suma;
        }
    std::vector<double> orto(solap.size(), 0.0);
    // With no electrons of this spin there is nothing to invert, and the product below has zero
    // columns.
    if (ocupados > 0) MATINVR(ocupados, solap, orto);
    return producto(c, orto, n, ocupados, ocupados);
}

// One spin's view of EstadoUHF, so the same helpers serve alpha and beta. The vectors are
// references: assigning a new vector to the state's member later is seen here too. The count
// `ocupados` is a copy, so the electrons must be counted before an Espin is built.
struct Espin {
    const std::array<std::int16_t, kSlots>& flags;
    std::int16_t ocupados;
    const std::array<std::int16_t, kCodigos>& num_ang;
    std::vector<double>& coef;
    std::vector<double>& anterior;
    std::vector<double>& energias;
    std::vector<double>& ocupadas;
    std::vector<double>& densidad;
    std::vector<double>& fock;
};

// Starting orbitals: the normalised Slater screening orbital of each flagged slot,
// r^(n*-1) e^(-ζ r) with ζ = Z*/n*, projected on the basis: C = S^-1 · <χ|φ>.
std::vector<double> orbitales_iniciales(const EstadoUHF& e, const Bloques& b, const Espin& s,
                                        const std::array<double, kSubcapas>& zeff, const std::vector<double>& inversa) {
    const int n = e.num_funciones;
    const int no = s.ocupados;
    std::vector<double> solap_slater(static_cast<std::size_t>(n) * no, 0.0);
    int i = 0;
    for (int k = 0; k < kSlots; ++k) {
        if (s.flags[k] == 0) continue;
        // Column i counts the flagged slots in slot order, not in code order; a_orden_de_codigos
        // later depends on this same numbering.
        ++i;
        const int sub = kSubcapaDeSlot[k];
        const int a = kCodigoDeSlot[k];
        const double nef = kNEfectivoSlater[sub];
        // A charge that is zero or negative would give an exponent ζ with no decaying orbital, so
        // 1 stands in for it.
        const double z = zeff[sub - 1] > 0.0 ? zeff[sub - 1] : 1.0;
        const double zeta = z / nef;
        const double p = nef - 1;
        // From ∫ r^(2p+2) e^(-2ζr) dr = Γ(2p+3) / (2ζ)^(2p+3). With n* = 1 and ζ = 1: p = 0, and
        // the norm is sqrt(2³ / Γ(3)) = sqrt(8 / 2) = 2.
        const double norma = std::sqrt(std::pow(2 * zeta, 2 * (nef - 1) + 3) / GAMMA(2 * p + 3));
        // Functions of other codes keep a zero overlap with this orbital, so the starting column
        // has entries in its own code's block alone.
        for (int j = b.inicio[a]; j < b.inicio[a] + b.tam[a]; ++j) {
            const FuncionSTO& f = e.funcion_sto[j];
            const double ex = p + f.pot_r + 3;
            // Radial overlap N N' Γ(ex) / (ζ + α)^ex, the extra 3 coming from r² dr and the
            // integral of a power. For two equal functions with p = 0, pot_r = 0, ζ = α = 1 and
            // norms 2: ex = 3, and 2 · 4 / 2³ = 1, as a normalised function needs.
            el(solap_slater, n, j, i) = GAMMA(ex) * (norma * f.norma) / std::pow(zeta + f.alfa, ex);
        }
    }
    return producto(inversa, solap_slater, n, n, no);
}

// The storage of the per-block steps of a diagonalisation, kept from call to call.
struct TrabajoDiagonal {
    std::vector<double> xt, ft, xf, fo, v;
};

// Diagonalises X F X block by block, sorts within codes; returns the diagonalisations
// that hit the rotation limit.
int diagonaliza(const EstadoUHF& e, const Bloques& b, const std::vector<double>& x, const std::vector<double>& f,
                std::vector<double>& energias, std::vector<double>& vectores, TrabajoDiagonal& w) {
    const int n = e.num_funciones;
    int agotados = 0;
    // Only the blocks are written: the rest keeps the zeros of the first call (the sort
    // swaps the block rows of columns of one code).
    if (vectores.size() != static_cast<std::size_t>(n) * n) vectores.assign(static_cast<std::size_t>(n) * n, 0.0);
    for (int t = 0; t < kCodigos; ++t) {
        const int m = b.tam[t];
        if (m == 0) continue;
        // Offset of the block: row i of the small matrices, counted from 1, is row o + i of the
        // full ones.
        const int o = b.inicio[t] - 1;
        const std::size_t mm = static_cast<std::size_t>(m) * m;
        w.xt.resize(mm);
        w.ft.resize(mm);
        w.v.resize(mm);
        for (int j = 1; j <= m; ++j)
            for (int i = 1; i <= m; ++i) {
                el(w.xt, m, i, j) = el(x, n, o + i, o + j);
                el(w.ft, m, i, j) = f[pos_par(o + i, o + j)];
            }
        producto(w.xt, w.ft, m, m, m, w.xf);
        producto(w.xf, w.xt, m, m, m, w.fo);
        // The return value tells whether the rotations finished; a block of one function has
        // nothing to rotate, so it is not counted. The eigenvalues are then read from the diagonal
        // of w.fo.
        if (!JACOBI(m, w.fo, w.v, 0) && m >= 2) ++agotados;
        for (int k = 1; k <= m; ++k) {
            energias[o + k - 1] = el(w.fo, m, k, k);
            for (int i = 1; i <= m; ++i) el(vectores, n, o + i, o + k) = el(w.v, m, i, k);
        }
    }
    // selecciona takes the first columns of each block as the lowest orbitals, so it depends on
    // this sort, which must move energies and vectors together.
    ordena_por_bloques(n, b, energias, vectores);
    return agotados;
}

// For each code t its n(t) lowest orbitals, back-transformed C = X V, in the columns of
// the code's own block; missing orbitals stay zero columns at the end of the block.
void selecciona(const EstadoUHF& e, const Bloques& b, const std::vector<double>& x, const Espin& s,
                const std::vector<double>& vectores) {
    const int n = e.num_funciones;
    // Each column is written once: its block's rows, zeros elsewhere (a column with no
    // orbital all zeros).
    const auto columna_cero = [&](int c) {
        const auto k = static_cast<std::ptrdiff_t>(pos_col(1, c, n));
        std::fill(s.coef.begin() + k, s.coef.begin() + k + n, 0.0);
        s.ocupadas[static_cast<std::size_t>(c) - 1] = 0.0;
    };
    int columna = 0;
    for (int t = 0; t < kCodigos; ++t) {
        const int ini = b.inicio[t], fin = b.inicio[t] + b.tam[t];
        int tomados = 0;
        // Codes follow one another in the columns, each with num_ang[t] places. With 2 orbitals of
        // the first code and 1 of the second, they take columns 1-2 and 3. If the first code has a
        // single function, column 2 becomes zero and the second code still starts at column 3.
        for (int k = ini; k < fin && tomados < s.num_ang[t]; ++k) {
            const int c = columna + tomados + 1;
            ++tomados;
            s.ocupadas[c - 1] = s.energias[k - 1];
            double* col = s.coef.data() + pos_col(1, c, n);
            std::fill(col, col + (ini - 1), 0.0);
            for (int r = ini; r < fin; ++r) {
                double suma = 0.0;
                // Reads X down its column r instead of along row r, which gives C = X V because X
                // is symmetric.
                for (int i = ini; i < fin; ++i) suma += el(x, n, i, r) * el(vectores, n, i, k);
                col[r - 1] = suma;
            }
            std::fill(col + (fin - 1), col + n, 0.0);
        }
        for (int c = columna + tomados + 1; c <= columna + s.num_ang[t]; ++c) columna_cero(c);
        columna += s.num_ang[t];
    }
    // Clears whatever lies beyond the columns handed out; the minimum keeps the start of the fill
    // inside the vector.
    const auto resto = std::min(s.coef.size(), static_cast<std::size_t>(columna) * static_cast<std::size_t>(n));
    std::fill(s.coef.begin() + static_cast<std::ptrdiff_t>(resto), s.coef.end(), 0.0);
    std::fill(s.ocupadas.begin() + std::min<std::ptrdiff_t>(columna, std::ssize(s.ocupadas)), s.ocupadas.end(), 0.0);
}

// Starting orbitals follow the slot order; the iteration's follow the code order. Puts
// the columns in code order (slot order within a code) so damping mixes like with like.
void a_orden_de_codigos(const Espin& s, int n) {
    // First free column of each code, counted from 0, as running sums of num_ang. With counts 2
    // and 1 these are 0 and 2, so flagged slots of codes 0, 1, 0 go to columns 0, 2, 1.
    std::array<int, kCodigos> siguiente{};
    for (int t = 1; t < kCodigos; ++t) siguiente[t] = siguiente[t - 1] + s.num_ang[t - 1];
    std::vector<double> ordenado(s.anterior.size(), 0.0);
    int i = 0;
    for (int k = 0; k < kSlots; ++k) {
        if (s.flags[k] == 0) continue;
        const int destino = siguiente[kCodigoDeSlot[k]]++;
        for (int r = 1; r <= n; ++r) el(ordenado, n, r, destino + 1) = el(s.anterior, n, r, i + 1);
        ++i;
    }
    s.anterior = std::move(ordenado);
}

}  // namespace

// Effective charge Z* of every subshell, from Slater's screening of the given occupation. The
// screening takes subshells counted from 1, so the occupations are shifted by one place with entry
// 0 left at zero; the result is counted from 0 again, which is why orbitales_iniciales reads
// zeff[sub - 1].
std::array<double, kSubcapas> cargas_efectivas(int z, const std::array<std::int16_t, kSubcapas>& oc) {
    std::array<std::int16_t, 12> por_subcapa{};
    std::copy(oc.begin(), oc.end(), por_subcapa.begin() + 1);
    std::array<double, kSubcapas> carga{};
    for (int i = 1; i <= kSubcapas; ++i) carga[i - 1] = apantallamiento_slater(i, por_subcapa).carga_restada(z);
    return carga;
}

// B = V W Vᵀ per block, W the diagonalised block whose eigenvalues λ (floored at i·1e-8
// by full position i) become 1/λ or 1/√λ, its off-diagonal remainders kept.
int inversa_por_bloques(int n, const Bloques& b, const std::vector<double>& a, std::vector<double>& resultado,
                        bool raiz) {
    // The result is cleared before the input is read, so `a` and `resultado` must be different
    // matrices. Elements between different codes stay zero.
    resultado.assign(static_cast<std::size_t>(n) * n, 0.0);
    int agotados = 0;
    for (int t = 0; t < kCodigos; ++t) {
        const int m = b.tam[t];
        if (m == 0) continue;
        const int o = b.inicio[t] - 1;
        std::vector<double> w(static_cast<std::size_t>(m) * m), v(w.size());
        for (int j = 1; j <= m; ++j)
            for (int i = 1; i <= m; ++i) el(w, m, i, j) = el(a, n, o + i, o + j);
        if (!JACOBI(m, w, v, 0) && m >= 2) ++agotados;
        for (int i = 1; i <= m; ++i) {
            double& d = el(w, m, i, i);
            // Near-dependent functions give eigenvalues close to zero or, by rounding, below it;
            // the floor prevents a division by zero and the root of a negative number. At full
            // position 3 an eigenvalue of 1e-12 becomes 3e-8, so its inverse is about 3.3e7 and
            // its inverse root about 5.8e3.
            if (d < 1e-8) d = (o + i) * 1e-8;
            d = raiz ? 1.0 / std::sqrt(d) : 1.0 / d;
        }
        const std::vector<double> vw = producto(v, w, m, m, m);
        for (int i = 1; i <= m; ++i)
            for (int j = 1; j <= m; ++j) {
                double s = 0.0;
                for (int k = 1; k <= m; ++k) s += el(vw, m, i, k) * el(v, m, j, k);
                el(resultado, n, o + i, o + j) = s;
            }
    }
    return agotados;
}

// The UHF energy ½ Σ [(Pα + Pβ) h + Pα Fα + Pβ Fβ]; the half keeps the electron repulsion, present
// in both Fock matrices, from counting twice. The Fock matrices must come from these same
// densities. One electron with P = 1 and h = F = -0.5 gives ½(-0.5 - 0.5) = -0.5. The kinetic part
// is returned through `cinetica`.
double energia_total_de(const EstadoUHF& e, const Bloques& b, const std::vector<double>& pa,
                        const std::vector<double>& pb, const std::vector<double>& fa, const std::vector<double>& fb,
                        double& cinetica) {
    const int n = e.num_funciones;
    double suma = 0.0, t = 0.0;
    for (int a = 1; a <= n; ++a) {
        const int ang = e.funcion_sto[a].ang;
        // The densities have no elements between codes, so c runs over the block of a's code; both
        // (a, c) and (c, a) are visited.
        for (int c = b.inicio[ang]; c < b.inicio[ang] + b.tam[ang]; ++c) {
            const std::size_t k = pos_par(a, c);
            const double pac = el(pa, n, a, c), pbc = el(pb, n, a, c);
            suma += (pac + pbc) * e.matriz_energias[k] + pac * fa[k] + pbc * fb[k];
            t += (pac + pbc) * e.matriz_cinetica[k];
        }
    }
    cinetica = t;
    return 0.5 * suma;
}

// The ratio -V/T, which is 2 for an exact atom: V = -1 and T = 0.5 give 2. Zero kinetic energy
// gives 0 instead of a division by zero.
double virial(double potencial, double cinetica) { return cinetica == 0.0 ? 0.0 : -potencial / cinetica; }

// Needs the basis, its integral matrices and the slot occupations in `e`, and leaves there the
// orbitals, densities, Fock matrices and energies. `tolerancia` is the largest absolute change of
// total energy between two iterations that counts as converged. On return the orbital energies
// come from the Fock matrix that was diagonalised last, while the stored Fock matrices were
// rebuilt afterwards from the final densities.
void SCFOPN(EstadoUHF& e, Arrastre& g, const Textos& t, std::int32_t modo_scf, double tolerancia) {
    const int n = e.num_funciones;
    const Bloques b = bloques_de(e.funcion_sto);
    const auto zeff = cargas_efectivas(e.carga_nuclear, e.ocupacion);

    std::vector<double> s(static_cast<std::size_t>(n) * n, 0.0);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) el(s, n, i, j) = e.matriz_solapamiento[pos_par(i, j)];

    e.num_alfa = e.num_beta = 0;
    e.capa_cerrada = true;
    for (int k = 0; k < kSlots; ++k) {
        e.num_alfa = static_cast<std::int16_t>(e.num_alfa + e.ocupacion_alfa[k]);
        e.num_beta = static_cast<std::int16_t>(e.num_beta + e.ocupacion_beta[k]);
        // Equal electron counts are not enough: one alpha and one beta electron in different slots
        // still make an open shell, since beta could not be copied from alpha.
        if (e.ocupacion_alfa[k] != e.ocupacion_beta[k]) e.capa_cerrada = false;
    }
    const int na = e.num_alfa, nb = e.num_beta;
    e.coef_alfa.assign(static_cast<std::size_t>(n) * na, 0.0);
    e.coef_beta.assign(static_cast<std::size_t>(n) * nb, 0.0);
    e.energias_ocupadas_alfa.assign(na, 0.0);
    e.energias_ocupadas_beta.assign(nb, 0.0);
    e.energias_alfa.assign(n, 0.0);
    e.energias_beta.assign(n, 0.0);
    e.jacobi_sin_converger = 0;

    // Type and code counts.
    const OcupadosPorCodigo oa = ocupados_por_codigo(e.ocupacion_alfa), ob = ocupados_por_codigo(e.ocupacion_beta);
    std::tie(e.num_ang_alfa, e.num_s_alfa, e.num_p_alfa, e.num_d_alfa) = std::tie(oa.por_codigo, oa.s, oa.p, oa.d);
    std::tie(e.num_ang_beta, e.num_s_beta, e.num_p_beta, e.num_d_beta) = std::tie(ob.por_codigo, ob.s, ob.p, ob.d);

    Espin alfa{e.ocupacion_alfa,     e.num_alfa,      e.num_ang_alfa,           e.coef_alfa,
               e.coef_alfa_anterior, e.energias_alfa, e.energias_ocupadas_alfa, e.densidad_alfa,
               e.fock_alfa};
    Espin beta{e.ocupacion_beta,     e.num_beta,      e.num_ang_beta,           e.coef_beta,
               e.coef_beta_anterior, e.energias_beta, e.energias_ocupadas_beta, e.densidad_beta,
               e.fock_beta};

    // Starting orbitals, orthonormalised per spin.
    std::vector<double> inversa;
    e.jacobi_sin_converger += inversa_por_bloques(n, b, s, inversa, false);
    e.coef_alfa = orbitales_iniciales(e, b, alfa, zeff, inversa);
    // The projected orbitals are neither exactly normalised nor orthogonal in a finite basis. The
    // corrected set goes to the previous coefficients, which give the density of iteration 0 and
    // the first damping partner.
    e.coef_alfa_anterior = ortonormaliza(e.coef_alfa, s, n, na);
    if (e.capa_cerrada) {
        e.coef_beta = e.coef_alfa;
        e.coef_beta_anterior = e.coef_alfa_anterior;
    } else {
        e.coef_beta = orbitales_iniciales(e, b, beta, zeff, inversa);
        e.coef_beta_anterior = ortonormaliza(e.coef_beta, s, n, nb);
    }
    std::vector<double> x;
    e.jacobi_sin_converger += inversa_por_bloques(n, b, s, x, true);

    if (modo_scf > 0) escribe_cabecera_scf(t);
    const ConstructorFock fock(e, b);

    // Iteration 0: the energy of the starting density.
    e.iteracion_scf = 0;
    e.convergido = false;
    // This first call passes false so that the whole matrices are set; the calls in the loop pass
    // true and depend on it.
    densidades(e, b, e.coef_alfa_anterior, e.coef_beta_anterior, false);
    fock.CALFAB(e.densidad_alfa, e.densidad_beta, e.fock_alfa, e.fock_beta, e.capa_cerrada);
    double energia_anterior =
        energia_total_de(e, b, e.densidad_alfa, e.densidad_beta, e.fock_alfa, e.fock_beta, e.energia_cinetica);
    e.energia_potencial = energia_anterior - e.energia_cinetica;
    e.cociente_virial = virial(e.energia_potencial, e.energia_cinetica);
    informa_iteracion(e, g, t, modo_scf, 0, energia_anterior, e.cociente_virial);

    // Done after iteration 0, whose density is a sum over the occupied columns and so does not
    // depend on their order.
    a_orden_de_codigos(alfa, n);
    a_orden_de_codigos(beta, n);

    // Orbitals of a code beyond the code's functions: the last columns of its block.
    for (auto [num_ang, sin_funcion, ocupados] :
         {std::tuple{&e.num_ang_alfa, &e.sin_funcion_alfa, na}, std::tuple{&e.num_ang_beta, &e.sin_funcion_beta, nb}}) {
        sin_funcion->assign(ocupados, 0);
        int columna = 0;
        for (int t = 0; t < kCodigos; ++t) {
            // With 2 functions and 3 orbitals of a code, its flags are 0, 0, 1, matching the zero
            // column selecciona leaves at the end.
            for (int k = 0; k < (*num_ang)[t]; ++k) (*sin_funcion)[columna + k] = k >= b.tam[t];
            columna += (*num_ang)[t];
        }
    }

    const double lambda = e.factor_amortiguacion;
    // At least one iteration runs, so energia_scf is set here before it becomes the total energy.
    const std::int32_t maximo = std::max<std::int32_t>(e.max_iteraciones, 1);
    std::vector<double> vectores;
    TrabajoDiagonal trabajo;
    bool parar = false;
    e.ultima_diferencia = 0.0;
    while (!e.convergido && !parar && e.iteracion_scf < maximo) {
        ++e.iteracion_scf;
        // `vectores` and `trabajo` serve both spins, so alpha's orbitals must be selected before
        // beta's diagonalisation overwrites them.
        e.jacobi_sin_converger += diagonaliza(e, b, x, e.fock_alfa, e.energias_alfa, vectores, trabajo);
        selecciona(e, b, x, alfa, vectores);
        if (e.capa_cerrada) {
            e.energias_beta = e.energias_alfa;
            e.coef_beta = e.coef_alfa;
            e.energias_ocupadas_beta = e.energias_ocupadas_alfa;
        } else {
            e.jacobi_sin_converger += diagonaliza(e, b, x, e.fock_beta, e.energias_beta, vectores, trabajo);
            selecciona(e, b, x, beta, vectores);
        }

        // λ is the weight of the previous orbitals: 0.3 mixes 70 % new with 30 % old. A mix of two
        // orthonormal sets is not orthonormal, so both spins are orthonormalised again before the
        // density is built.
        if (lambda != 0.0 && e.iteracion_scf >= e.inicio_amortiguacion) {
            for (std::size_t i = 0; i < e.coef_alfa.size(); ++i)
                e.coef_alfa[i] = (1 - lambda) * e.coef_alfa[i] + lambda * e.coef_alfa_anterior[i];
            for (std::size_t i = 0; i < e.coef_beta.size(); ++i)
                e.coef_beta[i] = (1 - lambda) * e.coef_beta[i] + lambda * e.coef_beta_anterior[i];
            e.coef_alfa = ortonormaliza(e.coef_alfa, s, n, na);
            e.coef_beta = e.capa_cerrada ? e.coef_alfa : ortonormaliza(e.coef_beta, s, n, nb);
        }

        densidades(e, b, e.coef_alfa, e.coef_beta, true);
        // This Fock matrix serves twice: for the energy of the present density and as the matrix
        // the next iteration diagonalises.
        fock.CALFAB(e.densidad_alfa, e.densidad_beta, e.fock_alfa, e.fock_beta, e.capa_cerrada);
        e.energia_scf =
            energia_total_de(e, b, e.densidad_alfa, e.densidad_beta, e.fock_alfa, e.fock_beta, e.energia_cinetica);
        e.energia_potencial = e.energia_scf - e.energia_cinetica;
        e.cociente_virial = virial(e.energia_potencial, e.energia_cinetica);
        informa_iteracion(e, g, t, modo_scf, e.iteracion_scf, e.energia_scf, e.cociente_virial);

        const double diferencia = std::abs(e.energia_scf - energia_anterior);
        e.ultima_diferencia = diferencia;
        // A NaN compares false with the tolerance, so without this test the loop would go on to
        // the iteration limit with useless numbers.
        if (std::isnan(diferencia)) {
            parar = true;
        } else if (diferencia <= tolerancia) {
            e.convergido = true;
        } else {
            // The reference energy and orbitals move forward together, and not on the converged
            // pass: there the previous coefficients remain those of the iteration before.
            energia_anterior = e.energia_scf;
            e.coef_alfa_anterior = e.coef_alfa;
            e.coef_beta_anterior = e.coef_beta;
        }
    }
    // Taken from the last iteration whether or not it converged; `convergido` tells the two cases
    // apart.
    e.energia_total = e.energia_scf;
    escribe_notas_scf(e, t);
}

}  // namespace quorvex::motor::uhf
