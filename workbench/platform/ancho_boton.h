#pragma once

#include <QPushButton>
#include <QStyle>

namespace quorvex {

// The width a push button needs to show its caption whole: the text, the style's button
// margin and its frame on both sides (the toolkit's own size rule, without its minimum).
// An access key's "&" takes no room. Header only; its users link Qt Widgets.
inline int anchoParaTexto(const QPushButton* b) {
    const QStyle* estilo = b->style();
    return b->fontMetrics().size(Qt::TextShowMnemonic, b->text()).width() +
           estilo->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) +
           2 * estilo->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
}

}  // namespace quorvex
