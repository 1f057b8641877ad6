/*
 * Keeps the window choices in stores that signal their changes, and works out where a new child
 * window can go without covering another. The setters store first and emit afterwards, so a slot
 * that reads the store back sees the new value. Except for the language slots, setting an equal
 * value emits nothing, which ends the echo when a window writes back what it was just told.
 */
#include "modelo_ventanas.h"

#include <algorithm>

namespace quorvex {

// The index is not checked: i must lie in 1..11, and entry 0 of the array is spare.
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

// The group is found by counting on from the first of its kind, so the enum must keep its counts
// consecutive. A d subshell with 5 electrons gives mnud2 + 3, which is mnud5.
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

// An item beyond the group's own count is dropped without a signal: 3 is taken for mnud5 but
// ignored for mnup2.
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

// The array starts out all false, so the menus are enabled here.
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

// Emits even when the slot is unchanged, so a slot connected to cambiada must not call this again
// unconditionally.
void RanurasIdioma::ponRanura(int i, const RanuraIdioma& r) {
    m_ranuras[static_cast<std::size_t>(i)] = r;
    emit cambiada(i);
}

std::optional<QRect> lugarSinCubrir(const QRect& area, const QRect& respetado, QSize tamano, QSize minimo,
                                    int anteriores, int escalon) {
    if (!area.intersects(respetado)) return std::nullopt;
    // A minimum of at least 1 by 1 keeps empty bands from being chosen in the loop below.
    minimo = minimo.expandedTo(QSize(1, 1));
    const QSize deseado = tamano.expandedTo(minimo);
    // The free bands; the first two end at the area's right and bottom edges.
    const QRect bandas[] = {
        QRect(QPoint(respetado.right() + 1, area.top()), area.bottomRight()),
        QRect(QPoint(area.left(), respetado.bottom() + 1), area.bottomRight()),
        QRect(area.topLeft(), QPoint(respetado.left() - 1, area.bottom())),
        QRect(area.topLeft(), QPoint(area.right(), respetado.top() - 1)),
    };
    // The size the window would get in a band: cut to the band, then raised to the minimum, which
    // may make it larger than the band.
    const auto medida = [&](const QRect& banda) {
        return deseado.boundedTo(banda.size().expandedTo(QSize(0, 0))).expandedTo(minimo);
    };
    // Multiplied as long long so that large sizes do not overflow int.
    const auto superficie = [](const QSize& s) { return static_cast<long long>(s.width()) * s.height(); };
    const auto libre = [&](const QRect& banda) {
        return superficie(banda.size().expandedTo(QSize(0, 0)).boundedTo(deseado));
    };

    int elegida = -1;
    for (int i = 0; i < 4; ++i) {
        const QRect& b = bandas[i];
        if (b.width() < minimo.width() || b.height() < minimo.height()) continue;
        // Only a strictly larger area replaces the choice, so ties go to the earlier band. In an
        // 800 x 600 area with a 300 x 200 window at its top left corner, a 400 x 300 window fits
        // whole both right and below, and goes right.
        if (elegida < 0 || superficie(medida(b)) > superficie(medida(bandas[elegida]))) elegida = i;
    }
    if (elegida < 0) {
        // Past the far edge, where the title bar stays in reach, rather than over the window.
        elegida = libre(bandas[1]) > libre(bandas[0]) ? 1 : 0;
    }
    const QRect& banda = bandas[elegida];
    QRect lugar(banda.topLeft(), medida(banda));
    // A band left of or above the window is filled from the side next to it.
    if (elegida == 2) lugar.moveRight(banda.right());
    if (elegida == 3) lugar.moveBottom(banda.bottom());
    // The smaller slack of the two directions limits the step, since the window moves diagonally.
    // It is negative when the window is larger than the band, and then no step is made.
    const int holgura = std::min(banda.width() - lugar.width(), banda.height() - lugar.height());
    if (holgura > 0 && escalon > 0 && anteriores > 0) {
        // The remainder wraps the step back into 0..holgura: with 3 earlier windows, a step of 20
        // and a slack of 50, 60 % 51 gives 9.
        const int paso = static_cast<int>((static_cast<long long>(anteriores) * escalon) % (holgura + 1));
        lugar.translate(elegida == 2 ? -paso : paso, elegida == 3 ? -paso : paso);
    }
    return lugar;
}

}  // namespace quorvex
