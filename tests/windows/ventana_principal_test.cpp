#include "ventana_principal.h"

#include <gtest/gtest.h>

namespace quorvex {
namespace {

TEST(VentanaPrincipal, llevaElTituloFijo) {
    const auto ventana = creaVentanaPrincipal();
    EXPECT_EQ(ventana->windowTitle(), "Quorvex V2.0");
}

}  // namespace
}  // namespace quorvex
