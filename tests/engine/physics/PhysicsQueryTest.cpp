// Queries: overlaps with masks and triggers, casts ordered by distance, distances and closest points.
#include "engine/physics/EdgeShape.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/engine/Approx.h"

namespace engine::test {
namespace {

// Each test starts from the same row on y = 0: the box covers x from -0.5 to 0.5, the ball 1.5 to
// 2.5, the trigger 3.5 to 4.5 and the far ball 9.5 to 10.5. The numbers expected below follow from
// these edges, so moving an object here changes many of them.
class PhysicsQueryTest : public PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // A row along x: a static box, a ball (layer 3), a trigger box (layer 5), a far ball.
        box_ = StaticBox("box", {0.0f, 0.0f}, {1.0f, 1.0f});
        ball_ = Ball("ball", {2.0f, 0.0f}, 0.5f);
        ball_->SetLayer(3);
        // Without gravity the ball stays on the row even when the world is stepped.
        Body(ball_).SetGravityScale(0.0f);
        trigger_ = StaticBox("trigger", {4.0f, 0.0f}, {1.0f, 1.0f});
        trigger_->SetLayer(5);
        ColliderOf(trigger_).SetTrigger(true);
        far_ = Ball("far", {10.0f, 0.0f}, 0.5f);
        Body(far_).SetGravityScale(0.0f);
    }

    // Comparing owner names instead of pointers makes a failed check readable; the order of the
    // query's result is kept.
    static std::vector<std::string> Names(const std::vector<Shape*>& found) {
        std::vector<std::string> out;
        for (const Shape* c : found) out.push_back(c->Owner().Name());
        return out;
    }

    Ref<SceneObject> box_, ball_, trigger_, far_;
};

struct OverlapCase {
    const char* name;
    // The filter is passed in by the test, so a case fixes its geometry here and its mask
    // separately.
    std::function<std::vector<Shape*>(const QueryFilter&)> query;
    QueryFilter filter;
    std::vector<std::string> expected;  // creation order
};

class OverlapTest : public PhysicsQueryTest, public ::testing::WithParamInterface<OverlapCase> {};

TEST_P(OverlapTest, FindsTheRightCollidersInCreationOrder) {
    const OverlapCase& c = GetParam();
    // Whole lists are compared, so a missing, repeated or misplaced collider fails the case.
    EXPECT_EQ(Names(c.query(c.filter)), c.expected);
}

// A mask holds one bit per layer number, so layer 3 is 8 and layer 5 is 32.
constexpr unsigned kLayer3 = 1u << 3;
constexpr unsigned kLayer5 = 1u << 5;

INSTANTIATE_TEST_SUITE_P(
    Shapes, OverlapTest,
    ::testing::Values(OverlapCase{"CircleCoversThree",
                                  [](const QueryFilter& f) {
                                      // The circle spans x from 0.4 to 3.6, just past the box's
                                      // edge at 0.5 and the trigger's at 3.5.
                                      return Physics::OverlapCircleAll({2.0f, 0.0f}, 1.6f, f);
                                  },
                                  {},
                                  {"box", "ball", "trigger"}},
                      OverlapCase{"CircleTouchingAnEdgeCounts",
                                  [](const QueryFilter& f) {
                                      // Spans 0.5 to 1.5, so it meets the box and the ball in one
                                      // point each, without any depth.
                                      return Physics::OverlapCircleAll({1.0f, 0.0f}, 0.5f, f);
                                  },
                                  {},
                                  {"box", "ball"}},
                      OverlapCase{"CircleInTheGap",
                                  [](const QueryFilter& f) {
                                      // Spans 0.55 to 1.45 and stays 0.05 clear of both
                                      // neighbours.
                                      return Physics::OverlapCircleAll({1.0f, 0.0f}, 0.45f, f);
                                  },
                                  {},
                                  {}},
                      OverlapCase{"MaskKeepsLayer3",
                                  [](const QueryFilter& f) {
                                      // Radius 3 reaches the box, the ball and the trigger, so it
                                      // is the mask that narrows the result.
                                      return Physics::OverlapCircleAll({2.0f, 0.0f}, 3.0f, f);
                                  },
                                  {kLayer3, true},
                                  {"ball"}},
                      OverlapCase{"TriggersLeftOut",
                                  [](const QueryFilter& f) {
                                      // Here the mask lets every layer through, and the false
                                      // beside it drops the trigger.
                                      return Physics::OverlapCircleAll({2.0f, 0.0f}, 3.0f, f);
                                  },
                                  {Layers::kAllLayers, false},
                                  {"box", "ball"}},
                      OverlapCase{"TriggerOnlyLayer",
                                  [](const QueryFilter& f) {
                                      return Physics::OverlapCircleAll({2.0f, 0.0f}, 3.0f, f);
                                  },
                                  {kLayer5, true},
                                  {"trigger"}},
                      OverlapCase{"RotatedBox",
                                  [](const QueryFilter& f) {
                                      // Turned by 90 degrees the box is 4 long in x and spans 1 to
                                      // 5. Unturned it would span 2.9 to 3.1, inside the gap
                                      // between ball and trigger, and find nothing.
                                      return Physics::OverlapBoxAll({3.0f, 0.0f}, {0.2f, 4.0f}, 90.0f, f);
                                  },
                                  {},
                                  {"ball", "trigger"}},
                      OverlapCase{"PointInsideBall",
                                  [](const QueryFilter& f) {
                                      // The offset from the ball's centre is (0.3, 0.3), a
                                      // distance of about 0.42, below the radius of 0.5.
                                      return Physics::OverlapPointAll({2.3f, 0.3f}, f);
                                  },
                                  {},
                                  {"ball"}},
                      OverlapCase{"PointOutsideTheCircleButInItsBox",
                                  [](const QueryFilter& f) {
                                      // The offset (0.45, 0.45) is about 0.64 away: inside the
                                      // ball's bounding square but outside the circle, so a test
                                      // of bounds alone would fail here.
                                      return Physics::OverlapPointAll({2.45f, 0.45f}, f);
                                  },
                                  {},
                                  {}}),
    CaseName<OverlapCase>);

TEST_F(PhysicsQueryTest, SingleResultOverlapsReturnTheFirstAndQueriesSeeHandMoves) {
    // Three colliders overlap this circle; the one created first is returned.
    EXPECT_EQ(Physics::OverlapCircle({2.0f, 0.0f}, 3.0f), &ColliderOf(box_));
    EXPECT_EQ(Physics::OverlapCircle({20.0f, 0.0f}, 1.0f), nullptr);
    // Moved by hand without a step in between.
    far_->GetTransform().SetPosition({20.0f, 0.0f, 0.0f});
    // The same query was empty before the move, so the new position is seen without a physics
    // step.
    EXPECT_EQ(Physics::OverlapCircle({20.0f, 0.0f}, 1.0f), &ColliderOf(far_));
    // The old place must be vacated too, or the ball would be found twice.
    EXPECT_EQ(Physics::OverlapPoint({10.0f, 0.0f}), nullptr);
    // Inactive and disabled colliders are not found.
    far_->SetActive(false);
    EXPECT_EQ(Physics::OverlapCircle({20.0f, 0.0f}, 1.0f), nullptr);
    ColliderOf(ball_).SetEnabled(false);
    EXPECT_EQ(Names(Physics::OverlapCircleAll({2.0f, 0.0f}, 0.1f)), std::vector<std::string>{});
    // The global trigger switch.
    Physics::SetQueriesHitTriggers(false);
    // This point is the trigger's centre and the call passes no filter, so the global switch is
    // what hides it.
    EXPECT_EQ(Physics::OverlapPoint({4.0f, 0.0f}), nullptr);
}

TEST_F(PhysicsQueryTest, RaycastsHitInDistanceOrderWithNormalsAndMasks) {
    // The direction has length 2, yet the distance is in world units: from -3 to the box's face at
    // -0.5 is 2.5, not 1.25 direction lengths.
    const CastHit first = Physics::Raycast({-3.0f, 0.0f}, {2.0f, 0.0f});
    ASSERT_TRUE(first);
    EXPECT_EQ(first.collider, &ColliderOf(box_));
    // The box is static and has no body to report.
    EXPECT_EQ(first.rigidbody, nullptr);
    EXPECT_NEAR(first.distance, 2.5f, 1e-4f);
    EXPECT_TRUE(Approx(first.point, Vector2(-0.5f, 0.0f), 1e-4f));
    EXPECT_TRUE(Approx(first.normal, Vector2(-1.0f, 0.0f), 1e-4f));

    const std::vector<CastHit> all = Physics::RaycastAll({-3.0f, 0.0f}, {1.0f, 0.0f}, 20.0f);
    std::vector<std::string> names;
    for (const CastHit& h : all) names.push_back(h.collider->Owner().Name());
    EXPECT_EQ(names, (std::vector<std::string>{"box", "ball", "trigger", "far"}));
    // From -3 to the ball's near side at 1.5.
    EXPECT_NEAR(all[1].distance, 4.5f, 1e-4f);
    EXPECT_EQ(all[1].rigidbody, &Body(ball_));
    // The fraction is the distance over the ray's length: from -3 to 9.5 is 12.5 of 20.
    EXPECT_NEAR(all[3].fraction, 12.5f / 20.0f, 1e-4f);

    // Limited length, layer mask, a ray starting inside a collider.
    EXPECT_EQ(Physics::RaycastAll({-3.0f, 0.0f}, {1.0f, 0.0f}, 4.0f).size(), 1u);
    // The box is nearer, but a collider outside the mask does not stop the ray.
    EXPECT_EQ(Physics::Raycast({-3.0f, 0.0f}, {1.0f, 0.0f}, 20.0f, {kLayer3, true}).collider,
              &ColliderOf(ball_));
    // The ray starts at the box's centre; the box is passed over and the ball is the first hit.
    EXPECT_EQ(Physics::Raycast({0.0f, 0.0f}, {1.0f, 0.0f}).collider, &ColliderOf(ball_));
    EXPECT_FALSE(Physics::Raycast({0.0f, 5.0f}, {1.0f, 0.0f}));
    // A direction of zero length gives no hit, even from inside a collider.
    EXPECT_FALSE(Physics::Raycast({0.0f, 0.0f}, {0.0f, 0.0f}));
}

TEST_F(PhysicsQueryTest, CircleCastsStopAtTheFirstTouch) {
    const CastHit hit = Physics::CircleCast({2.0f, 3.0f}, 0.25f, {0.0f, -1.0f});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, &ColliderOf(ball_));
    // The distance is how far the circle's centre travels: it touches when the centre is 0.25
    // above the ball's top at 0.5, so it goes from 3 to 0.75.
    EXPECT_NEAR(hit.distance, 2.25f, 0.01f);
    EXPECT_TRUE(Approx(hit.centroid, Vector2(2.0f, 0.75f), 0.01f));
    EXPECT_TRUE(Approx(hit.point, Vector2(2.0f, 0.5f), 0.01f));
    EXPECT_TRUE(Approx(hit.normal, Vector2(0.0f, 1.0f), 0.01f));

    // Starting in contact: distance 0, facing back.
    const CastHit inside = Physics::CircleCast({0.0f, 0.6f}, 0.25f, {1.0f, 0.0f});
    EXPECT_EQ(inside.collider, &ColliderOf(box_));
    EXPECT_FLOAT_EQ(inside.distance, 0.0f);
    // The normal is the reversed cast direction, not the upward normal of the box's top face that
    // the circle overlaps.
    EXPECT_TRUE(Approx(inside.normal, Vector2(-1.0f, 0.0f), 1e-4f));

    const std::vector<CastHit> all = Physics::CircleCastAll({-3.0f, 0.4f}, 0.2f, {1.0f, 0.0f}, 20.0f);
    ASSERT_EQ(all.size(), 4u);
    // Strictly increasing: the row's four near sides are all apart.
    for (size_t i = 1; i < all.size(); ++i) EXPECT_LT(all[i - 1].distance, all[i].distance);
}

TEST_F(PhysicsQueryTest, DistancesAndClosestPoints) {
    // The gap runs from the box's side at 0.5 to the ball's at 1.5, and the normal points from the
    // first collider to the second.
    const ShapeGap d = Physics::Distance(ColliderOf(box_), ColliderOf(ball_));
    ASSERT_TRUE(d.isValid);
    EXPECT_NEAR(d.distance, 1.0f, 1e-4f);
    EXPECT_TRUE(Approx(d.pointA, Vector2(0.5f, 0.0f), 1e-3f));
    EXPECT_TRUE(Approx(d.pointB, Vector2(1.5f, 0.0f), 1e-3f));
    EXPECT_TRUE(Approx(d.normal, Vector2(1.0f, 0.0f), 1e-3f));
    EXPECT_FALSE(d.IsOverlapped());

    // The ball now spans 0.3 to 1.3 and cuts 0.2 into the box.
    ball_->GetTransform().SetPosition({0.8f, 0.0f, 0.0f});
    EXPECT_TRUE(ColliderOf(box_).Distance(ColliderOf(ball_)).IsOverlapped());

    // A point beyond both sides is drawn to the corner.
    EXPECT_TRUE(Approx(Physics::ClosestPoint({3.0f, 2.0f}, ColliderOf(box_)),
                                   Vector2(0.5f, 0.5f), 1e-3f));
    EXPECT_EQ(ColliderOf(box_).ClosestPoint({0.1f, 0.1f}), Vector2(0.1f, 0.1f)) << "inside: the point itself";
    EXPECT_TRUE(ColliderOf(box_).OverlapPoint({0.4f, -0.4f}));
    const Rect bounds = ColliderOf(box_).Bounds();
    // The wider tolerance accepts bounds slightly larger than the shape.
    EXPECT_NEAR(bounds.XMin(), -0.5f, 0.02f);
    EXPECT_NEAR(bounds.YMax(), 0.5f, 0.02f);

    // An edge has no inside.
    Ref<SceneObject> line = SceneObject::Create("line");
    (void)line->AddComponent<EdgeShape>(std::vector<Vector2>{{0.0f, 5.0f}, {2.0f, 5.0f}, {2.0f, 7.0f}});
    // The point lies exactly on the first segment and still does not count as inside.
    EXPECT_FALSE(ColliderOf(line).OverlapPoint({1.0f, 5.0f}));
    // The moved ball also lies under this ray, at x from 0.3 to 1.3, but the line at y = 5 is met
    // first.
    EXPECT_EQ(Physics::Raycast({1.0f, 10.0f}, {0.0f, -1.0f}).collider, &ColliderOf(line));
    EXPECT_TRUE(Approx(ColliderOf(line).ClosestPoint({3.0f, 6.0f}), Vector2(2.0f, 6.0f), 1e-3f));
}

}  // namespace
}  // namespace engine::test
