// Joints: the kinds hold their bodies as they should; a hinge chain breaks past its break force with the
// broken notice; joints removed at once let go at once.
#include "engine/physics/DistanceJoint.h"
#include "engine/physics/FixedJoint.h"
#include "engine/physics/HingeJoint.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/engine/Approx.h"

namespace engine::test {
namespace {

// Hangs bodies on joints, steps the engine and checks where the bodies end up. BuildChain() sets
// up an anchor, a row of hinged links and a weight for the tests on holding, breaking and
// removing; the bob tests use a single ball on one joint instead. Links carry a ContactLog, so a
// breaking joint shows up in the shared journal. Positions are chosen so that the joints start
// satisfied, and the limits on later positions follow from free fall or from the length of the
// chain.
class PhysicsJointTest : public PhysicsTest {
protected:
    // A chain of `links` hinged links (0.2 × 1, mass 1) hanging from a kinematic anchor at (0, 5), with a
    // 1 kg ball at the bottom. Link i's hinge sits at its top and joins it to link i - 1 (the anchor for 0).
    void BuildChain(int links) {
        anchor_ = SceneObject::Create("anchor");
        anchor_->GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
        // Kinematic, so that neither gravity nor the pull of the chain moves the anchor.
        anchor_->AddComponent<PhysicsBody>()->SetBodyType(BodyKind::Kinematic);
        Ref<PhysicsBody> previous = anchor_->GetComponent<PhysicsBody>();
        for (int i = 0; i < links; ++i) {
            Ref<SceneObject> link = SceneObject::Create("link" + std::to_string(i));
            // Link 0 is centred at 4.5 and reaches from 4 to 5, so its top meets the anchor at y =
            // 5. Each further link starts where the one above ends.
            link->GetTransform().SetPosition({0.0f, 4.5f - static_cast<float>(i), 0.0f});
            Ref<PhysicsBody> body = link->AddComponent<PhysicsBody>();
            (void)link->AddComponent<BoxShape>(Vector2{0.2f, 1.0f});
            Ref<HingeJoint> hinge = link->AddComponent<HingeJoint>();
            hinge->SetConnectedBody(previous);
            // In the link's own space: half its height above the centre, which is its top edge.
            hinge->SetAnchor({0.0f, 0.5f});
            (void)link->AddComponent<ContactLog>("link" + std::to_string(i));
            links_.push_back(link);
            previous = body;
        }
        // With four links the centre is at 0.5 and the hinge at 1.0, the bottom edge of the last
        // link. The ball's radius is 0.3, so the hinge point lies 0.2 above its surface.
        weight_ = Ball("weight", {0.0f, 4.5f - static_cast<float>(links) - 0.0f}, 0.3f);
        Ref<HingeJoint> hinge = weight_->AddComponent<HingeJoint>();
        hinge->SetConnectedBody(previous);
        hinge->SetAnchor({0.0f, 0.5f});
    }
    HingeJoint& HingeOf(const Ref<SceneObject>& o) { return *o->GetComponent<HingeJoint>(); }

    Ref<SceneObject> anchor_, weight_;
    std::vector<Ref<SceneObject>> links_;
};

TEST_F(PhysicsJointTest, HingeChainHoldsBelowItsBreakForce) {
    BuildChain(4);
    for (const Ref<SceneObject>& link : links_) HingeOf(link).SetBreakForce(200.0f);
    Step(100);
    EXPECT_NEAR(Pos(weight_).y, 0.5f, 0.05f) << "hangs four links and the hinge gap below the anchor";
    EXPECT_NEAR(Pos(weight_).x, 0.0f, 1e-3f);
    EXPECT_TRUE(Journal().empty() ||
                std::none_of(Journal().begin(), Journal().end(),
                             [](const std::string& e) { return e.find("JointBreak") != std::string::npos; }));
    // The top hinge carries everything below it: 4 links and the weight (about 5 kg × g).
    EXPECT_NEAR(HingeOf(links_[0]).ReactionForce().Magnitude(), (4.0f + 1.0f) * 9.81f, 2.0f);
}

TEST_F(PhysicsJointTest, HingeBreaksPastItsBreakForceWithTheBrokenNotice) {
    // The load is 3 kg × 9.81, well above the limit of 20 set here, while the other hinges keep
    // their default limit.
    BuildChain(4);
    // The hinge on link 2 carries links 2, 3 and the weight: about 29 N.
    HingeOf(links_[2]).SetBreakForce(20.0f);
    // Held as a Ref so that IsAlive() can still be asked after the joint has been destroyed.
    Ref<HingeJoint> weak = links_[2]->GetComponent<HingeJoint>();
    int breakFrame = 0;
    for (int frame = 1; frame <= 20 && breakFrame == 0; ++frame) {
        Step();
        // ContactLog names the object that owns the connected body's shape. The hinge sits on link
        // 2 and connects to link 1, hence this entry.
        if (CountOf("link2:JointBreak(link1)") == 1) breakFrame = frame;
    }
    ASSERT_GT(breakFrame, 0) << ::testing::PrintToString(Journal());
    EXPECT_FALSE(weak.IsAlive()) << "the broken joint is destroyed at the end of that frame";
    EXPECT_EQ(CountOf("link2:JointBreak(link1)"), 1u);
    Step(30);
    // Another 0.6 s of free fall is about 1.8 units, which takes the weight from 0.5 to below -1.
    EXPECT_LT(Pos(weight_).y, -1.0f) << "the lower part falls";
    EXPECT_NEAR(Pos(links_[1]).y, 3.5f, 0.05f) << "the upper part stays";
    EXPECT_EQ(CountOf("link2:JointBreak(link1)"), 1u) << "one notice";
}

TEST_F(PhysicsJointTest, RemovingAJointAtOnceLetsGoAtOnce) {
    BuildChain(2);
    Step(10);
    DestroyImmediate(links_[0]->GetComponent<HingeJoint>());
    // Read after the joint is removed but before the next step, so the distance measured is purely
    // the fall that follows.
    const float before = Pos(weight_).y;
    Step(20);  // free fall: 0.78
    EXPECT_LT(Pos(weight_).y, before - 0.5f);
    // Link 1 is centred at 3.5 and the weight at 2.5. Falling together, they must keep that
    // distance of 1.
    EXPECT_NEAR(Pos(links_[1]).y - Pos(weight_).y, 1.0f, 0.05f) << "the rest of the chain holds together";
}

// ---- one bob on a joint to a fixed world point ----

struct BobCase {
    const char* name;
    // Adds and sets up the joint on a bob that already stands at (1, 0), before the first step.
    std::function<void(SceneObject& bob)> join;
    bool swings;
    float maxDistance;  // from the pivot at the origin
};

class BobTest : public PhysicsJointTest, public ::testing::WithParamInterface<BobCase> {};

// Tracks the extremes over 1.2 s instead of looking at the end alone, since a swinging bob is back
// up by then. From a level start it needs about 0.6 s to reach the bottom, near y = -1.
TEST_P(BobTest, JointHoldsTheBobAsItsKindSays) {
    const BobCase& c = GetParam();
    Ref<SceneObject> bob = Ball("bob", {1.0f, 0.0f}, 0.1f);
    c.join(*bob);
    float lowest = 0.0f;
    float farthest = 0.0f;
    for (int i = 0; i < 60; ++i) {
        Step();
        lowest = std::min(lowest, Pos(bob).y);
        farthest = std::max(farthest, Pos(bob).Magnitude());
    }
    // An upper bound for each kind: a rope may go slack and let the bob come closer, but it must
    // not stretch.
    EXPECT_LE(farthest, c.maxDistance + 0.02f);
    if (c.swings) {
        EXPECT_LT(lowest, -0.9f) << "swings down around the pivot";
    } else {
        EXPECT_TRUE(Approx(Pos(bob), Vector2(1.0f, 0.0f), 0.02f));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BobTest,
    ::testing::Values(BobCase{"Hinge",
                              [](SceneObject& bob) {
                                  // No connected body is set, so the joint holds to the world.
                                  // Anchor (-1, 0) on a bob at (1, 0) is the origin, the pivot
                                  // that the distances are measured from.
                                  bob.AddComponent<HingeJoint>()->SetAnchor({-1.0f, 0.0f});
                              },
                              true, 1.0f},
                      BobCase{"Distance",
                              [](SceneObject& bob) {
                                  Ref<DistanceJoint> j = bob.AddComponent<DistanceJoint>();
                                  // Automatic placement is turned off so that the connected anchor
                                  // set next, the origin, is the one used.
                                  j->SetAutoConfigureConnectedAnchor(false);
                                  j->SetConnectedAnchor({0.0f, 0.0f});
                              },
                              true, 1.0f},
                      BobCase{"Rope",
                              [](SceneObject& bob) {
                                  Ref<DistanceJoint> j = bob.AddComponent<DistanceJoint>();
                                  j->SetAutoConfigureConnectedAnchor(false);
                                  j->SetMaxDistanceOnly(true);
                              },
                              true, 1.0f},
                      BobCase{"Fixed",
                              [](SceneObject& bob) {
                                  Ref<FixedJoint> j = bob.AddComponent<FixedJoint>();
                                  j->SetAnchor({-1.0f, 0.0f});
                              },
                              false, 1.0f}),
    CaseName<BobCase>);

TEST_F(PhysicsJointTest, AJointWaitsForItsBodiesAndIsRemadeWhenTheyReturn) {
    Ref<SceneObject> bob = Ball("bob", {1.0f, 0.0f}, 0.1f);
    Ref<SceneObject> pivot = SceneObject::Create("pivot");
    Ref<PhysicsBody> pivotBody = pivot->AddComponent<PhysicsBody>();
    pivotBody->SetBodyType(BodyKind::Static);
    // Deactivated before the joint is made, so the joint starts out with a connected body that is
    // not in the world.
    pivot->SetActive(false);
    Ref<DistanceJoint> joint = bob->AddComponent<DistanceJoint>();
    joint->SetConnectedBody(pivotBody);
    EXPECT_FALSE(joint->IsInWorld()) << "the connected body is not in the world";
    pivot->SetActive(true);
    // Nothing is called on the joint itself: the return of the pivot's body alone must put it into
    // the world.
    EXPECT_TRUE(joint->IsInWorld());
    EXPECT_NEAR(joint->Distance(), 1.0f, 1e-4f) << "measured when made";
    Step(30);
    EXPECT_NEAR(Pos(bob).Magnitude(), 1.0f, 0.02f);

    DestroyImmediate(pivot);
    EXPECT_FALSE(joint->IsInWorld()) << "a destroyed connected body leaves the joint inert";
    // After the first 0.6 s the bob is near the bottom of its swing, around y = -1. Another 0.6 s
    // of free fall adds about 1.8, so it passes -2 if the joint has truly let go.
    Step(30);
    EXPECT_LT(Pos(bob).y, -2.0f);
}

}  // namespace
}  // namespace engine::test
