#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include <QString>

#include "archivo_texto.h"
#include "estado_workbench.h"

// The engine input file ("Dat", and the same text as an atom document).
namespace quorvex {

enum class VarianteDatos {
    normal,        // the input of the current atom's method
    coeficientes,  // the Hartree-Fock run that gives the orbital-product starting coefficients
};

// The step before any write of the input: the excited check (which sets
// fundamentalAnomalo) and, for the methods that carry spin flags and the coefficient
// run, the spin-orbital flags from the boxes and the arrangement marks.
void prepara_datos(EstadoWorkbench& estado, VarianteDatos variante = VarianteDatos::normal);

// The message key of the basis-set caption that record 1 writes after the name of a UHF
// method (the user's list's for an edited list or a code no set has); none when record 1
// carries no caption (another method, or the coefficient run). The writer takes the text
// from its caller, in the running language: it reads no language file itself.
std::optional<int> claveLeyendaBase(const EstadoWorkbench& estado, VarianteDatos variante = VarianteDatos::normal);

// Writes the input for atomoActual to `archivo` through a temporary file and a rename, as
// a file the user saves (guardaArchivoUsuario: a link planted in the program folder is
// replaced); the state is only read. `leyendaBase` is the text of claveLeyendaBase's key
// (unused when there is none). A list shorter than N or a value that is not finite is
// refused, naming the item, and the old file keeps its bytes.
ResultadoEscritura escribe_datos(const EstadoWorkbench& estado, const QString& archivo, const QString& leyendaBase,
                                 VarianteDatos variante = VarianteDatos::normal);

// Records 8 and 9: a blank, then each spin-orbital flag of slots 1..27 followed by a blank.
QString lineaBanderas(const std::array<std::uint8_t, 28>& banderas);

// The bytes escribe_datos would write, or the text of the problem.
struct ContenidoDatos {
    QByteArray bytes;
    std::optional<QString> error;
};
ContenidoDatos contenido_datos(const EstadoWorkbench& estado, const QString& leyendaBase,
                               VarianteDatos variante = VarianteDatos::normal);

// The check before an engine run of a basis-set method, on the input that prepara_datos
// would give: the list holds N functions, every subshell's flags match its occupation,
// for the orbital product the electron counts and coefficient shapes match the flags,
// and every number written is finite. The state is only read; returns the first problem.
std::optional<QString> compruebaEntradaMotor(const EstadoWorkbench& estado);

}  // namespace quorvex
