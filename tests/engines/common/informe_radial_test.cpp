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
                        "1233=Externa\r\n1234=Extensa\r\n1317=Fuera\r\n");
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

const std::string kRadios =
    "\r\n\r\n     Extensa:    1.000 u.a. <>  0.529 Angstrom\r\n"
    "\r\n     Externa:    2.000 u.a. <>  1.058 Angstrom\r\n";
const std::string kCarga =
    "   \r\n   \r\n     Carga\r\n     Radios:\r\n   \r\n"
    "   Q:    50%      60%      70%      80%      90%      95%      99%\r\n"
    "   r(Bohr)         1.500    1.500    1.500    1.500    1.500    1.500    1.500\r\n";

// Without an extremum the subshell radii come all the same; the charge table follows where
// the grid holds the charge, else a note that the function reaches past the grid.
TEST_F(InformeRadial, sinExtremosDaLosRadiosYLaCargaOUnaNota) {
    AnalisisRadial a;
    a.radios_carga.fill(1.5);
    a.carga_en_malla = CargaEnMalla::toda;
    const std::string toda = informe("Bohr", a, RadiosSubcapas{1.0, 2.0});
    EXPECT_EQ(toda.substr(0, std::string(kCabecera).size() + kRadios.size() + kCarga.size()),
              kCabecera + kRadios + kCarga);

    a.carga_en_malla = CargaEnMalla::parte;
    EXPECT_EQ(informe("Bohr", a, RadiosSubcapas{1.0, 2.0}), kCabecera + kRadios + "   \r\n   \r\n     Fuera\r\n");
    // without subshell radii (the product engines), the note alone
    EXPECT_EQ(informe("Bohr", a, std::nullopt), kCabecera + std::string("   \r\n   \r\n     Fuera\r\n"));
}

// The value column never shows a negative zero: a value that rounds to 0 from below is 0.000;
// one that rounds to -0.001 keeps its sign, and the radius column is left as it is.
TEST_F(InformeRadial, unValorQueRedondeaACeroNoLlevaSigno) {
    const struct {
        double valor;
        const char* texto;
    } casos[] = {{-0.0, "   0.000"},       {-1e-300, "   0.000"}, {-0.0004999, "   0.000"},
                 {-0.0005001, "  -0.001"}, {-0.25, "  -0.250"},   {0.0004, "   0.000"}};
    for (const auto& c : casos) {
        AnalisisRadial a;
        a.num_minimos = 1;
        a.minimos[0] = {2.0, c.valor};
        a.num_maximos = 1;
        a.maximos[0] = {1.0, c.valor};
        const std::string res = informe("Bohr", a, std::nullopt);
        EXPECT_NE(res.find("            1.000       Max   " + std::string(c.texto) + "\r\n"), std::string::npos)
            << c.valor << "\n"
            << res;
        EXPECT_NE(res.find("            2.000       Min   " + std::string(c.texto) + "\r\n"), std::string::npos)
            << c.valor << "\n"
            << res;
    }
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
