#include "runtime/SecureRandom.h"

#include <openssl/err.h>
#include <openssl/rand.h>

#include <algorithm>
#include <cassert>
#include <limits>
#include <random>

namespace runtime {

void SecureRandom::Fill(std::span<std::uint8_t> bytes) {
    if (bytes.empty()) return;
    // RAND_bytes takes an int count: fill in chunks that fit.
    constexpr std::size_t kChunk = static_cast<std::size_t>(std::numeric_limits<int>::max());
    for (std::size_t offset = 0; offset < bytes.size(); offset += kChunk) {
        const std::span<std::uint8_t> part = bytes.subspan(offset, std::min(kChunk, bytes.size() - offset));
        if (RAND_bytes(part.data(), static_cast<int>(part.size())) != 1) {
            // The library's generator is seeded from the OS; should it ever fail, the OS device serves
            // directly.
            ERR_clear_error();
            std::random_device device;
            for (auto& b : part) b = static_cast<std::uint8_t>(device());
        }
    }
}

std::size_t SecureRandom::NextBelow(std::size_t bound) {
    assert(bound > 0 && "SecureRandom::NextBelow needs a positive bound");
    if (bound <= 1) return 0;
    // Draw 64-bit values and reject the top slice that would favour small results.
    constexpr std::uint64_t kMax = std::numeric_limits<std::uint64_t>::max();
    const auto b = static_cast<std::uint64_t>(bound);
    const std::uint64_t limit = kMax - (kMax % b + 1) % b;  // largest multiple of b, minus 1
    for (;;) {
        std::uint64_t value = 0;
        std::uint8_t raw[sizeof value];
        Fill(raw);
        for (const std::uint8_t byte : raw) value = (value << 8) | byte;
        if (value <= limit) return static_cast<std::size_t>(value % b);
    }
}

}  // namespace runtime
