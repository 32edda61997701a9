/*
 * Carries a booster from the tap on the bar to its run on the board. The bar turns a tap away
 * while input is locked, the booster is not unlocked or the board offers no target, and otherwise
 * passes the type to the popup. The popup spends one from the stock at once, or opens to offer
 * coins or an ad when the stock is empty; these routes meet in UseBooster, which calls back into
 * the bar and so the board. Counts and unlocks live in PrefData, so the bar has to be refreshed
 * with UpdateUI after they change. The introduction shows a copy of a bar button whose press is
 * forwarded to the real one.
 */
#include "modes/blocks/board/BreakBooster.h"

#include <string>

#include "data/prefs/CoinBalance.h"
#include "data/prefs/PrefData.h"
#include "engine/Log.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/common/Seam.h"
#include "meta/common/GameAds.h"
#include "modes/blocks/board/GamePlayDialog.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/Player.h"
#include "modes/blocks/scene/BreakModeHUD.h"
#include "services/analytics/AnalyticsLogEventLibrary.h"
#include "shell/TimeManager.h"
#include "shell/flows/BoosterFlow.h"
#include "ui/panel/ButtonBase.h"
#include "ui/toast/ToastMultiple.h"

namespace BreakMode {

namespace {

using Models::BreakModeConstant;
using Models::Player;

constexpr float kLockedAlpha = 0.5f;
const engine::Color kLockedTint{0.45f, 0.45f, 0.5f, 1.0f};
constexpr engine::Vector3 kHandOffset{150.0f, 300.0f, 0.0f};
constexpr engine::Vector3 kHandSwing{50.0f, 25.0f, 0.0f};
constexpr float kHandSeconds = 0.5f;
// 100 passes of half a second each: the hand swings for 50 seconds and then rests.
constexpr int kHandLoops = 100;

void Toast(const std::string& text) {
    Nimbo::ToastSystem::ToastMultiple::Show(text);
}

BreakUseBoosterUI* Popup() {
    BreakModeHUD* hud = BreakModeHUD::TryInstance();
    return hud != nullptr ? hud->breakUseBoosterUI.Get() : nullptr;
}

UI::GamePlayDialog* Board() {
    return BreakModeConstant::Get().GamePlayScript.Get();
}

// An empty stock reads "+" instead of 0, as a tap then leads to the popup's offers. Only the alpha
// changes with the lock, so the label keeps its own colour.
void ShowCount(const engine::Ref<engine::Text>& label, int count, bool unlocked) {
    engine::Text* text = label.Get();
    if (text == nullptr) return;
    text->SetText(count <= 0 ? "+" : std::to_string(count));
    engine::Color color = text->GetColor();
    color.a = unlocked ? 1.0f : kLockedAlpha;
    text->SetColor(color);
}

void ShowIcon(const engine::Ref<engine::Image>& icon, bool unlocked) {
    if (engine::Image* image = icon.Get()) image->SetColor(unlocked ? engine::Color::White() : kLockedTint);
}

}  // namespace

// ---- the bar ----

int BreakBoosterController::Count(BoosterType type) {
    // Any type other than Split is treated as the destroy booster, here and in the helpers that
    // follow.
    return type == BoosterType::Split ? PrefData::BoosterSplit() : PrefData::BoosterDestruct();
}

void BreakBoosterController::SetCount(BoosterType type, int count) {
    if (type == BoosterType::Split) {
        PrefData::SetBoosterSplit(count);
    } else {
        PrefData::SetBoosterDestruct(count);
    }
}

bool BreakBoosterController::IsUnlocked(BoosterType type) {
    return type == BoosterType::Split ? PrefData::IsUnlockBoosterSplit() : PrefData::IsUnlockBoosterClear();
}

// Only looks at the model and changes nothing, so it can be asked before payment and again after
// an ad.
bool BreakBoosterController::HasTarget(BoosterType type) {
    return type == BoosterType::Split ? UI::GamePlayDialog::HasSplitTarget() : UI::GamePlayDialog::HasClearTarget();
}

std::string BreakBoosterController::NoTargetText(BoosterType type) {
    return type == BoosterType::Split ? "No long block to split" : "No block to break";
}

void BreakBoosterController::OnStart() {
    if (ButtonBase* b = btnClear.Get())
        b->AddListener(ButtonBase::Action(this, &BreakBoosterController::ButtonBoosterClear_OnClick));
    if (ButtonBase* b = btnSeperate.Get())
        b->AddListener(ButtonBase::Action(this, &BreakBoosterController::ButtonBoosterSeperate_OnClick));
    UpdateUI();
}

void BreakBoosterController::UpdateUI() {
    const bool clear = IsUnlocked(BoosterType::DestroyBall);
    const bool split = IsUnlocked(BoosterType::Split);
    ShowCount(txtClearAmount, Count(BoosterType::DestroyBall), clear);
    ShowCount(txtSeperateAmount, Count(BoosterType::Split), split);
    ShowIcon(imgIconBooster1, clear);
    ShowIcon(imgIconBooster2, split);
}

void BreakBoosterController::ButtonBoosterClear_OnClick() {
    OnClick(BoosterType::DestroyBall);
}

void BreakBoosterController::ButtonBoosterSeperate_OnClick() {
    OnClick(BoosterType::Split);
}

void BreakBoosterController::OnClick(BoosterType type) {
    // Both boosters lock input when they start, so a second tap during a running booster or its
    // settle is dropped silently.
    if (!Player::Get().UserCanMove) return;
    if (!IsUnlocked(type)) {
        Toast("Reach level " + std::to_string(type == BoosterType::Split ? kSplitUnlockLevel : kClearUnlockLevel));
        return;
    }
    // Asked before the popup is involved, because SetBoosterType may take one from the stock
    // straight away.
    if (!HasTarget(type)) {
        Toast(NoTargetText(type));
        return;
    }
    // The introduction is closed afterwards because the press may have come through its
    // highlighted copy of this button, which leaves it open over the board.
    if (BreakUseBoosterUI* popup = Popup()) popup->SetBoosterType(type);
    if (BreakModeHUD* hud = BreakModeHUD::TryInstance())
        if (BreakBoosterIntroduction* intro = hud->boosterIntro.Get(); intro != nullptr && intro->Opening) intro->Close();
}

void BreakBoosterController::UseBoosterClear() {
    if (UI::GamePlayDialog* board = Board()) board->ClearRandomBlock(clearBoosterEffect);
}

void BreakBoosterController::UseBoosterSplit() {
    if (UI::GamePlayDialog* board = Board()) board->SeperateBlock(splitBoosterEffect);
}

// ---- the popup ----

void BreakUseBoosterUI::AddEvent() {
    if (ButtonBase* b = btnClose.Get()) b->AddListener(ButtonBase::Action(this, &BreakUseBoosterUI::Close));
    if (ButtonBase* b = btnWatch.Get()) b->AddListener(ButtonBase::Action(this, &BreakUseBoosterUI::OnWatch));
    if (ButtonBase* b = btnCoin.Get()) b->AddListener(ButtonBase::Action(this, &BreakUseBoosterUI::OnConfirmByCoin));
}

// Does more than store the type: with stock in hand it goes on to use the booster without opening
// the popup. A type other than the two known ones is stored and nothing else happens.
void BreakUseBoosterUI::SetBoosterType(BoosterType type) {
    boosterType = type;
    if (type != BoosterType::Split && type != BoosterType::DestroyBall) return;
    const bool split = type == BoosterType::Split;
    if (engine::Image* image = imgIcon.Get())
        if (const engine::Image* source = (split ? icon2 : icon1).Get()) image->SetSprite(source->GetSprite());
    if (engine::Text* name = txtBoosterName.Get()) name->SetText(split ? "Seperate" : "Triple Break");
    if (engine::Text* title = txtTitle.Get()) title->SetText(split ? "Split all block 4." : "Destroys 3 blocks.\n(Random)");
    // A stock of 2 goes to OnConfirm, which writes 1 and runs the booster; a stock of 0 opens the
    // popup.
    if (BreakBoosterController::Count(type) <= 0) {
        Open();
    } else {
        OnConfirm();
    }
}

// Pauses the time and swaps the collapsible banner for the MRec. Close reverses all of this, so a
// path that leaves the popup without Close would keep the time paused.
void BreakUseBoosterUI::UpdateUI() {
    GameAds& ads = Nimbo::Seam<GameAds>::Get();
    ads.HideAllCollapsibleBanner();
    ads.ShowMRec();
    if (TimeManager* time = TimeManager::Instance()) time->IsPause = true;
}

// Shows the toast itself, so callers simply return on false.
bool BreakUseBoosterUI::CheckTarget() const {
    if (BreakBoosterController::HasTarget(boosterType)) return true;
    Nimbo::ToastSystem::ToastMultiple::Show(BreakBoosterController::NoTargetText(boosterType));
    return false;
}

void BreakUseBoosterUI::OnConfirm() {
    if (!CheckTarget()) return;
    const int count = BreakBoosterController::Count(boosterType);
    if (count <= 0) return;
    // The stock is lowered before the booster runs, so the bar refresh at the end of UseBooster
    // already reads the new count.
    BreakBoosterController::SetCount(boosterType, count - 1);
    UseBooster();
}

void BreakUseBoosterUI::OnConfirmByCoin() {
    // While an ad is pending the coin route is shut, otherwise one opening of the popup could pay
    // for the booster twice.
    if (adPending_ || !CheckTarget()) return;
    if (BoosterFlow::Use(boosterType, BoosterFlow::Way::Coins, kCoinPrice, [this] { UseBooster(); }) ==
        BoosterFlow::Result::NotEnoughCoins)
        BreakModeHUD::OpenMoreCoinIfAny();
}

void BreakUseBoosterUI::OnWatch() {
    if (adPending_ || !CheckTarget()) return;
    // Set before the request, since the ad may answer within the call itself; set afterwards, it
    // would overwrite the reset in the result callback and block both buttons from then on.
    adPending_ = true;
    // The callbacks can outlive the popup, so they hold a handle and check it rather than capture
    // this.
    const engine::Ref<BreakUseBoosterUI> self(this);
    const AdTag tag{"modebreak_booster", boosterType == BoosterType::Split ? "split" : "destruction"};
    BoosterFlow::WatchAdAndUse(
        boosterType, tag,
        [self] {
            // The board may have changed while the ad played: a booster with nothing to do is not used.
            BreakUseBoosterUI* popup = self.Get();
            if (popup != nullptr && BreakBoosterController::HasTarget(popup->boosterType)) popup->UseBooster();
        },
        [self](BoosterFlow::Result) {
            // Cleared for every result, so a failed or cancelled ad leaves the buttons usable
            // again.
            if (BreakUseBoosterUI* popup = self.Get()) popup->adPending_ = false;
        });
}

// The common end of the stock, coin and ad routes. Payment and the target check lie with the
// callers; nothing is checked or charged here.
void BreakUseBoosterUI::UseBooster() {
    BreakBoosterController* bar = BreakBoosterController::TryInstance();
    if (boosterType == BoosterType::Split) {
        if (bar != nullptr) bar->UseBoosterSplit();
        AnalyticsLogEventLibrary::BreakModeUseBooster("split");
    } else if (boosterType == BoosterType::DestroyBall) {
        if (bar != nullptr) bar->UseBoosterClear();
        AnalyticsLogEventLibrary::BreakModeUseBooster("destruction");
    }
    // Open (also while it still fades in: an ad may answer in the frame it was asked for).
    if (Opening) Close();
    // Needed for the stock route, where the popup was never opened and Close, which also refreshes
    // the bar, does not run.
    if (bar != nullptr) bar->UpdateUI();
}

// Serves both the close button and the end of UseBooster. The bar is refreshed here too, so
// leaving without a purchase also shows the current counts.
void BreakUseBoosterUI::Close() {
    UIBase::Close();
    if (TimeManager* time = TimeManager::Instance()) time->IsPause = false;
    if (BreakBoosterController* bar = BreakBoosterController::TryInstance()) bar->UpdateUI();
    GameAds& ads = Nimbo::Seam<GameAds>::Get();
    ads.HideAllMRec();
    ads.ShowCollapsibleBanner();
}

// ---- the introduction ----

void BreakBoosterIntroduction::AddEvent() {
    if (ButtonBase* b = btnClose.Get()) b->AddListener(ButtonBase::Action(this, &BreakBoosterIntroduction::Close));
}

void BreakBoosterIntroduction::UpdateUI() {
    if (BreakBoosterController* bar = BreakBoosterController::TryInstance()) bar->UpdateUI();
    const bool split = boosterType == BoosterType::Split;
    if (engine::Text* name = txtBoosterName.Get()) name->SetText(split ? "Seperate" : "DESTRUCTION");
    if (engine::Text* des = txtBoosterDes.Get()) des->SetText(split ? "Split all block 4." : "Destroys 3 blocks.\n(Random)");
    if (engine::Image* image = imgBoosterIcon.Get())
        if (const engine::Image* source = (split ? booster2Icon : booster1Icon).Get()) image->SetSprite(source->GetSprite());
}

// Puts a copy of the target button into the container and sets the hand swinging beside it. A null
// target or container only hides the earlier copy.
void BreakBoosterIntroduction::SetButtonHighlight(const engine::Ref<engine::SceneObject>& target) {
    if (engine::SceneObject* previous = button.Get()) previous->SetActive(false);
    // Refreshed before the cloning, so the copy shows the current count and lock state.
    if (BreakBoosterController* bar = BreakBoosterController::TryInstance()) bar->UpdateUI();
    const engine::SceneObject* original = target.Get();
    if (original == nullptr || container == nullptr) return;
    // The copy keeps the button's place on the screen; a press on it is a press on the bar's button.
    button = engine::SceneObject::Clone(*original, engine::CloneOptions::Under(container, true));
    engine::SceneObject* copy = button.Get();
    if (copy == nullptr) return;
    // The clone keeps its place in the world, which can leave it with a converted scale and depth;
    // scale is set to one and z to zero in the container's space.
    copy->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    engine::Vector3 at = copy->GetTransform().LocalPosition();
    at.z = 0.0f;
    copy->GetTransform().SetLocalPosition(at);
    if (ButtonBase* pressed = copy->GetComponent<ButtonBase>()) {
        pressed->AddListener(
            [target] {
                // The press runs the bar button's own click event, so it passes through the same
                // checks in OnClick as a direct tap. The target is looked up at the time of the
                // press because it may be gone by then.
                if (engine::SceneObject* bar = target.Get())
                    if (ButtonBase* own = bar->GetComponent<ButtonBase>()) own->onClick.Invoke();
            },
            true);
    }
    if (engine::SceneObject* pointer = hand.Get()) {
        engine::Transform& t = pointer->GetTransform();
        // The old swing is stopped before the hand is placed, or it would go on writing its own
        // positions over the new one.
        handTween_.Kill();
        t.SetLocalPosition(at + kHandOffset);
        // For a button at (0, 0) the hand swings between (150, 300) and (100, 275). It ignores the
        // time scale, so slowed or stopped game time does not freeze it.
        handTween_ = engine::Tweens::LocalMove(t, at + kHandOffset - kHandSwing, kHandSeconds)
                         .SetLoops(kHandLoops, engine::LoopType::Yoyo)
                         .SetIgnoreTimeScale();
        pointer->GetTransform().SetAsLastSibling();
    }
}

}  // namespace BreakMode
