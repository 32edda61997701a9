// Animator: normalized time and loops, Play and Update(0), parameter-driven transitions, cross-fades.
#include "engine/Time.h"
#include "engine/render/Animator.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// Builds a small state machine in code and drives it in fixed frames of 0.02 s, reading back the
// current state, the next state and the transition. The controller asset holds states, transitions
// and parameter defaults, and each test gets a fresh one through Make. Parameter changes and Play
// requests take effect when the animator is next evaluated, by Step or by an explicit Update, so
// most checks come after one of these. Normalized time is measured in lengths of the state, with
// whole loops counted in.
class AnimatorTest : public EngineTest {
protected:
    // "idle" (1 s, loops) -> "attack" on the trigger; "attack" (0.5 s) -> "idle" at its end over 0.1 s;
    // "run" (0.5 s, loops, speed 2) from any state while "speed" > 0.5; "hurt" when "hp" == 0.
    Ref<AnimatorController> MakeController() {
        Ref<AnimatorController> c = DataAsset::Create<AnimatorController>("hero");
        // The order of these calls fixes the parameter indices: attack 0, speed 1, hp 2, grounded
        // 3. Starting hp at 3 also keeps the "hurt" transition from firing in tests that never
        // touch it.
        c->AddTrigger("attack").AddFloat("speed").AddInt("hp", 3).AddBool("grounded", true);
        // The layer is given no name here, and the lookup of "Base Layer.idle" relies on the
        // default one.
        AnimatorLayer base;
        // The first state listed is the one a layer starts in, so "idle" has to stay at the front.
        base.states = {{.name = "idle", .length = 1.0f, .loop = true, .tag = "calm"},
                       {.name = "attack", .length = 0.5f},
                       {.name = "run", .length = 0.5f, .loop = true, .speed = 2.0f},
                       {.name = "hurt", .length = 0.25f}};
        // Order is priority: the transition to "hurt" comes first and wins when several could
        // fire. An empty source matches whatever state is current, whereas "run" is entered by
        // transition from "idle" alone. Nothing leads out of "run" or "hurt" by name.
        base.transitions = {
            {.from = "",
             .to = "hurt",
             .conditions = {{.parameter = "hp", .mode = AnimatorConditionMode::Equals}}},
            {.from = "idle",
             .to = "attack",
             .conditions = {{.parameter = "attack"}, {.parameter = "grounded"}}},
            {.from = "attack", .to = "idle", .hasExitTime = true, .exitTime = 1.0f, .duration = 0.1f},
            {.from = "idle",
             .to = "run",
             .conditions = {{.parameter = "speed",
                             .mode = AnimatorConditionMode::Greater,
                             .threshold = 0.5f}}},
        };
        c->AddLayer(base);
        AnimatorLayer face{
            .name = "Face", .defaultWeight = 0.0f, .states = {{.name = "blink", .length = 0.2f}}};
        c->AddLayer(face);
        return c;
    }
    // The animator is in its default state as soon as it is added, so tests may read it before the
    // first Step.
    Ref<Animator> Make() { return SceneObject::Create("hero")->AddComponent<Animator>(MakeController()); }
};

TEST_F(AnimatorTest, NormalizedTimeGrowsByLoopsAndSpeedZeroFreezes) {
    Ref<Animator> a = Make();
    EXPECT_TRUE(a->CurrentStateInfo(0).IsName("idle"));
    EXPECT_TRUE(a->CurrentStateInfo(0).IsName("Base Layer.idle")) << "full paths name states too";
    EXPECT_TRUE(a->CurrentStateInfo(0).IsTag("calm"));
    // 25 frames of 0.02 s are 0.5 s, which is half of idle's length of 1 s.
    Step(25);  // 0.5 s
    EXPECT_NEAR(a->CurrentStateInfo(0).normalizedTime, 0.5f, 1e-5f);
    Step(50);  // 1.5 s: one loop done, half way through the next
    const AnimatorStateInfo info = a->CurrentStateInfo(0);
    EXPECT_NEAR(info.normalizedTime, 1.5f, 1e-5f);
    EXPECT_TRUE(info.loop);
    EXPECT_EQ(info.length, 1.0f);

    a->SetSpeed(0.0f);
    Step(50);
    EXPECT_NEAR(a->CurrentStateInfo(0).normalizedTime, 1.5f, 1e-5f);
    // The speed multiplies elapsed time: 5 frames are 0.1 s, doubled to 0.2 s, so 1.5 grows to
    // 1.7.
    a->SetSpeed(2.0f);
    Step(5);
    EXPECT_NEAR(a->CurrentStateInfo(0).normalizedTime, 1.7f, 1e-5f);
}

TEST_F(AnimatorTest, PlayTakesEffectAtTheNextEvaluationAndUpdateZeroAppliesItAtOnce) {
    Ref<Animator> a = Make();
    a->SetSpeed(0.0f);  // a window animation scrubbed by hand
    a->Play("attack", 0, 0.6f);
    EXPECT_TRUE(a->CurrentStateInfo(0).IsName("idle")) << "not applied before an evaluation";
    // Update(0) evaluates the pending request without advancing time, so the state appears at
    // exactly the 0.6 that was asked for.
    a->Update(0.0f);
    EXPECT_TRUE(a->CurrentStateInfo(0).IsName("attack"));
    EXPECT_FLOAT_EQ(a->CurrentStateInfo(0).normalizedTime, 0.6f);
    a->Play("attack", 0, 1.0f);
    // Time 1.0 is also the exit time of the transition from "attack" to "idle", which makes this
    // the spot where a zero-length update could wrongly start it.
    a->Update(0.0f);
    EXPECT_FLOAT_EQ(a->CurrentStateInfo(0).normalizedTime, 1.0f);
    EXPECT_FALSE(a->IsInTransition(0)) << "exit times fire only while time passes";

    a->SetSpeed(1.0f);
    a->Play(Animator::StringToHash("run"));  // by hash; the first layer holding it
    Step();
    EXPECT_EQ(a->CurrentStateName(0), "run");
    const float t = a->CurrentStateInfo(0).normalizedTime;
    a->Play("run");  // already current, no time given: keeps going
    Step();
    EXPECT_GT(a->CurrentStateInfo(0).normalizedTime, t);
    a->Play("run", 0, 0.0f);  // an explicit time restarts it
    a->Update(0.0f);
    EXPECT_EQ(a->CurrentStateInfo(0).normalizedTime, 0.0f);

    LogCapture log;
    a->Play("fly");
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Warning, "no state \"fly\""));
}

TEST_F(AnimatorTest, TriggerDrivesATransitionAndIsConsumed) {
    Ref<Animator> a = Make();
    a->SetBool("grounded", false);
    a->SetTrigger("attack");
    // The trigger is set but "grounded" is false, so nothing fires and the trigger stays pending.
    // That is why raising "grounded" below is enough to start the attack without setting the
    // trigger again.
    Step();
    EXPECT_EQ(a->CurrentStateName(0), "idle") << "every condition must hold";
    a->SetBool("grounded", true);
    Step();
    EXPECT_EQ(a->CurrentStateName(0), "attack");
    EXPECT_FALSE(a->GetBool("attack")) << "the firing transition consumed the trigger";

    // attack (0.5 s) leaves at its exit time, then blends into idle over 0.1 s.
    Step(24);
    EXPECT_FALSE(a->IsInTransition(0));
    Step();
    ASSERT_TRUE(a->IsInTransition(0));
    EXPECT_TRUE(a->NextStateInfo(0).IsName("idle"));
    // Five frames are the whole 0.1 s blend. Idle advances during it, so it takes over at 0.1 of
    // its 1 s length and not at 0.
    Step(5);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(a->CurrentStateName(0), "idle");
    EXPECT_NEAR(a->CurrentStateInfo(0).normalizedTime, 0.1f, 1e-5f) << "idle played during the blend";

    a->SetTrigger("attack");
    // Withdrawing the trigger before any evaluation leaves no trace of it.
    a->ResetTrigger("attack");
    Step();
    EXPECT_EQ(a->CurrentStateName(0), "idle");
}

// One row per parameter combination; the expected state is the one reached after a single step
// from "idle".
struct ConditionCase {
    const char* label;
    float speed;
    int hp;
    const char* expected;
};

class AnimatorConditionTest : public AnimatorTest, public ::testing::WithParamInterface<ConditionCase> {};

TEST_P(AnimatorConditionTest, FloatAndIntConditions) {
    const ConditionCase& c = GetParam();
    Ref<Animator> a = Make();
    a->SetFloat("speed", c.speed);
    a->SetInteger("hp", c.hp);
    Step();
    EXPECT_EQ(a->CurrentStateName(0), c.expected) << c.label;
}

// The comparison is strict, so a speed of exactly 0.5 stays in "idle" while 0.6 goes to "run".
// With speed 0.6 and hp 0 both transitions qualify, and "hurt" wins because it is listed first.
INSTANTIATE_TEST_SUITE_P(Cases, AnimatorConditionTest,
                         ::testing::Values(ConditionCase{"at the threshold", 0.5f, 3, "idle"},
                                           ConditionCase{"above it", 0.6f, 3, "run"},
                                           ConditionCase{"any state first", 0.6f, 0, "hurt"},
                                           ConditionCase{"int equals", 0.0f, 0, "hurt"}));

TEST_F(AnimatorTest, CrossFadesReportTheTransitionUntilItEnds) {
    Ref<Animator> a = Make();
    a->CrossFadeInFixedTime("attack", 0.2f, 0);
    // The zero update starts the cross-fade without spending any of it, so its progress can be
    // read as exactly 0.
    a->Update(0.0f);
    ASSERT_TRUE(a->IsInTransition(0));
    EXPECT_EQ(a->TransitionInfo(0).normalizedTime, 0.0f);
    EXPECT_FLOAT_EQ(a->TransitionInfo(0).durationSeconds, 0.2f);
    // 5 frames are 0.1 s: half of the 0.2 s fade, but only 0.2 of attack's 0.5 s length. Until the
    // fade ends, the state being left still counts as the current one.
    Step(5);
    EXPECT_NEAR(a->TransitionInfo(0).normalizedTime, 0.5f, 1e-5f);
    EXPECT_TRUE(a->CurrentStateInfo(0).IsName("idle"));
    EXPECT_NEAR(a->NextStateInfo(0).normalizedTime, 0.2f, 1e-5f);
    Step(5);
    EXPECT_FALSE(a->IsInTransition(0));
    EXPECT_EQ(a->CurrentStateName(0), "attack");
    // With no transition running there is no next state, and its info reports a hash of 0.
    EXPECT_EQ(a->NextStateInfo(0).shortNameHash, 0);

    // A normalized duration is a fraction of the state being left (attack: 0.5 s).
    a->CrossFade("idle", 0.5f, 0);
    a->Update(0.0f);
    EXPECT_FLOAT_EQ(a->TransitionInfo(0).durationSeconds, 0.25f);
}

TEST_F(AnimatorTest, ParametersLayersAndHashes) {
    Ref<Animator> a = Make();
    ASSERT_EQ(a->ParameterCount(), 4);
    EXPECT_EQ(a->Parameters()[0].type, AnimatorParameterType::Trigger);
    EXPECT_EQ(a->Parameters()[2].name, "hp");
    EXPECT_EQ(a->Parameters()[2].nameHash, Animator::StringToHash("hp"));
    EXPECT_EQ(a->GetInteger(Animator::StringToHash("hp")), 3);
    // FNV-1a reference values.
    EXPECT_EQ(Animator::StringToHash(""), static_cast<int>(0x811c9dc5u));
    EXPECT_EQ(Animator::StringToHash("a"), static_cast<int>(0xe40c292cu));

    EXPECT_EQ(a->LayerCount(), 2);
    EXPECT_EQ(a->LayerIndex("Face"), 1);
    EXPECT_EQ(a->LayerWeight(1), 0.0f);
    a->SetLayerWeight(1, 0.75f);
    EXPECT_EQ(a->LayerWeight(1), 0.75f);
    // A layer runs its own states whatever its weight; "blink" was already current at the default
    // weight of 0.
    EXPECT_EQ(a->CurrentStateName(1), "blink");

    LogCapture log;
    // Setting an unknown parameter, or one of another type, logs a warning and lets the caller
    // carry on.
    a->SetFloat("missing", 1.0f);
    a->SetBool("speed", true);
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Warning, "parameter \"missing\" does not exist"));
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Warning, "parameter \"speed\" is of another type"));
}

TEST_F(AnimatorTest, UnscaledModeAndReactivationReset) {
    Ref<Animator> a = Make();
    a->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    Time::SetScale(0.0f);
    // With the time scale at 0, only unscaled time can move the animator: 10 frames give 0.2 s, or
    // 0.2 of idle's length.
    Step(10);
    EXPECT_NEAR(a->CurrentStateInfo(0).normalizedTime, 0.2f, 1e-5f);

    a->SetInteger("hp", 0);
    Step();
    EXPECT_EQ(a->CurrentStateName(0), "hurt");
    // Deactivating and reactivating the owner resets both the state and the parameters, and does
    // so without a step in between. hp is back at 3, so "hurt" does not fire again by itself.
    a->Owner().SetActive(false);
    a->Owner().SetActive(true);
    EXPECT_EQ(a->CurrentStateName(0), "idle") << "re-enabled animators start from their defaults";
    EXPECT_EQ(a->GetInteger("hp"), 3);

    // With this flag set, the same hp change survives a disable and enable, and the animator stays
    // in "hurt".
    a->SetKeepStateOnDisable(true);
    a->SetInteger("hp", 0);
    Step();
    a->SetEnabled(false);
    a->SetEnabled(true);
    EXPECT_EQ(a->CurrentStateName(0), "hurt");
}

}  // namespace
}  // namespace engine::test
