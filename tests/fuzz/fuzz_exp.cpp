// The basis file "*.exp" of the options dialogs. A file that reads is shown in the editor's
// boxes, saved from them and read again: the second reading gives the values the boxes
// show, and saving those gives the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "archivos_opciones.h"
#include "reglas_opciones.h"

namespace {

using namespace quorvex::opciones;

std::vector<FilaTexto> filasDelEditor(const quorvex::ListaBase& lista) {
    std::vector<FilaTexto> filas;
    for (int i = 1; i <= lista.cuenta(); ++i)
        filas.push_back({textoPotencia(lista[i].pot_r), textoExponente(lista[i].alfa), lista[i].ang});
    return filas;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    const LecturaBase leida =
        leeArchivoBase(QByteArray(reinterpret_cast<const char*>(datos), static_cast<qsizetype>(tamano)));
    if (leida.error) return 0;

    const std::vector<FilaTexto> filas = filasDelEditor(leida.lista);
    const QByteArray guardado = bytesArchivoBase(filas);
    const LecturaBase releida = leeArchivoBase(guardado);
    if (releida.error || releida.lista.cuenta() != leida.lista.cuenta()) std::abort();
    for (int i = 1; i <= releida.lista.cuenta(); ++i) {
        const FilaTexto& f = filas[static_cast<std::size_t>(i - 1)];
        const quorvex::FuncionBase& r = releida.lista[i];
        const double potencia = f.potencia.isEmpty() ? 0.0 : valorInicial(f.potencia);
        const double exponente = f.exponente.isEmpty() ? 0.0 : valorInicial(f.exponente);
        if (r.pot_r != potencia || r.alfa != exponente || r.ang != f.ang) std::abort();
    }
    if (bytesArchivoBase(filasDelEditor(releida.lista)) != guardado) std::abort();
    return 0;
}
