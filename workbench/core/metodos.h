#pragma once

#include <span>

#include <QStringView>

#include "tipos.h"

// The calculation methods, one row each. Every place that needs to know what a method
// is, runs or writes asks this table instead of comparing the method code.
namespace quorvex {

// What follows the common records of the engine input for a method.
enum class CuerpoDatos {
    ocupaciones,        // the eleven subshell counts
    productoOrbitales,  // spin flags, basis list, starting coefficients, print marks
    hartreeFock,        // spin flags, basis list, iteration settings, print marks
};

// What follows the header of a drawing-data file for a method.
enum class CuerpoDibujo {
    hidrogenoide,       // per subshell five terms of coefficient, exponent and power
    slater,             // per subshell one term
    base,               // the basis functions and both spins' orbital coefficients
    baseConElectrones,  // the same with the electron count after the functions
};

// The options dialog the atom window opens for a method.
enum class DialogoMetodo { ninguno, productoOrbitales, hartreeFock };

struct Metodo {
    const char* codigo;    // as written in the engine input, documents and drawing data
    int opcion;            // the atom window's option 1..5; 0 for a code only drawing data carries
                           // (PAO: Zelvar writes it on every radial drawing)
    int claveCaption;      // language key of the option's caption
    const char* motor;     // engine library and entry point; nullptr when never run
    bool antisimetrizado;  // the orbital product with antisymmetrized spin-orbitals
    DialogoMetodo dialogo;
    CuerpoDatos datos;  // also: whether the input carries spin flags
    CuerpoDibujo dibujo;
};

inline constexpr int kOpcionesMetodo = 5;

// The rows (kMetodos in metodos.cpp), in the atom window's option order; the code only
// drawing data carries (PAO, the antisymmetrized product's drawings) last.
std::span<const Metodo> metodos();

// The row of atom-window option 1..5, or nullptr.
const Metodo* metodoDeOpcion(int opcion);
// The first row with that code, or nullptr for an unknown code.
const Metodo* metodoDeCodigo(QStringView codigo);
inline const Metodo* metodoDeCodigo(const FixedText<3>& codigo) { return metodoDeCodigo(QStringView(codigo.texto())); }
// The row the atom record's code selects; for a code with two rows the one whose
// antisymmetrization matches `antisimetrizado`. An unknown code gives option 1's row.
const Metodo& metodoDe(const FixedText<3>& codigo, bool antisimetrizado);
// The first row whose input body is `datos` (its code names that kind of run).
const Metodo& metodoDeDatos(CuerpoDatos datos);

// The two analytic methods: no basis list, no options dialog.
inline bool esAnalitico(const Metodo& m) { return m.datos == CuerpoDatos::ocupaciones; }
// The input carries the spin-orbital flags of the arrangement marks.
inline bool llevaBanderasEspin(const Metodo& m) { return m.datos != CuerpoDatos::ocupaciones; }
// True when `codigo` is the code of the method whose input body is `datos`.
bool esMetodo(const FixedText<3>& codigo, CuerpoDatos datos);

}  // namespace quorvex
