// Contact hooks: enter/stay/exit to both sides, triggers, the effect of disabling and destroying,
// merges from inside a hook, layers, and determinism.
#include <bit>
#include <cstdio>

#include "engine/LogCapture.h"
#include "engine/Time.h"
#include "tests/engine/physics/PhysicsFixture.h"
#include "tests/engine/Approx.h"

namespace engine::test {
namespace {

using Hooks = std::vector<std::string>;

// Drives small scenes step by step and checks which hooks each object receives and in what order.
// Objects carry a ContactLog or a MergeBall, which append text entries to the shared Journal();
// Heard() and CountOf() then read it by label or by whole entry. Entries accumulate, so a test
// clears the journal before a phase it wants to judge alone. MergeBall also changes the world from
// inside its hook and counts merges in a static member, so a test that checks the count must reset
// it first. RunPour() hashes a long merging run, which is made twice and compared.
class PhysicsContactTest : public PhysicsTest {};

TEST_F(PhysicsContactTest, EnterOnceToBothSidesThenStayThenExit) {
    Ref<SceneObject> floor = Floor();
    Ref<ContactLog> floorLog = floor->AddComponent<ContactLog>("floor");
    // The ball's underside starts 0.1 above the floor's top (0.6 - 0.5). Free fall covers that in
    // about 0.14 s, some 7 steps of 0.02 s, well inside the 30 allowed below.
    Ref<SceneObject> ball = Ball("ball", {2.0f, 0.6f});
    Ref<ContactLog> ballLog = ball->AddComponent<ContactLog>("ball");

    int enterFrame = 0;
    // Stops at the first step in which the ball hears anything, so the journal holds that one
    // step's events and no stays yet.
    for (int frame = 1; frame <= 30 && enterFrame == 0; ++frame) {
        Step();
        if (!Heard("ball").empty()) enterFrame = frame;
    }
    ASSERT_GT(enterFrame, 0) << "the ball reaches the floor";
    EXPECT_EQ(Heard("ball"), Hooks{"Enter(floor)"});
    EXPECT_EQ(Heard("floor"), Hooks{"Enter(ball)"}) << "both sides, in the same step";
    EXPECT_EQ(Journal().front(), "floor:Enter(ball)") << "the older collider's side first";

    // The contact as each side sees it: normals point from the other side towards the recipient.
    ASSERT_FALSE(ballLog->enterPoints.empty());
    // The same touch is reported with opposite normals: the ball lies above the floor, so it gets
    // (0, 1) and the floor gets (0, -1).
    EXPECT_TRUE(Approx(ballLog->enterPoints[0].normal, Vector2(0.0f, 1.0f), 1e-4f));
    EXPECT_TRUE(Approx(floorLog->enterPoints[0].normal, Vector2(0.0f, -1.0f), 1e-4f));
    EXPECT_NEAR(ballLog->enterPoints[0].point.x, 2.0f, 1e-3f);
    EXPECT_NEAR(ballLog->enterPoints[0].point.y, 0.0f, 0.02f);

    Journal().clear();
    Step(3);
    EXPECT_EQ(Heard("ball"), (Hooks{"Stay(floor)", "Stay(floor)", "Stay(floor)"}));
    EXPECT_EQ(Heard("floor"), (Hooks{"Stay(ball)", "Stay(ball)", "Stay(ball)"}));

    Journal().clear();
    // With gravity off and the ball's underside 2.5 above the floor, the pair separates and no new
    // touch can follow, so the journal must stay empty after the single exit.
    Body(ball).SetGravityScale(0.0f);
    ball->GetTransform().SetPosition({2.0f, 3.0f, 0.0f});
    Step();
    EXPECT_EQ(Heard("ball"), Hooks{"Exit(floor)"});
    EXPECT_EQ(Heard("floor"), Hooks{"Exit(ball)"});
    Journal().clear();
    Step(3);
    EXPECT_TRUE(Journal().empty());
}

// The body sits on the cart and the collider on its child, the wheel. One touch must therefore
// reach both objects, once each. The wheel's underside starts at 1.0 - 0.5 - 0.25 = 0.25, so it
// lands after about 0.23 s of the 0.8 s run.
TEST_F(PhysicsContactTest, ChildColliderReportsToItsObjectAndToTheBodyObject) {
    (void)Floor();
    Ref<SceneObject> cart = SceneObject::Create("cart");
    cart->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
    (void)cart->AddComponent<PhysicsBody>();
    (void)cart->AddComponent<ContactLog>("cart");
    Ref<SceneObject> wheel = SceneObject::Create("wheel", cart.Get());
    wheel->GetTransform().SetLocalPosition({0.0f, -0.5f, 0.0f});
    (void)wheel->AddComponent<CircleShape>(0.25f);
    (void)wheel->AddComponent<ContactLog>("wheel");
    Step(40);
    EXPECT_EQ(CountOf("wheel:Enter(floor)"), 1u);
    EXPECT_EQ(CountOf("cart:Enter(floor)"), 1u);
}

TEST_F(PhysicsContactTest, TriggersReportOverlapsWithoutPushing) {
    // The zone spans y from -0.5 to 0.5. A ball of radius 0.25 overlaps it while its centre is
    // between 0.75 and -0.75, roughly from 0.51 s to 0.75 s of the fall, so the 1.2 s run covers
    // enter, stays and exit.
    Ref<SceneObject> zone = StaticBox("zone", {0.0f, 0.0f}, {4.0f, 1.0f});
    ColliderOf(zone).SetTrigger(true);
    (void)zone->AddComponent<ContactLog>("zone");
    Ref<SceneObject> ball = Ball("ball", {0.0f, 2.0f}, 0.25f);
    (void)ball->AddComponent<ContactLog>("ball");
    Step(60);
    const Hooks ball_ = Heard("ball");
    // Must be an ASSERT: front() and back() below are undefined on an empty list, and three
    // entries are the least that hold an enter, a stay and an exit.
    ASSERT_GE(ball_.size(), 3u);
    EXPECT_EQ(ball_.front(), "TriggerEnter(zone)");
    EXPECT_EQ(ball_.back(), "TriggerExit(zone)");
    for (size_t i = 1; i + 1 < ball_.size(); ++i) EXPECT_EQ(ball_[i], "TriggerStay(zone)");
    EXPECT_EQ(Heard("zone").front(), "TriggerEnter(ball)");
    EXPECT_EQ(Heard("zone").back(), "TriggerExit(ball)");
    // Free fall, undisturbed: v = g t.
    EXPECT_NEAR(Body(ball).Velocity().y, -9.81f * Time::FixedNow(), 1e-3f);
}

// ---- disabling, deactivating and destroying end contacts ----

enum class Ending { DisableShape, Deactivate, DestroyImmediate, DestroyEndOfFrame, SimulatedOff };

// One way of ending a contact, with the complete list of hooks each side must hear in the next
// step. An empty list means that side must hear nothing at all.
struct EndingCase {
    const char* name;
    Ending ending;
    Hooks floorHears;  // in the step after the change
    Hooks ballHears;
};

class EndingTest : public PhysicsContactTest, public ::testing::WithParamInterface<EndingCase> {};

// The ball starts exactly at rest on the floor (centre 0.5, radius 0.5), so five steps establish
// the touch. The ending is then applied between two steps, and what the following step delivers is
// compared for both sides.
TEST_P(EndingTest, TheOtherSideHearsAnExitUnlessTheColliderIsGone) {
    const EndingCase& c = GetParam();
    Ref<SceneObject> floor = Floor();
    (void)floor->AddComponent<ContactLog>("floor");
    Ref<SceneObject> ball = Ball("ball", {0.0f, 0.5f});
    (void)ball->AddComponent<ContactLog>("ball");
    Step(5);
    ASSERT_EQ(CountOf("ball:Enter(floor)"), 1u);
    Journal().clear();

    switch (c.ending) {
        case Ending::DisableShape:
            // Switches off the collider alone. The ball's ContactLog stays active, which is why
            // the ball itself still hears the exit here but not when its whole object is
            // deactivated.
            ColliderOf(ball).SetEnabled(false);
            break;
        case Ending::Deactivate:
            ball->SetActive(false);
            break;
        case Ending::DestroyImmediate:
            // The collider no longer exists when the next step runs, so there is nothing an exit
            // could name and the floor hears nothing either.
            DestroyImmediate(ball);
            break;
        case Ending::DestroyEndOfFrame:
            Destroy(ball);
            break;
        case Ending::SimulatedOff:
            Body(ball).SetSimulated(false);
            break;
    }
    Step();
    EXPECT_EQ(Heard("floor"), c.floorHears);
    EXPECT_EQ(Heard("ball"), c.ballHears);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, EndingTest,
    ::testing::Values(EndingCase{"DisableShape", Ending::DisableShape, {"Exit(ball)"}, {"Exit(floor)"}},
                      EndingCase{"Deactivate", Ending::Deactivate, {"Exit(ball)"}, {}},
                      EndingCase{"SimulatedOff", Ending::SimulatedOff, {"Exit(ball)"}, {"Exit(floor)"}},
                      EndingCase{"DestroyImmediate", Ending::DestroyImmediate, {}, {}},
                      // The destroy happens at the end of the frame: this frame's step still sees the touch.
                      EndingCase{
                          "DestroyEndOfFrame", Ending::DestroyEndOfFrame, {"Stay(ball)"}, {"Stay(floor)"}}),
    CaseName<EndingCase>);

// Turning a collider off and on must not be taken for a continued touch: a Stay in place of the
// Exit and Enter pair would mean the old contact had survived.
TEST_F(PhysicsContactTest, ReenabledColliderTouchesAfresh) {
    (void)Floor();
    Ref<SceneObject> ball = Ball("ball", {0.0f, 0.5f});
    (void)ball->AddComponent<ContactLog>("ball");
    Step(5);
    Journal().clear();
    // Off, one physics step, on again: the touching pair ends and begins anew.
    ColliderOf(ball).SetEnabled(false);
    Step();
    ColliderOf(ball).SetEnabled(true);
    Step();
    EXPECT_EQ(Heard("ball"), (Hooks{"Exit(floor)", "Enter(floor)"}));
    // Off and on between two steps: the same.
    Journal().clear();
    ColliderOf(ball).SetEnabled(false);
    ColliderOf(ball).SetEnabled(true);
    // Both changes fall between two steps, so this single step has to deliver the exit of the old
    // touch and then the enter of the new one.
    Step();
    EXPECT_EQ(Heard("ball"), (Hooks{"Exit(floor)", "Enter(floor)"}));
}

TEST_F(PhysicsContactTest, AColliderTurnedOffAndOnByAHookHearsNoEventOfItsEarlierTouches) {
    // A overlaps B and C from the start. On its first enter A is recycled the way pools do it (object off,
    // moved far away, on again): the rest of that step's events name touches of the earlier A and must
    // reach neither the new A nor its former partners.
    const auto make = [&](const char* name, Vector2 at) {
        // Radii are 0.5. A lies sqrt(0.6² + 0.7²) = 0.92 from both B and C, which is less than 1,
        // so it overlaps each; B and C are 1.2 apart and do not touch.
        Ref<SceneObject> o = Ball(name, at);
        Body(o).SetGravityScale(0.0f);
        (void)o->AddComponent<ContactLog>(name);
        return o;
    };
    Ref<SceneObject> a = make("A", {0.0f, 0.7f});
    (void)make("B", {-0.6f, 0.0f});
    (void)make("C", {0.6f, 0.0f});
    bool recycled = false;
    // ContactLog writes its entry before it calls onEnter, so A's first enter is in the journal
    // although A is recycled during that very call.
    a->GetComponent<ContactLog>()->onEnter = [&](ContactLog&, Shape&) {
        // Recycles once. A later enter of A would otherwise switch it off and on again and disturb
        // the events checked below.
        if (recycled) return;
        recycled = true;
        a->SetActive(false);
        a->GetTransform().SetPosition({50.0f, 0.0f, 0.0f});
        a->SetActive(true);
    };
    Step();
    // A was created first and so hears the first touch before its partner does. By the time the
    // partner's turn comes, A has been recycled and the event is dropped.
    ASSERT_EQ(Heard("A").size(), 1u) << ::testing::PrintToString(Journal());
    EXPECT_TRUE(Heard("B").empty()) << ::testing::PrintToString(Journal());
    EXPECT_TRUE(Heard("C").empty()) << ::testing::PrintToString(Journal());
    // Only the touch whose enter was heard ends with an exit; the far-away A touches nothing.
    Journal().clear();
    Step(3);
    // The test does not fix which pair is delivered first. The partner is whichever of B and C has
    // an entry now, and the other one must have stayed silent.
    const std::string partner = Heard("B").empty() ? "C" : "B";
    EXPECT_EQ(Heard("A"), (Hooks{"Exit(" + partner + ")"})) << ::testing::PrintToString(Journal());
    // The partner hears this exit although its own enter was dropped: once one side has heard the
    // enter, the end of the touch goes to both.
    EXPECT_EQ(Heard(partner), (Hooks{"Exit(A)"})) << ::testing::PrintToString(Journal());
}

TEST_F(PhysicsContactTest, AListenerWithoutStaysHearsEntersAndExitsOnly) {
    Ref<SceneObject> floor = Floor();
    Ref<SceneObject> ball = Ball("ball", {0.0f, 0.5f});
    Ref<ContactLog> ballLog = ball->AddComponent<ContactLog>("ball");
    // Set before the first step, so that no stay can be recorded. WantsStayEvents() returns this
    // flag.
    ballLog->wantsStays = false;
    Step(5);
    EXPECT_EQ(Heard("ball"), (Hooks{"Enter(floor)"}));
    // The other side still hears its stays once it listens for them.
    Journal().clear();
    (void)floor->AddComponent<ContactLog>("floor");
    // The floor's log joined after the touch had begun, so it hears stays without an enter of its
    // own. The ball's refusal of stays must not silence the floor's side.
    Step(3);
    EXPECT_TRUE(Heard("ball").empty());
    EXPECT_EQ(Heard("floor"), (Hooks{"Stay(ball)", "Stay(ball)", "Stay(ball)"}));
    ColliderOf(ball).SetEnabled(false);
    Step();
    EXPECT_EQ(Heard("ball"), (Hooks{"Exit(floor)"}));
}

// Delivery skips the stay walk while no live hook wants stays at all, so every way a stay listener comes
// or goes must reach that count. In each case stay listeners come and go, some while nothing touches
// (no delivery asks them before they are gone), and the one left on a shape the ball rests on ("pad":
// the floor, or a copy of it) must hear the ball's stays, also after later changes make delivery look
// again; the ball's own listener wants none.
TEST_F(PhysicsContactTest, AStayListenerIsHeardHoweverOthersCameAndWent) {
    struct Case {
        const char* name;
        std::function<void(SceneObject& floor)> beforeTheBall;
        std::function<void(SceneObject& floor)> onceItRests;
        Hooks padHeard;
        Hooks ballHeard;
    };
    const auto nothing = [](SceneObject&) {};
    const Hooks stays{"Stay(ball)", "Stay(ball)", "Stay(ball)"};
    const Case cases[] = {
        {"made among others that went before being asked",
         [this](SceneObject& floor) {
             Ref<SceneObject> far = SceneObject::Create("far");
             Ref<ContactLog> first = far->AddComponent<ContactLog>("far");
             Ref<ContactLog> second = far->AddComponent<ContactLog>("far");
             second->wantsStays = false;
             (void)floor.AddComponent<ContactLog>("pad");
             Ref<ContactLog> third = far->AddComponent<ContactLog>("far");
             DestroyImmediate(first);
             DestroyImmediate(third);
             DestroyImmediate(second);
             Step();
         },
         nothing, stays, {}},
        {"copied from a template that is gone", nothing,
         [this](SceneObject&) {
             Ref<SceneObject> pattern = SceneObject::CreateTemplate("pattern");
             pattern->GetTransform().SetPosition({0.0f, -0.5f, 0.0f});
             (void)pattern->AddComponent<BoxShape>(Vector2{20.0f, 1.0f});
             (void)pattern->AddComponent<ContactLog>("pad");
             (void)SceneObject::Clone(*pattern);
             DestroyImmediate(pattern);
             Step();
         },
         stays, {}},
        {"outliving a stay listener that went", nothing,
         [this](SceneObject& floor) {
             Ref<SceneObject> far = SceneObject::Create("far");
             Ref<ContactLog> early = far->AddComponent<ContactLog>("far");
             (void)floor.AddComponent<ContactLog>("pad");
             Step(2);
             DestroyImmediate(early);
             Step();
         },
         stays, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetEngine();
        Ref<SceneObject> floor = Floor();
        c.beforeTheBall(*floor);
        Ref<SceneObject> ball = Ball("ball", {0.0f, 0.5f});
        ball->AddComponent<ContactLog>("ball")->wantsStays = false;
        Step(5);
        c.onceItRests(*floor);
        // A component list changed anywhere: delivery looks again at who listens.
        Ref<SceneObject> later = SceneObject::Create("later");
        later->AddComponent<ContactLog>("later")->wantsStays = false;
        Journal().clear();
        Step(3);
        EXPECT_EQ(Heard("ball"), c.ballHeard) << ::testing::PrintToString(Journal());
        EXPECT_EQ(Heard("pad"), c.padHeard) << ::testing::PrintToString(Journal());
    }
}

// Stays come in shape creation order, whatever order the touches began in and however pairs come and go
// between steps: balls made A, B, C land C first, then A, then B; B then leaves and comes back.
TEST_F(PhysicsContactTest, StaysKeepShapeOrderAsPairsComeAndGo) {
    Ref<SceneObject> floor = Floor();
    (void)floor->AddComponent<ContactLog>("floor");
    (void)Ball("A", {-3.0f, 2.0f});
    Ref<SceneObject> b = Ball("B", {0.0f, 4.0f});
    (void)Ball("C", {3.0f, 0.5f});
    const auto stepsHeard = [this](int steps) {
        Journal().clear();
        Step(steps);
        return Heard("floor");
    };
    Step(120);
    EXPECT_EQ(stepsHeard(2), (Hooks{"Stay(A)", "Stay(B)", "Stay(C)", "Stay(A)", "Stay(B)", "Stay(C)"}));
    ColliderOf(b).SetEnabled(false);
    EXPECT_EQ(stepsHeard(2), (Hooks{"Exit(B)", "Stay(A)", "Stay(C)", "Stay(A)", "Stay(C)"}));
    ColliderOf(b).SetEnabled(true);
    b->GetTransform().SetPosition({0.0f, 0.5f, 0.0f});
    EXPECT_EQ(stepsHeard(2), (Hooks{"Enter(B)", "Stay(A)", "Stay(C)", "Stay(A)", "Stay(B)", "Stay(C)"}));
}

// A shape remembers its object's listeners across being turned off and on (a pooled ball), so it must
// see what changed meanwhile; a copy of a shape that has heard contacts hears through its own object's.
TEST_F(PhysicsContactTest, ListenersAreTheObjectsOwnAfterTheShapeWasOffOrCopied) {
    for (const bool copy : {false, true}) {
        SCOPED_TRACE(copy ? "a copy of the ball" : "changed while the shape was off");
        ResetEngine();
        (void)Floor();
        Ref<SceneObject> ball = Ball("ball", {0.0f, 0.5f});
        (void)ball->AddComponent<ContactLog>("before");
        Step(3);
        ASSERT_EQ(Heard("before"), (Hooks{"Enter(floor)", "Stay(floor)", "Stay(floor)"}));
        Journal().clear();
        Ref<SceneObject> hearing = ball;
        if (copy) {
            hearing = SceneObject::Clone(*ball);
            ball->SetActive(false);
        } else {
            ColliderOf(ball).SetEnabled(false);
            Step();
        }
        DestroyImmediate(hearing->GetComponent<ContactLog>());
        (void)hearing->AddComponent<ContactLog>("after");
        if (!copy) ColliderOf(ball).SetEnabled(true);
        Journal().clear();
        Step(2);
        EXPECT_TRUE(Heard("before").empty()) << ::testing::PrintToString(Journal());
        EXPECT_EQ(Heard("after"), (Hooks{"Enter(floor)", "Stay(floor)"})) << ::testing::PrintToString(Journal());
    }
}

TEST_F(PhysicsContactTest, ReshapingKeepsTheTouchingPair) {
    (void)Floor();
    Ref<SceneObject> ball = Ball("ball", {0.0f, 0.5f});
    (void)ball->AddComponent<ContactLog>("ball");
    Step(5);
    Journal().clear();
    // A scale tween and a radius change, step after step: the ball grows on the floor, touching all along.
    for (int i = 1; i <= 10; ++i) {
        // The scale grows from 1.05 to 1.5 in steps of 0.05, so the radius gains 0.025 each time
        // and the ball is pressed into the floor until it is pushed up again.
        ball->GetTransform().SetLocalScale(Vector3::One() * (1.0f + 0.05f * static_cast<float>(i)));
        Step();
    }
    ball->GetComponent<CircleShape>()->SetRadius(0.6f);
    Step(20);
    // Equal counts mean the journal holds nothing but stays. A pair rebuilt by the reshaping would
    // add an exit and an enter and make the journal longer.
    EXPECT_EQ(CountOf("ball:Stay(floor)"), Journal().size()) << ::testing::PrintToString(Journal());
    // The radius change multiplies with the scale that is still set: 0.6 × 1.5 = 0.9 is the height
    // of the centre of the resting ball.
    EXPECT_NEAR(Pos(ball).y, 0.6f * 1.5f, 0.02f);
}

TEST_F(PhysicsContactTest, AHookThatThrowsIsLoggedAndDeliveryGoesOn) {
    LogCapture log;
    Ref<SceneObject> floor = Floor();
    Ref<ContactLog> floorLog = floor->AddComponent<ContactLog>("floor");
    // The floor is the older collider, so its hook throws before the ball's side has been served.
    // The ball's enter below shows that the exception stays within the one hook.
    floorLog->onEnter = [](ContactLog&, Shape&) { throw std::runtime_error("boom"); };
    Ref<SceneObject> ball = Ball("ball", {0.0f, 0.5f});
    (void)ball->AddComponent<ContactLog>("ball");
    Step(3);
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Exception, "boom"));
    EXPECT_EQ(CountOf("ball:Enter(floor)"), 1u);
}

// ---- merging from inside a hook ----

enum class DestroyMode { Immediate, EndOfFrame };

// A ball that merges with a touching ball of its level: both go, one of the next level comes at the lower
// one's place. A merged ball never merges again (the game-side guard).
class MergeBall : public Component, public PhysicsHooks {
public:
    MergeBall(int startLevel, DestroyMode mode) : level(startLevel), mode_(mode) {}
    int level;
    bool merged = false;
    // Static, so it outlives the balls that add to it and carries over from one test to the next.
    // Tests set it to 0 before they build their balls.
    static inline int merges = 0;
    static inline Vector2 lastSpawn;
    static inline std::vector<Ref<SceneObject>> spawned;

private:
    // Handles one side of a touch. Both partners get this call, so the first one to run does the
    // whole merge and marks both; the second finds the marks and returns.
    void OnContactBegin(const Contact& collision) override {
        // Journalled ahead of the guard, so that calls which do not merge are counted as well.
        // MergeCase::enterCalls relies on this.
        Journal().push_back(Owner().Name() + ":Enter(" + collision.Object()->Name() + ")");
        auto* other = collision.Object()->GetComponent<MergeBall>();
        if (other == nullptr || other->level != level || merged || other->merged) return;
        // Both flags are set before anything is created or destroyed. With the end-of-frame mode
        // both balls go on receiving hooks in this step, and the flags are what keeps them from
        // merging again.
        merged = other->merged = true;
        ++merges;
        // The positions are copied now because the balls may be destroyed further down. With A at
        // y = 0.7 and a partner at y = 0, the partner's place is chosen; on equal heights it is
        // also the partner's.
        const Vector2 mine = GetTransform().Position().XY();
        const Vector2 theirs = other->GetTransform().Position().XY();
        lastSpawn = mine.y < theirs.y ? mine : theirs;
        Ref<SceneObject> made = SceneObject::Create("merged");
        made->GetTransform().SetPosition(Vector3(lastSpawn));
        (void)made->AddComponent<PhysicsBody>();
        (void)made->AddComponent<CircleShape>(0.5f);
        (void)made->AddComponent<MergeBall>(level + 1, mode_);
        spawned.push_back(made);
        // Both owners are looked up before the first destroy. In immediate mode this component's
        // own object goes first, and nothing is read through the component after that.
        SceneObject* a = &Owner();
        SceneObject* b = &other->Owner();
        if (mode_ == DestroyMode::Immediate) {
            DestroyImmediate(a);
            DestroyImmediate(b);
        } else {
            Destroy(a);
            Destroy(b);
        }
    }

    DestroyMode mode_;
};

struct MergeCase {
    const char* name;
    DestroyMode mode;
    size_t enterCalls;  // hooks run in the merge step
};

class MergeTest : public PhysicsContactTest, public ::testing::WithParamInterface<MergeCase> {};

TEST_P(MergeTest, OneBallTouchingTwoMergesOnceAndLaterEventsOfTheDeadAreDropped) {
    const MergeCase& c = GetParam();
    MergeBall::merges = 0;
    // A overlaps B and C from the start; B and C do not touch.
    const auto make = [&](const char* name, Vector2 at) {
        Ref<SceneObject> o = Ball(name, at);
        Body(o).SetGravityScale(0.0f);
        (void)o->AddComponent<MergeBall>(1, c.mode);
        return o;
    };
    Ref<SceneObject> a = make("A", {0.0f, 0.7f});
    Ref<SceneObject> b = make("B", {-0.6f, 0.0f});
    Ref<SceneObject> cc = make("C", {0.6f, 0.0f});
    // One step delivers the enters of both pairs, A with B and A with C, so the second pair's
    // events arrive when A has already merged.
    Step();

    EXPECT_EQ(MergeBall::merges, 1);
    EXPECT_EQ(Journal().size(), c.enterCalls) << ::testing::PrintToString(Journal());
    EXPECT_FALSE(a.IsAlive());
    EXPECT_NE(b.IsAlive(), cc.IsAlive()) << "exactly one partner merged";
    const Ref<SceneObject>& survivor = b.IsAlive() ? b : cc;
    // The merged partner is the one that is gone: if B is alive, C merged, and its place was (0.6,
    // 0). The tolerance allows for the overlapping balls being pushed apart.
    const Vector2 partnerPlace = b.IsAlive() ? Vector2(0.6f, 0.0f) : Vector2(-0.6f, 0.0f);
    EXPECT_TRUE(Approx(MergeBall::lastSpawn, partnerPlace, 0.05f)) << "at the lower ball's place";
    EXPECT_TRUE(survivor->GetComponent<MergeBall>() != nullptr &&
                !survivor->GetComponent<MergeBall>()->merged);

    // The survivor hears nothing about the dead ball later; the new ball is in the world.
    Journal().clear();
    Step(5);
    // Looks for A as the named partner in any kind of hook, so a late exit or stay would be caught
    // as well as an enter.
    for (const std::string& entry : Journal()) EXPECT_EQ(entry.find("(A)"), std::string::npos) << entry;
    Ref<SceneObject> merged = SceneObject::Find("merged");
    ASSERT_TRUE(merged.IsAlive());
    EXPECT_TRUE(ColliderOf(merged).IsInWorld());
    // The new ball has radius 0.5 and falls about 0.05 in five steps, so it still covers its spawn
    // point. The survivor, 1.2 away, does not reach it.
    EXPECT_EQ(Physics::OverlapPoint(MergeBall::lastSpawn), &ColliderOf(merged));
}

INSTANTIATE_TEST_SUITE_P(
    Modes, MergeTest,
    ::testing::Values(
        // A hears its first enter and merges; the partner and the other pair are dropped (A died).
        MergeCase{"DestroyImmediate", DestroyMode::Immediate, 1},
        // Nobody dies before the end of the frame: all four sides are heard, the guard stops a 2nd merge.
        MergeCase{"DestroyAtEndOfFrame", DestroyMode::EndOfFrame, 4}),
    CaseName<MergeCase>);

TEST_F(PhysicsContactTest, FallingBallMergesWithTheRestingOneAndTheResultLands) {
    MergeBall::merges = 0;
    (void)Floor();
    // The gap between the two balls is 3.0 - 0.5 - 1.0 = 1.5, closed in about 0.55 s. The run of
    // 60 steps lasts 1.2 s, which leaves time for the merged ball to settle.
    for (const auto& [name, y] : {std::pair{"low", 0.5f}, std::pair{"high", 3.0f}}) {
        Ref<SceneObject> o = Ball(name, {0.0f, y});
        (void)o->AddComponent<MergeBall>(2, DestroyMode::EndOfFrame);
    }
    Step(60);
    EXPECT_EQ(MergeBall::merges, 1);
    EXPECT_TRUE(Approx(MergeBall::lastSpawn, Vector2(0.0f, 0.5f), 0.02f));
    EXPECT_EQ(SceneObject::Find("low"), nullptr);
    EXPECT_EQ(SceneObject::Find("high"), nullptr);
    EXPECT_EQ(CountOf("merged:Enter(floor)"), 1u) << "the new ball touches the floor afresh";
}

// ---- layers ----

struct IgnoreCase {
    const char* name;
    // Applied before the first step. It must stop the pair from colliding, and `undo` must bring
    // back exactly that, since the same two colliders are used again.
    std::function<void(Shape& floor, Shape& ball)> ignore;
    std::function<void(Shape& floor, Shape& ball)> undo;
};

class IgnoreTest : public PhysicsContactTest, public ::testing::WithParamInterface<IgnoreCase> {};

TEST_P(IgnoreTest, IgnoredPairsPassThroughUntilRestored) {
    Ref<SceneObject> floor = Floor();
    // The ball starts 0.01 deep in the floor, so a pair that is not ignored would report an enter
    // at once.
    Ref<SceneObject> ball = Ball("ball", {0.0f, 0.49f});
    ball->SetLayer(8);
    (void)ball->AddComponent<ContactLog>("ball");
    GetParam().ignore(ColliderOf(floor), ColliderOf(ball));
    Step(30);
    // Thirty steps are 0.6 s of free fall, about 1.8 units, which takes the ball from 0.49 to
    // about -1.3.
    EXPECT_LT(Pos(ball).y, -1.0f) << "falls through";
    EXPECT_TRUE(Heard("ball").empty());

    GetParam().undo(ColliderOf(floor), ColliderOf(ball));
    Body(ball).SetPosition({0.0f, 0.49f});
    // The fall has built up a speed of nearly 6 units per second. It is cleared so that the ball
    // settles within ten steps.
    Body(ball).SetVelocity({});
    Step(10);
    EXPECT_NEAR(Pos(ball).y, 0.5f, 0.02f);
    EXPECT_EQ(Heard("ball").front(), "Enter(floor)");
}

// The layer matrix and collider pair cases undo with their arguments swapped, so these settings
// have to be symmetric. The mask ~1u clears bit 0 alone, and on layer 8 alone, so one side's
// refusal must be enough.
INSTANTIATE_TEST_SUITE_P(
    Ways, IgnoreTest,
    ::testing::Values(
        IgnoreCase{"LayerMatrix", [](Shape&, Shape&) { Physics::IgnoreLayerCollision(0, 8); },
                   [](Shape&, Shape&) { Physics::IgnoreLayerCollision(8, 0, false); }},
        IgnoreCase{"LayerMask", [](Shape&, Shape&) { Physics::SetLayerCollisionMask(8, ~1u); },
                   [](Shape&, Shape&) { Physics::SetLayerCollisionMask(8, Layers::kAllLayers); }},
        IgnoreCase{"ColliderPair", [](Shape& f, Shape& b) { Physics::IgnoreCollision(f, b); },
                   [](Shape& f, Shape& b) { Physics::IgnoreCollision(b, f, false); }},
        IgnoreCase{"ColliderPairKeptAcrossReenable",
                   [](Shape& f, Shape& b) {
                       Physics::IgnoreCollision(f, b);
                       // Off and on again after the pair was ignored: the setting has to survive
                       // the collider leaving and rejoining the world.
                       b.SetEnabled(false);
                       b.SetEnabled(true);
                   },
                   [](Shape& f, Shape& b) { Physics::IgnoreCollision(f, b, false); }}),
    CaseName<IgnoreCase>);

// ---- determinism ----

uint64_t Mix(uint64_t hash, uint32_t value) {
    return (hash ^ value) * 1099511628211ull;
}

// Balls of three levels poured into a box, merging as they meet; returns a hash of every pose.
uint64_t RunPour() {
    MergeBall::merges = 0;
    MergeBall::spawned.clear();
    (void)PhysicsTest::StaticBox("floor", {0.0f, -0.5f}, {8.0f, 1.0f});
    (void)PhysicsTest::StaticBox("left", {-4.5f, 5.0f}, {1.0f, 12.0f});
    (void)PhysicsTest::StaticBox("right", {4.5f, 5.0f}, {1.0f, 12.0f});
    std::vector<Ref<SceneObject>> balls;
    for (int i = 0; i < 40; ++i) {
        // Gives x from -3.0 to 2.92 in 17 columns. The walls' inner faces are at -4 and 4 and the
        // largest radius here is 0.4, so each ball starts clear of them.
        const float x = -3.0f + 0.37f * static_cast<float>(i % 17);
        Ref<SceneObject> o = SceneObject::Create("ball");
        o->GetTransform().SetPosition({x, 2.0f + 0.6f * static_cast<float>(i), 0.0f});
        (void)o->AddComponent<PhysicsBody>();
        (void)o->AddComponent<CircleShape>(0.3f + 0.05f * static_cast<float>(i % 3));
        (void)o->AddComponent<MergeBall>(i % 3, DestroyMode::EndOfFrame);
        balls.push_back(o);
    }
    Engine::Instance().StepFrames(400, kFrame);
    uint64_t hash = Mix(1469598103934665603ull, static_cast<uint32_t>(MergeBall::merges));
    // Merge products are appended in order of creation, after the poured balls, which keeps the
    // hashing order the same for equal runs.
    balls.insert(balls.end(), MergeBall::spawned.begin(), MergeBall::spawned.end());
    for (const Ref<SceneObject>& o : balls) {
        // Balls that merged away have no pose to read. They still leave a trace, because the merge
        // count seeds the hash.
        if (!o.IsAlive()) continue;
        const Vector3 p = o->GetTransform().Position();
        const Quaternion q = o->GetTransform().Rotation();
        // Hashes the exact bits rather than rounded values, so a difference in the last place
        // shows. Motion is planar: x, y and the z and w parts of the rotation describe the pose.
        for (float f : {p.x, p.y, q.z, q.w}) hash = Mix(hash, std::bit_cast<uint32_t>(f));
    }
    return hash;
}

TEST_F(PhysicsContactTest, SameInputsGiveBitIdenticalResults) {
    const uint64_t first = RunPour();
    // Saved here because the second RunPour() sets the counter back to 0.
    const int firstMerges = MergeBall::merges;
    // The second run has to start from a fresh engine. Leftover balls and walls from the first
    // would change its contacts.
    Engine::Reset();
    const uint64_t second = RunPour();
    std::printf("pour hash %016llx, %d merges\n", static_cast<unsigned long long>(first), firstMerges);
    // Guards against an empty success: two runs without a merge could match and prove nothing
    // about merging.
    EXPECT_GT(firstMerges, 0) << "the scenario exercises merges";
    EXPECT_EQ(first, second);
    EXPECT_EQ(firstMerges, MergeBall::merges);
}

}  // namespace
}  // namespace engine::test
