#pragma once
// UseBoosterUI: the booster popup of the merge scene, one of the HUD's queued popups. It offers the
// booster set by SetBoosterType: with one owned, cancel and confirm (confirm takes one); with none, a
// rewarded ad (free after a finished ad) or 500 coins (fewer opens the more-coins popup on top and uses
// nothing). Using the booster applies its effect on the board, then asks the HUD to close the popup.
// While it is open the logical pause holds the board's input; closing clears it, redraws the booster bar
// and brings the banner back. The popup pays and acts only while it is open (not during its fade-out).
// Built from "UI/Layouts/Merge/Booster Popup". Main thread only.
#include "data/prefs/BoosterType.h"
#include "engine/Ref.h"
#include "ui/panel/UIBase.h"

namespace engine {
class Image;
class RectTransform;
class SceneObject;
class Text;
}  // namespace engine

class ButtonBase;
class RewardedAdButton;

class UseBoosterUI final : public UIBase {
public:
    static constexpr const char* kLayout = "UI/Layouts/Merge/Booster Popup";

    engine::Ref<ButtonBase> btnCancel;
    engine::Ref<ButtonBase> btnConfirm;
    engine::Ref<RewardedAdButton> btnWatch;
    engine::Ref<ButtonBase> btnCoin;
    engine::Ref<ButtonBase> btnClose;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtBoosterName;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::SceneObject> normalFrame;
    engine::Ref<engine::SceneObject> adsFrame;
    BoosterType boosterType = BoosterType::DestroyBall;

    static engine::Ref<UseBoosterUI> Build(engine::RectTransform& parent);

    void AddEvent() override;
    void UpdateUI() override;
    void Close() override;

    // Stores the booster and shows its title, name, icon and the frame that fits the owned amount.
    void SetBoosterType(BoosterType type);
    // Pays with one owned booster (the shell's booster flow, shell/flows/BoosterFlow.h).
    void OnConfirm();
    // Pays 500 coins, or opens the more-coins popup when fewer are held.
    void OnConfirmByCoin();
    // The watch button's reward: a rewarded ad watched to its end pays.
    void OnWatched();
    // The effect on the board, then the close request.
    void UseBooster();
};
