#pragma once

#include <optional>

#include <QString>

#include "nucleo.h"

// The rules of the atom window's boxes: what an edit of Z or of an occupation accepts,
// corrects and copies into the current atom. The window and its test stand-in both call
// these; the window only shows the message and puts the corrected text in the box.
namespace quorvex {

inline constexpr int kZMaxima = 54;

// What a box rule asks of the window, in this order: show message `mensaje` (0 none),
// put `texto` in the box, then keep `valor` with guardaCaja.
struct ReglaCaja {
    int mensaje = 0;
    std::optional<QString> texto;
    std::optional<int> valor;
};

// A key released in the Z box: no number does nothing; above kZMaxima message 101 and
// the box takes the maximum (the record waits for the next edit); else the value.
ReglaCaja teclaCajaZ(const QString& texto);
// The Z box loses the focus: an empty box and a Z of 0 (this one with message 101)
// become 1; the value is kept.
ReglaCaja salidaCajaZ(const QString& texto);
// A key released in occupation box k: no number does nothing; above the subshell's
// capacity its message (102 s, 103 p, 104 d) and the box takes the capacity; else the value.
ReglaCaja teclaCajaOcupacion(int k, const QString& texto);
// Occupation box k loses the focus: an empty box becomes 0; the value is kept.
ReglaCaja salidaCajaOcupacion(const QString& texto);

// Keeps a box's value in the current atom: Z for box 0, subshell k's count for box k;
// the net-charge label is recomputed and copied too.
void guardaCaja(EstadoWorkbench& estado, int caja, int valor);

// The Z box's text has changed: the store takes it and the whole configuration is checked.
void cambiaCajaZ(Nucleo& n, const QString& texto);
// Occupation box k's text has changed: the store takes it; unless it is empty, a count
// 1..capacity written without leading zeros marks the first arrangement of its group,
// and subshell k's configuration is checked.
void cambiaCajaOcupacion(Nucleo& n, int k, const QString& texto);

}  // namespace quorvex
