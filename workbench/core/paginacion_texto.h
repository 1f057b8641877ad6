#pragma once

#include <functional>

#include <QDate>
#include <QList>
#include <QString>

#include "estado_workbench.h"

// The page layout of a printed text: A4, one fixed-pitch font, a centred header of a title
// and a subtitle on every page, word wrapping at the printable width, tab stops every ten
// columns from the left margin, the marker word ".../..." that ends a page, and a centred
// "Página: n" footer. Positions are twips from the top-left corner of the printable area.
namespace quorvex {

inline constexpr int kInicioCabecera = 800;
inline constexpr int kMargenIzquierdo = 1440;
inline constexpr int kMargenInferior = 1000;  // the bottom limit is the printable height less this
inline constexpr const char* kMarcaSaltoPagina = ".../...";

struct MedidasImpresion {
    int anchoImprimible = 0;
    int altoImprimible = 0;
    int altoLinea = 1;
    // The printed width of a text in the printer's font, in twips.
    std::function<int(const QString&)> anchoTexto;
};

// One piece of text as the printer places it; `y` is the top of its line.
struct TextoColocado {
    int x = 0;
    int y = 0;
    QString texto;
    friend bool operator==(const TextoColocado&, const TextoColocado&) = default;
};

// The pieces of one page, blanks left out.
using PaginaImpresa = QList<TextoColocado>;

// Lays out the whole text as one print job. Every page carries the header (the title, and
// the subtitle on the first page, a blank one after it) and the footer; the job never ends
// with an empty page.
QList<PaginaImpresa> paginaTexto(const QString& texto, const QString& titulo, const QString& subtitulo,
                                 const MedidasImpresion& medidas);

// The title every printout carries: message 59 (its menu accelerator dropped), two
// blanks, message 72.
QString tituloImpresion(const EstadoWorkbench& estado);
// Message 73, one blank and the date as MM-dd-yyyy.
QString subtituloImpresion(const EstadoWorkbench& estado, const QDate& fecha);

}  // namespace quorvex
