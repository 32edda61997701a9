// Sample: the trophy league on a drop-ball home screen, over a week of a manual wall clock (UTC now with a
// local offset of +7 hours) and the fake ad network.
//
//   1. locked (highest level 0): the league button tells when the league opens;
//   2. at level 1200 the racing window ranks the player among the Bronze bots; the player's row climbs
//      after a win's trophies;
//   3. the multiplier window, its rewarded ad watched to the end, and the running mark at the play button;
//   4. a week later: the result, the claim of rank 1 and the move from Bronze to Silver; the racing window
//      then shows the new league.
//
//   meta_sample_trophy_league [--screenshots DIR] [--size WxH]
// draws the moments offscreen into DIR (league-*.png).
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "ads/AdsManager.h"
#include "ads/networks/fake/FakeAdsScreens.h"
#include "ads/networks/fake/FakeAdsService.h"
#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"
#include "data/prefs/PrefData.h"
#include "engine/Engine.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/samples/SampleCheck.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "meta/items/InventoryDI.h"
#include "meta/league/ButtonOpenTrophyLeague.h"
#include "meta/league/ButtonOpenTrophyMultiplier.h"
#include "meta/league/LeagueScreens.h"
#include "meta/league/PopupAllRankGroupManager.h"
#include "meta/league/PopupTrophyLeagueClaimRewardManager.h"
#include "meta/league/PopupTrophyLeagueRacingManager.h"
#include "meta/league/PopupTrophyLeagueResultManager.h"
#include "meta/league/PopupTrophyMultiplierManager.h"
#include "meta/league/TrophyLeagueDI.h"
#include "meta/league/TrophyLeagueLeaderboard.h"
#include "meta/league/TrophyLeagueSystemManager.h"
#include "meta/league/TrophyMultiplierRunningMarkAtButtonPlay.h"
#include "meta/campaign/CampaignModeDI.h"
#include "runtime/Clock.h"
#include "ui/layout/LayoutBuilder.h"
#include "ui/layout/UiLayout.h"
#include "ui/popups/PopupNotifyWhenFeatureWillUnlock.h"
#include "ui/samples/SampleArgs.h"
#include "ui/window/Window.h"
#include "ui/window/WindowManager.h"

using namespace engine;
using namespace TrophyLeagueSystem;
using Nimbo::AdsSystem::AdsManager;
using Nimbo::AdsSystem::AdsServices::Fake::FakeAdsActiveMode;
using Nimbo::AdsSystem::AdsServices::Fake::FakeAdsService;
using Nimbo::UI::LayoutBuilder;
using Nimbo::UI::UiLayout;
using Nimbo::WindowSystem::WindowManager;
using runtime::DateTime;

namespace {

// One frame's length in seconds, used both for the engine step and for the wall clock, so the two
// advance together.
constexpr double kFrame = 1.0 / 60.0;

// The whole program's wall clock. The source installed in main reads it on each call, so changing
// this variable is all it takes to move time. With the offset of +7 hours the start is 19:00 local
// time on the same day.
DateTime gUtcNow(2026, 12, 16, 12, 0, 0, runtime::DateTimeKind::Utc);  // a Wednesday
Screens::HomeControls gHome;
// A plain pointer to the component on the "Fake Ads" object, set by BuildScene; main uses it to
// reach the ad's screen and press its finish button.
FakeAdsService* gFake = nullptr;
std::string gScreenshots;

void SetMaxLevelCompleted(int level) { CampaignModeSystem::CampaignModeDI::SetMaxLevelCompleted(level); }

// Sets up the ad network, then the ads manager that lists it, then the league manager, and last
// the home controls. All of it exists before the first frame is stepped. A missing home layout
// leaves out only that layout; the controls are built on the canvas either way.
void BuildScene(Scene) {
    (void)EventSystem::Create();
    Ref<SceneObject> network = SceneObject::Create("Fake Ads");
    gFake = network->AddComponent<FakeAdsService>().Get();
    gFake->activeMode = FakeAdsActiveMode::On;
    Ref<SceneObject> ads = SceneObject::Create("Ads Manager");
    Ref<AdsManager> manager = ads->AddComponent<AdsManager>();
    manager->listAdsService.emplace_back(gFake);
    (void)SceneObject::Create("Trophy League System Manager")->AddComponent<TrophyLeagueSystemManager>();

    Ref<Canvas> canvas = LayoutBuilder::CreateScreenCanvas("Home Canvas", 0);
    if (Ref<UiLayout> layout = UiLayout::Load("UI/Layouts/Samples/Sample League Home"))
        (void)LayoutBuilder::Build(*layout, canvas->GetRectTransform());
    gHome = Screens::BuildHomeControls(canvas->GetRectTransform());
}

// Frames of `seconds`, the wall clock moving with them.
void Run(Engine& engine, double seconds) {
    // Adding 0.5 before the cast rounds to the nearest frame, as the division may land just under
    // a whole number: 0.55 s gives 33 frames and 1.5 s gives 90.
    const int frames = static_cast<int>(seconds / kFrame + 0.5);
    for (int i = 0; i < frames; ++i) {
        // The clock moves before the step, so code run in this frame already sees the frame's new
        // time. The cast drops a fraction of a tick, so the wall clock can fall behind engine time
        // by less than one tick per frame.
        gUtcNow = gUtcNow.AddTicks(static_cast<int64_t>(kFrame * runtime::TimeSpan::kTicksPerSecond));
        engine.Step(kFrame);
    }
}

void Screenshot(const char* name, const char* what) {
    if (gScreenshots.empty()) return;
    (void)ui::samples::SaveScreenshot((std::filesystem::path(gScreenshots) / name).string(), what);
}

bool IsOpen(std::string_view window) {
    return WindowManager::IsWindowOpened(window);
}

}  // namespace

int main(int argc, char** argv) {
    ui::samples::Args args;
    if (!ui::samples::ParseArgs(argc, argv, args, "--screenshots", "DIR")) return 2;
    gScreenshots = args.screenshot;
    // Installed before the engine starts, so that nothing in the run sees the real time. The
    // lambda returns the variable's present value, not a copy taken here.
    runtime::Clock::SetSource([] { return gUtcNow; });
    runtime::Clock::SetLocalOffset(runtime::TimeSpan::FromHours(7));
    if (!gScreenshots.empty()) std::filesystem::create_directories(gScreenshots);
    EngineConfig config;
    config.dataPath = ui::samples::FreshDataPath("league");
    ui::samples::StartEngine(args, config);
    Engine& engine = Engine::Instance();
    // A fixed seed, set before the scene loads, makes random draws repeat from run to run; the
    // checks below expect exact results, such as rank 1 at the end.
    Random::InitState(2026);
    Scenes::Register({"Drop Ball Home", 0, &BuildScene});
    Scenes::Load("Drop Ball Home");
    Run(engine, 1.5);
    samples::Check(TrophyLeagueDI::IsRacing(), "the manager started the first league");
    samples::Check(gHome.openLeague != nullptr && !gHome.openMultiplier->IsButtonShown(),
                   "the multiplier button waits for the unlock");

    // 1. Locked.
    gHome.openLeague->button->Click();
    Run(engine, 0.6);
    auto* notice = Shared::UI::PopupNotifyWhenFeatureWillUnlockManager::GetWindow();
    samples::Check(notice != nullptr && notice->GetWindowComponent()->IsOpened(), "the unlock notice is up");
    Screenshot("league-locked.png", "the unlock notice is drawn");
    if (notice != nullptr) notice->SimpleClose();
    Run(engine, 0.5);

    // 2. The racing window, and a climb.
    SetMaxLevelCompleted(1200);
    GameItemSystem::InventoryDI::SetAmount("trophy", static_cast<int64_t>(60));
    Run(engine, 1.2);
    samples::Check(gHome.openMultiplier->IsButtonShown(), "the multiplier button shows once unlocked");
    gHome.openLeague->button->Click();
    Run(engine, 1.0);
    PopupTrophyLeagueRacingManager* racing = PopupTrophyLeagueRacingManager::GetWindow();
    samples::Check(racing != nullptr && IsOpen(PopupTrophyLeagueRacingManager::kWindowPath), "the racing window is up");
    // The rest of the story works on this window and its list, so there is nothing to go on with
    // when it did not open.
    if (racing == nullptr) return samples::ExitCode();
    TrophyLeagueLeaderboard& list = *racing->leaderboard;
    // The 15 rows are the 14 bots plus the player's own.
    samples::Check(list.listCellUI.size() == 15, "fourteen Bronze bots and the player");
    // Copied into a string because the climb rewrites this label, and both ranks are printed
    // afterwards.
    const std::string rankBefore = list.GetCellUiPlayer()->textRank->GetText();
    Screenshot("league-racing.png", "the racing window is drawn");
    // What a run of drop-ball wins pays: trophies into the inventory, the shown row raised, the climb.
    GameItemSystem::InventoryDI::PlusAmount("trophy", static_cast<int64_t>(150));
    // The row keeps a trophy count of its own beside the inventory, which now goes from 60 to 210.
    // The same 150 is added here, and the label set from it, before the reorder is started;
    // otherwise the row would climb with its old count.
    list.GetCellUiPlayer()->progressData.trophy += 150;
    list.GetCellUiPlayer()->SetTextTrophyAmount(list.GetCellUiPlayer()->progressData.trophy);
    list.DoReOrderCellUIPlayer();
    // 33 frames, a moment chosen inside the climb for the picture. The next 1.5 s let it finish,
    // and only then is the reorder checked to be over.
    Run(engine, 0.55);
    Screenshot("league-climb.png", "the climb is drawn");
    Run(engine, 1.5);
    samples::Check(!list.IsReOrderingCellUiPlay(), "the climb ended");
    std::printf("  the player climbed from rank %s to rank %s\n", rankBefore.c_str(),
                list.GetCellUiPlayer()->textRank->GetText().c_str());
    racing->SimpleClose();
    Run(engine, 0.5);

    // 3. The multiplier.
    gHome.openMultiplier->button->Click();
    Run(engine, 0.6);
    Screenshot("league-multiplier.png", "the multiplier window is drawn");
    if (auto* popup = PopupTrophyMultiplierManager::GetWindow()) popup->buttonMultiplier->Click();
    Run(engine, 1.0);
    // The ad screen is pressed only if it is there and open. When it is not, the run goes on and
    // the check on the multiplier below fails.
    if (auto* screen = gFake->FakeAdsFullScreenUI(); screen != nullptr && screen->IsOpen()) screen->buttonFinish->Click();
    Run(engine, 2.5);
    samples::Check(TrophyLeagueDI::IsMultiTrophyRunning(), "the watched ad started the multiplier");
    samples::Check(!gHome.openMultiplier->IsButtonShown() && gHome.runningMark->cardPivot->ActiveSelf(),
                   "the running mark replaces the button");
    Screenshot("league-multiplier-running.png", "the running mark is drawn");

    // 4. A week later, after more wins.
    GameItemSystem::InventoryDI::PlusAmount("trophy", static_cast<int64_t>(700));
    // Only the wall clock jumps; the engine steps no frames for it. Stepping through the week
    // would take 604800 s x 60 = 36288000 frames. The league's end is noticed in the frames run
    // after this line.
    gUtcNow = gUtcNow.AddDays(7);
    Run(engine, 1.2);
    samples::Check(!TrophyLeagueDI::IsRacing(), "the league has ended");
    gHome.openLeague->button->Click();
    Run(engine, 1.0);
    auto* result = PopupTrophyLeagueResultManager::GetWindow();
    samples::Check(result != nullptr && IsOpen(PopupTrophyLeagueResultManager::kWindowPath), "the result is up");
    Screenshot("league-result.png", "the result is drawn");
    if (result == nullptr) return samples::ExitCode();
    // Read before any claim button is pressed, so the 300 coins are checked as a difference and do
    // not depend on the starting balance.
    const int cashBefore = PrefData::Cash();
    result->buttonClaimReward->Click();
    Run(engine, 2.0);
    auto* claim = PopupTrophyLeagueClaimRewardManager::GetWindow();
    samples::Check(claim != nullptr && claim->textFinishedWithRank->GetText() == "You finished 1!", "rank 1 is claimed");
    Screenshot("league-claim.png", "the claim is drawn");
    if (claim == nullptr) return samples::ExitCode();
    claim->buttonClaimReward->Click();
    // The picture is taken 0.9 s after the click, and the payout and the new group are checked a
    // further second on, once 1.9 s have passed.
    Run(engine, 0.9);
    Screenshot("league-rank-change.png", "the move between groups is drawn");
    Run(engine, 1.0);
    samples::Check(PrefData::Cash() == cashBefore + 300, "the claim paid 300 coins");
    samples::Check(TrophyLeagueDI::PlayerRankGroup() == RankGroup::Silver && TrophyLeagueDI::IsRacing(),
                   "the player moved up to Silver and the next league runs");
    Screenshot("league-rank-groups.png", "the rank groups are drawn");
    // Continue is pressed only when the window exists. The run then returns to the racing list,
    // whose player row must have dropped the old league's trophies and show 0.
    if (auto* groups = PopupAllRankGroupManager::GetWindow()) groups->buttonContinue->Click();
    Run(engine, 0.6);
    samples::Check(list.GetCellUiPlayer()->textTrophyAmount->GetText() == "0", "the racing list shows the new league");
    Screenshot("league-racing-silver.png", "the new league is drawn");

    Nimbo::SaveGameSystem::SaveGame::Logout(Nimbo::SaveGameSystem::SaveGame::DefaultDatabaseId());
    Engine::Shutdown();
    // The real clock comes back only after the engine has shut down, so anything that asks for the
    // time during shutdown still gets the manual one.
    runtime::Clock::ResetSource();
    runtime::Clock::ResetLocalOffset();
    std::filesystem::remove_all(config.dataPath);
    return samples::ExitCode();
}
