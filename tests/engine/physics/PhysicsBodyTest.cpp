// Bodies: falling and resting, body types, forces, constraints, the transform/body link, scale,
// activation and hosting of colliders.
#include <bit>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/physics/CapsuleShape.h"
#include "engine/physics/PolygonShape.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/engine/Approx.h"

namespace engine::test {
namespace {

// Expected distances rest on a fixed step of 0.02 s: 50 steps are one second, and a body at 1 unit
// per second moves 0.02 in a step. Ball makes an object with a circle and a dynamic body, of
// radius 0.5 unless told otherwise, and Pos reads the object's place in the plane. Tests about
// velocity turn gravity off so that nothing else changes it.
class PhysicsBodyTest : public PhysicsTest {};

// ---- falling onto a floor and resting ----

struct LandingCase {
    const char* name;
    float gravityScale;
    // Called once the object has its body, so the shape joins a body that is already there.
    std::function<void(SceneObject&)> addShape;
    float restHeight;  // centre height at rest on a floor whose top is y = 0
};

class LandingTest : public PhysicsBodyTest, public ::testing::WithParamInterface<LandingCase> {};

TEST_P(LandingTest, FallsAndRestsOnTheFloorThenSleeps) {
    const LandingCase& c = GetParam();
    (void)Floor();
    Ref<SceneObject> o = SceneObject::Create("body");
    o->GetTransform().SetPosition({1.0f, 4.0f, 7.0f});
    Ref<PhysicsBody> body = o->AddComponent<PhysicsBody>();
    body->SetGravityScale(c.gravityScale);
    c.addShape(*o);

    // Early enough that the shape is still in the air, since the velocity must point down.
    Step(10);
    EXPECT_LT(Pos(o).y, 4.0f) << "it falls";
    EXPECT_LT(body->Velocity().y, 0.0f);
    // Six more seconds leave time to land, settle and fall asleep.
    Step(300);
    // A box edge rests on the floor's collision skin (0.01 per polygon).
    EXPECT_NEAR(Pos(o).y, c.restHeight, 0.025f);
    EXPECT_NEAR(Pos(o).x, 1.0f, 1e-3f);
    // The simulation is flat: the write-back changes x and y and must leave the depth the object
    // was given.
    EXPECT_FLOAT_EQ(o->GetTransform().Position().z, 7.0f) << "z stays";
    EXPECT_NEAR(body->Velocity().y, 0.0f, 1e-3f);
    EXPECT_TRUE(body->IsSleeping()) << "a resting body falls asleep";
}

// The rest height is the distance from the object's origin to the shape's lowest point, plus skin
// for shapes with flat edges. The box is 1 high, so 0.5 plus two skins of 0.01 is 0.52; the
// capsule is 2 high and stands on its round end at 1.0. The polygon's lower edge lies 0.5 below
// its origin, and the tolerance of 0.025 takes in its skin.
INSTANTIATE_TEST_SUITE_P(
    Shapes, LandingTest,
    ::testing::Values(
        LandingCase{"Circle", 1.0f, [](SceneObject& o) { (void)o.AddComponent<CircleShape>(0.5f); },
                    0.5f},
        LandingCase{"CircleHeavyGravity", 4.0f,
                    [](SceneObject& o) { (void)o.AddComponent<CircleShape>(0.3f); }, 0.3f},
        LandingCase{"Box", 1.0f,
                    [](SceneObject& o) {
                        (void)o.AddComponent<BoxShape>(Vector2{2.0f, 1.0f});
                    },
                    0.52f},
        LandingCase{
            "Capsule", 1.0f,
            [](SceneObject& o) {
                (void)o.AddComponent<CapsuleShape>(Vector2{0.5f, 2.0f}, CapsuleAxis::Vertical);
            },
            1.0f},
        LandingCase{"Polygon", 1.0f,
                    [](SceneObject& o) {
                        (void)o.AddComponent<PolygonShape>(
                            std::vector<Vector2>{{-1.0f, -0.5f}, {1.0f, -0.5f}, {0.0f, 0.5f}});
                    },
                    0.51f}),
    CaseName<LandingCase>);

// ---- body types ----

TEST_F(PhysicsBodyTest, KinematicMovesByVelocityOnlyAndStaticNeverMoves) {
    Ref<SceneObject> kinematic = Ball("kinematic", {0.0f, 5.0f});
    // Ball gives a dynamic body, so the other kinds are set afterwards on a body that already
    // exists.
    Body(kinematic).SetBodyType(BodyKind::Kinematic);
    Body(kinematic).SetVelocity({2.0f, 0.0f});
    Ref<SceneObject> fixed = Ball("static", {5.0f, 5.0f});
    Body(fixed).SetBodyType(BodyKind::Static);
    // The control: it shows that gravity was acting while the other two kept their height.
    Ref<SceneObject> dynamic = Ball("dynamic", {0.0f, 1.0f});

    Step(50);  // 1 s
    EXPECT_NEAR(Pos(kinematic).x, 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(Pos(kinematic).y, 5.0f) << "no gravity";
    EXPECT_EQ(Pos(fixed), Vector2(5.0f, 5.0f));
    EXPECT_LT(Pos(dynamic).y, -2.0f) << "the dynamic ball falls (no floor)";
}

// ---- forces and impulses ----

struct ForceCase {
    const char* name;
    ForceKind mode;
    bool autoMass;
    float expectedVelocityX;  // after one fixed step (0.02 s) with a push of 10 along x
};

class ForceTest : public PhysicsBodyTest, public ::testing::WithParamInterface<ForceCase> {};

TEST_P(ForceTest, VelocityChangeFollowsMassAndMode) {
    const ForceCase& c = GetParam();
    Ref<SceneObject> ball = Ball("ball", {0.0f, 0.0f}, 1.0f);
    PhysicsBody& body = Body(ball);
    // Without gravity the push is the one thing that can change the velocity.
    body.SetGravityScale(0.0f);
    body.SetMass(2.0f);
    // Set after the mass, so with auto mass on, the 2 no longer counts: the mass is pi and an
    // impulse of 10 gives 10 / pi = 3.18.
    body.SetUseAutoMass(c.autoMass);  // auto: area pi * 1² * density 1
    body.AddForce({10.0f, 0.0f}, c.mode);
    // A force becomes velocity during the step, so an impulse alone can be checked before it.
    if (c.mode == ForceKind::Impulse) {
        EXPECT_NEAR(body.Velocity().x, c.expectedVelocityX, 1e-4f) << "an impulse acts at once";
    }
    Step();
    EXPECT_NEAR(body.Velocity().x, c.expectedVelocityX, 1e-4f);
    // A force that was kept would add its 10 / 2 * 0.02 = 0.1 once more and read 0.2 here.
    Step();
    EXPECT_NEAR(body.Velocity().x, c.expectedVelocityX, 1e-4f) << "a force lasts one step";
}

INSTANTIATE_TEST_SUITE_P(
    Modes, ForceTest,
    ::testing::Values(ForceCase{"ImpulseSetMass", ForceKind::Impulse, false, 5.0f},
                      ForceCase{"ForceSetMass", ForceKind::Force, false, 10.0f / 2.0f * 0.02f},
                      ForceCase{"ImpulseAutoMass", ForceKind::Impulse, true, 10.0f / 3.14159265f}),
    CaseName<ForceCase>);

TEST_F(PhysicsBodyTest, ImpulseOffCentreAndTorqueSpinUnlessRotationIsFrozen) {
    for (bool frozen : {false, true}) {
        // The two balls stand 5 units apart because the first is still there when the second is
        // made, and a contact would change the spin.
        Ref<SceneObject> ball = Ball(frozen ? "frozen" : "free", {frozen ? 5.0f : 0.0f, 0.0f});
        PhysicsBody& body = Body(ball);
        body.SetGravityScale(0.0f);
        body.SetFreezeRotation(frozen);
        // An upward push half a unit to the right of the centre turns the ball counter-clockwise,
        // the same way as the torque added next, so the two cannot cancel out.
        body.AddForceAtPosition({0.0f, 1.0f}, Pos(ball) + Vector2(0.5f, 0.0f), ForceKind::Impulse);
        body.AddTorque(0.1f, ForceKind::Impulse);
        Step(5);
        if (frozen) {
            EXPECT_FLOAT_EQ(body.AngularVelocity(), 0.0f);
            EXPECT_FLOAT_EQ(body.Rotation(), 0.0f);
        } else {
            EXPECT_GT(body.AngularVelocity(), 0.0f) << "counter-clockwise";
            EXPECT_GT(ball->GetTransform().EulerAngles().z, 0.0f) << "the transform turns with the body";
        }
        // An impulse of 1 on a mass of 1 gives a speed of 1 whether or not the ball may turn;
        // where the push lands matters to the spin alone.
        EXPECT_NEAR(body.Velocity().y, 1.0f, 1e-4f);
    }
}

TEST_F(PhysicsBodyTest, FrozenAxesHoldWhileTheOthersMove) {
    (void)Floor();
    Ref<SceneObject> all = Ball("all", {-3.0f, 3.0f});
    Body(all).SetConstraints(BodyConstraints::FreezeAll);
    Ref<SceneObject> x = Ball("x", {3.0f, 3.0f});
    Body(x).SetConstraints(BodyConstraints::FreezePositionX);
    // The velocity points along the frozen axis, so it must not move the ball, while gravity still
    // acts on y.
    Body(x).SetVelocity({5.0f, 0.0f});
    Step(100);
    // Compared exactly: a fully frozen body must not creep even by a rounding error over 100
    // steps.
    EXPECT_EQ(Pos(all), Vector2(-3.0f, 3.0f));
    EXPECT_FLOAT_EQ(Pos(x).x, 3.0f);
    EXPECT_NEAR(Pos(x).y, 0.5f, 0.01f) << "it still falls onto the floor";
    // Unfreezing lets it fall.
    Body(all).SetConstraints(BodyConstraints::None);
    // Nothing else touches the ball after two seconds of standing still, so the change of
    // constraints by itself has to be enough to set it falling.
    Step(100);
    EXPECT_NEAR(Pos(all).y, 0.5f, 0.01f);
}

// ---- transform and body ----

TEST_F(PhysicsBodyTest, HandMovesTeleportTheBodyAndKeepItsVelocity) {
    Ref<SceneObject> parent = SceneObject::Create("parent");
    // The parent has no body. It is there so that the test can later move the ball through it.
    Ref<SceneObject> ball = Ball("ball", {1.0f, 0.0f}, 0.5f, parent.Get());
    PhysicsBody& body = Body(ball);
    body.SetGravityScale(0.0f);
    body.SetVelocity({1.0f, 0.0f});
    Step();
    EXPECT_NEAR(Pos(ball).x, 1.02f, 1e-5f);

    // The depth changes from 0 to 3 along with the move, to show below that the next write-back
    // keeps it.
    ball->GetTransform().SetPosition({10.0f, 10.0f, 3.0f});
    // No step lies between the move and this read. The body takes over a changed transform when it
    // is asked for its position, so a caller does not see the old place.
    EXPECT_EQ(body.Position(), Vector2(10.0f, 10.0f)) << "a read applies the move";
    Step();
    EXPECT_NEAR(Pos(ball).x, 10.02f, 1e-5f);
    EXPECT_FLOAT_EQ(Pos(ball).y, 10.0f);
    EXPECT_FLOAT_EQ(ball->GetTransform().Position().z, 3.0f);
    EXPECT_NEAR(body.Velocity().x, 1.0f, 1e-5f) << "velocity stays";

    // Through the parent: move and a quarter turn.
    parent->GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
    // The ball's local place is about (10.02, 10). A quarter turn makes that (-10, 10.02), and the
    // parent's move puts the ball at (-10, 15.02).
    parent->GetTransform().SetEulerAngles({0.0f, 0.0f, 90.0f});
    const Vector2 expected = Pos(ball);
    EXPECT_TRUE(Approx(body.Position(), expected, 1e-4f));
    EXPECT_NEAR(body.Rotation(), 90.0f, 1e-3f);
    Step();
    // The velocity is in world space: the parent's turn did not turn it, so the ball still drifts
    // along +x.
    EXPECT_NEAR(Pos(ball).x, expected.x + 0.02f, 1e-4f);

    // Rotation by hand alone keeps the position.
    const Vector2 before = body.Position();
    ball->GetTransform().SetRotation(Quaternion::Euler(0.0f, 0.0f, 30.0f));
    // The rotation set is the world one: 30 degrees, although the parent stands at 90.
    EXPECT_NEAR(body.Rotation(), 30.0f, 1e-3f);
    EXPECT_EQ(body.Position(), before);
}

TEST_F(PhysicsBodyTest, SetPositionAndMovePositionReachTheTarget) {
    Ref<SceneObject> ball = Ball("ball", {0.0f, 0.0f});
    PhysicsBody& body = Body(ball);
    body.SetBodyType(BodyKind::Kinematic);
    // SetPosition and SetRotation place the body at once, with no step needed; MovePosition and
    // MoveRotation further down reach their targets during the next step.
    body.SetPosition({2.0f, 3.0f});
    body.SetRotation(45.0f);
    EXPECT_EQ(Pos(ball), Vector2(2.0f, 3.0f)) << "the transform follows at once";
    EXPECT_NEAR(ball->GetTransform().EulerAngles().z, 45.0f, 1e-3f);

    // From x = 2 to x = 4 in one step takes a speed of 2 / 0.02 = 100, which must be gone again
    // when the step is over.
    body.MovePosition({4.0f, 3.0f});
    body.MoveRotation(90.0f);
    Step();
    EXPECT_TRUE(Approx(Pos(ball), Vector2(4.0f, 3.0f), 1e-4f));
    EXPECT_NEAR(body.Rotation(), 90.0f, 1e-3f);
    EXPECT_EQ(body.Velocity(), Vector2()) << "the move's velocity lasts one step";
    // A second step with no new target: if the move's speed had stayed, the ball would now be at x
    // = 6.
    Step();
    EXPECT_TRUE(Approx(Pos(ball), Vector2(4.0f, 3.0f), 1e-4f));
}

TEST_F(PhysicsBodyTest, ScaleResizesTheShapeAndWorldRadius) {
    (void)Floor();
    Ref<SceneObject> parent = SceneObject::Create("parent");
    parent->GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
    Ref<SceneObject> ball = Ball("ball", {0.0f, 3.0f}, 0.5f, parent.Get());
    auto* circle = ball->GetComponent<CircleShape>();
    // With the parent's scale the ball's becomes (2, -1.5). The larger absolute value is 2, so the
    // radius is 0.5 * 2 = 1; the negative sign must not shrink or flip the circle.
    ball->GetTransform().SetLocalScale({1.0f, -1.5f, 1.0f});
    EXPECT_FLOAT_EQ(circle->WorldRadius(), 1.0f) << "radius × the larger absolute lossy scale";
    Step(150);
    EXPECT_NEAR(Pos(ball).y, 1.0f, 0.01f);

    // The ball rests with its centre at 1, so halving the radius leaves it half a unit above the
    // floor. It has to start falling again even if it had gone to sleep there.
    ball->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    parent->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    EXPECT_FLOAT_EQ(circle->WorldRadius(), 0.5f);
    Step(100);
    EXPECT_NEAR(Pos(ball).y, 0.5f, 0.01f) << "the smaller ball settles lower";
    const Rect bounds = circle->Bounds();
    EXPECT_NEAR(bounds.width, 1.0f, 1e-4f);
}

// Edits by hand between steps reach the shapes of a body that the write-back keeps moving and turning:
// the write-back keeps the shapes on the body's own object in step with one stamp per body, which must
// never stand for an edit it did not see. Each case edits, steps, checks, then undoes the edit a few
// steps later (once the stamps moved on again) and checks again.
struct HandEditCase {
    const char* name;
    bool rooted;  // the ball is a root (else a child of the holder, which has no body)
    // Called twice in a run, first with undo false and then true, with the body moving on in
    // between.
    std::function<void(SceneObject& holder, SceneObject& ball, SceneObject& fin, bool undo)> edit;
    // What the edited shapes cover after the edit (or after undoing it).
    std::function<void(SceneObject& ball, SceneObject& fin, bool undone)> check;
};

class HandEditTest : public PhysicsBodyTest, public ::testing::WithParamInterface<HandEditCase> {};

// A circle's bounds are as wide as its diameter at any angle, so the ball's spin does not disturb
// the check. With several circles on the object this reads the first.
void ExpectBallWidth(SceneObject& ball, float width) {
    EXPECT_NEAR(ball.GetComponent<CircleShape>()->Bounds().width, width, 1e-3f);
}

// Takes the same arguments as a case's check so that it can be passed as one. The box is centred
// on its object, so the middle of its bounds is the object's position however it is turned.
void ExpectFinAtItsObject(SceneObject&, SceneObject& fin, bool) {
    EXPECT_TRUE(Approx(fin.GetComponent<BoxShape>()->Bounds().Center(), fin.GetTransform().Position().XY(),
                       1e-3f));
}

TEST_P(HandEditTest, ReachesTheShapesOfAMovingBody) {
    const HandEditCase& c = GetParam();
    Ref<SceneObject> holder = SceneObject::Create("holder");
    Ref<SceneObject> ball = Ball("ball", {0.0f, 0.0f}, 0.5f, c.rooted ? nullptr : holder.Get());
    Ref<SceneObject> fin = SceneObject::Create("fin", ball.Get());
    // The fin has a shape but no body of its own, so its shape belongs to the ball's body.
    // Standing one unit off the centre, it is swept round as the ball turns, and an outdated place
    // shows up.
    fin->GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
    (void)fin->AddComponent<BoxShape>(Vector2{0.2f, 0.2f});
    PhysicsBody& body = Body(ball);
    body.SetGravityScale(0.0f);
    body.SetVelocity({1.0f, 0.5f});
    body.SetAngularVelocity(90.0f);
    // The edit must meet a body that the write-back has already moved several times, not one fresh
    // from its creation.
    Step(5);
    for (const bool undo : {false, true}) {
        c.edit(*holder, *ball, *fin, undo);
        Step();
        c.check(*ball, *fin, undo);
        // More steps with no edit: the write-backs that follow must not bring back the shape's old
        // size or place.
        Step(5);
        c.check(*ball, *fin, undo);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Edits, HandEditTest,
    ::testing::Values(
        HandEditCase{"ScaleOfARootBodysObject", true,
                     [](SceneObject&, SceneObject& ball, SceneObject&, bool undo) {
                         // The ball's radius is 0.5, so its width is 1 at scale 1 and 2 at scale
                         // 2.
                         ball.GetTransform().SetLocalScale(Vector3::One() * (undo ? 1.0f : 2.0f));
                     },
                     [](SceneObject& ball, SceneObject&, bool undone) {
                         ExpectBallWidth(ball, undone ? 1.0f : 2.0f);
                     }},
        HandEditCase{"ScaleOfAChildBodysObject", false,
                     [](SceneObject&, SceneObject& ball, SceneObject&, bool undo) {
                         ball.GetTransform().SetLocalScale(Vector3::One() * (undo ? 1.0f : 2.0f));
                     },
                     [](SceneObject& ball, SceneObject&, bool undone) {
                         ExpectBallWidth(ball, undone ? 1.0f : 2.0f);
                     }},
        HandEditCase{"ScaleOfAParentWithoutABody", false,
                     [](SceneObject& holder, SceneObject&, SceneObject&, bool undo) {
                         // The edit is made above the body, on an object without one, and still
                         // has to reach the shape: scale 3 gives a width of 3.
                         holder.GetTransform().SetLocalScale(Vector3::One() * (undo ? 1.0f : 3.0f));
                     },
                     [](SceneObject& ball, SceneObject&, bool undone) {
                         ExpectBallWidth(ball, undone ? 1.0f : 3.0f);
                     }},
        HandEditCase{"ShapeOfAChildMovedOnTheBody", true,
                     [](SceneObject&, SceneObject&, SceneObject& fin, bool undo) {
                         // The fin goes from (1, 0) to (0, 2) on the ball and back. The ball's own
                         // transform is not edited, so the change has to be noticed on the child.
                         fin.GetTransform().SetLocalPosition({undo ? 1.0f : 0.0f, undo ? 0.0f : 2.0f, 0.0f});
                     },
                     ExpectFinAtItsObject},
        HandEditCase{"ShapeAddedToTheBodysObjectThenScaled", true,
                     [](SceneObject&, SceneObject& ball, SceneObject&, bool undo) {
                         // The second call does not undo the first here: it keeps the added circle
                         // and halves the scale, so one edit adds a shape and the next resizes
                         // both.
                         if (!undo) {
                             (void)ball.AddComponent<CircleShape>(1.5f);
                         } else {
                             ball.GetTransform().SetLocalScale(Vector3::One() * 0.5f);
                         }
                     },
                     [](SceneObject& ball, SceneObject&, bool undone) {
                         const auto circles = ball.GetComponents<CircleShape>();
                         ASSERT_EQ(circles.size(), 2u);
                         // The added circle of radius 1.5 is 3 wide, then 1.5 at half scale; the
                         // first goes from 1 to 0.5. A shape that joined late must follow the
                         // scale like the one that was there before.
                         EXPECT_NEAR(circles[1]->Bounds().width, undone ? 1.5f : 3.0f, 1e-3f);
                         EXPECT_NEAR(circles[0]->Bounds().width, undone ? 0.5f : 1.0f, 1e-3f);
                     }},
        HandEditCase{"ShapeOfAChildMovedOffTheBodyAndBack", false,
                     [](SceneObject& holder, SceneObject& ball, SceneObject& fin, bool undo) {
                         // Under the holder there is no body above the fin, so its shape turns
                         // static; back under the ball it joins the ball's body again.
                         fin.GetTransform().SetParent(undo ? &ball.GetTransform() : &holder.GetTransform());
                     },
                     [](SceneObject& ball, SceneObject& fin, bool undone) {
                         ExpectFinAtItsObject(ball, fin, undone);
                         EXPECT_EQ(fin.GetComponent<BoxShape>()->AttachedBody(),
                                   undone ? ball.GetComponent<PhysicsBody>() : nullptr);
                     }},
        HandEditCase{"ShapeTurnedOffAndOnThenScaled", true,
                     [](SceneObject&, SceneObject& ball, SceneObject&, bool undo) {
                         auto* circle = ball.GetComponent<CircleShape>();
                         // Off and on with no step between, so the shape is back before the
                         // write-back next runs, and the scale that follows must still reach it.
                         circle->SetEnabled(false);
                         circle->SetEnabled(true);
                         ball.GetTransform().SetLocalScale(Vector3::One() * (undo ? 1.0f : 2.0f));
                     },
                     [](SceneObject& ball, SceneObject&, bool undone) {
                         ExpectBallWidth(ball, undone ? 1.0f : 2.0f);
                     }}),
    CaseName<HandEditCase>);

// ---- activation, hosting and simulation ----

TEST_F(PhysicsBodyTest, DeactivatedBodyLeavesTheWorldAndComesBackAtRest) {
    Ref<SceneObject> ball = Ball("ball", {0.0f, 0.0f});
    PhysicsBody& body = Body(ball);
    body.SetGravityScale(0.0f);
    body.SetVelocity({3.0f, 0.0f});
    Step();
    ball->SetActive(false);
    EXPECT_FALSE(body.IsInWorld());
    EXPECT_EQ(Physics::OverlapPoint(Pos(ball)), nullptr);
    // Moved while it is out of the world: the body has to return at this place and not where it
    // left.
    ball->GetTransform().SetPosition({-5.0f, 0.0f, 0.0f});
    Step(5);
    ball->SetActive(true);
    EXPECT_TRUE(body.IsInWorld());
    EXPECT_EQ(body.Velocity(), Vector2()) << "a body that comes back starts at rest";
    // The query runs before any step, so the shape must be back in the world as soon as the object
    // is active.
    EXPECT_EQ(Physics::OverlapPoint({-5.0f, 0.0f}), &ColliderOf(ball));
    Step(5);
    // Five steps at the old velocity of 3 would have moved it by 0.3; the exact match shows that
    // it really is at rest.
    EXPECT_EQ(Pos(ball), Vector2(-5.0f, 0.0f));
}

// The write-back after a step keeps each body's transform from when the body was made: a body whose
// component went (or whose object did) must not be written, and one made in a freed record slot must be.
TEST_F(PhysicsBodyTest, WriteBackReachesTheRightTransformsAfterBodiesGoAndOthersTakeTheirSlots) {
    // Each ball drifts along x at 1 unit per second on a height of its own, so none touches
    // another and x tells how many steps reached its transform.
    const auto drifting = [](const std::string& name, Vector2 at) {
        Ref<SceneObject> o = Ball(name, at, 0.25f);
        Body(o).SetGravityScale(0.0f);
        Body(o).SetVelocity({1.0f, 0.0f});
        return o;
    };
    Ref<SceneObject> gone = drifting("gone", {0.0f, 0.0f});
    Ref<SceneObject> stays = drifting("stays", {0.0f, 2.0f});
    Ref<SceneObject> bodiless = drifting("bodiless", {0.0f, 4.0f});
    Step();
    // One loses the whole object, the other its body alone. The second keeps a transform that can
    // be watched for a stray write.
    Destroy(gone);
    Destroy(bodiless->GetComponent<PhysicsBody>());
    Step();  // the destroys happen at this frame's end
    // Read after the step in which the body went, since that step could still move it.
    const Vector2 bodilessAt = Pos(bodiless);
    Ref<SceneObject> later = drifting("later", {0.0f, 6.0f});  // may take a freed record slot
    Step(10);
    EXPECT_NEAR(Pos(later).x, 10 * 0.02f, 1e-4f) << "a body made after others went is written back";
    EXPECT_EQ(Pos(bodiless), bodilessAt) << "an object whose body went is no longer written";
    // 2 steps before the new body was made and 10 after it: 12 * 0.02 = 0.24. The ball that stays
    // must not miss a step when others go.
    EXPECT_NEAR(Pos(stays).x, 12 * 0.02f, 1e-4f);
    Destroy(later);
    // The destroy is still pending here, so the old body and the new one exist side by side until
    // the frame ends.
    Ref<SceneObject> again = drifting("again", {0.0f, 8.0f});  // made in the frame the other goes
    Step(10);
    EXPECT_NEAR(Pos(again).x, 10 * 0.02f, 1e-4f);
    // The 12 steps from before and 10 more.
    EXPECT_NEAR(Pos(stays).x, 22 * 0.02f, 1e-4f);
}

// Balls in a container at the identity, as a board keeps them, take their poses without world values
// being computed; what they read must be what the general write-back stores, to the bit, through hand
// moves, a scale change and the container's own move. The second run has the container counted by a
// record (a far-away shape of its own), which sends the write-back the general way.
TEST_F(PhysicsBodyTest, BallsUnderAPlainRootReadAsTheGeneralWriteBackStores) {
    using Bits = std::vector<uint32_t>;
    // Compares bit patterns, which tells 0 from -0 where a float comparison would call them equal.
    // The braced list needs one type, so the values passed must all be float.
    const auto bits = [](Bits& out, auto... values) {
        for (const float v : {values...}) out.push_back(std::bit_cast<uint32_t>(v));
    };
    Bits runs[2];
    for (int run = 0; run < 2; ++run) {
        // Both runs have to start from the same engine state, or a difference could come from what
        // the first one left behind.
        ResetEngine();
        (void)Floor();
        Ref<SceneObject> container = SceneObject::Create("container");
        // The offset keeps this shape far from the balls, so it changes the way poses are written
        // without changing a contact.
        if (run == 1) container->AddComponent<CircleShape>(0.1f)->SetOffset({100.0f, 100.0f});
        std::vector<Ref<SceneObject>> balls;
        // Fast both ways, none and slow, so that the rotations compared differ in sign and size.
        const float spins[] = {700.0f, -700.0f, 0.0f, -90.0f};
        for (int i = 0; i < 4; ++i) {
            balls.push_back(Ball("ball", {-3.0f + 2.0f * static_cast<float>(i), 1.0f + 0.3f * static_cast<float>(i)},
                                 0.5f, container.Get()));
            (void)SceneObject::Create("icon", balls.back().Get());
            Body(balls.back()).SetAngularVelocity(spins[i]);
            // The speeds are 1.5, 0.5, -0.5 and -1.5 from left to right, so the balls close in on
            // each other.
            Body(balls.back()).SetVelocity({1.5f - static_cast<float>(i), 0.0f});
        }
        for (int frame = 0; frame < 90; ++frame) {
            // The hand edits fall between steps and 20 frames apart, which leaves plain stepping
            // to be compared after each of them.
            if (frame == 20) balls[1]->GetTransform().SetLocalScale(Vector3::One() * 1.5f);
            if (frame == 40) balls[2]->GetTransform().SetPosition({0.5f, 3.0f, 0.0f});
            // Moves the container off the identity, so from here on a ball's local and world
            // positions differ.
            if (frame == 60) container->GetTransform().SetPosition({0.25f, 0.0f, 0.0f});
            Step();
            for (const Ref<SceneObject>& ball : balls) {
                const Transform& t = ball->GetTransform();
                const Vector3 p = t.Position();
                const Quaternion q = t.Rotation();
                const Quaternion local = t.LocalRotation();
                // The icon has no body. Its place shows whether a child reads the ball's new pose.
                const Vector3 icon = t.Child(0)->Position();
                bits(runs[run], p.x, p.y, p.z, q.x, q.y, q.z, q.w, local.x, local.y, local.z, local.w, icon.x,
                     icon.y, Body(ball).Rotation());
            }
        }
    }
    // 14 values for 4 balls over 90 frames make 5040 in a run.
    ASSERT_EQ(runs[0].size(), runs[1].size());
    EXPECT_EQ(runs[0], runs[1]);
}

// A body that comes below a ball in a plain root after the write-back has learnt that nothing below the
// ball is counted (made there, or moved there) must still be carried along by the ball's fall.
TEST_F(PhysicsBodyTest, ABodyThatComesBelowABallUnderAPlainRootFollowsIt) {
    struct Case {
        const char* name;
        bool reparented;
    };
    for (const Case& c : {Case{"made below the ball", false}, Case{"moved below the ball", true}}) {
        SCOPED_TRACE(c.name);
        ResetEngine();
        Ref<SceneObject> container = SceneObject::Create("container");
        Ref<SceneObject> ball = Ball("ball", {0.0f, 10.0f}, 0.5f, container.Get());
        (void)SceneObject::Create("icon", ball.Get());
        // These frames give the write-back time to see a ball with nothing but an icon below it.
        for (int frame = 0; frame < 10; ++frame) Step();
        Ref<SceneObject> rider = c.reparented ? Ball("rider", {3.0f, 0.0f}, 0.1f)
                                              : Ball("rider", {0.0f, 0.0f}, 0.1f, ball.Get());
        // A kinematic body is not pulled by gravity, so if the rider goes down, the ball has
        // carried it.
        Body(rider).SetBodyType(BodyKind::Kinematic);
        if (c.reparented) rider->GetTransform().SetParent(&ball->GetTransform(), false);
        // Gives both cases the same start, 3 units to the side and well clear of the ball's radius
        // of 0.5.
        rider->GetTransform().SetLocalPosition({3.0f, 0.0f, 0.0f});
        for (int frame = 0; frame < 10; ++frame) Step();
        // Makes sure that the ball has fallen, or the rider would match it without having been
        // carried.
        EXPECT_LT(Pos(ball).y, 9.5f);
        EXPECT_NEAR(Pos(rider).x, 3.0f, 1e-4f);
        EXPECT_NEAR(Pos(rider).y, Pos(ball).y, 1e-4f);
        // The transform alone is not enough: the rider's shape must have moved along for a query
        // to find it there.
        EXPECT_EQ(Physics::OverlapPoint(Pos(rider)), &ColliderOf(rider));
    }
}

// The same deeper down, after links made elsewhere (as pools re-parent their objects) and then none: a
// body that comes two levels below the ball, on an object already there or inside a subtree moved there
// whose own root holds no record, must still be carried along once nothing else changes.
TEST_F(PhysicsBodyTest, ABodyThatComesDeepBelowABallFollowsItAfterLinksElsewhere) {
    enum class Arrival { BodyAdded, SubtreeMoved };
    struct Case {
        const char* name;
        Arrival arrival;
    };
    for (const Case& c : {Case{"a body added on the icon's child", Arrival::BodyAdded},
                          Case{"a subtree with a body inside moved onto the icon", Arrival::SubtreeMoved}}) {
        SCOPED_TRACE(c.name);
        ResetEngine();
        Ref<SceneObject> container = SceneObject::Create("container");
        Ref<SceneObject> ball = Ball("ball", {0.0f, 10.0f}, 0.5f, container.Get());
        Ref<SceneObject> icon = SceneObject::Create("icon", ball.Get());
        Ref<SceneObject> glow = SceneObject::Create("glow", icon.Get());
        Ref<SceneObject> elsewhere = SceneObject::Create("elsewhere");
        Ref<SceneObject> pooled = SceneObject::Create("pooled");
        for (int frame = 0; frame < 10; ++frame) {
            // Goes under the other object on even frames and back to the root on odd ones, so a
            // link changes before each of the ten steps, but never below the ball.
            pooled->GetTransform().SetParent(frame % 2 == 0 ? &elsewhere->GetTransform() : nullptr, false);
            Step();
        }
        Ref<SceneObject> rider;
        if (c.arrival == Arrival::BodyAdded) {
            // The object was below the ball from the start and is not linked anew; what arrives is
            // the body and its shape.
            rider = glow;
            (void)rider->AddComponent<PhysicsBody>();
            (void)rider->AddComponent<CircleShape>(0.1f);
        } else {
            Ref<SceneObject> carrier = SceneObject::Create("carrier");
            rider = Ball("rider", {0.0f, 0.0f}, 0.1f, carrier.Get());
            // The link is made on the carrier, which has no body. The rider's body lies one level
            // further down, so looking at the moved object alone would miss it.
            carrier->GetTransform().SetParent(&icon->GetTransform(), false);
        }
        Body(rider).SetBodyType(BodyKind::Kinematic);
        // Set in world space, so the rider starts 3 units beside the ball however it came there.
        // The ball has already fallen for ten frames by now, hence its current position.
        rider->GetTransform().SetPosition(ball->GetTransform().Position() + Vector3{3.0f, 0.0f, 0.0f});
        // Nothing is linked, added or edited in these frames, so the rider has to be carried by
        // plain stepping.
        for (int frame = 0; frame < 10; ++frame) Step();
        EXPECT_LT(Pos(ball).y, 9.5f);
        EXPECT_NEAR(Pos(rider).x, Pos(ball).x + 3.0f, 1e-4f);
        EXPECT_NEAR(Pos(rider).y, Pos(ball).y, 1e-4f);
        EXPECT_EQ(Physics::OverlapPoint(Pos(rider)), &ColliderOf(rider));
    }
}

TEST_F(PhysicsBodyTest, SimulatedOffPausesTheBodyAndKeepsItsVelocity) {
    Ref<SceneObject> ball = Ball("ball", {0.0f, 0.0f});
    PhysicsBody& body = Body(ball);
    body.SetGravityScale(0.0f);
    body.SetVelocity({1.0f, 0.0f});
    body.SetSimulated(false);
    // Ten steps with the body switched on would have moved it by 0.2.
    Step(10);
    EXPECT_EQ(Pos(ball), Vector2(0.0f, 0.0f));
    EXPECT_EQ(Physics::OverlapPoint({0.0f, 0.0f}), nullptr) << "not in queries either";
    body.SetSimulated(true);
    Step(10);
    // The steps taken while it was off do not count, and the speed of 1 is still there.
    // Deactivating the object differs: there the velocity is lost.
    EXPECT_NEAR(Pos(ball).x, 0.2f, 1e-4f);
}

TEST_F(PhysicsBodyTest, CollidersJoinTheNearestBodyAndTurnStaticWithoutOne) {
    (void)Floor();
    // A collider first, the body added later: the body adopts it.
    Ref<SceneObject> cart = SceneObject::Create("cart");
    cart->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
    Ref<BoxShape> hull = cart->AddComponent<BoxShape>(Vector2{2.0f, 0.5f});
    Ref<SceneObject> wheel = SceneObject::Create("wheel", cart.Get());
    wheel->GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    Ref<CircleShape> wheelCollider = wheel->AddComponent<CircleShape>(0.25f);
    // There is no body on the cart or above it, so its shapes belong to the world and gravity does
    // not move them.
    EXPECT_EQ(hull->AttachedBody(), nullptr) << "static for now";
    Step(10);
    EXPECT_FLOAT_EQ(Pos(cart).y, 3.0f);

    Ref<PhysicsBody> body = cart->AddComponent<PhysicsBody>();
    // Adding the body takes in shapes that were there first, at once and without a step, on the
    // object itself and on its child.
    EXPECT_EQ(hull->AttachedBody(), body.Get());
    EXPECT_EQ(wheelCollider->AttachedBody(), body.Get()) << "a child's collider is part of the body";
    // The wheel reaches 0.75 below the cart's centre and the hull 0.25, so the wheel meets the
    // floor first and its centre ends at its radius of 0.25.
    Step(200);
    EXPECT_NEAR(Pos(wheel).y, 0.25f, 0.02f) << "the cart rests on its wheel";

    // Without the body both are static where they are.
    DestroyImmediate(body);
    // Checked with no step in between: the shape has let go of the destroyed body and is already
    // static.
    EXPECT_EQ(wheelCollider->AttachedBody(), nullptr);
    EXPECT_TRUE(wheelCollider->IsInWorld());
    const Vector2 resting = Pos(cart);
    Step(20);
    // An exact match: with the body gone, nothing may write to the cart's transform any more.
    EXPECT_EQ(Pos(cart), resting);
    EXPECT_EQ(Physics::OverlapPoint(Pos(wheel)), wheelCollider.Get());
}

TEST_F(PhysicsBodyTest, ReparentingMovesAColliderBetweenStaticAndABody) {
    Ref<SceneObject> piece = Ball("piece", {0.0f, 0.0f});
    Body(piece).SetGravityScale(0.0f);
    // The cover has no body of its own and lies over the piece. It is put under the piece before
    // the first step runs.
    Ref<SceneObject> cover = StaticBox("cover", {0.0f, 0.0f}, {1.2f, 1.2f});
    Shape& coverCollider = ColliderOf(cover);
    EXPECT_EQ(coverCollider.AttachedBody(), nullptr);

    cover->GetTransform().SetParent(&piece->GetTransform());
    Body(piece).SetVelocity({1.0f, 0.0f});
    // One second at speed 1 takes the piece, and the cover with it, to x = 1.
    Step(50);
    EXPECT_EQ(coverCollider.AttachedBody(), &Body(piece)) << "joins the body above it";
    EXPECT_TRUE(Approx(coverCollider.Bounds().Center(), Pos(piece), 1e-3f))
        << "and moves with it";

    // Taking the parent away keeps the cover's place in the world, so it stays near x = 1 while
    // the piece goes on to 2.
    cover->GetTransform().SetParent(nullptr);
    Step(50);
    EXPECT_EQ(coverCollider.AttachedBody(), nullptr) << "static again where it was left";
    EXPECT_NEAR(coverCollider.Bounds().Center().x, 1.0f, 0.02f);
    EXPECT_NEAR(Pos(piece).x, 2.0f, 0.02f);
}

TEST_F(PhysicsBodyTest, ReadsAndChangesBeforeTheFirstStepAndWithoutABodyAreSafe) {
    // A template's body is not in the world, so what is set on it is kept by the component and
    // read back from there.
    Ref<SceneObject> template_ = SceneObject::CreateTemplate("template");
    Ref<PhysicsBody> body = template_->AddComponent<PhysicsBody>();
    body->SetVelocity({1.0f, 2.0f});
    body->AddForce({5.0f, 5.0f}, ForceKind::Impulse);  // ignored: no body
    // The velocity is the one set before the impulse: with no body in the world the push has
    // nothing to act on, and it is not saved up for later.
    EXPECT_EQ(body->Velocity(), Vector2(1.0f, 2.0f));
    EXPECT_FALSE(body->IsInWorld());
    body->SetGravityScale(0.0f);
    Ref<SceneObject> clone = SceneObject::Clone(*template_);
    PhysicsBody& live = Body(clone);
    EXPECT_TRUE(live.IsInWorld());
    // The gravity scale does come along with the clone, unlike the velocity: settings are copied,
    // motion is not.
    EXPECT_FLOAT_EQ(live.GravityScale(), 0.0f);
    EXPECT_EQ(live.Velocity(), Vector2()) << "velocity is not copied; the copy starts at rest";
}

}  // namespace
}  // namespace engine::test
