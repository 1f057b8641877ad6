/*
 * Checks that ConstructorBases turns a basis code and the atom in EstadoWorkbench into a list of
 * functions, written to whatever count and list the caller passes in. An excited carbon atom shows
 * how the sets differ, since its 3s electron lies outside the tabulated ground state.
 * PuertoMensajesFalso collects the messages, so each step can also check whether one was raised.
 * The last test reaches the same builder through ServicioReconstruccion, which takes the set from
 * the basepred and tipobase fields.
 */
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
    // Subshells count from 1, so index 0 is skipped. The boxes are written from the occupations to
    // keep both in agreement.
    for (int i = 1; i <= kSubcapas; ++i)
        estado.cajas.ponCaja(i, QString::number(estado.atomoActual.ocupacion[static_cast<std::size_t>(i)]));
    estado.noFundamental = true;
}

TEST(ConstructorBases, cadaCodigoLlenaLaListaYLaCuentaQueRecibe) {
    EstadoWorkbench estado;
    ponCarbonoExcitado(estado);
    prueba::PuertoMensajesFalso puerto;
    ConstructorBases bases(estado, puerto);

    // Six functions: 1s, 2s, three 2p and 3s.
    bases.construyeBase(kBaseSZSlater, estado.baseHartreeFock.nfb, estado.baseHartreeFock.fb);
    EXPECT_EQ(estado.baseHartreeFock.nfb, 6);
    EXPECT_EQ(estado.baseHartreeFock.fb.cuenta(), 6);
    EXPECT_TRUE(puerto.mensajes.empty());

    std::int16_t propia = 0;  // a dialog's own count over the shared list
    // Five functions, because 3s is left out and a message is raised. The count goes to propia, so
    // the nfb beside the list must stay 0.
    bases.construyeBase(kBaseSZClementi, propia, estado.baseProductoOrbitales.fb);
    EXPECT_EQ(propia, 5);
    EXPECT_EQ(estado.baseProductoOrbitales.fb[1].alfa, 5.6727);
    EXPECT_EQ(estado.baseProductoOrbitales.nfb, 0);
    EXPECT_EQ(puerto.mensajes.size(), 1u);

    // Positions 1 to 6 take the first exponents and 7 to 12 the second ones, so fb[7] is the
    // second 1s exponent.
    bases.construyeBase(kBaseDZRoetti, estado.baseProductoOrbitales.nfb, estado.baseProductoOrbitales.fb);
    EXPECT_EQ(estado.baseProductoOrbitales.nfb, 12);
    EXPECT_EQ(estado.baseProductoOrbitales.fb[7].alfa, 5.12306);
    EXPECT_EQ(puerto.mensajes.size(), 2u);

    const ListaBase antes = estado.baseProductoOrbitales.fb;
    // Codes with no predefined set must leave both count and list as the previous call left them.
    for (int otro : {0, int{intercambio::codigo(intercambio::TipoBase::usuario)}, intercambio::kCodigoBaseMaximo + 1})
        bases.construyeBase(otro, estado.baseProductoOrbitales.nfb, estado.baseProductoOrbitales.fb);
    EXPECT_EQ(estado.baseProductoOrbitales.nfb, 12);
    EXPECT_EQ(estado.baseProductoOrbitales.fb, antes);
}

// Every predefined set of the exchange table has its builder: each fills a list for the
// carbon atom in its ground state.
TEST(ConstructorBases, cadaConjuntoPredefinidoDeLaTablaTieneSuConstructor) {
    for (const intercambio::FilaBase& f : intercambio::bases_predefinidas()) {
        EstadoWorkbench estado;
        estado.atomoActual.cargaNuclear = 6;
        estado.atomoActual.ocupacion = prueba::configuracion(6, "1s2 2s2 2p2");
        for (int i = 1; i <= kSubcapas; ++i)
            estado.cajas.ponCaja(i, QString::number(estado.atomoActual.ocupacion[static_cast<std::size_t>(i)]));
        prueba::PuertoMensajesFalso puerto;
        ConstructorBases bases(estado, puerto);
        std::int16_t nfb = 0;
        ListaBase fb;
        bases.construyeBase(intercambio::codigo(f.tipo), nfb, fb);
        EXPECT_GT(nfb, 0) << f.nombre;
        EXPECT_EQ(fb.cuenta(), nfb) << f.nombre;
    }
}

TEST(ConstructorBases, reconstruyeLaListaDelMetodoDesdeElNucleo) {
    EstadoWorkbench estado;
    ponCarbonoExcitado(estado);
    estado.baseHartreeFock.basepred = true;
    estado.baseHartreeFock.tipobase = kBaseDZRoetti;
    prueba::PuertoMensajesFalso puerto;
    ConstructorBases bases(estado, puerto);
    ServicioReconstruccion servicio(estado, bases);

    servicio.reconstruye(FixedText<3>("UHF"));
    EXPECT_EQ(estado.baseHartreeFock.nfb, 12);
    // Position 12 is the second 3s function, for which the carbon row has no exponent.
    EXPECT_EQ(estado.baseHartreeFock.fb[12].alfa, kSinExponente);
    EXPECT_EQ(puerto.mensajes.size(), 1u);
}

}  // namespace
}  // namespace quorvex
