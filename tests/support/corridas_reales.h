#pragma once

#include <array>

#include <QFile>
#include <QString>

#include "estado_workbench.h"
#include "nucleo.h"
#include "puertos.h"

// Atoms set up as the atom window leaves them, for runs of the real engines through the run
// driver: Z, charge 0 and the occupations in the atom and in the boxes, the first item of
// every arrangement group, and the method chosen by its option (1 IND, 2 STO, 3 simple
// product, 4 antisymmetrised product, 5 Hartree-Fock with the double-zeta basis).
namespace quorvex::prueba {

using OcupacionesReales = std::array<int, 11>;  // 1s 2s 2p 3s 3p 3d 4s 4p 4d 5s 5p

inline constexpr OcupacionesReales kXenon{2, 2, 6, 2, 6, 10, 2, 6, 10, 2, 6};
inline constexpr OcupacionesReales kHidrogeno{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// The shipped language file in the program folder, so that the engines write every text.
inline bool ponIdiomaEnviado(const EstadoWorkbench& e, const QString& enviado) {
    QFile::remove(e.rutaIdioma);
    return QFile::copy(enviado, e.rutaIdioma) &&
           QFile::setPermissions(e.rutaIdioma, QFile::ReadOwner | QFile::WriteOwner);
}

inline void ponAtomoReal(EstadoWorkbench& e, PuertoConstructorBases& bases, int z, const OcupacionesReales& o,
                         int opcion) {
    e.aplicaDefectosAtomo();
    e.aplicaDefectosHF();
    e.atomoActual.cargaNuclear = static_cast<std::int16_t>(z);
    e.atomoActual.cargaNeta = 0;
    e.cajas.ponCajaZ(QString::number(z));
    for (int i = 1; i <= 11; ++i) {
        const int n = o[static_cast<std::size_t>(i - 1)];
        e.atomoActual.ocupacion[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(n);
        e.cajas.ponCaja(i, QString::number(n));
    }
    for (int g = 0; g < kNumGruposArreglo; ++g) e.arreglos.marca(static_cast<GrupoArreglo>(g), 1);
    aplica_metodo(e, opcion);
    if (opcion == 5) {
        e.baseHartreeFock.tipobase = 3;
        bases.construyeBase(3, e.baseHartreeFock.nfb, e.baseHartreeFock.fb);
    }
}

// Hydrogen in an orbital product (option 3 or 4): one 1s function of exponent 1 and its
// unit coefficient.
inline void ponHidrogenoProducto(EstadoWorkbench& e, PuertoConstructorBases& bases, int opcion) {
    ponAtomoReal(e, bases, 1, kHidrogeno, opcion);
    e.baseProductoOrbitales.basepred = false;
    e.baseProductoOrbitales.tipobase = 4;
    e.baseProductoOrbitales.nfbmod = 1;
    e.baseProductoOrbitales.nfb = 1;
    e.baseProductoOrbitales.fb.redimensiona(1);
    e.baseProductoOrbitales.fb[1].indice = 1;
    e.baseProductoOrbitales.fb[1].alfa = 1;
    e.nElecAlfa = 1;
    e.nElecBeta = 0;
    e.atomoActual.coefAlfa.recrea(1, 1);
    e.atomoActual.coefAlfa(1, 1) = 1;
}

}  // namespace quorvex::prueba
