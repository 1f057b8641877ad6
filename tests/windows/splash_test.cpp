/*
 * Checks the splash window once Main has put it on screen: which of its controls pass a click on
 * and close it, and what its labels read. Both tests find the window through ventanaEnPantalla and
 * reach its children by object name.
 */
#include "frmsplash.h"

#include "entorno_ventanas.h"

namespace quorvex {
namespace {

using prueba::Ventanas;

class ClicEnSplash : public Ventanas, public ::testing::WithParamInterface<std::pair<const char*, bool>> {};

TEST_P(ClicEnSplash, cierraSoloDesdeLosControlesQueLoReenvian) {
    const auto [nombre, cierra] = GetParam();
    Main(en.nucleo);
    frmSplash* splash = prueba::ventanaEnPantalla<frmSplash>();
    ASSERT_NE(splash, nullptr);
    auto* control = splash->findChild<QWidget*>(QString::fromLatin1(nombre));
    ASSERT_NE(control, nullptr) << nombre;
    QTest::mouseClick(control, Qt::LeftButton, {}, QPoint(2, 2));
    // One flag serves both checks: a click that closes the splash must also bring up the main
    // window, and one that does not must leave the splash up and the main window hidden.
    EXPECT_EQ(prueba::ventanaEnPantalla<frmSplash>() == nullptr, cierra);
    EXPECT_EQ(mdi->isVisible(), cierra);
}

INSTANTIATE_TEST_SUITE_P(Controles, ClicEnSplash,
                         ::testing::Values(std::pair{"fraMainFrame", true}, std::pair{"Image2", true},
                                           std::pair{"lblVersion", true}, std::pair{"Label1", true},
                                           std::pair{"lblProductDescription", false}, std::pair{"Label3", false}),
                         [](const auto& info) { return std::string(info.param.first); });

TEST_F(Ventanas, lasEtiquetasDelSplashSalenDelArchivoDeIdiomas) {
    Main(en.nucleo);
    frmSplash* splash = prueba::ventanaEnPantalla<frmSplash>();
    ASSERT_NE(splash, nullptr);
    const auto texto = [&](const char* nombre) {
        return splash->findChild<QLabel*>(QString::fromLatin1(nombre))->text();
    };
    EXPECT_EQ(texto("lblProductName"), "Quorvex");
    EXPECT_EQ(texto("lblCompanyProduct"), "T180");
    // Two texts share this label, one on each line.
    EXPECT_EQ(texto("lblProductDescription"), "T181\nT182");
    EXPECT_EQ(texto("lblVersion"), "T183");
    EXPECT_EQ(texto("lblWarning"), "T118");
    EXPECT_EQ(texto("lblPlatform"), "Linux (Qt 6)");
}

}  // namespace
}  // namespace quorvex
