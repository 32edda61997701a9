// Animator waits, layer weights, easing curves, timers, mixer volumes and particle restarts, frame by frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/DataAsset.h"
#include "engine/Time.h"
#include "engine/audio/AudioMixer.h"
#include "engine/render/Animator.h"
#include "engine/render/ParticleSystem.h"
#include "framework/extensions/AnimationCurveExtension.h"
#include "framework/extensions/AnimatorExtension.h"
#include "framework/extensions/AudioMixerExtension.h"
#include "framework/extensions/BehaviourExtension.h"
#include "framework/extensions/ParticleSystemExtension.h"
#include "framework/extensions/RoutineExtension.h"
#include "tests/framework/HelpersFixture.h"

namespace framework::test {
namespace {

using engine::Ref;
using engine::SceneObject;
using Nimbo::Extension::AnimationCurveExtension;

// Eighth-second frames: exact in binary.
constexpr double kEighth = 0.125;

// Has no behaviour of its own; it is the component that routines and timers are started on, so a
// test can destroy the animator while their owner lives on.
struct Runner : engine::Component {};

// Builds one object with an animator and a runner. The callbacks append to calls, whose order and
// length show when each one came.
class AnimationTimingTest : public HelpersTest {
protected:
    void SetUp() override {
        HelpersTest::SetUp();
        Ref<engine::AnimatorController> c = engine::DataAsset::Create<engine::AnimatorController>("door");
        c->AddTrigger("open").AddTrigger("close").AddBool("locked", true);
        engine::AnimatorLayer base;
        // At eighth-second frames the "open" state, 0.5 long and not looping, reaches normalized
        // time 1.0 after four frames; the tests count on that length.
        base.states = {{.name = "idle", .length = 1.0f, .loop = true}, {.name = "open", .length = 0.5f}};
        c->AddLayer(base);
        // A second layer that starts at weight 0, so the weight tween has a layer with index 1 to
        // raise.
        c->AddLayer(
            engine::AnimatorLayer{.name = "Glow", .defaultWeight = 0.0f, .states = {{.name = "glow"}}});
        Ref<SceneObject> o = Make("door");
        animator = o->AddComponent<engine::Animator>(c);
        runner = o->AddComponent<Runner>();
    }
    void Frames(int n) { E().StepFrames(n, kEighth); }

    Ref<engine::Animator> animator;
    Ref<Runner> runner;
    std::vector<std::string> calls;
};

// Walks through each condition in turn: another state playing, the right state too early, the
// right state late enough, and a transition under way.
TEST_F(AnimationTimingTest, FinishedMeansTheNamedStatePastItsTimeOutsideATransition) {
    // The first state is "idle", so even a threshold of 0 is not met: the name has to match as
    // well.
    EXPECT_FALSE(AnimatorExtension::IsAnimationFinished(*animator, "open", 0.0f));
    animator->Play("open");
    EXPECT_TRUE(AnimatorExtension::IsAnimationFinished(*animator, "open", 0.0f))
        << "the play is applied first";
    EXPECT_FALSE(AnimatorExtension::IsAnimationFinished(*animator, "open", 0.9f));
    Frames(4);
    // Four frames make 0.5 s, the full length, so 1.0 is past 0.9. The name may also carry its
    // layer as a prefix.
    EXPECT_TRUE(AnimatorExtension::IsAnimationFinished(*animator, "Base Layer.open", 0.9f));
    animator->CrossFadeInFixedTime("idle", 1.0f);
    EXPECT_FALSE(AnimatorExtension::IsAnimationFinished(*animator, "open", 0.9f)) << "in a transition";
}

// Two waits are covered: one that has to watch the state play through, and one whose condition
// holds from the start.
TEST_F(AnimationTimingTest, TheCallbackComesAtTheEndOfFrameAfterThePassingTest) {
    animator->Play("open");
    engine::RoutineHandle h = AnimatorExtension::OnFinishAnimation(*animator, *runner, "open", 1.0f,
                                                                   [this] { calls.push_back("opened"); });
    EXPECT_TRUE(h.IsRunning());
    Frames(4);  // normalized 1.0 at frame 4's test
    EXPECT_TRUE(calls.empty());
    // The fourth frame passed the test but left the callback pending; this extra frame delivers it
    // and ends the routine.
    Frames(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"opened"}));
    EXPECT_FALSE(h.IsRunning());

    // Starts at normalized time 2.0, already beyond the 1.0 waited for. The callback must still
    // come from a later frame, so callers can finish their own setup first.
    animator->Play("open", 0, 2.0f);
    (void)AnimatorExtension::OnFinishAnimation(*animator, *runner, 0, "open", 1.0f,
                                               [this] { calls.push_back("already"); });
    EXPECT_EQ(calls.size(), 1u) << "never inside the call";
    Frames(1);
    EXPECT_EQ(calls.back(), "already");
}

// Starts two waits on the same state that differ in the duration they ask for. The callback
// arrives in the fifth frame, after 5 * 0.125 = 0.625 s: 1.0 leaves 0.375 missing, while 0.25 is
// already exceeded and gives 0, not a negative number.
TEST_F(AnimationTimingTest, TheDurationFormPassesTheTimeStillMissing) {
    animator->Play("open");
    std::vector<float> missing;
    (void)AnimatorExtension::OnFinishAnimation(*animator, *runner, "open", 1.0f, 1.0f,
                                               [&missing](float m) { missing.push_back(m); });
    (void)AnimatorExtension::OnFinishAnimation(*animator, *runner, "open", 0.25f, 1.0f,
                                               [&missing](float m) { missing.push_back(m); });
    Frames(5);
    // Exact float comparison works because eighths have no rounding error in binary; the order is
    // the one in which the waits were started.
    EXPECT_EQ(missing, (std::vector<float>{0.375f, 0.0f})) << "1 - 0.625 s, and nothing short of 0.25 s";
}

// Ends one wait by stopping it on its runner and another by destroying the animator it watches;
// neither may call back.
TEST_F(AnimationTimingTest, WaitsEndSilentlyWithTheRunnerOrTheAnimator) {
    engine::RoutineHandle h = AnimatorExtension::OnFinishAnimation(*animator, *runner, "open", 1.0f,
                                                                   [this] { calls.push_back("never"); });
    RoutineExtension::StopIfNotNull(h, *runner);
    // An empty handle must be accepted and do nothing, so callers need not check whether a wait
    // was ever started.
    RoutineExtension::StopIfNotNull(engine::RoutineHandle{}, *runner);
    EXPECT_FALSE(h.IsRunning());

    (void)AnimatorExtension::OnFinishAnimation(*animator, *runner, "open", 1.0f,
                                               [this] { calls.push_back("x"); });
    animator->Play("open");
    // "open" would finish within the ten frames below, so silence shows that the wait ended with
    // the animator and not that its time had not come.
    engine::DestroyImmediate(animator);
    Frames(10);
    EXPECT_TRUE(calls.empty());
    // A wait that merely stayed quiet would still be counted here; zero shows that the stopped and
    // the orphaned routine are both gone.
    EXPECT_EQ(runner->RunningRoutineCount(), 0u);
}

TEST_F(AnimationTimingTest, TriggersResetAndLayerWeightsTween) {
    animator->SetTrigger("open");
    animator->SetTrigger("close");
    AnimatorExtension::ResetAllTrigger(*animator);
    // Triggers are read through GetBool as well, so a reset one shows as false.
    EXPECT_FALSE(animator->GetBool("open"));
    EXPECT_FALSE(animator->GetBool("close"));
    EXPECT_TRUE(animator->GetBool("locked")) << "bools are not triggers";

    // Raises layer 1 to 1.0 over 0.5 s. Linear easing makes the midpoint predictable: two frames
    // are 0.25 s, half the time and half the weight.
    AnimatorExtension::DoLayerWeight(*animator, 1, 1.0f, 0.5f).SetEase(engine::Ease::Linear);
    Frames(2);
    EXPECT_FLOAT_EQ(animator->LayerWeight(1), 0.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(animator->LayerWeight(1), 1.0f);
    // The longer form takes start, target and duration. One frame is half of 0.25 s, so 0.2 to 0.6
    // gives 0.4; starting from the current 1.0 would give 0.8.
    AnimatorExtension::DoLayerWeight(*animator, 1, 0.2f, 0.6f, 0.25f).SetEase(engine::Ease::Linear);
    Frames(1);
    EXPECT_FLOAT_EQ(animator->LayerWeight(1), 0.4f) << "from the given weight, not the current one";
}

// Compares keys exactly first and then samples the shape, since matching tangents alone would not
// show which side of the straight line the curve runs on.
TEST(AnimationCurveExtensionTest, SineCurvesCarryTheirTangents) {
    using Key = engine::CurveKey;
    struct Case {
        engine::AnimationCurve curve;
        std::vector<Key> keys;
    };
    // The arguments are start time, start value, end time, end value, and a key ends with its in
    // and out tangents. The slope is (5 - 1) / (2 - 0) = 2, put on the start of OutSine and on the
    // end of InSine. When both times are equal there is no slope to compute, and a single flat key
    // with the start value 3 remains.
    for (const Case& c :
         {Case{AnimationCurveExtension::OutSine(0, 1, 2, 5), {Key(0, 1, 0, 2), Key(2, 5, 0, 0)}},
          Case{AnimationCurveExtension::InSine(0, 1, 2, 5), {Key(0, 1, 0, 0), Key(2, 5, 2, 0)}},
          Case{AnimationCurveExtension::OutSine(1, 3, 1, 9), {Key(1, 3, 0, 0)}},
          Case{AnimationCurveExtension::InSine(1, 3, 1, 9), {Key(1, 3, 0, 0)}}}) {
        EXPECT_EQ(c.curve.Keys(), c.keys);
    }
    const engine::AnimationCurve out = AnimationCurveExtension::OutSine(0, 0, 1, 1);
    const engine::AnimationCurve in = AnimationCurveExtension::InSine(0, 0, 1, 1);
    EXPECT_GT(out.Evaluate(0.25f), 0.25f) << "out: ahead early";
    EXPECT_LT(in.Evaluate(0.25f), 0.25f) << "in: behind early";
}

// The last argument picks the clock: false follows the time scale, true ignores it. At scale 0.5 a
// 0.5 s timer takes four frames in real time and eight in scaled time, so "real" arrives first
// although it was started second.
TEST_F(AnimationTimingTest, TimersRunAtOnceOrAfterTheirClock) {
    (void)BehaviourExtension::StartTimer(
        *runner, 0.0f, [this] { calls.push_back("now"); }, false);
    EXPECT_EQ(calls, (std::vector<std::string>{"now"})) << "before StartTimer returns";

    engine::Time::SetScale(0.5f);
    (void)BehaviourExtension::StartTimer(
        *runner, 0.5f, [this] { calls.push_back("scaled"); }, false);
    (void)BehaviourExtension::StartTimer(
        *runner, 0.5f, [this] { calls.push_back("real"); }, true);
    Frames(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"now", "real"}));
    Frames(4);
    EXPECT_EQ(calls, (std::vector<std::string>{"now", "real", "scaled"}));
}

// Between 0 and 1 the level is 30 * volume - 30 dB, so 0.5 gives -15 and 0.01 gives -29.7. Zero
// and below drop straight to -80, and anything above 1 is held at 0 dB.
TEST(AudioMixerExtensionTest, VolumesMapOntoDecibelsAndBack) {
    engine::AudioMixer mixer;
    mixer.AddGroup("Music");
    mixer.ExposeGroupVolume("MusicVolume", "Music");
    struct Case {
        float volume;
        float db;
        float readBack;
    };
    for (const Case& c : {Case{0.0f, -80.0f, 0.0f}, Case{-1.0f, -80.0f, 0.0f}, Case{0.5f, -15.0f, 0.5f},
                          Case{1.0f, 0.0f, 1.0f}, Case{2.0f, 0.0f, 1.0f}, Case{0.01f, -29.7f, 0.01f}}) {
        AudioMixerExtension::SetVolume(mixer, "MusicVolume", c.volume);
        // Starts at a value that no row expects, so an output left unwritten cannot pass for a
        // result.
        float db = 1.0f;
        ASSERT_TRUE(mixer.GetFloat("MusicVolume", db));
        EXPECT_NEAR(db, c.db, 1e-4f) << c.volume;
        EXPECT_NEAR(AudioMixerExtension::GetVolume(mixer, "MusicVolume"), c.readBack, 1e-4f) << c.volume;
    }
    // Sets the level directly to the low end of the linear range: 1 - 30 / 30 = 0, the same
    // reading that -80 gives.
    mixer.SetFloat("MusicVolume", -30.0f);
    EXPECT_EQ(AudioMixerExtension::GetVolume(mixer, "MusicVolume"), 0.0f);
    EXPECT_EQ(AudioMixerExtension::GetVolume(mixer, "Missing"), 1.0f) << "a missing parameter reads 0 dB";
    AudioMixerExtension::SetVolume(mixer, "Missing", 0.5f);  // changes nothing, no failure
}

// With playOnAwake off, Restart is what starts the effect, first from its never-played state and
// then after it has run out.
TEST_F(AnimationTimingTest, RestartPlaysAStoppedEffectAgain) {
    Ref<engine::ParticleSystem> p =
        Make("sparks")->AddComponent<engine::ParticleSystem>(engine::ParticleSystemSettings{
            .duration = 1.0f, .looping = false, .startLifetime = 0.25f, .playOnAwake = false});
    ParticleSystemExtension::Restart(*p);
    EXPECT_TRUE(p->IsPlaying());
    // Twelve frames are 1.5 s, longer than the 1.0 s duration plus the 0.25 s a last particle can
    // live.
    Frames(12);
    EXPECT_TRUE(p->IsStopped()) << "a non-looping effect ran out";
    ParticleSystemExtension::Restart(*p);
    EXPECT_TRUE(p->IsPlaying());
    // Only 0.25 s into the second run, the effect must still be emitting, which shows that its
    // clock began again from zero.
    Frames(2);
    EXPECT_TRUE(p->IsEmitting());
    EXPECT_GT(p->ParticleCount(), 0);
}

}  // namespace
}  // namespace framework::test
