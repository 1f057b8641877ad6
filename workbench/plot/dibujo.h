#pragma once

#include <optional>

#include <QByteArray>
#include <QImage>
#include <QLineF>
#include <QMdiSubWindow>
#include <QPointF>
#include <QWidget>

#include "curvas.h"
#include "estado_workbench.h"
#include "lienzo_dibujo.h"
#include "puertos.h"

class QPaintDevice;

namespace quorvex {

class Dibujo;

// The main-window items a drawing window shows, hides, enables and disables; an empty
// entry leaves the item as it is. Save stands for mnuGuardarDibComo and
// mnuGuardarDibComo1, export for mnuExpoDib and mnuExpoDib1.
struct MenusDibujo {
    std::optional<bool> mnuDibujoVisible;
    std::optional<bool> guardarHabilitado;
    std::optional<bool> exportarHabilitado;
    std::optional<bool> mnuImprimirHabilitado;
    std::optional<bool> mnuVentanaVisible;
    friend bool operator==(const MenusDibujo&, const MenusDibujo&) = default;
};

enum class EventoDibujo { carga, activa, desactiva, termina };

// The menu changes of a drawing window's load, activation, deactivation and closing; an
// angular drawing can be exported and printed but neither saved nor re-ranged.
MenusDibujo menusDibujo(EventoDibujo evento, bool angular);

// What a drawing window needs of the main frame.
class AnfitrionDibujo {
public:
    virtual ~AnfitrionDibujo() = default;
    // Makes the window a child of the frame (QMdiArea::addSubWindow).
    virtual void agregaDibujo(Dibujo* ventana) = 0;
    // Status-bar panel 4.
    virtual void ponPanel4(const QString& texto) = 0;
    virtual void aplicaMenusDibujo(const MenusDibujo& menus) = 0;
};

// The picture box `PicBoxDibujo`: shows the window's persistent picture and reports the
// cursor. The read-out's radius line is shown over the picture, never drawn into it, so
// that export, copy and print take the plot alone.
class CajaImagen : public QWidget {
    Q_OBJECT
public:
    explicit CajaImagen(QWidget* padre = nullptr);
    QImage& imagen() { return m_imagen; }
    const QImage& imagen() const { return m_imagen; }
    // A blank picture of the box's size, unless it already has that size.
    void ajustaImagen();
    // The line shown over the picture, in its pixels, inverting what lies under it; none
    // hides it.
    void ponLinea(std::optional<QLineF> linea, int ancho = 1);
    // What the box shows: the picture with the line over it.
    QImage vista() const;

signals:
    void redimensionado();
    void cursorMovido(QPointF pixel);
    void cursorFuera();

protected:
    void paintEvent(QPaintEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void mouseMoveEvent(QMouseEvent* evento) override;
    void leaveEvent(QEvent* evento) override;

private:
    QImage m_imagen;
    std::optional<QLineF> m_linea;
    int m_anchoLinea = 1;
};

// The drawing window `Dibujo`: curve 1 is its own drawing (blue), read from the bytes the
// drawing-data file held when the window was created, so a later run that rewrites
// "Dib" never changes it; curve 2 (red) is the comparison drawing, read from its file at
// every redraw.
inline constexpr int kAnchoDibujo = 640;
inline constexpr int kAltoDibujo = 480;

class Dibujo : public QMdiSubWindow, public VentanaDibujo {
    Q_OBJECT
public:
    // Runs the load: reads curve 1 from `datos`, which must be readable (the factory
    // checks it), named `archivo`.
    Dibujo(EstadoWorkbench& estado, PuertoInterfaz& ui, AnfitrionDibujo& anfitrion, const QString& archivo,
           const QByteArray& datos);
    ~Dibujo() override;

    // The design size, 640 x 480 with the frame, which arranging the windows keeps.
    QSize sizeHint() const override { return {kAnchoDibujo, kAltoDibujo}; }

    // VentanaDibujo.
    void ponCaption(const QString& caption) override { setWindowTitle(caption); }
    void muestra() override;
    void Dibujar() override;
    std::optional<QString> exportaImagen(const QString& ruta) override;

    // Asks for a file name and saves curve 1 as a drawing document; the window takes the
    // path as its caption. A failed write is reported and changes nothing.
    void GuardarDibujo();
    // Fills curve 1 (from the window's bytes) or curve 2 (from its file); the failure's
    // text, naming the file, leaves the record as it was.
    std::optional<QString> LeerDatosDib(int nroCurva);
    void CalcularCurva(int nroCurva);
    void DibujarCurva(int nroCurva);
    void Ejes();

    // Clears the picture and hides the radius line (the re-range command does it before
    // Dibujar).
    void limpia();
    // The picture to the clipboard as a bitmap.
    void copiaDibujo() const;
    // The picture at the top-left of the page (a printer, or any paint device), at its own
    // size; the failure's text.
    std::optional<QString> imprime(QPaintDevice& impresora) const;

    // The plot: curves, axes and labels, without the radius line.
    const QImage& imagen() const;
    // The cursor at a pixel of the picture box, as a mouse movement reports it.
    void PicBoxDibujo_MouseMove(QPointF pixel);

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void Form_Activate();
    void Form_Deactivate();
    void Form_Resize();
    void redibujaPuntos();
    void lecturaEn(QPointF pixel);
    void lineaInvertida(float x, float y, int ancho);
    QString mensaje(int numero) const;

    EstadoWorkbench& m_estado;
    PuertoInterfaz& m_ui;
    AnfitrionDibujo& m_anfitrion;
    CajaImagen* m_picBox = nullptr;
    QByteArray m_datos1;
    bool m_curva1Leida = false;
    CurvaDibujo m_curva[3];
    RangoAbscisas m_rango;
    EscalaDibujo m_escala;
    bool m_comparando = false;
    bool m_conCurva2 = false;  // curve 2 is part of the picture
    bool m_trazoOculto = false;
    bool m_dibujado = false;
    bool m_activa = false;
    bool m_terminada = false;
    float m_xRadio = 0;
    float m_yRadio = 0;
};

// The re-range command: the range dialog, and when it is accepted the active drawing
// window cleared and drawn again over the new range (no new window, no engine run).
void cambia_intervalo(EstadoWorkbench& estado, PuertoInterfaz& ui, Dibujo* activa);

// The drawing windows of the core's run driver and documents.
class FabricaDibujos : public FabricaVentanasDibujo {
public:
    FabricaDibujos(EstadoWorkbench& estado, PuertoInterfaz& ui, AnfitrionDibujo& anfitrion)
        : m_estado(estado), m_ui(ui), m_anfitrion(anfitrion) {}
    // A window on `archivo` (relative to the program folder); none when that file cannot
    // be read, which is reported.
    VentanaDibujo* creaVentanaDibujo(const QString& archivo) override;
    std::optional<QString> compruebaDibujo(const QString& archivo, const QByteArray& bytes) override;

private:
    EstadoWorkbench& m_estado;
    PuertoInterfaz& m_ui;
    AnfitrionDibujo& m_anfitrion;
};

}  // namespace quorvex
