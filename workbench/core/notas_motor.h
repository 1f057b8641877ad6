#pragma once

#include <QByteArrayView>
#include <QStringList>

#include "estado_workbench.h"

// The notes the engines write among their results: each a line that begins with " *** ".
// A note is told by its text, wherever it stands in the results; the report around it is
// never read.
namespace quorvex {

// The language file's key of the engines' note that the SCF stopped at its iteration
// limit: the note is " *** ", this text, the number of iterations run and the last change
// of the energy.
inline constexpr int kClaveScfSinConverger = 1302;

// The texts of the notes in `res` (Windows-1252), without their " *** ", in file order.
QStringList notasDelMotor(QByteArrayView res);

// The engines' text of the SCF note in every language of the language file, without the
// empty ones: an engine writes it in the language the file names at the time of the run,
// which a language change during the session makes another than the running one.
QStringList textosScfSinConverger(const EstadoWorkbench& estado);

// Whether a note of `res` says that the SCF stopped without converging: its text begins
// with one of `textos` (blanks at their ends aside).
bool scfSinConverger(QByteArrayView res, const QStringList& textos);

}  // namespace quorvex
