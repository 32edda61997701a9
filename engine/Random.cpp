#include "engine/Random.h"

#include <optional>
#include <random>

namespace engine {
namespace {

std::mt19937& Generator() {
    static std::optional<std::mt19937> generator;
    if (!generator) generator.emplace(std::random_device{}());
    return *generator;
}

// Uniform in [0, bound) without modulo bias (multiply-and-reject).
uint32_t Below(uint32_t bound) {
    std::mt19937& g = Generator();
    uint64_t product = static_cast<uint64_t>(g()) * bound;
    auto low = static_cast<uint32_t>(product);
    if (low < bound) {
        const uint32_t threshold = (0u - bound) % bound;
        while (low < threshold) {
            product = static_cast<uint64_t>(g()) * bound;
            low = static_cast<uint32_t>(product);
        }
    }
    return static_cast<uint32_t>(product >> 32);
}

}  // namespace

void Random::InitState(uint32_t seed) {
    Generator().seed(seed);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + Below(span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

Vector2 Random::InsideUnitCircle() {
    // Rejection from the square: uniform over the disc, and the same points for the same seed everywhere.
    for (;;) {
        const Vector2 p{Range(-1.0f, 1.0f), Range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y <= 1.0f) return p;
    }
}

float Random::Value() {
    // The top 24 bits: every step exact in a float, 0 and 1 both reachable.
    return static_cast<float>(Generator()() >> 8) / 16777215.0f;
}

}  // namespace engine
