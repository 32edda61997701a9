#pragma once
// Haptics: the device's haptic pulses. Only the "selection" kind is used: a light tick, with no
// fallback to a plain vibration, no controller rumble, on the default controller. Each pulse is
// reported to the call observer ("haptics", "Play") and counted. Main thread only.
#include <cstdint>
#include <string_view>

#include "engine/EngineSystem.h"

namespace sdk::haptics {

// The kinds of pulse the game plays.
enum class HapticKind { Selection };
std::string_view Name(HapticKind kind);

struct HapticOptions {
    bool allowFallback = false;  // a plain vibration where the device has no haptics
    bool rumble = false;         // also rumble a game controller
    int controller = -1;         // -1: the default controller
};

class Haptics final : public engine::EngineSystem {
public:
    // The current engine instance's (made on first use).
    static Haptics& Get();

    void Play(HapticKind kind, const HapticOptions& options = {});
    // Pulses played since the engine instance started.
    int64_t PulseCount() const { return pulses_; }

private:
    int64_t pulses_ = 0;
};

}  // namespace sdk::haptics
