#pragma once

// H. A. Bethe, E. E. Salpeter, Quantum Mechanics of One- and Two-Electron Atoms (Springer, 1957), Part I.
// The independent-electron engine: every electron in the bare field of the nucleus, each
// subshell a hydrogen-like orbital of the nuclear charge Z with energy -Z^2/(2n^2).

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analitico.h"

namespace quorvex::motor::tovin {

using analitico::PorSubcapa;

// One subshell's radial function (c0 + c1 r + ... + c4 r^4) exp(-zeta r), r in the report's
// unit, normalised so that the integral of R^2 r^2 dr is 1.
struct OrbitalHidrogenoide {
    std::int32_t indice = 0;
    std::string etiqueta = "  ";
    std::int16_t n = 0;
    std::array<double, 5> potencias{};
    std::array<double, 5> coeficientes{};
    double exponente = 0;
};

// Everything one run computes; rebuilt from "Dat" at every run.
struct EstadoTovin {
    analitico::DatosEntrada datos;
    std::int32_t num_subcapas = 11;
    double factor_unidad = 1.0;
    std::vector<OrbitalHidrogenoide> orbital_hidrogenoide;  // subshell i at [i - 1]
    PorSubcapa<double> norma_orbital{};
    PorSubcapa<double> energia_orbital{};
    PorSubcapa<double> radio_orbital{};  // bohr
    PorSubcapa<double> energia_ev{};
    PorSubcapa<double> energia_cm{};
    double energia_total = 0;
    double energia_total_ev = 0;
    std::string etiqueta_metodo;

    const OrbitalHidrogenoide& orbital(int i) const { return orbital_hidrogenoide[static_cast<std::size_t>(i - 1)]; }
};

// Allocates the orbital table and clears it.
void MEMORIA(EstadoTovin& e);
// Chooses the length factor, fills the table for Z in the report's unit and normalises it.
void DATOS(EstadoTovin& e);
// Normalises every record: c_j *= 1/sqrt(S), S = sum_jk c_j c_k Γ(p_j+p_k+3)/(2ζ)^(p_j+p_k+3).
void RNORM(EstadoTovin& e);
// Subshell energies, radii and the total energy.
void calcular_energias(EstadoTovin& e);
// A blank line and the formula line of subshell i (only the blank line outside 1..11).
void FUNH(const EstadoTovin& e, std::int16_t i);

// One complete run: "Dat" to "Res" (and "Dib"); throws ErrorMotor on a failure.
void ejecutar_tovin(Arrastre& arrastre);
// One engine instance for the runner.
using MotorTovin = analitico::MotorAnalitico<ejecutar_tovin>;

}  // namespace quorvex::motor::tovin
