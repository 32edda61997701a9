#pragma once
// The block-puzzle boosters: "clear" (three random plain blocks removed; the shared count "booster1",
// BoosterType::DestroyBall) and "split" (every plain block of length 4, else of length 3, cut into single
// cells; "booster7", BoosterType::Split). Both counts are shared with the merge game and the shop.
//
//   BreakBoosterController   the bar under the board (a scene singleton): a button, icon and count per
//                            booster; a locked booster answers "Reach level 3" / "Reach level 5"; a booster
//                            with nothing to act on answers with a toast and takes nothing; an owned one is
//                            used at once, none owned opens the popup
//   BreakUseBoosterUI        the popup: a rewarded ad (used, the count unchanged) or 500 coins; too few
//                            coins open the more-coins window
//   BreakBoosterIntroduction the one-time introduction when a booster unlocks (levels 3 and 5), with a
//                            copy of the bar's button under a pointing hand
//
// Every press is ignored while the player may not move (a turn, a timeline, a full board). The timelines
// themselves are the board's (GamePlayDialog::ClearRandomBlock, SeperateBlock). Main thread only.
#include <string>

#include "data/prefs/BoosterType.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/tween/TweenHandle.h"
#include "framework/qv/SingletonBind.h"
#include "ui/panel/UIBase.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class ButtonBase;

namespace BreakMode {

class BreakBoosterController final : public Qv::SingletonBind<BreakBoosterController> {
public:
    static constexpr int kClearUnlockLevel = 3;
    static constexpr int kSplitUnlockLevel = 5;

    engine::Ref<ButtonBase> btnClear;
    engine::Ref<ButtonBase> btnSeperate;
    engine::Ref<engine::Image> imgIconBooster1;
    engine::Ref<engine::Image> imgIconBooster2;
    engine::Ref<engine::Text> txtClearAmount;
    engine::Ref<engine::Text> txtSeperateAmount;
    engine::Ref<engine::SceneObject> clearBoosterEffect;
    engine::Ref<engine::SceneObject> splitBoosterEffect;

    // The owned count of the clear or split booster, and its change (the properties of each).
    static int Count(BoosterType type);
    static void SetCount(BoosterType type, int count);
    static bool IsUnlocked(BoosterType type);
    // Whether the booster would act on the board now (else a toast answers and nothing is taken).
    static bool HasTarget(BoosterType type);
    static std::string NoTargetText(BoosterType type);

    void UpdateUI();
    void ButtonBoosterClear_OnClick();
    void ButtonBoosterSeperate_OnClick();
    void UseBoosterClear();
    void UseBoosterSplit();

protected:
    void OnStart() override;

private:
    void OnClick(BoosterType type);
};

class BreakUseBoosterUI final : public UIBase {
public:
    static constexpr int kCoinPrice = 500;

    engine::Ref<ButtonBase> btnWatch;
    engine::Ref<ButtonBase> btnCoin;
    engine::Ref<ButtonBase> btnClose;
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtBoosterName;
    engine::Ref<engine::Image> imgIcon;
    engine::Ref<engine::Image> icon1;  // the clear booster's picture
    engine::Ref<engine::Image> icon2;  // the split booster's picture
    BoosterType boosterType = BoosterType::DestroyBall;

    void SetBoosterType(BoosterType type);
    void OnConfirm();
    void OnConfirmByCoin();
    void OnWatch();
    void UseBooster();
    bool IsOpen() const { return Opening; }

    void AddEvent() override;
    void Close() override;
    void UpdateUI() override;

private:
    // False, with the toast, when the booster has nothing to act on now.
    bool CheckTarget() const;

    bool adPending_ = false;
};

class BreakBoosterIntroduction final : public UIBase {
public:
    engine::Ref<engine::Text> txtBoosterName;
    engine::Ref<engine::Text> txtBoosterDes;
    engine::Ref<engine::Image> imgBoosterIcon;
    engine::Ref<ButtonBase> btnClose;
    engine::Ref<engine::SceneObject> hand;
    engine::Ref<engine::Image> booster1Icon;
    engine::Ref<engine::Image> booster2Icon;
    engine::Ref<engine::SceneObject> container;
    BoosterType boosterType = BoosterType::DestroyBall;
    engine::Ref<engine::SceneObject> button;  // the current copy of the bar's button

    void SetBooster(BoosterType type) { boosterType = type; }
    void SetButtonHighlight(const engine::Ref<engine::SceneObject>& target);

    void AddEvent() override;
    void UpdateUI() override;

private:
    engine::TweenHandle handTween_;
};

}  // namespace BreakMode
