// Storage of large tables: tables on either side of the size at which the large-page
// allocation takes over, grown and shrunk across it, keep every value, and the large ones
// start on a large-page boundary.
#include <algorithm>
#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "memoria_grande.h"

namespace quorvex::motor {
namespace {

TEST(AsignadorGrande, conservaLosValoresAlCruzarElUmbral) {
    constexpr std::size_t kUmbral = detalle::kMinGrande / sizeof(double);
    std::vector<double, AsignadorGrande<double>> v;
    for (const std::size_t n : {std::size_t{10}, kUmbral - 1, kUmbral, 3 * kUmbral + 7, kUmbral / 2, std::size_t{0}}) {
        SCOPED_TRACE(n);
        const std::size_t antes = v.size();
        v.resize(n);
        for (std::size_t i = 0; i < std::min(antes, n); ++i) ASSERT_EQ(v[i], static_cast<double>(i)) << i;
        for (std::size_t i = 0; i < n; ++i) v[i] = static_cast<double>(i);
        v.shrink_to_fit();
        for (std::size_t i = 0; i < n; ++i) ASSERT_EQ(v[i], static_cast<double>(i)) << i;
        if (n * sizeof(double) >= detalle::kMinGrande) {
            EXPECT_EQ(reinterpret_cast<std::uintptr_t>(v.data()) % detalle::kPaginaGrande, 0u);
        }
    }
}

}  // namespace
}  // namespace quorvex::motor
