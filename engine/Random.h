#pragma once
// Random: the engine's one shared generator of uniform numbers (shuffles, weighted picks, spawn choices).
//
// The sequence is fixed by the seed: InitState(s) restarts it, so a test that seeds before it draws sees
// the same numbers on every run and every machine (Mersenne twister, with range mappings written here
// rather than the standard library's, whose distributions differ between implementations). Until the
// first InitState the generator is seeded from the system's entropy source. Main thread only.
#include <cstdint>

#include "engine/math/Vector2.h"

namespace engine {

class Random {
public:
    Random() = delete;

    static void InitState(uint32_t seed);

    // A whole number in [minInclusive, maxExclusive), every value equally likely; minInclusive when the
    // range is empty (maxExclusive <= minInclusive).
    static int Range(int minInclusive, int maxExclusive);
    // A float in [minInclusive, maxInclusive], both ends reachable (a step of 1/16777215 of the range).
    static float Range(float minInclusive, float maxInclusive);
    // A float in [0, 1], both ends reachable.
    static float Value();
    // A point of the unit disc (length at most 1), every area equally likely: bursts and scatters of
    // effects around a point.
    static Vector2 InsideUnitCircle();
};

}  // namespace engine
