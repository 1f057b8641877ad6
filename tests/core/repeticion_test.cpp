// Many calculations in one process through the run driver, with the real loader and
// engines, as the workbench runs them: the heap in use and the open descriptors level off.
#include <malloc.h>

#include <string>

#include <QDir>

#include <gtest/gtest.h>

#include "conductor.h"
#include "constructor_bases.h"
#include "corridas_reales.h"
#include "fakes_nucleo.h"

namespace quorvex {
namespace {

struct Uso {
    std::size_t montonEnUso = 0;  // bytes the allocator has handed out and not got back
    qsizetype descriptores = 0;
};

Uso usoActual() {
    Uso u;
    u.montonEnUso = mallinfo2().uordblks;
    u.descriptores = QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size();
    return u;
}

class Repeticion : public ::testing::Test {
protected:
    void SetUp() override {
        en.nucleo.puertos.motores = &reales;
        en.nucleo.reconstruccion.ponPuerto(bases);
        ASSERT_TRUE(prueba::ponIdiomaEnviado(en.estado, QStringLiteral(QUORVEX_SOURCE_DIR "/resources/idioma.lng")));
    }

    // Xenon in IND, STO and double-zeta Hartree-Fock, hydrogen in both orbital products.
    void ronda() {
        for (int opcion : {1, 2, 5, 3, 4}) {
            if (opcion == 3 || opcion == 4)
                prueba::ponHidrogenoProducto(en.estado, bases, opcion);
            else
                prueba::ponAtomoReal(en.estado, bases, 54, prueba::kXenon, opcion);
            ejecuta_tarea(en.nucleo, intercambio::Tarea::calcularCompleto);
            ASSERT_TRUE(en.ui.mensajes.empty()) << opcion << ": " << en.ui.mensajes[0].texto.toStdString();
            ASSERT_EQ(en.resultados.ventanas.size(), 1u) << opcion;
            ASSERT_TRUE(en.resultados.ventanas[0]->texto().contains(QStringLiteral("1s")))
                << opcion << ": " << en.resultados.ventanas[0]->texto().toStdString();
            // The fakes keep what they are given: emptied, so that only the run is measured.
            en.resultados.ventanas.clear();
            en.ui.paneles.clear();
            en.ui.cursores.clear();
        }
    }

    prueba::EntornoNucleo en;
    ResolutorCargador reales{QStringList{QStringLiteral(QUORVEX_PROGRAM_DIR)}};
    ConstructorBases bases{en.estado, en.ui};
};

TEST_F(Repeticion, lasCorridasSeguidasNoAcumulanMemoriaNiDescriptores) {
    // The first rounds load the engines and fill the allocator's and the run time's caches.
    for (int i = 0; i < 3; ++i) {
        ronda();
        if (HasFatalFailure()) return;
    }
    const Uso antes = usoActual();
    for (int i = 0; i < 12; ++i) {
        ronda();
        if (HasFatalFailure()) return;
    }
    const Uso despues = usoActual();
    RecordProperty("monton_antes", std::to_string(antes.montonEnUso));
    RecordProperty("monton_despues", std::to_string(despues.montonEnUso));
    EXPECT_EQ(despues.descriptores, antes.descriptores);
    // 60 runs: a leak of even a few kilobytes a run would show.
    EXPECT_LE(despues.montonEnUso, antes.montonEnUso + 64 * 1024)
        << "before " << antes.montonEnUso << ", after " << despues.montonEnUso;
}

}  // namespace
}  // namespace quorvex
