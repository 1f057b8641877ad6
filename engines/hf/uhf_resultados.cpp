/*
 * Derives the per-orbital radial properties of a UHF state and writes the result report to
 * kUnidadRes. propiedades_radiales stores the expectation values of both spins and the alpha radii
 * in EstadoUHF, the state every step here reads. escribe_tablas_orbitales then prints the orbitals
 * and, for an open shell, fills the beta radii into the vector sized before, and escribe_totales
 * averages the stored values. propiedades_radiales therefore has to run before these two. A closed
 * shell is described by its alpha orbitals alone.
 */
#include "uhf_resultados.h"

#include <algorithm>
#include <cmath>

#include "comun.h"
#include "conversiones.h"
#include "informe_base.h"
#include "numericos.h"
#include "runtime.h"
#include "uhf_datos.h"
#include "uhf_integrales.h"
#include "uhf_radio.h"
#include "unidades.h"

namespace quorvex::motor::uhf {

namespace {

// Coefficient of function mu in orbital i, both counted from 1.
inline double coef_de(const EstadoUHF& e, const std::vector<double>& coef, int mu, int i) {
    return el(coef, e.num_funciones, mu, i);
}

}  // namespace

void escribe_resumen_y_matrices(const EstadoUHF& e, const Textos& t, double segundos) {
    // Whole minutes; the remainder is printed as seconds, so 125.5 s gives 2 and 5.50.
    const auto minutos = static_cast<std::int32_t>(std::trunc(segundos / 60));
    escribir(kUnidadRes, "(/,5X,A,A1,I5,5X,A,A1,E10.3)",
             {t(1285), ":", e.max_iteraciones, t(1286), ":", e.nivel_convergencia});
    if (e.factor_amortiguacion != 0.0) {
        escribir(kUnidadRes, "(5X,A,A1,F6.3,5X,A,A1,I5)",
                 {t(1287), ":", e.factor_amortiguacion, t(1288), ":", e.inicio_amortiguacion});
    }
    escribir(kUnidadRes, "(/,15X,A,A1,I3,A1,F6.2,A2)",
             {t(1256), ":", minutos, "\xB4", std::fmod(segundos, 60.0), "\xB4\xB4"});

    escribir_matrices_opcionales(t, e, static_cast<std::int32_t>(e.num_pares));
    if (e.opciones_impresion[intercambio::indice(intercambio::OpcionImpresion::bielectronicas)] == 1) {
        SEPARADOR(78, 1, 1, kUnidadRes);
        escribir(kUnidadRes, "(5X,A,/)", {t(1239)});
        int en_linea = 0;
        // (ab|cd) with a <= b the pair R and c <= d the pair P >= R, in packed order.
        recorre_no_nulas(e.integrales_2e, static_cast<std::int32_t>(e.num_pares),
                         [&en_linea](std::int32_t p, std::int32_t r, double v) {
                             std::int32_t a, b, c, d;
                             INDPQ(r, a, b);
                             INDPQ(p, c, d);
                             ++en_linea;
                             // Three integrals share a line: the first two leave the record open,
                             // and the third ends it and resets the counter.
                             const Avance avance = en_linea < 3 ? Avance::No : Avance::Si;
                             if (en_linea == 3) en_linea = 0;
                             escribir(kUnidadRes, "(5X,4I2,A2,F10.7,1X)", {a, b, c, d, " =", v}, avance);
                         });
    }
    SEPARADOR(78, 1, 1, kUnidadRes);
    // Only the alpha heading is written here. Its rows come from escribe_tablas_orbitales, which
    // writes the beta heading itself, so that call has to follow this one.
    if (e.num_s_alfa != 0 || e.num_p_alfa != 0 || e.num_d_alfa != 0) escribir(kUnidadRes, "(5X,A,A1)", {t(1251), ":"});
}

// <r^k> = Σ_μν [same code] cμ cν Nμ Nν Γ(P+3+k) / A^(P+3+k), P = pμ + pν, A = αμ + αν,
// (P+2+k)! when both powers are integral.
std::vector<double> factores_esperado(const EstadoUHF& e, int k) {
    const int n = e.num_funciones;
    std::vector<double> factores(static_cast<std::size_t>(n) * n, 0.0);
    for (int mu = 1; mu <= n; ++mu) {
        const FuncionSTO& fm = e.funcion_sto[mu];
        for (int nu = 1; nu <= n; ++nu) {
            const FuncionSTO& fn = e.funcion_sto[nu];
            // Functions of different angular code are orthogonal, so their factor stays at the 0
            // the matrix was filled with.
            if (fm.ang != fn.ang) continue;
            const double p = fm.pot_r + fn.pot_r;
            const double a = fm.alfa + fn.alfa;
            // Γ(m+1) = m!, hence the factorial argument is one less than that of gamma_precisa;
            // lround turns the integral double into an exact integer. With both powers 0,
            // exponents 1 and norms 2, k = 1 gives 2·2·3!/2^4 = 1.5, and k = -2 gives 2·2·0!/2^1 =
            // 2.
            const double gamma = es_entero(fm.pot_r) && es_entero(fn.pot_r)
                                     ? FACT(static_cast<std::int16_t>(std::lround(p + 2 + k)))
                                     : gamma_precisa(p + 3 + k);
            el(factores, n, mu, nu) = fm.norma * fn.norma * gamma / std::pow(a, p + 3 + k);
        }
    }
    return factores;
}

// Evaluates the quadratic form of column i with one matrix from factores_esperado, built for the
// same basis. Nothing is divided by the orbital's norm, so the result is an expectation value only
// for normalised coefficients. EsperadosRadiales::de forms the same sum, in the same order of
// terms, for four powers in one pass.
double valor_esperado(const EstadoUHF& e, const std::vector<double>& coef, int i, const std::vector<double>& factores) {
    const int n = e.num_funciones;
    double suma = 0.0;
    for (int mu = 1; mu <= n; ++mu) {
        const int ang = e.funcion_sto[mu].ang;
        const double cm = coef_de(e, coef, mu, i);
        for (int nu = 1; nu <= n; ++nu) {
            if (e.funcion_sto[nu].ang != ang) continue;
            suma += cm * coef_de(e, coef, nu, i) * el(factores, n, mu, nu);
        }
    }
    return suma;
}

// The factors depend on the basis alone, so they are built once and reused for each orbital of
// either spin. The matrix order k = 1, 2, -1, -2 fixes the order of the results of de. m_n sizes
// m_mismo_codigo and must be declared before it, since members are initialised in declaration
// order; the extra entry lets the lists be indexed from 1.
EsperadosRadiales::EsperadosRadiales(const EstadoUHF& e)
    : m_n(e.num_funciones), m_factores{factores_esperado(e, 1), factores_esperado(e, 2), factores_esperado(e, -1),
                                       factores_esperado(e, -2)},
      m_mismo_codigo(static_cast<std::size_t>(m_n) + 1) {
    // For each mu, lists the nu of equal angular code in ascending order, mu itself included, so
    // that de visits just the pairs whose factor can be nonzero.
    for (int mu = 1; mu <= m_n; ++mu)
        for (int nu = 1; nu <= m_n; ++nu)
            if (e.funcion_sto[nu].ang == e.funcion_sto[mu].ang)
                m_mismo_codigo[static_cast<std::size_t>(mu)].push_back(nu);
}

// Returns <r>, <r²>, <1/r> and <1/r²> of column i, in that order. coef must have m_n rows, as in
// the basis the object was built from.
std::array<double, 4> EsperadosRadiales::de(const std::vector<double>& coef, int i) const {
    const double* c = coef.data() + pos_col(1, i, m_n);
    std::array<double, 4> suma{};
    for (int mu = 1; mu <= m_n; ++mu) {
        const double cm = c[mu - 1];
        const std::size_t fila = pos_col(mu, 1, m_n);
        for (const int nu : m_mismo_codigo[static_cast<std::size_t>(mu)]) {
            const double cc = cm * c[nu - 1];
            // Matrices are stored by columns: fila is the offset of row mu in the first column,
            // and each further nu adds m_n. For m_n = 3, mu = 2, nu = 3 this is 1 + 2·3 = 7.
            const std::size_t k = fila + static_cast<std::size_t>(nu - 1) * static_cast<std::size_t>(m_n);
            for (std::size_t x = 0; x < 4; ++x) suma[x] += cc * m_factores[x][k];
        }
    }
    return suma;
}

void propiedades_radiales(EstadoUHF& e) {
    // Starts the work bound of the radius searches afresh. The beta searches made later in
    // escribe_tablas_orbitales draw on the same bound, as nothing restarts it in between.
    inicia_gasto_radio();
    // A negative beta count is raised to 0, because assign would convert it to a huge unsigned
    // size.
    const int na = e.num_alfa, nb = std::max<int>(e.num_beta, 0);
    // Everything is resized and zeroed first, so a closed shell keeps zeros in its beta vectors
    // and no value of an earlier state survives.
    for (auto* v : {&e.r1_alfa, &e.r2_alfa, &e.rinv_alfa, &e.r2inv_alfa, &e.radio_alfa}) v->assign(na, 0.0);
    for (auto* v : {&e.r1_beta, &e.r2_beta, &e.rinv_beta, &e.r2inv_beta, &e.radio_beta}) v->assign(nb, 0.0);
    const EsperadosRadiales esperados(e);
    const auto llena = [&](const std::vector<double>& coef, int n, std::vector<double>& r1, std::vector<double>& r2,
                           std::vector<double>& rinv, std::vector<double>& r2inv) {
        for (int i = 1; i <= n; ++i) {
            const std::array<double, 4> v = esperados.de(coef, i);
            r1[i - 1] = v[0];
            r2[i - 1] = v[1];
            rinv[i - 1] = v[2];
            r2inv[i - 1] = v[3];
        }
    };
    llena(e.coef_alfa, na, e.r1_alfa, e.r2_alfa, e.rinv_alfa, e.r2inv_alfa);
    if (!e.capa_cerrada && nb > 0) llena(e.coef_beta, nb, e.r1_beta, e.r2_beta, e.rinv_beta, e.r2inv_beta);
    // Alpha radii only; an orbital without a qualifying maximum gets -1. The beta radii stay 0
    // until escribe_tablas_orbitales needs them.
    for (int i = 1; i <= na; ++i) e.radio_alfa[i - 1] = RADIO_ORBITAL(e, e.coef_alfa, i);
}

// Formats an energy given in hartrees as eV text. The thresholds 2 and 500 apply to the hartree
// value, not to the converted one. Up to 2 hartrees six decimals fit in ten characters even with a
// sign: -2 becomes -54.422772, exactly ten.
std::string campo_ev(double e, bool rama_500) {
    const double ev = e * kHartreeEv;
    if (rama_500 && std::abs(e) > 500.0) return campoF(ev, 11, 4).texto;
    if (std::abs(e) > 2.0) {
        Campo c = campoF(ev, 10, 4);
        // Four decimals in width 10 hold down to -9999.9999 eV. An energy of -400 hartrees, about
        // -10884.55 eV, needs eleven characters and takes the wider field.
        return c.cabe ? c.texto : campoF(ev, 11, 4).texto;
    }
    return campoF(ev, 10, 6).texto;
}

void escribe_tablas_orbitales(EstadoUHF& e, const Textos& t) {
    const int n = e.num_funciones;
    const auto tabla = [&](const std::vector<double>& energias, const std::vector<double>& radios,
                           const std::vector<double>& coef, int ocupados, int ns, int np) {
        for (std::int32_t i = 1; i <= ocupados; ++i) {
            const double energia = energias[i - 1];
            // The label comes from the position alone, so the columns must be ordered s, then p,
            // then d. With ns = 2 and np = 3, orbitals 1-2 are s, 3-5 are p and the rest d.
            const char* tipo = i <= ns ? "(s)" : i <= ns + np ? "(p)" : "(d)";
            const std::string ev = campo_ev(energia, true);
            escribir(kUnidadRes, "(/,5X,A,I2,1X,A3,6X,A,A2,F14.7,1X,A11,A,A5)",
                     {t(1208), i, tipo, t(1224), " =", energia, "Hartrees ( ", std::string_view(ev), " eV )"});
            const double radio = radios[i - 1];
            // Leaves out the radius line when the search found no maximum (-1).
            if (radio > 0) {
                escribir(kUnidadRes, "(24X,A,A2,1X,F7.3,A7,F7.3,A7)",
                         {t(1236), " =", radio, " Bohr (", radio * kBohrAngstrom, " Angs.)"});
            }
            escribir(kUnidadRes, "(7X,A,A1)", {t(1252), ":"});
            // Coefficients go five to a line, and the format grows with the values actually
            // present: 7 functions give lines of 5 and 2.
            for (int inicio = 1; inicio <= n; inicio += 5) {
                const int fin = std::min(inicio + 4, n);
                std::vector<Elemento> valores;
                std::string formato = "(4X";
                for (int mu = inicio; mu <= fin; ++mu) {
                    formato += mu == inicio ? ",F14.8" : ",1X,F14.8";
                    valores.emplace_back(coef_de(e, coef, mu, i));
                }
                escribir(kUnidadRes, formato + ")", valores);
            }
        }
    };
    tabla(e.energias_ocupadas_alfa, e.radio_alfa, e.coef_alfa, e.num_alfa, e.num_s_alfa, e.num_p_alfa);
    LINEA(1, kUnidadRes);
    // The beta orbitals would repeat the alpha ones, so a note replaces their table and no beta
    // search is made.
    if (e.capa_cerrada) {
        escribir(kUnidadRes, "(/,5X,A)", {t(1292)});
        return;
    }
    if (e.num_s_beta != 0 || e.num_p_beta != 0 || e.num_d_beta != 0)
        escribir(kUnidadRes, "(/,5X,A,A1)", {t(1253), ":"});
    // Writes into radio_beta by index, which relies on propiedades_radiales having sized it for
    // num_beta.
    for (int i = 1; i <= e.num_beta; ++i) e.radio_beta[i - 1] = RADIO_ORBITAL(e, e.coef_beta, i);
    tabla(e.energias_ocupadas_beta, e.radio_beta, e.coef_beta, e.num_beta, e.num_s_beta, e.num_p_beta);
}

void escribe_totales(EstadoUHF& e, const Textos& t) {
    const int n = e.num_funciones;
    // Sums over the occupied orbitals that have a function, each of weight 1.
    double s1 = 0, s2 = 0, sm1 = 0, sm2 = 0, ne = 0;
    const auto suma = [&](const std::vector<char>& falta, const std::vector<double>& r1, const std::vector<double>& r2,
                          const std::vector<double>& rinv, const std::vector<double>& r2inv) {
        for (std::size_t i = 0; i < falta.size(); ++i) {
            // An occupied orbital flagged as having no function adds neither to the sums nor to
            // the count ne, so it does not dilute the averages.
            if (falta[i]) continue;
            s1 += r1[i];
            s2 += r2[i];
            sm1 += rinv[i];
            sm2 += r2inv[i];
            ne += 1;
        }
    };
    suma(e.sin_funcion_alfa, e.r1_alfa, e.r2_alfa, e.rinv_alfa, e.r2inv_alfa);
    // For a closed shell the alpha averages already hold for both spins; ne then counts only half
    // the electrons, which the last total below makes up for.
    if (!e.capa_cerrada) suma(e.sin_funcion_beta, e.r1_beta, e.r2_beta, e.rinv_beta, e.r2inv_beta);
    const double a1 = ne > 0 ? s1 / ne : 0.0, a2 = ne > 0 ? s2 / ne : 0.0;
    const double am1 = ne > 0 ? sm1 / ne : 0.0, am2 = ne > 0 ? sm2 / ne : 0.0;

    // HOMO: the first highest occupied energy of each spin; alpha wins a tie.
    const auto maximo = [](const std::vector<double>& energias, const std::vector<char>& falta, int& posicion) {
        double m = -std::numeric_limits<double>::infinity();
        // Position 0 means no orbital qualified; otherwise it counts from 1. The test on 0 accepts
        // the first candidate whatever its energy.
        posicion = 0;
        for (std::size_t i = 0; i < energias.size(); ++i)
            if (!falta[i] && (posicion == 0 || energias[i] > m)) {
                m = energias[i];
                posicion = static_cast<int>(i) + 1;
            }
        return m;
    };
    int pa, pb;
    const double ma = maximo(e.energias_ocupadas_alfa, e.sin_funcion_alfa, pa);
    const double mb = maximo(e.energias_ocupadas_beta, e.sin_funcion_beta, pb);
    e.homo_alfa = e.homo_beta = 0;
    const bool hay_homo = pa != 0 || pb != 0;
    const bool homo_alfa = pa != 0 && (pb == 0 || ma >= mb);
    const double e_homo = homo_alfa ? ma : mb;
    // Only the spin that holds the HOMO gets its position; the other stays 0, and both do when
    // there is none.
    if (hay_homo) (homo_alfa ? e.homo_alfa : e.homo_beta) = static_cast<std::int16_t>(homo_alfa ? pa : pb);

    // Writes one frontier energy in hartrees and eV; barras = 2 puts an extra blank line before
    // it. The spin is named only for an open shell.
    const auto frontera = [&](int clave, int barras, double energia, int clave_espin) {
        const std::string ev = campo_ev(energia, false);
        const std::string inicio = barras == 2 ? "(/,/,5X,A," : "(/,5X,A,";
        if (e.capa_cerrada) {
            escribir(kUnidadRes, inicio + "A1,F14.7,1X,A11,A,A5)",
                     {t(clave), ":", energia, "Hartrees ( ", std::string_view(ev), " eV )"});
        } else {
            escribir(kUnidadRes, inicio + "A2,A,A2,F14.7,1X,A11,A,A5)",
                     {t(clave), " (", t(clave_espin), "):", energia, "Hartrees ( ", std::string_view(ev), " eV )"});
        }
    };
    if (hay_homo) {
        frontera(1290, 2, e_homo, homo_alfa ? 1270 : 1271);
        // LUMO: the lowest eigenvalue strictly above the HOMO; alpha wins a tie.
        const auto candidato = [&](const std::vector<double>& energias, int ocupados, double& valor) {
            // With as many occupied orbitals as functions, this spin has no virtual orbital to
            // offer.
            if (n <= ocupados) return false;
            bool hay = false;
            // The whole spectrum is scanned, and the strict comparison passes over occupied levels
            // and those degenerate with the HOMO: from -20, -0.5, -0.5, 0.1 with the HOMO at -0.5,
            // it picks 0.1. valor is left untouched when nothing qualifies, so the result must be
            // tested first.
            for (const double v : energias)
                if (v > e_homo && (!hay || v < valor)) {
                    valor = v;
                    hay = true;
                }
            return hay;
        };
        double la = 0, lb = 0;
        const bool ca = candidato(e.energias_alfa, e.num_alfa, la);
        const bool cb = candidato(e.energias_beta, e.num_beta, lb);
        if (ca || cb) {
            const bool alfa = ca && (!cb || la <= lb);
            frontera(1291, 1, alfa ? la : lb, alfa ? 1270 : 1271);
        }
    }

    SEPARADOR(78, 1, 1, kUnidadRes);
    escribir(kUnidadRes, "(5X,A,A1)", {t(1225), ":"});
    escribir(kUnidadRes, "(/,12X,A6,F12.6,11X,A6,F14.6)",
             {"<T> = ", e.energia_cinetica, "<V> = ", e.energia_potencial});
    // The ratio is near 2 for a wave function that satisfies the virial theorem; zero kinetic
    // energy prints 0 instead of dividing.
    const double virial = e.energia_cinetica == 0.0 ? 0.0 : -e.energia_potencial / e.energia_cinetica;
    escribir(kUnidadRes, "(/,22X,A11,F12.6)", {"-<V>/<T> = ", virial});
    SEPARADOR(78, 1, 1, kUnidadRes);
    escribir(kUnidadRes, "(12X,A,A3,F14.7,1X,A8)", {t(1249), " = ", e.energia_total, "Hartrees"});
    escribir(kUnidadRes, "(30X,A2,F14.4,1X,A2)", {" =", e.energia_total * kHartreeEv, "eV"});
    escribir(kUnidadRes, "(30X,A2,F12.2,3X,A8)", {" =", e.energia_total * kHartreeKcal, "Kcal/mol"});
    escribir(kUnidadRes, "(/,12X,A2,A,A3,1P,D9.2,A6)", {"( ", t(1250), " = ", e.nivel_convergencia, "  H. )"});
    SEPARADOR(78, 1, 1, kUnidadRes);
    escribir(kUnidadRes, "(5X,A,A1)", {t(1228), ":"});
    // Inverse powers of length are divided by the conversion factor, while <r> and <r^2> below are
    // multiplied by it.
    escribir(kUnidadRes, "(/,/,6X,A,2X,F9.3,A,F9.3,A)",
             {"<1/r^2>:", am2, " u.a. <>", am2 / kBohr2Angstrom2, " 1/Angstrom^2"});
    escribir(kUnidadRes, "(/,8X,A,2X,F9.3,A,F9.3,A)", {"<1/r>:", am1, " u.a. <>", am1 / kBohrAngstrom, " 1/Angstrom"});
    escribir(kUnidadRes, "(/,8X,A,2X,F9.3,A,F9.3,A)", {"<r> : ", a1, " u.a. <>", a1 * kBohrAngstrom, " Angstrom"});
    escribir(kUnidadRes, "(/,7X,A,2X,F9.3,A,F9.3,A)", {"<r^2> :", a2, " u.a. <>", a2 * kBohr2Angstrom2, " Angstrom^2"});
    // Both averages run over the orbitals, so the spread includes the differences between shells
    // as well as the width of each. A single orbital with <r> = 1.5 and <r²> = 3 gives sqrt(0.75)
    // = 0.866.
    const double dispersion = ne > 0 ? std::sqrt(a2 - a1 * a1) : 0.0;
    escribir(kUnidadRes, "(/,/,5X,A,2X,F7.3,A)", {"(<r^2> - <r>^2)^0.5 :", dispersion, " u.a. "});
    if (e.capa_cerrada) {
        // a2·ne restores the sum of <r²> over the counted orbitals; the factor 2 adds the beta
        // electrons that a closed shell leaves out of the sums.
        escribir(kUnidadRes, "(/,/,/,5X,A,A3,2X,F8.4,A)", {t(1229), " = ", 2 * a2 * ne, " u.a. "});
    } else {
        escribir(kUnidadRes, "(/,/,/,5X,A,2X,F8.4,A)", {t(1229), a2 * ne, " u.a. "});
    }
    escribir(kUnidadRes, "(5X,A)", {t(1110)});
    SEPARADOR(78, 1, 1, kUnidadRes);
}

}  // namespace quorvex::motor::uhf
