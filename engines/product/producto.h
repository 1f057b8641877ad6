#pragma once

// The core shared by the two orbital-product engines: the engine's module data, the input
// reader and results header, the arrays, the basis preparation, the integrals over
// Slater-type functions, the radial analysis and the drawing-data writer.
//
// Every engine instance owns one `DatosProducto`, rebuilt from "Dat" on every run and
// released once the library's call returns, and one `Arrastre`, the only values that
// survive from one run to the next.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "analisis_radial.h"
#include "base_sto.h"
#include "bielectronicas.h"
#include "corrida.h"
#include "coste_producto.h"
#include "numericos.h"
#include "orbitales_producto.h"
#include "unidades.h"
#include "vocabulario.h"

namespace quorvex::motor::producto {

// A full matrix with indices from 1, stored by columns.
class Matriz {
public:
    Matriz() = default;
    Matriz(int filas, int columnas) { redimensionar(filas, columnas); }
    void redimensionar(int filas, int columnas);
    double& operator()(int i, int j) { return datos_[pos_col(i, j, filas_)]; }
    double operator()(int i, int j) const { return datos_[pos_col(i, j, filas_)]; }
    int filas() const { return filas_; }
    int columnas() const { return columnas_; }
    std::vector<double>& datos() { return datos_; }
    const std::vector<double>& datos() const { return datos_; }

private:
    int filas_ = 0;
    int columnas_ = 0;
    std::vector<double> datos_;
};

using motor::FuncionSTO;

struct DatosProducto {
    double pi = 3.141592653589793;
    Textos textos;  // the run's language

    // Records 1 to 9 of "Dat".
    std::string metodo, unidades, tarea, alcance, etiqueta_subcapa;
    std::int16_t carga_nuclear = 0;
    std::int16_t carga_neta = 0;
    std::int16_t excitado = 0;
    std::int16_t num_electrones = 0;
    std::string nombre_elemento = std::string(10, ' ');
    std::array<std::int16_t, 12> ocupacion{};  // index 1..11
    std::vector<std::int16_t> ocupacion_alfa;  // 27 flags, [k - 1]
    std::vector<std::int16_t> ocupacion_beta;

    // Basis and coefficients.
    std::int32_t tipo_base = 0;
    std::int16_t num_funciones = 0;
    std::int32_t num_pares_base = 0;
    std::int64_t num_integrales_2e = 0;   // entries of the full packed list of quadruples
    std::vector<FuncionSTO> funcion_sto;  // 0..N, element 0 the scratch record of the sort
    std::int16_t num_alfa = 0;
    std::int16_t num_beta = 0;
    Matriz coef_alfa, coef_beta;
    // The slot (1..27) of each coefficient column, at [column - 1].
    std::vector<int> ranura_alfa, ranura_beta;
    bool antisimetrizado = false;  // Zelvar: the orbitals of a spin are orthonormalised together
    std::array<std::int16_t, 9> num_ang_alfa{}, num_ang_beta{};
    int num_s_alfa = 0, num_p_alfa = 0, num_d_alfa = 0;
    int num_s_beta = 0, num_p_beta = 0, num_d_beta = 0;
    // Every print option but the SCF steps', which these engines have none of.
    std::array<std::int8_t, intercambio::indice(intercambio::OpcionImpresion::scf)> opciones_impresion{};

    // Integrals, packed: element k of the pair list lies at [k - 1].
    std::vector<double> matriz_solapamiento, matriz_energias, matriz_cinetica, matriz_potencial;
    std::array<std::vector<double>, 3> matriz_momentos;
    // The two-electron integrals the pairing rule allows, group by group; every other
    // quadruple of the packed list is zero.
    ListaEmparejada integrales_2e;

    // Energies (both engines).
    std::vector<double> energia_monoelectronica_alfa, energia_monoelectronica_beta;
    std::vector<double> energia_orbital_alfa, energia_orbital_beta;
    std::vector<double> coulomb_alfa, coulomb_beta;  // packed over orbital pairs, [k - 1]
    Matriz coulomb_alfa_beta;
    std::int16_t num_pares_alfa = 0, num_pares_beta = 0;
    double energia_total = 0;

    AnalisisRadial analisis;     // of the last ANADEFUN
    coste::CosteProducto coste;  // what the last input read was estimated to take
};

// How an entry list ends: its last entry ends its line, or leaves it open for the next
// output to finish.
enum class FinDeTabla { CerrarLinea, DejarAbierta };

// Steps of a run, in the order the drivers call them.
void abrir_archivos_y_idioma(DatosProducto& d);
void LEEDAT(DatosProducto& d, Arrastre& p, int clave_metodo);
// Basis code .. print flags; refuses an input whose run would pass the working-storage or
// processor-time limit before any array of the run exists. `antisimetrizado` for Zelvar.
void leer_base_y_coeficientes(DatosProducto& d, bool antisimetrizado);
void MEMORIA(DatosProducto& d);
// The shape of the input read: the basis records 1..N (sorted, each with its input position
// in `indice`), the coefficients of d in input order and the print options.
coste::FormaProducto forma_de_entrada(const DatosProducto& d, const std::vector<FuncionSTO>& base,
                                      bool antisimetrizado);
// Refuses the run, naming the limit, when its working storage cannot fit the limit (processor
// time is bounded by the runner).
void comprobar_coste(const DatosProducto& d, const coste::CosteProducto& c);
void integrales(DatosProducto& d);  // the integral phase of ENERGIA
// Refuses the run, naming the orbital, when an occupied orbital has no coefficient other than
// zero or a norm c^T S c that is not a positive number, past the largest double or below the
// least normal one: such an orbital would hold no electron, or no norm to divide it by. For
// the antisymmetrized product, refuses rows of one spin that are linearly dependent or nearly
// so, naming them. Needs the overlap matrix.
void comprobar_orbitales(const DatosProducto& d);
// Column k of c (an orbital's row of coefficients) as c^T S c = e^2 s, formed scaled.
orbitales::NormaEscalada norma_de_fila(const DatosProducto& d, const Matriz& c, int k);
// The columns of c each scaled to norm 1 (norma_de_fila's).
Matriz filas_unitarias(const DatosProducto& d, const Matriz& c);
// S_occ(i, j) = sum_pq c_pi c_qj S_pq over the columns of c (s_occ sized to them).
void solapamiento_ocupados(const DatosProducto& d, const Matriz& c, Matriz& s_occ);
// A matrix's elements row after row.
std::vector<double> a_filas(const Matriz& m);
// The basis-function list, the optional matrix blocks and the optional two-electron list.
void informe_base_y_matrices(const DatosProducto& d, FinDeTabla fin);
// The one-electron section: headings and one table per spin, written by `tabla`.
void seccion_monoelectronica(const DatosProducto& d, void (*tabla)(const std::vector<double>&));
// The radial parts of the first `num` orbitals of c, one column per angular code an orbital
// uses: the angular functions of two codes are orthogonal, so once the angles are integrated
// the square of an orbital is the sum of the squares of its parts. An orbital on one code
// (or none) keeps its one column as it is. Returns false, leaving `partes` alone, when no
// orbital mixes codes.
bool partes_por_codigo(const DatosProducto& d, const Matriz& c, int num, Matriz& partes);
void ANADEFUN(DatosProducto& d, const Arrastre& p);
void informe_analisis_radial(DatosProducto& d, const Arrastre& p);  // ANADEFUN and its block
void escribir_dib(const DatosProducto& d, std::string_view etiqueta_metodo);
void cerrar_resultados();  // closing lines, then close "Dat" and "Res"

// Releases and allocates the per-orbital results for num_alfa and num_beta, all zero.
void preparar_resultados(DatosProducto& d);
// h_a = sum_pq c_pa c_qa H_pq, p outer, q inner.
double energia_monoelectronica(const DatosProducto& d, const Matriz& c, int a);
// h of every alpha, then every beta orbital into the one-electron and orbital energies;
// returns their sum.
double energias_monoelectronicas(DatosProducto& d);
// Headings: "     text:" and "     text" followed by an empty line.
void encabezado_dos_puntos(const DatosProducto& d, int clave);
void encabezado_hueco(const DatosProducto& d, int clave);
// Separator: blank line, 78 dashes, blank line.
void separador();
// Orbital line of the orbital-energy sections: label, energy, eV field.
void linea_orbital(int i, std::string_view tipo, double energia, const DatosProducto& d);
// eV field of an orbital energy: F11.4 above 500 hartree, F10.4 above 2, else F10.6; an
// F10.4 text that does not fit is written F11.4.
std::string campo_ev(double energia);
// The two-electron list: entries of non-zero integrals, three to a line.
void lista_bielectronica(const DatosProducto& d, FinDeTabla fin);
// The coefficient lines of one orbital, five to a line.
void lineas_coeficientes(const Matriz& c, int orbital, int n);

}  // namespace quorvex::motor::producto
