#pragma once
// Vibration: the device's vibration motor. Headless, so calls are recorded for tests and the host.
// Main thread only.
#include <vector>

namespace engine {

class Vibration {
public:
    // One default pulse (recorded with an empty pattern).
    static void Vibrate();
    // Alternating off/on durations in milliseconds, starting with an off time.
    static void Vibrate(std::vector<int> patternMilliseconds);
    // Calls since the engine instance started.
    static int Count();
    static const std::vector<int>& LastPattern();
};

}  // namespace engine
