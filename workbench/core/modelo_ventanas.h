#pragma once

#include <array>
#include <optional>

#include <QObject>
#include <QRect>
#include <QString>

#include "vocabulario.h"

// The choices the windows show and the core reads: each store holds them, signals every
// change, and the windows mirror it both ways without keeping a copy of their own.
namespace quorvex {

// The atom window's eleven occupation boxes, its Z box and its net-charge label, as
// texts: an empty box is not 0.
class CajasAtomo : public QObject {
    Q_OBJECT
public:
    const QString& caja(int i) const { return m_cajas[static_cast<std::size_t>(i)]; }  // i = 1..11
    void ponCaja(int i, const QString& texto);
    const QString& cajaZ() const { return m_cajaZ; }
    void ponCajaZ(const QString& texto);
    const QString& etiquetaCarga() const { return m_etiquetaCarga; }
    void ponEtiquetaCarga(const QString& texto);

signals:
    void cajaCambiada(int i);
    void cajaZCambiada();
    void etiquetaCargaCambiada();

private:
    std::array<QString, 12> m_cajas;
    QString m_cajaZ;
    QString m_etiquetaCarga;
};

enum class TipoSubcapa { s, p, d };

// The hidden arrangement menu groups, one per kind and electron count.
enum class GrupoArreglo { mnup2, mnup3, mnup4, mnud2, mnud3, mnud4, mnud5, mnud6, mnud7, mnud8 };
inline constexpr int kNumGruposArreglo = 10;

// The group for a kind and count, if that count offers a choice.
std::optional<GrupoArreglo> grupoArreglo(TipoSubcapa tipo, int electrones);
// 3 items for mnud4 to mnud6, else 2.
int itemsGrupo(GrupoArreglo grupo);

class MenusArreglo : public QObject {
    Q_OBJECT
public:
    // The marked item 1..itemsGrupo, or 0 when none is marked (as at process start).
    int marcado(GrupoArreglo grupo) const { return m_marcas[static_cast<std::size_t>(grupo)]; }
    // Marks item `item` and unmarks the others; 0 unmarks all.
    void marca(GrupoArreglo grupo, int item);
    // Gives item 1 the mark for a subshell of this kind that now holds `electrones`; a
    // count without a group marks nothing.
    void marcaPrimero(TipoSubcapa tipo, int electrones);

signals:
    void cambiado(GrupoArreglo grupo);

private:
    std::array<int, kNumGruposArreglo> m_marcas{};
};

// The result menu's check marks: "all results", then one per print option in line order.
enum class MarcaImpresion { mnurestot, mnusol, mnuh, mnut, mnuv, mnux, mnuj, mnuscf };

constexpr MarcaImpresion marcaDeOpcion(intercambio::OpcionImpresion o) {
    return static_cast<MarcaImpresion>(intercambio::indice(o) + 1);
}
// The last mark is the last option's: a new option needs its mark above.
static_assert(marcaDeOpcion(intercambio::kUltimaOpcionImpresion) == MarcaImpresion::mnuscf);

class MarcasImpresion : public QObject {
    Q_OBJECT
public:
    bool marcada(MarcaImpresion m) const { return m_marcas[static_cast<std::size_t>(m)]; }
    void ponMarca(MarcaImpresion m, bool marcada);

signals:
    void cambiada(MarcaImpresion m);

private:
    std::array<bool, intercambio::kOpcionesImpresion + 1> m_marcas{};
};

// The main window's top menus and the result menu, as far as the core changes them.
enum class MenuPrincipal { mnuArchivo, mnuEdicion, mnuDibujo, mnuTarea };

class EstadoMenus : public QObject {
    Q_OBJECT
public:
    EstadoMenus();
    bool habilitado(MenuPrincipal m) const { return m_habilitados[static_cast<std::size_t>(m)]; }
    void ponHabilitado(MenuPrincipal m, bool habilitado);
    bool resultadosVisible() const { return m_resultadosVisible; }  // mnuresultados
    void ponResultadosVisible(bool visible);
    bool scfVisible() const { return m_scfVisible; }  // mnuscf
    void ponScfVisible(bool visible);

signals:
    void cambiado();

private:
    std::array<bool, 4> m_habilitados{};
    bool m_resultadosVisible = false;
    bool m_scfVisible = false;
};

// What a slot of the language menu does when clicked.
enum class PapelRanura { sinUso, idioma, separador, editor };

struct RanuraIdioma {
    QString caption;
    bool checked = false;
    bool visible = false;
    bool enabled = true;
    PapelRanura papel = PapelRanura::sinUso;
    int idioma = 0;  // for papel idioma: the entry 1..numIdiomas of nombresIdiomas
};

// The ten slots of the language menu: all captions empty, slot 1 visible, 2 to 10 hidden.
class RanurasIdioma : public QObject {
    Q_OBJECT
public:
    static constexpr int kRanuras = 10;
    RanurasIdioma();
    const RanuraIdioma& ranura(int i) const { return m_ranuras[static_cast<std::size_t>(i)]; }  // i = 1..10
    void ponRanura(int i, const RanuraIdioma& r);

signals:
    void cambiada(int i);

private:
    std::array<RanuraIdioma, kRanuras + 1> m_ranuras;
};

// Where a new child window of size `tamano` goes in an MDI area `area` so that it does not
// cover the window `respetado` (both in the area's coordinates): in the free band right
// of, below, left of or above it where the new window keeps the most of its size, shrunk
// to that band but not below `minimo`, its top left corner moved on by `escalon` pixels
// for each of the `anteriores` windows placed before it, as far as the band leaves room.
// When no band holds `minimo`, the window goes right of or below `respetado` and reaches
// past the area's right or bottom edge instead. Nothing when `respetado` lies outside the
// area: the area's own placement then stands.
std::optional<QRect> lugarSinCubrir(const QRect& area, const QRect& respetado, QSize tamano, QSize minimo,
                                    int anteriores = 0, int escalon = 0);

}  // namespace quorvex
