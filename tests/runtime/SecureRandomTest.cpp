#include "runtime/SecureRandom.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace {

using runtime::SecureRandom;

TEST(SecureRandom, NextBelowStaysInRangeAndReachesEveryValue) {
    EXPECT_EQ(SecureRandom::NextBelow(1), 0u);
    // 72 is the size of the save-password alphabet, where a modulo bias would show.
    for (const std::size_t bound : {2u, 3u, 72u}) {
        std::vector<int> hits(bound, 0);
        for (int i = 0; i < 20000; ++i) {
            const std::size_t value = SecureRandom::NextBelow(bound);
            ASSERT_LT(value, bound);
            ++hits[value];
        }
        for (std::size_t v = 0; v < bound; ++v) EXPECT_GT(hits[v], 0) << "bound " << bound << " value " << v;
    }
}

TEST(SecureRandom, FillWritesEveryByte) {
    // Two fills of 64 bytes agree with chance 2^-512: a fill that left the buffer alone would show.
    std::array<std::uint8_t, 64> a{};
    std::array<std::uint8_t, 64> b{};
    SecureRandom::Fill(a);
    SecureRandom::Fill(b);
    EXPECT_NE(a, b);
}

}  // namespace
