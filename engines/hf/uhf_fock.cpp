#include "uhf_fock.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <utility>

#ifdef __linux__
#include <sched.h>
#endif

#include "comun.h"
#include "coste_uhf.h"
#include "numericos.h"
#include "vector_doble.h"

namespace quorvex::motor::uhf {

namespace {

// The cost estimate by which runs are refused knows which bases take the tables.
static_assert(static_cast<double>(kMaxTerminosFock) == coste_uhf::kMaxTerminosTabla);

// Every integral of a Fock term is one the pairing rule allows: (pq|rs) pairs two same-code
// pairs, (pr|qs) two pairs of the codes of p and r. Each is read at its group's start plus
// the packed place of the two pairs' numbers in the group; the place of every (a, b) in the
// list is kept at (a, b) of an (n + 1) x (n + 1) table, row and column 0 unused.
class LugaresFock {
public:
    LugaresFock(const ListaEmparejada& lista, int n)
        : m_lista(lista), m_ancho(static_cast<std::size_t>(n) + 1), m_lugar(m_ancho * m_ancho) {
        for (int x = 1; x <= n; ++x)
            for (int y = 1; y <= n; ++y)
                m_lugar[static_cast<std::size_t>(x) * m_ancho + static_cast<std::size_t>(y)] =
                    lista.lugar(par_empaquetado(x, y));
    }
    // Row a, indexed by b from 1: the place of each (a, b).
    const ListaEmparejada::Lugar* fila(int a) const { return m_lugar.data() + static_cast<std::size_t>(a) * m_ancho; }
    // The first value of the group at l.
    const double* grupo(ListaEmparejada::Lugar l) const { return m_lista.data() + m_lista.inicio_grupo(l.grupo); }

private:
    const ListaEmparejada& m_lista;
    std::size_t m_ancho;
    std::vector<ListaEmparejada::Lugar> m_lugar;
};

// Element-terms (or integrals) of a build below which one more worker is not worth its
// start (some milliseconds of work), and the most workers taken.
constexpr std::size_t kTrabajoPorHilo = std::size_t{1} << 22;
constexpr std::size_t kMaxHilos = 8;

// Cores the process may run on: those of its affinity where the system tells them (a run
// limited to some cores gets no more threads than those), else all the machine's.
std::size_t nucleos_disponibles() {
#ifdef __linux__
    cpu_set_t cpus;
    CPU_ZERO(&cpus);
    if (sched_getaffinity(0, sizeof cpus, &cpus) == 0 && CPU_COUNT(&cpus) > 0)
        return static_cast<std::size_t>(CPU_COUNT(&cpus));
#endif
    return std::max(1u, std::thread::hardware_concurrency());
}

// Runs tarea(h) for h < hilos, h > 0 on threads of their own; when the system gives no
// thread, the calling thread does that share itself.
template <class Tarea>
void reparte(std::size_t hilos, Tarea tarea) {
    std::vector<std::jthread> hebras;
    for (std::size_t h = 1; h < hilos; ++h) {
        try {
            hebras.emplace_back(tarea, h);
        } catch (const std::system_error&) {
            tarea(h);
        }
    }
    tarea(0);
}

// One pass over a run of integrals v_l (l < m), each read once: the sums Σ_l x_d[l] v_l of
// kD vectors x_d (two interleaved partial sums each), and y_a[l] += c_a v_l for kA rows
// y_a, updated in turn (two of them may be one row).
template <int kD, int kA>
inline void pasada(const double* v, int m, const std::array<const double*, kD>& x, std::array<double, kD>& suma,
                   const std::array<double*, kA>& y, const std::array<double, kA>& c) {
    std::array<Doble2, kD> s;
    std::array<Doble2, kA> cv;
    for (int d = 0; d < kD; ++d) s[d] = doble2(0.0);
    for (int a = 0; a < kA; ++a) cv[a] = doble2(c[a]);
    int l = 0;
    for (; l + 2 <= m; l += 2) {
        const Doble2 w = carga2(v + l);
#pragma GCC unroll 8
        for (int d = 0; d < kD; ++d) s[d] += carga2(x[d] + l) * w;
#pragma GCC unroll 8
        for (int a = 0; a < kA; ++a) guarda2(y[a] + l, carga2(y[a] + l) + cv[a] * w);
    }
    for (int d = 0; d < kD; ++d) suma[d] = s[d][0] + s[d][1];
    for (; l < m; ++l) {
        for (int d = 0; d < kD; ++d) suma[d] += x[d][l] * v[l];
        for (int a = 0; a < kA; ++a) y[a][l] += c[a] * v[l];
    }
}

// The Coulomb and exchange sums of one part of the list build:
//   j(pq), one slot per packed pair, holds the sum over both orders of the pair;
//   k^σ(a, b) at a n + b (from 0) holds the sum of the one order.
// Each integral (ij|kl) of the list, i >= j, k >= l, ij >= kl, stands for its eight index
// orders; it enters with v scaled by 1/2 for i = j, for k = l and for ij = kl, so that the
// orders that are the same term count once. Then J(pq) = 2 j(pq) (4 j(pp) on the
// diagonal) and K^σ(p, q) = k^σ(p, q) + k^σ(q, p).
struct SumasFock {
    std::vector<double> j, ka, kb;
    // Row a of k, indexed by b from 1.
    static double* fila(std::vector<double>& k, int a, int n) {
        return k.data() + static_cast<std::size_t>(a - 1) * static_cast<std::size_t>(n) - 1;
    }
};

}  // namespace

Bloques bloques_de(const std::vector<FuncionSTO>& f) {
    Bloques b;
    const int n = static_cast<int>(f.size()) - 1;
    int pos = 1;
    for (int t = 0; t < kCodigos; ++t) {
        b.inicio[t] = pos;
        while (pos <= n && f[pos].ang == t) ++pos;
        b.tam[t] = pos - b.inicio[t];
    }
    return b;
}

// ---------------------------------------------------------------------------------------
// Tables: the same-code (p, q) in the order p = 1..n, q = p..end of p's block; the terms of
// each: r = 1..n, s over the block of r's code. The tables hold, term by term, (pq|rs) and
// (pr|qs) for every (p, q) side by side.
// The (p, q) are taken in runs of at most kAnchoTrozo side by side (the last runs of an
// even width and of one): a run's elements stay in registers over every term, and its
// integrals lie term by term, the run's ones side by side, from its first (p, q) times the
// number of terms.
struct ConstructorFock::Tablas {
    static constexpr std::size_t kAnchoTrozo = 16;
    struct Trozo {
        std::size_t inicio, ancho;  // first (p, q) and number of them
    };
    std::vector<std::int64_t> pares;  // packed index of each same-code (p, q)
    std::vector<Trozo> trozos;
    std::size_t terminos = 0;
    std::unique_ptr<double[]> j, k;
    // The term densities of a build, kept from build to build.
    mutable std::vector<double> pt, pa, pb, acc_a, acc_b;
};

// ---------------------------------------------------------------------------------------
// List: the rows of the list's triangles (one per pair of a group), shared among a fixed
// number of parts of about equal numbers of integrals; each part adds into sums of its own.
struct ConstructorFock::Lista {
    struct Fila {
        std::int32_t grupo, local;  // the pair's group and number in it
        std::int32_t a, b;          // the pair, a >= b
    };
    static constexpr std::size_t kPartes = 8;
    std::vector<Fila> filas;                       // in the list's order
    std::array<std::size_t, kPartes + 1> corte{};  // part k: filas [corte[k], corte[k + 1])
    std::size_t hilos = 1;
    // The parts' sums and the total density, kept from build to build: storage taken and
    // given back at every build would cost the system's page clearing each time.
    mutable std::array<SumasFock, kPartes> sumas;
    mutable std::vector<double> pt;
};

ConstructorFock::ConstructorFock(const EstadoUHF& e, const Bloques& b)
    : ConstructorFock(e, b, terminos_de(b) <= kMaxTerminosFock ? Via::tablas : Via::lista) {}

std::size_t ConstructorFock::terminos_de(const Bloques& b) {
    std::size_t pares = 0, terminos = 0;
    for (int t = 0; t < kCodigos; ++t) {
        const auto m = static_cast<std::size_t>(b.tam[t]);
        pares += m * (m + 1) / 2;
        terminos += m * m;
    }
    return pares * terminos;
}

ConstructorFock::ConstructorFock(const EstadoUHF& e, const Bloques& b, Via via, int trabajadores)
    : m_e(e), m_b(b), m_via(via) {
    const int n = e.num_funciones;
    const auto& f = e.funcion_sto;
    if (m_via == Via::tablas) {
        m_tablas = std::make_unique<Tablas>();
        std::vector<std::int32_t> p_de, q_de;
        for (int p = 1; p <= n; ++p)
            for (int q = p; q < b.inicio[f[p].ang] + b.tam[f[p].ang]; ++q) {
                p_de.push_back(p);
                q_de.push_back(q);
            }
        const std::size_t pares = p_de.size();
        std::size_t terminos = 0;
        for (int t = 0; t < kCodigos; ++t) terminos += static_cast<std::size_t>(b.tam[t]) * b.tam[t];
        m_tablas->pares.resize(pares);
        for (std::size_t i = 0; i < pares; ++i) m_tablas->pares[i] = par_empaquetado(p_de[i], q_de[i]);
        for (std::size_t i0 = 0; i0 < pares;) {
            const std::size_t resto = pares - i0;
            const std::size_t ancho = resto >= Tablas::kAnchoTrozo ? Tablas::kAnchoTrozo
                                      : resto >= 2                 ? resto & ~std::size_t{1}
                                                                   : 1;
            m_tablas->trozos.push_back({i0, ancho});
            i0 += ancho;
        }
        m_tablas->terminos = terminos;
        // Every entry is written below.
        m_tablas->j = std::make_unique_for_overwrite<double[]>(pares * terminos);
        m_tablas->k = std::make_unique_for_overwrite<double[]>(pares * terminos);
        const LugaresFock lugares(e.integrales_2e, n);
        double* jj = m_tablas->j.get();
        double* kk = m_tablas->k.get();
        // (pq|rs) pairs two same-code pairs (group 0); (pr|qs) two pairs of the codes of p and r.
        std::vector<std::int64_t> xpq(pares);
        std::vector<const ListaEmparejada::Lugar*> fila_p(pares), fila_q(pares);
        for (std::size_t i = 0; i < pares; ++i) {
            xpq[i] = lugares.fila(p_de[i])[q_de[i]].local;
            fila_p[i] = lugares.fila(p_de[i]);
            fila_q[i] = lugares.fila(q_de[i]);
        }
        // The terms of each r: from primero[r], s over r's block, with the number of (r, s).
        std::vector<std::size_t> primero(static_cast<std::size_t>(n) + 1);
        std::vector<std::int64_t> xrs;
        for (int r = 1; r <= n; ++r) {
            const int ini_r = b.inicio[f[r].ang];
            primero[static_cast<std::size_t>(r)] = xrs.size();
            for (int s = ini_r; s < ini_r + b.tam[f[r].ang]; ++s) xrs.push_back(lugares.fila(r)[s].local);
        }
        const double* grupo0 = e.integrales_2e.data() + e.integrales_2e.inicio_grupo(0);
        // The start x (x + 1) / 2 of row x of a group's packed triangle, for every pair number.
        std::vector<std::int64_t> fila_de(static_cast<std::size_t>(n) * (n + 1) / 2 + 1);
        for (std::size_t x = 0; x < fila_de.size(); ++x) fila_de[x] = static_cast<std::int64_t>(x * (x + 1) / 2);
        // The integral of the pairs numbered x and y of a group, row x's start at fila_x.
        const auto en = [&fila_de](const double* grupo, const double* fila_x, std::int64_t x, std::int64_t y) {
            return y <= x ? fila_x[y] : grupo[fila_de[static_cast<std::size_t>(y)] + x];
        };
        // Run by run, r by r, each (p, q) of the run: its (p, r) place taken once for every s.
        for (const Tablas::Trozo& z : m_tablas->trozos) {
            double* j_trozo = jj + z.inicio * terminos;
            double* k_trozo = kk + z.inicio * terminos;
            for (int r = 1; r <= n; ++r) {
                const int ini_r = b.inicio[f[r].ang], tam_r = b.tam[f[r].ang];
                const std::size_t u0 = primero[static_cast<std::size_t>(r)];
                for (std::size_t i = z.inicio; i < z.inicio + z.ancho; ++i) {
                    const ListaEmparejada::Lugar pr = fila_p[i][r];
                    const double* grupo = lugares.grupo(pr);
                    const ListaEmparejada::Lugar* fq = fila_q[i];
                    const std::int64_t x = xpq[i], xl = pr.local;
                    const double* fila_j = grupo0 + fila_de[static_cast<std::size_t>(x)];
                    const double* fila_k = grupo + fila_de[static_cast<std::size_t>(xl)];
                    double* jd = j_trozo + u0 * z.ancho + (i - z.inicio);
                    double* kd = k_trozo + u0 * z.ancho + (i - z.inicio);
                    for (int t = 0; t < tam_r; ++t, jd += z.ancho, kd += z.ancho) {
                        *jd = en(grupo0, fila_j, x, xrs[u0 + static_cast<std::size_t>(t)]);
                        *kd = en(grupo, fila_k, xl, fq[ini_r + t].local);
                    }
                }
            }
        }
        return;
    }

    m_lista = std::make_unique<Lista>();
    const ListaEmparejada& lista = e.integrales_2e;
    if (lista.size() == 0) return;
    for (int a = 1; a <= n; ++a)
        for (int c = 1; c <= a; ++c) {
            const ListaEmparejada::Lugar l = lista.lugar(par_empaquetado(a, c));
            m_lista->filas.push_back({l.grupo, l.local, a, c});
        }
    std::sort(m_lista->filas.begin(), m_lista->filas.end(), [](const Lista::Fila& x, const Lista::Fila& y) {
        return x.grupo != y.grupo ? x.grupo < y.grupo : x.local < y.local;
    });
    // Row x of a group holds x + 1 integrals.
    const double total = static_cast<double>(lista.size());
    std::size_t parte = 1;
    double hechas = 0;
    m_lista->corte.fill(m_lista->filas.size());
    m_lista->corte[0] = 0;
    for (std::size_t i = 0; i < m_lista->filas.size() && parte < Lista::kPartes; ++i) {
        while (parte < Lista::kPartes && hechas >= total * static_cast<double>(parte) / Lista::kPartes)
            m_lista->corte[parte++] = i;
        hechas += m_lista->filas[i].local + 1.0;
    }
    m_lista->hilos = trabajadores > 0 ? static_cast<std::size_t>(trabajadores)
                                      : std::clamp<std::size_t>(lista.size() / kTrabajoPorHilo, 1,
                                                                std::min(nucleos_disponibles(), kMaxHilos));
    m_lista->hilos = std::clamp<std::size_t>(m_lista->hilos, 1, Lista::kPartes);
}

ConstructorFock::~ConstructorFock() = default;

void ConstructorFock::CALFAB(const std::vector<double>& pa, const std::vector<double>& pb, std::vector<double>& fa,
                             std::vector<double>& fb, bool iguales) const {
    fa = m_e.matriz_energias;
    if (!iguales) fb = m_e.matriz_energias;
    if (m_via == Via::tablas) {
        por_tablas(pa, pb, fa, fb, iguales);
    } else {
        por_lista(pa, pb, fa, fb, iguales);
    }
    if (iguales) fb = fa;
}

// A run of the tables' elements over every term, held in R register pairs (2R elements, or
// one element for R = 0) from `acc` (and `bcc` for two spins): term after term u,
//   acc = (acc + t_u j) - a_u k,   bcc = (bcc + t_u j) - b_u k,
// j and k the run's integrals of the term, `paso` apart from term to term.
template <bool kDos, int R>
void trozo_fock(const double* j, const double* k, std::size_t paso, std::size_t terminos, const double* t,
                const double* a, const double* bb, double* acc, double* bcc) {
    if constexpr (R == 0) {
        double x = acc[0], y = kDos ? bcc[0] : 0.0;
        for (std::size_t u = 0; u < terminos; ++u, j += paso, k += paso) {
            const double tj = t[u] * j[0];
            x = (x + tj) - a[u] * k[0];
            if constexpr (kDos) y = (y + tj) - bb[u] * k[0];
        }
        acc[0] = x;
        if constexpr (kDos) bcc[0] = y;
    } else {
        std::array<Doble2, R> x, y;
#pragma GCC unroll 8
        for (int q = 0; q < R; ++q) {
            x[q] = carga2(acc + 2 * q);
            if constexpr (kDos) y[q] = carga2(bcc + 2 * q);
        }
        for (std::size_t u = 0; u < terminos; ++u, j += paso, k += paso) {
            const Doble2 tv = doble2(t[u]), av = doble2(a[u]);
            if constexpr (kDos) {
                const Doble2 bv = doble2(bb[u]);
#pragma GCC unroll 8
                for (int q = 0; q < R; ++q) {
                    const Doble2 tj = tv * carga2(j + 2 * q), kv = carga2(k + 2 * q);
                    x[q] += tj;
                    x[q] -= av * kv;
                    y[q] += tj;
                    y[q] -= bv * kv;
                }
            } else {
#pragma GCC unroll 8
                for (int q = 0; q < R; ++q) {
                    // (x + t j) - a k, in two steps that leave the sum in its register.
                    x[q] += tv * carga2(j + 2 * q);
                    x[q] -= av * carga2(k + 2 * q);
                }
            }
        }
#pragma GCC unroll 8
        for (int q = 0; q < R; ++q) {
            guarda2(acc + 2 * q, x[q]);
            if constexpr (kDos) guarda2(bcc + 2 * q, y[q]);
        }
    }
}

// A run of `ancho` elements (even, or 1), in parts of at most kMax register pairs.
template <bool kDos>
void trozo_fock(std::size_t ancho, const double* j, const double* k, std::size_t terminos, const double* t,
                const double* a, const double* bb, double* acc, double* bcc) {
    constexpr int kMax = kDos ? 4 : 8;  // with two spins, twice the registers per pair
    static constexpr auto por_pares = []<int... R>(std::integer_sequence<int, R...>) {
        return std::array{trozo_fock<kDos, (R < kMax ? R : kMax)>...};
    }
    (std::make_integer_sequence<int, kMax + 1>{});
    if (ancho == 1) {
        por_pares[0](j, k, ancho, terminos, t, a, bb, acc, bcc);
        return;
    }
    for (std::size_t hecho = 0; hecho < ancho;) {
        const std::size_t r = std::min<std::size_t>((ancho - hecho) / 2, kMax);
        por_pares[r](j + hecho, k + hecho, ancho, terminos, t, a, bb, acc + hecho, kDos ? bcc + hecho : nullptr);
        hecho += 2 * r;
    }
}

// Each element is F(pq) = H(pq), then term after term F = (F + (P^α + P^β)(rs) J) - P^σ(rs) K.
// With equal densities both matrices take the same steps: beta is alpha's copy.
void ConstructorFock::por_tablas(const std::vector<double>& pa, const std::vector<double>& pb, std::vector<double>& fa,
                                 std::vector<double>& fb, bool iguales) const {
    const int n = m_e.num_funciones;
    const auto& f = m_e.funcion_sto;
    Tablas& tb = *m_tablas;
    const std::vector<std::int64_t>& pares = tb.pares;
    const std::size_t m = pares.size(), terminos = tb.terminos;
    tb.pt.resize(terminos);
    tb.pa.resize(terminos);
    tb.pb.resize(terminos);
    std::size_t u = 0;
    for (int r = 1; r <= n; ++r) {
        const int ini_r = m_b.inicio[f[r].ang];
        for (int s = ini_r; s < ini_r + m_b.tam[f[r].ang]; ++s, ++u) {
            const double pra = el(pa, n, r, s), prb = el(pb, n, r, s);
            tb.pt[u] = pra + prb;
            tb.pa[u] = pra;
            tb.pb[u] = prb;
        }
    }
    std::vector<double>& acc_a = tb.acc_a;
    std::vector<double>& acc_b = tb.acc_b;
    acc_a.resize(m);
    acc_b.resize(iguales ? 0 : m);
    for (std::size_t i = 0; i < m; ++i) {
        const auto pq = static_cast<std::size_t>(pares[i] - 1);
        acc_a[i] = fa[pq];
        if (!iguales) acc_b[i] = fb[pq];
    }
    for (const Tablas::Trozo& z : tb.trozos) {
        const double* jj = tb.j.get() + z.inicio * terminos;
        const double* kk = tb.k.get() + z.inicio * terminos;
        if (iguales) {
            trozo_fock<false>(z.ancho, jj, kk, terminos, tb.pt.data(), tb.pa.data(), nullptr, acc_a.data() + z.inicio,
                              nullptr);
        } else {
            trozo_fock<true>(z.ancho, jj, kk, terminos, tb.pt.data(), tb.pa.data(), tb.pb.data(),
                             acc_a.data() + z.inicio, acc_b.data() + z.inicio);
        }
    }
    for (std::size_t i = 0; i < m; ++i) {
        const auto pq = static_cast<std::size_t>(pares[i] - 1);
        fa[pq] = acc_a[i];
        if (!iguales) fb[pq] = acc_b[i];
    }
}

namespace {

// The densities read by the list build, each as N x N by columns: the total one, and per
// spin. Column c holds P(., c) side by side; the densities are symmetric, so it is also row c.
struct DensidadesLista {
    const double* pt;
    const double* pa;
    const double* pb;  // null for a closed shell
    int n;
    const double* col(const double* p, int c) const { return p + static_cast<std::size_t>(c - 1) * n - 1; }
};

// One row of a same-code pair X = (i, j) of group 0: the pairs Y = (k, l) numbered below it
// in the group, (k < i, l over k's block up to k) and (k = i, l up to j), with their integrals
// side by side in v.
template <bool kDos>
void fila_mismo_codigo(const DensidadesLista& d, const Bloques& b, const std::vector<FuncionSTO>& f, int i, int j,
                       const double* v, SumasFock& s) {
    const int n = d.n;
    const double a = i == j ? 0.5 : 1.0;
    const int ci = f[i].ang;
    const double pt_ij = a * d.col(d.pt, j)[i];
    const double* pta_i = d.col(d.pa, i);
    const double* pta_j = d.col(d.pa, j);
    const double* ptb_i = kDos ? d.col(d.pb, i) : nullptr;
    const double* ptb_j = kDos ? d.col(d.pb, j) : nullptr;
    double* ka_i = SumasFock::fila(s.ka, i, n);
    double* ka_j = SumasFock::fila(s.ka, j, n);
    double* kb_i = kDos ? SumasFock::fila(s.kb, i, n) : nullptr;
    double* kb_j = kDos ? SumasFock::fila(s.kb, j, n) : nullptr;
    double j_x = 0;
    // One integral (ij|kl) with its scale c (of k = l and of Y = X).
    const auto uno = [&](int k, int l, double vkl, double c) {
        const double w = c * vkl;
        j_x += d.col(d.pt, k)[l] * w;
        s.j[pos_par(k, l)] += pt_ij * w;
        if (f[k].ang != ci) return;
        const double wa = a * w;
        ka_i[k] += pta_j[l] * wa;
        ka_j[k] += pta_i[l] * wa;
        ka_j[l] += pta_i[k] * wa;
        ka_i[l] += pta_j[k] * wa;
        if constexpr (kDos) {
            kb_i[k] += ptb_j[l] * wa;
            kb_j[k] += ptb_i[l] * wa;
            kb_j[l] += ptb_i[k] * wa;
            kb_i[l] += ptb_j[k] * wa;
        }
    };
    for (int k = 1; k <= i; ++k) {
        const int lo = b.inicio[f[k].ang];
        const int hasta = k < i ? k : j;  // the last l of the row's segment
        // l in [lo, hasta): no scale; l = hasta: 1/2 for l = k, and 1/2 more for Y = X.
        const int m = hasta - lo;
        const double* pt_k = d.col(d.pt, k) + lo;
        double* j_k = s.j.data() + pos_par(k, lo);
        // J(ij) += Σ_l P(k, l) v, J(kl) += P(i, j) v; for k of i's code also K(i, k) += Σ_l P(j, l) v,
        // K(j, k) += Σ_l P(i, l) v, K(j, l) += P(i, k) v, K(i, l) += P(j, k) v, per spin.
        if (f[k].ang != ci) {
            std::array<double, 1> suma;
            pasada<1, 1>(v, m, {pt_k}, suma, {j_k}, {pt_ij});
            j_x += suma[0];
        } else if constexpr (kDos) {
            std::array<double, 5> suma;
            pasada<5, 5>(v, m, {pt_k, pta_j + lo, pta_i + lo, ptb_j + lo, ptb_i + lo}, suma,
                         {j_k, ka_j + lo, ka_i + lo, kb_j + lo, kb_i + lo},
                         {pt_ij, a * pta_i[k], a * pta_j[k], a * ptb_i[k], a * ptb_j[k]});
            j_x += suma[0];
            ka_i[k] += a * suma[1];
            ka_j[k] += a * suma[2];
            kb_i[k] += a * suma[3];
            kb_j[k] += a * suma[4];
        } else {
            std::array<double, 3> suma;
            pasada<3, 3>(v, m, {pt_k, pta_j + lo, pta_i + lo}, suma, {j_k, ka_j + lo, ka_i + lo},
                         {pt_ij, a * pta_i[k], a * pta_j[k]});
            j_x += suma[0];
            ka_i[k] += a * suma[1];
            ka_j[k] += a * suma[2];
        }
        double c = hasta == k ? 0.5 : 1.0;
        if (k == i) c *= 0.5;
        uno(k, hasta, v[m], c);
        v += m + 1;
    }
    s.j[pos_par(i, j)] += a * j_x;
}

// One row of a pair X = (a, c) of codes u > t, a of code u: the pairs Y = (k, l) of those
// codes numbered below it, k of code u up to a, l over the block of t (up to c for k = a).
// The Coulomb terms of these integrals meet densities between codes, all zero; the
// exchange terms that remain are K(a, k) += P(c, l) v and K(c, l) += P(a, k) v.
template <bool kDos>
void fila_dos_codigos(const DensidadesLista& d, const Bloques& b, const std::vector<FuncionSTO>& f, int a, int c,
                      const double* v, SumasFock& s) {
    const int n = d.n;
    const int ini_u = b.inicio[f[a].ang], ini_t = b.inicio[f[c].ang], tam_t = b.tam[f[c].ang];
    const double* pa_a = d.col(d.pa, a);
    const double* pa_c = d.col(d.pa, c);
    const double* pb_a = kDos ? d.col(d.pb, a) : nullptr;
    const double* pb_c = kDos ? d.col(d.pb, c) : nullptr;
    double* ka_a = SumasFock::fila(s.ka, a, n);
    double* ka_c = SumasFock::fila(s.ka, c, n);
    double* kb_a = kDos ? SumasFock::fila(s.kb, a, n) : nullptr;
    double* kb_c = kDos ? SumasFock::fila(s.kb, c, n) : nullptr;
    for (int k = ini_u; k <= a; ++k, v += tam_t) {
        const int m = k < a ? tam_t : c - ini_t;  // the integral with Y = X is taken at 1/2 below
        if constexpr (kDos) {
            std::array<double, 2> suma;
            pasada<2, 2>(v, m, {pa_c + ini_t, pb_c + ini_t}, suma, {ka_c + ini_t, kb_c + ini_t}, {pa_a[k], pb_a[k]});
            ka_a[k] += suma[0];
            kb_a[k] += suma[1];
        } else {
            std::array<double, 1> suma;
            pasada<1, 1>(v, m, {pa_c + ini_t}, suma, {ka_c + ini_t}, {pa_a[k]});
            ka_a[k] += suma[0];
        }
        if (k == a) {
            const double w = 0.5 * v[m];
            ka_a[a] += pa_c[c] * w;
            ka_c[c] += pa_a[a] * w;
            if constexpr (kDos) {
                kb_a[a] += pb_c[c] * w;
                kb_c[c] += pb_a[a] * w;
            }
        }
    }
}

}  // namespace

// Each part of the list adds its rows into sums of its own; the parts' sums are then
// added in part order, and F^σ(pq) = (H(pq) + J(pq)) - K^σ(pq) for every same-code p <= q.
void ConstructorFock::por_lista(const std::vector<double>& pa, const std::vector<double>& pb, std::vector<double>& fa,
                                std::vector<double>& fb, bool iguales) const {
    const int n = m_e.num_funciones;
    const auto& f = m_e.funcion_sto;
    const ListaEmparejada& lista = m_e.integrales_2e;
    if (n == 0 || lista.size() == 0) return;
    const std::size_t nn = static_cast<std::size_t>(n) * n;
    std::vector<double>& pt = m_lista->pt;
    pt.resize(nn);
    for (std::size_t i = 0; i < nn; ++i) pt[i] = pa[i] + pb[i];
    const DensidadesLista d{pt.data(), pa.data(), iguales ? nullptr : pb.data(), n};
    const std::size_t pares = static_cast<std::size_t>(n) * (n + 1) / 2;

    std::array<SumasFock, Lista::kPartes>& sumas = m_lista->sumas;
    const auto parte = [&](std::size_t k) {
        SumasFock& s = sumas[k];
        s.j.assign(pares, 0.0);
        s.ka.assign(nn, 0.0);
        if (!iguales) s.kb.assign(nn, 0.0);
        for (std::size_t i = m_lista->corte[k]; i < m_lista->corte[k + 1]; ++i) {
            const Lista::Fila& x = m_lista->filas[i];
            const double* v = lista.data() + lista.inicio_grupo(x.grupo) +
                              static_cast<std::size_t>(x.local) * (static_cast<std::size_t>(x.local) + 1) / 2;
            if (x.grupo == 0) {
                if (iguales) {
                    fila_mismo_codigo<false>(d, m_b, f, x.a, x.b, v, s);
                } else {
                    fila_mismo_codigo<true>(d, m_b, f, x.a, x.b, v, s);
                }
            } else if (iguales) {
                fila_dos_codigos<false>(d, m_b, f, x.a, x.b, v, s);
            } else {
                fila_dos_codigos<true>(d, m_b, f, x.a, x.b, v, s);
            }
        }
    };
    const std::size_t hilos = m_lista->hilos;
    reparte(hilos, [&](std::size_t h) {
        for (std::size_t k = Lista::kPartes * h / hilos; k < Lista::kPartes * (h + 1) / hilos; ++k) parte(k);
    });
    for (std::size_t k = 1; k < Lista::kPartes; ++k) {
        for (std::size_t i = 0; i < pares; ++i) sumas[0].j[i] += sumas[k].j[i];
        for (std::size_t i = 0; i < nn; ++i) sumas[0].ka[i] += sumas[k].ka[i];
        if (!iguales)
            for (std::size_t i = 0; i < nn; ++i) sumas[0].kb[i] += sumas[k].kb[i];
    }
    const SumasFock& s = sumas[0];
    const auto k_de = [n](const std::vector<double>& k, int p, int q) {
        return k[static_cast<std::size_t>(p - 1) * n + (q - 1)] + k[static_cast<std::size_t>(q - 1) * n + (p - 1)];
    };
    for (int t = 0; t < kCodigos; ++t)
        for (int q = m_b.inicio[t]; q < m_b.inicio[t] + m_b.tam[t]; ++q)
            for (int p = m_b.inicio[t]; p <= q; ++p) {
                const std::size_t pq = pos_par(p, q);
                const double j = (p == q ? 4 : 2) * s.j[pq];
                fa[pq] = (fa[pq] + j) - k_de(s.ka, p, q);
                if (!iguales) fb[pq] = (fb[pq] + j) - k_de(s.kb, p, q);
            }
}

void fock_referencia(const EstadoUHF& e, const std::vector<double>& pa, const std::vector<double>& pb,
                     std::vector<double>& fa, std::vector<double>& fb) {
    const int n = e.num_funciones;
    const ListaEmparejada& lista = e.integrales_2e;
    fa = fb = e.matriz_energias;
    for (int p = 1; p <= n; ++p)
        for (int q = p; q <= n; ++q) {
            const std::int64_t pq = par_empaquetado(p, q);
            double& alfa = fa[static_cast<std::size_t>(pq - 1)];
            double& beta = fb[static_cast<std::size_t>(pq - 1)];
            for (int r = 1; r <= n; ++r)
                for (int s = 1; s <= n; ++s) {
                    const double j = lista.pares(pq, par_empaquetado(r, s));
                    const double k = lista.pares(par_empaquetado(p, r), par_empaquetado(q, s));
                    const double pt = el(pa, n, r, s) + el(pb, n, r, s);
                    alfa = (alfa + pt * j) - el(pa, n, r, s) * k;
                    beta = (beta + pt * j) - el(pb, n, r, s) * k;
                }
        }
}

}  // namespace quorvex::motor::uhf
