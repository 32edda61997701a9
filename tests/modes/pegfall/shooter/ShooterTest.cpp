// The shooter: the next-ball rule (manual list, start level, weighted draws), the one weighted draw in
// both its forms, the 0.35 s reload during which a release drops nothing, presses that begin on the UI,
// and the slide kept inside the board — with injected touches on the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "modes/pegfall/pieces/WeightedDraw.h"
#include "tests/modes/pegfall/PegfallFixture.h"
#include "ui/layout/LayoutBuilder.h"

namespace Pegfall::test {
namespace {

using engine::InputInjector;

// Every test on this fixture starts with the level loaded and a listener counting shots, then
// steps the clock and compares what the shooter holds, drops or refuses. Touches are given as
// world x and turned into screen points, so expectations can be written in board units. Two tests
// leave touches aside: one calls the next-ball rule directly, the other compares the run-wide form
// of the weighted draw. The pick itself is checked without the fixture, on fixed rolls.
class ShooterTest : public PegfallTest {
protected:
    // The shooter's level with manual balls [2, 2, 3], start level 1 and only level 3 drawn.
    static constexpr const char* kLevel =
        R"({"_levelData": {"_levelShooterData": {"_customSpawnPieces": [2, 2, 3], "_startTier": 1,
                                                 "_weightsPiecesBag": [0, 0, 5]},
            "_levelLayout": {"_levelRooms": [{"LevelBoardPartPath": "LevelBoard_1"}]}}})";

    // The level has to be playing before the listener is added, because Shooter() is the shooter
    // of the scene that Play brings up.
    void SetUp() override {
        PegfallTest::SetUp();
        Play(kLevel);
        Shooter().onShoot.push_back([this] { ++shots; });
    }
    static engine::Vector2 ScreenOf(float worldX) {
        // Projecting from the shooter's own height makes the touch map back to the requested x.
        const engine::Vector3 at{worldX, Shooter().GetTransform().Position().y, 0.0f};
        const engine::Vector3 screen = engine::Camera::Main()->WorldToScreenPoint(at);
        return {screen.x, screen.y};
    }
    // A press at world x, held `frames` frames, and the release.
    void Tap(float worldX, int frames = 2) {
        // Down and up are separated by frames so the shooter sees a press before its release. The
        // last frame lets the release act, so a caller can check shots as soon as Tap returns.
        InputInjector::TouchDown(0, ScreenOf(worldX));
        Frame(frames);
        InputInjector::TouchUp(0);
        Frame();
    }
    // Shoots once the ball has moved in, `count` times; the levels dropped.
    std::vector<int> ShootAll(int count) {
        std::vector<int> levels;
        for (int i = 0; i < count; ++i) {
            // Longer than the 0.35 s reload, so a ball is ready before each tap.
            Seconds(0.4);
            const BallPiece* ball = Shooter().CurrentBall();
            EXPECT_NE(ball, nullptr) << i;
            // The level is read before the tap, since the shot takes the ball out of CurrentBall.
            // A missing ball is recorded as 0, which keeps the loop going after the failed
            // expectation.
            levels.push_back(ball != nullptr ? ball->Level : 0);
            Tap(0.0f);
        }
        return levels;
    }

    int shots = 0;
};

TEST_F(ShooterTest, TheManualBallsThenTheStartLevelThenDraws) {
    // Three manual balls, then start level 1, then draws. Weights [0, 0, 5] leave only index 2,
    // which is level 3, so the result doesn't depend on the random roll.
    EXPECT_EQ(ShootAll(6), (std::vector<int>{2, 2, 3, 1, 3, 3}));
    EXPECT_EQ(shots, 6);
    EXPECT_EQ(Shooter().NumberBallSpawned, 8) << "the one moving in and the next one are made ahead";
    Shooter().ResetShooter();
    EXPECT_EQ(Shooter().NumberBallSpawned, 0);
    EXPECT_EQ(Shooter().CurrentBall(), nullptr);
    EXPECT_EQ(Shooter().NextBall(), nullptr);
}

TEST_F(ShooterTest, TheNextBallRule) {
    PieceShooter& shooter = Shooter();
    struct Row {
        std::vector<int> manual;
        int start;
        std::vector<int> weights;
        std::vector<int> levels;  // for n = 0, 1, ...
    };
    // A drawn level is the picked index plus one: {0, 7} can only pick index 1, giving level 2.
    // The start level comes once, right after the manual list, and is returned even when it is 0.
    const std::vector<Row> rows = {
        {{2, 2, 3}, 1, {0, 0, 5}, {2, 2, 3, 1, 3, 3}},
        {{}, 4, {0, 7}, {4, 2, 2, 2}},
        {{}, 0, {}, {0, 1, 1}},         // no weights: level 1
        {{5}, 2, {0, 0, 0}, {5, 2, 1, 1}},  // all weights 0: level 1
    };
    for (const Row& row : rows) {
        // All three inputs are overwritten for each row because the rows share one shooter.
        shooter.Data.ListBallLevelManual = row.manual;
        shooter.Data.BallLevelStart = row.start;
        shooter.Data.ListBallLevelPriority = row.weights;
        std::vector<int> levels;
        for (int n = 0; n < static_cast<int>(row.levels.size()); ++n) levels.push_back(shooter.CalculateNextBallLevel(n));
        EXPECT_EQ(levels, row.levels) << "start " << row.start;
    }
}

TEST(WeightedDrawRule, EachFormPicksByItsComparison) {
    struct Row {
        std::vector<int> weights;
        int roll;
        int proportional;
        int inclusive;
    };
    // Proportional takes the first index whose running sum is above the roll, inclusive the first
    // whose sum is at least the roll. They differ only when the roll equals a sum: {40, 34, 26}
    // sums to 40, 74, 100, so roll 40 gives 1 against 0 and roll 74 gives 2 against 1.
    const std::vector<Row> rows = {
        {{3, 5}, 0, 0, 0}, {{3, 5}, 2, 0, 0}, {{3, 5}, 3, 1, 0}, {{3, 5}, 4, 1, 1}, {{3, 5}, 7, 1, 1},
        {{0, 4}, 0, 1, 0},  // a first weight of 0: never picked in the proportional form
        {{40, 34, 26}, 39, 0, 0}, {{40, 34, 26}, 40, 1, 0}, {{40, 34, 26}, 41, 1, 1},
        {{40, 34, 26}, 73, 1, 1}, {{40, 34, 26}, 74, 2, 1}, {{40, 34, 26}, 75, 2, 2}, {{40, 34, 26}, 99, 2, 2},
        {{}, 0, -1, -1}, {{0, 0}, 0, -1, 0},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(WeightedDraw::PickIndex(row.weights, row.roll, WeightedDrawForm::Proportional), row.proportional)
            << "roll " << row.roll;
        EXPECT_EQ(WeightedDraw::PickIndex(row.weights, row.roll, WeightedDrawForm::Inclusive), row.inclusive)
            << "roll " << row.roll;
    }
}

TEST_F(ShooterTest, DrawsFollowTheRunsForm) {
    EXPECT_EQ(WeightedDraw::Form(), WeightedDrawForm::Proportional) << "the default";
    const std::vector<int> weights{1, 3};
    const auto firstPicked = [&weights] {
        int count = 0;
        for (int i = 0; i < 400; ++i) count += WeightedDraw::Draw(weights) == 0;
        return count;
    };
    // Counted before SetForm, as Draw reads the form current at the call.
    const int proportional = firstPicked();
    WeightedDraw::SetForm(WeightedDrawForm::Inclusive);
    const int inclusive = firstPicked();
    // Chances 1 in 4 against 2 in 4 over 400 draws.
    EXPECT_GT(proportional, 60);
    // Weights {1, 3} give rolls 0 to 3. Index 0 wins on roll 0 alone in the proportional form,
    // about 100 of 400, and on 0 and 1 in the inclusive form, about 200. The two accepted ranges
    // don't overlap, so a form that failed to switch would show.
    EXPECT_LT(proportional, 140);
    EXPECT_GT(inclusive, 160);
    EXPECT_LT(inclusive, 240);
    EXPECT_EQ(WeightedDraw::Draw(std::vector<int>{0, 0}), 0) << "inclusive: a first weight of 0 still answers at 0";
    ResetEngine();
    EXPECT_EQ(WeightedDraw::Form(), WeightedDrawForm::Proportional) << "a fresh run starts from the default";
}

TEST_F(ShooterTest, AReleaseWhileTheNextBallMovesInDropsNothing) {
    Seconds(0.4);
    // Kept from before the tap, because CurrentBall is empty once the ball has dropped.
    BallPiece* first = Shooter().CurrentBall();
    ASSERT_NE(first, nullptr);
    Tap(1.0f);
    EXPECT_EQ(shots, 1);
    EXPECT_EQ(first->LiveState, PieceLiveState::Alive) << "dropped";
    EXPECT_EQ(first->GetTransform().Parent(), &BoardOf().PieceContainer());
    EXPECT_NEAR(Shooter().LastTimeShoot, engine::Time::Now(), 0.05f);
    EXPECT_EQ(Shooter().CurrentBall(), nullptr) << "the next one is still moving in";
    Tap(-1.0f);  // 0.06 s after the shot
    Seconds(0.1);
    Tap(-1.0f);  // 0.2 s after it
    EXPECT_EQ(shots, 1);
    // Brings the time since the shot past 0.35 s. The ball found next also shows that the two
    // early releases were discarded, not saved up for when it arrived.
    Seconds(0.2);
    ASSERT_NE(Shooter().CurrentBall(), nullptr) << "0.35 s after the shot it is in";
    Tap(-1.0f);
    EXPECT_EQ(shots, 2);
}

TEST_F(ShooterTest, APressThatBeginsOnTheUiNeitherMovesNorShoots) {
    Seconds(0.4);
    const engine::Ref<engine::Canvas> canvas = Nimbo::UI::LayoutBuilder::CreateScreenCanvas("Buttons", 5);
    const engine::Ref<engine::RectTransform> button = engine::RectTransform::Create("Button", &canvas->Owner());
    // Large enough that both the press and the later move land on the button.
    button->SetSizeDelta({4000.0f, 4000.0f});
    (void)button->Owner().AddComponent<engine::Image>();
    Frame();
    const float x = Shooter().GetTransform().Position().x;
    InputInjector::TouchDown(0, ScreenOf(2.0f));
    Frame();
    // The drag goes well away from the start point, so a shooter following the touch would fail
    // the exact comparison of x below.
    InputInjector::TouchMove(0, ScreenOf(-2.0f));
    Frame(3);
    InputInjector::TouchUp(0);
    Frame();
    EXPECT_EQ(Shooter().GetTransform().Position().x, x);
    EXPECT_EQ(shots, 0);
    ASSERT_NE(Shooter().CurrentBall(), nullptr);
    EXPECT_EQ(Shooter().CurrentBall()->LiveState, PieceLiveState::Prepare);
}

TEST_F(ShooterTest, TheSlideStaysInsideTheBoard) {
    Seconds(0.4);
    PieceShooter& shooter = Shooter();
    EXPECT_FLOAT_EQ(shooter.MinPosX, BoardOf().MinPosX());
    EXPECT_FLOAT_EQ(shooter.MaxPosX, BoardOf().MaxPosX());
    InputInjector::TouchDown(0, ScreenOf(-40.0f));
    Frame(3);
    // The shooter and its drawing are limited separately, one by Padding and the other by half the
    // drawing's width, so at the edge their x may differ. Inside the limits both follow the touch.
    EXPECT_FLOAT_EQ(shooter.GetTransform().Position().x, shooter.MinPosX + shooter.Padding);
    EXPECT_FLOAT_EQ(shooter.Visual->GetTransform().Position().x, shooter.MinPosX + shooter.VisualSizeX * 0.5f)
        << "the drawing stays inside the limits";
    InputInjector::TouchMove(0, ScreenOf(0.75f));
    Frame(2);
    EXPECT_NEAR(shooter.GetTransform().Position().x, 0.75f, 1e-3f);
    EXPECT_NEAR(shooter.Visual->GetTransform().Position().x, 0.75f, 1e-3f);
    InputInjector::TouchMove(0, ScreenOf(40.0f));
    Frame(2);
    InputInjector::TouchUp(0);
    Frame();
    EXPECT_EQ(shots, 1);
    // Relies on no other live ball standing ahead of the dropped one in the list.
    const BallPiece* dropped = Manager().GetAllBallPieceAlive().front().Get();
    EXPECT_FLOAT_EQ(dropped->GetTransform().Position().x, shooter.MaxPosX - shooter.Padding) << "it drops where it was let go";
}

TEST_F(ShooterTest, NothingWhileNotInteractable) {
    Seconds(0.4);
    Shooter().Interactable = false;
    const float x = Shooter().GetTransform().Position().x;
    Tap(2.0f, 4);
    EXPECT_EQ(shots, 0);
    EXPECT_EQ(Shooter().GetTransform().Position().x, x);
    Shooter().Interactable = true;
    // The same tap now shoots, which shows the flag alone held back the earlier one.
    Tap(2.0f);
    EXPECT_EQ(shots, 1);
}

}  // namespace
}  // namespace Pegfall::test
