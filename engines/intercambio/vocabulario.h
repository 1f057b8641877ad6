#pragma once

// The words of the engine input "Dat" and of the drawing data "Dib" that the workbench and
// the engines both write or compare: the method tags, the task and scope records, and the
// plot kinds. Each is spelt here once. The workbench's run driver and the engines' task
// tests are both read from the one task table below, so the two sides cannot drift apart.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace quorvex::intercambio {

// ---- Method tags: record 1 of "Dat", item 2 of "Dib" ----

inline constexpr const char* kMetodoIND = "IND";  // hydrogen-like orbitals (Tovin)
inline constexpr const char* kMetodoSTO = "STO";  // Slater-type orbitals (Kavro)
inline constexpr const char* kMetodoPSO = "PSO";  // the orbital product (Morvik, Zelvar's input)
inline constexpr const char* kMetodoPAO = "PAO";  // the antisymmetrized product's drawings (Zelvar)
inline constexpr const char* kMetodoUHF = "UHF";  // unrestricted Hartree-Fock

// ---- Plot kinds: item 3 of "Dib" ----

// A file may carry any small number; the enumerators are the kinds the drawing window
// knows. Kinds 1 and 5 draw alike, so do 2 and 4: 4 and 5 are the task codes of the
// engines' drawings (see kTareas), 1 and 2 the older spelling of the same curves.
enum class TipoDibujo : std::uint8_t {
    distribucionTotal = 1,    // the atom's total radial distribution
    distribucionSubcapa = 2,  // the radial distribution of one subshell
    funcionRadial = 3,        // the radial function of one subshell
    distribucionOrbital = 4,  // as 2
    distribucionAtomo = 5,    // as 1
    angularTheta = 6,         // an angular part against theta; the file has no body
    angularPhi = 7,           // an angular part against phi; the file has no body
};

constexpr int numero(TipoDibujo t) { return static_cast<int>(t); }

// Kinds 1 to 5: a radial curve over the file's body.
constexpr bool es_radial(TipoDibujo t) { return numero(t) >= 1 && numero(t) <= 5; }
// Kinds from 6 on: an angular part named by the title, with no body to read.
constexpr bool es_angular(TipoDibujo t) { return numero(t) >= 6; }
// The radial kinds that sum every subshell: 1 and 5.
constexpr bool es_distribucion_total(TipoDibujo t) {
    return t == TipoDibujo::distribucionTotal || t == TipoDibujo::distribucionAtomo;
}
// The radial kinds of one subshell, the file's item 4: 2 to 4.
constexpr bool lleva_subcapa(TipoDibujo t) { return es_radial(t) && !es_distribucion_total(t); }

// ---- Tasks: records 6 (task) and 7 (scope) of "Dat" ----

// Record 7: the whole atom, or "ORBITAL " followed by the chosen subshell's label. The
// engines compare the first 8 characters of the scope and take the label from the 2 after.
inline constexpr std::string_view kAtomoCompleto = "ATOMO COMPLETO";
inline constexpr std::string_view kOrbital = "ORBITAL ";

// The scope a task needs.
enum class Alcance : std::uint8_t {
    cualquiera,     // the engines accept any scope; the workbench keeps its picker's
    atomoCompleto,  // "ATOMO COMPLETO": the workbench sets it for the task
    orbital,        // "ORBITAL " and a subshell, as the orbital picker sets it
};

// Every task either side knows: the commands of the workbench's menus, the coefficient run
// of the orbital-product options dialog, and three drawing tasks the engines accept in an
// input the workbench never writes.
enum class Tarea : std::uint8_t {
    calcularCompleto,                   // "Calcular Completo": the energy of the atom
    calcularOrbital,                    // "Calcular Orbital": the energy of one subshell
    dibujarFDRT,                        // the total radial distribution
    dibujarFDRO,                        // the radial distribution of one subshell
    dibujarFOR,                         // the radial function of one subshell
    dibujarFDAOT,                       // an angular part against theta (no engine runs)
    dibujarFDAOP,                       // an angular part against phi (no engine runs)
    calcularCoeficientes,               // the Hartree-Fock engine's starting coefficients
    dibujarFuncionAngular,              // engines only
    dibujarDistribucionAngularOrbital,  // engines only
    dibujarDistribucionAngularAtomo,    // engines only
};

struct FilaTarea {
    Tarea tarea;
    // Record 6 as the workbench writes it; the engines compare its first 27 characters.
    std::string_view texto;
    Alcance alcance;
    bool menu;  // a command of the workbench's menus
    // The engines' task code, 0 for a task they take no code from: the angular parts the
    // workbench draws alone, and the coefficient run, which only the Hartree-Fock engine's
    // input rules accept.
    std::int16_t codigo;
    bool toma_subcapa;  // the engines take the subshell from the scope's label
    // The drawing the task gives. An engine writes its task code as the kind, so a drawing
    // task an engine runs has the kind of its code.
    std::optional<TipoDibujo> dibujo;
};

inline constexpr std::array<FilaTarea, 11> kTareas{{
    {Tarea::calcularCompleto, "CALCULAR ENERGIA", Alcance::atomoCompleto, true, 1, false, std::nullopt},
    {Tarea::calcularOrbital, "CALCULAR ENERGIA", Alcance::orbital, true, 2, true, std::nullopt},
    {Tarea::dibujarFDRT, "DIBUJAR DISTRIBUCION RADIAL", Alcance::atomoCompleto, true, 5, false,
     TipoDibujo::distribucionAtomo},
    {Tarea::dibujarFDRO, "DIBUJAR DISTRIBUCION RADIAL", Alcance::orbital, true, 4, true,
     TipoDibujo::distribucionOrbital},
    {Tarea::dibujarFOR, "DIBUJAR FUNCION RADIAL", Alcance::cualquiera, true, 3, true, TipoDibujo::funcionRadial},
    {Tarea::dibujarFDAOT, "DIBUJAR FUNCION ANGULAR THETA", Alcance::cualquiera, true, 0, false,
     TipoDibujo::angularTheta},
    {Tarea::dibujarFDAOP, "DIBUJAR FUNCION ANGULAR PHI", Alcance::cualquiera, true, 0, false, TipoDibujo::angularPhi},
    {Tarea::calcularCoeficientes, "CALCULAR COEFICIENTES", Alcance::atomoCompleto, false, 0, false, std::nullopt},
    // Read as a one-subshell radial distribution.
    {Tarea::dibujarFuncionAngular, "DIBUJAR FUNCION ANGULAR", Alcance::cualquiera, false, 4, true,
     TipoDibujo::distribucionOrbital},
    // The engines write their codes 7 and 8 as the kind, no drawing of the window's.
    {Tarea::dibujarDistribucionAngularOrbital, "DIBUJAR DISTRIBUCION ANGULAR", Alcance::orbital, false, 7, true,
     std::nullopt},
    {Tarea::dibujarDistribucionAngularAtomo, "DIBUJAR DISTRIBUCION ANGULAR", Alcance::atomoCompleto, false, 8, false,
     std::nullopt},
}};

// The row of a task.
constexpr const FilaTarea& fila_tarea(Tarea t) { return kTareas[static_cast<std::size_t>(t)]; }

// The rows are in the order of the enumerators, and an engine's drawing has the kind of
// its task code.
constexpr bool tabla_tareas_coherente() {
    for (std::size_t i = 0; i < kTareas.size(); ++i) {
        const FilaTarea& f = kTareas[i];
        if (static_cast<std::size_t>(f.tarea) != i) return false;
        if (f.codigo != 0 && f.dibujo && numero(*f.dibujo) != f.codigo) return false;
        if (f.menu && f.codigo == 0 && !(f.dibujo && es_angular(*f.dibujo))) return false;
    }
    return true;
}
static_assert(tabla_tareas_coherente());

}  // namespace quorvex::intercambio
