/*
 * Decides what an edited atom box accepts and writes accepted values to the atom. The tecla and
 * salida functions only compute a ReglaCaja and change nothing. State changes happen in
 * guardaCaja, which updates the atom record, and in the cambia functions, which store the box text
 * before chequea_conf runs.
 */
#include "reglas_atomo.h"

#include "configuracion.h"

namespace quorvex {

namespace {

int mensajeLimite(int subcapa) {
    switch (tipoSubcapa(subcapa)) {
        case TipoSubcapa::s: return 102;
        case TipoSubcapa::p: return 103;
        case TipoSubcapa::d: return 104;
    }
    return 102;
}

}  // namespace

ReglaCaja teclaCajaZ(const QString& texto) {
    const auto z = valorCaja(texto);
    if (!z) return {};
    if (*z > kZMaxima) return {101, QString::number(kZMaxima), std::nullopt};
    return {0, std::nullopt, *z};
}

ReglaCaja salidaCajaZ(const QString& texto) {
    const auto z = valorCaja(texto);
    if (!z) return {0, QStringLiteral("1"), 1};
    if (*z == 0) return {101, QStringLiteral("1"), 1};
    return {0, std::nullopt, *z};
}

ReglaCaja teclaCajaOcupacion(int k, const QString& texto) {
    const auto valor = valorCaja(texto);
    if (!valor) return {};
    if (*valor > capacidad(k)) return {mensajeLimite(k), QString::number(capacidad(k)), std::nullopt};
    return {0, std::nullopt, *valor};
}

ReglaCaja salidaCajaOcupacion(const QString& texto) {
    if (texto.isEmpty()) return {0, QStringLiteral("0"), 0};
    return {0, std::nullopt, valorCaja(texto).value_or(0)};
}

void guardaCaja(EstadoWorkbench& e, int caja, int valor) {
    if (caja == 0) e.atomoActual.cargaNuclear = static_cast<std::int16_t>(valor);
    calcula_carga(e);
    // The net charge is read back from the label, so this must follow calcula_carga. A box number
    // outside 0 to kSubcapas changes no other field.
    e.atomoActual.cargaNeta = static_cast<std::int16_t>(e.cajas.etiquetaCarga().toInt());
    if (caja >= 1 && caja <= kSubcapas)
        e.atomoActual.ocupacion[static_cast<std::size_t>(caja)] = static_cast<std::uint8_t>(valor);
}

void cambiaCajaZ(Nucleo& n, const QString& texto) {
    n.estado.cajas.ponCajaZ(texto);
    chequea_conf(n, 0);
}

void cambiaCajaOcupacion(Nucleo& n, int k, const QString& texto) {
    EstadoWorkbench& e = n.estado;
    e.cajas.ponCaja(k, texto);
    if (texto.isEmpty()) return;
    // The text must equal the number written plainly: "3" marks an arrangement, while "03" has the
    // same value but goes straight to the check.
    const std::optional<int> valor = valorCaja(texto);
    if (valor && *valor >= 1 && *valor <= capacidad(k) && texto == QString::number(*valor))
        e.arreglos.marcaPrimero(tipoSubcapa(k), *valor);
    chequea_conf(n, k);
}

}  // namespace quorvex
