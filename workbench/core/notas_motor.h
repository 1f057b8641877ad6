#pragma once

#include <QByteArrayView>
#include <QStringList>

#include "estado_workbench.h"

// The notes the engines write among their results: each a line that begins with " *** ".
// A note is told by its text, wherever it stands in the results; the report around it is
// never read.
//
// A run that completes may leave notes that inform: the SCF stopped at its iteration limit
// (key 1302), Jacobi used up its rotations (1304), occupied orbitals of a code with no basis
// function (1306, 1307), fields of asterisks (1311), "COF" written without coefficients
// (ends in 1343). Every other note is one the entry-point guard writes for a run that did not
// complete: a refusal of the input, a limit, memory exhausted, an internal failure.
namespace quorvex {

// The language file's key of the engines' note that the SCF stopped at its iteration
// limit: the note is " *** ", this text, the number of iterations run and the last change
// of the energy.
inline constexpr int kClaveScfSinConverger = 1302;

// The texts of the notes in `res` (Windows-1252), without their " *** ", in file order.
QStringList notasDelMotor(QByteArrayView res);

// The texts that tell the notes of a completed run, each in every language of the language
// file (empty texts left out): an engine writes in the language the file names at the time
// of the run, which a language change during the session makes another than the running one.
// A note is of a kind when its text, blanks at its ends aside, begins (or ends) with one of
// the kind's texts.
struct TextosNotas {
    QStringList sinConverger;  // key 1302
    QStringList comienzos;     // how the other informative notes begin: 1304, 1306, 1307, 1311
    QStringList finales;       // how they may end: 1343
};
TextosNotas textosNotas(const EstadoWorkbench& estado);

enum class ClaseNota {
    fallo,         // the run did not complete
    sinConverger,  // the SCF stopped at its iteration limit
    informativa,   // any other note of a completed run
};
ClaseNota claseNota(const QString& nota, const TextosNotas& textos);

// What the notes of `res` say of the run.
struct LecturaNotas {
    bool fallida = false;       // one note is a failure note
    bool sinConverger = false;  // one note is the SCF's
};
LecturaNotas leeNotas(QByteArrayView res, const TextosNotas& textos);
// The same with the texts of the language file, read only when `res` holds a note.
LecturaNotas leeNotas(QByteArrayView res, const EstadoWorkbench& estado);

}  // namespace quorvex
