/*
 * Checks that basis rebuilds stay suspended while any SuspendeReconstrucciones guard is alive, and
 * that guards let go when their scope ends, normally or by an exception. A fake builder counts its
 * calls, which shows whether a request got through.
 */
#include <stdexcept>

#include <gtest/gtest.h>

#include "fakes_nucleo.h"
#include "puertos.h"

namespace quorvex {
namespace {

// A Hartree-Fock atom with predefined set 2: every allowed rebuild calls the builder once.
class Reconstruccion : public ::testing::Test {
protected:
    void SetUp() override {
        estado.baseHartreeFock.basepred = true;
        estado.baseHartreeFock.tipobase = 2;
    }
    // Asks for a rebuild and says whether the builder ran.
    bool reconstruye() {
        // llamadas adds up over the whole test, so only its growth tells about this request.
        const int antes = bases.llamadas;
        servicio.reconstruye("UHF");
        return bases.llamadas > antes;
    }

    EstadoWorkbench estado;
    prueba::ConstructorBasesFalso bases;
    // Declared last because it is built from the two members above.
    ServicioReconstruccion servicio{estado, bases};
};

TEST_F(Reconstruccion, lasGuardasAnidadasSuspendenHastaQueSaleLaUltima) {
    EXPECT_TRUE(reconstruye());
    {
        SuspendeReconstrucciones exterior(servicio);
        EXPECT_FALSE(reconstruye());
        {
            SuspendeReconstrucciones interior(servicio);
            EXPECT_TRUE(servicio.suspendido());
            EXPECT_FALSE(reconstruye());
        }
        EXPECT_TRUE(servicio.suspendido());
        EXPECT_FALSE(reconstruye());
    }
    EXPECT_FALSE(servicio.suspendido());
    EXPECT_TRUE(reconstruye());
    // Five requests, two builds: the three refused ones are dropped, not made up when the guards
    // go.
    EXPECT_EQ(bases.llamadas, 2);
}

TEST_F(Reconstruccion, unaExcepcionLiberaLasGuardas) {
    try {
        SuspendeReconstrucciones exterior(servicio);
        SuspendeReconstrucciones interior(servicio);
        throw std::runtime_error("documento roto");
    } catch (const std::runtime_error&) {}
    EXPECT_FALSE(servicio.suspendido());
    EXPECT_TRUE(reconstruye());
}

}  // namespace
}  // namespace quorvex
