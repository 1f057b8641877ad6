#pragma once

#include <optional>

#include <QString>

#include "nucleo.h"

// Start-up, the help command and the atom window's defaults.
namespace quorvex {

// The start procedure: shows the splash and returns.
void Main(Nucleo& n);

// The splash window's load: the language file, then (inside the language start-up) the
// main window's load. Without a readable language file it shows one message naming the
// expected path and returns a non-zero exit status; 0 otherwise. After the load it says
// which languages the menu cannot list and whether the program folder cannot be written,
// with the commands that make a writable copy; the start goes on after either message.
int cargaSplash(Nucleo& n);

// Why no file can be made in `carpeta`, found by making (and removing) one; nothing when
// one can.
std::optional<QString> carpetaSinEscritura(const QString& carpeta);

// Two shell command lines: the first copies `carpeta` to ~/quorvex and makes the copy
// writable (cp copies the read-only permission along with the files), the second starts
// `programa` on that copy through QUORVEX_HOME. Both paths are quoted for the shell.
QString ordenesCopiaEscribible(const QString& carpeta, const QString& programa);

// The main window's load: number conventions, current directory, the window's own steps,
// the document folder "files" and the Hartree-Fock defaults.
void cargaVentanaPrincipal(Nucleo& n);

// Installs the toolkit's own translations (standard buttons, file and print dialogs) for
// the running language, whose message 365 gives its language code ("es", "en"); false
// when the language gives none or no translation of that code is installed.
bool instalaTraduccionesToolkit(const EstadoWorkbench& e);

// The help command: opens the running language's help file, or says there is none.
void mnuprogram_Click(Nucleo& n);

// The atom window's load defaults: the atom defaults, untitled, caption message 76.
void cargaAtomo(Nucleo& n);

// Opens help files with the desktop's handler.
class AbridorAyudaEscritorio : public PuertoAbridorAyuda {
public:
    bool abre(const QString& ruta) override;
};

}  // namespace quorvex
