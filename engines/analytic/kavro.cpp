/*
 * Builds Slater-type orbitals from screened nuclear charges and reports their energies, radii,
 * mean powers of r and either a radial analysis or drawing data. ejecutar_kavro drives one run: it
 * reads the input, has DATOS turn occupations into effective charges and orbital records, refuses
 * unbound subshells, computes the quantities and then writes the sections the task code selects.
 * Everything computed sits in one EstadoKavro that lives for that run, and the section writers
 * only read it. Records exist only up to the highest occupied subshell, so code that may need a
 * higher one goes through orbital_de_subcapa. Energies and mean values stay in atomic units until
 * printed, whereas the orbital constants are already in the report's unit.
 */
#include "kavro.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

#include "base_radial.h"
#include "cabecera.h"
#include "comun.h"
#include "conversiones.h"
#include "numericos.h"
#include "ranuras.h"
#include "reserva_registros.h"
#include "slater.h"
#include "tareas.h"
#include "vocabulario.h"

namespace quorvex::motor::kavro {

using namespace analitico;

namespace {

// Principal quantum number of each subshell, with index 0 unused. It is kept apart from the
// effective n*, which sets the exponent and the power of r.
constexpr std::array<std::int16_t, 12> kN{0, 1, 2, 2, 3, 3, 3, 4, 4, 4, 5, 5};
// Number of the first spatial orbital of each subshell, counted from 1: one more than
// orbitales_hasta of the subshell before. For 3d that is 9 + 1 = 10. Both tables must change
// together.
constexpr std::array<std::int32_t, 12> kPrimerOrbital{0, 1, 2, 3, 6, 7, 10, 15, 16, 19, 24, 25};

// The normalised Slater-type orbital of subshell i from its effective charge:
//   zeta = (Z - s)/n*,  N = sqrt((2 zeta)^(2n*+1) / Γ(2n*+1)),
// then rescaled to the report's unit. With Z - s <= 0 there is no real norm: N = 0.
OrbitalSlater orbital_calculado(int i, double carga_efectiva, std::string_view unidades) {
    const double ne = kNEfectivoSlater[static_cast<std::size_t>(i)];
    OrbitalSlater o;
    o.etiqueta = std::string(etiqueta_subcapa(i));
    o.n = kN[static_cast<std::size_t>(i)];
    // The radial function carries r^(n* - 1); the further factor r of the amplitude r R(r) is
    // added where the distribution is formed.
    o.potencia = ne - 1.0;
    const double zeta = carga_efectiva / ne;
    o.exponente = zeta;
    // The gamma function takes the place of a factorial because n* need not be whole. With n* = 1
    // and Z - s = 1.7, N = sqrt(3.4^3 / 2), about 4.433. Testing zeta first also keeps a negative
    // base out of the power.
    o.norma = zeta > 0 ? std::sqrt(std::pow(2.0 * zeta, 2.0 * ne + 1.0) / GAMMA(2.0 * ne + 1.0)) : 0.0;
    if (unidades == "Angs") {
        const double angstrom = static_cast<double>(0.529f);
        // With lengths multiplied by a, keeping the integral of R^2 r^2 equal to 1 takes a^(-3/2),
        // and rewriting r^(n* - 1) in the new unit takes a^(1 - n*); together they give a^(-1/2 -
        // n*). The exponent is an inverse length and is just divided by a.
        o.norma = o.norma * std::pow(angstrom, -0.5 - ne);
        o.exponente = zeta * 1.0 / angstrom;
    } else if (unidades == " nm ") {
        o.norma = o.norma * std::pow(0.052917706, -0.5 - ne);
        o.exponente = zeta / 0.052917706;
    }
    return o;
}

// Slater's rules give no bound orbital to a subshell whose effective charge Z - s is not
// positive: its energy, radius and formula would be numbers of no orbital. The run is
// refused when an occupied subshell, or the subshell of a subshell task, has one.
void comprobar_orbitales_ligados(const EstadoKavro& e, const Arrastre& arrastre) {
    // A subshell task prints the orbital of its subshell even when that subshell is empty, so it
    // is held to the same condition as an occupied one. Other empty subshells pass, and the tables
    // mark them as unbound.
    const bool de_subcapa = tarea_de_subcapa(arrastre.codigo_tarea);
    for (int i = 1; i <= 11; ++i) {
        if (e.datos.ocupacion[i] == 0 && !(de_subcapa && i == arrastre.subcapa)) continue;
        if (e.carga_efectiva[i] > 0) continue;
        throw ErrorMotor(e.datos.textos(1300) + " " + std::string(etiqueta_subcapa(i)) + " (" + e.datos.textos(1301) +
                         " Z - s = " + texto_carga_efectiva(e.carga_efectiva[i]) + ")");
    }
}

// num_orbitales always ends on a whole subshell, so testing the first orbital settles it for all
// of them. With 2p the highest occupied it is 5: 2p starts at 3 and has records, 3s starts at 6
// and has none. An empty subshell below the highest occupied one does have records.
bool tiene_registro(const EstadoKavro& e, int i) {
    return kPrimerOrbital[static_cast<std::size_t>(i)] <= e.datos.num_orbitales;
}

void escribir_seccion_a(const EstadoKavro& e, Arrastre& arrastre) {
    const DatosEntrada& d = e.datos;
    escribir(kUnidadRes, "(/,5X,A,A2,F8.2,A7,F10.2,A4)",
             {d.textos(1230), "= ", ensanchable(e.energia_total), " u.a. (", ensanchable(e.energia_total_ev), " eV)"});
    // The radius is kept in bohr; each branch prints the report's unit first and the other one in
    // brackets.
    const double r = e.radios.maximo;
    if (d.unidades == "Bohr") {
        escribir(kUnidadRes, "(/,5X,A,A2,F8.2,A7,F5.2,A6)",
                 {d.textos(1231), "= ", ensanchable(r), " Bohr (", ensanchable(r * 0.52917706), " Angs)"});
    } else if (d.unidades == "Angs") {
        escribir(kUnidadRes, "(/,5X,A,A2,F5.2,A7,F8.2,A6)",
                 {d.textos(1231), "= ", ensanchable(r * 0.52917706), " Angs (", ensanchable(r), " Bohr)"});
    } else if (d.unidades == " nm ") {
        escribir(kUnidadRes, "(/,5X,A,A2,F6.2,A5,F8.2,A6)",
                 {d.textos(1231), "= ", ensanchable(r * 0.052917706), " nm (", ensanchable(r), " Bohr)"});
    }
    LINEA(1, kUnidadRes);
    CARACTER(78, kUnidadRes, 3);
    LINEA(1, kUnidadRes);

    const double f = factor_longitud(d.unidades);
    PorSubcapa<FilaEnergia> filas{};
    for (int i = 1; i <= 11; ++i) {
        // The radius of an unbound subshell comes from a division by a charge that is zero or
        // negative. The fifth value marks such a row as not bound, so the table shows the charge
        // in place of those numbers.
        filas[i] = {e.radio_orbital[i] * f, e.energia_orbital[i],    e.energia_ev[i],
                    e.energia_cm[i],        e.carga_efectiva[i] > 0, e.carga_efectiva[i]};
    }
    escribir_tablas_energia(d, filas);
    escribir_encabezado_formulas(d, arrastre);
    for (int i = 1; i <= 11; ++i) {
        // Subshells are tested by occupation and not by record, so an empty one below the highest
        // occupied gets no formula line.
        if (d.ocupacion[i] != 0) FUNSTO(orbital_de_subcapa(e, i), primer_orbital(i));
    }
    LINEA(1, kUnidadRes);
    CARACTER(78, kUnidadRes, 3);
    LINEA(1, kUnidadRes);
}

// The subshell's charge is known to be positive here, because the check after DATOS covers the
// subshell of a subshell task. The energy follows the same formula as in calcular_cantidades, and
// an empty subshell gets a note before it.
void escribir_seccion_b(const EstadoKavro& e, std::int16_t s) {
    const double q = e.carga_efectiva[s] / n_efectivo(s);
    const double energia = -q * q * 0.5;
    LINEA(1, kUnidadRes);
    if (e.datos.ocupacion[s] == 0) escribir(kUnidadRes, "(5X,A,/,/)", {e.datos.textos(1213)});
    escribir(kUnidadRes, "(5X,A,A1,/)", {e.datos.textos(1214), ":"});
    escribir(kUnidadRes, "(5X,A2,A6,F8.3,A7,F10.3,A6,E12.6,A5)",
             {etiqueta_subcapa(s), " ->   ", ensanchable(energia), " u.a. =", ensanchable(energia * kHartreeEv),
              " eV = ", energia * kHartreeCm, " cm-1"});
    escribir(kUnidadRes, "(/,5X,A,A1)", {e.datos.textos(1215), ":"});
    // The subshell may lie above the highest occupied one, where no record exists, so the orbital
    // is asked for through the function that can build it.
    FUNSTO(orbital_de_subcapa(e, s), primer_orbital(s));
    LINEA(1, kUnidadRes);
    CARACTER(78, kUnidadRes, 1);
    LINEA(1, kUnidadRes);
}

void escribir_seccion_e(const EstadoKavro& e) {
    escribir(kUnidadRes, "(5X,A,A1)", {e.datos.textos(1228), ":"});
    escribir(kUnidadRes, "(5X,A)", {e.datos.textos(1100)});
    // Each mean value is stored in powers of bohr, so negative powers of r are divided by the
    // conversion factor, or its square, and positive ones are multiplied by it.
    escribir(kUnidadRes, "(/,/,5X,A,2X,F9.3,A,F9.3,A)",
             {" <1/r^2>:", ensanchable(e.esperado_r_menos2), " u.a. <>",
              ensanchable(e.esperado_r_menos2 / kBohr2Angstrom2), " 1/Angstrom^2"});
    escribir(kUnidadRes, "(/,7X,A,2X,F9.3,A,F9.3,A)",
             {" <1/r>:", ensanchable(e.esperado_r_menos1), " u.a. <>", ensanchable(e.esperado_r_menos1 / kBohrAngstrom),
              " 1/Angstrom"});
    escribir(
        kUnidadRes, "(/,6X,A,2X,F9.3,A8,F9.3,A)",
        {"  <r> : ", ensanchable(e.esperado_r), " u.a. <>", ensanchable(e.esperado_r * kBohrAngstrom), " Angstrom"});
    escribir(kUnidadRes, "(/,6X,A,2X,F9.3,A8,F9.3,A)",
             {" <r^2> :", ensanchable(e.esperado_r2), " u.a. <>", ensanchable(e.esperado_r2 * kBohr2Angstrom2),
              " Angstrom^2"});
    escribir(kUnidadRes, "(/,/,5X,A,2X,F7.3)",
             {"(<r^2> - <r>^2)^0.5 :", ensanchable(std::sqrt(e.esperado_r2 - e.esperado_r * e.esperado_r))});
    // Multiplying by the electron count undoes the averaging, which gives the sum of r^2 over all
    // the electrons.
    escribir(kUnidadRes, "(/,/,5X,A,2X,F8.4,A)",
             {e.datos.textos(1229), ensanchable(e.total_ocupacion * e.esperado_r2), " u.a. "});
    escribir(kUnidadRes, "(5X,A)", {e.datos.textos(1110)});
    LINEA(1, kUnidadRes);
    CARACTER(78, kUnidadRes, 1);
    LINEA(1, kUnidadRes);
}

// sum over the subshells of weight w of w (r N r^p e^(-zeta r))^2 at every grid point, the
// amplitude formed as ((r N) r^p) e^(-zeta r), a whole power p as ((1 r) r) ... r. The
// subshells of one group (2s and 2p, ...) share their orbital, so each distinct power,
// exponential and density is formed once per point. Past its radio_de_cuadrado_nulo a
// density is +0 and adds nothing, so it is not formed. The points go in blocks: every point's
// value comes from the same operations in the same order as alone.
void distribucion_en_malla(const std::vector<OrbitalSlater>& orbitales, const std::vector<double>& pesos,
                           const double* r, double* f, int n) {
    struct Grupo {
        double norma;
        std::size_t potencia, exponente;  // indices of its distinct power and exponent
        double radio_nulo;                // from here on its density is +0
    };
    std::vector<double> potencias, exponentes;
    std::vector<OrbitalSlater> distintos;
    std::vector<Grupo> grupos;
    std::vector<std::size_t> grupo;
    // Returns the position of x in v, appending it when absent. Exact comparison is enough:
    // subshells with the same n* and charge go through the same operations and get identical bits,
    // and a near match must stay separate to keep its own value.
    const auto indice = [](std::vector<double>& v, double x) {
        std::size_t i = 0;
        while (i < v.size() && v[i] != x) ++i;
        if (i == v.size()) v.push_back(x);
        return i;
    };
    // Each orbital is matched to a group by norm, power and exponent, and `grupo` remembers the
    // group of every orbital in the caller's order, which the final sum needs.
    for (const OrbitalSlater& o : orbitales) {
        std::size_t g = 0;
        while (g < distintos.size() && !(distintos[g].norma == o.norma && distintos[g].potencia == o.potencia &&
                                         distintos[g].exponente == o.exponente))
            ++g;
        if (g == distintos.size()) {
            distintos.push_back(o);
            // The bound is asked for the amplitude r R(r), so the power passed is one more than
            // that of the orbital.
            grupos.push_back({o.norma, indice(potencias, o.potencia), indice(exponentes, o.exponente),
                              radio_de_cuadrado_nulo({{o.norma, o.potencia + 1.0}}, o.exponente)});
        }
        grupo.push_back(g);
    }
    constexpr int kBloque = kBloqueMalla;
    // A negative entry here sends the power through std::pow in the loop below; zero or more is
    // the number of multiplications.
    std::vector<int> entera(potencias.size());
    for (std::size_t i = 0; i < potencias.size(); ++i) entera[i] = potencia_entera(potencias[i]);
    // One run of kBloque values per distinct power, exponent or group, with item i starting at i *
    // kBloque. The buffers are made once and reused by every block.
    std::vector<double> pot(potencias.size() * kBloque), ex(exponentes.size() * kBloque),
        densidad(grupos.size() * kBloque);
    std::vector<char> potencia_usada(potencias.size()), exponente_usado(exponentes.size()), grupo_usado(grupos.size());
    ExponencialesBloque exponenciales;
    por_bloques(r, f, n, [&](const double* x, double x_menor, double* suma) {
        // The exponentials are given the block's radii first; each evalua call below then supplies
        // only an exponent.
        exponenciales.prepara(x, static_cast<std::size_t>(kBloque));
        std::fill(potencia_usada.begin(), potencia_usada.end(), 0);
        std::fill(exponente_usado.begin(), exponente_usado.end(), 0);
        for (std::size_t g = 0; g < grupos.size(); ++g) {
            // x_menor is the least radius of the block, so once it reaches radio_nulo all the
            // points lie beyond it and the whole group can be skipped. A block that straddles the
            // limit is formed in full, and an infinite limit keeps the group in every block.
            grupo_usado[g] = x_menor < grupos[g].radio_nulo;
            if (!grupo_usado[g]) continue;
            potencia_usada[grupos[g].potencia] = 1;
            exponente_usado[grupos[g].exponente] = 1;
        }
        for (std::size_t i = 0; i < potencias.size(); ++i) {
            if (!potencia_usada[i]) continue;
            double* v = &pot[i * kBloque];
            if (entera[i] >= 0) {
                // Starting from 1 makes a power of 0 give exactly 1, also at r = 0, and a power of
                // 2 gives (1 x) x.
                for (int b = 0; b < kBloque; ++b) v[b] = 1.0;
                for (int k = entera[i]; k > 0; --k)
                    for (int b = 0; b < kBloque; ++b) v[b] *= x[b];
            } else {
                for (int b = 0; b < kBloque; ++b) v[b] = std::pow(x[b], potencias[i]);
            }
        }
        for (std::size_t i = 0; i < exponentes.size(); ++i) {
            if (exponente_usado[i]) exponenciales.evalua(exponentes[i], &ex[i * kBloque]);
        }
        for (std::size_t g = 0; g < grupos.size(); ++g) {
            if (!grupo_usado[g]) continue;
            const double norma = grupos[g].norma;
            const double* p = &pot[grupos[g].potencia * kBloque];
            const double* e = &ex[grupos[g].exponente * kBloque];
            double* d = &densidad[g * kBloque];
            for (int b = 0; b < kBloque; ++b) {
                // The product runs from left to right; regrouping it could change the last bits,
                // and radio_de_cuadrado_nulo relies on u being made of such singly rounded
                // products.
                const double u = x[b] * norma * p[b] * e[b];
                d[b] = u * u;
            }
        }
        // The sum goes over the orbitals and not the groups: 2s and 2p add the same density
        // separately, each with its own weight. Joining their weights first could round
        // differently.
        for (std::size_t i = 0; i < orbitales.size(); ++i) {
            if (!grupo_usado[grupo[i]]) continue;
            const double peso = pesos[i];
            const double* d = &densidad[grupo[i] * kBloque];
            for (int b = 0; b < kBloque; ++b) suma[b] += peso * d[b];
        }
    });
}

void escribir_seccion_c(const EstadoKavro& e, const Arrastre& arrastre) {
    const DatosEntrada& d = e.datos;
    // With 10000 points over 50 bohr the step is 50/9999, about 0.005 bohr, scaled to the report's
    // unit.
    ParametrosAnalisis p{10000, factor_longitud(d.unidades), d.carga_nuclear, d.num_electrones};
    // One subshell of weight 1 for a subshell task, else every subshell with a record.
    std::vector<OrbitalSlater> orbitales;
    std::vector<double> pesos;
    if (arrastre.codigo_tarea == kTareaEnergiaSubcapa) {
        // The single orbital has weight 1, so the percentages must refer to one electron and not
        // to the whole atom.
        p.electrones = 1;
        orbitales.push_back(orbital_de_subcapa(e, arrastre.subcapa));
        pesos.push_back(1.0);
    } else {
        for (int i = 1; i <= 11; ++i) {
            if (!tiene_registro(e, i)) continue;
            // One record stands for its whole subshell, since the records of a subshell differ
            // only in their index; the occupation supplies the weight.
            orbitales.push_back(e.orbital_slater[static_cast<std::size_t>(primer_orbital(i) - 1)]);
            pesos.push_back(d.ocupacion[i]);
        }
    }
    const AnalisisRadial a =
        ANADEFUN(p, [&](const double* r, double* f, int n) { distribucion_en_malla(orbitales, pesos, r, f, n); });
    escribir_analisis(d, a, e.radios);
}

void escribir_seccion_d(const EstadoKavro& e, const Arrastre& arrastre) {
    escribir_cabecera_dib(e.datos, arrastre, e.etiqueta_metodo, intercambio::kMetodoSTO);
    // All eleven subshells are written, four records each, so 44 records follow the header
    // whatever the atom is.
    for (int i = 1; i <= 11; ++i) {
        OrbitalSlater o;  // 0.0 three times for a subshell without a record
        if (tiene_registro(e, i)) o = e.orbital_slater[static_cast<std::size_t>(primer_orbital(i) - 1)];
        escribir(kUnidadDib, "(F15.7)", {valor_dib(o.norma)});
        escribir(kUnidadDib, "(F15.7)", {valor_dib(o.exponente)});
        escribir(kUnidadDib, "(F15.7)", {valor_dib(o.potencia)});
        escribir_lista(kUnidadDib, {e.datos.ocupacion[i]});
    }
    cerrar(kUnidadDib);
}

}  // namespace

double n_efectivo(int i) { return kNEfectivoSlater[static_cast<std::size_t>(i)]; }
// Subshell numbers from 1 to 11 are expected; the index is not checked.
std::int32_t primer_orbital(int i) { return kPrimerOrbital[static_cast<std::size_t>(i)]; }

void MEMORIA(EstadoKavro& e) { reservar_registros(e.orbital_slater, e.datos.num_orbitales); }

// Z - s by Slater's rules, s summed as grupo + cercana + internas.
void DATOS(EstadoKavro& e) {
    // The records have to be reserved before the second loop assigns to them, and num_orbitales is
    // already set by the reader.
    MEMORIA(e);
    // Charges are worked out for all eleven subshells, including those without a record: the
    // energy tables list the empty ones, and orbital_de_subcapa may need their charge.
    for (int i = 1; i <= 11; ++i)
        e.carga_efectiva[i] = e.datos.carga_nuclear - apantallamiento_slater(i, e.datos.ocupacion).constante();

    // One record per spatial orbital: the three of 2p, numbers 3 to 5, are equal except for
    // `indice`.
    for (std::int32_t k = 1; k <= e.datos.num_orbitales; ++k) {
        const int i = kSubcapaDeSlot[static_cast<std::size_t>(k - 1)];
        OrbitalSlater& registro = e.orbital_slater[static_cast<std::size_t>(k - 1)];
        registro = orbital_calculado(i, e.carga_efectiva[i], e.datos.unidades);
        registro.indice = k;
    }
}

// <r^k> of a normalised Slater-type orbital: N^2 Γ(2n+1+k)/(2 zeta)^(2n+1+k) with n = n* and
// zeta = (Z - s)/n* in bohr^-1, weighted by the occupation and averaged over the electrons.
void calcular_cantidades(EstadoKavro& e) {
    const DatosEntrada& d = e.datos;
    e.energia_total = 0;
    for (int i = 1; i <= 11; ++i) {
        const double ne = n_efectivo(i);
        const double q = e.carga_efectiva[i] / ne;
        e.energia_orbital[i] = -q * q * 0.5;
        e.radio_orbital[i] = ne * ne / e.carga_efectiva[i];
        e.energia_ev[i] = e.energia_orbital[i] * kHartreeEv;
        e.energia_cm[i] = e.energia_orbital[i] * kHartreeCm;
        e.energia_total += d.ocupacion[i] * e.energia_orbital[i];
    }
    e.energia_total_ev = e.energia_total * 27.212;
    // Both arrays must be complete by now, as the outer radius is picked by comparing energies.
    e.radios = radios_atomo(d, e.radio_orbital, e.energia_orbital);

    std::array<double, 4> sumas{};
    // The order of the powers fixes which entry of `sumas` goes to which field at the end of the
    // function, so the two must be kept in step.
    constexpr std::array<double, 4> kPotencias{-2, -1, 1, 2};
    e.total_ocupacion = 0;
    for (int i = 1; i <= 11; ++i) {
        // Skipping empty subshells also keeps charges that are not positive out of the fractional
        // powers below; the occupied ones have passed the check by then.
        if (d.ocupacion[i] == 0) continue;
        const double n = n_efectivo(i);
        const double zeta = e.carga_efectiva[i] / n;
        const double n2 = std::pow(2.0 * zeta, 2.0 * n + 1.0) / GAMMA(2.0 * n + 1.0);
        for (std::size_t j = 0; j < kPotencias.size(); ++j) {
            const double p = 2.0 * n + 1.0 + kPotencias[j];
            // For n* = 1, zeta = 1.7 and k = 1 this is 19.652 * 6 / 3.4^4 = 0.882, which is
            // 1.5/zeta. With n* at least 1 the smallest argument, for k = -2, is 1, so the gamma
            // function stays within its positive range.
            sumas[j] += d.ocupacion[i] * n2 * GAMMA(p) / std::pow(2.0 * zeta, p);
        }
        e.total_ocupacion += d.ocupacion[i];
    }
    // Without electrons the sums stay 0 and the mean values are reported as 0 instead of dividing
    // zero by zero.
    if (e.total_ocupacion != 0) {
        for (double& s : sumas) s /= e.total_ocupacion;
    }
    e.esperado_r_menos2 = sumas[0];
    e.esperado_r_menos1 = sumas[1];
    e.esperado_r = sumas[2];
    e.esperado_r2 = sumas[3];
}

// Returns the stored record when there is one and otherwise builds the orbital from the subshell's
// charge. Either way `indice` is the number of the subshell's first orbital, so callers need not
// know which case applied.
OrbitalSlater orbital_de_subcapa(const EstadoKavro& e, int s) {
    if (tiene_registro(e, s)) return e.orbital_slater[static_cast<std::size_t>(primer_orbital(s) - 1)];
    OrbitalSlater o = orbital_calculado(s, e.carga_efectiva[s], e.datos.unidades);
    o.indice = primer_orbital(s);
    return o;
}

// A field too narrow for its value is widened rather than filled with asterisks.
void FUNSTO(const OrbitalSlater& o, std::int32_t k) {
    LINEA(1, kUnidadRes);
    // Orbital 1 is 1s, whose power of r is 0, so its formula is written without that factor.
    if (k == 1) {
        escribir(kUnidadRes, "(5X,A2,' -> ',F12.3,' * exp(-',F6.3,'r)')",
                 {o.etiqueta, RealF{o.norma, true}, RealF{o.exponente, true}});
    } else {
        escribir(kUnidadRes, "(5X,A2,' -> ',F12.3,' * r**',F3.1,' * exp(-',F6.3,'r)')",
                 {o.etiqueta, RealF{o.norma, true}, RealF{o.potencia, true}, RealF{o.exponente, true}});
    }
}

void ejecutar_kavro(Arrastre& arrastre) {
    EstadoKavro e;
    iniciar_corrida(e.datos, arrastre, kLectorKavro);
    DATOS(e);
    // This must come before calcular_cantidades, which divides by the charges and raises those of
    // occupied subshells to fractional powers. The header of "Res" is already written when a run
    // is refused here.
    comprobar_orbitales_ligados(e, arrastre);
    e.etiqueta_metodo = "SLATER";
    calcular_cantidades(e);

    const std::int16_t codigo = arrastre.codigo_tarea;
    if (tarea_de_atomo(codigo)) escribir_seccion_a(e, arrastre);
    if (tarea_de_subcapa(codigo)) escribir_seccion_b(e, arrastre.subcapa);
    escribir_seccion_e(e);
    // Exactly one of these two runs: an energy task ends with the radial analysis in "Res", and
    // any other task writes "Dib" instead.
    if (tarea_de_energia(codigo)) escribir_seccion_c(e, arrastre);
    if (!tarea_de_energia(codigo)) escribir_seccion_d(e, arrastre);
    terminar_resultados();
}

}  // namespace quorvex::motor::kavro
