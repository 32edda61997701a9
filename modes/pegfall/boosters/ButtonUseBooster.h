#pragma once
// ButtonUseBooster: one booster button of the play screen. It shows how many of its booster the player
// owns (the shared preference counts, PrefData: hammer "booster6", upgrade "booster2", re-roll "booster3",
// biggest ball "booster4", each 1 until first changed) and stays locked until the campaign's highest
// playable level reaches `unlockAtCampaignLevel`. Its booster binds itself (isReadyToUse, use).
//
// A press (a routine on this object; a press while one runs is ignored):
//   1. locked: the toast "Unlock at level <n>", nothing else;
//   2. no booster bound: the error "Chưa assign func readyToUse";
//   3. the booster cannot act now (an aim under way, nothing to act on): nothing, nothing spent;
//   4. none owned: time stops, the purchase window opens (PopupBuyBoosterWhilePlayingManager) and the press
//      waits until the player has decided there; time runs again;
//   5. still none owned (the window closed without a purchase): nothing more;
//   6. one is spent (the shell's BoosterFlow, at once in the preferences), the count is shown, the booster
//      acts. Only a cancelled aim gives it back (CancelUse).
// The component sits beside the button, not on it, so the tutorial's highlighted copy of the button is a
// picture and a click, nothing more. Main thread only.
#include <functional>
#include <string>

#include "data/prefs/BoosterType.h"
#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"

namespace engine {
class Button;
class Text;
}  // namespace engine
namespace Nimbo::UI {
class GrayEffectUI;
}

namespace Pegfall {

class ButtonUseBooster final : public engine::Component {
public:
    static constexpr int kDefaultUnlockLevel = 3;

    BoosterType boosterType = BoosterType::Hammer;
    int unlockAtCampaignLevel = kDefaultUnlockLevel;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::SceneObject> unlockedPanel;
    engine::Ref<engine::SceneObject> hasAmountPanel;
    engine::Ref<engine::Text> textAmount;
    engine::Ref<engine::SceneObject> noAmountPanel;
    engine::Ref<engine::SceneObject> lockedPanel;
    engine::Ref<engine::Text> textUnlockLevel;  // "Level <n>" on the locked panel; may be none
    engine::Ref<Nimbo::UI::GrayEffectUI> grayEffect;
    std::function<bool()> isReadyToUse;
    std::function<void()> use;

    engine::Button* Button() const { return button.Get(); }
    int BoosterAmount() const;
    void SetBoosterAmount(int value);

    void UpdateUI();
    void UpdateAmountUI();
    bool IsUnlocked() const;
    // A cancelled aim: the spent booster back, the count shown.
    void CancelUse();
    void Button_OnClick();
    bool IsPressing() const { return pressing_; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& map) override;

private:
    engine::Routine Press();
    engine::Routine Steps();

    bool pressing_ = false;
    bool listening_ = false;
};

}  // namespace Pegfall
