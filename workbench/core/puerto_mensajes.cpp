/*
 * Strips menu accelerators in one left-to-right pass that looks one character ahead; "&&&A" gives
 * "&A", and a final lone "&" disappears.
 */
#include "puerto_mensajes.h"

namespace quorvex {

QString quitaAcelerador(const QString& texto) {
    QString r;
    r.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] == QLatin1Char('&')) {
            if (i + 1 < texto.size() && texto[i + 1] == QLatin1Char('&')) {
                r += QLatin1Char('&');
                ++i;
            }
            continue;
        }
        r += texto[i];
    }
    return r;
}

}  // namespace quorvex
