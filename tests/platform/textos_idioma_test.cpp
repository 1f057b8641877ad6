/*
 * Checks how messages are filled in and where their templates come from. An Instalada object puts
 * a search function in force for as long as it lives, and texto asks that function for the
 * template of a key. With no function, or an empty answer, the result is the key in brackets
 * followed by the arguments. That state outlives a single call, so each test ends its objects
 * before the next one relies on the fallback.
 */
#include "textos_idioma.h"

#include <gtest/gtest.h>

#include "fallos_plataforma.h"

namespace quorvex::textos {
namespace {

// An inserted argument is not scanned again, so an argument "%2" stays as it is; a mark without an
// argument becomes empty.
TEST(Rellena, cadaMarcaUnaVezYEnUnaPasada) {
    const struct {
        const char* plantilla;
        std::initializer_list<QString> argumentos;
        const char* texto;
    } casos[] = {
        {"Línea %1: «%2»", {"3", "x"}, "Línea 3: «x»"},
        {"%2 antes que %1", {"a", "b"}, "b antes que a"},
        {"%1 y otra vez %1", {"z"}, "z y otra vez z"},
        {"un argumento con %2 dentro: %1", {"%2", "no"}, "un argumento con no dentro: %2"},
        {"falta %3.", {"a"}, "falta ."},
        {"100% y %0 quedan", {}, "100% y %0 quedan"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(rellena(QString::fromUtf8(c.plantilla), c.argumentos), QString::fromUtf8(c.texto)) << c.plantilla;
}

TEST(Texto, sinBusquedaDaLaClaveYLosArgumentos) {
    EXPECT_EQ(texto(310, {"/a/b", "no existe"}), "[310] /a/b no existe");
    EXPECT_EQ(fallo::noSeLee("/a/b", "motivo"), "[310] /a/b motivo");
}

TEST(Texto, laUltimaInstaladaEnVigorHablaAunqueTerminenEnOtroOrden) {
    auto primera = std::make_unique<Instalada>([](int k) { return QStringLiteral("uno %1 ") + QString::number(k); });
    auto segunda = std::make_unique<Instalada>([](int k) { return k == 311 ? QStringLiteral("dos %1") : QString(); });
    EXPECT_EQ(texto(311, {"x"}), "dos x");
    // The empty answer goes straight to the fallback and not to the first function, which would
    // have given "uno x 312".
    EXPECT_EQ(texto(312, {"x"}), "[312] x");  // a key the running language lacks
    primera.reset();
    EXPECT_EQ(texto(311, {"x"}), "dos x");
    segunda.reset();
    EXPECT_EQ(texto(311, {"x"}), "[311] x");
}

TEST(Texto, unFalloDentroDeLaBusquedaNoVuelveABuscar) {
    int busquedas = 0;
    // The search itself builds a message, which asks for text 310 while a search is running. That
    // inner request must take the fallback, or it would recurse without end.
    Instalada idioma([&](int) {
        ++busquedas;
        return fallo::noSeLee(QStringLiteral("idioma.lng"), QStringLiteral("no existe"));
    });
    EXPECT_EQ(texto(311), "[310] idioma.lng no existe");
    EXPECT_EQ(busquedas, 1);
}

}  // namespace
}  // namespace quorvex::textos
