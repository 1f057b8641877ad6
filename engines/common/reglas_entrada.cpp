#include "reglas_entrada.h"

#include <charconv>
#include <string>

#include "comun.h"
#include "idioma_motor.h"
#include "limites_entrada.h"
#include "nombres_intercambio.h"
#include "runtime.h"
#include "tareas.h"
#include "texto_fijo.h"
#include "vocabulario.h"

namespace quorvex::motor {

std::string texto_numero(double x) {
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, x);
    return std::string(buf, r.ptr);
}

namespace {

std::string en_registro(std::string_view registros) {
    return std::string(intercambio::kDat) + ", " + std::string(registros) + ": ";
}

// "<valor> fuera de <minimo> a <maximo>" in the run's language.
std::string fuera_de(double valor, double minimo, double maximo) {
    return texto_numero(valor) + " " + texto_nota(1315, "fuera de") + " " + texto_numero(minimo) + " " +
           texto_nota(1316, "a") + " " + texto_numero(maximo);
}

std::string funcion_de_base(int funcion) {
    return texto_nota(1312, "Funci\xF3n de base") + " " + std::to_string(funcion) + ": ";
}

bool unidad_conocida(std::string_view unidades, const ReglasMotor& reglas) {
    return unidades == "Bohr" || unidades == "Angs" || (reglas.admite_nanometros && unidades == " nm ");
}

// The task line of the Hartree-Fock engine's coefficient run: it keeps the previous task.
bool es_corrida_coeficientes(std::string_view tarea) {
    return sin_blancos_finales(std::string(tarea)) ==
           intercambio::fila_tarea(intercambio::Tarea::calcularCoeficientes).texto;
}

}  // namespace

int capacidad_subcapa(int i) {
    static constexpr std::array<int, 12> kCapacidad{0, 2, 2, 6, 2, 6, 10, 2, 6, 10, 2, 6};
    return (i >= 1 && i <= 11) ? kCapacidad[static_cast<std::size_t>(i)] : 0;
}

void comprobar_registros_tarea(std::string_view unidades, int carga_nuclear, std::string_view tarea,
                               std::string_view alcance, std::string_view etiqueta, const ReglasMotor& reglas) {
    if (!unidad_conocida(unidades, reglas))
        throw ErrorMotor(en_registro("registro 2") + "unidad desconocida ('" + std::string(unidades) + "')");
    if (carga_nuclear < 1 || carga_nuclear > kCargaNuclearMaxima)
        throw ErrorMotor(en_registro("registro 3") + "la carga nuclear " + std::to_string(carga_nuclear) +
                         " esta fuera de 1 a " + std::to_string(kCargaNuclearMaxima));
    const TareaReconocida r = reconocer_tarea(tarea, alcance);
    if (r.codigo == 0 && !(reglas.admite_corrida_coeficientes && es_corrida_coeficientes(tarea)))
        throw ErrorMotor(en_registro("registros 6 y 7") + "tarea desconocida (\"" +
                         sin_blancos_finales(std::string(tarea)) + "\", \"" + std::string(alcance) +
                         std::string(etiqueta) + "\")");
    if (r.toma_subcapa && indice_subcapa(etiqueta) == 0)
        throw ErrorMotor(en_registro("registro 7") + "la tarea necesita una subcapa de 1s a 5p (\"" +
                         std::string(alcance) + std::string(etiqueta) + "\")");
}

void comprobar_ocupaciones(int carga_nuclear, int carga_neta, const std::array<std::int16_t, 12>& ocupacion) {
    int electrones = 0;
    for (int i = 1; i <= 11; ++i) {
        const int o = ocupacion[static_cast<std::size_t>(i)];
        if (o < 0 || o > capacidad_subcapa(i))
            throw ErrorMotor(en_registro("ocupaciones") + "la subcapa " + std::string(etiqueta_subcapa(i)) + " tiene " +
                             std::to_string(o) + " electrones, fuera de 0 a " + std::to_string(capacidad_subcapa(i)));
        electrones += o;
    }
    if (carga_neta != carga_nuclear - electrones)
        throw ErrorMotor(en_registro("registro 4") + "la carga neta " + std::to_string(carga_neta) +
                         " no es la carga nuclear " + std::to_string(carga_nuclear) + " menos los " +
                         std::to_string(electrones) + " electrones");
}

void comprobar_num_funciones(long long n) {
    if (n < 1 || n > kMaxFuncionesBase)
        throw ErrorMotor(en_registro("registro 11") + "el numero de funciones de base " + std::to_string(n) +
                         " esta fuera de 1 a " + std::to_string(kMaxFuncionesBase));
}

void comprobar_registros_de_base(int unidad, long esperados, long long n) {
    const long hay = registros_por_leer(unidad);
    if (hay == esperados) return;
    throw ErrorMotor(en_registro("registro 11") + "con " + std::to_string(n) + " funciones de base siguen " +
                     std::to_string(esperados) + " registros y hay " + std::to_string(hay));
}

void comprobar_memoria_trabajo(double bytes, long long n) {
    if (bytes <= kMaxBytesTrabajo) return;
    char buf[40];
    const auto r = std::to_chars(buf, buf + sizeof buf, bytes / kMaxBytesTrabajo, std::chars_format::fixed, 1);
    const std::string gb(buf, r.ptr);
    throw ErrorMotor(en_registro("registro 11") + std::to_string(n) + " funciones de base necesitan " + gb +
                     " GB de memoria de trabajo y el limite es 1 GB");
}

void comprobar_entero(long long valor, long long minimo, long long maximo, long registro, std::string_view que) {
    if (valor >= minimo && valor <= maximo) return;
    throw ErrorMotor(en_registro("registro " + std::to_string(registro)) + std::string(que) + " " +
                     std::to_string(valor) + " fuera de " + std::to_string(minimo) + " a " + std::to_string(maximo));
}

void comprobar_real(double valor, double minimo, double maximo, long registro, std::string_view que) {
    if (valor >= minimo && valor <= maximo) return;
    throw ErrorMotor(en_registro("registro " + std::to_string(registro)) + std::string(que) + " " +
                     texto_numero(valor) + " fuera de " + texto_numero(minimo) + " a " + texto_numero(maximo));
}

void comprobar_fin_de_datos(int unidad) {
    while (quedan_registros(unidad)) {
        std::string registro;
        leer(unidad, "(A)", {&registro});
        if (registro.find_first_not_of(" \t") != std::string::npos)
            throw ErrorMotor(std::string(intercambio::kDat) + ": hay mas registros de los que pide la entrada ('" +
                             sin_blancos_finales(registro) + "')");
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
    if (pot_r >= l) return;
    throw ErrorMotor(funcion_de_base(funcion) + texto_nota(1313, "potencia de r menor que l") +
                     " (p = " + texto_numero(pot_r) + ", l = " + std::to_string(l) + ")");
}

void comprobar_nivel_convergencia(double nivel) {
    if (nivel >= limites::kConvergenciaMinima && nivel <= limites::kConvergenciaMaxima) return;
    throw ErrorMotor(texto_nota(1286, "Nivel de convergencia") + " " +
                     fuera_de(nivel, limites::kConvergenciaMinima, limites::kConvergenciaMaxima));
}

}  // namespace quorvex::motor
