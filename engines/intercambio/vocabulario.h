#pragma once

// The words of the engine input "Dat" and of the drawing data "Dib" that the workbench and
// the engines both write or compare: the method tags, the task and scope records, the basis
// sets, the print options and the plot kinds. Each is spelt here once. The workbench's run driver and the engines' task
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

// The engines' task code of a task.
constexpr std::int16_t codigo_tarea(Tarea t) { return fila_tarea(t).codigo; }

// ---- Basis sets: record 10 of "Dat" ----

// The basis set a basis-set method's input carries: three predefined sets the workbench
// builds for the atom, and the list the user edited. The enumerator is the record's code.
enum class TipoBase : std::int16_t {
    szSlater = 1,    // single zeta by Slater's screening rules
    szClementi = 2,  // the 1963 single-zeta table
    dzRoetti = 3,    // the 1974 double-zeta table
    usuario = 4,     // the user's list
};

constexpr std::int16_t codigo(TipoBase t) { return static_cast<std::int16_t>(t); }

struct FilaBase {
    TipoBase tipo;
    // Language key of the set's name: the options dialogs' option for a predefined set, and
    // in the Hartree-Fock input's first record the caption after the method tag.
    int clave_caption;
    // The Hartree-Fock engine's name of the set in its drawing titles, six characters.
    std::string_view nombre_dib;
    bool predefinida;  // built by the workbench for the atom; false for the user's list
    // Tabulated for neutral atoms in the ground state only: an ion or an excited
    // configuration is not offered it.
    bool solo_fundamental;
    bool producto_orbitales;  // the orbital-product methods are offered it too
};

inline constexpr std::array<FilaBase, 4> kTiposBase{{
    {TipoBase::szSlater, 134, "HFSZSL", true, false, true},
    {TipoBase::szClementi, 135, "HFSZ63", true, true, true},
    {TipoBase::dzRoetti, 136, "HFDZ73", true, true, false},
    {TipoBase::usuario, 184, "HF    ", false, false, true},
}};

// The row of a record-10 code, or nullptr for a code no row has.
constexpr const FilaBase* fila_base(int codigo_base) {
    for (const FilaBase& f : kTiposBase)
        if (codigo(f.tipo) == codigo_base) return &f;
    return nullptr;
}

// A code of a predefined set.
constexpr bool es_predefinida(int codigo_base) {
    const FilaBase* f = fila_base(codigo_base);
    return f && f->predefinida;
}

// The rows are in code order from 1, the predefined sets first, and every Dib name has six
// characters.
constexpr bool tabla_bases_coherente() {
    bool predefinidas = true;
    for (std::size_t i = 0; i < kTiposBase.size(); ++i) {
        const FilaBase& f = kTiposBase[i];
        if (codigo(f.tipo) != static_cast<int>(i) + 1 || f.nombre_dib.size() != 6) return false;
        if (f.predefinida && !predefinidas) return false;
        predefinidas = f.predefinida;
    }
    return true;
}
static_assert(tabla_bases_coherente());

// The predefined sets: the first rows of the table.
constexpr int numero_predefinidas() {
    int n = 0;
    for (const FilaBase& f : kTiposBase) n += f.predefinida ? 1 : 0;
    return n;
}
inline constexpr int kBasesPredefinidas = numero_predefinidas();

// ---- Print options: the last record of a basis-set method's "Dat" ----

// One 0 or 1 per option, in this order. The first four print one one-electron matrix each,
// `momentos` the three moment matrices, `bielectronicas` the two-electron list and `scf` the
// matrices of each SCF step (the Hartree-Fock engine only).
enum class OpcionImpresion : std::uint8_t {
    solapamiento,    // the overlap matrix
    hamiltoniano,    // the core Hamiltonian matrix
    cinetica,        // the kinetic energy matrix
    potencial,       // the potential energy matrix
    momentos,        // the x, y and z moment matrices
    bielectronicas,  // the two-electron integrals
    scf,             // the SCF steps' matrices
};

constexpr std::size_t indice(OpcionImpresion o) { return static_cast<std::size_t>(o); }

inline constexpr std::size_t kOpcionesImpresion = indice(OpcionImpresion::scf) + 1;
// The options that print one matrix each come first.
inline constexpr std::size_t kMatricesSueltas = indice(OpcionImpresion::momentos);

}  // namespace quorvex::intercambio
