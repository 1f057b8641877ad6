#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// SHA-256 of a byte stream, fed in pieces of any length.
namespace quorvex::corredor {

class Sha256 {
public:
    // `instrucciones`: use the processor's SHA instructions where it has them (tests turn
    // it off to check the portable rounds on any machine).
    explicit Sha256(bool instrucciones = true);
    void agrega(const unsigned char* datos, std::size_t longitud);
    // The digest as 64 lower-case hexadecimal digits; the object is spent afterwards.
    std::string hexadecimal();

private:
    void bloques(const unsigned char* datos, std::size_t cuantos);

    std::array<std::uint32_t, 8> m_estado;
    std::array<unsigned char, 64> m_pendiente{};
    std::size_t m_enPendiente = 0;
    std::uint64_t m_total = 0;
    bool m_instrucciones;
};

}  // namespace quorvex::corredor
