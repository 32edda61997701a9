/*
 * Shows the league standings and serves as the entry to the result sequence once a league is over.
 * Opening rebuilds the list through RefreshLeaderboard and then asks TrophyLeagueDI whether a
 * result is waiting. RefreshLeaderboardOf holds the rebuild-and-scroll step as a free function, so
 * that the result window can use it with its own list. The scroll runs as a routine on the host
 * component, one frame after the rebuild.
 */
#include "meta/league/PopupTrophyLeagueRacingManager.h"

#include "engine/Waits.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "meta/league/LeagueScreens.h"
#include "meta/league/PopupAllRankGroupManager.h"
#include "meta/league/TrophyLeagueDI.h"
#include "meta/league/TrophyLeagueLeaderboard.h"
#include "meta/league/TrophyLeagueSystemManager.h"
#include "meta/league/TrophyLeagueTimeDisplayer.h"
#include "ui/layout/UiLayout.h"
#include "ui/window/WindowTemplates.h"

namespace TrophyLeagueSystem {

namespace {

constexpr std::string_view kScreen = "Popup Trophy League Racing";

const runtime::Json* ListValues(std::string_view layoutPath) {
    const engine::Ref<Nimbo::UI::UiLayout> layout = Nimbo::UI::UiLayout::Load(layoutPath);
    return layout != nullptr ? layout->Values("Content/List") : nullptr;
}

void Configure(engine::SceneObject& root) {
    engine::Ref<PopupTrophyLeagueRacingManager> controller = root.AddComponent<PopupTrophyLeagueRacingManager>();
    if (engine::SceneObject* list = Screens::Node(root, "Content/List", kScreen))
        controller->leaderboard = Screens::BuildLeaderboard(*list, kScreen, ListValues(PopupTrophyLeagueRacingManager::kLayoutPath));
    controller->buttonOpenAllRankGroup = Screens::Find<engine::Button>(root, "Content/BtnRankGroups", kScreen, "button");
    controller->buttonClose = Screens::Find<engine::Button>(root, "Content/BtnClose", kScreen, "button");
    (void)Screens::BuildRankGroupHeader(root, "Content/Header", kScreen);
    controller->countdown = Screens::BuildLeagueCountdown(root, "Content/Countdown/Time", kScreen);
}

const bool kTemplate = Nimbo::WindowSystem::WindowTemplates::AddLayout(
    PopupTrophyLeagueRacingManager::kWindowPath, std::string(PopupTrophyLeagueRacingManager::kLayoutPath), Configure);

// Takes the Ref by value, so the routine owns its handle across the wait and can test whether the
// list still exists in the next frame.
engine::Routine ScrollNextFrame(engine::Ref<TrophyLeagueLeaderboard> leaderboard) {
    co_await engine::NextFrame{};
    if (TrophyLeagueLeaderboard* list = leaderboard.Get()) (void)list->DoScrollToPlayer();
}

}  // namespace

// The rebuild happens at once in any case. Only the scroll needs an active host, because it runs
// as a routine there; an inactive host gets a fresh list that stays where it was.
void RefreshLeaderboardOf(engine::Component& host, TrophyLeagueLeaderboard& leaderboard) {
    leaderboard.UpdateUI();
    if (host.Owner().ActiveInHierarchy()) (void)host.StartRoutine(ScrollNextFrame(&leaderboard), "ScrollToPlayer");
}

void PopupTrophyLeagueRacingManager::OnAwake() {
    (void)kTemplate;
    if (engine::Button* button = buttonOpenAllRankGroup.Get())
        button->OnClick().AddListener(engine::ButtonClickedEvent::Listener(this, &PopupTrophyLeagueRacingManager::OpenAllRankGroup));
    if (engine::Button* button = buttonClose.Get())
        button->OnClick().AddListener(engine::ButtonClickedEvent::Listener(this, &PopupTrophyLeagueRacingManager::Close));
}

void PopupTrophyLeagueRacingManager::OnCloned(const engine::CloneMap& map) {
    WindowControllerBase::OnCloned(map);
    leaderboard = map.Map(leaderboard);
    buttonOpenAllRankGroup = map.Map(buttonOpenAllRankGroup);
    buttonClose = map.Map(buttonClose);
    countdown = map.Map(countdown);
}

// The list is filled before the check, so the old standings are already behind the result
// sequence. All three conditions are needed: a save without any league is also "not racing", since
// its end date reads as the minimum, but its NeedSeeResult is false and nothing starts.
void PopupTrophyLeagueRacingManager::Window_OnOpen(const Nimbo::WindowSystem::WindowEventData&) {
    RefreshLeaderboard();
    if (TrophyLeagueDI::IsFeatureUnlocked() && !TrophyLeagueDI::IsRacing() && TrophyLeagueDI::NeedSeeResult())
        (void)TrophyLeagueSystemManager::CheckAndShowTrophyLeagueResult();
}

void PopupTrophyLeagueRacingManager::RefreshLeaderboard() {
    if (TrophyLeagueLeaderboard* list = leaderboard.Get()) RefreshLeaderboardOf(*this, *list);
}

// Meant for a moment when the league dates may have changed: the list is rebuilt from the current
// data, and the countdown is started again instead of running on towards the earlier end.
void PopupTrophyLeagueRacingManager::Refresh() {
    RefreshLeaderboard();
    if (TrophyLeagueTimeDisplayer* time = countdown.Get()) time->StartDisplay();
}

// Leaves this window open and passes no group change, unlike the opening after a claim, which
// hands over the old and the new group.
void PopupTrophyLeagueRacingManager::OpenAllRankGroup() {
    (void)PopupAllRankGroupManager::SimpleStaticOpen();
}

void PopupTrophyLeagueRacingManager::Close() {
    SimpleClose();
}

}  // namespace TrophyLeagueSystem
