// The puzzle scene's build step: what it puts in the scene, the level it plays (a level file named for
// the run, else the campaign's selected level), a board standing in for a missing one, and a damaged
// level file that is refused with one line and nothing built.
#include <gtest/gtest.h>

#include <string>

#include "data/SaveGame/SaveGame.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "meta/campaign/CampaignModeDI.h"
#include "tests/modes/pegfall/PegfallFixture.h"

namespace Pegfall::test {
namespace {

using engine::LogKind;

// Two tests play a level through the fixture. The other two register and load a bare scene of
// their own, since they check what happens before or without a build.
class PuzzleSceneTest : public PegfallTest {};

TEST_F(PuzzleSceneTest, TheSceneHoldsTheBoardTheShooterAndTheLevel) {
    Play(FixtureText("loader-order.json"));
    PegfallGamePlay& gamePlay = GamePlay();
    EXPECT_EQ(gamePlay.levelData, played);
    // The piece manager sits on the same scene object as the game play, so both come and go
    // together.
    EXPECT_EQ(&PegfallGamePlay::Current()->pieceManager->Owner(), &gamePlay.Owner());
    const engine::Camera* camera = engine::Camera::Main();
    ASSERT_NE(camera, nullptr);
    EXPECT_TRUE(camera->Orthographic());
    const float aspect = static_cast<float>(engine::Screen::Width()) / static_cast<float>(engine::Screen::Height());
    // The orthographic size is half the visible height: doubled it gives the height, and times the
    // aspect the width. A size of 10 at an aspect of 0.5 shows 20 by 10, so a narrow screen needs
    // a larger size to fit the board's width.
    EXPECT_GE(camera->OrthographicSize() * aspect * 2.0f, BoardOf().Size().x) << "the whole board in view";
    EXPECT_GE(camera->OrthographicSize() * 2.0f, BoardOf().Size().y);

    PieceShooter& shooter = Shooter();
    EXPECT_TRUE(engine::ApproximatelyEqual(shooter.GetTransform().Position(), BoardOf().ShooterPos()));
    EXPECT_EQ(shooter.NumberBallSpawned, 2) << "the ball moving in and the next one";
    // Two balls have been spawned, but the first is still moving in and does not count as current
    // until it arrives. Code that shoots has to allow for null here.
    EXPECT_EQ(shooter.CurrentBall(), nullptr);
    ASSERT_NE(shooter.NextBall(), nullptr);
    Seconds(0.4);
    ASSERT_NE(shooter.CurrentBall(), nullptr);
    EXPECT_EQ(shooter.CurrentBall()->Level, 2) << "the level's manual ball";
    EXPECT_EQ(shooter.CurrentBall()->LiveState, PieceLiveState::Prepare);
    // The waiting ball is shown at 0.65 of the scale its level would give it.
    EXPECT_NEAR(shooter.NextBall()->GetTransform().LocalScale().x, 0.65f * BallPiece::GetScaleByLevel(shooter.NextBall()->Level), 1e-3f);
}

TEST_F(PuzzleSceneTest, AMissingBoardIsStoodInForByTheFirst) {
    // The path's last part is the id looked up in the board table, and no row has this one. The
    // rest of the level is kept to the bare minimum.
    Play(R"({"_levelData": {"_levelShooterData": {"_startTier": 1},
             "_levelLayout": {"_levelRooms": [{"LevelBoardPartPath": "Boards/LevelBoard_404"}]}}})");
    EXPECT_NE(GamePlay().board, nullptr);
    EXPECT_EQ(log.Texts(LogKind::Error),
              (std::vector<std::string>{"Cannot find row with id: LevelBoard_404",
                                        "PuzzleScene: the level's board \"LevelBoard_404\" is missing; LevelBoard_1 stands in"}));
}

TEST_F(PuzzleSceneTest, ADamagedLevelFileIsRefusedWithOneLine) {
    // One file exists but cannot be parsed, the other does not exist. Both must end in null and a
    // single line.
    for (const std::string& file : {std::string(NIMBO_PEGFALL_LEVELS_DIR) + "/damaged-not-json.json",
                                    std::string(NIMBO_PEGFALL_LEVELS_DIR) + "/no-such-level.json"}) {
        log.Clear();
        EXPECT_EQ(PuzzleScene::ReadLevelFile(file), nullptr) << file;
        EXPECT_EQ(log.CountKind(LogKind::Error), 1u) << log.Dump();
    }
    log.Clear();
    // Build is called from the scene's own callback, where a scene is being loaded. Given no level
    // it returns null quietly, or one bad file would be reported twice.
    engine::Scenes::Register({"Refused", -1, [](engine::Scene) { EXPECT_EQ(PuzzleScene::Build(nullptr), nullptr); }});
    ASSERT_TRUE(engine::Scenes::Load("Refused"));
    Frame();
    EXPECT_EQ(PegfallGamePlay::Current(), nullptr) << "nothing is built for no level";
    EXPECT_EQ(engine::Camera::Main(), nullptr);
    EXPECT_EQ(log.CountKind(LogKind::Error), 0u) << "the reader has said why";
}

TEST_F(PuzzleSceneTest, TheLevelToPlayIsTheRunsFileElseTheCampaignsSelected) {
    engine::Scenes::Register({"Empty", -1, [](engine::Scene) {}});
    ASSERT_TRUE(engine::Scenes::Load("Empty"));
    // The login comes before the selection, because the campaign's selected level needs a save to
    // belong to.
    ASSERT_NE(Nimbo::SaveGameSystem::SaveGame::Login(), nullptr);
    CampaignModeSystem::CampaignModeDI::SetLevelSelected(2);
    const std::shared_ptr<const LevelData> campaign = PuzzleScene::LevelToPlay();
    ASSERT_NE(campaign, nullptr);
    EXPECT_EQ(campaign->TotalMoves, 25) << "the shipped level 2";
    // Shared pointers compare by address, so this shows that the second call returned the same
    // object and not an equal one read anew.
    EXPECT_EQ(PuzzleScene::LevelToPlay(), campaign) << "read once, kept by the campaign";
    const std::shared_ptr<const LevelData> file = PuzzleScene::ReadLevelFile(std::string(NIMBO_PEGFALL_LEVELS_DIR) + "/loader-order.json");
    PuzzleScene::SetLevelToPlay(file);
    EXPECT_EQ(PuzzleScene::LevelToPlay(), file);
    // Null clears the run's file and the campaign's choice applies again, still as the object read
    // earlier. It also leaves no level set for a later test.
    PuzzleScene::SetLevelToPlay(nullptr);
    EXPECT_EQ(PuzzleScene::LevelToPlay(), campaign);
    EXPECT_EQ(log.CountKind(LogKind::Error), 0u) << log.Dump();
}

}  // namespace
}  // namespace Pegfall::test
