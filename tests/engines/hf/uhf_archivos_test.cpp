// "Dib" and "COF" from whole engine runs, read back by the workbench's own readers.
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "archivos_opciones.h"
#include "corrida_uhf.h"
#include "datos_dibujo.h"

namespace quorvex::motor::uhf {
namespace {

using namespace prueba;

QByteArray bytes(const std::string& s) { return QByteArray(s.data(), static_cast<qsizetype>(s.size())); }

// Radial normalisation of r^p e^(-z r): (2z)^(n+1/2) / sqrt((2n)!), n = p + 1.
double norma_radial(double p, double z) { return std::pow(2 * z, p + 1.5) / std::sqrt(std::tgamma(2 * p + 3)); }

// Runs `d` as a drawing task with the double-zeta basis type and reads its "Dib" into `curva`.
Corrida corre_dibujo(EntradaUHF d, CurvaDibujo& curva) {
    d.tipo_base = 3;
    d.tarea = "DIBUJAR DISTRIBUCION RADIAL";
    Corrida c = corre(d);
    const auto error = leeDatosDib(bytes(c.dib), curva);
    EXPECT_FALSE(error) << error->toStdString();
    return c;
}

TEST(LectoresDelBanco, helioDobleZeta) {
    CurvaDibujo curva;
    const Corrida c = corre_dibujo(capa_cerrada(2, 1, kHeDZ), curva);
    EXPECT_EQ(curva.metodo.texto(), QStringLiteral("UHF"));
    EXPECT_EQ(curva.tipo, intercambio::TipoDibujo::distribucionAtomo);
    EXPECT_EQ(curva.unidad.texto(), QStringLiteral("Bohr"));
    ASSERT_EQ(curva.nbase, 2);
    EXPECT_EQ(curva.num_electrones, 2);
    EXPECT_EQ(curva.norb_alfa, 1);
    EXPECT_EQ(curva.norb_beta, 1);
    const double zetas[] = {0, 2.91093, 1.45363};
    for (int j = 1; j <= 2; ++j) {
        EXPECT_FLOAT_EQ(curva.termino[1].alfa[j], zetas[j]);
        EXPECT_EQ(curva.termino[1].pot_r[j], 0.0f);
        EXPECT_NEAR(curva.termino[1].coef[j], norma_radial(0, zetas[j]), 1e-5);
    }

    const auto cof = opciones::leeCOF(bytes(c.cof), 2, 1, 1, QStringLiteral("Res"));
    ASSERT_TRUE(cof.ok()) << (cof.error ? cof.error->toStdString() : "no corresponde");
    ASSERT_TRUE(cof.coef.alfa && cof.coef.beta);
    EXPECT_EQ(*cof.coef.alfa, *cof.coef.beta);
    // Coefficients of a normalised 1s: c1^2 + c2^2 + 2 c1 c2 S12 = 1, S12 the STO overlap.
    const double s12 = std::pow(4 * zetas[1] * zetas[2], 1.5) / std::pow(zetas[1] + zetas[2], 3);
    const double c1 = (*cof.coef.alfa)(1, 1), c2 = (*cof.coef.alfa)(1, 2);
    EXPECT_NEAR(c1 * c1 + c2 * c2 + 2 * c1 * c2 * s12, 1.0, 5e-4);
    // The drawing's coefficients are the normalised ones of "COF".
    for (int j = 1; j <= 2; ++j) {
        EXPECT_NEAR(curva.coef_alfa[j][1], curva.termino[1].coef[j] * (*cof.coef.alfa)(1, j), 1e-3);
        EXPECT_EQ(curva.coef_beta[j][1], curva.coef_alfa[j][1]);
    }
}

TEST(LectoresDelBanco, sodioDobleZeta) {
    CurvaDibujo curva;
    const Corrida c =
        corre_dibujo(atomo(11, ranuras({1, 2, 3, 4, 5, 6}), ranuras({1, 2, 3, 4, 5}), base_por_subcapas(kNaDZ)), curva);
    ASSERT_EQ(curva.nbase, 12);
    EXPECT_EQ(curva.num_electrones, 11);
    EXPECT_EQ(curva.norb_alfa, 6);
    EXPECT_EQ(curva.norb_beta, 5);

    const auto cof = opciones::leeCOF(bytes(c.cof), 12, 6, 5, QStringLiteral("Res"));
    ASSERT_TRUE(cof.ok()) << (cof.error ? cof.error->toStdString() : "no corresponde");
    ASSERT_TRUE(cof.coef.alfa && cof.coef.beta);
    const MatrizReal& alfa = *cof.coef.alfa;
    ASSERT_EQ(alfa.filas(), 6);
    ASSERT_EQ(alfa.columnas(), 12);
    EXPECT_EQ(cof.coef.beta->filas(), 5);

    // Input positions of the s functions by exponent: 1s, 2s, 3s of the first then the second list.
    const std::vector<std::pair<double, int>> s = {{12.5843, 1}, {3.85928, 2}, {1.25277, 6},
                                                   {9.43884, 7}, {2.39434, 8}, {0.74608, 12}};
    int vistas = 0;
    for (int j = 1; j <= 12; ++j) {
        const float z = curva.termino[1].alfa[j];
        for (const auto& [exponente, k] : s) {
            if (std::abs(z - exponente) > 1e-5) continue;
            ++vistas;
            const double norma = curva.termino[1].coef[j];
            EXPECT_NEAR(norma, norma_radial(curva.termino[1].pot_r[j], exponente), 1e-5 * norma) << j;
            // Orbital 1 is 1s in both files.
            EXPECT_NEAR(curva.coef_alfa[j][1], norma * alfa(1, k), norma * 5.1e-5 + 1e-5) << j;
        }
    }
    EXPECT_EQ(vistas, 6);
    // The 1s row has nothing on the p functions (input positions 3-5 and 9-11).
    for (int k : {3, 4, 5, 9, 10, 11}) EXPECT_EQ(alfa(1, k), 0.0) << k;
}

}  // namespace
}  // namespace quorvex::motor::uhf
