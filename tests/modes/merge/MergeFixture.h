#pragma once
// Fixture of the merge-board tests: the game-layer fixture (fresh engine, shipped resources, fresh save
// database) stepped at 60 frames a second as the host plays, the app booted into the merge scene
// (MergeScenario::Boot, the host's path) with ads that never fill (AppSdkSettings.h), a log capture, a
// journal of event 106, a watch on what the board showed (effects, texts, badges, queued popups) and
// recording doubles of the ads, sound and rating.
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "modes/merge/data/MergeData.h"
#include "shell/DataManager.h"
#include "shell/TimeManager.h"
#include "modes/merge/board/BallItem.h"
#include "modes/merge/board/GameInput.h"
#include "modes/merge/board/GameManager.h"
#include "modes/merge/board/GameSpawner.h"
#include "modes/merge/board/HintLine.h"
#include "modes/merge/hud/GameUI.h"
#include "modes/merge/hud/HUD.h"
#include "modes/merge/scenario/MergeScenario.h"
#include "modes/merge/scenes/MergeScenes.h"
#include "modes/merge/visuals/BackgroundManager.h"
#include "data/SaveGame/SaveGame.h"
#include "data/prefs/PrefData.h"
#include "engine/LogCapture.h"
#include "engine/Preferences.h"
#include "engine/Scenes.h"
#include "engine/input/InputInjector.h"
#include "engine/physics/BoxShape.h"
#include "engine/physics/CircleShape.h"
#include "engine/physics/PhysicsBody.h"
#include "framework/qv/EventCodes.h"
#include "framework/qv/EventDispatcher.h"
#include "tests/modes/merge/AppSdkSettings.h"
#include "tests/modes/merge/Recorders.h"
#include "tests/services/GameDataFixture.h"

namespace merge::test {

inline constexpr double kFrameSeconds = 1.0 / 60.0;
// A boot without ads reaches the merge scene in about 5 s; one that waits on every SDK's limit takes longer.
inline constexpr int kBootFrameLimit = 120 * 60;

class MergeTest : public services::test::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        WriteAppSdkSettings(config_.dataPath);
        InstallRecorders();
        BootIntoGame(1);
    }

    // Boots the app (seeded) through its start-up timeline and steps until the merge scene is up;
    // listens to event 106.
    void BootIntoGame(uint32_t seed) {
        // A player who has seen how to play (HowToPlayTest plays a new one's): the first game's overlay
        // would take the board's touches.
        if (!firstPlayShowsHowToPlay) engine::Preferences::SetInt(GameUI::kHowToPlayShownKey, 1);
        MergeScenario::Boot(seed);
        for (int i = 0; i < kBootFrameLimit && !MergeScenario::IsBoardUp(); ++i) Frame();
        ASSERT_EQ(engine::Scenes::Active().Name(), MergeScenes::kGameScene);
        ASSERT_TRUE(GameManager::Initialized());
        spawnEvents.clear();
        Qv::EventDispatcher::Instance().AddListener(
            Qv::EventCodes::OnSpawnBall, Qv::EventDispatcher::Callback([this](const std::any& level) {
                spawnEvents.push_back(std::any_cast<int>(level));
            }));
    }

    // Fresh doubles for the current run (after a ResetEngine too).
    void InstallRecorders() {
        watch = BoardWatch();
        watch.Install();
        ads = RecordingAds::Install();
        sound = services::test::RecordingSound::Install();
        rate = services::test::RecordingRateFlow::Install();
    }

    void Frame(int frames = 1) { E().StepFrames(frames, kFrameSeconds); }
    void Seconds(double seconds) { Frame(static_cast<int>(seconds / kFrameSeconds + 0.5)); }

    static GameManager& Manager() { return *GameManager::Instance(); }
    static GameSpawner& Spawner() { return *Manager().spawner; }
    static GameInput& Input() { return *Manager().input; }
    static HUD& Hud() { return *HUD::Instance(); }
    static DataManager& Data() { return *DataManager::Instance(); }
    static MergeData& Merge() { return *MergeData::Instance(); }

    // The home panel's play button, then the first held ball (0.5 s later).
    void Play() {
        MergeScenario::PlayGame();
        Seconds(0.6);
        ASSERT_NE(Input().CurrentBall(), nullptr);
    }
    // Finger 0 down and up over world x at the spawn height: the held ball drops there.
    void DropAt(float worldX) {
        engine::InputInjector::TouchDown(0, MergeScenario::DropPointOf(worldX));
        engine::InputInjector::TouchUp(0);
        Frame(2);
    }

    // A dropped ball of `level` whose bottom touches the floor at x, landed.
    BallItem& OnFloor(int level, float x) {
        const float radius =
            MergeScenes::BallTemplate(level)->GetComponent<engine::CircleShape>()->Radius();
        return Place(level, {x, FloorTop() + radius}, true);
    }
    // A dropped ball of `level` at `at` (restored balls come back this way).
    static BallItem& Place(int level, engine::Vector2 at, bool landed) {
        BallItem* ball = Spawner().SpawnBallActive(level, engine::Vector3(at)).Get();
        EXPECT_NE(ball, nullptr);
        ball->Hit = landed;
        return *ball;
    }
    static float FloorTop() {
        const engine::SceneObject& floor = *BackgroundOf().bottom;
        return floor.GetTransform().Position().y +
               floor.GetComponent<engine::BoxShape>()->Size().y * 0.5f;
    }
    static BackgroundManager& BackgroundOf() { return *BackgroundManager::Instance(); }
    static float RadiusOf(int level) {
        return MergeScenes::BallTemplate(level)->GetComponent<engine::CircleShape>()->Radius();
    }

    // The dropped balls on the board, in creation order.
    static std::vector<BallItem*> Dropped() {
        std::vector<BallItem*> out;
        for (const engine::Ref<BallItem>& item : Spawner().items)
            if (BallItem* ball = item.Get(); ball != nullptr && ball->Triggerable) out.push_back(ball);
        return out;
    }
    static std::vector<int> LevelsOf(const std::vector<BallItem*>& balls) {
        std::vector<int> levels;
        for (const BallItem* ball : balls) levels.push_back(ball->Level);
        return levels;
    }

    bool firstPlayShowsHowToPlay = false;
    std::vector<int> spawnEvents;
    engine::LogCapture log;
    BoardWatch watch;
    std::shared_ptr<RecordingAds> ads;
    std::shared_ptr<services::test::RecordingSound> sound;
    std::shared_ptr<services::test::RecordingRateFlow> rate;
};

}  // namespace merge::test
