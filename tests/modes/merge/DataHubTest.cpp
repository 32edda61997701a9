// Scene switching by build index (the pause cleared, the way back home kept, scenes this build lacks
// refused), the logical pause and time-scale switch, and the session play-time counter.
#include <gtest/gtest.h>

#include "shell/CountTimeOneSession.h"
#include "shell/SceneLoader.h"
#include "shell/TimeManager.h"
#include "modes/merge/hud/GameUI.h"
#include "engine/Time.h"
#include "tests/modes/merge/BootRecorders.h"
#include "tests/modes/merge/MergeFixture.h"

namespace merge::test {
namespace {

class DataHubTest : public MergeTest {
protected:
    static SceneLoader& Loader() { return *SceneLoader::Instance(); }
    static TimeManager& Time() { return *TimeManager::Instance(); }
    static std::string ActiveScene() { return engine::Scenes::Active().Name(); }
    // Scenes 2 and 3 as a build with both modes has them (empty here).
    static void RegisterModeScenes() {
        // The names given here are what ActiveScene() returns after a switch, so a test that
        // compares scenes must spell them the same way. The builders do nothing, so no mode code
        // runs.
        engine::Scenes::Register({"Pegfall", SceneLoader::kPuzzleBuildIndex, [](engine::Scene) {}});
        engine::Scenes::Register({"Break", SceneLoader::kBreakBuildIndex, [](engine::Scene) {}});
    }
};

TEST_F(DataHubTest, TheWayHomeFromTheBlockModeOpensTheModeTabUntilAMergeGameStarts) {
    // The recorder goes in before the switch because LoadEndless itself hides the banners, and the
    // journal must count that call exactly once.
    auto appAds = std::make_shared<RecordingAppAds>(std::make_shared<BootJournal>());
    Nimbo::Seam<AppAds>::Install(appAds);
    Time().IsPause = true;  // a popup had paused the game

    Loader().LoadEndless(BackHomeType::Puzzle);
    // Checked before the next Frame(): the call clears the pause itself, while the new scene is
    // only looked for a frame later.
    EXPECT_FALSE(Time().IsPause);
    EXPECT_EQ(appAds->journal->Count("ads.HideAllCollapsibleBanners"), 1u);
    Frame();
    EXPECT_EQ(ActiveScene(), MergeScenes::kGameScene);
    ASSERT_TRUE(GameManager::Initialized());
    EXPECT_EQ(Loader().backHomeType, BackHomeType::Puzzle) << "the scene switcher outlives the switch";

    Play();
    EXPECT_EQ(Loader().backHomeType, BackHomeType::Normal);
}

TEST_F(DataHubTest, EverySwitchToAModeClearsThePause) {
    // Without this both loads would be refused, as in the test below, and the pause would stay
    // set.
    RegisterModeScenes();
    struct Case {
        void (SceneLoader::*load)();
        const char* scene;
    };
    for (const Case& c : {Case{&SceneLoader::LoadPuzzle, "Pegfall"}, Case{&SceneLoader::LoadBreakMode, "Break"}}) {
        SCOPED_TRACE(c.scene);
        // Set again on each pass, since the switch before has cleared it.
        Time().IsPause = true;
        (Loader().*c.load)();
        EXPECT_FALSE(Time().IsPause);
        Frame();
        EXPECT_EQ(ActiveScene(), c.scene);
    }
}

TEST_F(DataHubTest, AModeThisBuildLacksIsNeverLoaded) {
    Time().IsPause = true;
    Loader().LoadPuzzle();
    Loader().LoadBreakMode();
    Frame();
    EXPECT_EQ(ActiveScene(), MergeScenes::kGameScene);
    EXPECT_TRUE(Time().IsPause) << "a refused switch changes nothing";
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "SceneLoader: this build has no scene 2; the switch is refused"));
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "SceneLoader: this build has no scene 3; the switch is refused"));
    // The same check from both sides: an index with no registered scene against the one the
    // running merge scene has.
    EXPECT_FALSE(SceneLoader::IsInBuild(SceneLoader::kPuzzleBuildIndex));
    EXPECT_TRUE(SceneLoader::IsInBuild(SceneLoader::kEndlessBuildIndex));
}

TEST_F(DataHubTest, TheTimeSwitchesLeaveThePauseFlagToResume) {
    Time().IsPause = true;
    Time().PauseTimeScale();
    EXPECT_EQ(engine::Time::Scale(), 0.0f);
    Time().ResumeTimeScale();
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_TRUE(Time().IsPause);
    // Time is stopped a second time so that Resume() has both things to undo: the scale goes from
    // 0 to 1 and the flag from true to false.
    Time().PauseTimeScale();
    Time().Resume();
    EXPECT_EQ(engine::Time::Scale(), 1.0f);
    EXPECT_FALSE(Time().IsPause);
}

TEST_F(DataHubTest, TheSessionCounterCountsWholeSecondsOfGameTime) {
    engine::Ref<CountTimeOneSession> counter =
        engine::SceneObject::Create("Game Panel")->AddComponent<CountTimeOneSession>();
    Seconds(3.0);
    EXPECT_EQ(counter->duration, 0) << "nothing before the panel opens";

    counter->StartCount();
    Seconds(2.5);
    // Only full seconds count: 2.5 s gives 2, and the half second under way is not rounded up.
    EXPECT_EQ(counter->duration, 2);
    counter->PauseCount();
    Seconds(3.0);
    EXPECT_EQ(counter->duration, 2) << "a pause keeps the count";

    // The half second left from before the pause is dropped. Were it kept, 0.9 s would make 1.4 s
    // and the count would already be 3; instead it turns to 3 only at 0.9 + 0.2 = 1.1 s.
    counter->StartCount();  // a whole second from here to the next count
    Seconds(0.9);
    EXPECT_EQ(counter->duration, 2);
    Seconds(0.2);
    EXPECT_EQ(counter->duration, 3);

    engine::Time::SetScale(0.0f);  // a popup stops the game's time
    Seconds(5.0);
    EXPECT_EQ(counter->duration, 3);
    engine::Time::SetScale(1.0f);

    // Unlike PauseCount(), this throws the count away as well as ending it.
    counter->StopCount();
    EXPECT_FALSE(counter->active);
    EXPECT_EQ(counter->duration, 0);
}

TEST_F(DataHubTest, TheGamePanelCountsThePlayTimeOfAGame) {
    Play();  // the in-game panel opens, then 0.6 s
    CountTimeOneSession& counter = *Hud().Game->countTimeOneSession;
    EXPECT_TRUE(counter.active);
    Seconds(2.5);
    // The 0.6 s spent inside Play() counts too: 0.6 + 2.5 = 3.1 s, so three whole seconds.
    EXPECT_EQ(counter.duration, 3);
    Hud().Game->ExitGame();  // back home: kept for the next game
    EXPECT_FALSE(counter.active);
    EXPECT_EQ(counter.duration, 3);
}

}  // namespace
}  // namespace merge::test
