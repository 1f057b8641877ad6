// The one exchange vocabulary seen from both sides: each task of the workbench's menus
// reaches the engines as the task code and subshell their tests give it, the drawing an
// engine then writes is the one the workbench expects, and each plot kind keeps its number
// through the workbench's drawing-data writer and reader.
#include "vocabulario.h"

#include <optional>
#include <string>

#include <QList>

#include <gtest/gtest.h>

#include "datos_dibujo.h"
#include "tareas.h"

namespace quorvex {
namespace {

using namespace intercambio;
using enum TipoDibujo;

TEST(VocabularioTareas, cadaTareaDelMenuLlegaALosMotoresConSuCodigoYSuDibujo) {
    struct Caso {
        Tarea tarea;
        std::int16_t codigo;   // what the engines' tests make of the records; 0: none matches
        std::int16_t subcapa;  // taken from the label: 3d is subshell 6
        std::optional<TipoDibujo> dibujo;
    };
    const Caso casos[] = {
        {Tarea::calcularCompleto, 1, 0, std::nullopt},
        {Tarea::calcularOrbital, 2, 6, std::nullopt},
        {Tarea::dibujarFDRT, 5, 0, distribucionAtomo},
        {Tarea::dibujarFDRO, 4, 6, distribucionOrbital},
        {Tarea::dibujarFOR, 3, 6, funcionRadial},
        // The angular parts: the workbench writes "Dib" itself, no engine test takes them.
        {Tarea::dibujarFDAOT, 0, 0, angularTheta},
        {Tarea::dibujarFDAOP, 0, 0, angularPhi},
    };
    for (const Caso& c : casos) {
        const FilaTarea& f = fila_tarea(c.tarea);
        SCOPED_TRACE(std::string(f.texto));
        EXPECT_TRUE(f.menu);
        EXPECT_EQ(f.dibujo, c.dibujo);
        // Records 6 and 7 as the run driver leaves them: the whole atom it sets itself,
        // otherwise the orbital picker's choice.
        const std::string alcance =
            f.alcance == Alcance::atomoCompleto ? std::string(kAtomoCompleto) : std::string(kOrbital) + "3d";
        std::int16_t codigo = 0, subcapa = 0;
        motor::asignar_codigo_tarea(f.texto.substr(0, 27), std::string_view(alcance).substr(0, 8),
                                    std::string_view(alcance).substr(8, 2), codigo, subcapa);
        EXPECT_EQ(codigo, c.codigo);
        EXPECT_EQ(subcapa, c.subcapa);
        // An engine's drawing carries its task code as the kind.
        if (c.codigo >= 3) {
            EXPECT_EQ(std::optional(static_cast<TipoDibujo>(c.codigo)), c.dibujo);
        }
    }
}

TEST(VocabularioDibujo, cadaTipoConservaSuNumeroAlEscribirYLeer) {
    struct Caso {
        TipoDibujo tipo;
        int numero;  // item 3 of "Dib"
        bool radial, total, subcapa, angular;
    };
    const Caso casos[] = {
        {distribucionTotal, 1, true, true, false, false},
        {distribucionSubcapa, 2, true, false, true, false},
        {funcionRadial, 3, true, false, true, false},
        {distribucionOrbital, 4, true, false, true, false},
        {distribucionAtomo, 5, true, true, false, false},
        {angularTheta, 6, false, false, false, true},
        {angularPhi, 7, false, false, false, true},
        {static_cast<TipoDibujo>(0), 0, false, false, false, false},
        {static_cast<TipoDibujo>(12), 12, false, false, false, true},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        EXPECT_EQ(numero(c.tipo), c.numero);
        EXPECT_EQ(es_radial(c.tipo), c.radial);
        EXPECT_EQ(es_distribucion_total(c.tipo), c.total);
        EXPECT_EQ(lleva_subcapa(c.tipo), c.subcapa);
        EXPECT_EQ(es_angular(c.tipo), c.angular);

        CurvaDibujo curva;
        // An angular drawing's title names the angular part it draws.
        curva.titulo = c.angular ? QStringLiteral("px") : QStringLiteral("t");
        curva.metodo = kMetodoSTO;
        curva.tipo = c.tipo;
        curva.subcapa = 2;
        curva.unidad = "Bohr";
        QByteArray bytes = escribeDatosDib(curva);
        EXPECT_EQ(bytes.split('\n').value(2), QByteArray::number(c.numero) + "\r");
        // An angular drawing is its five header lines; a number that names no kind of the
        // drawing window (1 to 7) is refused at its item.
        if (c.angular) bytes = bytes.left(bytes.indexOf("\"Bohr\"\r\n") + 8);
        CurvaDibujo leida;
        const std::optional<QString> error = leeDatosDib(bytes, leida);
        if (c.numero < 1 || c.numero > 7) {
            EXPECT_TRUE(error);
            continue;
        }
        ASSERT_FALSE(error) << error->toStdString();
        EXPECT_EQ(leida.tipo, c.tipo);
    }
}

}  // namespace
}  // namespace quorvex
