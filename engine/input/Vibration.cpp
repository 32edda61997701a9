/*
 * Records vibration calls in the shared InputSystem: each call raises the count and replaces the
 * last pattern, so only the newest pattern can be read back.
 */
#include "engine/input/Vibration.h"

#include "engine/input/detail/InputSystem.h"

namespace engine {

void Vibration::Vibrate() {
    Vibrate({});
}

void Vibration::Vibrate(std::vector<int> patternMilliseconds) {
    auto& s = detail::InputSystem::Get();
    ++s.vibrationCount;
    s.lastVibrationPattern = std::move(patternMilliseconds);
}

int Vibration::Count() {
    return detail::InputSystem::Get().vibrationCount;
}

const std::vector<int>& Vibration::LastPattern() {
    return detail::InputSystem::Get().lastVibrationPattern;
}

}  // namespace engine
