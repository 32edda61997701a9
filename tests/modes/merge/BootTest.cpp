// The boot timeline, frame by frame against the stand-ins and the recording seams: the order of its steps
// and log lines, the app-open ad shown or given up after 5 s, the remote-config fetch given up after 3 s,
// SDKs that never answer, the attribution host, and boots over a damaged save.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/networks/fake/FakeAdsScreens.h"
#include "ads/networks/fake/FakeAdsService.h"
#include "shell/DataManager.h"
#include "shell/boot/BootGame.h"
#include "modes/merge/board/GameManager.h"
#include "modes/merge/scenario/MergeScenario.h"
#include "modes/merge/scenes/MergeScenes.h"
#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"
#include "data/prefs/PrefData.h"
#include "data/stats/OpenGameDI.h"
#include "engine/App.h"
#include "engine/LogCapture.h"
#include "engine/Preferences.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/common/CalendarDay.h"
#include "meta/items/InventoryDI.h"
#include "meta/league/TrophyLeagueDI.h"
#include "sdk/cloud/CloudApp.h"
#include "ads/tracking/Tavik_Tracking_Ads.h"
#include "sdk/cloud/RemoteConfig.h"
#include "ui/transition/LoadingPanel.h"
#include "ui/transition/SceneTransitioner.h"
#include "tests/modes/merge/AppSdkSettings.h"
#include "tests/modes/merge/BootRecorders.h"
#include "tests/sdk/CallRecorder.h"
#include "tests/services/GameDataFixture.h"

namespace merge::test {
namespace {

using DataSystem::OpenGame::OpenGameDI;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kFramesPerSecond = 60;

// An ad network whose start-up never ends.
class SilentNetwork final : public Nimbo::AdsSystem::AdsService {
public:
    std::string ServiceId() const override { return "silent"; }

protected:
    std::shared_ptr<WaitToken<bool>> ExecuteInitialize() override { return std::make_shared<WaitToken<bool>>(); }
    void ExecuteTerminate() override {}
};

class BootTest : public services::test::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        WriteAppSdkSettings(config_.dataPath);
        engine::App::SetDisplayRefreshRate(kFramesPerSecond);
        recorders.Install();
    }

    // Loads the boot scene as the host does, with an observer of the boot; `configure` sees its BootGame
    // and its ad networks before the first frame.
    void Boot(const std::function<void(BootGame&)>& configure = {}) {
        MergeScenario::Boot(1);
        BootGame* boot = engine::Scenes::FindComponent<BootGame>();
        ASSERT_NE(boot, nullptr);
        observer = engine::SceneObject::Create("Boot Observer")
                       ->AddComponent<BootObserver>(recorders.journal, boot->sceneTransitioner);
        if (configure) configure(*boot);
    }
    // The boot's fake ad network (inactive until MAX has started), serving and showing its screens.
    static Nimbo::AdsSystem::AdsServices::Fake::FakeAdsService& ServingFakeAds() {
        auto* fake = engine::Scenes::FindComponent<Nimbo::AdsSystem::AdsServices::Fake::FakeAdsService>(true);
        fake->activeMode = Nimbo::AdsSystem::AdsServices::Fake::FakeAdsActiveMode::On;
        return *fake;
    }

    void Frame(int frames = 1) { E().StepFrames(frames, kFrameSeconds); }
    // Steps until `done` or `seconds` have passed; the frames stepped.
    int StepUntil(const std::function<bool()>& done, double seconds = 60.0) {
        int frames = 0;
        while (!done() && frames < static_cast<int>(seconds * kFramesPerSecond)) {
            Frame();
            ++frames;
        }
        return frames;
    }
    static bool InGame() {
        return engine::Scenes::Active().Name() == MergeScenes::kGameScene && GameManager::TryInstance() != nullptr;
    }
    const BootJournal& J() const { return *recorders.journal; }
    int FrameOf(std::string_view prefix) const { return J().FrameOf(prefix); }
    static double Seconds(int frames) { return frames * kFrameSeconds; }

    BootRecorders recorders;
    engine::Ref<BootObserver> observer;
    engine::LogCapture log;
};

TEST_F(BootTest, TheTimelineRunsItsStepsInOrderAndEntersTheMergeScene) {
    bool dataLoadedAtTheLoad = false;
    int openingsAtTheLoad = -1;
    recorders.ads->maxReportsAtOnce = false;
    engine::Ref<Nimbo::SceneTransitionerSystem::SceneTransitioner> transitioner;
    Boot([&](BootGame& boot) {
        transitioner = boot.sceneTransitioner;
        boot.sceneTransitioner->instanceEvent.onLoadStart.AddListener([&](const std::string&) {
            dataLoadedAtTheLoad = DataManager::Instance()->loaded;
            openingsAtTheLoad = OpenGameDI::NumberOfTimeOpenGame();
        });
    });

    // Five frames, then the frame rate, then the loading window, whose opening the boot waits for.
    Frame(60);
    EXPECT_EQ(FrameOf("admob.Initialize"), 1);
    EXPECT_EQ(FrameOf("log: Refresh Rate: 60"), 6);
    EXPECT_EQ(FrameOf("log: TargetFrameRate: 60"), 6);
    EXPECT_EQ(FrameOf("window.Opening"), 6);
    ASSERT_GT(FrameOf("window.Opened"), 6);
    EXPECT_GE(FrameOf("applovin.Initialize"), FrameOf("window.Opened"));

    // The loading window's texts cycle while it is up.
    const LoadingPanel* panel = transitioner->loading.Get();
    ASSERT_NE(panel, nullptr);
    const std::string shown = panel->txtLoading->GetText();
    Frame(panel->step);
    EXPECT_NE(panel->txtLoading->GetText(), shown);

    // The held-back ads manager waits for MAX to report.
    ASSERT_EQ(J().Count("applovin.Initialize"), 1u);
    EXPECT_EQ(J().Count("ads.instance"), 0u);
    recorders.ads->appLovin->SetResult();
    const int reported = engine::Time::FrameCount();

    ASSERT_GT(StepUntil(InGame), 0);
    EXPECT_GT(FrameOf("ads.instance"), reported);
    EXPECT_EQ(FrameOf("ads.initializing"), FrameOf("ads.instance") + 1)
        << "on at the end of a frame's routines, initialising at that frame's end";

    // No network serves an app-open ad: the step gives up 5 s (of real time) after it began.
    const double waited = Seconds(FrameOf("log: Auto Show AppOpenAds When Open App Timeout") - FrameOf("ads.initializing"));
    EXPECT_GT(waited, BootGame::kAppOpenTimeoutSeconds);
    EXPECT_LE(waited, BootGame::kAppOpenTimeoutSeconds + BootGame::kAppOpenPollSeconds + kFrameSeconds);
    EXPECT_EQ(J().Count("log: Auto Show AppOpenAds When Open App Timeout"), 1u);

    const std::vector<std::string> steps = {
        "admob.Initialize", "log: Refresh Rate: 60", "log: TargetFrameRate: 60", "window.Opening", "window.Opened",
        "applovin.Initialize", "ads.instance", "ads.initialized", "log: Auto Show AppOpenAds When Open App Timeout",
        "log: GameConfigId: local", "cloud.analytics: SetUserProperty(name: \"game_config_id\"",
        "cloud.analytics: LogEvent(name: \"open_app\")", "log: Retention: 0",
        "load Game"};
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_LT(J().IndexOf(steps[i - 1]), J().IndexOf(steps[i])) << steps[i - 1] << " before " << steps[i];
    EXPECT_EQ(J().Count("admob.LoadAppOpen"), 0u) << "AdMob did not start";
    // The loading window closes once the merge scene is up, after the bar's fill and minDuration.
    StepUntil([&] { return J().IndexOf("window.Closed", J().IndexOf("load Game")) < J().entries.size(); }, 5.0);
    EXPECT_LT(J().IndexOf("window.Closing", J().IndexOf("load Game")), J().entries.size());
    EXPECT_LT(J().IndexOf("window.Closed", J().IndexOf("load Game")), J().entries.size());
    EXPECT_TRUE(InGame());

    // The save is logged into, the opening counted and the data loaded before the merge scene loads.
    EXPECT_TRUE(dataLoadedAtTheLoad);
    EXPECT_EQ(openingsAtTheLoad, 1);

    // The bar filled in real time from the held-back step on and was never set to 1 before the load.
    std::vector<BootObserver::Bar> fake;
    for (const BootObserver::Bar& b : observer->bar)
        if (b.frame > FrameOf("applovin.Initialize") && b.frame < FrameOf("load Game")) fake.push_back(b);
    ASSERT_GT(fake.size(), 100u);
    for (size_t i = 1; i < fake.size(); ++i) EXPECT_GT(fake[i].progress, fake[i - 1].progress);
    EXPECT_LT(fake.back().progress, 1.0f);
    EXPECT_FALSE(log.ContainsSubstring(engine::LogKind::Error, "BootGame:"));
    EXPECT_FALSE(log.ContainsSubstring(engine::LogKind::Error, "not started")) << log.Dump();

    // The ads' trackers ride on the kept ads object and listen once the ads have initialised.
    const auto* tracker = engine::Scenes::FindComponent<Nimbo::AnalyticsSystem::Tavik_Tracking_Ads>();
    ASSERT_NE(tracker, nullptr);
    EXPECT_NE(tracker->GetComponent<Nimbo::AdsSystem::AdsManager>(), nullptr);
    Nimbo::AdsSystem::OnAdsPaidData paid;
    paid.adsServiceName = "AdMob";
    paid.currency = "USD";
    Nimbo::AdsSystem::AdsManager::Events().OnAdsPaid->Emit(paid);
    Frame();
    EXPECT_EQ(J().Count("cloud.analytics: LogEventList(name: \"ad_impression\""), 1u);
}

TEST_F(BootTest, AReadyAppOpenAdShowsBeforeTheCloudStartUpAndTheBootWaitsForItsEnd) {
    // From the first opening on (the remote default shows none before the player's second).
    WriteAppSdkSettings(config_.dataPath, R"("remoteConfig": {"aoa_condition_number_open_app": 0})");
    ResetEngine();
    recorders = BootRecorders();
    recorders.Install();
    recorders.ads->admobReady = true;
    Boot([&](BootGame&) { ServingFakeAds(); });
    StepUntil([&] { return J().Count("appOpen.open") > 0; }, 10.0);
    ASSERT_EQ(J().Count("appOpen.open"), 1u);
    EXPECT_EQ(J().Count("admob.LoadAppOpen"), 1u) << "AdMob's app-open placements load once it is ready";
    EXPECT_LT(Seconds(FrameOf("appOpen.open") - FrameOf("ads.initializing")), BootGame::kAppOpenTimeoutSeconds);

    Frame(20 * kFramesPerSecond);  // the player looks at the ad for 20 s
    EXPECT_FALSE(J().Find("log: GameConfigId:")) << "the cloud start-up waits for the show";
    auto* screen = engine::Scenes::FindComponent<Nimbo::AdsSystem::AdsServices::Fake::FakeAdsAppOpenUI>();
    ASSERT_NE(screen, nullptr);
    screen->buttonSuccess->OnClick().Invoke();
    ASSERT_GT(StepUntil(InGame), 0);
    EXPECT_LT(J().IndexOf("appOpen.closed"), J().IndexOf("log: GameConfigId: local"));
    EXPECT_FALSE(log.Contains(engine::LogKind::Log, "Auto Show AppOpenAds When Open App Timeout"));
}

// The shipped ads start the two SDK networks through their adapters: AdMob beside the timeline, MAX once
// the loading window is open; the held-back ads object comes on after MAX has reported.
TEST_F(BootTest, TheShippedAdsStartBothNetworksThroughTheirAdapters) {
    Nimbo::Seam<AppAds>::Install(nullptr);  // the boot scene installs the shipped one
    Boot();
    ASSERT_GT(StepUntil(InGame), 0);
    EXPECT_EQ(FrameOf("adnet_a: Initialize()"), 1);
    EXPECT_GE(FrameOf("adnet_b: InitializeSdk()"), FrameOf("window.Opened"));
    EXPECT_EQ(J().Count("adnet_b: InitializeSdk()"), 1u);
    EXPECT_GT(FrameOf("ads.instance"), FrameOf("adnet_b: InitializeSdk()"));
    EXPECT_FALSE(log.ContainsSubstring(engine::LogKind::Error, "BootGame:")) << log.Dump();
}

TEST_F(BootTest, TheRemoteConfigFetchIsGivenUpAfterThreeSeconds) {
    sdk::cloud::RemoteConfig::Get().FetchScript().Always(sdk::Reply<sdk::cloud::FetchOutcome>::Never());
    Boot();
    ASSERT_GT(StepUntil(InGame), 0);
    // From the end of the app-open step: Firebase and analytics long started, five end-of-frame points,
    // then at most 3 s of unscaled time.
    const double waited =
        Seconds(FrameOf("log: GameConfigId: local") - FrameOf("log: Auto Show AppOpenAds When Open App Timeout"));
    EXPECT_GE(waited, 3.0);
    EXPECT_LE(waited, 3.0 + 10 * kFrameSeconds);
    EXPECT_FALSE(log.ContainsSubstring(engine::LogKind::Error, "BootGame:"));
}

TEST_F(BootTest, AnSdkThatNeverAnswersHoldsTheBootOnlyForItsLimit) {
    struct Case {
        const char* what;
        std::function<void(BootRecorders&)> silence;
    };
    const Case cases[] = {
        {"AppLovin MAX", [](BootRecorders& r) { r.ads->maxReportsAtOnce = false; }},
        {"the ads manager",
         [](BootRecorders&) {
             // A network whose start-up never ends keeps the manager initialising.
             auto* fake = engine::Scenes::FindComponent<Nimbo::AdsSystem::AdsManager>(true);
             fake->listAdsService.push_back(
                 fake->Owner().AddComponent<SilentNetwork>());
         }},
        {"Firebase",
         [](BootRecorders&) {
             sdk::cloud::CloudApp::Get().DependencyScript().Always(sdk::Reply<sdk::cloud::Dependencies>::Never());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetEngine();
        SaveGame::Logout(SaveGame::DefaultDatabaseId());
        recorders = BootRecorders();
        recorders.Install();
        log.Clear();
        Boot([&](BootGame&) { c.silence(recorders); });
        const int frames = StepUntil(InGame, 60.0);
        EXPECT_TRUE(InGame());
        const std::string line = std::string("BootGame: ") + c.what + " did not report within 15 s; the boot goes on";
        EXPECT_EQ(log.Count(engine::LogKind::Error, line), 1u) << log.Dump();
        EXPECT_GE(Seconds(frames), 15.0);
        EXPECT_TRUE(DataManager::Instance()->loaded);
    }
}

TEST_F(BootTest, OnlyAHostThatIsNotBlankGoesToTheAttributionService) {
    for (const char* host : {"", "  \t", "collect.example.org"}) {
        SCOPED_TRACE(host);
        ResetEngine();
        SaveGame::Logout(SaveGame::DefaultDatabaseId());
        recorders = BootRecorders();
        recorders.Install();
        sdk::test::CallRecorder calls;
        Boot([&](BootGame& boot) { boot.appsflyerCustomHost = host; });
        ASSERT_GT(StepUntil(InGame), 0);
        const std::vector<sdk::Call> set = calls.Of("attribution", "SetHost");
        if (std::string_view(host) == "collect.example.org") {
            ASSERT_EQ(set.size(), 1u);
            EXPECT_EQ(set[0].Text(), "SetHost(host: \"collect.example.org\")");
        } else {
            EXPECT_TRUE(set.empty());
        }
    }
}

// The data hub writes the meta data when the app goes to the background or quits, and not before the
// boot has loaded it: a save then would overwrite the stored values with the unloaded defaults.
TEST_F(BootTest, TheDataHubSavesOnPauseAndQuitOnlyOnceLoaded) {
    const Meta::CalendarDay today = Meta::CalendarDay::Today();
    engine::Preferences::SetInt("shop_year", today.year);  // refilled today: loading keeps it
    engine::Preferences::SetInt("shop_day", today.dayOfYear);
    Boot();
    Frame(10);
    ASSERT_FALSE(DataManager::Instance()->loaded);
    engine::App::Pause(true);
    engine::App::Pause(false);
    EXPECT_EQ(engine::Preferences::GetInt("shop_day", -1), today.dayOfYear);
    EXPECT_EQ(engine::Preferences::GetInt("shop_year", -1), today.year);

    ASSERT_GT(StepUntil(InGame), 0);
    ShopData& shop = *DataManager::Instance()->Shop;
    EXPECT_EQ(shop.day, today.dayOfYear);
    const int earlier = today.dayOfYear > 2 ? 1 : 3;  // days other than today, each a day the reader takes
    shop.day = earlier;
    engine::App::Pause(false);  // coming back does nothing
    EXPECT_EQ(engine::Preferences::GetInt("shop_day", -1), today.dayOfYear);
    engine::App::Pause(true);
    EXPECT_EQ(engine::Preferences::GetInt("shop_day", -1), earlier);
    engine::App::Pause(false);
    shop.day = earlier + 1;
    engine::App::Quit();
    EXPECT_EQ(engine::Preferences::GetInt("shop_day", -1), earlier + 1);
}

// A save written by an earlier launch, then damaged on disk: the boot sets the damaged part aside (the
// storage's rule), logs, and the game starts.
class DamagedSaveBootTest : public BootTest {
protected:
    // Plays an earlier launch that leaves a score and the opening statistics in the save (then
    // `beforeQuit`), and quits as a phone's app does (every database written).
    void EarlierLaunch(const std::function<void()>& beforeQuit = {}) {
        Boot();
        ASSERT_GT(StepUntil(InGame), 0);
        PrefData::SetCurrentPoint(420);
        if (beforeQuit) beforeQuit();
        engine::App::Quit();
        ResetEngine();
        SaveGame::Logout(SaveGame::DefaultDatabaseId());
        recorders = BootRecorders();
        recorders.Install();
        log.Clear();
    }
    std::filesystem::path Folder() const { return config_.dataPath / "SaveGame" / "FileSplit" / "db.0"; }
};

TEST_F(DamagedSaveBootTest, ADamagedOpeningDateIsLoggedAndTheBootGoesOn) {
    EarlierLaunch([] {
        // The stored first and last openings become texts that are not dates.
        const auto node = OpenGameDI::OpenGameNode();
        (*node)[OpenGameDI::lastTimeOpenGame_key]->SetString("31-02-2026 99:00:00");
        (*node)[OpenGameDI::firstTimeOpenGame_key]->SetString("yesterday");
    });
    Boot();
    ASSERT_GT(StepUntil(InGame), 0);
    EXPECT_TRUE(log.ContainsSubstring(
        engine::LogKind::Error, "BootGame: the opening statistics in \"openGame\" are damaged ("));
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Error, "); this opening is not counted in full"));
    EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Error, "); no retention is logged"));
    EXPECT_FALSE(log.ContainsSubstring(engine::LogKind::Log, "Retention: "));
    EXPECT_TRUE(DataManager::Instance()->loaded);
    EXPECT_EQ(OpenGameDI::NumberOfTimeOpenGame(), 2);
    EXPECT_EQ(PrefData::CurrentPoint(), 420) << "nothing else of the save is lost";
    EXPECT_EQ((*OpenGameDI::OpenGameNode())[OpenGameDI::firstTimeOpenGame_key]->GetString(), "yesterday")
        << "the damaged value is left as it was";
}

TEST_F(DamagedSaveBootTest, ADamagedSaveFileIsSetAsideAndTheGameStartsFromAnEmptySave) {
    EarlierLaunch();
    const std::filesystem::path document = Folder() / "db.dat";
    ASSERT_TRUE(std::filesystem::exists(document));
    std::ofstream(document, std::ios::binary | std::ios::trunc) << "not a save document";

    Boot();
    ASSERT_GT(StepUntil(InGame), 0);
    EXPECT_TRUE(std::filesystem::exists(Folder() / "db.dat.bad")) << "the damaged document is kept aside";
    std::ifstream kept(Folder() / "db.dat.bad", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "not a save document");
    EXPECT_EQ(OpenGameDI::NumberOfTimeOpenGame(), 1) << "the save starts empty";
    EXPECT_TRUE(log.Contains(engine::LogKind::Log, "Retention: 0"));
    EXPECT_TRUE(DataManager::Instance()->loaded);
}

// The meta features' node files are read at every start: one that does not read is set aside at the
// boot, also when the run never reaches the scene that uses it (the home screen reads neither the
// inventory nor the league's bot names).
TEST_F(DamagedSaveBootTest, AMetaFeaturesDamagedNodeFileIsSetAsideAtTheBoot) {
    std::vector<std::int64_t> ids;
    EarlierLaunch([&ids] {
        const auto save = SaveGame::Default();
        ids.push_back((*save)[GameItemSystem::InventoryDI::inventory_key]->NodeId());
        ids.push_back((*(*save)[TrophyLeagueSystem::TrophyLeagueDI::trophyLeague_key])["listBotName"]->NodeId());
    });
    ASSERT_EQ(ids.size(), 2u);
    for (const std::int64_t id : ids) {
        ASSERT_GT(id, 0);
        const std::filesystem::path file = Folder() / ("n." + std::to_string(id) + ".dat");
        ASSERT_TRUE(std::filesystem::exists(file)) << file;
        std::ofstream(file, std::ios::binary | std::ios::trunc) << "not a node document";
    }
    Boot();
    ASSERT_GT(StepUntil(InGame), 0);
    for (const std::int64_t id : ids) {
        const std::string name = "n." + std::to_string(id) + ".dat";
        EXPECT_TRUE(std::filesystem::exists(Folder() / (name + ".bad"))) << name;
        EXPECT_TRUE(log.ContainsSubstring(engine::LogKind::Warning, "Save file \"" + name + "\" kept aside"));
    }
    EXPECT_TRUE(DataManager::Instance()->loaded);
    EXPECT_EQ(PrefData::CurrentPoint(), 420) << "nothing else of the save is lost";
}

}  // namespace
}  // namespace merge::test
