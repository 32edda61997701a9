// Particle systems: when "alive" ends, stop behaviours and actions, pause, children, activation.
#include "engine/Time.h"
#include "engine/render/ParticleSystem.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// Runs particle systems in fixed frames of 0.02 s and checks when they stop, what they report on
// the way there and who is told. Settings start from a non-looping base that individual tests
// adjust before adding the component. A system goes on living after emission ends until its last
// particle has died, and most expected frame counts follow from that sum. Stop callbacks and stop
// actions come in the engine's own pass, so tests must step before looking for them.
ParticleSystemSettings OneShot(float duration, float lifetime, float rate) {
    ParticleSystemSettings s;
    s.duration = duration;
    s.looping = false;
    s.startLifetime = lifetime;
    s.rateOverTime = rate;
    return s;
}

class ParticleSystemTest : public EngineTest {
protected:
    // Steps until the system stops playing; returns the frame it stopped in (0 = never within the limit).
    int FramesUntilStopped(const Ref<ParticleSystem>& ps, int limit = 500) {
        // Frames count from 1, starting at the call, so the result times 0.02 s is the time
        // played.
        for (int frame = 1; frame <= limit; ++frame) {
            Step();
            // The reference is tested before it is used, because a system whose stop action
            // destroys its object is gone by the time the step returns.
            if (!ps || !ps->IsPlaying()) return frame;
        }
        return 0;
    }
};

// One row per way of timing an effect; the time scale is applied before the system is created.
struct AliveCase {
    const char* label;
    ParticleSystemSettings settings;
    float timeScale;
    int expectedFrames;  // 0.02 s each
};

class ParticleAliveTest : public ParticleSystemTest, public ::testing::WithParamInterface<AliveCase> {};

TEST_P(ParticleAliveTest, PlayingEndsWhenTheLastParticleDies) {
    const AliveCase& c = GetParam();
    Time::SetScale(c.timeScale);
    Ref<ParticleSystem> ps = SceneObject::Create("fx")->AddComponent<ParticleSystem>(c.settings);
    ASSERT_TRUE(ps->IsPlaying()) << "plays on awake";
    EXPECT_EQ(FramesUntilStopped(ps), c.expectedFrames) << c.label;
    EXPECT_TRUE(ps->IsStopped());
    EXPECT_FALSE(ps->IsAlive());
    // The stop is reported only once nothing is left, so no particle may remain in the same frame.
    EXPECT_EQ(ps->ParticleCount(), 0);
}

// Takes the settings by value and returns the altered copy, so a table row can change one field of
// the base within a single expression.
ParticleSystemSettings With(ParticleSystemSettings s, auto change) {
    change(s);
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ParticleAliveTest,
    ::testing::Values(
        AliveCase{"duration 1 + lifetime 0.5", OneShot(1.0f, 0.5f, 10.0f), 1.0f, 75},
        AliveCase{"start delay adds to it",
                  With(OneShot(1.0f, 0.5f, 10.0f), [](auto& s) { s.startDelay = 0.2f; }), 1.0f, 85},
        AliveCase{"simulation speed 2 halves it",
                  With(OneShot(1.0f, 0.5f, 10.0f), [](auto& s) { s.simulationSpeed = 2.0f; }), 1.0f, 38},
        AliveCase{"unscaled time ignores a time scale of 0",
                  With(OneShot(1.0f, 0.5f, 10.0f), [](auto& s) { s.useUnscaledTime = true; }), 0.0f, 75},
        AliveCase{"a burst that dies early ends with the duration",
                  With(OneShot(1.0f, 0.3f, 0.0f),
                       [](auto& s) {
                           // The burst comes at time 0 and its particles are dead at 0.3 s, yet
                           // the system plays on to its duration of 1 s, which is 50 frames.
                           s.bursts = {{0.0f, 5}};
                       }),
                  1.0f, 50},
        AliveCase{"a late burst sets the end",
                  With(OneShot(1.0f, 0.3f, 0.0f),
                       [](auto& s) {
                           // Particles born at 0.9 s live until 1.2 s, past the duration, so the
                           // end moves to 60 frames.
                           s.bursts = {{0.9f, 5}};
                       }),
                  1.0f, 60}));

TEST_F(ParticleSystemTest, ScaledSystemsFreezeWhileTheTimeScaleIsZero) {
    Ref<ParticleSystem> ps =
        SceneObject::Create("fx")->AddComponent<ParticleSystem>(OneShot(1.0f, 0.5f, 10.0f));
    Step(10);
    const int count = ps->ParticleCount();
    Time::SetScale(0.0f);
    // 100 frames are 2 s, longer than the 1.5 s the effect lasts, so it would have finished here
    // if it were not frozen.
    Step(100);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->ParticleCount(), count);
    EXPECT_FLOAT_EQ(ps->Time(), 0.2f);
}

// What should be left of the object after each stop action; objectActive matters only where the
// object survives.
struct StopActionCase {
    ParticleStopAction action;
    bool objectActive;
    bool objectAlive;
};

class ParticleStopActionTest : public ParticleSystemTest,
                               public ::testing::WithParamInterface<StopActionCase> {};

TEST_P(ParticleStopActionTest, StopCallbackThenStopActionRunOnceInThePassThatStopped) {
    const StopActionCase& c = GetParam();
    ParticleSystemSettings s = OneShot(0.2f, 0.1f, 10.0f);
    s.stopAction = c.action;
    Ref<SceneObject> fx = SceneObject::Create("fx");
    Ref<ParticleSystem> ps = fx->AddComponent<ParticleSystem>(s);
    int stops = 0;
    bool activeInCallback = false;
    // The active flag is recorded inside the callback because afterwards the action may have
    // disabled or destroyed the object.
    ps->OnStopped([&](ParticleSystem& p) {
        ++stops;
        activeInCallback = p.Owner().ActiveSelf();
    });
    EXPECT_EQ(FramesUntilStopped(ps), 15);  // 0.2 + 0.1 s
    // The extra frames would reveal a callback that is delivered more than once.
    Step(20);
    EXPECT_EQ(stops, 1);
    EXPECT_TRUE(activeInCallback) << "the callback runs before the action";
    // IsAlive is asked of the reference itself, which works after the object is destroyed;
    // ActiveSelf needs the object and is therefore read only when it survives.
    EXPECT_EQ(fx.IsAlive(), c.objectAlive);
    if (c.objectAlive) {
        EXPECT_EQ(fx->ActiveSelf(), c.objectActive);
    }
}

INSTANTIATE_TEST_SUITE_P(Actions, ParticleStopActionTest,
                         ::testing::Values(StopActionCase{ParticleStopAction::None, true, true},
                                           StopActionCase{ParticleStopAction::Disable, false, true},
                                           StopActionCase{ParticleStopAction::Destroy, false, false}));

TEST_F(ParticleSystemTest, StopEmittingLetsParticlesDieWhileStopAndClearEndsAtOnce) {
    ParticleSystemSettings s = OneShot(5.0f, 0.5f, 10.0f);
    // Looping keeps both systems from ending by themselves, so any stop seen below comes from the
    // calls to Stop.
    s.looping = true;
    Ref<ParticleSystem> a = SceneObject::Create("a")->AddComponent<ParticleSystem>(s);
    Ref<ParticleSystem> b = SceneObject::Create("b")->AddComponent<ParticleSystem>(s);
    int stopsA = 0;
    int stopsB = 0;
    a->OnStopped([&](ParticleSystem&) { ++stopsA; });
    b->OnStopped([&](ParticleSystem&) { ++stopsB; });
    Step(50);
    ASSERT_GT(a->ParticleCount(), 0);

    // A plain Stop only ends emission: the system is neither playing nor stopped while its
    // particles live out their time. The clearing variant removes them and is stopped at once.
    a->Stop();
    b->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_FALSE(a->IsEmitting());
    EXPECT_TRUE(a->IsAlive()) << "its particles still live";
    EXPECT_FALSE(a->IsStopped());
    EXPECT_TRUE(b->IsStopped());
    EXPECT_EQ(stopsB, 0) << "stops are delivered in the animation pass, not inside Stop";
    Step();
    EXPECT_EQ(stopsB, 1);
    EXPECT_EQ(stopsA, 0);
    // With the single step above this makes 26 frames, or 0.52 s, enough for particles of 0.5 s
    // lifetime to die even if born just before the stop.
    Step(25);
    EXPECT_TRUE(a->IsStopped());
    EXPECT_EQ(stopsA, 1);
}

TEST_F(ParticleSystemTest, PausePlayChildrenAndEmit) {
    ParticleSystemSettings s = OneShot(1.0f, 0.5f, 10.0f);
    s.playOnAwake = false;
    Ref<SceneObject> root = SceneObject::Create("root");
    Ref<ParticleSystem> parent = root->AddComponent<ParticleSystem>(s);
    Ref<ParticleSystem> child = SceneObject::Create("child", root.Get())->AddComponent<ParticleSystem>(s);
    EXPECT_TRUE(parent->IsStopped());

    // Passing false limits the call to this system. Without the argument Play, Pause and Stop
    // reach the child systems too, which the following lines depend on.
    parent->Play(false);
    EXPECT_FALSE(child->IsPlaying()) << "without children";
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    Step(10);
    parent->Pause();
    const int count = child->ParticleCount();
    Step(30);
    EXPECT_TRUE(child->IsPaused());
    EXPECT_EQ(child->ParticleCount(), count);
    EXPECT_FLOAT_EQ(child->Time(), 0.2f);
    parent->Play();
    EXPECT_TRUE(child->IsPlaying()) << "Play resumes";
    // Resuming continues from the paused 0.2 s, so one frame gives 0.22 and not 0.02.
    Step();
    EXPECT_FLOAT_EQ(child->Time(), 0.22f);

    parent->Stop(true, ParticleStopBehavior::StopEmittingAndClear);
    // Emit adds particles directly, without starting the system. Passing false to IsAlive leaves
    // the child out of the answer.
    parent->Emit(3);
    EXPECT_EQ(parent->ParticleCount(), 3);
    EXPECT_TRUE(parent->IsAlive(false));
    Step(25);
    EXPECT_EQ(parent->ParticleCount(), 0) << "emitted particles live their lifetime on a stopped system";
}

TEST_F(ParticleSystemTest, ActivationReplaysAndDeactivationClears) {
    Ref<SceneObject> fx = SceneObject::Create("pooled");
    Ref<ParticleSystem> ps = fx->AddComponent<ParticleSystem>(OneShot(1.0f, 0.5f, 10.0f));
    // 60 frames are 1.2 s: emission ended at 1 s, but late particles are still alive for the
    // deactivation to clear.
    Step(60);
    fx->SetActive(false);
    EXPECT_EQ(ps->ParticleCount(), 0);
    EXPECT_TRUE(ps->IsStopped());
    fx->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_FLOAT_EQ(ps->Time(), 0.0f);
    // A full 75 frames show that nothing of the interrupted first run carries over.
    EXPECT_EQ(FramesUntilStopped(ps), 75) << "a pooled effect plays whole each time it is shown";
}

}  // namespace
}  // namespace engine::test
