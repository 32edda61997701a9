/*
 * Counts each pulse and reports it with its options to the call observer; the counter belongs to
 * the engine instance.
 */
#include "sdk/haptics/Haptics.h"

#include "engine/Engine.h"
#include "sdk/core/Calls.h"

namespace sdk::haptics {

// A value outside the enum, such as one made by a cast, gives "Unknown".
std::string_view Name(HapticKind kind) {
    return kind == HapticKind::Selection ? "Selection" : "Unknown";
}

Haptics& Haptics::Get() {
    return engine::Engine::Instance().GetSystem<Haptics>();
}

void Haptics::Play(HapticKind kind, const HapticOptions& options) {
    ++pulses_;
    Calls::Report("haptics", "Play",
                  {{"kind", Name(kind)},
                   {"allowFallback", options.allowFallback},
                   {"rumble", options.rumble},
                   {"controller", options.controller}});
}

}  // namespace sdk::haptics
