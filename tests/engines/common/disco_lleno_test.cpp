// A full file system while an engine writes its results: the write failure is caught, no
// cut "Res" (nor its temporary) is left to be read as a result, and the engine runs a
// sound input again once there is room.
#include <filesystem>
#include <string>

#include <QString>

#include <gtest/gtest.h>

#include "carpeta_temporal.h"
#include "entradas_motores.h"
#include "limite_tamano.h"
#include "motores_en_proceso.h"

namespace quorvex {
namespace {

using namespace prueba;

class DiscoLleno : public ::testing::TestWithParam<Motor> {
protected:
    void SetUp() override { escribe_idioma(); }
    static void escribe_dat(const std::vector<std::string>& registros) {
        std::string t;
        for (const std::string& r : registros) t += r + "\r\n";
        std::ofstream("Dat", std::ios::binary) << t;
    }
    prueba::CarpetaTemporalActual carpeta;
    CargadorMotores cargador{{QStringLiteral(QUORVEX_PROGRAM_DIR)}};
};

TEST_P(DiscoLleno, noDejaUnResCortado) {
    const Motor& motor = GetParam();
    const auto entrada = cargador.resuelve(QString::fromLatin1(motor.nombre));
    ASSERT_NE(entrada.funcion, nullptr) << entrada.error.toStdString();
    escribe_dat(helio(motor));
    entrada.funcion();
    const std::string completo = sin_tiempos(lee("Res"));
    ASSERT_GT(completo.size(), 1500u);

    // Room for the input and the first part of the results only, at every cut.
    for (const rlim_t cabe : {rlim_t{700}, rlim_t{1024}, rlim_t{4096}}) {
        if (cabe >= completo.size()) continue;
        std::ofstream("Res", std::ios::binary) << "de antes\r\n";
        {
            prueba::LimiteTamano limite(cabe);
            entrada.funcion();
        }
        EXPECT_FALSE(std::filesystem::exists("Res")) << motor.nombre << " " << cabe << ":\n" << lee("Res");
        for (const auto& f : std::filesystem::directory_iterator("."))
            EXPECT_NE(f.path().extension(), ".tmp") << f.path();
        if (motor.familia == hf) {
            EXPECT_EQ(lineas(lee("COF")), (std::vector<std::string>{"      0", "      0"}));
        }
    }

    entrada.funcion();
    EXPECT_EQ(sin_tiempos(lee("Res")), completo);
}

INSTANTIATE_TEST_SUITE_P(Motores, DiscoLleno, ::testing::ValuesIn(kMotores),
                         [](const auto& info) { return std::string(info.param.nombre); });

}  // namespace
}  // namespace quorvex
