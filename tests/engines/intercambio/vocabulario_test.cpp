// The one exchange vocabulary seen from both sides: each task of the workbench's menus
// reaches the engines as the task code and subshell their tests give it, the drawing an
// engine then writes is the one the workbench expects, and each plot kind keeps its number
// through the workbench's drawing-data writer and reader.
#include "vocabulario.h"

#include <algorithm>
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

// A set added to the table takes the next free code at the end of the predefined rows, so
// every code a document already holds keeps its row; a table that would give an old code
// another set (the user's list moved up to make room, a reused or skipped code, a set after
// the user's list) does not pass the table's check.
TEST(VocabularioBases, unConjuntoNuevoNoCambiaElSignificadoDeLosCodigos) {
    constexpr std::int16_t libre = kCodigoBaseMaximo + 1;
    const FilaBase nueva{static_cast<TipoBase>(libre), 500, "HFNUEV", true, false, true, "nueva"};
    const FilaBase usuario = *fila_base(codigo(TipoBase::usuario));
    const auto con = [&](std::array<FilaBase, 2> cola, std::int16_t codigo_nueva = kCodigoBaseMaximo + 1) {
        for (FilaBase& f : cola)
            if (f.nombre == "nueva") f.tipo = static_cast<TipoBase>(codigo_nueva);
        std::array<FilaBase, kTiposBase.size() + 1> t{};
        std::copy(kTiposBase.begin(), kTiposBase.end() - 1, t.begin());
        std::copy(cola.begin(), cola.end(), t.end() - 2);
        return t;
    };
    const auto ampliada = con({nueva, usuario});
    ASSERT_TRUE(tabla_bases_coherente(ampliada));
    for (const FilaBase& f : kTiposBase) {
        const FilaBase* g = fila_base(codigo(f.tipo), ampliada);
        ASSERT_NE(g, nullptr);
        EXPECT_EQ(g->clave_caption, f.clave_caption);
        EXPECT_EQ(g->nombre_dib, f.nombre_dib);
        EXPECT_EQ(g->predefinida, f.predefinida);
    }
    EXPECT_EQ(codigo(ampliada.back().tipo), 4);

    FilaBase usuario5 = usuario;
    usuario5.tipo = static_cast<TipoBase>(libre);
    EXPECT_FALSE(tabla_bases_coherente(con({nueva, usuario5}, 4))) << "the user's list moved up";
    EXPECT_FALSE(tabla_bases_coherente(con({nueva, usuario}, 3))) << "a code reused";
    EXPECT_FALSE(tabla_bases_coherente(con({nueva, usuario}, libre + 1))) << "a code skipped";
    EXPECT_FALSE(tabla_bases_coherente(con({usuario, nueva}))) << "a set after the user's list";
}

}  // namespace
}  // namespace quorvex
