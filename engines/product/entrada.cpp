// Input of the orbital-product engines: engine files, the common records and results
// header (LEEDAT), the engine arrays (MEMORIA), the basis lines, their normalisation and
// sort, and the coefficient rows regrouped by the angular code of their slot.

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <new>
#include <optional>
#include <tuple>

#include "cabecera.h"
#include "comun.h"
#include "limites_entrada.h"
#include "nombres_intercambio.h"
#include "numericos.h"
#include "orbitales_producto.h"
#include "producto.h"
#include "ranuras.h"
#include "reglas_entrada.h"
#include "runtime.h"
#include "tareas.h"
#include "texto_fijo.h"

namespace quorvex::motor::producto {

namespace {

using orbitales::NormaEscalada;

std::string falla_dat(std::string_view que, std::string_view valor) {
    return std::string(intercambio::kDat) + ": " + std::string(que) + " = " + std::string(valor);
}

void exigir_finito(double x, const std::string& que) {
    if (!std::isfinite(x)) throw ErrorMotor(falla_dat(que, texto_numero(x)));
}

}  // namespace

void Matriz::redimensionar(int filas, int columnas) {
    filas_ = std::max(filas, 0);
    columnas_ = std::max(columnas, 0);
    datos_.assign(static_cast<std::size_t>(filas_) * columnas_, 0.0);
}

void abrir_archivos_y_idioma(DatosProducto& d) {
    d.pi = 3.141592653589793;
    abrir(kUnidadDat, intercambio::kDat, Estado::Old);
    abrir(kUnidadRes, intercambio::kRes, Estado::Unknown);
    d.textos = Textos(ajustado(leer_seccion_idioma(), 10));
}

void LEEDAT(DatosProducto& d, Arrastre& p, int clave_metodo) {
    d.ocupacion_alfa.assign(27, 0);
    d.ocupacion_beta.assign(27, 0);

    RegistrosIniciales r =
        leer_registros_iniciales(kUnidadDat, "(A3)", d.textos.seccion(), kReglasProducto, p.codigo_tarea, p.subcapa);
    d.metodo = std::move(r.metodo);
    guarda_registros_iniciales(std::move(r), d);
    d.tarea = ajustado(d.tarea, 27);
    d.alcance = ajustado(d.alcance, 8);
    d.etiqueta_subcapa = ajustado(d.etiqueta_subcapa, 2);

    // Header lines 1 to 11; the product engines leave no blank line after the banner.
    escribir_cabecera_inicio(kUnidadRes, d, d.textos.seccion(), d.textos(clave_metodo), false, p.codigo_tarea,
                             p.subcapa);

    d.ocupacion = leer_banderas_espin(kUnidadDat, d.ocupacion_alfa, d.ocupacion_beta);
    comprobar_ocupaciones(d.carga_nuclear, d.carga_neta, d.ocupacion);
    escribir_configuracion_ocupada(kUnidadRes, d.textos.seccion(), d.ocupacion);
}

void MEMORIA(DatosProducto& d) {
    const std::int64_t n = d.num_funciones;
    const std::int64_t m = n * (n + 1) / 2;
    d.num_pares_base = static_cast<std::int32_t>(m);
    d.num_integrales_2e = m * (m + 1) / 2;
    // Release everything before the first creation.
    d.funcion_sto = {};
    d.matriz_solapamiento = {};
    d.matriz_energias = {};
    d.matriz_cinetica = {};
    d.matriz_potencial = {};
    d.integrales_2e = ListaEmparejada{};
    for (auto& x : d.matriz_momentos) x = {};

    d.funcion_sto.assign(static_cast<std::size_t>(n + 1), FuncionSTO{});
    d.matriz_solapamiento.assign(m, 0.0);
    d.matriz_energias.assign(m, 0.0);
    d.matriz_cinetica.assign(m, 0.0);
    d.matriz_potencial.assign(m, 0.0);
    for (auto& x : d.matriz_momentos) x.assign(m, 0.0);
}

namespace {

void leer_filas(Matriz& c, int n, int filas) {
    std::vector<double> fila(static_cast<std::size_t>(n));
    for (int i = 1; i <= filas; ++i) {
        std::vector<Destino> destinos;
        for (auto& x : fila) destinos.emplace_back(&x);
        leer_lista(kUnidadDat, destinos);
        for (int j = 1; j <= n; ++j) {
            exigir_finito(fila[j - 1], "coeficiente");
            c(j, i) = fila[j - 1];
        }
    }
}

// Rows to the sorted basis order through `indice`; columns regrouped by the angular code
// of their slot (S, Py, ..., Dz2), slot order within a code; `ranura` the slot of each column.
void reordenar(DatosProducto& d, Matriz& c, const std::vector<std::int16_t>& banderas,
               const std::array<std::int16_t, 9>& num_ang, std::vector<int>& ranura) {
    const int n = d.num_funciones;
    Matriz aux(n, c.columnas());
    for (int j = 1; j <= n; ++j)
        for (int i = 1; i <= c.columnas(); ++i) aux(j, i) = c(d.funcion_sto[j].indice, i);
    std::array<int, 9> inicio_ang{};
    for (int t = 1; t <= 8; ++t) inicio_ang[t] = inicio_ang[t - 1] + num_ang[t - 1];
    ranura.assign(static_cast<std::size_t>(c.columnas()), 0);
    int i = 0;
    for (int k = 1; k <= 27; ++k) {
        if (banderas[k - 1] != 1) continue;
        ++i;
        const int t = kCodigoDeSlot[static_cast<std::size_t>(k - 1)];
        const int destino = ++inicio_ang[t];
        for (int j = 1; j <= n; ++j) c(j, destino) = aux(j, i);
        if (destino <= c.columnas()) ranura[static_cast<std::size_t>(destino - 1)] = k;
    }
}

}  // namespace

coste::FormaProducto forma_de_entrada(const DatosProducto& d, const std::vector<FuncionSTO>& base,
                                      bool antisimetrizado) {
    coste::FormaProducto f;
    const int n = d.num_funciones;
    std::vector<int> codigo(static_cast<std::size_t>(n + 1), 0);  // by row of the coefficients
    for (int i = 1; i <= n; ++i) {
        const FuncionSTO& b = base[static_cast<std::size_t>(i)];
        f.agrega_funcion(b.ang, b.pot_r, b.alfa);
        codigo[static_cast<std::size_t>(b.indice)] = b.ang;
    }
    for (const auto& [c, orbitales] :
         {std::pair{&d.coef_alfa, &f.orbitales_alfa}, std::pair{&d.coef_beta, &f.orbitales_beta}})
        for (int k = 1; k <= c->columnas(); ++k) {
            std::array<double, coste::kCodigos> a{};
            for (int j = 1; j <= n; ++j)
                if ((*c)(j, k) != 0.0) a[static_cast<std::size_t>(codigo[static_cast<std::size_t>(j)])] += 1;
            orbitales->push_back(a);
        }
    f.antisimetrizado = antisimetrizado;
    using intercambio::indice;
    using intercambio::OpcionImpresion;
    f.lista_bielectronica = d.opciones_impresion[indice(OpcionImpresion::bielectronicas)] == 1;
    for (std::size_t k = 0; k < intercambio::kMatricesSueltas; ++k) f.matrices_impresas += d.opciones_impresion[k] == 1;
    if (d.opciones_impresion[indice(OpcionImpresion::momentos)] == 1) f.matrices_impresas += 3;
    return f;
}

void comprobar_coste(const DatosProducto& d, const coste::CosteProducto& c) {
    comprobar_memoria_trabajo(c.bytes, d.num_funciones);
}

namespace {

// A note of the run's language (its fixed Spanish text when the language file lacks the key)
// with %1, %2 and %3 replaced.
std::string nota(const DatosProducto& d, int clave, const char* fija, const std::array<std::string, 3>& valores) {
    std::string t = d.textos(clave);
    if (t.empty()) t = fija;
    for (std::size_t i = 0; i < valores.size(); ++i) {
        const std::string marca = "%" + std::to_string(i + 1);
        for (std::size_t p = t.find(marca); p != std::string::npos; p = t.find(marca, p + valores[i].size()))
            t.replace(p, marca.size(), valores[i]);
    }
    return t;
}

// The name of slot k: its subshell and, for p and d, the real function of its code
// ("2s", "2pz", "3dz2").
std::string nombre_ranura(int k) {
    if (k < 1 || k > kRanuras) return "?";
    const auto i = static_cast<std::size_t>(k - 1);
    std::string nombre(etiqueta_subcapa(kSubcapaDeSlot[i]));
    for (const char ch : etiqueta_codigo(kCodigoDeSlot[i]).substr(1))
        if (ch != ' ') nombre += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return nombre;
}

}  // namespace

NormaEscalada norma_de_fila(const DatosProducto& d, const Matriz& c, int k) {
    return orbitales::norma_escalada(
        d.num_funciones, [&](int p) { return c(p + 1, k); },
        [&](int p, int q) { return d.matriz_solapamiento[pos_par(p + 1, q + 1)]; });
}

Matriz filas_unitarias(const DatosProducto& d, const Matriz& c) {
    const int n = d.num_funciones;
    Matriz u(n, c.columnas());
    for (int j = 1; j <= c.columnas(); ++j) {
        const NormaEscalada x = norma_de_fila(d, c, j);
        const double f = 1.0 / std::sqrt(x.suma);
        for (int p = 1; p <= n; ++p) u(p, j) = c(p, j) / x.escala * f;
    }
    return u;
}

// Each sum starts at +0, which a zero term leaves as it is: only the rows where the
// coefficients are non-zero are visited, in order.
void solapamiento_ocupados(const DatosProducto& d, const Matriz& c, Matriz& s_occ) {
    const int n = d.num_funciones;
    const int norb = c.columnas();
    std::vector<std::vector<int>> filas(static_cast<std::size_t>(norb));
    for (int i = 1; i <= norb; ++i)
        for (int p = 1; p <= n; ++p)
            if (c(p, i) != 0.0) filas[static_cast<std::size_t>(i - 1)].push_back(p);
    for (int i = 1; i <= norb; ++i)
        for (int j = 1; j <= norb; ++j) {
            double s = 0;
            for (const int p : filas[static_cast<std::size_t>(i - 1)])
                for (const int q : filas[static_cast<std::size_t>(j - 1)])
                    s += c(p, i) * c(q, j) * d.matriz_solapamiento[pos_par(p, q)];
            s_occ(i, j) = s;
        }
}

std::vector<double> a_filas(const Matriz& m) {
    std::vector<double> v;
    v.reserve(static_cast<std::size_t>(m.filas()) * static_cast<std::size_t>(m.columnas()));
    for (int i = 1; i <= m.filas(); ++i)
        for (int j = 1; j <= m.columnas(); ++j) v.push_back(m(i, j));
    return v;
}

// Each row's norm is formed scaled, so that its size alone never makes it overflow or
// underflow on the way: a row of zeros, a norm that is not a positive number (terms that
// cancel), one past the largest double and one below the least normal double are refused,
// each saying which. The rows of one spin of the antisymmetrized product must moreover be
// linearly independent (kUmbralDependencia).
void comprobar_orbitales(const DatosProducto& d) {
    const std::string dat = std::string(intercambio::kDat) + ": ";
    for (const auto& [c, ranura, clave_espin] :
         {std::tuple{&d.coef_alfa, &d.ranura_alfa, 1251}, std::tuple{&d.coef_beta, &d.ranura_beta, 1253}}) {
        const auto nombre = [&, ranura = ranura](int k) {
            const int slot =
                static_cast<std::size_t>(k) <= ranura->size() ? (*ranura)[static_cast<std::size_t>(k - 1)] : 0;
            return nombre_ranura(slot);
        };
        // The language is looked up only for a note.
        const auto espin = [&, clave_espin = clave_espin] { return d.textos(clave_espin); };
        for (int k = 1; k <= c->columnas(); ++k) {
            const NormaEscalada x = norma_de_fila(d, *c, k);
            if (x.escala != 0 && std::isfinite(x.suma) && x.suma > 0 && std::isfinite(x.norma()) &&
                x.norma() >= std::numeric_limits<double>::min())
                continue;
            const std::array<std::string, 3> valores{nombre(k), espin(), ""};
            if (x.escala == 0)
                throw ErrorMotor(dat + nota(d, 1370,
                                            "el orbital %1 (%2) tiene todos sus coeficientes nulos: no describe "
                                            "ningun electron",
                                            valores));
            if (!(std::isfinite(x.suma) && x.suma > 0) || !std::isfinite(x.norma()))
                throw ErrorMotor(dat +
                                 nota(d, 1371,
                                      "la norma del orbital %1 (%2) no es un numero positivo finito: sus coeficientes "
                                      "son demasiado grandes o se anulan entre si",
                                      valores));
            throw ErrorMotor(dat + nota(d, 1373,
                                        "los coeficientes del orbital %1 (%2) son tan pequenos que su norma no "
                                        "cabe en un numero de doble precision: aumentelos",
                                        valores));
        }
        if (!d.antisimetrizado) continue;
        Matriz m(c->columnas(), c->columnas());
        solapamiento_ocupados(d, filas_unitarias(d, *c), m);
        const std::optional<orbitales::Dependencia> dep = orbitales::filas_dependientes(a_filas(m), c->columnas());
        if (!dep) continue;
        std::string nombres;
        for (const int j : dep->con) nombres += nombre(j + 1) + ", ";
        nombres += nombre(dep->fila + 1);
        throw ErrorMotor(dat + nota(d, 1372,
                                    "los orbitales %1 (%2) son linealmente dependientes o casi: su producto "
                                    "antisimetrizado no describe esos electrones; cambie sus coeficientes",
                                    {nombres, espin(), ""}));
    }
}

// The whole rest of "Dat" is read and checked before MEMORIA sizes the arrays, so a count
// the file does not bear out never reaches an allocation.
void leer_base_y_coeficientes(DatosProducto& d, bool antisimetrizado) {
    d.antisimetrizado = antisimetrizado;
    leer_lista(kUnidadDat, {&d.tipo_base});
    leer_lista(kUnidadDat, {&d.num_funciones});
    comprobar_num_funciones(d.num_funciones);
    d.num_alfa = 0;
    d.num_beta = 0;
    for (int k = 0; k < 27; ++k) {
        if (d.ocupacion_alfa[k] == 1) ++d.num_alfa;
        if (d.ocupacion_beta[k] == 1) ++d.num_beta;
    }
    // The basis lines, one coefficient row per occupied spin-orbital and the print options.
    comprobar_registros_de_base(kUnidadDat, d.num_funciones + d.num_alfa + d.num_beta + 1, d.num_funciones);

    const int n = d.num_funciones;
    std::vector<FuncionSTO> base(static_cast<std::size_t>(n + 1));
    for (int i = 1; i <= n; ++i) {
        FuncionSTO& f = base[static_cast<std::size_t>(i)];
        f.indice = i;
        leer_lista(kUnidadDat, {&f.pot_r, &f.alfa, &f.ang});
        const std::string linea = "funcion de base " + std::to_string(i);
        if (f.ang < 0 || f.ang > 8) throw ErrorMotor(falla_dat(linea + ", codigo angular", std::to_string(f.ang)));
        exigir_finito(f.pot_r, linea + ", potencia");
        exigir_finito(f.alfa, linea + ", exponente");
        if (f.alfa <= 0) throw ErrorMotor(falla_dat(linea + ", exponente", texto_numero(f.alfa)));
        comprobar_exponente(i, f.alfa);
        // The factorial of 2p + 2 is indexed by a 16-bit value; beyond it no power is meaningful.
        if (f.pot_r < 0 || 2 * f.pot_r + 2 > 32767)
            throw ErrorMotor(falla_dat(linea + ", potencia", texto_numero(f.pot_r)));
        comprobar_potencia(i, f.pot_r, LNUM(f.ang));
        f.etiqueta = etiqueta_codigo(f.ang);
        f.norma = norma_sto(f.pot_r, f.alfa, quorvex::motor::FactorialNorma::extendido);
        if (!std::isfinite(f.norma) || f.norma <= 0)
            throw ErrorMotor(falla_dat(linea + ", normalizacion", texto_numero(f.norma)));
    }
    ordena_base(base);

    d.coef_alfa = {};
    d.coef_alfa.redimensionar(n, d.num_alfa);
    d.coef_beta = {};
    d.coef_beta.redimensionar(n, d.num_beta);
    leer_filas(d.coef_alfa, n, d.num_alfa);
    leer_filas(d.coef_beta, n, d.num_beta);

    leer_opciones_impresion(kUnidadDat, d.opciones_impresion);

    // What the run will take is known now, before its arrays exist.
    d.coste = coste::coste_producto(forma_de_entrada(d, base, antisimetrizado));
    comprobar_coste(d, d.coste);
    MEMORIA(d);
    d.funcion_sto = std::move(base);

    const OcupadosPorCodigo oa = ocupados_por_codigo(d.ocupacion_alfa), ob = ocupados_por_codigo(d.ocupacion_beta);
    std::tie(d.num_ang_alfa, d.num_s_alfa, d.num_p_alfa, d.num_d_alfa) = std::tie(oa.por_codigo, oa.s, oa.p, oa.d);
    std::tie(d.num_ang_beta, d.num_s_beta, d.num_p_beta, d.num_d_beta) = std::tie(ob.por_codigo, ob.s, ob.p, ob.d);
    reordenar(d, d.coef_alfa, d.ocupacion_alfa, d.num_ang_alfa, d.ranura_alfa);
    reordenar(d, d.coef_beta, d.ocupacion_beta, d.num_ang_beta, d.ranura_beta);
}

void cerrar_resultados() {
    LINEA(1, kUnidadRes);
    CARACTER(78, kUnidadRes, 6);
    cerrar(kUnidadDat);
    cerrar(kUnidadRes);
}

}  // namespace quorvex::motor::producto
