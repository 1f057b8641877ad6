#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <QString>

#include "estado_workbench.h"
#include "limites_entrada.h"
#include "puerto_mensajes.h"
#include "vocabulario.h"

// The predefined basis lists of the Hartree-Fock and orbital-product methods, built for one atom into a list
// and its count: single zeta by Slater's screening rules (code 1), the 1963 single-zeta
// table (code 2) and the 1974 double-zeta table (code 3). A list is laid out subshell by
// subshell in index order 1s 2s 2p 3s 3p 3d 4s 4p 4d 5s 5p, one function per orbital with
// the angular codes ascending; record 0 is never written.
namespace quorvex {

inline constexpr int kBaseSZSlater = intercambio::codigo(intercambio::TipoBase::szSlater);
inline constexpr int kBaseSZClementi = intercambio::codigo(intercambio::TipoBase::szClementi);
inline constexpr int kBaseDZRoetti = intercambio::codigo(intercambio::TipoBase::dzRoetti);

// The exponent of a function the set gives no value for (also an exponent of exactly 0).
inline constexpr double kSinExponente = limites::kExponenteSinValor;

// The title of the builders' message box.
inline constexpr const char* kTituloAplicacion = "Quorvex";

using Ocupaciones = std::array<std::uint8_t, 12>;  // electrons per subshell 1..11

// What a builder reads of the atom and of the atom window.
struct EntradaBase {
    int z = 0;
    Ocupaciones ocupacion{};        // atomoActual.ocupacion
    std::array<QString, 12> cajas;  // the eleven occupation box texts, 1..11
    Ocupaciones fundamental{};      // the ground state of z, as atomo_fundamental gives it
    bool esIon = false;
    bool noFundamental = false;
    bool fundamentalAnomalo = false;
};

// Where a builder shows message 165: the text of key "165" in `idioma` of `rutaIdioma`,
// information icon, OK only.
struct AvisoBase {
    PuertoMensajes& puerto;
    QString rutaIdioma;
    QString idioma;
};

// A box counts as occupied when its text is a number other than 0; an empty or
// non-numeric text counts as 0.
bool cajaOcupada(const QString& texto);

// The effective charge Z - S of each subshell 1..11 by Slater's rules.
std::array<double, 12> cargaEfectiva(int z, const Ocupaciones& ocupacion);

// Rows of the tables by list position (element 0 unused): each subshell occupied in
// `configuracion`, in index order, puts its tabulated value at each of its 1, 3 or 5
// positions; a subshell without a cell puts kSinExponente.
std::vector<double> filaSZ(int z, const Ocupaciones& configuracion);
std::vector<double> filaSZAlternativa(int z, const Ocupaciones& configuracion);
// Positions 1..g hold the first exponents, g+1..2g the second ones.
std::vector<double> filaDZ(int z, const Ocupaciones& configuracion);
// The ground state of z with the 4d and 5s counts of its alternative configuration;
// z's ground state as given for a z without one.
Ocupaciones configuracionAlternativa(int z, const Ocupaciones& fundamental);

// The builders. Each overwrites `nfb` and `fb` and nothing else.
void base_szslater(const EntradaBase& e, std::int16_t& nfb, ListaBase& fb);
void base_szclementi(const EntradaBase& e, const AvisoBase& aviso, std::int16_t& nfb, ListaBase& fb);
void base_dzroetti(const EntradaBase& e, const AvisoBase& aviso, std::int16_t& nfb, ListaBase& fb);

// The input of the current atom: atomoActual, the atom window's boxes and the flags as the
// configuration rules last set them.
EntradaBase entradaBase(const EstadoWorkbench& estado);

// The builders for the current atom; `fb` may be one of the shared lists of `estado`.
void base_szslater(const EstadoWorkbench& estado, std::int16_t& nfb, ListaBase& fb);
void base_szclementi(const EstadoWorkbench& estado, PuertoMensajes& puerto, std::int16_t& nfb, ListaBase& fb);
void base_dzroetti(const EstadoWorkbench& estado, PuertoMensajes& puerto, std::int16_t& nfb, ListaBase& fb);

}  // namespace quorvex
