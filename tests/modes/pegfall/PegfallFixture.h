#pragma once
// Fixture of the drop-ball board tests: the game-layer fixture (fresh engine on the manual clock, the
// shipped designer data, a fresh save database) with a puzzle scene built from a level text, frames of
// one fixed step each (0.02 s), a log capture, the two gameplay streams recorded, and shortcuts that put
// pieces and balls on the board directly.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/LogCapture.h"
#include "engine/Random.h"
#include "engine/Scenes.h"
#include "engine/audio/AudioSystem.h"
#include "framework/rx/SubscribeExtension.h"
#include "modes/pegfall/catalog/Board.h"
#include "modes/pegfall/level/LevelDataParser.h"
#include "modes/pegfall/pieces/BallPiece.h"
#include "modes/pegfall/pieces/GamePlayEvents.h"
#include "modes/pegfall/pieces/PieceManager.h"
#include "modes/pegfall/scene/PegfallGamePlay.h"
#include "modes/pegfall/scene/PuzzleScene.h"
#include "modes/pegfall/shooter/PieceShooter.h"
#include "tests/services/GameDataFixture.h"

namespace Pegfall::test {

inline constexpr double kFrame = 0.02;
// A level on the shipped board with nothing on it; the shooter holds balls of level 1.
inline constexpr const char* kEmptyLevel =
    R"({"_levelData": {"_levelShooterData": {"_startTier": 1},
                       "_levelLayout": {"_levelRooms": [{"LevelBoardPartPath": "Boards/LevelBoard_1"}]}}})";

inline std::string FixtureText(const std::string& name) {
    std::ifstream in(std::string(NIMBO_PEGFALL_LEVELS_DIR) + "/" + name);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class PegfallTest : public services::test::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        engine::Random::InitState(7);
        engine::AudioSystem::Get().SetRecording(true);
    }
    void TearDown() override {
        deadSubscription.reset();
        levelUpSubscription.reset();
        GameDataTest::TearDown();
    }

    // Builds the puzzle scene of `levelText` and runs its first frame.
    void Play(const std::string& levelText) {
        played = LevelDataParser::Parse(levelText);
        ASSERT_NE(played, nullptr);
        PuzzleScene::SetLevelToPlay(played);
        engine::Scenes::Register({std::string(PuzzleScene::kSceneName), -1,
                                  [](engine::Scene) { (void)PuzzleScene::Build(PuzzleScene::LevelToPlay()); }});
        ASSERT_TRUE(engine::Scenes::Load(PuzzleScene::kSceneName));
        Frame();
        ASSERT_NE(PegfallGamePlay::Current(), nullptr);
        RecordEvents();
    }
    void PlayEmpty() { Play(kEmptyLevel); }

    void RecordEvents() {
        if (deadSubscription != nullptr) deadSubscription->Dispose();
        if (levelUpSubscription != nullptr) levelUpSubscription->Dispose();
        deadEvents.clear();
        levelUpEvents.clear();
        deadSubscription = Nimbo::RxSystem::SubscribeExtension::Subscribe(
            GamePlayEvents::OnPieceDeadSubject(), [this](const OnPieceDeadData& data) { deadEvents.push_back(data); });
        levelUpSubscription = Nimbo::RxSystem::SubscribeExtension::Subscribe(
            GamePlayEvents::OnBallLevelUpSubject(),
            [this](const OnBallLevelUpData& data) { levelUpEvents.push_back(data); });
    }

    void Frame(int frames = 1) { E().StepFrames(frames, kFrame); }
    void Seconds(double seconds) { Frame(static_cast<int>(seconds / kFrame + 0.5)); }

    static PegfallGamePlay& GamePlay() { return *PegfallGamePlay::Current(); }
    static PieceManager& Manager() { return *GamePlay().pieceManager.Get(); }
    static Board& BoardOf() { return *GamePlay().board.Get(); }
    static PieceShooter& Shooter() { return *GamePlay().shooter.Get(); }

    // A piece of `data` Alive at `at` (board space), as the level loader places one.
    template <class T = Piece>
    static T& Place(std::shared_ptr<PieceData> data, engine::Vector3 at) {
        data->Position = at;
        const engine::Ref<Piece> spawned =
            Manager().SpawnPiece(data, BoardOf().PieceContainer().TransformPoint(at), data->EulerAngles);
        Piece* piece = spawned.Get();
        EXPECT_NE(piece, nullptr);
        piece->GetTransform().SetParent(&BoardOf().PieceContainer(), true);
        piece->Alive();
        T* typed = dynamic_cast<T*>(piece);
        EXPECT_NE(typed, nullptr);
        return *typed;
    }
    template <class Record>
    static std::shared_ptr<Record> MakeRecord(int health = 1, float size = 1.0f) {
        auto record = std::make_shared<Record>();
        record->Health = health;
        record->Size = size;
        return record;
    }
    static BallPiece& Ball(int level, engine::Vector3 at) {
        BallPiece* ball = Manager().SpawnBallPiece_Alive(level, at).Get();
        EXPECT_NE(ball, nullptr);
        return *ball;
    }
    // The registered Alive balls.
    static std::vector<engine::Ref<BallPiece>> Balls() { return Manager().GetAllBallPieceAlive(); }

    // How often the clip named `clip` (the file name of its path) started playing. A pooled player taken
    // again restarts once on its way out of the pool, so starts of one clip by a player of one name within a
    // frame count once.
    size_t SoundsOf(const std::string& clip) const {
        size_t count = 0;
        const engine::AudioPlayRecord* previous = nullptr;
        for (const engine::AudioPlayRecord& record : engine::AudioSystem::Get().Records()) {
            const bool again = previous != nullptr && previous->frame == record.frame && previous->source == record.source;
            if (record.clip == clip && !again) ++count;
            previous = &record;
        }
        return count;
    }

    std::shared_ptr<LevelData> played;  // the level of the scene
    std::vector<OnPieceDeadData> deadEvents;
    std::vector<OnBallLevelUpData> levelUpEvents;
    Nimbo::RxSystem::DisposablePtr deadSubscription;
    Nimbo::RxSystem::DisposablePtr levelUpSubscription;
    engine::LogCapture log;
};

}  // namespace Pegfall::test
