/*
 * Turns a broken input rule into an ErrorMotor whose text is put together from translated
 * fragments. The comprobar functions return silently when the value holds and throw at the first
 * rule it breaks; the rechazar functions throw unconditionally, the caller having done the test.
 * Both build their text from the small helpers in the unnamed namespace: nota fills a template,
 * en_registro puts the record in front, fuera_de words a range. Nothing is kept between calls
 * except the position of the input unit, which comprobar_fin_de_datos moves forward, so that check
 * belongs after the last real read.
 */
#include "reglas_entrada.h"

#include <charconv>
#include <initializer_list>
#include <string>
#include <vector>

#include "comun.h"
#include "idioma_motor.h"
#include "limites_entrada.h"
#include "nombres_intercambio.h"
#include "runtime.h"
#include "tareas.h"
#include "texto_fijo.h"
#include "vocabulario.h"

namespace quorvex::motor {

// The shortest round-trip form of a double takes at most 24 characters, as in
// -1.7976931348623157e+308, so the 40-byte buffer cannot run out and the error code of to_chars
// needs no test.
std::string texto_numero(double x) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, r.ptr);
}

namespace {

// Note `clave` in the run's language (`si_falta` when the language file lacks it), with %1,
// %2, ... replaced by `valores` in one pass, so that a value holding "%2" stays as it is.
std::string nota(std::int32_t clave, std::string_view si_falta, std::initializer_list<std::string> valores) {
    const std::string plantilla = texto_nota(clave, si_falta);
    const std::vector<std::string> v(valores);
    std::string r;
    for (std::size_t i = 0; i < plantilla.size(); ++i) {
        const char c = plantilla[i];
        // The character after the current one becomes an index: '1' gives 0, '2' gives 1. Anything
        // below '1' goes negative and wraps to a huge size_t, so it fails k < v.size() and the '%'
        // is copied as plain text. The last character gets v.size() for the same result without
        // reading past the end. One digit is all that is read: "%10" means value 1 followed by a
        // 0.
        const std::size_t k = i + 1 < plantilla.size() ? static_cast<std::size_t>(plantilla[i + 1] - '1') : v.size();
        if (c == '%' && k < v.size()) {
            r += v[k];
            // Skips the digit; the loop's own increment skips the '%'. With values 6 and 7,
            // "registros %1 y %2" becomes "registros 6 y 7".
            ++i;
        } else {
            r += c;
        }
    }
    return r;
}

// "Dat, <registros>: "
std::string en_registro(const std::string& registros) {
    return std::string(intercambio::kDat) + ", " + registros + ": ";
}
// The string from nota selects the other overload, which adds the file name and the colon.
std::string en_registro(long registro) { return en_registro(nota(1350, "registro %1", {std::to_string(registro)})); }

// "<valor> fuera de <minimo> a <maximo>" in the run's language.
std::string fuera_de(const std::string& valor, const std::string& minimo, const std::string& maximo) {
    return valor + " " + texto_nota(1315, "fuera de") + " " + minimo + " " + texto_nota(1316, "a") + " " + maximo;
}
// Goes through texto_numero because std::to_string would print six fixed decimals and show a small
// bound such as 1e-8 as 0.000000.
std::string fuera_de(double valor, double minimo, double maximo) {
    return fuera_de(texto_numero(valor), texto_numero(minimo), texto_numero(maximo));
}

// The text is single-byte, with \xF3 as the accented o. The escape ends there because n is not a
// hexadecimal digit; a letter from a to f in that place would be absorbed into it.
std::string funcion_de_base(int funcion) {
    return texto_nota(1312, "Funci\xF3n de base") + " " + std::to_string(funcion) + ": ";
}

// The comparison is exact, blanks included: " nm " with its two blanks passes where the rules
// admit nanometres, "nm" does not.
bool unidad_conocida(std::string_view unidades, const ReglasMotor& reglas) {
    return unidades == "Bohr" || unidades == "Angs" || (reglas.admite_nanometros && unidades == " nm ");
}

// The task line of the Hartree-Fock engine's coefficient run: it keeps the previous task.
bool es_corrida_coeficientes(std::string_view tarea) {
    return sin_blancos_finales(std::string(tarea)) ==
           intercambio::fila_tarea(intercambio::Tarea::calcularCoeficientes).texto;
}

}  // namespace

// Entry 0 is a placeholder that lets i index the table directly. The eleven capacities add up to
// 54, the same figure as kCargaNuclearMaxima.
int capacidad_subcapa(int i) {
    static constexpr std::array<int, 12> kCapacidad{0, 2, 2, 6, 2, 6, 10, 2, 6, 10, 2, 6};
    return (i >= 1 && i <= 11) ? kCapacidad[static_cast<std::size_t>(i)] : 0;
}

void comprobar_registros_tarea(std::string_view unidades, int carga_nuclear, std::string_view tarea,
                               std::string_view alcance, std::string_view etiqueta, const ReglasMotor& reglas) {
    if (!unidad_conocida(unidades, reglas))
        throw ErrorMotor(en_registro(2) + nota(1353, "unidad desconocida ('%1')", {std::string(unidades)}));
    if (carga_nuclear < 1 || carga_nuclear > kCargaNuclearMaxima)
        throw ErrorMotor(en_registro(3) + nota(1354, "la carga nuclear %1 esta fuera de 1 a %2",
                                               {std::to_string(carga_nuclear), std::to_string(kCargaNuclearMaxima)}));
    const TareaReconocida r = reconocer_tarea(tarea, alcance);
    const std::string cita_alcance = "\"" + std::string(alcance) + std::string(etiqueta) + "\"";
    // Code 0 means the task was not recognised. The coefficient run is let through here by its
    // text alone, and only under rules that admit it.
    if (r.codigo == 0 && !(reglas.admite_corrida_coeficientes && es_corrida_coeficientes(tarea)))
        throw ErrorMotor(en_registro(nota(1351, "registros %1 y %2", {"6", "7"})) +
                         nota(1355, "tarea desconocida (%1)",
                              {"\"" + sin_blancos_finales(std::string(tarea)) + "\", " + cita_alcance}));
    if (r.toma_subcapa && indice_subcapa(etiqueta) == 0)
        throw ErrorMotor(en_registro(7) + nota(1356, "la tarea necesita una subcapa de 1s a 5p (%1)", {cita_alcance}));
}

void comprobar_ocupaciones(int carga_nuclear, int carga_neta, const std::array<std::int16_t, 12>& ocupacion) {
    int electrones = 0;
    for (int i = 1; i <= 11; ++i) {
        const int o = ocupacion[static_cast<std::size_t>(i)];
        // Each occupation is bounded before it is added, so a negative one cannot cancel an excess
        // elsewhere and still give the right total.
        if (o < 0 || o > capacidad_subcapa(i))
            throw ErrorMotor(
                en_registro(texto_nota(1352, "ocupaciones")) +
                nota(1357, "la subcapa %1 tiene %2 electrones, fuera de 0 a %3",
                     {std::string(etiqueta_subcapa(i)), std::to_string(o), std::to_string(capacidad_subcapa(i))}));
        electrones += o;
    }
    // For Z = 8 with 2, 2 and 4 electrons the sum is 8, so the net charge must be 0; a value of 1
    // is refused.
    if (carga_neta != carga_nuclear - electrones)
        throw ErrorMotor(en_registro(4) +
                         nota(1358, "la carga neta %1 no es la carga nuclear %2 menos los %3 electrones",
                              {std::to_string(carga_neta), std::to_string(carga_nuclear), std::to_string(electrones)}));
}

void comprobar_num_funciones(long long n) {
    if (n < 1 || n > kMaxFuncionesBase)
        throw ErrorMotor(en_registro(11) + nota(1359, "el numero de funciones de base %1 esta fuera de 1 a %2",
                                                {std::to_string(n), std::to_string(kMaxFuncionesBase)}));
}

void comprobar_registros_de_base(int unidad, long esperados, long long n) {
    const long hay = registros_por_leer(unidad);
    // Too many records are refused just as too few are.
    if (hay == esperados) return;
    throw ErrorMotor(en_registro(11) + nota(1360, "con %1 funciones de base siguen %2 registros y hay %3",
                                            {std::to_string(n), std::to_string(esperados), std::to_string(hay)}));
}

// The need in GB with the fewest decimals, one at least, at which it reads above the limit
// (1.00004 against 1, where one decimal gave 1.0 against 1), and the limit in its shortest
// exact form.
void comprobar_memoria_trabajo(double bytes, long long n) {
    if (bytes <= limites::kBytesTrabajoMaximos) return;
    constexpr double kGB = 1024.0 * 1024.0 * 1024.0;
    // Dividing by a power of two is exact here, so a need above the limit in bytes is still above
    // it in GB.
    const double necesario = bytes / kGB, limite = limites::kBytesTrabajoMaximos / kGB;
    // The largest double has 309 digits before the point; with 17 decimals it still fits in 400
    // characters.
    const auto decimales = [](double x, int d) {
        char buf[400];
        const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed, d);
        return std::string(buf, r.ptr);
    };
    const auto leido = [](const std::string& texto) {
        double x = 0;
        std::from_chars(texto.data(), texto.data() + texto.size(), x);
        return x;
    };
    // The rounded text is read back and compared, since that is what the user sees. Against a
    // limit of 1, a need of 1.04 gives "1.0" at one decimal, which is not above, then "1.04" at
    // two, which ends the loop. The cap of 17 guarantees an end.
    int d = 1;
    while (d < 17 && !(leido(decimales(necesario, d)) > limite)) ++d;
    char buf[400];
    const auto r = std::to_chars(buf, buf + sizeof buf, limite, std::chars_format::fixed);
    const std::string texto_limite(buf, r.ptr);
    throw ErrorMotor(std::string(intercambio::kDat) + ": " +
                     nota(1330, "la base de %1 funciones necesita %2 GB de memoria de trabajo y el limite es %3 GB",
                          {std::to_string(n), decimales(necesario, d), texto_limite}));
}

void comprobar_entero(long long valor, long long minimo, long long maximo, long registro, const std::string& que) {
    if (valor >= minimo && valor <= maximo) return;
    throw ErrorMotor(en_registro(registro) + que + " " +
                     fuera_de(std::to_string(valor), std::to_string(minimo), std::to_string(maximo)));
}

void comprobar_real(double valor, double minimo, double maximo, long registro, const std::string& que) {
    // Both bounds are inclusive. The test is written as acceptance, so a NaN, which fails every
    // comparison, would be refused rather than passed.
    if (valor >= minimo && valor <= maximo) return;
    throw ErrorMotor(en_registro(registro) + que + " " + fuera_de(valor, minimo, maximo));
}

void rechazar_valor(long registro, const std::string& que, const std::string& valor) {
    throw ErrorMotor(en_registro(registro) + nota(1362, "%1 '%2' no valido", {que, valor}));
}

void rechazar_bandera_espin(bool alfa, std::size_t espin_orbital, int valor) {
    const std::string v = std::to_string(valor), k = std::to_string(espin_orbital);
    // Each spin has a complete note of its own, and the message names the slot instead of a record
    // number.
    throw ErrorMotor(std::string(intercambio::kDat) + ", " +
                     (alfa
                          ? nota(1366, "banderas de espin alfa: el espin-orbital %1 vale %2, fuera de 0 a 1", {k, v})
                          : nota(1367, "banderas de espin beta: el espin-orbital %1 vale %2, fuera de 0 a 1", {k, v})));
}

void rechazar_opcion_impresion(std::size_t opcion, int valor) {
    throw ErrorMotor(std::string(intercambio::kDat) + ", " +
                     nota(1368, "opciones de impresion: la opcion %1 vale %2, fuera de 0 a 1",
                          {std::to_string(opcion), std::to_string(valor)}));
}

// Reads the unit to its end, consuming what is left. Empty records and those of spaces and tabs
// are passed over; the first with anything else is quoted in the error.
void comprobar_fin_de_datos(int unidad) {
    while (quedan_registros(unidad)) {
        std::string registro;
        leer(unidad, "(A)", {&registro});
        if (registro.find_first_not_of(" \t") != std::string::npos)
            throw ErrorMotor(
                std::string(intercambio::kDat) + ": " +
                nota(1361, "hay mas registros de los que pide la entrada ('%1')", {sin_blancos_finales(registro)}));
    }
}

}  // namespace quorvex::motor

namespace quorvex::motor {

void comprobar_exponente(int funcion, double alfa) {
    if ((alfa >= limites::kExponenteMinimo && alfa <= limites::kExponenteMaximo) || alfa == limites::kExponenteSinValor)
        return;
    throw ErrorMotor(funcion_de_base(funcion) + texto_nota(1314, "exponente") + " " +
                     fuera_de(alfa, limites::kExponenteMinimo, limites::kExponenteMaximo));
}

void comprobar_potencia(int funcion, double pot_r, int l) {
    // The power is a double because it need not be whole: with l = 1, 1.5 passes and 0.5 is
    // refused, shown as "(p = 0.5, l = 1)".
    if (pot_r >= l) return;
    throw ErrorMotor(funcion_de_base(funcion) + texto_nota(1313, "potencia de r menor que l") +
                     " (p = " + texto_numero(pot_r) + ", l = " + std::to_string(l) + ")");
}

// The message names the quantity and its range but no record.
void comprobar_nivel_convergencia(double nivel) {
    if (nivel >= limites::kConvergenciaMinima && nivel <= limites::kConvergenciaMaxima) return;
    throw ErrorMotor(texto_nota(1286, "Nivel de convergencia") + " " +
                     fuera_de(nivel, limites::kConvergenciaMinima, limites::kConvergenciaMaxima));
}

}  // namespace quorvex::motor
