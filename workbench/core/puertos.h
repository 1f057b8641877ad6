#pragma once

#include <memory>
#include <optional>

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include "estado_workbench.h"
#include "puerto_mensajes.h"

// How the core reaches the windows, the engines, the basis builders and the desktop. The
// windows implement these; tests replace them with recording fakes.
namespace quorvex {

// A results window: a numbered run window or an opened results document.
class VentanaResultados {
public:
    virtual ~VentanaResultados() = default;
    virtual void ponCaption(const QString& caption) = 0;
    virtual void muestra() = 0;
    // The first text set is the load and does not mark the window modified.
    virtual void ponTexto(const QString& texto) = 0;
    virtual QString texto() const = 0;
};

class FabricaVentanasResultados {
public:
    virtual ~FabricaVentanasResultados() = default;
    // A new window, owned by the main window.
    virtual VentanaResultados* creaVentanaResultados() = 0;
};

// A drawing window. It reads its drawing-data file when created and keeps those bytes.
class VentanaDibujo {
public:
    virtual ~VentanaDibujo() = default;
    virtual void ponCaption(const QString& caption) = 0;
    virtual void muestra() = 0;
    virtual void Dibujar() = 0;
    // Saves the picture through a temporary file, in the picture type that the name's
    // extension names when the window can write it (.png, .jpg), otherwise as a bitmap
    // under the name with ".bmp" added; the error text, if any.
    virtual std::optional<QString> exportaImagen(const QString& ruta) = 0;
};

class FabricaVentanasDibujo {
public:
    virtual ~FabricaVentanasDibujo() = default;
    // A new window on `archivo` (which the caller has also put in estado.archivodib), or
    // none when that file cannot be read (the factory has then reported it).
    virtual VentanaDibujo* creaVentanaDibujo(const QString& archivo) = 0;
    // Reads `bytes`, the content of `archivo`, as a window on that file would; the text to
    // show, naming the file and the item, when no window could draw it.
    virtual std::optional<QString> compruebaDibujo(const QString& archivo, const QByteArray& bytes) = 0;
};

// The progress dialog of a calculation, shown while it lives.
class DialogoProgreso {
public:
    virtual ~DialogoProgreso() = default;
    // What is happening, the elapsed time, the processor-time ceiling: one line each.
    virtual void ponLineas(const QStringList& lineas) = 0;
    // Whether the user has pressed Cancel (or closed the dialog).
    virtual bool cancelado() const = 0;
};

// Held for the length of a run: the user's clicks and keys on the workbench's windows are
// dropped, not kept for after the run, so that nothing starts another run or changes what
// this one reads.
class BloqueoEntrada {
public:
    virtual ~BloqueoEntrada() = default;
};

class PuertoProgreso {
public:
    virtual ~PuertoProgreso() = default;
    // Drops the user's input to every window open now while the result lives; none where
    // there are no windows to keep.
    virtual std::unique_ptr<BloqueoEntrada> bloqueaEntrada() { return nullptr; }
    // Shows the progress dialog titled `titulo` whose button reads `cancelar` over the window
    // that started the run, with the focus; it alone takes input while it shows.
    virtual std::unique_ptr<DialogoProgreso> abreProgreso(const QString& titulo, const QString& cancelar) = 0;
};

// The radial range the range dialog accepted.
struct IntervaloDibujo {
    float rminimo = 0;
    float rmaximo = 0;
};

enum class TipoDialogo { abrir, guardar };

struct EntradaFiltro {
    QString etiqueta;  // "Átomos  (*.ato)"
    QString patron;    // "*.ato"
    friend bool operator==(const EntradaFiltro&, const EntradaFiltro&) = default;
};

struct PeticionDialogo {
    TipoDialogo tipo = TipoDialogo::abrir;
    QString titulo;
    QList<EntradaFiltro> filtros;
    QString carpetaInicial;
    QString extension;  // default extension, without the dot
    int flags = 0;      // 4100 open: the file must exist; 2054 save: ask before overwriting
};

inline constexpr int kFlagsAbrir = 4100;
inline constexpr int kFlagsGuardar = 2054;

// The active child window of the main window.
struct HijaActiva {
    VentanaResultados* resultados = nullptr;
    VentanaDibujo* dibujo = nullptr;
};

class PuertoInterfaz : public PuertoMensajes {
public:
    // Status panel 3, shown at once (a repaint, no event processing).
    virtual void ponPanel3(const QString& texto) = 0;
    virtual QString panel3() const = 0;
    virtual void ponCursorOcupado(bool ocupado) = 0;
    // The chosen full path, or nothing when cancelled.
    virtual std::optional<QString> dialogoArchivo(const PeticionDialogo& peticion) = 0;
    // The range dialog: sets rmaximo, rminimo, comparar, archivootrodib, and cancelado
    // false when accepted, and gives the accepted range; nothing when cancelled.
    virtual std::optional<IntervaloDibujo> MinMax(EstadoWorkbench& estado) = 0;
    virtual HijaActiva hijaActiva() = 0;
    virtual QString captionPrincipal() const = 0;
};

// The atom window as the document reader drives it: each call runs the window's own
// change handling before it returns.
class PuertoVentanaAtomo {
public:
    virtual ~PuertoVentanaAtomo() = default;
    virtual bool estaAbierta() const = 0;
    // Opens it; its load applies cargaAtomo().
    virtual void abre() = 0;
    virtual void eligeMetodo(int opcion) = 0;  // an option of the method table, 1..5
    virtual void eligeUnidad(int opcion) = 0;  // 1 Bohr, 2 Angs, 0 none (unidades keeps its text)
    virtual void ponCajaZ(const QString& texto) = 0;
    virtual void ponCaja(int subcapa, const QString& texto) = 0;
    virtual void ponEtiquetaCarga(const QString& texto) = 0;
    virtual void ponCaption(const QString& caption) = 0;
};

class PuertoCargaPrincipal {
public:
    virtual ~PuertoCargaPrincipal() = default;
    virtual void muestraSplash() = 0;
    // The window's own part of its load: maximise, captions, hidden menus, status bar.
    virtual void cargaVentana() = 0;
};

class Vigilancia;

// How one engine call ended.
struct FinMotor {
    enum class Como { terminado, problema, cancelado };
    Como como = Como::terminado;
    QString texto;  // what went wrong, for `problema`
};

// Where engine calls run. The workbench's runs go through the engine runner
// (CorredorProcesos); tests and benchmarks also call engines in their own process.
class ResolutorMotores {
public:
    virtual ~ResolutorMotores() = default;
    // Calls entry point `puntoEntrada` of library `biblioteca` with the folder `carpeta`
    // current, keeping `vigilancia` informed; the current folder stays as it was.
    virtual FinMotor corre(const QString& biblioteca, const QString& puntoEntrada, const QString& carpeta,
                           Vigilancia& vigilancia) = 0;
};

// The folders engine libraries are looked for in: the program folder, then the
// executable's folder.
QStringList carpetasMotores(const QString& carpetaPrograma);

class PuertoConstructorBases {
public:
    virtual ~PuertoConstructorBases() = default;
    // Builds predefined set `tipo` (1..3) for the current atom into (nfb, fb).
    virtual void construyeBase(int tipo, std::int16_t& nfb, ListaBase& fb) = 0;
};

// Leaves every list as it is.
class ConstructorBasesNulo : public PuertoConstructorBases {
public:
    void construyeBase(int, std::int16_t&, ListaBase&) override {}
};

class PuertoAbridorAyuda {
public:
    virtual ~PuertoAbridorAyuda() = default;
    // Opens the file with the desktop's handler, without waiting; false on failure.
    virtual bool abre(const QString& ruta) = 0;
};

// Every rebuild of a predefined list goes through here; while a SuspendeReconstrucciones guard
// lives, nothing is rebuilt.
class ServicioReconstruccion {
public:
    ServicioReconstruccion(EstadoWorkbench& estado, PuertoConstructorBases& puerto)
        : m_estado(estado), m_puerto(&puerto) {}
    void ponPuerto(PuertoConstructorBases& puerto) { m_puerto = &puerto; }
    // The builder of the rebuilds, for the dialogs that build a set themselves.
    PuertoConstructorBases& puerto() const { return *m_puerto; }

    // Rebuilds the list of method `metodo` when it is marked predefined with code 1..3.
    void reconstruye(const FixedText<3>& metodo);
    bool suspendido() const { return m_suspensiones > 0; }

private:
    friend class SuspendeReconstrucciones;
    EstadoWorkbench& m_estado;
    PuertoConstructorBases* m_puerto;
    int m_suspensiones = 0;
};

class SuspendeReconstrucciones {
public:
    explicit SuspendeReconstrucciones(ServicioReconstruccion& s) : m_servicio(s) { ++m_servicio.m_suspensiones; }
    ~SuspendeReconstrucciones() { --m_servicio.m_suspensiones; }
    SuspendeReconstrucciones(const SuspendeReconstrucciones&) = delete;
    SuspendeReconstrucciones& operator=(const SuspendeReconstrucciones&) = delete;

private:
    ServicioReconstruccion& m_servicio;
};

}  // namespace quorvex
