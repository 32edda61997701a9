/*
 * Presents the final standings and leads on to the claim window. It keeps no league state of its
 * own: opening rebuilds the list through RefreshLeaderboardOf, the helper it shares with the
 * racing window, and the claim button only moves the player on. Payment and the start of the next
 * league happen later, in TrophyLeagueDI::ClaimLeagueReward.
 */
#include "meta/league/PopupTrophyLeagueResultManager.h"

#include "engine/ui/Button.h"
#include "meta/league/LeagueScreens.h"
#include "meta/league/PopupTrophyLeagueClaimRewardManager.h"
#include "meta/league/PopupTrophyLeagueRacingManager.h"
#include "meta/league/TrophyLeagueLeaderboard.h"
#include "ui/layout/UiLayout.h"
#include "ui/window/WindowTemplates.h"

namespace TrophyLeagueSystem {

namespace {

constexpr std::string_view kScreen = "Popup Trophy League Result";

const runtime::Json* ListValues(std::string_view layoutPath) {
    const engine::Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load(layoutPath);
    return layout != nullptr ? layout->Values("Content/List") : nullptr;
}

void Configure(engine::SceneObject& root) {
    engine::Ref<PopupTrophyLeagueResultManager> controller = root.AddComponent<PopupTrophyLeagueResultManager>();
    if (engine::SceneObject* list = Screens::Node(root, "Content/List", kScreen))
        controller->leaderboard = Screens::BuildLeaderboard(*list, kScreen, ListValues(PopupTrophyLeagueResultManager::kLayoutPath));
    controller->buttonClaimReward = Screens::Find<engine::Button>(root, "Content/BtnClaim", kScreen, "button");
    (void)Screens::BuildRankGroupHeader(root, "Content/Header", kScreen);
}

const bool kTemplate = Nimbo::WindowSystem::WindowTemplates::AddLayout(
    PopupTrophyLeagueResultManager::kWindowPath, std::string(PopupTrophyLeagueResultManager::kLayoutPath), Configure);

}  // namespace

void PopupTrophyLeagueResultManager::OnAwake() {
    (void)kTemplate;
    if (engine::Button* button = buttonClaimReward.Get())
        button->OnClick().AddListener(engine::ButtonClickedEvent::Listener(this, &PopupTrophyLeagueResultManager::ClaimReward));
}

// The button listener and the list refresh both work through these fields, so they must refer to
// the copy's own nodes.
void PopupTrophyLeagueResultManager::OnCloned(const engine::CloneMap& map) {
    WindowControllerBase::OnCloned(map);
    leaderboard = map.Map(leaderboard);
    buttonClaimReward = map.Map(buttonClaimReward);
}

void PopupTrophyLeagueResultManager::Window_OnOpen(const Nimbo::WindowSystem::WindowEventData&) {
    if (TrophyLeagueLeaderboard* list = leaderboard.Get()) RefreshLeaderboardOf(*this, *list);
}

// Changes no saved data. If the player leaves before claiming in the next window, the league still
// counts as ended with its result unseen, and the sequence can be started again from the racing
// window.
void PopupTrophyLeagueResultManager::ClaimReward() {
    SimpleClose();
    (void)PopupTrophyLeagueClaimRewardManager::SimpleStaticOpen();
}

}  // namespace TrophyLeagueSystem
