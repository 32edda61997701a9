// The level's rules on a board built from a level text (no app around it): the out-of-moves verdict by
// time, motion and icons in flight; the moves' floor and counter; goals counted when their icons land,
// an empty goal list won at once, and the combo badge; the camera fit on phone and tablet screens; the
// win popup's multiplied reward.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/Time.h"
#include "engine/camera/Camera.h"
#include "engine/camera/Screen.h"
#include "engine/physics/PhysicsBody.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "modes/pegfall/camera/CameraController.h"
#include "modes/pegfall/flow/MovesDisplayer.h"
#include "modes/pegfall/goals/ComboManager.h"
#include "modes/pegfall/goals/GoalManager.h"
#include "modes/pegfall/pieces/HitPointPieces.h"
#include "modes/pegfall/popups/ResultPopups.h"
#include "ui/progress/MultiplierClock.h"
#include "ui/progress/Progressor.h"
#include "ui/layout/LayoutBuilder.h"
#include "tests/modes/pegfall/PegfallFixture.h"

namespace Pegfall::test {
namespace {

using engine::Ref;
using engine::SceneObject;

// Three moves and two goals, whose order the tests use as indices: listGoalUI[0] wants two boxes,
// listGoalUI[1] one ball of value 8. That is 2 to the power 3, so a ball counts when it reaches
// level 3.
constexpr const char* kTwoBoxGoal =
    R"({"_levelData": {"_availableMoves": 3, "_levelShooterData": {"_startTier": 1},
                       "_levelLayout": {"_levelRooms": [{"LevelBoardPartPath": "Boards/LevelBoard_1"}]},
                       "_levelGoalsData": {"_goals": [{"_amount": 2, "_pieceDef": {"_pieceLayerDefinitions": [{"$type": "PieceLayerBoxDef"}]}},
                                                      {"_amount": 1, "_pieceDef": {"_pieceValue": {"_pieceValueInScale": 8},
                                                                                   "_pieceLayerDefinitions": [{"$type": "PieceLayerMergeDef"}]}}]}}})";

// A board with its play screen's parts: the goal row and the icon flight on a screen canvas, the moves.
class LevelRulesTest : public PegfallTest {
protected:
    // Loads a scene built around the given level and steps one frame before events are recorded.
    // Tests with several cases call it for each case, so references to the play, its goals or its
    // pieces must be taken again after each call.
    void PlayWithScreen(const std::string& levelText, bool collectEffect = true) {
        played = LevelDataParser::Parse(levelText);
        ASSERT_NE(played, nullptr);
        PuzzleScene::SetLevelToPlay(played);
        withEffect = collectEffect;
        // The builder runs when the scene is loaded and captures just the fixture. That is why the
        // effect choice is kept in a member and not read from the parameter.
        engine::Scenes::Register({"Rules", -1, [this](engine::Scene) {
                                      const Ref<engine::Canvas> canvas = Nimbo::UI::LayoutBuilder::CreateScreenCanvas("HUD", 1);
                                      PuzzleScene::Screen screen;
                                      const Ref<engine::RectTransform> row = engine::RectTransform::Create("Goals", &canvas->Owner());
                                      row->SetSizeDelta({800, 200});
                                      screen.goals = canvas->Owner().AddComponent<GoalManager>();
                                      screen.goals->GoalUiContainer = row;
                                      // With no effect attached, goals have no icons to wait for
                                      // and count as soon as the piece dies; one test below relies
                                      // on this.
                                      if (withEffect) {
                                          const Ref<engine::RectTransform> fly = engine::RectTransform::Create("Effects", &canvas->Owner());
                                          // Anchors from 0 to 1 stretch the icons' container over
                                          // the whole canvas, so an icon can fly from the board to
                                          // the goal row within it.
                                          fly->SetAnchorMin({0, 0});
                                          fly->SetAnchorMax({1, 1});
                                          screen.collectEffect = fly->Owner().AddComponent<GoalCollectEffect>();
                                          screen.collectEffect->cellContainer = fly;
                                      }
                                      const Ref<SceneObject> moves = SceneObject::Create("Moves", &canvas->Owner());
                                      screen.moves = moves->AddComponent<MovesDisplayer>();
                                      // The displayer's content is its own object, the one that
                                      // SetAllowMinusMove hides and shows. Its number and infinity
                                      // sign are left unset here, and the moves test adds them
                                      // itself.
                                      screen.moves->content = moves;
                                      (void)PuzzleScene::Build(PuzzleScene::LevelToPlay(), screen);
                                  }});
        ASSERT_TRUE(engine::Scenes::Load("Rules"));
        Frame();
        RecordEvents();
    }
    GoalManager& Goals() { return *GamePlay().goalManager; }
    bool withEffect = true;
};

// A loss needs no moves left and no icon in flight, then either 2 s since the last shot on a
// settled board or 5 s whatever the motion. Both limits are inclusive: 2.0 s at rest and 5.0 s in
// motion already lose. The icon case uses 6 s, past both limits, to show that a flying icon still
// holds the verdict back, as it may complete a goal.
TEST_F(LevelRulesTest, TheOutOfMovesVerdictWaitsForTheBoardAndTheIcons) {
    struct Case {
        const char* label;
        float sinceShot;
        bool moving;
        bool iconFlying;
        bool lost;
    };
    const Case cases[] = {
        {"moves left", -1.0f, false, false, false},
        {"under 2 s, settled", 1.9f, false, false, false},
        {"2 s, settled", 2.0f, false, false, true},
        {"4 s, still moving", 4.0f, true, false, false},
        {"5 s, still moving", 5.0f, true, false, true},
        {"5 s, an icon in flight", 6.0f, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        PlayWithScreen(kTwoBoxGoal);
        PegfallGamePlay& play = GamePlay();
        // A negative `sinceShot` marks the case with a move left: it gives one move, and the shot
        // time below is clamped to now.
        play.RemainingMoves = c.sinceShot < 0.0f ? 1 : 0;
        // The shot is dated back instead of stepping frames, so the board and the icons have no
        // time to change before the verdict is read.
        play.shooter->LastTimeShoot = engine::Time::Now() - std::max(0.0f, c.sinceShot);
        if (c.moving) {
            BallPiece& ball = Ball(1, BoardOf().PieceContainer().TransformPoint({0.0f, 0.0f, 0.0f}));
            // No frame follows, so the ball still has its speed of 3 when the verdict looks for
            // motion.
            ball.Rigidbody->SetVelocity({0.0f, -3.0f});
        }
        if (c.iconFlying) {
            Place(MakeRecord<BoxPieceData>(), {0.0f, -4.0f, 0.0f}).DestroySelf_And_FireEvent_OnDead();
            // If no icon had started, the case would say nothing about icons in flight, so this is
            // asserted before the verdict.
            ASSERT_GT(play.goalCollectEffect->CollectEffectCount(), 0);
        }
        EXPECT_EQ(play.IsLoseByOutOfMoves(), c.lost);
    }
}

TEST_F(LevelRulesTest, MovesNeverGoBelowZeroAndShowInfinityAboveAThousand) {
    PlayWithScreen(kTwoBoxGoal);
    PegfallGamePlay& play = GamePlay();
    EXPECT_EQ(play.RemainingMoves, 3);
    // Taking 5 from 3 would give -2; the count stops at 0 and an error is logged.
    play.MinusMove(5);
    EXPECT_EQ(play.RemainingMoves, 0);
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "RemainingMoves < 0 -> check lại"));
    MovesDisplayer& moves = *play.movesDisplayer;
    moves.textMoves = SceneObject::Create("Count", &moves.Owner())->AddComponent<engine::Text>();
    moves.imageInfinity = SceneObject::Create("Infinity", &moves.Owner());
    // The number is shown up to and including 1000, and 1001 is the first count to show the
    // infinity sign instead.
    for (const auto& [count, number] : {std::pair{1000, true}, std::pair{1001, false}}) {
        // PlusMove adds to what is left, so the count is set to zero first to land exactly on the
        // case's value.
        play.RemainingMoves = 0;
        play.PlusMove(count);
        EXPECT_EQ(moves.textMoves->Owner().ActiveSelf(), number) << count;
        EXPECT_EQ(moves.imageInfinity->ActiveSelf(), !number) << count;
    }
    play.SetAllowMinusMove(false);
    EXPECT_FALSE(moves.content->ActiveSelf());
    play.SetAllowMinusMove(true);
    EXPECT_TRUE(moves.content->ActiveSelf());
}

TEST_F(LevelRulesTest, GoalsCountWhenTheirIconsLand) {
    PlayWithScreen(kTwoBoxGoal);
    ASSERT_EQ(Goals().listGoalUI.size(), 2u);
    GoalUI& boxes = *Goals().listGoalUI[0];
    GoalUI& balls = *Goals().listGoalUI[1];
    EXPECT_EQ(boxes.TextRequired->GetText(), "2");
    // Three boxes die at x = -1, 0 and 1 for a goal of two. Progress is still 0 when the third
    // dies, so it sends an icon as well.
    for (int i = 0; i < 3; ++i) Place(MakeRecord<BoxPieceData>(), {static_cast<float>(i) - 1.0f, -4.0f, 0.0f}).DestroySelf_And_FireEvent_OnDead();
    EXPECT_EQ(boxes.Progress, 0) << "counted on landing";
    EXPECT_EQ(GamePlay().goalCollectEffect->CollectEffectCount(), 3);
    // The wait is limited to 300 frames, 5 s, so an icon that does not land fails the test instead
    // of hanging it.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 300 && GamePlay().goalCollectEffect->CollectEffectCount() > 0; ++i) Frame();
        return GamePlay().goalCollectEffect->CollectEffectCount() == 0;
    }());
    // Progress may pass the required amount, here 3 of 2, so the goal has to count as full above
    // its target and not just at it.
    EXPECT_EQ(boxes.Progress, 3) << "icons in flight when it completed still land";
    EXPECT_TRUE(boxes.IsFullProgress());
    EXPECT_TRUE(boxes.MarkCompleted->ActiveSelf());
    Place(MakeRecord<BoxPieceData>(), {0.0f, -4.0f, 0.0f}).DestroySelf_And_FireEvent_OnDead();
    EXPECT_EQ(GamePlay().goalCollectEffect->CollectEffectCount(), 0) << "no icon once the goal is complete";
    EXPECT_FALSE(Goals().IsAllGoalCompleted());
    // Balls of level 3 count; others do not.
    Ball(2, {0.0f, -3.0f, 0.0f}).LevelUp();
    // This ball goes from level 3 to 4 and the one before it from 2 to 3, so one of the two
    // counts: the level reached matters, not the level left.
    Ball(3, {1.0f, -3.0f, 0.0f}).LevelUp();
    for (int i = 0; i < 300 && GamePlay().goalCollectEffect->CollectEffectCount() > 0; ++i) Frame();
    EXPECT_EQ(balls.Progress, 1);
    EXPECT_TRUE(Goals().IsAllGoalCompleted());
}

TEST_F(LevelRulesTest, WithoutACollectEffectProgressCountsAtOnce) {
    PlayWithScreen(kTwoBoxGoal, false);
    Place(MakeRecord<BoxPieceData>(), {0.0f, -4.0f, 0.0f}).DestroySelf_And_FireEvent_OnDead();
    // No frame is stepped between the box's death and this check, so the progress was counted
    // inside the event.
    EXPECT_EQ(Goals().listGoalUI[0]->Progress, 1);
}

TEST_F(LevelRulesTest, AnEmptyGoalListIsWonAtTheFirstUpdate) {
    PlayWithScreen(kEmptyLevel);
    EXPECT_TRUE(Goals().IsAllGoalCompleted());
    // The goals already count as completed, but the win is a change of state, which comes with the
    // updates after Play().
    GamePlay().Play();
    Frame(2);
    EXPECT_EQ(GamePlay().StateName(), PegfallGamePlay::kWin);
}

TEST_F(LevelRulesTest, AComboShowsForTwoOrMoreLevelUpsWithinHalfASecond) {
    PlayWithScreen(kTwoBoxGoal);
    const Ref<SceneObject> host = SceneObject::Create("Combo");
    (void)host->AddComponent<ComboManager>();
    Frame();
    struct Case {
        int levelUps;
        int badges;
    };
    // The cases share one scene and one ComboManager. A single level-up gives no badge, and three
    // in a row give one badge for the whole run, not one per further level-up.
    for (const Case c : {Case{1, 0}, Case{3, 1}}) {
        log.Clear();
        for (int i = 0; i < c.levelUps; ++i) {
            Ball(1, {static_cast<float>(i), -3.0f, 0.0f}).LevelUp();
            // Level-ups 0.3 s apart stay within the half second, so the run remains open. After
            // the last one 0.3 s have passed and no badge is due yet; 0.6 s more makes 0.9 s, and
            // the run has closed.
            Seconds(0.3);
        }
        EXPECT_EQ(log.Count(engine::LogKind::Log, "Show Combo"), 0u) << "not before the pause";
        Seconds(0.6);
        EXPECT_EQ(log.Count(engine::LogKind::Log, "Show Combo"), static_cast<size_t>(c.badges)) << c.levelUps;
        // The first case leaves its ball at x = 0, where the next case puts its own first ball.
        // Clearing the board and waiting out the pause keeps the two cases apart.
        for (const engine::Ref<BallPiece>& ball : Balls()) ball->DestroySelf();
        Seconds(0.6);
    }
}

TEST_F(LevelRulesTest, TheCameraFitsTheBoardInsideItsArea) {
    struct Case {
        int width;
        int height;
    };
    for (const Case screen : {Case{1080, 1920}, Case{1536, 2048}, Case{1920, 1080}}) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        engine::Screen::SetSize(screen.width, screen.height);
        PlayEmpty();
        const Ref<engine::Canvas> canvas = Nimbo::UI::LayoutBuilder::CreateScreenCanvas("Area Canvas", 1);
        const Ref<engine::RectTransform> area = engine::RectTransform::Create("Board Area", &canvas->Owner());
        area->SetAnchorMin({0, 0});
        area->SetAnchorMax({1, 1});
        // With stretched anchors a negative size is a margin: the area is 40 narrower and 550
        // lower than the canvas. With a centred pivot, the shift of -95 splits the 550 into 180
        // below and 370 above.
        area->SetSizeDelta({-40, -550});
        area->SetAnchoredPosition({0, -95});
        Frame();
        CameraController& controller = *GamePlay().cameraController;
        controller.boardArea = area;
        controller.MoveCamera_To_Board_Inside_BoardArea();
        const Camera2DUtility::Context fit(*controller.camera, BoardOf().Center(), BoardOf().Size(), area.Get());
        const float height = Camera2DUtility::Calculate_HeightInRectTransform_Of_WorldObject(fit);
        const float width = Camera2DUtility::Calculate_WidthInRectTransform_Of_WorldObject(fit);
        EXPECT_LE(width, area->Width() + Camera2DUtility::kTolerance);
        EXPECT_LE(height, area->Height() + Camera2DUtility::kTolerance);
        // The upper bounds alone would accept a board shrunk to a dot. At least one side must also
        // match the area, so the fit is the largest that stays inside.
        EXPECT_TRUE(std::fabs(height - area->Height()) <= Camera2DUtility::kTolerance ||
                    std::fabs(width - area->Width()) <= Camera2DUtility::kTolerance)
            << height << " x " << width << " in " << area->Height() << " x " << area->Width();
        EXPECT_GT(controller.camera->OrthographicSize(), 0.0f);
        // The animated fit glides there over 0.5 s.
        controller.GetTransform().SetPosition(controller.GetTransform().Position() + engine::Vector3{3.0f, 0.0f, 0.0f});
        const engine::Vector3 fitted = Camera2DUtility::CalculateCameraPos_To_WorldObject_Inside_RectTransform(
            *controller.camera, BoardOf().Center(), BoardOf().Size(), area.Get());
        controller.DoMoveCamera_To_Board_Inside_BoardArea();
        Seconds(0.25);
        // Halfway through the 0.5 s the camera must still be more than 0.1 from its goal, which
        // rules out a jump. The next 0.3 s take it to 0.55 s, past the end, where it must have
        // arrived.
        EXPECT_GT(std::fabs(controller.GetTransform().Position().x - fitted.x), 0.1f);
        Seconds(0.3);
        EXPECT_NEAR(controller.GetTransform().Position().x, fitted.x, 1e-3f);
    }
    engine::Screen::SetSize(1080, 1920);
}

TEST_F(LevelRulesTest, ASizeSearchNeverReachesZero) {
    PlayEmpty();
    engine::Camera& camera = *engine::Camera::Main();
    camera.SetOrthographicSize(0.2f);
    // A board far smaller than the area asks to zoom in past zero.
    const Camera2DUtility::Context tiny(camera, BoardOf().Center(), {0.001f, 0.001f, 1.0f}, nullptr);
    Camera2DUtility::FindCameraDestPos_To_WorldObjectHeight_Match_RectTransformHeight(tiny);
    // An orthographic size of zero or less leaves no usable view and can turn later divisions into
    // infinity or NaN. The search therefore stops at a smallest size, and the position is checked
    // to be finite.
    EXPECT_GE(camera.OrthographicSize(), Camera2DUtility::kSmallestSize);
    EXPECT_TRUE(std::isfinite(camera.GetTransform().Position().x));
}

TEST_F(LevelRulesTest, TheMultipliedRewardIsTheExtraRoundedUp) {
    PlayEmpty();
    const Ref<engine::Canvas> canvas = Nimbo::UI::LayoutBuilder::CreateScreenCanvas("Popups", 1);
    const Ref<PopupWinCampaignModeManager> win = PopupWinCampaignModeManager::Build(canvas->GetRectTransform());
    ASSERT_NE(win, nullptr);
    ASSERT_NE(win->rewardMultiplier, nullptr);
    Nimbo::UI::MultiplierClockSystem::MultiplierClock& clock = *win->rewardMultiplier;
    ASSERT_FALSE(clock.listCell.empty());
    struct Case {
        int reward;
        float multiplier;
        int extra;
    };
    // The extra is the reward times the multiplier, less the reward, rounded up. For 7 at 1.5 the
    // product is 10.5, the extra 3.5, and 4 is paid. A multiplier of 1 adds nothing.
    for (const Case c : {Case{20, 2.0f, 20}, Case{20, 1.5f, 10}, Case{20, 1.25f, 5}, Case{7, 1.5f, 4}, Case{20, 1.0f, 0}}) {
        win->originalCoinReward = c.reward;
        // The cells all get the same multiplier, so the result does not depend on which cell the
        // needle's position of 0.1 falls in.
        for (const auto& cell : clock.listCell) cell->multiplierValue = c.multiplier;
        clock.progressor->SetProgress(0.1f);
        EXPECT_EQ(win->CalculateAdditionReward(), c.extra) << c.reward << " x " << c.multiplier;
    }
}

}  // namespace
}  // namespace Pegfall::test
