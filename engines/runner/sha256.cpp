/*
 * Computes SHA-256 incrementally: input of any length is cut into 64-byte blocks, and each block
 * is folded into eight 32-bit state words. Whole blocks are hashed straight from the caller's
 * memory, while a remainder under 64 bytes waits in a buffer for the next piece. Two block
 * routines give the same state, one in plain C++ and one using x86 SHA instructions, chosen at
 * each call by the constructor's flag and a CPU check. Producing the digest feeds the padding
 * through the same path and so alters the state; it must come last, and once.
 */
#include "sha256.h"

#include <algorithm>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <cpuid.h>
#include <immintrin.h>
#define QUORVEX_SHA_X86 1
#endif

namespace quorvex::corredor {

namespace {

// Both block routines read this table; the SHA one loads four consecutive entries at a time, so
// order and contiguity matter.
constexpr std::array<std::uint32_t, 64> kK = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

// n must stay within 1 to 31, since n = 0 would shift a 32-bit value by 32, which is undefined.
constexpr std::uint32_t rota(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

void bloques_portables(std::array<std::uint32_t, 8>& h, const unsigned char* datos, std::size_t cuantos) {
    for (; cuantos > 0; --cuantos, datos += 64) {
        std::uint32_t w[64];
        // The message words are big-endian, so they are assembled byte by byte, whatever the
        // host's byte order.
        for (int i = 0; i < 16; ++i)
            w[i] = std::uint32_t{datos[4 * i]} << 24 | std::uint32_t{datos[4 * i + 1]} << 16 |
                   std::uint32_t{datos[4 * i + 2]} << 8 | std::uint32_t{datos[4 * i + 3]};
        // Each further word depends on earlier ones, e.g. w[16] = w[0] + s0(w[1]) + w[9] +
        // s1(w[14]), with sums wrapping modulo 2^32.
        for (int i = 16; i < 64; ++i) {
            const std::uint32_t s0 = rota(w[i - 15], 7) ^ rota(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const std::uint32_t s1 = rota(w[i - 2], 17) ^ rota(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
        for (int i = 0; i < 64; ++i) {
            const std::uint32_t t1 = k + (rota(e, 6) ^ rota(e, 11) ^ rota(e, 25)) + ((e & f) ^ (~e & g)) + kK[i] + w[i];
            const std::uint32_t t2 = (rota(a, 2) ^ rota(a, 13) ^ rota(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            // The variables shift from the last to the first, so each takes its neighbour's old
            // value; e must read d before d is overwritten.
            k = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        h[0] += a;
        h[1] += b;
        h[2] += c;
        h[3] += d;
        h[4] += e;
        h[5] += f;
        h[6] += g;
        h[7] += k;
    }
}

#ifdef QUORVEX_SHA_X86
// The same rounds through the processor's SHA instructions, where it has them: the runner
// hashes a whole engine library before every run, and this is several times faster.
__attribute__((target("sha,sse4.1"))) void bloques_sha(std::array<std::uint32_t, 8>& h, const unsigned char* datos,
                                                       std::size_t cuantos) {
    // Reverses the bytes inside each 32-bit lane, giving the big-endian reading that the portable
    // routine does with shifts.
    const __m128i orden = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    __m128i t = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&h[0]));
    __m128i estado1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&h[4]));
    t = _mm_shuffle_epi32(t, 0xB1);                    // CDAB
    estado1 = _mm_shuffle_epi32(estado1, 0x1B);        // EFGH
    __m128i estado0 = _mm_alignr_epi8(t, estado1, 8);  // ABEF
    estado1 = _mm_blend_epi16(estado1, t, 0xF0);       // CDGH

    for (; cuantos > 0; --cuantos, datos += 64) {
        // Kept because the block's result is added to the state it started from, like the h[i] +=
        // lines of the portable routine.
        const __m128i guarda0 = estado0;
        const __m128i guarda1 = estado1;
        __m128i m[4];
        for (int i = 0; i < 4; ++i)
            m[i] = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(datos + 16 * i)), orden);
        for (int r = 0; r < 16; ++r) {
            // m is a ring of the last sixteen schedule words. For r = 5, actual still holds
            // w[4..7] and becomes w[20..23]; previa is w[16..19], antes is w[12..15], and the
            // alignr picks w[13..16], the w[i-7] terms.
            __m128i& actual = m[r % 4];
            if (r >= 4) {
                // w[4r..4r+3] from the four words before: sha256msg1, the add of w[i-7], sha256msg2.
                const __m128i previa = m[(r + 3) % 4];
                const __m128i antes = m[(r + 2) % 4];
                actual = _mm_sha256msg1_epu32(actual, m[(r + 1) % 4]);
                actual = _mm_add_epi32(actual, _mm_alignr_epi8(previa, antes, 4));
                actual = _mm_sha256msg2_epu32(actual, previa);
            }
            __m128i msg = _mm_add_epi32(actual, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&kK[4 * r])));
            // Each rnds2 does two rounds with the low two words of msg, hence the shuffle before
            // the second. The old ABEF serves as the next CDGH, so the two registers swap roles
            // and are back in place after four rounds.
            estado1 = _mm_sha256rnds2_epu32(estado1, estado0, msg);
            msg = _mm_shuffle_epi32(msg, 0x0E);
            estado0 = _mm_sha256rnds2_epu32(estado0, estado1, msg);
        }
        estado0 = _mm_add_epi32(estado0, guarda0);
        estado1 = _mm_add_epi32(estado1, guarda1);
    }

    t = _mm_shuffle_epi32(estado0, 0x1B);         // FEBA
    estado1 = _mm_shuffle_epi32(estado1, 0xB1);   // DCHG
    estado0 = _mm_blend_epi16(t, estado1, 0xF0);  // DCBA
    estado1 = _mm_alignr_epi8(estado1, t, 8);     // ABEF
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&h[0]), estado0);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&h[4]), estado1);
}

// Asked of the processor itself (CPUID leaf 1, ECX bit 19: SSE4.1; leaf 7, EBX bit 29: SHA),
// which every compiler that builds this file understands.
bool con_instrucciones_sha() {
    // A static local, so CPUID is queried once and the answer reused.
    static const bool tiene = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (__get_cpuid(1, &a, &b, &c, &d) == 0 || (c & (1u << 19)) == 0) return false;
        if (__get_cpuid_count(7, 0, &a, &b, &c, &d) == 0) return false;
        return (b & (1u << 29)) != 0;
    }();
    return tiene;
}
#endif

}  // namespace

Sha256::Sha256(bool instrucciones)
    : m_estado{0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19},
      m_instrucciones(instrucciones) {}

void Sha256::bloques(const unsigned char* datos, std::size_t cuantos) {
#ifdef QUORVEX_SHA_X86
    // The flag only permits the instructions; without processor support the portable rounds still
    // run.
    if (m_instrucciones && con_instrucciones_sha()) return bloques_sha(m_estado, datos, cuantos);
#endif
    bloques_portables(m_estado, datos, cuantos);
}

void Sha256::agrega(const unsigned char* datos, std::size_t longitud) {
    m_total += longitud;
    if (m_enPendiente > 0) {
        const std::size_t toma = std::min(longitud, m_pendiente.size() - m_enPendiente);
        std::memcpy(m_pendiente.data() + m_enPendiente, datos, toma);
        m_enPendiente += toma;
        datos += toma;
        longitud -= toma;
        // The piece was used up without completing the block; going on would reset m_enPendiente
        // and lose the buffered bytes.
        if (m_enPendiente < m_pendiente.size()) return;
        bloques(m_pendiente.data(), 1);
        m_enPendiente = 0;
    }
    // With 130 bytes left, two blocks are hashed in place and 2 bytes go to the buffer.
    bloques(datos, longitud / 64);
    datos += longitud / 64 * 64;
    longitud %= 64;
    std::memcpy(m_pendiente.data(), datos, longitud);
    m_enPendiente = longitud;
}

std::string Sha256::hexadecimal() {
    // Taken before the padding is added, because agrega also counts those bytes in m_total.
    const std::uint64_t bits = m_total * 8;
    // 72 bytes is the worst case: with 56 pending, ceros is 64 and the length takes 8 more.
    unsigned char relleno[72] = {0x80};
    // Offset of the length field, counting the 0x80 byte, so that the data ends on a block
    // boundary. With 3 bytes pending it is 53, and 3 + 53 + 8 = 64; with 60 pending the length no
    // longer fits, so it is 60 and the padding runs into a second block, 128 in all.
    const std::size_t ceros = (m_enPendiente < 56 ? 56 : 120) - m_enPendiente;
    for (int i = 0; i < 8; ++i)
        relleno[ceros + static_cast<std::size_t>(i)] = static_cast<unsigned char>(bits >> (56 - 8 * i));
    agrega(relleno, ceros + 8);
    static constexpr char kDigitos[] = "0123456789abcdef";
    std::string texto;
    for (std::uint32_t palabra : m_estado)
        for (int desplazamiento = 28; desplazamiento >= 0; desplazamiento -= 4)
            texto.push_back(kDigitos[(palabra >> desplazamiento) & 0xF]);
    return texto;
}

}  // namespace quorvex::corredor
