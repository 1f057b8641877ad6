#pragma once

#include <QByteArrayView>
#include <QString>

#include "nucleo.h"

// The run driver: one task from the Tarea menu, from the engine input to a new numbered
// window, never on stale files, restoring the pointer and the top menus on every path.
namespace quorvex {

// Runs one of "Calcular Completo", "Calcular Orbital", "Dibujar FDRT", "Dibujar FDRO",
// "Dibujar FOR", "Dibujar FDAOT", "Dibujar FDAOP"; any other string changes nothing.
// Failures are shown as messages; nothing leaves this function.
void ejecuta_tarea(Nucleo& n, const QString& nombreTarea) noexcept;

// Inverts the enabled state of mnuArchivo, mnuEdicion, mnuDibujo and mnuTarea.
void cambia_menus(EstadoWorkbench& estado);

// Opens the next numbered results window with `texto`.
void muestra_resultados(Nucleo& n, const QString& texto);

// Opens the next numbered drawing window on "Dib"; false when the window could not read it.
bool muestra_dibujo(Nucleo& n);

// A results file as a window shows it: Windows-1252 decoded, CR LF, LF and CR each one
// line end.
QString textoDeResultados(QByteArrayView bytes);

}  // namespace quorvex
