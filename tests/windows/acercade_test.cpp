/*
 * Checks the about box by clicking its child widgets and reading back what reached the fake
 * launcher and the recorded message boxes. The fixture shows one box per test over a fake core;
 * the parameterised suite covers a tool that starts, one that is missing and one that fails to
 * start. The last test swaps in a UI that takes the activation away while the message shows.
 */
#include "acercade.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

#include "fakes_nucleo.h"
#include "hijos_ventana.h"
#include "impresion_qt.h"

namespace quorvex {
namespace {

class LanzadorFalso : public LanzadorAcercaDe {
public:
    std::optional<QString> buscaInformacionSistema() override { return herramienta; }
    // The path is recorded even when the start is scripted to fail, so a failed start still counts
    // as one attempt.
    bool iniciaPrograma(const QString& ruta) override {
        iniciados.append(ruta);
        return arranca;
    }
    void abreDireccion(const QString& d) override { direcciones.append(d); }

    std::optional<QString> herramienta;
    bool arranca = true;
    QStringList iniciados;
    QStringList direcciones;
};

class AcercaDe : public ::testing::Test {
protected:
    AcercaDe() {
        ab = new frmAbout(e.nucleo, lanzador);
        // Closing only hides the box: the tests read it after a click on cmdOK, and the destructor
        // deletes it.
        ab->setAttribute(Qt::WA_DeleteOnClose, false);
        ab->show();
    }
    // Runs before the members are destroyed, so the box goes while the core and launcher it was
    // given still exist.
    ~AcercaDe() override { delete ab; }

    prueba::EntornoNucleo e;
    LanzadorFalso lanzador;
    frmAbout* ab;
};

TEST_F(AcercaDe, textosDelArchivoYTitulosFijos) {
    EXPECT_EQ(ab->windowTitle(), "T115");
    EXPECT_EQ(prueba::hijo<QLabel>(ab, "lblTitle")->text(), "QUORVEX");
    EXPECT_EQ(prueba::hijo<QLabel>(ab, "lblVersion")->text(), "T116");
    EXPECT_EQ(prueba::hijo<QLabel>(ab, "lblDescription")->text(), "T117");
    EXPECT_EQ(prueba::hijo<QLabel>(ab, "lblDisclaimer")->text(), "T118");
    EXPECT_EQ(prueba::hijo<QPushButton>(ab, "cmdSysInfo")->text(), "T119");
    EXPECT_EQ(prueba::hijo<QPushButton>(ab, "cmdOK")->text(), "T120");
    EXPECT_EQ(prueba::hijo<QLabel>(ab, "Label4")->text(), frmAbout::kDireccionWeb);
    EXPECT_TRUE(ab->isModal());
}

struct CasoInformacion {
    const char* nombre;
    std::optional<QString> herramienta;
    bool arranca;
    int iniciados;
    bool aviso;
};

class Informacion : public AcercaDe, public ::testing::WithParamInterface<CasoInformacion> {};

TEST_P(Informacion, arrancaLaHerramientaOAvisaConElMensaje121) {
    lanzador.herramienta = GetParam().herramienta;
    lanzador.arranca = GetParam().arranca;
    prueba::hijo<QPushButton>(ab, "cmdSysInfo")->click();
    EXPECT_EQ(lanzador.iniciados.size(), GetParam().iniciados);
    if (GetParam().aviso) {
        ASSERT_EQ(e.ui.mensajes.size(), 1u);
        EXPECT_EQ(e.ui.mensajes[0].texto, "T121");
        EXPECT_EQ(e.ui.mensajes[0].icono, IconoMensaje::ninguno);
        EXPECT_EQ(e.ui.mensajes[0].botones, BotonesMensaje::aceptar);
    } else {
        EXPECT_TRUE(e.ui.mensajes.empty());
    }
    EXPECT_TRUE(ab->isVisible());
}

// With no tool nothing is started and message 121 shows; with a tool that does not start, the one
// attempt comes first and the same message follows.
INSTANTIATE_TEST_SUITE_P(
    Casos, Informacion,
    ::testing::Values(CasoInformacion{"encontrada", QStringLiteral("/usr/bin/hardinfo"), true, 1, false},
                      CasoInformacion{"ninguna", std::nullopt, true, 0, true},
                      CasoInformacion{"noArranca", QStringLiteral("/usr/bin/hardinfo"), false, 1, true}),
    [](const auto& info) { return std::string(info.param.nombre); });

TEST_F(AcercaDe, laDireccionSeAbreAlPulsarla) {
    // A release alone opens the address, without a press before it; no button is listed as held
    // because the left one has just come up.
    QMouseEvent suelta(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
    QCoreApplication::sendEvent(prueba::hijo<QLabel>(ab, "Label4"), &suelta);
    EXPECT_EQ(lanzador.direcciones, QStringList{frmAbout::kDireccionWeb});
}

TEST_F(AcercaDe, seCierraConAceptarOAlDejarDeEstarActiva) {
    prueba::hijo<QPushButton>(ab, "cmdOK")->click();
    EXPECT_FALSE(ab->isVisible());
    ab->show();
    ab->Form_Deactivate();
    EXPECT_FALSE(ab->isVisible());
}

// A real message box takes the activation from the about box while it is shown.
class UiQueDesactiva : public prueba::UiFalsa {
public:
    RespuestaMensaje muestraMensaje(const QString& texto, const QString& titulo, IconoMensaje icono,
                                    BotonesMensaje botones) override {
        if (caja) caja->Form_Deactivate();
        return UiFalsa::muestraMensaje(texto, titulo, icono, botones);
    }
    frmAbout* caja = nullptr;
};

// herramienta is left empty, so the click takes the path with the message, and the deactivation
// that comes with it must not close the box.
TEST_F(AcercaDe, suPropioAvisoNoLaCierra) {
    UiQueDesactiva ui;
    ui.caja = ab;
    e.nucleo.puertos.ui = &ui;
    prueba::hijo<QPushButton>(ab, "cmdSysInfo")->click();
    EXPECT_EQ(ui.mensajes.size(), 1u);
    EXPECT_TRUE(ab->isVisible());
}

}  // namespace
}  // namespace quorvex
