#pragma once
// RewardInGameUI: the coin gift offered once for each thousand points of a game, a queued popup of the
// HUD. Opening: both claim buttons hidden, the banner hidden and the medium-rectangle ad shown; the
// double claim appears after 0.8 s and the plain claim 1.5 s later (game time). The plain claim blocks
// UI input, pays 50 coins, asks to close (the next queued popup opens at once), frees input 0.5 s of
// game time later and asks for an interstitial; the double claim, after a finished rewarded ad, pays 100
// and closes without an interstitial. Closing empties the score bar's bonus fill. Built from
// "UI/Layouts/Merge/Reward Ingame Popup". Main thread only.
#include "modes/merge/hud/HUD.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "ui/panel/UIBase.h"

namespace engine {
class RectTransform;
}

class ButtonBase;
class RewardedAdButton;

class RewardInGameUI final : public UIBase, public BackKeyHandler {
public:
    static constexpr const char* kLayout = "UI/Layouts/Merge/Reward Ingame Popup";
    static constexpr int kCoins = 50;
    static constexpr int kDoubleCoins = 100;
    static constexpr float kDoubleClaimDelaySeconds = 0.8f;
    static constexpr float kClaimDelaySeconds = 1.5f;
    static constexpr float kInputBackSeconds = 0.5f;

    engine::Ref<ButtonBase> btnClaim;
    engine::Ref<RewardedAdButton> btnClaimX2;

    static engine::Ref<RewardInGameUI> Build(engine::RectTransform& parent);

    void AddEvent() override;
    void UpdateUI() override;
    void Close() override;
    // The gift has no close button: the back key leaves it open.
    void OnBackKey() override {}

    void ButtonClaim_OnClick();
    void ButtonClaimX2_OnClick();

private:
    engine::Routine OpeningTimeline();
    engine::Routine Claim();
};
