#include "modes/blocks/scene/BreakModeHUD.h"

#include <algorithm>

#include "data/prefs/PrefData.h"
#include "engine/input/Input.h"
#include "framework/common/Seam.h"
#include "meta/common/GameAds.h"
#include "meta/money/PopupMoreCoinEmbedManager.h"
#include "meta/shop/CurrencyInfo.h"
#include "modes/blocks/board/GamePlayDialog.h"
#include "modes/blocks/effects/MascotController.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "ui/panel/ButtonBase.h"

namespace BreakMode {

namespace {

constexpr int kUnlockGift = 2;

}  // namespace

void BreakModeHUD::RestartGame() {
    MascotController::Request(MascotAnimState::Idle);
}

void BreakModeHUD::OnHome() {
    if (UI::GamePlayDialog* board = Models::BreakModeConstant::Get().GamePlayScript.Get()) (void)board->GoHome();
}

void BreakModeHUD::OpenMoreCoin() {
    (void)Shared::PopupMoreCoinEmbedManager::SimpleStaticOpen();
}

void BreakModeHUD::OpenMoreCoinIfAny() {
    if (BreakModeHUD* hud = TryInstance()) hud->OpenMoreCoin();
}

void BreakModeHUD::ShowIntroductionBoosterClear() {
    PrefData::SetIsUnlockBoosterClear(true);
    PrefData::SetBoosterDestruct(PrefData::BoosterDestruct() + kUnlockGift);
    const BreakBoosterController* bar = BreakBoosterController::TryInstance();
    ShowIntroduction(BoosterType::DestroyBall, bar != nullptr ? bar->btnClear : engine::Ref<ButtonBase>{});
}

void BreakModeHUD::ShowIntroductionBoosterSplit() {
    PrefData::SetIsUnlockBoosterSplit(true);
    // The count is shared with the merge game and the shop: the unlock gives two, never takes any.
    PrefData::SetBoosterSplit(std::max(PrefData::BoosterSplit(), kUnlockGift));
    const BreakBoosterController* bar = BreakBoosterController::TryInstance();
    ShowIntroduction(BoosterType::Split, bar != nullptr ? bar->btnSeperate : engine::Ref<ButtonBase>{});
}

void BreakModeHUD::ShowIntroduction(BoosterType type, const engine::Ref<ButtonBase>& button) {
    BreakBoosterIntroduction* intro = boosterIntro.Get();
    if (intro == nullptr) {
        if (BreakBoosterController* bar = BreakBoosterController::TryInstance()) bar->UpdateUI();
        return;
    }
    intro->SetBooster(type);
    const ButtonBase* target = button.Get();
    intro->SetButtonHighlight(target != nullptr ? engine::Ref<engine::SceneObject>(&target->Owner())
                                                : engine::Ref<engine::SceneObject>{});
    intro->Open();
}

void BreakModeHUD::OnStart() {
    if (ButtonBase* home = btnHome.Get()) home->AddListener(ButtonBase::Action(this, &BreakModeHUD::OnHome));
    if (CurrencyInfo* coins = Currency.Get()) coins->onGotoShop = [this] { OpenMoreCoin(); };
    Nimbo::Seam<GameAds>::Get().ShowCollapsibleBanner();
}

void BreakModeHUD::OnUpdate() {
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape)) OnHome();
}

}  // namespace BreakMode
