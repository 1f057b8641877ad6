// The coefficient document "*.cof" and the engine's coefficient file "COF". The first three
// bytes are the dialog's counts (functions, alpha and beta orbitals) the file must match;
// the rest is the file, read both ways. Coefficients that read are saved as a document and
// read again: they must come back as the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>

#include "archivos_opciones.h"

namespace {

using namespace quorvex::opciones;

void idaYVuelta(const LecturaCoeficientes& leida, int funciones, int nAlfa, int nBeta) {
    if (!leida.ok()) return;
    const quorvex::MatrizReal alfa = leida.coef.alfa.value_or(quorvex::MatrizReal());
    const quorvex::MatrizReal beta = leida.coef.beta.value_or(quorvex::MatrizReal());
    const LecturaCoeficientes releida =
        leeCoeficientes(bytesCoeficientes(funciones, nAlfa, alfa, nBeta, beta), funciones, nAlfa, nBeta);
    if (!releida.ok() || releida.coef.alfa.has_value() != leida.coef.alfa.has_value() ||
        releida.coef.beta.has_value() != leida.coef.beta.has_value())
        std::abort();
    if (releida.coef.alfa && *releida.coef.alfa != alfa) std::abort();
    if (releida.coef.beta && *releida.coef.beta != beta) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* datos, std::size_t tamano) {
    if (tamano < 3) return 0;
    const int funciones = datos[0];
    const int nAlfa = datos[1];
    const int nBeta = datos[2];
    const QByteArray bytes(reinterpret_cast<const char*>(datos) + 3, static_cast<qsizetype>(tamano - 3));
    idaYVuelta(leeCoeficientes(bytes, funciones, nAlfa, nBeta), funciones, nAlfa, nBeta);
    idaYVuelta(leeCOF(bytes, funciones, nAlfa, nBeta, QStringLiteral("Res")), funciones, nAlfa, nBeta);
    return 0;
}
