// The firework's projectile: the target-type draw over the weighted list, the flight's bent path and
// its end where the target was, and the arrival that levels a ball up or explodes — also when the ball
// merged away or its pooled object now serves another ball.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "engine/SceneObject.h"
#include "engine/physics/PhysicsBody.h"
#include "modes/pegfall/catalog/Templates.h"
#include "modes/pegfall/firework/Firework.h"
#include "modes/pegfall/firework/ParabolBullet.h"
#include "modes/pegfall/pieces/HitPointPieces.h"
#include "modes/pegfall/pieces/LeveledPieces.h"
#include "modes/pegfall/pieces/WeightedDraw.h"
#include "tests/modes/pegfall/PegfallFixture.h"

namespace Pegfall::test {
namespace {

using engine::Vector3;
using TargetType = Firework::FindTargetType;

class FireworkTest : public PegfallTest {
protected:
    void SetUp() override {
        PegfallTest::SetUp();
        PlayEmpty();
    }
    // A projectile at `at`, not yet launched.
    static Firework& Projectile(Vector3 at = {0.0f, 3.0f, 0.0f}) {
        const engine::Ref<Firework> model = PegfallTemplates::Projectile();
        const engine::Ref<engine::SceneObject> made =
            engine::SceneObject::Clone(model->Owner(), engine::CloneOptions::At(at, engine::Quaternion::Identity()));
        return *made->GetComponent<Firework>();
    }
    static FireworkPiece& FireworkAt(Vector3 at) {
        auto record = std::make_shared<FireworkPieceData>();
        record->Level = 2;
        return Place<FireworkPiece>(record, at);
    }
};

TEST_F(FireworkTest, TheTypeDrawnFirstDecidesAndDrawnTypesAreNotPutBack) {
    Piece& box = Place(MakeRecord<BoxPieceData>(3), {-2.0f, 0.0f, 0.0f});
    FireworkPiece& other = FireworkAt({2.0f, 0.0f, 0.0f});
    struct Row {
        std::vector<Firework::FindTargetData> types;
        const Piece* target;
    };
    const std::vector<Row> rows = {
        {{{TargetType::Firework, 1}}, &other},
        {{{TargetType::Random, 1}}, &box},  // anything but a firework
        {{{TargetType::LevelGoal, 5}, {TargetType::Firework, 0}}, &other},  // level goal finds nothing; go on
        {{{TargetType::Firework, 0}, {TargetType::Random, 5}}, &box},        // a weight of 0 is never drawn first
    };
    for (const Row& row : rows) {
        for (int i = 0; i < 20; ++i) {
            Firework& projectile = Projectile();
            projectile.listPriority = row.types;
            EXPECT_EQ(projectile.FindTarget(), row.target);
            engine::Destroy(&projectile.Owner());
        }
    }
    // The list every projectile is made with, and the draw over it: firework 40, level goal 34, random 26.
    const std::vector<Firework::FindTargetData>& made = Projectile().listPriority;
    ASSERT_EQ(made.size(), 3u);
    EXPECT_EQ(made[0].findTargetType, TargetType::Firework);
    EXPECT_EQ(made[0].priority, 40);
    EXPECT_EQ(made[1].priority, 34);
    EXPECT_EQ(made[2].priority, 26);
    int fireworks = 0;
    for (int i = 0; i < 300; ++i) fireworks += Projectile().FindTarget() == &other;
    // Firework first: 40 in 100; level goal first then firework: 34/100 * 40/66.
    EXPECT_NEAR(fireworks / 300.0, 0.40 + 0.34 * 40.0 / 66.0, 0.08);
}

TEST_F(FireworkTest, NoTargetLogsAndTheProjectileGoesQuietly) {
    Firework& projectile = Projectile();
    const engine::Ref<engine::SceneObject> object(&projectile.Owner());
    projectile.Launch();
    EXPECT_TRUE(log.Contains(engine::LogKind::Error, "Firework ko tìm thấy bất kỳ object nào"));
    Frame();
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(SoundsOf("coin_tingting"), 0u);
    EXPECT_EQ(SoundsOf("big_ball_popup"), 0u);
}

TEST_F(FireworkTest, TheFlightBendsToOneSideAndEndsWhereTheTargetWas) {
    struct Row {
        Vector3 start;
        Vector3 end;
        bool left;
        Vector3 middle;
    };
    const std::vector<Row> rows = {
        {{0, 0, 0}, {4, 0, 0}, true, {2.0f, 1.5f, 0}},
        {{0, 0, 0}, {4, 0, 0}, false, {2.0f, -1.5f, 0}},
        {{0, 0, 0}, {0, 5, 0}, true, {-1.5f, 3.0f, 0}},   // three fifths of the way up
        {{0, 5, 0}, {0, 0, 0}, true, {1.5f, 2.0f, 0}},    // ... or down
        {{1, 2, 0}, {1, 2, 0}, true, {1.0f, 2.0f, 0}},    // no length: no side
    };
    for (const Row& row : rows) {
        const Vector3 middle = ParabolBullet::MiddlePoint(row.start, row.end, row.left);
        EXPECT_TRUE(engine::ApproximatelyEqual(middle, row.middle, 1e-4f)) << middle.x << ", " << middle.y;
        const std::array<Vector3, 3> path{row.start, middle, row.end};
        EXPECT_TRUE(engine::ApproximatelyEqual(ParabolBullet::PathPoint(path, 0.0f), row.start, 1e-4f));
        EXPECT_TRUE(engine::ApproximatelyEqual(ParabolBullet::PathPoint(path, 1.0f), row.end, 1e-4f));
        float nearest = 1e9f;
        for (int i = 0; i <= 200; ++i)
            nearest = std::min(nearest, Vector3::Distance(ParabolBullet::PathPoint(path, static_cast<float>(i) / 200.0f), middle));
        EXPECT_LT(nearest, 0.05f) << "through the middle";
    }

    // A flight to a box that moves away meanwhile ends where the box was, and explodes there.
    Piece& box = Place(MakeRecord<BoxPieceData>(3), {2.0f, -1.0f, 0.0f});
    Firework& projectile = Projectile({-2.0f, 3.0f, 0.0f});
    projectile.listPriority = {{TargetType::Random, 1}};
    projectile.Launch();
    const Vector3 aimed = box.GetTransform().Position();
    box.GetTransform().SetPosition({-2.5f, -4.0f, 0.0f});
    Seconds(0.3);
    const Vector3 midway = projectile.GetTransform().Position();
    EXPECT_GT(midway.x, -2.0f);
    EXPECT_LT(midway.x, aimed.x);
    Seconds(0.26);
    EXPECT_EQ(box.Health, 3) << "the box was not where the flight ended";
    EXPECT_EQ(SoundsOf("big_ball_popup"), 1u);
}

TEST_F(FireworkTest, ArrivalLevelsUpTheSameBallOrExplodes) {
    struct Row {
        const char* what;
        int change;  // 0: none, 1: the ball merges away, 2: its object is reused for another ball
        int levelAfter;
        bool exploded;
    };
    for (const Row row : {Row{"the ball is still there", 0, 4, false}, Row{"it merged away", 1, 0, true},
                          Row{"its object serves another ball", 2, 2, true}}) {
        PlayEmpty();
        engine::AudioSystem::Get().ClearRecords();
        // Beyond the burst of a level-up (0.9), within an explosion (1.08).
        Piece& box = Place(MakeRecord<BoxPieceData>(3), {1.47f, -4.0f, 0.0f});
        BallPiece& ball = Ball(3, {0.0f, -4.0f, 0.0f});
        ball.Rigidbody->SetGravityScale(0.0f);
        const engine::Ref<BallPiece> kept(&ball);
        Firework& projectile = Projectile({-2.0f, 3.0f, 0.0f});
        projectile.listPriority = {{TargetType::Random, 1}};
        box.SetLiveState(PieceLiveState::Prepare);  // only the ball is a target
        projectile.Launch();
        box.SetLiveState(PieceLiveState::Alive);
        Seconds(0.2);
        if (row.change >= 1) ball.DestroySelf();
        if (row.change == 2) {
            BallPiece& reused = Ball(2, {0.0f, -4.0f, 0.0f});
            reused.Rigidbody->SetGravityScale(0.0f);
            ASSERT_EQ(&reused, kept.Get()) << "the pool hands the same object out again";
        }
        Seconds(0.4);
        const std::vector<engine::Ref<BallPiece>> balls = Balls();
        if (row.levelAfter == 0) {
            EXPECT_TRUE(balls.empty()) << row.what;
        } else {
            ASSERT_EQ(balls.size(), 1u) << row.what;
            EXPECT_EQ(balls[0]->Level, row.levelAfter) << row.what;
        }
        EXPECT_EQ(box.Health, row.exploded ? 2 : 3) << row.what;
        EXPECT_EQ(SoundsOf("big_ball_popup"), 1u) << "the arrival sounds either way: " << row.what;
        EXPECT_EQ(levelUpEvents.empty(), row.exploded) << row.what;
    }
}

}  // namespace
}  // namespace Pegfall::test
