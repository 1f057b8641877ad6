#include "modelo_ventanas.h"

namespace quorvex {

void CajasAtomo::ponCaja(int i, const QString& texto) {
    QString& actual = m_cajas[static_cast<std::size_t>(i)];
    if (actual == texto) return;
    actual = texto;
    emit cajaCambiada(i);
}

void CajasAtomo::ponCajaZ(const QString& texto) {
    if (m_cajaZ == texto) return;
    m_cajaZ = texto;
    emit cajaZCambiada();
}

void CajasAtomo::ponEtiquetaCarga(const QString& texto) {
    if (m_etiquetaCarga == texto) return;
    m_etiquetaCarga = texto;
    emit etiquetaCargaCambiada();
}

std::optional<GrupoArreglo> grupoArreglo(TipoSubcapa tipo, int electrones) {
    if (tipo == TipoSubcapa::p && electrones >= 2 && electrones <= 4)
        return static_cast<GrupoArreglo>(static_cast<int>(GrupoArreglo::mnup2) + electrones - 2);
    if (tipo == TipoSubcapa::d && electrones >= 2 && electrones <= 8)
        return static_cast<GrupoArreglo>(static_cast<int>(GrupoArreglo::mnud2) + electrones - 2);
    return std::nullopt;
}

int itemsGrupo(GrupoArreglo grupo) {
    switch (grupo) {
        case GrupoArreglo::mnud4:
        case GrupoArreglo::mnud5:
        case GrupoArreglo::mnud6: return 3;
        default: return 2;
    }
}

void MenusArreglo::marca(GrupoArreglo grupo, int item) {
    int& actual = m_marcas[static_cast<std::size_t>(grupo)];
    if (item < 0 || item > itemsGrupo(grupo) || actual == item) return;
    actual = item;
    emit cambiado(grupo);
}

void MenusArreglo::marcaPrimero(TipoSubcapa tipo, int electrones) {
    if (const auto grupo = grupoArreglo(tipo, electrones)) marca(*grupo, 1);
}

void MarcasImpresion::ponMarca(MarcaImpresion m, bool marcada) {
    bool& actual = m_marcas[static_cast<std::size_t>(m)];
    if (actual == marcada) return;
    actual = marcada;
    emit cambiada(m);
}

EstadoMenus::EstadoMenus() { m_habilitados.fill(true); }

void EstadoMenus::ponHabilitado(MenuPrincipal m, bool habilitado) {
    bool& actual = m_habilitados[static_cast<std::size_t>(m)];
    if (actual == habilitado) return;
    actual = habilitado;
    emit cambiado();
}

void EstadoMenus::ponResultadosVisible(bool visible) {
    if (m_resultadosVisible == visible) return;
    m_resultadosVisible = visible;
    emit cambiado();
}

void EstadoMenus::ponScfVisible(bool visible) {
    if (m_scfVisible == visible) return;
    m_scfVisible = visible;
    emit cambiado();
}

RanurasIdioma::RanurasIdioma() { m_ranuras[1].visible = true; }

void RanurasIdioma::ponRanura(int i, const RanuraIdioma& r) {
    m_ranuras[static_cast<std::size_t>(i)] = r;
    emit cambiada(i);
}

}  // namespace quorvex
