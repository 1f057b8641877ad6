#pragma once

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

// Writes the input for atomoActual to `archivo` through a temporary file and a rename.
// For the methods that carry spin flags (and the coefficient run) the spin-orbital flags are recomputed
// from the boxes and the arrangement marks first. A list shorter than N or a value that
// is not finite is refused, naming the item, and the old file keeps its bytes.
ResultadoEscritura escribe_datos(EstadoWorkbench& estado, const QString& archivo,
                                 VarianteDatos variante = VarianteDatos::normal);

// The bytes escribe_datos would write, or the text of the problem.
struct ContenidoDatos {
    QByteArray bytes;
    std::optional<QString> error;
};
ContenidoDatos contenido_datos(EstadoWorkbench& estado, VarianteDatos variante = VarianteDatos::normal);

// The check before an engine run of a basis-set method: the list holds N functions, every
// subshell's flags match its occupation, for the orbital product the electron counts and coefficient
// shapes match the flags, and every number written is finite. Writes nothing; returns
// the first problem.
std::optional<QString> compruebaEntradaMotor(EstadoWorkbench& estado);

}  // namespace quorvex
