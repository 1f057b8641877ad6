/*
 * Takes an analytic run from its input to its written results: one call opens the input and
 * report, loads the language and reads the data, and later calls append tables, headings, the
 * radial report and the drawing header. The engine that calls in does its own physics between
 * those steps and passes the numbers as per-subshell arrays. DatosEntrada holds one run's data,
 * while Arrastre brings in values from earlier runs, such as the unit text. The writers send lines
 * straight to open units, so the order of calls is the order of lines in "Res", and
 * terminar_resultados has to come last.
 */
#include "analitico.h"

#include <array>
#include <string>
#include <vector>

#include "cabecera.h"
#include "comun.h"
#include "informe_radial.h"
#include "nombres_intercambio.h"
#include "reglas_entrada.h"
#include "tareas.h"

namespace quorvex::motor::analitico {

namespace {

// The configuration line: label, "(", count, ") " for every subshell up to the highest
// occupied one; 3d and 4d take two digits.
void escribir_configuracion(const DatosEntrada& d) {
    // The format describes all eleven groups, while the items below stop at the highest occupied
    // subshell, so the later groups get no data.
    std::string formato = "(5X";
    for (int i = 1; i <= 11; ++i) formato += (i == 6 || i == 9) ? ",A2,'(',I2,') '" : ",A2,'(',I1,') '";
    formato += ")";
    std::vector<Elemento> items;
    // An empty subshell below the highest occupied one is still listed: with only 1s and 3s
    // filled, 2s and 2p appear with a count of 0.
    for (int i = 1; i <= d.ultima_subcapa; ++i) {
        items.emplace_back(etiqueta_subcapa(i));
        items.emplace_back(d.ocupacion[i]);
    }
    escribir(kUnidadRes, formato, items);
}

void escribir_encabezado_tabla(const DatosEntrada& d) {
    escribir(kUnidadRes, "(/,11X,A2,A4,A1,4X,A7,6X,A5,6X,A7)", {"R(", d.unidades, ")", "E(u.a.)", "E(eV)", "E(cm-1)"});
}

// One pass serves both tables: `ocupadas` picks the rows whose occupation is nonzero or those
// where it is zero. An unbound row prints its effective charge and skips the numeric format, so
// whatever its radius and energy fields hold is not shown.
void escribir_filas(const DatosEntrada& d, const PorSubcapa<FilaEnergia>& filas, bool ocupadas) {
    for (int i = 1; i <= 11; ++i) {
        if ((d.ocupacion[i] != 0) != ocupadas) continue;
        const FilaEnergia& f = filas[i];
        if (!f.ligada) {
            escribir(kUnidadRes, "(5X,A2,A4,1X,A,A2,A,A9,A,A1)",
                     {etiqueta_subcapa(i), " -> ", d.textos(1310, "sin orbital ligado"), " (",
                      d.textos(1301, "carga efectiva"), " Z - s = ", texto_carga_efectiva(f.carga_efectiva), ")"});
            continue;
        }
        escribir(kUnidadRes, "(5X,A2,A4,1X,F6.3,2X,F9.3,2X,F10.3,2X,E12.6)",
                 {etiqueta_subcapa(i), " -> ", ensanchable(f.radio), ensanchable(f.energia), ensanchable(f.energia_ev),
                  f.energia_cm});
    }
}

}  // namespace

// The value is first laid out in a field of twelve with two decimals, then the padding is cut, so
// 1.7 gives "1.70" with nothing before it.
std::string texto_carga_efectiva(double carga) {
    std::string texto = campoF(carga, 12, 2).texto;
    texto.erase(0, texto.find_first_not_of(' '));
    return texto;
}

// The codes are compared as four characters, blanks included: "nm" without its two blanks would
// not match and would get the factor 1.
double factor_longitud(std::string_view unidades) {
    if (unidades == "Angs") return 0.52917706;
    if (unidades == " nm ") return 0.052917706;
    return 1.0;
}

// Running totals of 1 orbital for an s subshell, 3 for p and 5 for d: up to 3d (i = 6) that is 1 +
// 1 + 3 + 1 + 3 + 5 = 14.
std::int32_t orbitales_hasta(std::int32_t i) {
    static constexpr std::array<std::int32_t, 12> kOrbitales{0, 1, 2, 5, 6, 9, 14, 15, 18, 23, 24, 27};
    return (i >= 1 && i <= 11) ? kOrbitales[static_cast<std::size_t>(i)] : 0;
}

void LEEDAT(DatosEntrada& d, Arrastre& arrastre, const VarianteLector& variante) {
    RegistrosIniciales r = leer_registros_iniciales(kUnidadDat, "(A3)", d.textos.seccion(), kReglasAnaliticas,
                                                    arrastre.codigo_tarea, arrastre.subcapa);
    // The method text is taken out before the rest of `r` is given away on the next line; after
    // that move `r` should not be read.
    d.metodo = std::move(r.metodo);
    guarda_registros_iniciales(std::move(r), d);

    // The header is written before the occupations are read, so an error in those records comes
    // when "Res" already has lines in it.
    escribir_cabecera_inicio(kUnidadRes, d, d.textos.seccion(), d.textos(variante.clave_metodo), true,
                             arrastre.codigo_tarea, arrastre.subcapa);

    d.ultima_subcapa = 0;
    // Eleven records are read whatever the atom, zeros included, and the last nonzero one fixes
    // ultima_subcapa. Occupations 2, 2, 2 followed by eight zeros leave it at 3, hence 5 spatial
    // orbitals.
    for (int i = 1; i <= 11; ++i) {
        leer(kUnidadDat, "(I3)", {&d.ocupacion[i]});
        if (d.ocupacion[i] != 0) d.ultima_subcapa = i;
    }
    comprobar_ocupaciones(d.carga_nuclear, d.carga_neta, d.ocupacion);
    comprobar_fin_de_datos(kUnidadDat);
    d.num_orbitales = orbitales_hasta(d.ultima_subcapa);

    escribir_titulo_configuracion(kUnidadRes, d.textos.seccion());
    escribir_configuracion(d);
    escribir_cierre_cabecera(kUnidadRes, variante.blanco_final);
}

// The texts must be in place before LEEDAT runs, since it takes the section and the method's
// message from them. "Res" stays open on return for the sections that follow.
void iniciar_corrida(DatosEntrada& d, Arrastre& arrastre, const VarianteLector& variante) {
    abrir(kUnidadRes, intercambio::kRes);
    abrir(kUnidadDat, intercambio::kDat, Estado::Old);
    d.textos = Textos(leer_seccion_idioma());
    LEEDAT(d, arrastre, variante);
    cerrar(kUnidadDat);
}

void terminar_resultados() {
    LINEA(1, kUnidadRes);
    CARACTER(78, kUnidadRes, 6);
    LINEA(1, kUnidadRes);
    cerrar(kUnidadRes);
}

void escribir_tablas_energia(const DatosEntrada& d, const PorSubcapa<FilaEnergia>& filas) {
    escribir(kUnidadRes, "(5X,A,A1)", {d.textos(1210), ":"});
    escribir_encabezado_tabla(d);
    LINEA(1, kUnidadRes);
    escribir_filas(d, filas, true);
    LINEA(1, kUnidadRes);

    bool hay_vacias = false;
    for (int i = 1; i <= 11; ++i) hay_vacias = hay_vacias || d.ocupacion[i] == 0;
    // With all eleven subshells occupied the second table would be a heading without rows, so it
    // is left out.
    if (!hay_vacias) return;
    escribir(kUnidadRes, "(5X,A,A1)", {d.textos(1211), ":"});
    escribir_encabezado_tabla(d);
    LINEA(1, kUnidadRes);
    escribir_filas(d, filas, false);
    LINEA(1, kUnidadRes);
}

void escribir_encabezado_formulas(const DatosEntrada& d, Arrastre& arrastre) {
    if (d.unidades == "Bohr") arrastre.texto_unidad = "U.A. (1 Bohr = 0.529E-10 m)";
    if (d.unidades == "Angs") arrastre.texto_unidad = "Angstrom (1 A. = 1.E-10 m) ";
    // The escape writes the accented letter as one Latin-1 byte, and it ends there because "m" is
    // not a hexadecimal digit. The three texts are all 27 bytes long, two of them through a
    // trailing blank.
    if (d.unidades == " nm ") arrastre.texto_unidad = "Nan\xF3metro (1 nm = 1.E-9 m) ";
    LINEA(1, kUnidadRes);
    CARACTER(78, kUnidadRes, 1);
    LINEA(1, kUnidadRes);
    escribir(kUnidadRes, "(5X,A)", {d.textos(1212)});
    escribir_lista(kUnidadRes, {"    (", arrastre.texto_unidad, ") :"});
}

RadiosAtomo radios_atomo(const DatosEntrada& d, const PorSubcapa<double>& radio, const PorSubcapa<double>& energia) {
    RadiosAtomo r;
    // A start below the energies expected of bound orbitals, in hartree, so the first occupied
    // subshell replaces it.
    double energia_maxima = -10000.0;
    for (int i = 1; i <= 11; ++i) {
        if (d.ocupacion[i] == 0) continue;
        if (radio[i] > r.maximo) r.maximo = radio[i];
        // The comparison is strict, so among equal energies the first subshell counts: if 2s and
        // 2p tie, the outer radius is that of 2s.
        if (energia[i] > energia_maxima) {
            energia_maxima = energia[i];
            r.externo = radio[i];
        }
    }
    return r;
}

void escribir_analisis(const DatosEntrada& d, const AnalisisRadial& a, const RadiosAtomo& radios) {
    escribe_informe_radial(d.textos.seccion(), d.unidades, a,
                           RadiosSubcapas{.radio_1234 = radios.maximo, .radio_1233 = radios.externo});
}

// "Dib" is left open on return: the caller adds its own records after the unit and closes it.
void escribir_cabecera_dib(const DatosEntrada& d, const Arrastre& arrastre, std::string_view etiqueta_metodo,
                           std::string_view metodo) {
    abrir(kUnidadDib, intercambio::kDib);
    const std::string_view nombre = d.nombre_elemento;
    const std::string_view etiqueta = etiqueta_subcapa(arrastre.subcapa);
    switch (arrastre.codigo_tarea) {
        case kTareaDistribucionAtomo:
            if (d.carga_neta == 0) {
                escribir(kUnidadDib, "(A,1X,A9,A2,A6,A1)", {d.textos(1206), nombre, " (", etiqueta_metodo, ")"});
            } else {
                // A positive charge needs its sign written, so the text before the number is "(+"
                // in two columns; a negative number brings its own sign, and "(" takes one.
                escribir(kUnidadDib,
                         "(A,A" + std::string(d.carga_neta > 0 ? "2," : "1,") + descriptor_carga_ion(d.carga_neta) +
                             ",A1,4X,A9,A2,A6,A1)",
                         {d.textos(1207), d.carga_neta > 0 ? "(+" : "(", d.carga_neta, ")", nombre, " (",
                          etiqueta_metodo, ")"});
            }
            break;
        case kTareaFuncionRadial:
            escribir(kUnidadDib, "(A,1X,A2,2X,A,A2,A9,A2,A3,A1)",
                     {d.textos(1208), etiqueta, d.textos(1206), ": ", nombre, " (", etiqueta_metodo, ")"});
            break;
        case kTareaDistribucionSubcapa:
            escribir(kUnidadDib, "(A,1X,A2,2X,A,A2,A9,A2,A6,A1)",
                     {d.textos(1223), etiqueta, d.textos(1206), ": ", nombre, " (", etiqueta_metodo, ")"});
            break;
        default: break;  // the angular kinds have no title
    }
    // These four records follow for every task, so for a kind without a title the method is the
    // first record of the file.
    escribir(kUnidadDib, "(A3)", {metodo});
    escribir_lista(kUnidadDib, {arrastre.codigo_tarea});  // the kind: the task code of the drawing
    escribir_lista(kUnidadDib, {arrastre.subcapa});
    escribir(kUnidadDib, "(A4)", {d.unidades});
}

}  // namespace quorvex::motor::analitico
