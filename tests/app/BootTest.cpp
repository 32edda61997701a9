// The boot timeline, frame by frame against the stand-ins and the recording seams: the order of its steps
// and log lines, the app-open ad shown or given up after 5 s, the remote-config fetch given up after 3 s,
// SDKs that never answer, the attribution host, and boots over a damaged save.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "app/DataManager.h"
#include "app/boot/BootGame.h"
#include "app/board/GameManager.h"
#include "app/scenario/MergeScenario.h"
#include "app/scenes/MergeScenes.h"
#include "data/SaveGame/Database.h"
#include "data/SaveGame/SGNode.h"
#include "data/SaveGame/SaveGame.h"
#include "data/prefs/PrefData.h"
#include "data/stats/OpenGameDI.h"
#include "engine/App.h"
#include "engine/LogCapture.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "sdk/cloud/CloudApp.h"
#include "sdk/cloud/RemoteConfig.h"
#include "tests/app/BootRecorders.h"
#include "tests/sdk/CallRecorder.h"
#include "tests/services/GameDataFixture.h"

namespace app::test {
namespace {

using DataSystem::OpenGame::OpenGameDI;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kFramesPerSecond = 60;

// Journals when its object is turned on.
class HeldBackProbe final : public engine::Component {
public:
    explicit HeldBackProbe(std::shared_ptr<BootJournal> journal) : journal_(std::move(journal)) {}

protected:
    void OnEnable() override { journal_->Add("heldBack.on"); }

private:
    std::shared_ptr<BootJournal> journal_;
};

class BootTest : public services::test::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        engine::App::SetDisplayRefreshRate(kFramesPerSecond);
        recorders.Install();
    }

    // Loads the boot scene as the host does; `configure` sees its BootGame before its first frame.
    void Boot(const std::function<void(BootGame&)>& configure = {}) {
        MergeScenario::Boot(1);
        BootGame* boot = engine::Scenes::FindComponent<BootGame>();
        ASSERT_NE(boot, nullptr);
        if (configure) configure(*boot);
    }
    // An inactive boot-scene object that the boot turns on after MAX has started.
    void HoldBack(BootGame& boot) {
        engine::Ref<engine::SceneObject> held = engine::SceneObject::Create("Held Back");
        held->SetActive(false);
        (void)held->AddComponent<HeldBackProbe>(recorders.journal);
        boot.listObjectActiveAfterAskATT.push_back(held);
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
    int FrameOf(std::string_view prefix) const {
        const BootJournal::Entry* entry = J().Find(prefix);
        return entry != nullptr ? entry->frame : -1;
    }
    static double Seconds(int frames) { return frames * kFrameSeconds; }

    BootRecorders recorders;
    engine::LogCapture log;
};

TEST_F(BootTest, TheTimelineRunsItsStepsInOrderAndEntersTheMergeScene) {
    bool dataLoadedBeforeTheSceneLoad = false;
    int openingsBeforeTheSceneLoad = -1;
    recorders.transition->onLoad = [&] {
        dataLoadedBeforeTheSceneLoad = DataManager::Instance()->loaded;
        openingsBeforeTheSceneLoad = OpenGameDI::NumberOfTimeOpenGame();
    };
    recorders.ads->maxReportsAtOnce = false;
    recorders.transition->opensAtOnce = false;
    Boot([&](BootGame& boot) { HoldBack(boot); });

    // Five frames, then the frame rate and the loading window, which the boot waits for.
    Frame(10);
    EXPECT_EQ(FrameOf("admob.Initialize"), 1);
    EXPECT_EQ(FrameOf("window.Open"), 6);
    EXPECT_EQ(FrameOf("log: Refresh Rate: 60"), 6);
    EXPECT_EQ(FrameOf("log: TargetFrameRate: 60"), 6);
    EXPECT_EQ(J().Count("applovin.Initialize"), 0u);
    recorders.transition->opened->SetResult();

    // MAX starts; the held-back objects wait for it to report.
    Frame(10);
    ASSERT_EQ(J().Count("applovin.Initialize"), 1u);
    EXPECT_EQ(J().Count("heldBack.on"), 0u);
    EXPECT_EQ(J().Count("ads.Initialize"), 0u);
    recorders.ads->appLovin->SetResult();
    const int reported = engine::Time::FrameCount();

    ASSERT_GT(StepUntil(InGame), 0);
    EXPECT_GT(FrameOf("heldBack.on"), reported);
    EXPECT_EQ(FrameOf("ads.Initialize"), FrameOf("heldBack.on")) << "the same frame, at its end";

    // The app-open step gives up 5 s (of real time) after it began.
    const double waited = Seconds(FrameOf("log: Auto Show AppOpenAds When Open App Timeout") - FrameOf("ads.Initialize"));
    EXPECT_GT(waited, BootGame::kAppOpenTimeoutSeconds);
    EXPECT_LE(waited, BootGame::kAppOpenTimeoutSeconds + BootGame::kAppOpenPollSeconds + kFrameSeconds);
    EXPECT_EQ(J().Count("log: Auto Show AppOpenAds When Open App Timeout"), 1u);
    EXPECT_EQ(J().Count("ads.ShowAppOpen"), 0u);

    const std::vector<std::string> steps = {
        "admob.Initialize", "log: Refresh Rate: 60", "log: TargetFrameRate: 60", "window.Open",
        "applovin.Initialize", "heldBack.on", "ads.Initialize", "ads.IsAnyAppOpenReady",
        "log: Auto Show AppOpenAds When Open App Timeout", "analytics.WaitInit", "log: GameConfigId: local",
        "analytics.SetAllUserProperties", "log: Analytics: open_app", "log: Retention: 0",
        "window.LoadScene Game"};
    for (size_t i = 1; i < steps.size(); ++i)
        EXPECT_LT(J().IndexOf(steps[i - 1]), J().IndexOf(steps[i])) << steps[i - 1] << " before " << steps[i];
    EXPECT_EQ(J().Count("admob.LoadAppOpen"), 0u) << "AdMob did not start";

    // The save is logged into, the opening counted and the data loaded before the merge scene loads.
    EXPECT_TRUE(dataLoadedBeforeTheSceneLoad);
    EXPECT_EQ(openingsBeforeTheSceneLoad, 1);

    // The bar filled from 0 in real time, was never set to 1 and stopped with the scene load.
    const std::vector<RecordingTransition::Progress>& bar = recorders.transition->Progresses();
    ASSERT_FALSE(bar.empty());
    EXPECT_EQ(bar.front().frame, FrameOf("heldBack.on") - 1);
    EXPECT_FLOAT_EQ(bar.front().value, 0.0f);
    for (size_t i = 1; i < bar.size(); ++i) EXPECT_GT(bar[i].value, bar[i - 1].value);
    EXPECT_LT(bar.back().value, 1.0f);
    EXPECT_LE(bar.back().frame, FrameOf("window.LoadScene Game"));
    EXPECT_FALSE(log.ContainsSubstring(engine::LogKind::Error, "BootGame:"));
}

TEST_F(BootTest, AReadyAppOpenAdShowsBeforeTheCloudStartUpAndTheBootWaitsForItsEnd) {
    recorders.ads->appOpenReadyAtRealSeconds = 0.0;
    recorders.ads->admobReady = true;
    Boot();
    StepUntil([&] { return recorders.ads->show != nullptr; }, 10.0);
    ASSERT_NE(recorders.ads->show, nullptr);
    EXPECT_EQ(J().Count("admob.LoadAppOpen"), 1u) << "AdMob's app-open placements load once it is ready";

    Frame(20 * kFramesPerSecond);  // the player watches for 20 s
    EXPECT_EQ(J().Count("analytics.WaitInit"), 0u);
    EXPECT_FALSE(log.Contains(engine::LogKind::Log, "Auto Show AppOpenAds When Open App Timeout"));
    recorders.ads->show->SetResult();
    ASSERT_GT(StepUntil(InGame), 0);
    EXPECT_LT(J().IndexOf("ads.ShowAppOpen"), J().IndexOf("analytics.WaitInit"));
    EXPECT_FALSE(log.Contains(engine::LogKind::Log, "Auto Show AppOpenAds When Open App Timeout"));
}

TEST_F(BootTest, AnAppOpenAdReadyWithinFiveSecondsIsStillShown) {
    recorders.ads->appOpenReadyAtRealSeconds = 3.0;
    Boot();
    StepUntil([&] { return recorders.ads->show != nullptr; }, 10.0);
    ASSERT_NE(recorders.ads->show, nullptr);
    recorders.ads->show->SetResult();
    ASSERT_GT(StepUntil(InGame), 0);
    EXPECT_FALSE(log.Contains(engine::LogKind::Log, "Auto Show AppOpenAds When Open App Timeout"));
}

TEST_F(BootTest, TheRemoteConfigFetchIsGivenUpAfterThreeSeconds) {
    sdk::cloud::RemoteConfig::Get().FetchScript().Always(sdk::Reply<sdk::cloud::FetchOutcome>::Never());
    Boot();
    ASSERT_GT(StepUntil(InGame), 0);
    const double waited = Seconds(FrameOf("log: GameConfigId: local") - FrameOf("analytics.WaitInit"));
    // Five end-of-frame points, then at most 3 s of unscaled time.
    EXPECT_GE(waited, 3.0);
    EXPECT_LE(waited, 3.0 + 6 * kFrameSeconds);
    EXPECT_FALSE(log.ContainsSubstring(engine::LogKind::Error, "BootGame:"));
}

TEST_F(BootTest, AnSdkThatNeverAnswersHoldsTheBootOnlyForItsLimit) {
    struct Case {
        const char* what;
        std::function<void(BootRecorders&)> silence;
    };
    const Case cases[] = {
        {"AppLovin MAX", [](BootRecorders& r) { r.ads->maxReportsAtOnce = false; }},
        {"the ads manager", [](BootRecorders& r) { r.ads->managerReports = false; }},
        {"Firebase",
         [](BootRecorders&) {
             sdk::cloud::CloudApp::Get().DependencyScript().Always(sdk::Reply<sdk::cloud::Dependencies>::Never());
         }},
        {"the analytics manager", [](BootRecorders& r) { r.analytics->reportsAtOnce = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetEngine();
        SaveGame::Logout(SaveGame::DefaultDatabaseId());
        recorders = BootRecorders();
        recorders.Install();
        log.Clear();
        c.silence(recorders);
        Boot();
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

}  // namespace
}  // namespace app::test
