/*
 * Reads the input records in sequence, checks them and reports the atom and basis. LEEDAT must run
 * before lee_base, because each read continues where the last one stopped on the same unit.
 * lee_base checks the function count and every basis line in a local vector, and only then has
 * MEMORIA size the arrays of the state. escribe_base comes later still, since it also prints the
 * time the integrals took. Input that breaks a rule ends the run with an exception.
 */
#include "uhf_datos.h"

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <new>

#include "cabecera.h"
#include "comun.h"
#include "informe_base.h"
#include "nombres_intercambio.h"
#include "numericos.h"
#include "reglas_entrada.h"
#include "runtime.h"
#include "tareas.h"
#include "unidades.h"
#include "vocabulario.h"

namespace quorvex::motor::uhf {

namespace {

[[noreturn]] void rechaza(std::int64_t registro, const std::string& valor, const char* motivo) {
    throw ErrorMotor(std::string(intercambio::kDat) + ", registro " + std::to_string(registro) + ": valor '" + valor +
                     "' no valido (" + motivo + ")");
}

}  // namespace

void LEEDAT(EstadoUHF& e, Arrastre& g, const Textos& t) {
    e.ocupacion_alfa.fill(0);
    e.ocupacion_beta.fill(0);
    RegistrosIniciales r =
        leer_registros_iniciales(kUnidadDat, "(A40)", t.seccion(), kReglasHF, g.codigo_tarea, g.subcapa);
    // Taken out first, because the next call is handed the whole of r to move from.
    e.titulo_metodo = std::move(r.metodo);
    guarda_registros_iniciales(std::move(r), e);

    // Header lines 1 to 11, without a blank line after the banner.
    escribir_cabecera_inicio(kUnidadRes, e, t.seccion(), sin_blancos_finales(e.titulo_metodo), false, g.codigo_tarea,
                             g.subcapa);

    const std::array<std::int16_t, 12> por_subcapa =
        leer_banderas_espin(kUnidadDat, e.ocupacion_alfa, e.ocupacion_beta);
    // por_subcapa counts subshells from 1 and the state from 0, so 2p, subshell 3, lands in
    // ocupacion[2]. Entry 0 is dropped.
    std::copy(por_subcapa.begin() + 1, por_subcapa.end(), e.ocupacion.begin());
    comprobar_ocupaciones(e.carga_nuclear, e.carga_neta, por_subcapa);
    escribir_configuracion_ocupada(kUnidadRes, t.seccion(), por_subcapa);
}

// Equals n(n + 1)/2, the pairs with i >= j; n * n - n is even, so the division is exact. Three
// functions give 6.
std::int64_t cuenta_pares(std::int64_t n) { return n + (n * n - n) / 2; }
// Equals P(P + 1)/2 for P pairs: n = 3 gives (54 + 108 + 6) / 8 = 21, which is 6 * 7 / 2. For the
// largest 16-bit function count the numerator is about 1.15e18, which still fits in 64 bits.
std::int64_t cuenta_integrales(std::int64_t n) { return (2 * n * (n * n) + (n * n) * (n * n + 3) + 2 * n) / 8; }

// The nine packed arrays include the seven that MEMORIA sizes and the two Fock matrices; the term
// in nn covers square matrices such as densities and coefficients. For n = 10 the doubles are 1540
// + 495 + 20 + 1200 = 3255, or 26040 bytes, plus 11 basis records. A new array in the state
// belongs in this sum too.
double bytes_necesarios(std::int64_t n) {
    const double pares = static_cast<double>(cuenta_pares(n));
    const double nn = static_cast<double>(n) * static_cast<double>(n);
    const double dobles = static_cast<double>(cuenta_integrales(n)) + 9 * pares + 2.0 * n + 12 * nn;
    return 8 * dobles + static_cast<double>(n + 1) * sizeof(FuncionSTO);
}

void MEMORIA(EstadoUHF& e) {
    const std::int64_t n = std::max<std::int64_t>(e.num_funciones, 0);
    const double memoria = static_cast<double>(sysconf(_SC_PHYS_PAGES)) * static_cast<double>(sysconf(_SC_PAGESIZE));
    // A run larger than the physical memory is refused here, before any array grows.
    if (memoria > 0 && bytes_necesarios(n) > memoria) throw std::bad_alloc();
    e.num_pares = cuenta_pares(n);
    e.num_integrales = cuenta_integrales(n);
    const auto pares = static_cast<std::size_t>(e.num_pares);
    // One record more than n, because functions are numbered from 1 and record 0 is only a filler.
    e.funcion_sto.assign(static_cast<std::size_t>(n) + 1, FuncionSTO{});
    e.matriz_solapamiento.assign(pares, 0.0);
    e.matriz_energias.assign(pares, 0.0);
    e.matriz_cinetica.assign(pares, 0.0);
    e.matriz_potencial.assign(pares, 0.0);
    for (auto& m : e.matriz_momentos) m.assign(pares, 0.0);
    e.energias_alfa.assign(n, 0.0);
    e.energias_beta.assign(n, 0.0);
    e.densidad_alfa.assign(n * n, 0.0);
    e.densidad_beta.assign(n * n, 0.0);
}

void lee_base(EstadoUHF& e, Arrastre& g) {
    leer_lista(kUnidadDat, {&e.tipo_base});
    leer_lista(kUnidadDat, {&e.num_funciones});
    comprobar_num_funciones(e.num_funciones);
    // The basis lines, the settings and the print options.
    comprobar_registros_de_base(kUnidadDat, e.num_funciones + 2, e.num_funciones);
    comprobar_memoria_trabajo(bytes_necesarios(e.num_funciones), e.num_funciones);

    // The basis lines and the records after them are read and checked before MEMORIA sizes
    // the storage, so a count the file does not bear out never reaches an allocation.
    const int n = e.num_funciones;
    std::vector<FuncionSTO> base(static_cast<std::size_t>(n) + 1);
    for (int i = 1; i <= n; ++i) {
        FuncionSTO& f = base[static_cast<std::size_t>(i)];
        // Records 10 and 11 hold the basis type and the count, so the first function is on record
        // 12 and the settings follow the last one on 12 + n.
        const std::int64_t registro = 11 + i;
        // Kept through the sort below, so that filas_cof can put the coefficients back in input
        // order.
        f.indice = i;
        leer_lista(kUnidadDat, {&f.pot_r, &f.alfa, &f.ang});
        if (f.ang < 0 || f.ang > 8) rechaza(registro, std::to_string(f.ang), "codigo angular fuera de 0 a 8");
        // Written as a negated comparison so that NaN is rejected along with zero and negative
        // exponents.
        if (!(f.alfa > 0.0) || !std::isfinite(f.alfa)) rechaza(registro, texto_numero(f.alfa), "exponente no positivo");
        comprobar_exponente(i, f.alfa);
        if (!std::isfinite(f.pot_r)) rechaza(registro, texto_numero(f.pot_r), "potencia no finita");
        comprobar_potencia(i, f.pot_r, LNUM(f.ang));
        f.etiqueta = etiqueta_codigo(f.ang);
        f.norma = norma_sto(f.pot_r, f.alfa, quorvex::motor::FactorialNorma::doble);
        // Valid input can still overflow or underflow in the norm, so the result is tested as
        // well.
        if (!(f.norma > 0.0) || !std::isfinite(f.norma))
            rechaza(registro, texto_numero(f.norma), "normalizacion no finita o nula");
    }

    leer_lista(kUnidadDat,
               {&e.max_iteraciones, &e.nivel_convergencia, &e.factor_amortiguacion, &e.inicio_amortiguacion});
    // The ranges the options dialog keeps the settings in.
    comprobar_entero(e.max_iteraciones, 1, 1000, 12 + n, "numero maximo de iteraciones");
    comprobar_real(e.factor_amortiguacion, 0, 1, 12 + n, "factor de amortiguacion");
    comprobar_entero(e.inicio_amortiguacion, 0, 1000, 12 + n, "inicio de la amortiguacion");
    comprobar_nivel_convergencia(e.nivel_convergencia);
    leer_opciones_impresion(kUnidadDat, e.opciones_impresion);

    MEMORIA(e);
    // Has to follow MEMORIA, which fills funcion_sto with default records and would wipe the
    // basis.
    e.funcion_sto = std::move(base);
    ordena_base(e.funcion_sto);

    // A code no set has keeps the name of the run before.
    if (const intercambio::FilaBase* f = intercambio::fila_base(e.tipo_base)) g.nombre_base = f->nombre_dib;
}

void escribe_base(const EstadoUHF& e, const Textos& t, double segundos) {
    escribir_lista_base(t, e.funcion_sto, e.num_funciones);
    LINEA(1, kUnidadRes);
    CARACTER(78, kUnidadRes, 1);
    LINEA(1, kUnidadRes);
    escribir(kUnidadRes, "(5X,A,A1)", {t(1241), ":"});
    LINEA(1, kUnidadRes);
    for (int espin = 0; espin < 2; ++espin) {
        const std::string titulo = t(espin == 0 ? 1242 : 1243);
        std::vector<Elemento> items{titulo, ":"};
        for (const auto v : espin == 0 ? e.ocupacion_alfa : e.ocupacion_beta) items.emplace_back(v);
        // 27I2 gives one two-character field to each of the kSlots flags, so the two numbers must
        // change together.
        escribir(kUnidadRes, "(5X,A,A1,2X,27I2)", items);
        LINEA(1, kUnidadRes);
    }
    CARACTER(78, kUnidadRes, 1);
    LINEA(1, kUnidadRes);

    // Hours, minutes and seconds of the integral time.
    const auto m = static_cast<std::int64_t>(std::trunc(segundos / 60));
    const auto horas = static_cast<std::int32_t>(m / 60);
    const auto minutos = static_cast<std::int32_t>(m % 60);
    const double resto = std::fmod(segundos, 60.0);
    escribir(kUnidadRes, "(5X,A,A1,I3,1X,A,I3,A1,F6.2,A2)",
             {t(1254), ":", horas, t(1255), minutos, "\xB4", resto, "\xB4\xB4"});
    LINEA(1, kUnidadRes);
    CARACTER(78, kUnidadRes, 1);
    LINEA(1, kUnidadRes);
}

}  // namespace quorvex::motor::uhf
