// The task code derived from the task and scope records.
#include "tareas.h"

#include <gtest/gtest.h>

namespace quorvex::motor {
namespace {

struct CasoTarea {
    const char* tarea;
    const char* alcance;  // the whole scope record: 8 characters, then the label
    std::int16_t codigo_antes, subcapa_antes;
    std::int16_t codigo, subcapa;
};

void PrintTo(const CasoTarea& c, std::ostream* os) { *os << c.tarea << " / " << c.alcance; }

class CodigoTarea : public ::testing::TestWithParam<CasoTarea> {};

TEST_P(CodigoTarea, sigueLaTablaEnOrden) {
    const CasoTarea& c = GetParam();
    std::string tarea(c.tarea);
    tarea = tarea.substr(0, 27);
    const std::string alcance(c.alcance);
    std::int16_t codigo = c.codigo_antes;
    std::int16_t subcapa = c.subcapa_antes;
    asignar_codigo_tarea(tarea, alcance.substr(0, 8), alcance.size() > 8 ? alcance.substr(8, 2) : "", codigo, subcapa);
    EXPECT_EQ(codigo, c.codigo);
    EXPECT_EQ(subcapa, c.subcapa);
}

INSTANTIATE_TEST_SUITE_P(Tareas, CodigoTarea,
                         ::testing::Values(CasoTarea{"CALCULAR ENERGIA", "ORBITAL 3d", 0, 0, 2, 6},
                                           CasoTarea{"CALCULAR ENERGIA", "ATOMO COMPLETO", 2, 6, 1, 6},
                                           CasoTarea{"DIBUJAR FUNCION RADIAL", "ORBITAL 2p", 1, 6, 3, 3},
                                           CasoTarea{"DIBUJAR FUNCION RADIAL", "ATOMO COMPLETO", 1, 6, 3, 6},
                                           CasoTarea{"DIBUJAR DISTRIBUCION RADIAL", "ATOMO COMPLETO", 1, 4, 5, 4},
                                           CasoTarea{"DIBUJAR DISTRIBUCION RADIAL", "ORBITAL 4s", 1, 4, 4, 7},
                                           // the angular drawing's test gives 4, not 6
                                           CasoTarea{"DIBUJAR FUNCION ANGULAR", "ORBITAL 2p", 0, 0, 4, 3},
                                           CasoTarea{"DIBUJAR DISTRIBUCION ANGULA", "ORBITAL 5p", 0, 0, 7, 11},
                                           CasoTarea{"DIBUJAR DISTRIBUCION ANGULA", "ATOMO COMPLETO", 0, 0, 8, 0},
                                           // no test matches: the previous run's values stay
                                           CasoTarea{"CALCULAR COEFICIENTES", "ATOMO COMPLETO", 0, 0, 0, 0},
                                           CasoTarea{"CALCULAR COEFICIENTES", "ORBITAL 1s", 2, 6, 2, 6},
                                           CasoTarea{"calcular energia", "ORBITAL 1s", 4, 3, 4, 3},
                                           CasoTarea{"DIBUJAR FUNCION ANGULAR THETA", "ORBITAL 1s", 4, 3, 4, 3},
                                           CasoTarea{"CALCULAR ENERGIA", "orbital 1s", 4, 3, 4, 3},
                                           // a matching task with a label that is none of the eleven keeps subcapa
                                           CasoTarea{"CALCULAR ENERGIA", "ORBITAL 1S", 1, 5, 2, 5},
                                           CasoTarea{"CALCULAR ENERGIA", "ORBITAL ", 1, 5, 2, 5}));

// What a run of each code writes: the whole atom's heading and sections, one subshell's
// section, the energy analysis or a drawing. The angular distributions (7, 8) are drawings of
// neither kind, and a run with no code yet (the coefficient run) counts as an energy task.
TEST(ClaseDeTarea, cadaCodigoEscribeLoSuyo) {
    struct Caso {
        std::int16_t codigo;
        bool atomo, subcapa, energia;
    };
    for (const Caso& c : {Caso{0, false, false, true}, Caso{1, true, false, true}, Caso{2, false, true, true},
                          Caso{3, false, true, false}, Caso{4, false, true, false}, Caso{5, true, false, false},
                          Caso{7, false, false, false}, Caso{8, false, false, false}}) {
        SCOPED_TRACE(c.codigo);
        EXPECT_EQ(tarea_de_atomo(c.codigo), c.atomo);
        EXPECT_EQ(tarea_de_subcapa(c.codigo), c.subcapa);
        EXPECT_EQ(tarea_de_energia(c.codigo), c.energia);
    }
}

TEST(EtiquetaSubcapa, fueraDeRangoDaBlancos) {
    EXPECT_EQ(etiqueta_subcapa(1), "1s");
    EXPECT_EQ(etiqueta_subcapa(6), "3d");
    EXPECT_EQ(etiqueta_subcapa(11), "5p");
    EXPECT_EQ(etiqueta_subcapa(0), "  ");
    EXPECT_EQ(etiqueta_subcapa(12), "  ");
}

}  // namespace
}  // namespace quorvex::motor
