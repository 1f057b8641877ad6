#pragma once

#include <QPushButton>
#include <QStyle>

#include "puerto_mensajes.h"

namespace quorvex {

// The width a push button needs to show its caption whole: the text, the style's button
// margin and its frame on both sides (the toolkit's own size rule, without its minimum).
inline int anchoParaTexto(const QPushButton* b) {
    const QStyle* estilo = b->style();
    return b->fontMetrics().horizontalAdvance(quitaAcelerador(b->text())) +
           estilo->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
           2 * estilo->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
}

}  // namespace quorvex
