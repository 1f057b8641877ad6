// A results document as the workbench opens, shows and prints it: decoded with its line
// ends made uniform, then laid out in pages as the results window prints it (A4, a
// fixed-pitch font). Every word of the text comes out once and in order on the pages,
// inside the page, and each page ends with its own number.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include <QStringList>

#include "conductor.h"
#include "paginacion_texto.h"

namespace {

// The printed words of a page: the pieces that hold no blank or control character. The
// header's title and subtitle below carry one, and the footer "Página: n" a blank.
bool esPalabra(const QString& pieza) {
    for (const QChar c : pieza)
        if (c.unicode() <= 32) return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    using namespace quorvex;
    const QString texto =
        textoDeResultados(QByteArrayView(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(tamano)));

    // 10-point Courier on A4: 120 twips a character, 240 a line.
    MedidasImpresion m;
    m.anchoImprimible = 11000;
    m.altoImprimible = 15800;
    m.altoLinea = 240;
    m.anchoTexto = [](const QString& s) { return static_cast<int>(s.size()) * 120; };
    const QList<PaginaImpresa> paginas =
        paginaTexto(texto, QStringLiteral("Quorvex\x01"), QStringLiteral("Resultados\x01"), m);

    QStringList esperadas;
    qsizetype inicio = 0;
    for (qsizetype i = 0; i <= texto.size(); ++i) {
        if (i < texto.size() && texto[i].unicode() > 32) continue;
        const QString palabra = texto.mid(inicio, i - inicio);
        // A word of blanks alone (no-break spaces) prints as blank space.
        if (!palabra.trimmed().isEmpty() && palabra != QLatin1String(kMarcaSaltoPagina)) esperadas.append(palabra);
        inicio = i + 1;
    }
    QStringList impresas;
    if (paginas.isEmpty()) std::abort();
    for (qsizetype p = 0; p < paginas.size(); ++p) {
        const PaginaImpresa& pagina = paginas[p];
        if (pagina.isEmpty() || pagina.back().texto != QStringLiteral("Página: ") + QString::number(p + 1))
            std::abort();
        for (const TextoColocado& t : pagina) {
            if (t.y < 0 || t.y + m.altoLinea > m.altoImprimible) std::abort();
            if (esPalabra(t.texto)) impresas.append(t.texto);
        }
    }
    if (impresas != esperadas) std::abort();
    return 0;
}
