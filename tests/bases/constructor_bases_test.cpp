#include "constructor_bases.h"

#include <gtest/gtest.h>

#include "bases.h"
#include "entrada_prueba.h"
#include "puertos_falsos.h"

namespace quorvex {
namespace {

// Excited carbon 1s2 2s2 2p1 3s1 in atomoActual and in the boxes, flagged as excited.
void ponCarbonoExcitado(EstadoWorkbench& estado) {
    estado.atomoActual.cargaNuclear = 6;
    estado.atomoActual.ocupacion = prueba::configuracion(6, "1s2 2s2 2p1 3s1");
    for (int i = 1; i <= kSubcapas; ++i)
        estado.cajas.ponCaja(i, QString::number(estado.atomoActual.ocupacion[static_cast<std::size_t>(i)]));
    estado.noFundamental = true;
}

TEST(ConstructorBases, cadaCodigoLlenaLaListaYLaCuentaQueRecibe) {
    EstadoWorkbench estado;
    ponCarbonoExcitado(estado);
    prueba::PuertoMensajesFalso puerto;
    ConstructorBases bases(estado, puerto);

    bases.construyeBase(kBaseSZSlater, estado.nfbUHF, estado.fbUHF);
    EXPECT_EQ(estado.nfbUHF, 6);
    EXPECT_EQ(estado.fbUHF.cuenta(), 6);
    EXPECT_TRUE(puerto.mensajes.empty());

    std::int16_t propia = 0;  // a dialog's own count over the shared list
    bases.construyeBase(kBaseSZClementi, propia, estado.fbPSO);
    EXPECT_EQ(propia, 5);
    EXPECT_EQ(estado.fbPSO[1].alfa, 5.6727);
    EXPECT_EQ(estado.nfbPSO, 0);
    EXPECT_EQ(puerto.mensajes.size(), 1u);

    bases.construyeBase(kBaseDZRoetti, estado.nfbPSO, estado.fbPSO);
    EXPECT_EQ(estado.nfbPSO, 12);
    EXPECT_EQ(estado.fbPSO[7].alfa, 5.12306);
    EXPECT_EQ(puerto.mensajes.size(), 2u);

    const ListaBase antes = estado.fbPSO;
    for (int otro : {0, 4, 5}) bases.construyeBase(otro, estado.nfbPSO, estado.fbPSO);
    EXPECT_EQ(estado.nfbPSO, 12);
    EXPECT_EQ(estado.fbPSO, antes);
}

TEST(ConstructorBases, reconstruyeLaListaDelMetodoDesdeElNucleo) {
    EstadoWorkbench estado;
    ponCarbonoExcitado(estado);
    estado.basepredUHF = true;
    estado.tipobaseUHF = kBaseDZRoetti;
    prueba::PuertoMensajesFalso puerto;
    ConstructorBases bases(estado, puerto);
    ServicioReconstruccion servicio(estado, bases);

    servicio.reconstruye(FixedText<3>("UHF"));
    EXPECT_EQ(estado.nfbUHF, 12);
    EXPECT_EQ(estado.fbUHF[12].alfa, kSinExponente);
    EXPECT_EQ(puerto.mensajes.size(), 1u);
}

}  // namespace
}  // namespace quorvex
