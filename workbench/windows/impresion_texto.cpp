/*
 * Prints a text as one job: page measures are converted to twips, paginaTexto places the pieces,
 * and the positions are scaled back to printer pixels for drawing. imprimeConAviso wraps this with
 * the printer choice and the failure message.
 */
#include "impresion_texto.h"

#include <QDate>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "idiomas.h"
#include "paginacion_texto.h"
#include "textos_idioma.h"

namespace quorvex {

std::optional<QString> imprime_texto(QPrinter& impresora, const QString& texto, const QString& titulo,
                                     const QString& subtitulo) {
    impresora.setPageSize(QPageSize(QPageSize::A4));
    QFont fuente(QStringLiteral("Courier New"));
    fuente.setPointSize(10);
    fuente.setStyleHint(QFont::TypeWriter);
    fuente.setFixedPitch(true);

    QPainter p;
    if (!p.begin(&impresora)) return textos::texto(345);
    p.setFont(fuente);
    const QFontMetricsF fm(p.font(), p.device());
    // A twip is 1/1440 inch, so at 600 dots per inch 240 twips become 100 pixels.
    const double pixelesPorTwip = impresora.resolution() / 1440.0;
    const QRectF area = impresora.pageLayout().paintRectPixels(impresora.resolution());

    MedidasImpresion m;
    // Truncating keeps the stated area from exceeding the printable one.
    m.anchoImprimible = static_cast<int>(area.width() / pixelesPorTwip);
    m.altoImprimible = static_cast<int>(area.height() / pixelesPorTwip);
    m.altoLinea = static_cast<int>(std::lround(fm.lineSpacing() / pixelesPorTwip));
    m.anchoTexto = [&](const QString& s) {
        return static_cast<int>(std::lround(fm.horizontalAdvance(s) / pixelesPorTwip));
    };

    const QList<PaginaImpresa> paginas = paginaTexto(texto, titulo, subtitulo, m);
    for (qsizetype i = 0; i < paginas.size(); ++i) {
        // The painter starts on the first page, so a new one is asked for only from the second on.
        if (i > 0 && !impresora.newPage()) {
            p.end();
            return textos::texto(347);
        }
        for (const TextoColocado& t : paginas[i])
            p.drawText(QPointF(t.x * pixelesPorTwip, t.y * pixelesPorTwip + fm.ascent()), t.texto);
    }
    if (!p.end()) return textos::texto(346);
    return std::nullopt;
}

EleccionImpresora dialogoImpresora(QWidget* padre) {
    // The function keeps the bare pointer, so padre must still exist whenever the choice is made.
    return [padre](QPrinter& impresora) {
        QPrintDialog dialogo(&impresora, padre);
        return dialogo.exec() == QDialog::Accepted;
    };
}

bool imprimeConAviso(Nucleo& n, const QString& texto, const EleccionImpresora& elige) {
    QPrinter impresora(QPrinter::HighResolution);
    if (!elige(impresora)) return false;
    // A returned value means failure; its text is not shown, only message 78.
    if (imprime_texto(impresora, texto, tituloImpresion(n.estado),
                      subtituloImpresion(n.estado, QDate::currentDate()))) {
        n.ui().avisa(n.mensaje(78));
        return false;
    }
    return true;
}

}  // namespace quorvex
