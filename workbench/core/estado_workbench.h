#pragma once

#include <cstdint>

#include <QString>
#include <QStringList>

#include "modelo_ventanas.h"
#include "tipos.h"

namespace quorvex {

// Everything more than one window or module needs, one instance per application, passed
// by reference. At process start every number is 0, every flag false and every text and
// list empty; the defaults arrive when the main window and the atom window load.
struct EstadoWorkbench {
    EstadoWorkbench() = default;
    EstadoWorkbench(const EstadoWorkbench&) = delete;
    EstadoWorkbench& operator=(const EstadoWorkbench&) = delete;

    // The atom window's load defaults. The spin-orbital flags, the coefficients, the
    // basis lists and the Hartree-Fock settings are left alone.
    void aplicaDefectosAtomo();
    // The main window's Hartree-Fock defaults: 100 iterations, 1e-07, no damping.
    void aplicaDefectosHF();

    DatosAtomo atomoActual;

    // Hartree-Fock basis list; n* counts the predefined list, nfbmod* the user list.
    ListaBase fbUHF;
    std::int16_t nfbUHF = 0;
    std::int16_t nfbmodUHF = 0;
    bool basepredUHF = false;
    std::int16_t tipobaseUHF = 0;  // 1..3 predefined sets, 4 user list
    // The same for the orbital-product methods.
    ListaBase fbPSO;
    std::int16_t nfbPSO = 0;
    std::int16_t nfbmodPSO = 0;
    bool basepredPSO = false;
    std::int16_t tipobasePSO = 0;
    bool antisimetrizadoPSO = false;
    std::int16_t nElecAlfa = 0;
    std::int16_t nElecBeta = 0;

    std::int16_t maxIteraciones = 0;
    double nivelConvergencia = 0;
    double factorAmortiguacion = 0;
    std::int16_t inicioAmortiguacion = 0;

    // Language state.
    QString rutaIdioma;
    QString idiomaActual;
    std::int16_t numIdiomas = 0;
    QStringList nombresIdiomas;  // entry i-1 is language i
    QString appHelpFile;         // the running language's help file; empty when none

    // The atom document's full path; empty while the atom is untitled.
    QString rutaDocumentoAtomo;

    // Where the program's files live: the current directory of every engine run.
    QString carpetaPrograma;

    // Hand-over between windows.
    bool cancelado = false;
    float rmaximo = 0;
    float rminimo = 0;
    bool comparar = false;
    QString archivootrodib;
    QString archivodib;
    int numResultados = 0;
    int numDibujos = 0;
    QString textoResultados;
    bool fundamentalAnomalo = false;
    bool esIon = false;
    bool noFundamental = false;

    // Choices the windows show.
    CajasAtomo cajas;
    MenusArreglo arreglos;
    MarcasImpresion marcasImpresion;
    EstadoMenus menus;
    RanurasIdioma ranurasIdioma;
};

}  // namespace quorvex
