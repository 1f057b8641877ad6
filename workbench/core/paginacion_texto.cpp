/*
 * Lays out plain text as printed pages, each a list of positioned pieces of text under a header
 * and above a numbered footer. paginaTexto takes the text word by word, wraps at the printable
 * width and lets Impresora break pages at the bottom limit. Position and current page are shared
 * by all the steps, so a page counts as finished only once imprime_pie has stored it.
 */
#include "paginacion_texto.h"

#include <algorithm>
#include <cmath>

#include "idiomas.h"
#include "puerto_mensajes.h"

namespace quorvex {

namespace {

// The printer as the layout drives it: a current position, a page number, and the
// pages laid out so far.
class Impresora {
public:
    // Measures and title are held by reference and must outlive this object.
    Impresora(const MedidasImpresion& m, const QString& titulo)
        : m_m(m), m_titulo(titulo), m_limiteInferior(m.altoImprimible - kMargenInferior) {}

    // Blank text adds nothing to the page but still moves x, so spaces keep their width.
    void imprime(const QString& texto) {
        if (!texto.trimmed().isEmpty()) m_pagina.append({x, y, texto});
        x += m_m.anchoTexto(texto);
    }
    void nuevaLinea() {
        // At least one unit, so that the loop filling the last page always reaches the limit.
        y += std::max(m_m.altoLinea, 1);
        x = 0;
    }
    void imprimeCentrado(const QString& texto) {
        x = (m_m.anchoImprimible - m_m.anchoTexto(texto)) / 2;
        imprime(texto);
        nuevaLinea();
    }
    void lineaEnBlanco() {
        imprime(QStringLiteral(" "));
        nuevaLinea();
    }

    void imprime_cabecera(const QString& subtitulo) {
        lineaEnBlanco();
        lineaEnBlanco();
        imprimeCentrado(m_titulo);
        if (!subtitulo.isEmpty()) {
            lineaEnBlanco();
            imprimeCentrado(subtitulo);
        }
        lineaEnBlanco();
        nuevaLinea();
    }
    // The footer one line below the last, then a new page.
    void imprime_pie() {
        nuevaLinea();
        // The current page is not yet in the list, hence the + 1: the first footer says 1.
        imprimeCentrado(QStringLiteral("Página: ") + QString::number(m_paginas.size() + 1));
        m_paginas.append(m_pagina);
        m_pagina.clear();
        x = y = 0;
    }
    void siguientePagina() {
        imprime_pie();
        y = kInicioCabecera;
        // The single space is not empty, so later pages leave the subtitle's lines blank and their
        // body starts at the same height as on a first page with a subtitle.
        imprime_cabecera(QStringLiteral(" "));
    }
    // A new line; past the bottom limit the page ends. The body goes on at the margin.
    void lineaCuerpo() {
        nuevaLinea();
        // A line exactly at the limit still belongs to this page.
        if (y > m_limiteInferior) siguientePagina();
        x = kMargenIzquierdo;
    }
    // Moves to the next multiple of ten columns, a column being the width of "0" and at least 1 to
    // avoid dividing by zero. Column 3 goes to 10, and column 10 to 20.
    void tabulador() {
        const int w = std::max(m_m.anchoTexto(QStringLiteral("0")), 1);
        const int c = static_cast<int>(std::lround(static_cast<double>(x - kMargenIzquierdo) / w));
        x = kMargenIzquierdo + w * (c + 10 - c % 10);
    }

    int x = 0;
    int y = 0;
    int limiteInferior() const { return m_limiteInferior; }
    QList<PaginaImpresa> termina() { return m_paginas; }

private:
    const MedidasImpresion& m_m;
    const QString& m_titulo;
    const int m_limiteInferior;
    PaginaImpresa m_pagina;
    QList<PaginaImpresa> m_paginas;
};

bool esSeparador(QChar c) { return c.unicode() <= 32; }

}  // namespace

QList<PaginaImpresa> paginaTexto(const QString& texto, const QString& titulo, const QString& subtitulo,
                                 const MedidasImpresion& medidas) {
    Impresora p(medidas, titulo);
    p.y = kInicioCabecera;
    p.imprime_cabecera(subtitulo);
    p.x = kMargenIzquierdo;

    const qsizetype n = texto.size();
    qsizetype i = 0;
    // Each round takes a word, possibly empty, and the separators after it, so it always moves on.
    // Empty text still gives one page with header and footer.
    while (true) {
        if (i >= n) {
            while (p.limiteInferior() > p.y) p.nuevaLinea();
            p.imprime_pie();
            return p.termina();
        }
        qsizetype fin = i;
        while (fin < n && !esSeparador(texto[fin])) ++fin;
        const QString palabra = texto.mid(i, fin - i);
        i = fin;

        // A word too wide for a whole line is not split; it starts a new line and runs past the
        // edge.
        if (p.x + medidas.anchoTexto(palabra) > medidas.anchoImprimible) p.lineaCuerpo();
        if (palabra == QLatin1String(kMarcaSaltoPagina)) {
            // Starting from the limit puts the footer at the foot of the page however little text
            // stands above it.
            p.y = p.limiteInferior();
            p.siguientePagina();
            p.x = kMargenIzquierdo;
            continue;
        }
        p.imprime(palabra);

        for (; i < n && esSeparador(texto[i]); ++i) {
            switch (texto[i].unicode()) {
                case ' ': p.imprime(QStringLiteral(" ")); break;
                // CR is skipped below, so CR LF makes one new line.
                case '\n': p.lineaCuerpo(); break;
                case '\t': p.tabulador(); break;
                default: break;  // CR and the other control characters
            }
        }
    }
}

QString tituloImpresion(const EstadoWorkbench& estado) {
    return quitaAcelerador(mensaje(estado, 59)) + QStringLiteral("  ") + mensaje(estado, 72);
}

QString subtituloImpresion(const EstadoWorkbench& estado, const QDate& fecha) {
    // The date has the month first in every language.
    return mensaje(estado, 73) + QLatin1Char(' ') + fecha.toString(QStringLiteral("MM-dd-yyyy"));
}

}  // namespace quorvex
