#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "nucleo.h"

class QPrinter;
class QWidget;

// Text printing `imprimir`: a text laid out by paginaTexto and printed on A4 in Courier
// New 10 points, one print job per call.
namespace quorvex {

// Prints the whole text as one job on the given printer; the error text when the printer
// cannot start the job.
std::optional<QString> imprime_texto(QPrinter& impresora, const QString& texto, const QString& titulo,
                                     const QString& subtitulo);

// Chooses the printer for a job; false when the user cancels.
using EleccionImpresora = std::function<bool(QPrinter&)>;

// The print dialog over `padre`.
EleccionImpresora dialogoImpresora(QWidget* padre);

// What every caller does (results window, main window's print command, language editor):
// the standard title and subtitle of today, the printer from `elige`, and message 78
// (OK only) when the job fails. A cancelled choice prints nothing and reports nothing.
// True when the job was printed.
bool imprimeConAviso(Nucleo& n, const QString& texto, const EleccionImpresora& elige);

}  // namespace quorvex
