/*
 * Checks the conversion between Windows-1252 bytes and UTF-16 text in both directions. Decoding
 * gives one code unit per byte and encoding gives the bytes back with a count of the characters it
 * had to replace. The parameterised test pins single bytes to their code points, and the other
 * tests cover the whole byte range and text that the code page cannot hold.
 */
#include "windows1252.h"

#include <gtest/gtest.h>

namespace quorvex {
namespace {

struct CasoByte {
    unsigned char byte;
    char16_t codigo;
};

class Windows1252Byte : public ::testing::TestWithParam<CasoByte> {};

TEST_P(Windows1252Byte, decodificaYVuelveAlMismoByte) {
    const auto& c = GetParam();
    const char byte = static_cast<char>(c.byte);
    const QString texto = decodificaWindows1252(QByteArrayView(&byte, 1));
    // Stops here on an empty result, since the next line reads the first character.
    ASSERT_EQ(texto.size(), 1);
    EXPECT_EQ(texto[0].unicode(), c.codigo);
    const TextoCodificado vuelta = codificaWindows1252(texto);
    EXPECT_EQ(vuelta.bytes, QByteArray(1, byte));
    EXPECT_EQ(vuelta.reemplazos, 0);
}

// Bytes 80 to 9F are listed in full because there the page departs from Latin-1: 80 is the euro
// sign, U+20AC. The five unassigned ones (81, 8D, 8F, 90, 9D) map to the control code of the same
// number, so they survive the round trip too. The last row samples bytes whose code point equals
// the byte, such as F1 for U+00F1.
INSTANTIATE_TEST_SUITE_P(
    Tramo80A9FYLatinos, Windows1252Byte,
    ::testing::Values(CasoByte{0x80, 0x20AC}, CasoByte{0x81, 0x0081}, CasoByte{0x82, 0x201A}, CasoByte{0x83, 0x0192},
                      CasoByte{0x84, 0x201E}, CasoByte{0x85, 0x2026}, CasoByte{0x86, 0x2020}, CasoByte{0x87, 0x2021},
                      CasoByte{0x88, 0x02C6}, CasoByte{0x89, 0x2030}, CasoByte{0x8A, 0x0160}, CasoByte{0x8B, 0x2039},
                      CasoByte{0x8C, 0x0152}, CasoByte{0x8D, 0x008D}, CasoByte{0x8E, 0x017D}, CasoByte{0x8F, 0x008F},
                      CasoByte{0x90, 0x0090}, CasoByte{0x91, 0x2018}, CasoByte{0x92, 0x2019}, CasoByte{0x93, 0x201C},
                      CasoByte{0x94, 0x201D}, CasoByte{0x95, 0x2022}, CasoByte{0x96, 0x2013}, CasoByte{0x97, 0x2014},
                      CasoByte{0x98, 0x02DC}, CasoByte{0x99, 0x2122}, CasoByte{0x9A, 0x0161}, CasoByte{0x9B, 0x203A},
                      CasoByte{0x9C, 0x0153}, CasoByte{0x9D, 0x009D}, CasoByte{0x9E, 0x017E}, CasoByte{0x9F, 0x0178},
                      CasoByte{0x41, u'A'}, CasoByte{0xA1, u'¡'}, CasoByte{0xB2, u'²'}, CasoByte{0xC1, u'Á'},
                      CasoByte{0xD1, u'Ñ'}, CasoByte{0xF1, u'ñ'}, CasoByte{0xF3, u'ó'}, CasoByte{0xFF, u'ÿ'}));

TEST(Windows1252, losDoscientosCincuentaYSeisBytesSobrevivenIdaYVuelta) {
    QByteArray todos;
    // The counter is an int because an unsigned char would wrap to 0 before reaching 256.
    for (int b = 0; b < 256; ++b) todos.append(static_cast<char>(b));
    const QString texto = decodificaWindows1252(todos);
    EXPECT_EQ(texto.size(), 256);
    const TextoCodificado vuelta = codificaWindows1252(texto);
    EXPECT_EQ(vuelta.bytes, todos);
    EXPECT_EQ(vuelta.reemplazos, 0);
}

TEST(Windows1252, codificaTextoConAcentosYSustituyeLoQueNoTiene) {
    // The expected bytes are given in hex so that they do not depend on the encoding of this
    // source: F1 is the ñ.
    EXPECT_EQ(codificaWindows1252(u"Español").bytes, QByteArray::fromHex("45737061F16F6C"));

    const TextoCodificado omegaEuro = codificaWindows1252(u"Ω€");
    // The omega becomes a question mark (3F) and counts as a replacement; the euro sign has its
    // own byte, 80.
    EXPECT_EQ(omegaEuro.bytes, QByteArray("\x3F\x80", 2));
    EXPECT_EQ(omegaEuro.reemplazos, 1);

    // A character outside the 16-bit range is one replacement, not two.
    const TextoCodificado emoji =
        codificaWindows1252(QString::fromUtf8("a\xF0\x9F\x98\x80"
                                              "b"));
    // The literal above is split before the b because a hex escape takes every hex digit that
    // follows, and b is one.
    EXPECT_EQ(emoji.bytes, QByteArray("a?b"));
    EXPECT_EQ(emoji.reemplazos, 1);
}

}  // namespace
}  // namespace quorvex
