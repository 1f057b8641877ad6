#pragma once

// J. C. Slater, Phys. Rev. 36, 57 (1930).
// The Slater-screening engine: screening constants by Slater's rules, one normalised
// Slater-type orbital N r^(n*-1) exp(-zeta r) per spatial orbital, zeta = (Z - s)/n*, and the
// subshell energies -((Z - s)/n*)^2 / 2.

#include <cstdint>
#include <string>
#include <vector>

#include "analitico.h"

namespace quorvex::motor::kavro {

using analitico::PorSubcapa;

// One spatial orbital; norma, potencia and exponente in the report's length unit.
struct OrbitalSlater {
    std::int32_t indice = 0;
    std::string etiqueta = "  ";
    std::int16_t n = 0;
    double norma = 0;
    double potencia = 0;
    double exponente = 0;
};

// Everything one run computes; rebuilt from "Dat" at every run.
struct EstadoKavro {
    analitico::DatosEntrada datos;
    PorSubcapa<double> carga_efectiva{};        // Z - s
    std::vector<OrbitalSlater> orbital_slater;  // spatial orbital k at [k - 1]
    PorSubcapa<double> energia_orbital{};
    PorSubcapa<double> radio_orbital{};  // bohr
    PorSubcapa<double> energia_ev{};
    PorSubcapa<double> energia_cm{};
    double energia_total = 0;
    double energia_total_ev = 0;
    analitico::RadiosAtomo radios;
    // Mean values per electron over the occupied subshells, atomic units.
    double esperado_r_menos2 = 0;
    double esperado_r_menos1 = 0;
    double esperado_r = 0;
    double esperado_r2 = 0;
    std::int32_t total_ocupacion = 0;
    std::string etiqueta_metodo;
};

// Effective quantum number and first spatial orbital of subshell i (1..11).
double n_efectivo(int i);
std::int32_t primer_orbital(int i);

// Allocates one record per spatial orbital up to the highest occupied subshell, cleared.
void MEMORIA(EstadoKavro& e);
// Screening constants and the orbital table in the report's unit.
void DATOS(EstadoKavro& e);
// Energies, radii, the atom's two radii and the expectation values.
void calcular_cantidades(EstadoKavro& e);
// The orbital of subshell s: its record, or, above the highest occupied subshell, the same
// values computed from its effective charge.
OrbitalSlater orbital_de_subcapa(const EstadoKavro& e, int s);
// A blank line and the formula line of `o`, record number k (k = 1 shows no power of r).
void FUNSTO(const OrbitalSlater& o, std::int32_t k);

// One complete run: "Dat" to "Res" (and "Dib"); throws ErrorMotor on a failure.
void ejecutar_kavro(Arrastre& arrastre);
// One engine instance for the runner.
using MotorKavro = analitico::MotorAnalitico<ejecutar_kavro>;

}  // namespace quorvex::motor::kavro
