#pragma once

#include <memory>
#include <optional>

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include "carpeta_programa.h"
#include "datos_motor.h"
#include "nucleo.h"
#include "vocabulario.h"

// The run driver: one task from the Tarea menu, from the engine input to a new numbered
// window, never on stale files, restoring the pointer and the top menus on every path.
namespace quorvex {

// The busy pointer while it lives.
class CursorOcupado {
public:
    explicit CursorOcupado(PuertoInterfaz& ui) : m_ui(ui) { m_ui.ponCursorOcupado(true); }
    ~CursorOcupado() { m_ui.ponCursorOcupado(false); }
    CursorOcupado(const CursorOcupado&) = delete;
    CursorOcupado& operator=(const CursorOcupado&) = delete;

private:
    PuertoInterfaz& m_ui;
};

// Inverts the four top menus while it lives, and puts them back.
class MenusInvertidos {
public:
    explicit MenusInvertidos(EstadoWorkbench& e);
    ~MenusInvertidos();
    MenusInvertidos(const MenusInvertidos&) = delete;
    MenusInvertidos& operator=(const MenusInvertidos&) = delete;

private:
    EstadoWorkbench& m_estado;
};

class Vigilancia;

// This process runs one calculation at a time, whichever window starts it. A run holds the
// turn from its start (the wait for the program folder included) until its outputs have
// been read; a run asked for meanwhile does not start. The windows and their runs live in
// the one window thread.
class TurnoCorrida {
public:
    TurnoCorrida() : m_tomado(!s_tomado) { s_tomado = true; }
    ~TurnoCorrida() {
        if (m_tomado) s_tomado = false;
    }
    TurnoCorrida(const TurnoCorrida&) = delete;
    TurnoCorrida& operator=(const TurnoCorrida&) = delete;
    // False when another run held the turn already: this one must not start.
    bool tomado() const { return m_tomado; }
    // Whether a run is under way.
    static bool ocupado() { return s_tomado; }

private:
    bool m_tomado;
    static inline bool s_tomado = false;
};

// Holds the program folder for this process's run (see CerrojoCarpeta). A wait longer
// than a moment shows in status panel 3 and inverts the four top menus, both put back once
// the wait ends, and, through `vigilancia`, shows in the progress dialog, whose Cancel
// stops waiting. Once held, the temporaries that a run ended half-way left in the folder
// are removed.
std::optional<QString> tomaCarpeta(Nucleo& n, std::optional<CerrojoCarpeta>& cerrojo,
                                   CerrojoCarpeta::Esperas esperas = {}, Vigilancia* vigilancia = nullptr);

// Removes the temporaries of the exchange files ("Dat.<random>", "Res.tmp" and the like)
// from the program folder: only a run that holds the folder may call it.
void limpiaTemporales(const EstadoWorkbench& estado);

// One engine run, as the Tarea commands and the coefficient run both make it: takes the
// program folder from other processes until the step goes out of scope, writes the input
// "Dat" (`variante`), inverts the four top menus until the step goes out of scope,
// empties the output files it names so that a failed run never shows an earlier run's
// files, and has the engine port run the engine with the program folder current. The
// windows keep painting through the wait and the run, and past a moment the progress
// dialog offers Cancel. The caller reads the outputs while the step still lives, so that
// no other process's run can replace them in between.
class PasoMotor {
public:
    explicit PasoMotor(Nucleo& n);
    ~PasoMotor();
    // The problem text, or none when the engine has run. While another run of this process
    // is under way nothing at all happens, at once: the text says a calculation is in
    // progress. Nothing is written or emptied after a problem; a failed input write leaves
    // the menus untouched. A run that did not end well (cancelled, crashed, stopped at a
    // bound) leaves its outputs empty and no temporary behind. After a problem the folder
    // and the menus are given back before this returns; once the engine has run, the
    // progress dialog is closed.
    std::optional<QString> corre(const EntradaMotor& motor, VarianteDatos variante, const QStringList& salidas);
    // Whether the user cancelled the wait or the run: corre() then gave the cancel text.
    bool cancelado() const;
    // What status panel 3 says after corre() gave a problem: message 370 when the user
    // cancelled, 303 when the engine ran and did not end well (crashed, was stopped at a
    // limit, could not be loaded); none for a problem found before the engine was called,
    // where the panel keeps its text.
    std::optional<int> mensajeFin() const;

    CerrojoCarpeta::Esperas esperas;

private:
    Nucleo& m_n;
    std::optional<TurnoCorrida> m_turno;
    std::unique_ptr<Vigilancia> m_vigilancia;
    std::optional<CerrojoCarpeta> m_cerrojo;
    std::optional<MenusInvertidos> m_menus;
    bool m_motorFallido = false;
};

// Runs one task of the menus (a row of the exchange task table marked `menu`); any other
// task, or any task while a run is under way, changes nothing. Failures are shown as
// messages; nothing leaves this function.
void ejecuta_tarea(Nucleo& n, intercambio::Tarea tarea) noexcept;

// Inverts the enabled state of mnuArchivo, mnuEdicion, mnuDibujo and mnuTarea.
void cambia_menus(EstadoWorkbench& estado);

// Opens the next numbered results window with `texto`.
void muestra_resultados(Nucleo& n, const QString& texto);

// Opens the next numbered drawing window on "Dib"; false when the window could not read it.
bool muestra_dibujo(Nucleo& n);

// A results file as a window shows it: Windows-1252 decoded, CR LF, LF and CR each one
// line end.
QString textoDeResultados(QByteArrayView bytes);

}  // namespace quorvex
