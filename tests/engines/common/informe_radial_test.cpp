// The radial-analysis block of "Res" that every engine writes through one routine: what
// it leaves out without an extremum, and where the subshell radii go.
#include <string>

#include <gtest/gtest.h>

#include "informe_radial.h"
#include "motor_prueba.h"
#include "nombres_intercambio.h"
#include "runtime.h"
#include "unidades.h"

namespace quorvex::motor {
namespace {

class InformeRadial : public ::testing::Test {
protected:
    void SetUp() override {
        prueba::escribe(intercambio::kIdioma,
                        "[idioma]\r\nidioma=Prueba\r\n\r\n[Prueba]\r\n1216=Extremos\r\n1217=Tipo\r\n"
                        "1218=Valor\r\n1219=Carga\r\n1220=Max\r\n1221=Min\r\n1222=Q\r\n1227=Radios\r\n"
                        "1233=Externa\r\n1234=Extensa\r\n");
    }
    std::string informe(std::string_view unidad, const AnalisisRadial& a, std::optional<RadiosSubcapas> radios) {
        abrir(kUnidadRes, intercambio::kRes);
        escribe_informe_radial("Prueba", unidad, a, radios);
        cerrar(kUnidadRes);
        return prueba::lee(intercambio::kRes);
    }
    prueba::CarpetaActual carpeta;
};

constexpr const char* kCabecera =
    "     Extremos:\r\n"
    "   \r\n"
    "           r(Bohr)      Tipo       Valor\r\n"
    "          ---------   ----------  ---------\r\n";

TEST_F(InformeRadial, sinExtremosTerminaTrasLaCabecera) {
    EXPECT_EQ(informe("Bohr", AnalisisRadial{}, RadiosSubcapas{1.0, 2.0}), kCabecera);
}

TEST_F(InformeRadial, radiosDeSubcapaEntreExtremosYCarga) {
    AnalisisRadial a;
    a.num_maximos = 1;
    a.maximos[0] = {0.5, 2.25};
    a.radios_carga.fill(1.5);
    const std::string sin = informe("Angs", a, std::nullopt);
    const std::string con = informe("Angs", a, RadiosSubcapas{1.0, 2.0});
    const std::string extremos = "            0.500       Max      2.250\r\n";
    const std::string radios =
        "\r\n\r\n     Extensa:    1.000 u.a. <>  0.529 Angstrom\r\n"
        "\r\n     Externa:    2.000 u.a. <>  1.058 Angstrom\r\n";
    const std::string carga =
        "   \r\n   \r\n     Carga\r\n     Radios:\r\n   \r\n"
        "   Q:    50%      60%      70%      80%      90%      95%      99%\r\n"
        "   r(Angs)         1.500    1.500    1.500    1.500    1.500    1.500    1.500\r\n";
    std::string cabecera = kCabecera;
    cabecera.replace(cabecera.find("Bohr"), 4, "Angs");
    EXPECT_EQ(sin.substr(0, cabecera.size() + extremos.size() + carga.size()), cabecera + extremos + carga);
    EXPECT_EQ(con.substr(0, cabecera.size() + extremos.size() + radios.size() + carga.size()),
              cabecera + extremos + radios + carga);
}

}  // namespace
}  // namespace quorvex::motor
