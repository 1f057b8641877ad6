/*
 * Hashes fixed inputs and compares each hexadecimal digest with a known one. The helper builds a
 * new hasher for each digest, feeds it the pieces in order and asks for the result last, so no
 * state passes between checks.
 */
#include "sha256.h"

#include <string>

#include <gtest/gtest.h>

namespace quorvex::corredor {
namespace {

std::string huella(const std::string& datos, bool instrucciones, std::size_t trozo) {
    Sha256 h(instrucciones);
    // The last piece is cut to what remains: 64 bytes in pieces of 63 go in as 63 and 1. Empty
    // input never enters the loop.
    for (std::size_t i = 0; i < datos.size(); i += trozo)
        h.agrega(reinterpret_cast<const unsigned char*>(datos.data()) + i, std::min(trozo, datos.size() - i));
    return h.hexadecimal();
}

// Published digests, over the lengths where the padding changes (55, 56, 64 bytes), fed
// whole and in uneven pieces, through the portable rounds and the processor's instructions.
TEST(Sha256, daLasHuellasPublicadas) {
    struct Caso {
        std::string datos;
        const char* esperada;
    };
    const Caso casos[] = {
        {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
         "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        {std::string(55, 'a'), "9f4390f8d30c2dd92ec9f095b65e2b9ae9b0a925a5258e241c9f1e910f734318"},
        {std::string(56, 'a'), "b35439a4ac6f0948b6d6f9e3c6af0f5f590ce20f1bde7090ef7970686ec6738a"},
        {std::string(64, 'a'), "ffe054fe7ae0cb6dc65c3af9b61d5209f439851db43d0ba5997337df154668eb"},
        {std::string(1000000, 'a'), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
    };
    // A piece of 1 << 20 exceeds the longest input, 1000000 bytes, so it feeds whole; 63 and 1000
    // leave pieces straddling the 64-byte blocks.
    for (const Caso& c : casos)
        for (bool instrucciones : {false, true})
            for (std::size_t trozo : {std::size_t{1} << 20, std::size_t{1}, std::size_t{63}, std::size_t{1000}})
                EXPECT_EQ(huella(c.datos, instrucciones, trozo), c.esperada)
                    << c.datos.size() << " bytes, trozo " << trozo << (instrucciones ? ", instrucciones" : "");
}

}  // namespace
}  // namespace quorvex::corredor
