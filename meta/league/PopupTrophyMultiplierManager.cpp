/*
 * Trades a finished rewarded ad for a period of multiplied trophies. The watch button hands a
 * callback to the ads manager, and that callback starts the period through TrophyLeagueDI and
 * closes the popup. The window prepares nothing on opening, so the period's state lives entirely
 * in the saved start time.
 */
#include "meta/league/PopupTrophyMultiplierManager.h"

#include <memory>

#include "ads/AdsManager.h"
#include "engine/Log.h"
#include "engine/ui/Button.h"
#include "meta/league/LeagueScreens.h"
#include "meta/league/TrophyLeagueDI.h"
#include "ui/window/WindowTemplates.h"

namespace TrophyLeagueSystem {

namespace {

constexpr std::string_view kScreen = "Popup Trophy Multiplier";

void Configure(engine::SceneObject& root) {
    engine::Ref<PopupTrophyMultiplierManager> c = root.AddComponent<PopupTrophyMultiplierManager>();
    c->buttonMultiplier = Screens::Find<engine::Button>(root, "Content/BtnWatch", kScreen, "button");
    c->buttonClose = Screens::Find<engine::Button>(root, "Content/BtnClose", kScreen, "button");
}

const bool kTemplate = Nimbo::WindowSystem::WindowTemplates::AddLayout(
    PopupTrophyMultiplierManager::kWindowPath, std::string(PopupTrophyMultiplierManager::kLayoutPath), Configure);

}  // namespace

void PopupTrophyMultiplierManager::OnAwake() {
    (void)kTemplate;
    if (engine::Button* button = buttonMultiplier.Get())
        button->OnClick().AddListener(engine::ButtonClickedEvent::Listener(this, &PopupTrophyMultiplierManager::WatchAd));
    if (engine::Button* button = buttonClose.Get())
        button->OnClick().AddListener(engine::ButtonClickedEvent::Listener(this, &PopupTrophyMultiplierManager::Close));
}

void PopupTrophyMultiplierManager::OnCloned(const engine::CloneMap& map) {
    WindowControllerBase::OnCloned(map);
    buttonMultiplier = map.Map(buttonMultiplier);
    buttonClose = map.Map(buttonClose);
}

void PopupTrophyMultiplierManager::WatchAd() {
    using Nimbo::AdsSystem::ShowRewardedResult;
    Nimbo::AdsSystem::RewardedAdsManager* rewarded = Nimbo::AdsSystem::AdsManager::Rewarded();
    if (rewarded == nullptr) {
        engine::Log::Error("Popup Trophy Multiplier: no ads manager", this);
        return;
    }
    // The ad may outlast the popup, so the callback holds a Ref and not a bare pointer. The
    // multiplier is started before the popup is looked up, and the player gets it even if the
    // window is gone.
    const engine::Ref<PopupTrophyMultiplierManager> self(this);
    rewarded->Show(kAdWhere, kAdReason)->OnFinish([self](const auto& token) {
        // HasResulted is tested first, so Result is read only from a token that has one.
        if (!token->HasResulted() || token->Result() != ShowRewardedResult::Finished) return;
        // Starting again replaces the start time and does not add to it: with a 15-minute period,
        // a second ad at minute 10 moves the end to minute 25, not 30.
        TrophyLeagueDI::StartMultiTrophy();
        if (PopupTrophyMultiplierManager* popup = self.Get()) popup->SimpleClose();
    });
}

void PopupTrophyMultiplierManager::Close() {
    SimpleClose();
}

}  // namespace TrophyLeagueSystem
