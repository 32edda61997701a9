// Ball pieces: the merge rule (the lower one stays and levels up in place, equal heights never merge,
// level 11 stays 11), the level-up sequence (burst of radius 0.9, the event, no touching meanwhile) and
// what damage does to a ball — on the manual clock with the real physics.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/PhysicsBody.h"
#include "engine/render/TextRenderer.h"
#include "modes/pegfall/catalog/BallPieceModel.h"
#include "modes/pegfall/pieces/HitPointPieces.h"
#include "modes/pegfall/pieces/PegfallConst.h"
#include "tests/modes/pegfall/PegfallFixture.h"

namespace Pegfall::test {
namespace {

using engine::Vector3;

constexpr float kFloorTop = -5.75f;

// Every test starts in a running level with no pieces, so the balls on the board and the recorded
// events are those the test itself causes.
class BallTest : public PegfallTest {
protected:
    void SetUp() override {
        // The override replaces the base fixture's set-up, so it has to be called by hand, and
        // before PlayEmpty uses what it prepares.
        PegfallTest::SetUp();
        PlayEmpty();
    }
    // A ball is one unit across at scale 1, so its radius is half its scale: level 3 has scale
    // 1.12 and radius 0.56.
    static float Radius(int level) { return 0.5f * BallPiece::GetScaleByLevel(level); }
    // A ball of `level` resting on the floor at x.
    static BallPiece& OnFloor(int level, float x) { return Ball(level, {x, kFloorTop + Radius(level), 0.0f}); }
    static std::vector<int> Levels() {
        std::vector<int> levels;
        for (const engine::Ref<BallPiece>& ball : Balls()) levels.push_back(ball->Level);
        return levels;
    }
};

TEST_F(BallTest, ScaleGrowsWithTheLevel) {
    // The scale is 1 plus 0.06 for each level above the first: level 6 gives 1 + 5 * 0.06 = 1.3.
    for (const auto& [level, scale] : std::vector<std::pair<int, float>>{{1, 1.0f}, {2, 1.06f}, {6, 1.3f}, {11, 1.6f}})
        EXPECT_FLOAT_EQ(BallPiece::GetScaleByLevel(level), scale) << level;
    const BallPiece& ball = Ball(4, {0.0f, 0.0f, 0.0f});
    EXPECT_FLOAT_EQ(ball.GetTransform().LocalScale().x, 1.18f);
    ASSERT_NE(ball.model, nullptr);
    EXPECT_EQ(ball.model->textNumber->Text(), "16");
}

TEST_F(BallTest, AFallingBallMergesIntoTheLowerOneInPlace) {
    BallPiece& lower = OnFloor(3, 0.3f);
    Frame(5);
    // Copied before the second ball arrives, so the check below does not depend on what the merge
    // does to the lower ball.
    const Vector3 place = lower.GetTransform().Position();
    (void)Ball(3, {0.35f, 0.0f, 0.0f});
    Seconds(1.5);
    ASSERT_EQ(Levels(), std::vector<int>{4});
    const BallPiece& merged = *Balls()[0].Get();
    EXPECT_NEAR(merged.GetTransform().Position().x, place.x, 0.05f) << "made where the lower ball was";
    EXPECT_EQ(levelUpEvents.size(), 1u);
    EXPECT_EQ(levelUpEvents[0].BallPiece.Get(), &merged);
    EXPECT_TRUE(deadEvents.empty()) << "merging is no death";
    EXPECT_EQ(SoundsOf("merge"), 1u);
}

// Both balls have radius 0.56 and their centres are 1.1 apart, so they overlap by 0.02 and do
// touch. Gravity is off, as a fall or a landing could give them different heights and with them a
// lower one.
TEST_F(BallTest, BallsAtOneHeightNeverMerge) {
    // Side by side in the air, touching: the push between them is level, so their heights stay equal.
    BallPiece& left = Ball(3, {-0.55f, 0.0f, 0.0f});
    BallPiece& right = Ball(3, {0.55f, 0.0f, 0.0f});
    for (BallPiece* ball : {&left, &right}) ball->Rigidbody->SetGravityScale(0.0f);
    Seconds(0.5);
    EXPECT_EQ(Levels(), (std::vector<int>{3, 3}));
    EXPECT_TRUE(levelUpEvents.empty());
}

// The two balls do merge: one is left and the level-up event is sent. Just the level and its
// number, 2 to the power of 11, stay as they were.
TEST_F(BallTest, LevelElevenStaysEleven) {
    (void)OnFloor(11, 0.0f);
    Frame(5);
    (void)Ball(11, {0.05f, 0.0f, 0.0f});
    Seconds(1.5);
    ASSERT_EQ(Levels(), std::vector<int>{11});
    EXPECT_EQ(Balls()[0]->model->textNumber->Text(), "2048");
    EXPECT_EQ(levelUpEvents.size(), 1u);
}

// The resting balls have radius 0.53 and stand 1.2 apart, so they do not touch each other, but the
// third one falling between them reaches both. It can be used up once, so one level 2 ball must
// remain.
TEST_F(BallTest, ABallLandingOnTwoMergesWithOneOnly) {
    (void)OnFloor(2, -0.6f);
    (void)OnFloor(2, 0.6f);
    Frame(5);
    (void)Ball(2, {0.0f, -3.0f, 0.0f});
    Seconds(1.5);
    std::vector<int> levels = Levels();
    // Which of the two merges is left open, and so is the order of the list.
    std::sort(levels.begin(), levels.end());
    EXPECT_EQ(levels, (std::vector<int>{2, 3}));
    EXPECT_EQ(levelUpEvents.size(), 1u);
}

TEST_F(BallTest, NoMergeWhileALevelUpSequenceRunsThenItHappens) {
    BallPiece& busy = *Manager().SpawnBallPiece_Alive(3, {0.0f, kFloorTop + Radius(3), 0.0f}).Get();
    busy.RunTasksOfLevelUp(false, false);
    ASSERT_TRUE(busy.IsRunningTasksLevelUp);
    (void)Ball(3, {0.0f, kFloorTop + 3.0f * Radius(3) + 0.05f, 0.0f});
    // The second ball starts 0.05 above contact and lands within this time, while the sequence of
    // 0.25 s is still running. The next step takes the total to 0.4 s, past its end.
    Seconds(0.2);
    EXPECT_EQ(Levels(), (std::vector<int>{3, 3})) << "the landing ball lies on a ball in its sequence";
    Seconds(0.2);
    // The lower ball is out of play after the merge, so the level 4 ball found next is a different
    // object.
    EXPECT_FALSE(busy.IsRunningTasksLevelUp || busy.LiveState == PieceLiveState::Alive)
        << "0.25 s and a physics step later the touch begins again and they merge";
    EXPECT_EQ(Levels(), std::vector<int>{4});
}

// The boxes at 0.9 on either side are reached and the one at 2.0 is not. Range is judged by a
// piece's shapes, not its centre.
TEST_F(BallTest, TheBurstHitsWhatLiesWithinRangeOnce) {
    Piece& near = Place(MakeRecord<BoxPieceData>(2), {0.9f, 0.0f, 0.0f});
    auto iced = MakeRecord<BoxPieceData>(2);
    iced->OverlayData = std::make_shared<IcePieceOverlayData>();
    Piece& covered = Place(iced, {-0.9f, 0.0f, 0.0f});
    Piece& far = Place(MakeRecord<BoxPieceData>(2), {2.0f, 0.0f, 0.0f});
    BallPiece& ball = Ball(2, {0.0f, 0.0f, 0.0f});
    ball.Rigidbody->SetGravityScale(0.0f);
    ball.LevelUp();
    // Checked without a frame in between: the burst strikes within the LevelUp call, not later in
    // the sequence.
    EXPECT_EQ(near.Health, 1);
    EXPECT_EQ(covered.Overlay, nullptr) << "the ice took the hit";
    EXPECT_EQ(covered.Health, 2);
    EXPECT_EQ(far.Health, 2) << "its shapes lie wholly beyond 0.9";
    Seconds(0.5);
    EXPECT_EQ(near.Health, 1) << "one burst per level-up";
    EXPECT_EQ(Levels(), std::vector<int>{3});
}

// Level-up and special damage leave a ball alive and log nothing; trigger damage kills it and
// sends the death event, which a merge does not.
TEST_F(BallTest, DamageToABall) {
    BallPiece& ball = Ball(5, {0.0f, 0.0f, 0.0f});
    ball.TakeDamage(DamageMessage::CreateLevelUp());
    ball.TakeDamage(DamageMessage::CreateSpecial());
    EXPECT_EQ(ball.LiveState, PieceLiveState::Alive);
    EXPECT_TRUE(log.Texts(engine::LogKind::Error).empty()) << log.Dump();
    ball.TakeDamage(DamageMessage::CreateTrigger());
    EXPECT_EQ(ball.LiveState, PieceLiveState::Dead);
    ASSERT_EQ(deadEvents.size(), 1u);
    EXPECT_EQ(deadEvents[0].Id, PieceId::ball);
    EXPECT_EQ(SoundsOf("merge"), 1u) << "the hammer's ball goes with the level-up effects";
}

}  // namespace
}  // namespace Pegfall::test
