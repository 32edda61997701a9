#pragma once
// Consent: what the device knows about the player's privacy-consent situation, which the ad network
// stand-ins hand to the game with their start-up answer. DialogState says whether a consent dialog
// applies to this player: not known yet, it applies (consent rules hold where the player is), or it
// does not apply. Settings ("consent" section): "dialogState": "unknown", "applies" or "doesNotApply"
// (default "doesNotApply"). Main thread only.
#include <string_view>

#include "engine/EngineSystem.h"

namespace sdk::consent {

enum class DialogState { Unknown = 0, Applies = 1, DoesNotApply = 2 };
// "Unknown", "Applies", "DoesNotApply".
std::string_view Name(DialogState state);

class Consent final : public engine::EngineSystem {
public:
    Consent();

    // The current engine instance's (made on first use).
    static Consent& Get();

    DialogState State() const;
    void SetState(DialogState state) { state_ = state; }

private:
    DialogState state_ = DialogState::DoesNotApply;
};

}  // namespace sdk::consent
