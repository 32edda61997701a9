/*
 * Carries the offer from its buttons to the board's answer. A coin or ad revive ends in Revived,
 * which records it, hands the board a success result through CompleteMethod and closes the dialog;
 * the decline closes it and goes straight to the board's game-over sequence. Two flags guard the
 * presses: decided_ is final, while adPending_ drops again when an ad comes to nothing. UpdateUI
 * swaps the collapsible banner for the medium rectangle, and ClosePopup swaps them back.
 */
#include "modes/blocks/board/SecondChanceDialog.h"

#include <map>
#include <string>

#include "engine/CloneMap.h"
#include "engine/Log.h"
#include "engine/Waits.h"
#include "engine/ui/Text.h"
#include "framework/common/Seam.h"
#include "meta/common/GameAds.h"
#include "meta/shop/CurrencyInfo.h"
#include "modes/blocks/board/GamePlayDialog.h"
#include "modes/blocks/board/ManagerDialog.h"
#include "modes/blocks/effects/MascotController.h"
#include "modes/blocks/model/BreakModeConstant.h"
#include "modes/blocks/model/Player.h"
#include "modes/blocks/scene/BreakModeHUD.h"
#include "services/analytics/AnalyticsLogEventLibrary.h"
#include "shell/flows/ReviveFlow.h"
#include "ui/panel/ButtonBase.h"

namespace BreakMode::UI {

using Models::BreakModeConstant;

// Points each reference at the copy's own node; left alone, they would still name the template's.
void SecondChanceDialog::OnCloned(const engine::CloneMap& map) {
    coins = map.Map(coins);
    btnReviveByCoin = map.Map(btnReviveByCoin);
    btnReviveByAds = map.Map(btnReviveByAds);
    btnNoThanks = map.Map(btnNoThanks);
    txtPrice = map.Map(txtPrice);
}

void SecondChanceDialog::OnStart() {
    if (ButtonBase* b = btnReviveByCoin.Get()) b->AddListener(ButtonBase::Action(this, &SecondChanceDialog::ReviveByCoin));
    if (ButtonBase* b = btnReviveByAds.Get()) b->AddListener(ButtonBase::Action(this, &SecondChanceDialog::ReviveByAds));
    if (ButtonBase* b = btnNoThanks.Get()) {
        b->AddListener(ButtonBase::Action(this, &SecondChanceDialog::NoThanks));
        // Hidden before UpdateUI starts the routine that shows it again after the delay.
        b->Owner().SetActive(false);
    }
    if (engine::Text* price = txtPrice.Get()) price->SetText(std::to_string(revivePrice));
    UpdateUI();
    if (engine::SceneObject* node = coins.Get()) {
        if (engine::Ref<CurrencyInfo> counter = CurrencyInfo::Attach(*node))
            counter->onGotoShop = [] { BreakModeHUD::OpenMoreCoinIfAny(); };
    }
}

void SecondChanceDialog::UpdateUI() {
    BreakModeConstant::Get().GameStatusData.continueShow = true;
    GameAds& ads = Nimbo::Seam<GameAds>::Get();
    ads.HideAllCollapsibleBanner();
    ads.ShowMRec();
    (void)StartRoutine(TimeLine(), "TimeLine");
}

engine::Routine SecondChanceDialog::TimeLine() {
    co_await engine::WaitRealSeconds{kNoThanksDelay};
    if (ButtonBase* b = btnNoThanks.Get()) b->Owner().SetActive(true);
}

void SecondChanceDialog::ReviveByCoin() {
    if (decided_ || adPending_) return;
    // Too few coins leave decided_ false, so the button can be pressed again afterwards.
    if (ReviveFlow::Revive(ReviveFlow::Way::Coins, revivePrice, [this] { Revived(false); }) ==
        ReviveFlow::Result::NotEnoughCoins)
        BreakModeHUD::OpenMoreCoinIfAny();
}

void SecondChanceDialog::ReviveByAds() {
    if (decided_ || adPending_) return;
    // Set ahead of the call, so a second press while the ad is on its way finds it true.
    adPending_ = true;
    const engine::Ref<SecondChanceDialog> self(this);
    // No placement and no tags for this ad.
    ReviveFlow::WatchAdAndRevive(
        AdTag{}, [self] {
            // NoThanks does not look at adPending_, so the offer may be declined before the ad
            // pays out. The reference covers a dialog already destroyed, decided_ one that still
            // stands.
            if (SecondChanceDialog* dialog = self.Get(); dialog != nullptr && !dialog->decided_) dialog->Revived(true);
        },
        [self](ReviveFlow::Result) {
            if (SecondChanceDialog* dialog = self.Get()) dialog->adPending_ = false;
        });
}

void SecondChanceDialog::Revived(bool byAd) {
    decided_ = true;
    Models::BreakModeValues& k = BreakModeConstant::Get();
    k.GameStatusData.continueClk = true;
    k.GameStatusData.videoShow = true;
    k.RewardVideoType = "secondChance";
    // This call ends in the dialog's destruction, so the lines after it use statics and the byAd
    // argument but no member.
    CompleteMethod(true, "secondChance");
    MascotController::Request(MascotAnimState::Idle);
    if (byAd) {
        AnalyticsLogEventLibrary::BreakModeContinueWithAds();
    } else {
        AnalyticsLogEventLibrary::BreakModeContinueWithCoin();
    }
}

void SecondChanceDialog::CompleteMethod(bool completed, std::string_view advertiser) {
    engine::Log::Info("Closed rewarded from: " + std::string(advertiser) + " -> Completed " +
                      (completed ? "True" : "False"));
    if (!completed) {
        engine::Log::Info("NO Reward");
        return;
    }
    Models::Player::UseSecondChance();
    // SecondChanceResult reads the map only while it runs, so a pointer to a local is enough.
    const std::map<std::string, bool> result{{"success", true}};
    if (GamePlayDialog* board = BreakModeConstant::Get().GamePlayScript.Get()) board->SecondChanceResult(&result);
    ClosePopup();
}

void SecondChanceDialog::NoThanks() {
    if (decided_) return;
    decided_ = true;
    ClosePopup();
    if (GamePlayDialog* board = BreakModeConstant::Get().GamePlayScript.Get()) board->ShowGameOverEff();
}

void SecondChanceDialog::ClosePopup() {
    Manager::ManagerDialog::DestroyDialog(kName);
    GameAds& ads = Nimbo::Seam<GameAds>::Get();
    ads.HideAllMRec();
    ads.ShowCollapsibleBanner();
}

}  // namespace BreakMode::UI
