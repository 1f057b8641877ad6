#include "uhf_scf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <span>
#include <system_error>
#include <thread>
#include <tuple>

#ifdef __linux__
#include <sched.h>
#endif

#include "comun.h"
#include "numericos.h"
#include "ranuras.h"
#include "runtime.h"
#include "slater.h"
#include "uhf_datos.h"
#include "uhf_informe_scf.h"
#include "unidades.h"

namespace quorvex::motor::uhf {

namespace {

// Packed element (i, j).
inline std::size_t par(int i, int j) { return static_cast<std::size_t>(INPQ_F(i, j)) - 1; }

// C = A (n x k) times B (k x m), all by columns.
std::vector<double> producto(const std::vector<double>& a, const std::vector<double>& b, int n, int k, int m) {
    std::vector<double> c(static_cast<std::size_t>(n) * m, 0.0);
    for (int j = 1; j <= m; ++j)
        for (int i = 1; i <= n; ++i) {
            double s = 0.0;
            for (int l = 1; l <= k; ++l) s += el(a, n, i, l) * el(b, k, l, j);
            el(c, n, i, j) = s;
        }
    return c;
}

// P = C Cᵀ over the occupied columns. A sum that starts at +0 is not changed by a zero
// term, so each element sums only over the columns where row i is non-zero, in order. The
// orbitals keep to their code's block (every coefficient outside it is an exact zero), so
// only the elements within a block can be non-zero; the others stay +0.
void densidad(const std::vector<double>& c, int n, const Bloques& b, int ocupados, std::vector<double>& p) {
    p.assign(static_cast<std::size_t>(n) * n, 0.0);
    std::vector<int> columnas;
    for (int t = 0; t < kCodigos; ++t) {
        const int ini = b.inicio[t], fin = b.inicio[t] + b.tam[t];
        for (int i = ini; i < fin; ++i) {
            columnas.clear();
            for (int k = 1; k <= ocupados; ++k)
                if (el(c, n, i, k) != 0.0) columnas.push_back(k);
            if (columnas.empty()) continue;
            for (int j = ini; j < fin; ++j) {
                double s = 0.0;
                for (const int k : columnas) s += el(c, n, i, k) * el(c, n, j, k);
                el(p, n, i, j) = s;
            }
        }
    }
}

// Both spins' densities; for a closed shell the orbitals, so the densities, are equal.
void densidades(EstadoUHF& e, const Bloques& b, const std::vector<double>& ca, const std::vector<double>& cb) {
    densidad(ca, e.num_funciones, b, e.num_alfa, e.densidad_alfa);
    if (e.capa_cerrada) {
        e.densidad_beta = e.densidad_alfa;
    } else {
        densidad(cb, e.num_funciones, b, e.num_beta, e.densidad_beta);
    }
}

// Löwdin orthonormalisation of the columns of c in the metric s: c (Cᵀ S C)^(-1/2).
std::vector<double> ortonormaliza(const std::vector<double>& c, const std::vector<double>& s, int n, int ocupados) {
    const std::vector<double> sc = producto(s, c, n, n, ocupados);
    std::vector<double> solap(static_cast<std::size_t>(ocupados) * ocupados, 0.0);
    for (int i = 1; i <= ocupados; ++i)
        for (int j = 1; j <= ocupados; ++j) {
            double suma = 0.0;
            for (int k = 1; k <= n; ++k) suma += el(c, n, k, i) * el(sc, n, k, j);
            el(solap, ocupados, i, j) = suma;
        }
    std::vector<double> orto(solap.size(), 0.0);
    if (ocupados > 0) MATINVR(ocupados, solap, orto);
    return producto(c, orto, n, ocupados, ocupados);
}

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
        ++i;
        const int sub = kSubcapaDeSlot[k];
        const int a = kCodigoDeSlot[k];
        const double nef = kNEfectivoSlater[sub];
        const double z = zeff[sub - 1] > 0.0 ? zeff[sub - 1] : 1.0;
        const double zeta = z / nef;
        const double p = nef - 1;
        const double norma = std::sqrt(std::pow(2 * zeta, 2 * (nef - 1) + 3) / GAMMA(2 * p + 3));
        for (int j = b.inicio[a]; j < b.inicio[a] + b.tam[a]; ++j) {
            const FuncionSTO& f = e.funcion_sto[j];
            const double ex = p + f.pot_r + 3;
            el(solap_slater, n, j, i) = GAMMA(ex) * (norma * f.norma) / std::pow(zeta + f.alfa, ex);
        }
    }
    return producto(inversa, solap_slater, n, n, no);
}

// Diagonalises X F X block by block, sorts within codes; returns the diagonalisations
// that hit the rotation limit.
int diagonaliza(const EstadoUHF& e, const Bloques& b, const std::vector<double>& x, const std::vector<double>& f,
                std::vector<double>& energias, std::vector<double>& vectores) {
    const int n = e.num_funciones;
    int agotados = 0;
    vectores.assign(static_cast<std::size_t>(n) * n, 0.0);
    for (int t = 0; t < kCodigos; ++t) {
        const int m = b.tam[t];
        if (m == 0) continue;
        const int o = b.inicio[t] - 1;
        std::vector<double> xt(static_cast<std::size_t>(m) * m), ft(xt.size()), v(xt.size());
        for (int j = 1; j <= m; ++j)
            for (int i = 1; i <= m; ++i) {
                el(xt, m, i, j) = el(x, n, o + i, o + j);
                el(ft, m, i, j) = f[par(o + i, o + j)];
            }
        std::vector<double> fo = producto(producto(xt, ft, m, m, m), xt, m, m, m);
        if (!JACOBI(m, fo, v, 0) && m >= 2) ++agotados;
        for (int k = 1; k <= m; ++k) {
            energias[o + k - 1] = el(fo, m, k, k);
            for (int i = 1; i <= m; ++i) el(vectores, n, o + i, o + k) = el(v, m, i, k);
        }
    }
    ORDENA(n, energias, vectores, e.funcion_sto);
    return agotados;
}

// For each code t its n(t) lowest orbitals, back-transformed C = X V, in the columns of
// the code's own block; missing orbitals stay zero columns at the end of the block.
void selecciona(const EstadoUHF& e, const Bloques& b, const std::vector<double>& x, const Espin& s,
                const std::vector<double>& vectores) {
    const int n = e.num_funciones;
    std::fill(s.coef.begin(), s.coef.end(), 0.0);
    std::fill(s.ocupadas.begin(), s.ocupadas.end(), 0.0);
    int columna = 0;
    for (int t = 0; t < kCodigos; ++t) {
        int tomados = 0;
        for (int k = b.inicio[t]; k < b.inicio[t] + b.tam[t] && tomados < s.num_ang[t]; ++k) {
            const int c = columna + tomados + 1;
            ++tomados;
            s.ocupadas[c - 1] = s.energias[k - 1];
            for (int r = b.inicio[t]; r < b.inicio[t] + b.tam[t]; ++r) {
                double suma = 0.0;
                for (int i = b.inicio[t]; i < b.inicio[t] + b.tam[t]; ++i)
                    suma += el(x, n, i, r) * el(vectores, n, i, k);
                el(s.coef, n, r, c) = suma;
            }
        }
        columna += s.num_ang[t];
    }
}

// Starting orbitals follow the slot order; the iteration's follow the code order. Puts
// the columns in code order (slot order within a code) so damping mixes like with like.
void a_orden_de_codigos(const Espin& s, int n) {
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

// Z - s by Slater's rules, formed as Z - grupo - cercana - internas.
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

void ORDENA(int n, std::vector<double>& energias, std::vector<double>& vectores, const std::vector<FuncionSTO>& f) {
    // With the basis sorted by code, the j of i's code are the ones right after it: the
    // scan stops at the first other code, the only j it passes over being of other codes.
    bool ordenada = true;
    for (int i = 2; i <= n && ordenada; ++i) ordenada = f[i - 1].ang <= f[i].ang;
    for (int i = 1; i < n; ++i)
        for (int j = i + 1; j <= n; ++j) {
            if (f[i].ang != f[j].ang) {
                if (ordenada) break;
                continue;
            }
            if (!(energias[i - 1] > energias[j - 1])) continue;
            std::swap(energias[i - 1], energias[j - 1]);
            for (int r = 1; r <= n; ++r) std::swap(el(vectores, n, r, i), el(vectores, n, r, j));
        }
}

namespace {

// Terms of the Fock build at most kept in the tables of ListasFock (64 MB).
constexpr std::size_t kMaxTerminosFock = std::size_t{1} << 22;

}  // namespace

namespace {

// Every integral of the Fock build is one the pairing rule allows: (pq|rs) pairs two
// same-code pairs, (pr|qs) two pairs of the codes of p and r. Each is read at its group's
// start plus the packed place of the two pairs' numbers in the group; the place of every
// (a, b) in the list is kept at (a, b) of an (n + 1) x (n + 1) table, row and column 0 unused.
class LugaresFock {
public:
    LugaresFock(const ListaEmparejada& lista, int n)
        : m_lista(lista), m_ancho(static_cast<std::size_t>(n) + 1), m_lugar(m_ancho * m_ancho), m_local(m_lugar.size()),
          m_tri(m_lugar.size()) {
        for (int x = 1; x <= n; ++x)
            for (int y = 1; y <= n; ++y) {
                const std::size_t i = static_cast<std::size_t>(x) * m_ancho + static_cast<std::size_t>(y);
                m_lugar[i] = lista.lugar(par_empaquetado(x, y));
                m_local[i] = m_lugar[i].local;
                m_tri[i] = m_local[i] * (m_local[i] + 1) / 2;
            }
    }
    // Row a, indexed by b from 1: the place of each (a, b), its number in the group, and
    // that number's triangular number.
    const ListaEmparejada::Lugar* fila(int a) const { return m_lugar.data() + desde(a); }
    const std::int64_t* locales(int a) const { return m_local.data() + desde(a); }
    const std::int64_t* triangulares(int a) const { return m_tri.data() + desde(a); }
    // The first value of the group at l.
    const double* grupo(ListaEmparejada::Lugar l) const { return m_lista.data() + m_lista.inicio_grupo(l.grupo); }
    // Place within a group of the integral of the pairs numbered x and y.
    static std::int64_t en_grupo(std::int64_t x, std::int64_t y) {
        const std::int64_t alto = std::max(x, y), bajo = std::min(x, y);
        return alto * (alto + 1) / 2 + bajo;
    }

private:
    std::size_t desde(int a) const { return static_cast<std::size_t>(a) * m_ancho; }

    const ListaEmparejada& m_lista;
    std::size_t m_ancho;
    std::vector<ListaEmparejada::Lugar> m_lugar;
    std::vector<std::int64_t> m_local, m_tri;
};

// First s in [desde, hasta) whose number in the group exceeds x; the numbers of (r, s)
// grow with s within a block.
int primero_mayor(const std::int64_t* locales, int desde, int hasta, std::int64_t x) {
    while (desde < hasta) {
        const int medio = desde + (hasta - desde) / 2;
        if (locales[medio] > x) {
            hasta = medio;
        } else {
            desde = medio + 1;
        }
    }
    return desde;
}

}  // namespace

// The same-code (p, q) in the order of the Fock build: p = 1..n, q = p..end of p's block.
// The terms of each: r = 1..n, s over the block of r's code. The tables hold, term by
// term, (pq|rs) and (pr|qs) for every (p, q) side by side.
ListasFock::ListasFock(const EstadoUHF& e, const Bloques& b) {
    const int n = e.num_funciones;
    const auto& f = e.funcion_sto;
    std::size_t terminos = 0;
    for (int t = 0; t < kCodigos; ++t) terminos += static_cast<std::size_t>(b.tam[t]) * b.tam[t];
    std::vector<std::int32_t> p_de, q_de;
    for (int p = 1; p <= n; ++p)
        for (int q = p; q < b.inicio[f[p].ang] + b.tam[f[p].ang]; ++q) {
            p_de.push_back(p);
            q_de.push_back(q);
        }
    const std::size_t pares = p_de.size();
    if (pares * terminos > kMaxTerminosFock || terminos == 0) return;
    m_terminos = terminos;
    m_pares.resize(pares);
    for (std::size_t i = 0; i < pares; ++i) m_pares[i] = par_empaquetado(p_de[i], q_de[i]);
    // Every entry is written below.
    m_j = std::make_unique_for_overwrite<double[]>(pares * terminos);
    m_k = std::make_unique_for_overwrite<double[]>(pares * terminos);
    const LugaresFock lugares(e.integrales_2e, n);
    std::vector<ListaEmparejada::Lugar> lpq(pares);
    for (std::size_t i = 0; i < pares; ++i) lpq[i] = lugares.fila(p_de[i])[q_de[i]];
    const double* grupo0 = pares > 0 ? lugares.grupo(lpq[0]) : nullptr;
    double* jj = m_j.get();
    double* kk = m_k.get();
    for (int r = 1; r <= n; ++r) {
        const int ini_r = b.inicio[f[r].ang];
        for (int s = ini_r; s < ini_r + b.tam[f[r].ang]; ++s) {
            const std::int64_t rs = lugares.fila(r)[s].local;
            for (std::size_t i = 0; i < pares; ++i) {
                const ListaEmparejada::Lugar pr = lugares.fila(p_de[i])[r];
                *jj++ = grupo0[LugaresFock::en_grupo(lpq[i].local, rs)];
                *kk++ = lugares.grupo(pr)[LugaresFock::en_grupo(pr.local, lugares.fila(q_de[i])[s].local)];
            }
        }
    }
}

namespace {

using Doble2 = double __attribute__((vector_size(16)));

// acc_i = (acc_i + t j_i) - a k_i for i < m, two at a time.
inline void acumula(double* acc, const double* j, const double* k, double t, double a, std::size_t m) {
    const Doble2 tv = {t, t}, av = {a, a};
    std::size_t i = 0;
    for (; i + 2 <= m; i += 2) {
        Doble2 x, jv, kv;
        std::memcpy(&x, acc + i, sizeof x);
        std::memcpy(&jv, j + i, sizeof jv);
        std::memcpy(&kv, k + i, sizeof kv);
        x = (x + tv * jv) - av * kv;
        std::memcpy(acc + i, &x, sizeof x);
    }
    for (; i < m; ++i) acc[i] = (acc[i] + t * j[i]) - a * k[i];
}

// The same for two spins at once: acc_i = (acc_i + t j_i) - a k_i, bcc_i = (bcc_i + t j_i) - b k_i.
inline void acumula_dos(double* acc, double* bcc, const double* j, const double* k, double t, double a, double b,
                        std::size_t m) {
    const Doble2 tv = {t, t}, av = {a, a}, bv = {b, b};
    std::size_t i = 0;
    for (; i + 2 <= m; i += 2) {
        Doble2 x, y, jv, kv;
        std::memcpy(&x, acc + i, sizeof x);
        std::memcpy(&y, bcc + i, sizeof y);
        std::memcpy(&jv, j + i, sizeof jv);
        std::memcpy(&kv, k + i, sizeof kv);
        const Doble2 tj = tv * jv;
        x = (x + tj) - av * kv;
        y = (y + tj) - bv * kv;
        std::memcpy(acc + i, &x, sizeof x);
        std::memcpy(bcc + i, &y, sizeof y);
    }
    for (; i < m; ++i) {
        acc[i] = (acc[i] + t * j[i]) - a * k[i];
        bcc[i] = (bcc[i] + t * j[i]) - b * k[i];
    }
}

}  // namespace

namespace {

// Elements of the Fock build taken together: the (p, q), p <= q, of kLado consecutive p and
// kLado consecutive q.
constexpr int kLado = 4;
constexpr int kTesela = kLado * kLado;

// destino[i kTesela] = desde[indices[i]] for i < cuantos: one element's integrals for a run of s.
// Kept out of line: within the tile loop its pointers would not stay in registers.
[[gnu::noinline]] void reune(double* destino, const std::int64_t* indices, const double* desde, int cuantos) {
    int i = 0;
    for (; i + 4 <= cuantos; i += 4, destino += 4 * kTesela) {
        const double a = desde[indices[i]], b = desde[indices[i + 1]];
        const double c = desde[indices[i + 2]], d = desde[indices[i + 3]];
        destino[0] = a;
        destino[kTesela] = b;
        destino[2 * kTesela] = c;
        destino[3 * kTesela] = d;
    }
    for (; i < cuantos; ++i, destino += kTesela) *destino = desde[indices[i]];
}

// The terms of one r added to 2 kPares elements of a tile, their sums side by side in
// registers: acc = (acc + P(rs) J) - P^α(rs) K, bcc = (bcc + P(rs) J) - P^β(rs) K for s < m,
// the integrals of s at jt, kt + s kTesela.
template <bool kIguales, int kPares>
inline void suma_tramo(double* acc, double* bcc, const double* jt, const double* kt, const double* pt,
                       const double* pra, const double* prb, int m) {
    Doble2 a[kPares], bb[kPares];
    std::memcpy(a, acc, sizeof a);
    if constexpr (!kIguales) std::memcpy(bb, bcc, sizeof bb);
    for (int s = 0; s < m; ++s, jt += kTesela, kt += kTesela) {
        const Doble2 tv = {pt[s], pt[s]}, av = {pra[s], pra[s]};
#pragma GCC unroll 4
        for (int v = 0; v < kPares; ++v) {
            Doble2 jv, kv;
            std::memcpy(&jv, jt + 2 * v, sizeof jv);
            std::memcpy(&kv, kt + 2 * v, sizeof kv);
            const Doble2 tj = tv * jv;
            a[v] = (a[v] + tj) - av * kv;
            if constexpr (!kIguales) {
                const Doble2 bv = {prb[s], prb[s]};
                bb[v] = (bb[v] + tj) - bv * kv;
            }
        }
    }
    std::memcpy(acc, a, sizeof a);
    if constexpr (!kIguales) std::memcpy(bcc, bb, sizeof bb);
}

// The buffers of one worker of the tiled Fock build: a tile's integrals for one r, and the
// densities of the terms of that r.
struct ReunidosTesela {
    explicit ReunidosTesela(int mayor)
        : jt(static_cast<std::size_t>(mayor) * kTesela), kt(jt.size()), pt(static_cast<std::size_t>(mayor)),
          pra(pt.size()), prb(pt.size()) {}
    std::vector<double> jt, kt, pt, pra, prb;
};

// Tiles [desde, hasta) of the Fock build: the elements inicios[tesela] .. inicios[tesela + 1] - 1
// of `elementos` each. Each element takes its terms in the one order (r = 1..n, s over the block
// of r's code), so its sum is the same whichever worker builds its tile; the elements of a tile
// take each term together, which keeps their integrals close in the list ((pr|qs) of kLado p
// and kLado q at a few places) and lets their sums run side by side. For each r the integrals
// of the tile are first gathered, (pq|rs) and (pr|qs) per s, then added. For fixed (p, q) and r
// the numbers of (r, s) and (q, s) grow with s: up to the first that exceeds the number of
// (p, q), resp. (p, r), the integral is read at that one's triangular number plus the other's
// number, and from there the other way.
template <bool kIguales>
[[gnu::noinline]] void construye_teselas(const EstadoUHF& e, const Bloques& b, const LugaresFock& lugares,
                                         const std::vector<double>& pa, const std::vector<double>& pb,
                                         const std::vector<std::array<int, 2>>& elementos,
                                         const std::vector<std::size_t>& inicios, std::size_t desde, std::size_t hasta,
                                         ReunidosTesela& t, std::vector<double>& fa, std::vector<double>& fb) {
    const int n = e.num_funciones;
    const auto& f = e.funcion_sto;
    for (std::size_t tesela = desde; tesela < hasta; ++tesela) {
        // A tile of fewer elements repeats its last one; the repeats are not written.
        const std::size_t e0 = inicios[tesela];
        const std::size_t cuantos = inicios[tesela + 1] - e0;
        std::array<int, kTesela> pe{}, qe{};
        std::array<std::int64_t, kTesela> xpq{};
        std::array<const double*, kTesela> grupo_pq{};
        alignas(16) std::array<double, kTesela> acc_a{}, acc_b{};
        for (std::size_t i = 0; i < kTesela; ++i) {
            const auto [p, q] = elementos[e0 + std::min(i, cuantos - 1)];
            pe[i] = p;
            qe[i] = q;
            const ListaEmparejada::Lugar lpq = lugares.fila(p)[q];
            xpq[i] = lpq.local;
            grupo_pq[i] = lugares.grupo(lpq);
            const std::size_t k = static_cast<std::size_t>(par_empaquetado(p, q) - 1);
            acc_a[i] = fa[k];
            if constexpr (!kIguales) acc_b[i] = fb[k];
        }
        for (int r = 1; r <= n; ++r) {
            const int ini_r = b.inicio[f[r].ang];
            const int fin_r = ini_r + b.tam[f[r].ang];
            const int m = fin_r - ini_r;
            const std::int64_t* local_r = lugares.locales(r);
            const std::int64_t* tri_r = lugares.triangulares(r);
            for (int i = 0; i < kTesela; ++i) {
                const int sj = primero_mayor(local_r, ini_r, fin_r, xpq[i]);
                double* jj = t.jt.data() + i;
                reune(jj, local_r + ini_r, grupo_pq[i] + xpq[i] * (xpq[i] + 1) / 2, sj - ini_r);
                reune(jj + (sj - ini_r) * kTesela, tri_r + sj, grupo_pq[i] + xpq[i], fin_r - sj);
                const std::int64_t* local_q = lugares.locales(qe[i]);
                const std::int64_t* tri_q = lugares.triangulares(qe[i]);
                const ListaEmparejada::Lugar lpr = lugares.fila(pe[i])[r];
                const std::int64_t xpr = lpr.local;
                const double* grupo_pr = lugares.grupo(lpr);
                const int sk = primero_mayor(local_q, ini_r, fin_r, xpr);
                double* kk = t.kt.data() + i;
                reune(kk, local_q + ini_r, grupo_pr + xpr * (xpr + 1) / 2, sk - ini_r);
                reune(kk + (sk - ini_r) * kTesela, tri_q + sk, grupo_pr + xpr, fin_r - sk);
            }
            for (int s = ini_r; s < fin_r; ++s) {
                const std::size_t c = pos_col(r, s, n);
                t.pra[s - ini_r] = pa[c];
                t.prb[s - ini_r] = pb[c];
                t.pt[s - ini_r] = pa[c] + pb[c];
            }
            constexpr int kPares = kIguales ? 4 : 2;
            for (int v = 0; v < kTesela; v += 2 * kPares)
                suma_tramo<kIguales, kPares>(acc_a.data() + v, acc_b.data() + v, t.jt.data() + v, t.kt.data() + v,
                                             t.pt.data(), t.pra.data(), t.prb.data(), m);
        }
        for (std::size_t i = 0; i < cuantos; ++i) {
            const std::size_t k = static_cast<std::size_t>(par_empaquetado(pe[i], qe[i]) - 1);
            fa[k] = acc_a[i];
            if constexpr (!kIguales) fb[k] = acc_b[i];
        }
    }
}

// Element-terms of the tiled build below which one more worker is not worth its start
// (some milliseconds of work), and the most workers taken.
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

// Workers for a build of `trabajo` element-terms: one per kTrabajoPorHilo, at most one per core.
std::size_t trabajadores_para(std::size_t trabajo) {
    return std::clamp<std::size_t>(trabajo / kTrabajoPorHilo, 1, std::min(nucleos_disponibles(), kMaxHilos));
}

// The Fock build without tables, a tile of elements at a time. The tiles are shared out in
// equal runs among `trabajadores` workers, or when 0 among one per core for a large build;
// every element is written by the one worker of its tile, so the matrices do not depend on
// how many there are.
template <bool kIguales>
[[gnu::noinline]] void construye_por_teselas(const EstadoUHF& e, const Bloques& b, const LugaresFock& lugares,
                                             const std::vector<double>& pa, const std::vector<double>& pb,
                                             std::vector<double>& fa, std::vector<double>& fb, int trabajadores) {
    int mayor = 0;
    std::size_t terminos = 0;
    for (int t = 0; t < kCodigos; ++t) {
        mayor = std::max(mayor, b.tam[t]);
        terminos += static_cast<std::size_t>(b.tam[t]) * b.tam[t];
    }
    // Tiles of kLado consecutive p by kLado consecutive q in the blocks of kMinTeselado
    // functions or more; the elements of smaller blocks kTesela at a time, whatever their
    // block, so that few tiles are short.
    constexpr int kMinTeselado = 4 * kLado;
    std::vector<std::array<int, 2>> elementos, sueltos;
    std::vector<std::size_t> inicios;
    for (int t = 0; t < kCodigos; ++t) {
        const int ini = b.inicio[t], fin = ini + b.tam[t];
        if (b.tam[t] < kMinTeselado) {
            for (int q = ini; q < fin; ++q)
                for (int p = ini; p <= q; ++p) sueltos.push_back({p, q});
            continue;
        }
        for (int q0 = ini; q0 < fin; q0 += kLado)
            for (int p0 = ini; p0 <= q0; p0 += kLado) {
                inicios.push_back(elementos.size());
                for (int q = q0; q < std::min(q0 + kLado, fin); ++q)
                    for (int p = p0; p < std::min(p0 + kLado, q + 1); ++p) elementos.push_back({p, q});
            }
    }
    for (std::size_t i = 0; i < sueltos.size(); ++i) {
        if (i % kTesela == 0) inicios.push_back(elementos.size());
        elementos.push_back(sueltos[i]);
    }
    inicios.push_back(elementos.size());
    const std::size_t teselas = inicios.size() - 1;
    const std::size_t hilos = std::clamp<std::size_t>(
        trabajadores > 0 ? static_cast<std::size_t>(trabajadores) : trabajadores_para(teselas * kTesela * terminos), 1,
        std::max<std::size_t>(teselas, 1));
    std::vector<ReunidosTesela> reunidos(hilos, ReunidosTesela(mayor));
    const auto tramo = [&](std::size_t h) {
        construye_teselas<kIguales>(e, b, lugares, pa, pb, elementos, inicios, teselas * h / hilos,
                                    teselas * (h + 1) / hilos, reunidos[h], fa, fb);
    };
    {
        std::vector<std::jthread> hebras;
        for (std::size_t h = 1; h < hilos; ++h) {
            try {
                hebras.emplace_back(tramo, h);
            } catch (const std::system_error&) {
                // No thread to be had: this one does that run itself.
                tramo(h);
            }
        }
        tramo(0);
    }
}

}  // namespace

void CALFAB(const EstadoUHF& e, const Bloques& b, const std::vector<double>& pa, const std::vector<double>& pb,
            std::vector<double>& fa, std::vector<double>& fb, bool iguales, const ListasFock* listas,
            int trabajadores) {
    const int n = e.num_funciones;
    const auto& f = e.funcion_sto;
    const ListaEmparejada& lista = e.integrales_2e;
    fa = e.matriz_energias;
    if (!iguales) fb = e.matriz_energias;
    // Only same-code (p, q) and same-code (r, s) terms can be non-zero: the densities are
    // block-diagonal and the pairing rule leaves every other integral at zero. Each
    // element is F(pq) = H(pq), then term after term F = (F + (P^α + P^β)(rs) J) - P^σ(rs) K.
    // With equal densities (a closed shell) both matrices take the same steps: beta is
    // alpha's copy.
    if (listas != nullptr && listas->hay()) {
        const std::size_t m = listas->pares().size();
        std::vector<double> acc_a(m), acc_b(iguales ? 0 : m);
        for (std::size_t i = 0; i < m; ++i) {
            const auto pq = static_cast<std::size_t>(listas->pares()[i] - 1);
            acc_a[i] = fa[pq];
            if (!iguales) acc_b[i] = fb[pq];
        }
        // The terms in order, one spin or two; the test of which is made once.
        const auto suma = [&]<bool kIguales>() {
            const double* jj = listas->j();
            const double* kk = listas->k();
            for (int r = 1; r <= n; ++r) {
                const int ini_r = b.inicio[f[r].ang];
                for (int s = ini_r; s < ini_r + b.tam[f[r].ang]; ++s, jj += m, kk += m) {
                    const double pra = el(pa, n, r, s), prb = el(pb, n, r, s);
                    const double pt = pra + prb;
                    if constexpr (kIguales) {
                        acumula(acc_a.data(), jj, kk, pt, pra, m);
                    } else {
                        acumula_dos(acc_a.data(), acc_b.data(), jj, kk, pt, pra, prb, m);
                    }
                }
            }
        };
        if (iguales) {
            suma.template operator()<true>();
        } else {
            suma.template operator()<false>();
        }
        for (std::size_t i = 0; i < m; ++i) {
            const auto pq = static_cast<std::size_t>(listas->pares()[i] - 1);
            fa[pq] = acc_a[i];
            if (!iguales) fb[pq] = acc_b[i];
        }
    } else {
        const LugaresFock lugares(lista, n);
        if (iguales) {
            construye_por_teselas<true>(e, b, lugares, pa, pb, fa, fb, trabajadores);
        } else {
            construye_por_teselas<false>(e, b, lugares, pa, pb, fa, fb, trabajadores);
        }
    }
    if (iguales) fb = fa;
}

double energia_total_de(const EstadoUHF& e, const Bloques& b, const std::vector<double>& pa,
                        const std::vector<double>& pb, const std::vector<double>& fa, const std::vector<double>& fb,
                        double& cinetica) {
    const int n = e.num_funciones;
    double suma = 0.0, t = 0.0;
    for (int a = 1; a <= n; ++a) {
        const int ang = e.funcion_sto[a].ang;
        for (int c = b.inicio[ang]; c < b.inicio[ang] + b.tam[ang]; ++c) {
            const std::size_t k = par(a, c);
            const double pac = el(pa, n, a, c), pbc = el(pb, n, a, c);
            suma += (pac + pbc) * e.matriz_energias[k] + pac * fa[k] + pbc * fb[k];
            t += (pac + pbc) * e.matriz_cinetica[k];
        }
    }
    cinetica = t;
    return 0.5 * suma;
}

double virial(double potencial, double cinetica) { return cinetica == 0.0 ? 0.0 : -potencial / cinetica; }

void SCFOPN(EstadoUHF& e, ValoresGuardados& g, Textos& t, std::int32_t modo_scf, double tolerancia) {
    const int n = e.num_funciones;
    const Bloques b = bloques_de(e.funcion_sto);
    const auto zeff = cargas_efectivas(e.carga_nuclear, e.ocupacion);

    std::vector<double> s(static_cast<std::size_t>(n) * n, 0.0);
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j) el(s, n, i, j) = e.matriz_solapamiento[par(i, j)];

    e.num_alfa = e.num_beta = 0;
    e.capa_cerrada = true;
    for (int k = 0; k < kSlots; ++k) {
        e.num_alfa = static_cast<std::int16_t>(e.num_alfa + e.ocupacion_alfa[k]);
        e.num_beta = static_cast<std::int16_t>(e.num_beta + e.ocupacion_beta[k]);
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
    const ListasFock listas(e, b);

    // Iteration 0: the energy of the starting density.
    e.iteracion_scf = 0;
    e.convergido = false;
    densidades(e, b, e.coef_alfa_anterior, e.coef_beta_anterior);
    CALFAB(e, b, e.densidad_alfa, e.densidad_beta, e.fock_alfa, e.fock_beta, e.capa_cerrada, &listas);
    double energia_anterior =
        energia_total_de(e, b, e.densidad_alfa, e.densidad_beta, e.fock_alfa, e.fock_beta, e.energia_cinetica);
    e.energia_potencial = energia_anterior - e.energia_cinetica;
    e.cociente_virial = virial(e.energia_potencial, e.energia_cinetica);
    informa_iteracion(e, g, t, modo_scf, 0, energia_anterior, e.cociente_virial);

    a_orden_de_codigos(alfa, n);
    a_orden_de_codigos(beta, n);

    // Orbitals of a code beyond the code's functions: the last columns of its block.
    for (auto [num_ang, sin_funcion, ocupados] :
         {std::tuple{&e.num_ang_alfa, &e.sin_funcion_alfa, na}, std::tuple{&e.num_ang_beta, &e.sin_funcion_beta, nb}}) {
        sin_funcion->assign(ocupados, 0);
        int columna = 0;
        for (int t = 0; t < kCodigos; ++t) {
            for (int k = 0; k < (*num_ang)[t]; ++k) (*sin_funcion)[columna + k] = k >= b.tam[t];
            columna += (*num_ang)[t];
        }
    }

    const double lambda = e.factor_amortiguacion;
    const std::int32_t maximo = std::max<std::int32_t>(e.max_iteraciones, 1);
    std::vector<double> vectores;
    bool parar = false;
    e.ultima_diferencia = 0.0;
    while (!e.convergido && !parar && e.iteracion_scf < maximo) {
        ++e.iteracion_scf;
        e.jacobi_sin_converger += diagonaliza(e, b, x, e.fock_alfa, e.energias_alfa, vectores);
        selecciona(e, b, x, alfa, vectores);
        if (e.capa_cerrada) {
            e.energias_beta = e.energias_alfa;
            e.coef_beta = e.coef_alfa;
            e.energias_ocupadas_beta = e.energias_ocupadas_alfa;
        } else {
            e.jacobi_sin_converger += diagonaliza(e, b, x, e.fock_beta, e.energias_beta, vectores);
            selecciona(e, b, x, beta, vectores);
        }

        if (lambda != 0.0 && e.iteracion_scf >= e.inicio_amortiguacion) {
            for (std::size_t i = 0; i < e.coef_alfa.size(); ++i)
                e.coef_alfa[i] = (1 - lambda) * e.coef_alfa[i] + lambda * e.coef_alfa_anterior[i];
            for (std::size_t i = 0; i < e.coef_beta.size(); ++i)
                e.coef_beta[i] = (1 - lambda) * e.coef_beta[i] + lambda * e.coef_beta_anterior[i];
            e.coef_alfa = ortonormaliza(e.coef_alfa, s, n, na);
            e.coef_beta = e.capa_cerrada ? e.coef_alfa : ortonormaliza(e.coef_beta, s, n, nb);
        }

        densidades(e, b, e.coef_alfa, e.coef_beta);
        CALFAB(e, b, e.densidad_alfa, e.densidad_beta, e.fock_alfa, e.fock_beta, e.capa_cerrada, &listas);
        e.energia_scf =
            energia_total_de(e, b, e.densidad_alfa, e.densidad_beta, e.fock_alfa, e.fock_beta, e.energia_cinetica);
        e.energia_potencial = e.energia_scf - e.energia_cinetica;
        e.cociente_virial = virial(e.energia_potencial, e.energia_cinetica);
        informa_iteracion(e, g, t, modo_scf, e.iteracion_scf, e.energia_scf, e.cociente_virial);

        const double diferencia = std::abs(e.energia_scf - energia_anterior);
        e.ultima_diferencia = diferencia;
        if (std::isnan(diferencia)) {
            parar = true;
        } else if (diferencia <= tolerancia) {
            e.convergido = true;
        } else {
            energia_anterior = e.energia_scf;
            e.coef_alfa_anterior = e.coef_alfa;
            e.coef_beta_anterior = e.coef_beta;
        }
    }
    e.energia_total = e.energia_scf;
    escribe_notas_scf(e, t);
}

}  // namespace quorvex::motor::uhf
