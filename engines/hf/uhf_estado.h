#pragma once

// State of one run of the Hartree-Fock engine.
//
// Storage: matrices are 1-indexed in the names of the routines and stored by columns in
// std::vector (element (i, j) of an m-row matrix at [pos_col(i, j, m)]); packed
// symmetric matrices hold element (i, j) at [pos_par(i, j)].

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "base_sto.h"
#include "bielectronicas.h"
#include "corrida.h"
#include "vocabulario.h"

namespace quorvex::motor::uhf {

// One Slater-type basis function Np r^pot_r e^(-alfa r) S(l, m) of angular code `ang`.
using motor::FuncionSTO;

inline constexpr int kSlots = 27;
inline constexpr int kSubcapas = 11;
inline constexpr int kCodigos = 9;  // angular codes 0..8

struct EstadoUHF {
    // Atom and task (records 1 to 9).
    std::string titulo_metodo;  // 40 characters
    std::string unidades;       // 4 characters
    std::int16_t carga_nuclear = 0;
    std::int16_t carga_neta = 0;
    std::int16_t excitado = 0;
    std::string tarea;             // 27 characters
    std::string alcance;           // 8 characters
    std::string etiqueta_subcapa;  // 2 characters
    std::array<std::int16_t, kSlots> ocupacion_alfa{};
    std::array<std::int16_t, kSlots> ocupacion_beta{};
    std::int16_t num_electrones = 0;
    std::string nombre_elemento;  // 10 characters
    std::array<std::int16_t, kSubcapas> ocupacion{};

    // Basis and settings (records 10 on).
    std::int32_t tipo_base = 0;
    std::int16_t num_funciones = 0;
    std::vector<FuncionSTO> funcion_sto;  // records 0..N, sorted by `ang` from 1 on
    std::int64_t num_pares = 0;
    std::int64_t num_integrales = 0;
    std::int32_t max_iteraciones = 0;
    double nivel_convergencia = 0.0;
    double factor_amortiguacion = 0.0;
    std::int32_t inicio_amortiguacion = 0;
    std::array<std::int8_t, intercambio::kOpcionesImpresion> opciones_impresion{};

    // Integrals (packed, num_pares each; the two-electron list num_integrales).
    std::vector<double> matriz_solapamiento, matriz_energias, matriz_cinetica, matriz_potencial;
    std::array<std::vector<double>, 3> matriz_momentos;
    ListaEmparejada integrales_2e;           // only the quadruples the pairing rule allows
    std::int64_t cuadruples_calculados = 0;  // quadruples that passed the pairing rule

    // Self-consistent field.
    std::int16_t num_alfa = 0, num_beta = 0;
    bool capa_cerrada = false;
    std::int16_t num_s_alfa = 0, num_p_alfa = 0, num_d_alfa = 0;
    std::int16_t num_s_beta = 0, num_p_beta = 0, num_d_beta = 0;
    std::array<std::int16_t, kCodigos> num_ang_alfa{}, num_ang_beta{};
    std::vector<double> energias_alfa, energias_beta;            // N
    std::vector<double> densidad_alfa, densidad_beta;            // N x N
    std::vector<double> coef_alfa, coef_beta;                    // N x num_alfa, N x num_beta
    std::vector<double> coef_alfa_anterior, coef_beta_anterior;  // as above
    std::vector<double> energias_ocupadas_alfa, energias_ocupadas_beta;
    std::vector<double> fock_alfa, fock_beta;  // packed
    std::int32_t iteracion_scf = 0;
    bool convergido = false;
    double energia_scf = 0.0, energia_cinetica = 0.0, energia_potencial = 0.0;
    double cociente_virial = 0.0, energia_total = 0.0;
    double ultima_diferencia = 0.0;         // |E - E_previous| of the last iteration
    std::int32_t jacobi_sin_converger = 0;  // diagonalisations that hit the rotation limit
    // Per occupied column: true when the basis has no function left for that orbital (a
    // zero column at the end of its code's block).
    std::vector<char> sin_funcion_alfa, sin_funcion_beta;

    // Radial properties of the occupied orbitals.
    std::vector<double> r1_alfa, r2_alfa, rinv_alfa, r2inv_alfa, radio_alfa;
    std::vector<double> r1_beta, r2_beta, rinv_beta, r2inv_beta, radio_beta;
    std::int16_t homo_alfa = 0, homo_beta = 0;
};

}  // namespace quorvex::motor::uhf
