// Velocity shaping, explosions, steering and component overlap queries over the 2D physics world.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/Physics.h"
#include "framework/extensions/PhysicsBodyExtension.h"
#include "framework/extensions/PhysicsQueryExtra.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/framework/HelpersFixture.h"

namespace framework::test {
namespace {

using engine::Ref;
using engine::PhysicsBody;
using engine::SceneObject;
using engine::Vector2;
using engine::Vector3;

class PhysicsHelpersTest : public engine::test::PhysicsTest {
protected:
    void SetUp() override {
        PhysicsTest::SetUp();
        // Without gravity the velocities change through the helpers' calls alone, so the expected
        // values need no correction for falling.
        engine::Physics::SetGravity({0, 0});
        Step();  // the frame delta the helpers read is now 0.02 s
    }
    // Makes a new body and puts its object in ball in place of the previous one. The returned
    // reference is good as long as that object lives, so the loops below destroy it once they have
    // checked it.
    PhysicsBody& Mover(Vector2 at, Vector2 velocity) {
        ball = Ball("mover", at);
        Body(ball).SetVelocity(velocity);
        return Body(ball);
    }
    Ref<SceneObject> ball;
};

TEST_F(PhysicsHelpersTest, VelocityComponentsAndLimits) {
    PhysicsBody& body = Mover({0, 0}, {1, 2});
    PhysicsBodyExtension::SetVelocityX(body, 5);
    EXPECT_TRUE(Near(Vector3(body.Velocity()), {5, 2, 0}));
    PhysicsBodyExtension::SetVelocityY(body, -1);
    EXPECT_TRUE(Near(Vector3(body.Velocity()), {5, -1, 0}));
    // Moves y by at most 1.5 per call: -1 becomes 0.5. The next call would reach 2 but stops at
    // its target 1. The x part stays 5.
    PhysicsBodyExtension::VelocityYTowards(body, 3, 1.5f);
    EXPECT_TRUE(Near(Vector3(body.Velocity()), {5, 0.5f, 0}));
    PhysicsBodyExtension::VelocityYTowards(body, 1, 1.5f);
    EXPECT_TRUE(Near(Vector3(body.Velocity()), {5, 1, 0})) << "reaches the target without passing it";

    body.SetVelocity({0, 0});
    PhysicsBodyExtension::AddForceLimitVelocity(body, {50, 0}, 10);
    EXPECT_TRUE(Near(Vector3(body.Velocity()), {1, 0, 0})) << "force × 0.02 s";
    // Adds 1000 × 0.02 = 20 upwards to the 1 already there, far over the limit of 10; the whole
    // vector is shortened, not one component.
    PhysicsBodyExtension::AddForceLimitVelocity(body, {0, 1000}, 10);
    EXPECT_NEAR(body.Velocity().Magnitude(), 10, 1e-4f) << "shortened to the limit";
}

TEST_F(PhysicsHelpersTest, ExplosionsPushAwayWithinTheRadiusOnly) {
    struct Case {
        Vector2 at;
        float upwards;
        Vector2 velocity;
    };
    // The push falls off linearly to zero at the radius. At (3,4) the distance is 5, so half of 10
    // is left: 5 along (0.6, 0.8) gives (3, 4). At (0,-8) a fifth is left, 2 downwards. (6,8) lies
    // exactly on the edge and gets nothing, and beyond it the upwards part is dropped too.
    for (const Case& c : {Case{{3, 4}, 0, {3, 4}}, Case{{3, 4}, 2, {3, 6}}, Case{{0, -8}, 0, {0, -2}},
                          Case{{6, 8}, 0, {0, 0}}, Case{{12, 0}, 5, {0, 0}}}) {
        PhysicsBody& body = Mover(c.at, {0, 0});
        PhysicsBodyExtension::AddExplosionForce(body, 10, {0, 0}, 10, c.upwards,
                                                engine::ForceKind::Impulse);
        EXPECT_TRUE(Near(Vector3(body.Velocity()), Vector3(c.velocity))) << c.at.x << "," << c.at.y;
        // Takes the body out at once, before the next case puts its own into the world.
        engine::DestroyImmediate(ball);
    }
}

TEST_F(PhysicsHelpersTest, FollowingSteersBrakesAndStaysUnderTheSpeed) {
    struct Case {
        Vector2 velocity;
        Vector2 target;
        float restrictRadius;  // 0: the plain form
        Vector2 result;
    };
    // Max speed 5, brake 2, delta 0.02: the steering adds 0.1 toward the target per call.
    for (const Case& c : {Case{{1, 0}, {10, 0}, 0, {1.1f, 0}},        // toward it
                          Case{{-1, 0}, {10, 0}, 0, {-0.86f, 0}},     // away: brakes by 2 × velocity too
                          Case{{0, 1}, {10, 0}, 0, {0.1f, 0.96f}},    // 90 degrees off: brakes
                          Case{{1, 0.5f}, {10, 0}, 0, {1.1f, 0.5f}},  // under 45 degrees: no brake
                          Case{{4.99f, 0}, {10, 0}, 0, {5, 0}},       // capped at the speed
                          Case{{0, 0}, {0, -10}, 0, {0, -0.1f}},      // at rest
                          Case{{0, 1}, {1, 0}, 2, {0, 1.1f}}}) {      // inside the radius: along the velocity
        PhysicsBody& body = Mover({0, 0}, c.velocity);
        Ref<SceneObject> target = SceneObject::Create("target");
        target->GetTransform().SetPosition(Vector3(c.target));
        // Radius 0 stands for the overload without a radius; it is not passed on as a value.
        if (c.restrictRadius > 0) {
            PhysicsBodyExtension::FollowTarget(body, target->GetTransform(), 5, 2, c.restrictRadius);
        } else {
            PhysicsBodyExtension::FollowTarget(body, target->GetTransform(), 5, 2);
        }
        // The brake takes 2 × velocity × 0.02 on top of the steering. Moving away at -1 gives -1 +
        // 0.1 + 0.04 = -0.86; at 90 degrees, y falls from 1 to 0.96 while x gains 0.1. 4.99 + 0.1
        // would be 5.09 and is held at 5. In the last case the target is 1 away, inside the radius
        // of 2, so the 0.1 goes along the velocity.
        EXPECT_TRUE(Near(Vector3(body.Velocity()), Vector3(c.result)))
            << c.velocity.x << "," << c.velocity.y << " to " << c.target.x << "," << c.target.y;
        engine::DestroyImmediate(ball);
    }
}

// An empty marker that tells the objects the queries should find from the plain ones.
struct Coin : engine::Component {};

TEST_F(PhysicsHelpersTest, OverlapQueriesAnswerWithTheComponentsOfTheColliders) {
    (void)Ball("plain", {0, 0});
    Ref<SceneObject> coinA = Ball("coinA", {0.8f, 0});
    Ref<Coin> a = coinA->AddComponent<Coin>();
    Ref<SceneObject> coinB = Ball("coinB", {-0.8f, 0});
    Ref<Coin> b = coinB->AddComponent<Coin>();
    // Carries a Coin but lies outside the circles queried below, so an answer that ignored the
    // area would contain it.
    Ref<SceneObject> far = Ball("far", {20, 0});
    (void)far->AddComponent<Coin>();

    std::vector<Coin*> all = PhysicsQueryExtra::OverlapCircleAll_Components<Coin>({0, 0}, 1);
    // Sorted by address on both sides, because the order in which the colliders are found is not
    // part of the check.
    std::sort(all.begin(), all.end());
    std::vector<Coin*> expected{a.Get(), b.Get()};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(all, expected);
    Coin* first = PhysicsQueryExtra::OverlapCircleAll_Component<Coin>({0, 0}, 1);
    // Either coin will do: the query promises a Coin from the circle, not a particular one. The
    // plain ball in the middle must be passed over.
    EXPECT_TRUE(first == a.Get() || first == b.Get());
    EXPECT_EQ(PhysicsQueryExtra::OverlapCircle_Component<Coin>({0.8f, 0}, 0.1f), a.Get());
    EXPECT_EQ(PhysicsQueryExtra::OverlapCircle_Component<Coin>({0, 5}, 0.1f), nullptr) << "nothing there";
    EXPECT_EQ(PhysicsQueryExtra::OverlapCircleAll_Component<Coin>({0, 0}, 0.1f), nullptr)
        << "only plain overlaps";
    EXPECT_TRUE(PhysicsQueryExtra::OverlapCircleAll_Components<Coin>({0, 5}, 0.1f).empty());
}

}  // namespace
}  // namespace framework::test
