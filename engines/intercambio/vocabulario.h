#pragma once

// The words of the engine input "Dat" and of the drawing data "Dib" that the workbench and
// the engines both write or compare: the method tags, the task and scope records, the basis
// sets, the print options and the plot kinds. Each is spelt here once. The workbench's run driver and the engines' task
// tests are both read from the one task table below, so the two sides cannot drift apart.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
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

// The basis set a basis-set method's input carries: the predefined sets the workbench
// builds for the atom, and the list the user edited. The enumerator is the record's code,
// which documents store as well: a code keeps its set for ever, whatever the row's place.
// The user's list is 4; a new predefined set takes the next code no row has (5, 6, ...).
enum class TipoBase : std::int16_t {
    szSlater = 1,    // single zeta by Slater's screening rules
    szClementi = 2,  // the 1963 single-zeta table
    dzRoetti = 3,    // the 1974 double-zeta table
    usuario = 4,     // the user's list
};

constexpr std::int16_t codigo(TipoBase t) { return static_cast<std::int16_t>(t); }

// Documents written since the first version store the user's list as 4.
static_assert(codigo(TipoBase::usuario) == 4);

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
    // The set's entry in the list editor's menu of predefined sets (its object name).
    std::string_view nombre;
};

// The predefined sets in the order the dialogs show them, then the user's list.
inline constexpr std::array<FilaBase, 4> kTiposBase{{
    {TipoBase::szSlater, 134, "HFSZSL", true, false, true, "szslater"},
    {TipoBase::szClementi, 135, "HFSZ63", true, true, true, "szclementi"},
    {TipoBase::dzRoetti, 136, "HFDZ73", true, true, false, "dzroetti"},
    {TipoBase::usuario, 184, "HF    ", false, false, true, "usuario"},
}};

// The row of a record-10 code in `tabla`, or nullptr for a code no row has.
template <std::size_t N>
constexpr const FilaBase* fila_base(int codigo_base, const std::array<FilaBase, N>& tabla) {
    for (const FilaBase& f : tabla)
        if (codigo(f.tipo) == codigo_base) return &f;
    return nullptr;
}
constexpr const FilaBase* fila_base(int codigo_base) { return fila_base(codigo_base, kTiposBase); }

// A code of a predefined set.
constexpr bool es_predefinida(int codigo_base) {
    const FilaBase* f = fila_base(codigo_base);
    return f && f->predefinida;
}

// The predefined sets come first, their codes 1, 2, 3, 5, 6, ... in row order (4 is the
// user's list's), so a set added at the end takes the next free code and no code changes
// its meaning; the user's list is the last row and the only other one; every Dib name has
// six characters.
template <std::size_t N>
constexpr bool tabla_bases_coherente(const std::array<FilaBase, N>& tabla) {
    if (N == 0 || tabla[N - 1].tipo != TipoBase::usuario || tabla[N - 1].predefinida) return false;
    int siguiente = 1;
    for (std::size_t i = 0; i < N; ++i) {
        const FilaBase& f = tabla[i];
        if (f.nombre_dib.size() != 6 || f.nombre.empty()) return false;
        if (i + 1 == N) break;
        if (siguiente == codigo(TipoBase::usuario)) ++siguiente;
        if (!f.predefinida || codigo(f.tipo) != siguiente) return false;
        ++siguiente;
    }
    return true;
}
static_assert(tabla_bases_coherente(kTiposBase));

// The predefined sets: the rows before the user's list.
inline constexpr int kBasesPredefinidas = static_cast<int>(kTiposBase.size()) - 1;
constexpr std::span<const FilaBase> bases_predefinidas() {
    return std::span<const FilaBase>(kTiposBase).first(kBasesPredefinidas);
}

// The highest code of a row: arrays indexed by code have one more element.
constexpr int codigo_base_maximo() {
    int maximo = 0;
    for (const FilaBase& f : kTiposBase) maximo = codigo(f.tipo) > maximo ? codigo(f.tipo) : maximo;
    return maximo;
}
inline constexpr int kCodigoBaseMaximo = codigo_base_maximo();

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
    // A new option goes above this line, at the end of the record. Not an option: the
    // count, so that the count and every array sized by it grow with the list.
    cuenta
};

constexpr std::size_t indice(OpcionImpresion o) { return static_cast<std::size_t>(o); }

inline constexpr std::size_t kOpcionesImpresion = indice(OpcionImpresion::cuenta);
// The options in line order.
constexpr OpcionImpresion opcion_impresion(std::size_t k) { return static_cast<OpcionImpresion>(k); }
// The last option of the record.
inline constexpr OpcionImpresion kUltimaOpcionImpresion = opcion_impresion(kOpcionesImpresion - 1);
// The options that print one matrix each come first.
inline constexpr std::size_t kMatricesSueltas = indice(OpcionImpresion::momentos);

}  // namespace quorvex::intercambio
