#pragma once

#include <cstdint>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "metodos.h"
#include "modelo_ventanas.h"
#include "tipos.h"

namespace quorvex {

// The basis list of a basis-set method: the predefined set built for the atom, or the list
// the user edited.
struct BaseMetodo {
    ListaBase fb;
    std::int16_t nfb = 0;       // functions of the predefined set
    std::int16_t nfbmod = 0;    // functions of the user's list
    bool basepred = false;      // the predefined set of `tipobase`, else the user's list
    std::int16_t tipobase = 0;  // record 10: a code of intercambio::TipoBase
    // The functions the input carries.
    std::int16_t funciones() const { return basepred ? nfb : nfbmod; }
};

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

    // The basis list of each basis-set method, by its input body in the method table.
    BaseMetodo& base(CuerpoDatos datos) {
        return datos == CuerpoDatos::hartreeFock ? baseHartreeFock : baseProductoOrbitales;
    }
    const BaseMetodo& base(CuerpoDatos datos) const {
        return datos == CuerpoDatos::hartreeFock ? baseHartreeFock : baseProductoOrbitales;
    }
    BaseMetodo baseHartreeFock;
    BaseMetodo baseProductoOrbitales;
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
    // The document as the atom gave it when it was last saved or read; empty while the
    // atom has been neither (see atomoSinCambios).
    QByteArray documentoAtomoGuardado;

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
