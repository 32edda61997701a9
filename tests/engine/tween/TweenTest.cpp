// Value tweens: timing, clocks, loops, options, callbacks, kills and handles, driven frame by frame.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/Engine.h"
#include "engine/Object.h"
#include "engine/Time.h"
#include "tests/engine/tween/TweenFixture.h"
#include "tests/engine/Approx.h"

namespace engine::test {
namespace {

// Stand-in for a UI component with a tweenable property: the UI shortcuts are one To() call each.
class FakeCanvasGroup : public Component {
public:
    float Alpha() const { return alpha_; }
    // Counts the call as well, so a test can tell whether a tween reached the component.
    void SetAlpha(float alpha) {
        alpha_ = alpha;
        ++writes;
    }
    int writes = 0;

private:
    // Starts at 1, which gives a fade to 0 a range to cover.
    float alpha_ = 1.0f;
};

// Passes only the end value: the start comes through the getter, and new values go in through the
// setter. The group is also the tween's target, so its death ends the tween.
Tween Fade(FakeCanvasGroup& group, float to, float duration) {
    return Tweens::To(group, &FakeCanvasGroup::Alpha, &FakeCanvasGroup::SetAlpha, to, duration);
}

TEST_F(TweenTest, ProgressFollowsTheEaseAndIsClampedToTheEnd) {
    float linear = 0.0f;
    float outQuad = 0.0f;
    Tweens::Value(0.0f, 10.0f, 1.0f, [&](float v) { linear = v; }).SetEase(Ease::Linear);
    Tweens::Value(0.0f, 10.0f, 1.0f, [&](float v) { outQuad = v; });  // the default ease
    // 25 frames are 0.5 s. Linear gives half of 10, and OutQuad gives 1 - 0.5 * 0.5 = 0.75, so
    // 7.5.
    Step(25);
    EXPECT_NEAR(linear, 5.0f, 1e-4f);
    EXPECT_NEAR(outQuad, 7.5f, 1e-4f);
    Step(25);
    EXPECT_FLOAT_EQ(linear, 10.0f);
    EXPECT_FLOAT_EQ(outQuad, 10.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    // A frame far past the end lands exactly on the end (the scaled delta is capped, the unscaled not).
    float big = 0.0f;
    Tweens::Value(0.0f, 3.0f, 0.5f, [&](float v) { big = v; }).SetIgnoreTimeScale().SetEase(Ease::OutBack);
    // OutBack rises above the end on its way, so landing exactly on 3 needs progress to be clamped
    // to the end.
    E().Step(60.0);
    EXPECT_FLOAT_EQ(big, 3.0f);
}

// A value tween without a target steps by a short way inside its loops (the default and linear eases,
// no curve, snapping, incremental loops or update callback); the same tween on a component target takes
// the general way. Frame by frame, through loop ends, yoyo turns, a delay, a pause and time-scale changes,
// both must write the same bits.
TEST_F(TweenTest, TheShortFrameStepWritesWhatTheGeneralOneWrites) {
    struct Case {
        const char* name;
        Ease ease;
        LoopType loops;
        float delay;
    };
    const Case cases[] = {
        {"default ease, yoyo", kDefaultEase, LoopType::Yoyo, 0.0f},
        {"linear, restart", Ease::Linear, LoopType::Restart, 0.0f},
        {"default ease, restart, delayed", kDefaultEase, LoopType::Restart, 0.13f},
        {"linear, yoyo, delayed", Ease::Linear, LoopType::Yoyo, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float value = 0.0f;
        auto* group = object_->AddComponent<FakeCanvasGroup>().Get();
        group->SetAlpha(0.0f);
        Tween shortWay = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 7.0f, 0.37f)
                             .SetEase(c.ease)
                             .SetLoops(5, c.loops)
                             .SetDelay(c.delay);
        Tween generalWay = Fade(*group, 7.0f, 0.37f).SetEase(c.ease).SetLoops(5, c.loops).SetDelay(c.delay);
        for (int frame = 0; frame < 120; ++frame) {
            if (frame == 30) {
                shortWay.Pause();
                generalWay.Pause();
            }
            if (frame == 34) {
                shortWay.Play();
                generalWay.Play();
            }
            Time::SetScale(frame >= 60 && frame < 70 ? 0.5f : 1.0f);
            Step(1, frame % 7 == 0 ? 0.031 : 0.017);
            ASSERT_EQ(std::bit_cast<uint32_t>(value), std::bit_cast<uint32_t>(group->Alpha()))
                << "frame " << frame;
        }
        EXPECT_FALSE(shortWay.IsActive());
        EXPECT_FALSE(generalWay.IsActive());
        EXPECT_EQ(value, 7.0f) << "five loops end on the end value";
        Destroy(group);
    }
}

TEST_F(TweenTest, ATweenOfALiveObjectStepsAsTheGeneralWayDoes) {
    struct Case {
        const char* name;
        Ease ease;
        LoopType loops;
        int destroyAt;  // frame at which the target is destroyed at once (-1: never)
    };
    const Case cases[] = {
        {"default ease, yoyo", kDefaultEase, LoopType::Yoyo, -1},
        {"linear, restart", Ease::Linear, LoopType::Restart, -1},
        {"default ease, target destroyed inside a loop", kDefaultEase, LoopType::Restart, 45},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Ref<SceneObject> holder = SceneObject::Create("Group");
        Ref<FakeCanvasGroup> group = holder->AddComponent<FakeCanvasGroup>();
        group->SetAlpha(0.0f);
        float value = 0.0f;
        // An update callback keeps this one on the general way.
        Tween generalWay = Tweens::To([&] { return value; }, [&](float v) { value = v; }, 7.0f, 0.37f)
                               .SetEase(c.ease)
                               .SetLoops(5, c.loops)
                               .OnUpdate([] {});
        Tween objectWay = Fade(*group, 7.0f, 0.37f).SetEase(c.ease).SetLoops(5, c.loops).OnKill(Note("kill"));
        for (int frame = 0; frame < 120; ++frame) {
            if (frame == c.destroyAt) {
                DestroyImmediate(holder);
                generalWay.Kill();
            }
            Step(1, frame % 7 == 0 ? 0.031 : 0.017);
            if (c.destroyAt >= 0 && frame >= c.destroyAt) {
                ASSERT_FALSE(objectWay.IsActive()) << "frame " << frame;
                continue;
            }
            ASSERT_EQ(std::bit_cast<uint32_t>(value), std::bit_cast<uint32_t>(group->Alpha()))
                << "frame " << frame;
        }
        EXPECT_FALSE(objectWay.IsActive());
        EXPECT_EQ(Count("kill"), c.destroyAt >= 0 ? 0 : 1) << "a dead target's tween ends silently";
        events_.clear();
        if (group.IsAlive()) {
            EXPECT_EQ(group->Alpha(), 7.0f);
            Destroy(holder);
        }
    }
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsFirstUpdate) {
    struct Case {
        float duration;
        int loops;
    };
    // A negative or NaN duration counts as zero. The last case runs three loops of no length in
    // one update.
    for (const Case c :
         {Case{0.0f, 1}, Case{-2.0f, 1}, Case{std::numeric_limits<float>::quiet_NaN(), 1}, Case{0.0f, 3}}) {
        // Begins outside the range, so the test sees that even an instant tween writes its end
        // value.
        float value = -1.0f;
        int completes = 0;
        int steps = 0;
        Tweens::Value(0.0f, 4.0f, c.duration, [&](float v) { value = v; })
            .SetLoops(c.loops)
            .OnStepComplete([&] { ++steps; })
            .OnComplete([&] { ++completes; });
        Step();
        EXPECT_EQ(value, 4.0f) << c.duration;
        EXPECT_EQ(completes, 1);
        // Each loop still reports its own step, while completion comes once.
        EXPECT_EQ(steps, c.loops);
        Step(3);
        EXPECT_EQ(completes, 1);
    }
}

TEST_F(TweenTest, CompletionFiresOnceAndOrderOfCallbacks) {
    Tween t = Tweens::LocalMoveX(T(), 1.0f, 0.1f)
                  .SetLoops(2)
                  .OnStart(Note("start"))
                  .OnPlay(Note("play"))
                  .OnStepComplete(Note("step"))
                  .OnComplete(Note("complete"))
                  .OnKill(Note("kill"));
    // Writes only on the frame that ends the second loop. Its entry stands before the last step,
    // which shows that the update callback runs before the step and completion callbacks of the
    // same frame.
    t.OnUpdate([this](Tween self) {
        if (self.CompletedLoops() == 2) events_.push_back("update-at-end");
    });
    Step(20);
    EXPECT_EQ(events_, (std::vector<std::string>{"start", "play", "step", "update-at-end", "step", "complete",
                                                 "kill"}));
    EXPECT_FALSE(t.IsActive());
    t.Complete();  // gone: no effect
    t.Kill(true);
    EXPECT_EQ(Count("complete"), 1);

    // Kept alive: complete, not playing, still exactly one completion until restarted.
    events_.clear();
    // The first tween left x at 1, so this one starts there and runs to 5.
    Tween kept = Tweens::LocalMoveX(T(), 5.0f, 0.1f).SetAutoKill(false).OnComplete(Note("complete"));
    Step(10);
    EXPECT_TRUE(kept.IsActive());
    EXPECT_TRUE(kept.IsComplete());
    EXPECT_FALSE(kept.IsPlaying());
    // Already complete, so this must not fire the callback again.
    kept.Complete();
    EXPECT_EQ(Count("complete"), 1);
    // Moved away so that the 1 checked below can only come from Restart writing the start value.
    T().SetLocalPosition({});
    kept.Restart();
    EXPECT_FLOAT_EQ(T().LocalPosition().x, 1.0f);  // back to the start values it took the first time
    Step(10);
    EXPECT_EQ(Count("complete"), 2);
    kept.Kill();
    EXPECT_FALSE(kept.IsActive());
}

TEST_F(TweenTest, KillWithOrWithoutCompleting) {
    for (const bool complete : {false, true}) {
        events_.clear();
        T().SetLocalPosition({});
        Tween t = Tweens::LocalMoveX(T(), 10.0f, 1.0f)
                      .SetEase(Ease::Linear)
                      .OnComplete(Note("complete"))
                      .OnKill(Note("kill"));
        // Half of the 1 s tween, so x is 5 when it is killed.
        Step(25);
        t.Kill(complete);
        EXPECT_FALSE(t.IsActive());
        EXPECT_NEAR(T().LocalPosition().x, complete ? 10.0f : 5.0f, 1e-4f);
        EXPECT_EQ(Count("complete"), complete ? 1 : 0);
        EXPECT_EQ(Count("kill"), 1);
        // Another 0.6 s would pass the planned end, so a tween still running would show.
        Step(30);
        EXPECT_NEAR(T().LocalPosition().x, complete ? 10.0f : 5.0f, 1e-4f);  // nothing moves it any more
        EXPECT_EQ(Count("complete"), complete ? 1 : 0);
    }
}

TEST_F(TweenTest, LoopsCarryTheRemainderAndEndWhereTheirKindSays) {
    struct Case {
        LoopType type;
        int loops;
        double step;  // one unscaled frame
        int frames;
        float expected;
        int steps;  // OnStepComplete calls seen
    };
    // The linear tween covers one unit per second, so values can be read off the time: with
    // incremental loops, 2.5 s is two finished loops plus half of the third, which makes 2.5.
    const Case table[] = {
        {LoopType::Restart, 3, 1.25, 1, 0.25f, 1},    // remainder of a loop carried into the next
        {LoopType::Restart, 3, 1.25, 2, 0.5f, 2},     // 2.5 s: third loop, half way
        {LoopType::Restart, 3, 1.25, 3, 1.0f, 3},     // the end
        {LoopType::Yoyo, 2, 0.5, 4, 0.0f, 2},         // two yoyo loops end on the start value
        {LoopType::Yoyo, 3, 1.25, 1, 0.75f, 1},       // back 0.25 s into the second loop
        {LoopType::Yoyo, 3, 10.0, 1, 1.0f, 3},        // odd count ends on the end value
        {LoopType::Incremental, 3, 2.5, 1, 2.5f, 2},  // each loop starts from the previous end
        {LoopType::Incremental, 3, 1.0, 3, 3.0f, 3},
        {LoopType::Restart, -1, 3.25, 1, 0.25f, 3},  // endless: never completes
    };
    for (const Case& c : table) {
        float value = -1.0f;
        int steps = 0;
        bool completed = false;
        // Unscaled time is needed because the frames in the table are longer than the 1/3 s cap on
        // the scaled delta.
        Tween t = Tweens::Value(0.0f, 1.0f, 1.0f, [&](float v) { value = v; })
                      .SetEase(Ease::Linear)
                      .SetLoops(c.loops, c.type)
                      .SetIgnoreTimeScale()
                      .OnStepComplete([&] { ++steps; })
                      .OnComplete([&] { completed = true; });
        for (int i = 0; i < c.frames; ++i) E().Step(c.step);
        EXPECT_NEAR(value, c.expected, 1e-5f) << static_cast<int>(c.type) << " loops " << c.loops;
        EXPECT_EQ(steps, c.steps) << static_cast<int>(c.type) << " loops " << c.loops;
        // An endless tween has a loop count of -1, so it must not report completion; a finite one
        // does once its steps reach the count.
        EXPECT_EQ(completed, c.loops > 0 && c.steps == c.loops);
        // The callbacks hold references to this iteration's locals, so a tween that is still
        // running has to be gone before they are.
        t.Kill();
    }
}

TEST_F(TweenTest, TwoYoyoLoopsEndExactlyOnTheStart) {
    // 0.1, 0.3 and 0.7 have no exact float form, so the exact comparisons below leave no room for
    // rounding: the last write must restore the very start value.
    T().SetLocalPosition({0.1f, 0.3f, 0.0f});
    T().SetLocalScale(Vector3{0.7f, 0.7f, 1.0f});
    Tweens::LocalMoveY(T(), 0.8f, 0.3f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::OutQuad);
    Tweens::Scale(T(), 1.2f, 0.1f).SetLoops(2, LoopType::Yoyo).SetEase(Ease::OutBack);
    // 1 s covers both pairs of loops, 0.6 s and 0.2 s.
    Step(50);
    EXPECT_EQ(T().LocalPosition().y, 0.3f);
    EXPECT_EQ(T().LocalScale(), (Vector3{0.7f, 0.7f, 1.0f}));
}

TEST_F(TweenTest, UnscaledTweensAndDelayedCallsRunWhileTimeScaleIsZero) {
    Time::SetScale(0.0f);
    float scaled = 0.0f;
    float unscaled = 0.0f;
    int scaledCalls = 0;
    int unscaledCalls = 0;
    Tweens::Value(0.0f, 1.0f, 0.5f, [&](float v) { scaled = v; }).SetEase(Ease::Linear);
    Tweens::Value(0.0f, 1.0f, 0.5f, [&](float v) { unscaled = v; })
        .SetEase(Ease::Linear)
        .SetUpdate(TweenClock::Unscaled);
    // Without the third argument the call waits in scaled time, which stands still here; the next
    // one passes true and waits in unscaled time.
    Tweens::DelayedCall(0.2f, [&] { ++scaledCalls; });
    Tweens::DelayedCall(
        0.2f, [&] { ++unscaledCalls; }, true);
    // 0.2 s of frames: 0.2 / 0.5 = 0.4 on the unscaled tween, nothing on the scaled one.
    Step(10);
    EXPECT_FLOAT_EQ(scaled, 0.0f);
    EXPECT_NEAR(unscaled, 0.4f, 1e-5f);
    EXPECT_EQ(scaledCalls, 0);
    EXPECT_EQ(unscaledCalls, 1);
    Time::SetScale(2.0f);
    // 0.1 s of frames counts double in scaled time, so the scaled tween reaches 0.2 / 0.5 = 0.4
    // and its delayed call falls due. The unscaled one stands at 0.3 / 0.5 = 0.6.
    Step(5);
    EXPECT_NEAR(scaled, 0.4f, 1e-5f);
    EXPECT_NEAR(unscaled, 0.6f, 1e-5f);
    EXPECT_EQ(scaledCalls, 1);
}

TEST_F(TweenTest, DelayedCallsRepeatAndCanBeKilled) {
    int calls = 0;
    // Each loop is one wait of 0.1 s with a call at its end, so 0.5 s gives five calls.
    Tween repeating = Tweens::DelayedCall(0.1f, [&] { ++calls; }).SetLoops(-1).SetId("shine");
    Step(25);  // 0.5 s
    EXPECT_EQ(calls, 5);
    EXPECT_TRUE(Tweens::IsTweening("shine"));
    EXPECT_EQ(Tweens::Kill("shine"), 1);
    Step(25);
    EXPECT_EQ(calls, 5);
    EXPECT_FALSE(repeating.IsActive());

    Tween once = Tweens::DelayedCall(0.3f, [&] { ++calls; });
    Step(5);
    // Killed at 0.1 s, before it is due; the 0.4 s that follow pass the 0.3 s mark without a call.
    once.Kill();
    Step(20);
    EXPECT_EQ(calls, 5);
}

TEST_F(TweenTest, DelayThenStartFromTheCurrentValue) {
    Tween first = Tweens::LocalMoveX(T(), 10.0f, 1.0f).SetEase(Ease::Linear);
    Step(25);  // x = 5
    float startSeen = -1.0f;
    // The start value is read when the delay ends, not when the tween is made. That is at 0.7 s in
    // all, where the first tween has brought x to 7. Killing the first one in OnStart leaves a
    // single tween writing x.
    Tweens::LocalMoveX(T(), 0.0f, 0.5f).SetDelay(0.2f).SetEase(Ease::Linear).OnStart([&] {
        startSeen = T().LocalPosition().x;
        first.Kill();
    });
    Step(5);
    EXPECT_EQ(startSeen, -1.0f);  // still in its delay while the first one moves on
    EXPECT_NEAR(T().LocalPosition().x, 6.0f, 1e-4f);
    Step(5);
    EXPECT_NEAR(startSeen, 7.0f, 1e-4f);
    Step(25);
    EXPECT_FLOAT_EQ(T().LocalPosition().x, 0.0f);
}

TEST_F(TweenTest, RelativeFromAndSpeedBasedOptions) {
    T().SetLocalPosition({1.0f, 2.0f, 0.0f});
    // Relative end values are added to the start: (1, 2, 0) + (0, 3, 0) = (1, 5, 0).
    Tweens::LocalMove(T(), Vector3{0.0f, 3.0f, 0.0f}, 0.2f).SetRelative();
    Step(10);
    EXPECT_EQ(T().LocalPosition(), (Vector3{1.0f, 5.0f, 0.0f}));

    // From: applied at once, runs back to where the object was.
    T().SetLocalScale(Vector3::One());
    Tweens::Scale(T(), 2.0f, 0.2f).From();
    EXPECT_EQ(T().LocalScale(), (Vector3{2.0f, 2.0f, 2.0f}));
    Step(10);
    EXPECT_EQ(T().LocalScale(), Vector3::One());

    // Speed-based: 12 units per second over 6 units takes 0.5 s.
    T().SetPosition({});
    // With SetSpeedBased the third argument is a speed. The duration is read after the first
    // frame, once the tween has its start and so its distance.
    Tween bySpeed =
        Tweens::Move(T(), Vector3{6.0f, 0.0f, 0.0f}, 12.0f).SetSpeedBased().SetEase(Ease::InQuart);
    Step();
    EXPECT_NEAR(bySpeed.Duration(), 0.5f, 1e-6f);
    // 24 frames in all, 0.48 s, one short of the end.
    Step(23);
    EXPECT_TRUE(bySpeed.IsActive());
    Step();  // the 25th frame: 0.5 s
    EXPECT_FALSE(bySpeed.IsActive());
    EXPECT_EQ(T().Position(), (Vector3{6.0f, 0.0f, 0.0f}));
}

TEST_F(TweenTest, RotationModes) {
    struct Case {
        RotateMode mode;
        Vector3 angles;
        bool relative;
        Vector3 halfway;  // euler angles at half time (linear)
    };
    // The halfway angles are half the turn, written between 0 and 360: -90 / 2 = -45 is 315, and
    // -330 / 2 = -165 is 195.
    const Case table[] = {
        {RotateMode::Fast, {0, 0, 270}, false, {0, 0, 315}},          // shortest way: -90
        {RotateMode::FastBeyond360, {0, 0, 360}, true, {0, 0, 180}},  // a full relative turn
        {RotateMode::LocalAxisAdd, {0, 0, -330}, false, {0, 0, 195}},
    };
    for (const Case& c : table) {
        T().SetLocalRotation(Quaternion::Identity());
        Tweens::LocalRotate(T(), c.angles, 1.0f, c.mode).SetEase(Ease::Linear).SetRelative(c.relative);
        // The halfway check is what tells the ways of turning apart: at the end, 360 is the same
        // rotation as no turn at all, and -330 the same as 30.
        Step(25);
        EXPECT_TRUE(Approx(T().LocalRotation(), Quaternion::Euler(c.halfway), 0.01f))
            << static_cast<int>(c.mode) << ": " << T().LocalEulerAngles().z;
        Step(25);
        EXPECT_TRUE(Approx(T().LocalRotation(), Quaternion::Euler(c.angles), 0.01f));
    }
    // Incremental endless turn: 180 degrees per loop keeps adding.
    T().SetLocalRotation(Quaternion::Identity());
    Tweens::LocalRotate(T(), {0, 0, 180}, 1.0f, RotateMode::LocalAxisAdd)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
    // 1.5 s is one loop of 180 plus half of the next, 270; a restarting loop would stand at 90.
    Step(75);
    EXPECT_TRUE(Approx(T().LocalRotation(), Quaternion::Euler(0, 0, 270), 0.01f));
}

TEST_F(TweenTest, DestroyedTargetEndsTheTweenSilently) {
    Ref<SceneObject> holder = SceneObject::Create("Group");
    Ref<FakeCanvasGroup> group = holder->AddComponent<FakeCanvasGroup>();
    Tween fade =
        Fade(*group, 0.0f, 1.0f).OnComplete(Note("complete")).OnKill(Note("kill")).OnUpdate(Note("update"));
    Tween move = Tweens::LocalMoveX(holder->GetTransform(), 3.0f, 1.0f).OnKill(Note("kill"));
    Step(10);
    // Makes sure that the fade was really writing before its target goes.
    EXPECT_GT(group->writes, 0);

    Destroy(holder);  // dies at this frame's destroy point, after the tween pass
    Step();
    EXPECT_FALSE(group.IsAlive());
    // The frame of the destroy still ran its tween pass, so its update entry is dropped here and
    // only later calls would show.
    events_.clear();
    Step(60);
    EXPECT_TRUE(events_.empty());  // no update, completion or kill callback into the dead target
    EXPECT_FALSE(fade.IsActive());
    EXPECT_FALSE(move.IsActive());
    // The fade ended with its target, so there is nothing left to count.
    EXPECT_EQ(Tweens::Kill(TweenTarget(group)), 0);
    fade.Kill(true);  // a handle to a gone tween does nothing

    // Destroyed immediately from inside a callback of its own tween: nothing touches it afterwards.
    Ref<SceneObject> other = SceneObject::Create("Other");
    Ref<FakeCanvasGroup> second = other->AddComponent<FakeCanvasGroup>();
    // The target dies at the first loop's end, 1 s in. The 80 frames are 1.6 s, short of all three
    // loops, so an active count of zero shows that the tween ended with its target.
    Fade(*second, 0.0f, 1.0f)
        .SetLoops(3)
        .OnStepComplete([other] { DestroyImmediate(other); })
        .OnComplete(Note("complete"));
    Step(80);
    EXPECT_EQ(Count("complete"), 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, KillingInsideCallbacksIsSafe) {
    // A tween killing itself in OnUpdate stops at once.
    int updates = 0;
    Tween self = Tweens::Value(0.0f, 1.0f, 1.0f, [](float) {});
    // The count must stay at 3 although more frames follow.
    self.OnUpdate([&](Tween t) {
        if (++updates == 3) t.Kill();
    });
    // A completion killing another tween (created later, updated later in the same pass) and the whole
    // group of a target, and making a new tween in the same callback.
    Tween victim;
    // Both handles are declared ahead of the killer, whose callback refers to them; victim is
    // assigned before the first frame runs.
    Tween born;
    // Completes on the fifth frame, the same one in which victim would. Killing the target's
    // tweens runs the OnKill of the second move, which calls KillAll while that kill is still
    // under way.
    Tween killer = Tweens::Value(0.0f, 1.0f, 0.1f, [](float) {}).OnComplete([&] {
        born = Tweens::Value(0.0f, 1.0f, 0.1f, [](float) {}).OnComplete(Note("born complete"));
        victim.Kill();
        Tweens::Kill(T());
    });
    victim = Tweens::Value(0.0f, 1.0f, 0.1f, [](float) {}).OnComplete(Note("victim complete"));
    Tweens::LocalMoveX(T(), 1.0f, 10.0f).OnKill(Note("target kill"));
    Tweens::LocalMoveY(T(), 1.0f, 10.0f).OnKill([] { Tweens::KillAll(); });  // kills inside kills
    Step(5);
    EXPECT_EQ(updates, 3);
    EXPECT_FALSE(self.IsActive());
    EXPECT_FALSE(killer.IsActive());
    EXPECT_FALSE(victim.IsActive());
    EXPECT_EQ(Count("victim complete"), 0);
    // Both the kill by target and KillAll cover this tween, yet its callback runs once.
    EXPECT_EQ(Count("target kill"), 1);
    EXPECT_FALSE(born.IsActive());  // KillAll from the target's OnKill took the newborn too
    Step(10);
    EXPECT_EQ(Count("born complete"), 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, GroupsByTargetAndId) {
    Tweens::LocalMoveX(T(), 1.0f, 1.0f).SetId("itemShake7");
    Tweens::Scale(T(), 2.0f, 1.0f);
    // Has an id but not the transform as its target, so the calls by target leave it alone.
    Tweens::Value(0, 9, 1.0f, [](int) {}).SetId(42);
    EXPECT_TRUE(Tweens::IsTweening(T()));
    EXPECT_TRUE(Tweens::IsTweening(object_));
    EXPECT_TRUE(Tweens::IsTweening(42));
    // Number and text ids are distinct, even where they would print the same.
    EXPECT_FALSE(Tweens::IsTweening("42"));
    EXPECT_EQ(Tweens::Pause(T()), 2);
    EXPECT_TRUE(Tweens::IsTweening(T()));
    // With true, the query counts only tweens that are playing, and both are paused.
    EXPECT_FALSE(Tweens::IsTweening(T(), true));
    Step(10);
    EXPECT_EQ(T().LocalPosition().x, 0.0f);
    // A std::string finds the id that was set from a literal, so ids match by their text.
    EXPECT_EQ(Tweens::Play(std::string("itemShake7")), 1);
    // Completes the scale too, although it is still paused.
    EXPECT_EQ(Tweens::Complete(T()), 2);
    EXPECT_EQ(T().LocalPosition().x, 1.0f);
    EXPECT_EQ(T().LocalScale(), (Vector3{2.0f, 2.0f, 2.0f}));
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    EXPECT_EQ(Tweens::Kill(42, true), 1);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, GroupActionsVisitTheTweensAliveWhenTheyBegin) {
    // The first tween's OnKill makes a new tween of the target and kills the third: the newborn lives on,
    // the third dies once and is not counted again.
    Tween born;
    Tween third;
    Tweens::LocalMoveX(T(), 1.0f, 1.0f).OnKill([&] {
        born = Tweens::LocalMoveY(T(), 1.0f, 1.0f);
        third.Kill();
    });
    Tween second = Tweens::Scale(T(), 2.0f, 1.0f).OnKill(Note("second kill"));
    third = Tweens::LocalMoveZ(T(), 1.0f, 1.0f).OnKill(Note("third kill"));
    EXPECT_EQ(Tweens::Kill(T()), 2);
    EXPECT_TRUE(born.IsActive());
    EXPECT_FALSE(second.IsActive());
    EXPECT_FALSE(third.IsActive());
    EXPECT_EQ(Count("second kill"), 1);
    EXPECT_EQ(Count("third kill"), 1);
    EXPECT_TRUE(Tweens::IsTweening(T()));

    // A tween made by a completion callback is not completed by the same call.
    Tween next;
    born.OnComplete([&] { next = Tweens::LocalMoveX(T(), 5.0f, 1.0f); });
    EXPECT_EQ(Tweens::Complete(T()), 1);
    EXPECT_FLOAT_EQ(T().LocalPosition().y, 1.0f);
    EXPECT_TRUE(next.IsActive());
    EXPECT_FLOAT_EQ(T().LocalPosition().x, 0.0f);
    EXPECT_TRUE(Tweens::IsTweening(T()));
    EXPECT_EQ(Tweens::Kill(T()), 1);
    EXPECT_FALSE(Tweens::IsTweening(T()));
}

TEST_F(TweenTest, QueriesPauseGotoAndElapsedFraction) {
    int secondsLeft = -1;
    Tween t = Tweens::Value(0.0f, 1.0f, 16.0f, [](float) {}).SetEase(Ease::Linear);
    // The cast cuts off the fraction: after 3 s the elapsed share is 3/16, and 16 - 3 = 13.
    t.OnUpdate([&](Tween self) { secondsLeft = static_cast<int>(16.0f - 16.0f * self.ElapsedFraction()); });
    E().StepFrames(12, 0.25);  // the scaled delta is capped at 1/3 s, so 0.25 passes whole
    EXPECT_EQ(secondsLeft, 13);
    EXPECT_NEAR(t.Elapsed(), 3.0f, 1e-5f);
    EXPECT_FLOAT_EQ(t.Duration(), 16.0f);
    EXPECT_TRUE(t.IsPlaying());
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Step(10);
    EXPECT_NEAR(t.Elapsed(), 3.0f, 1e-5f);
    // Goto runs OnUpdate at once, even while paused, so 16 - 12 = 4 shows without a frame.
    t.Goto(12.0f);
    EXPECT_EQ(secondsLeft, 4);
    EXPECT_FALSE(t.IsPlaying());
    t.Play();
    // 5 s, more than the 4 s left.
    E().StepFrames(20, 0.25);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(secondsLeft, 0);

    Tween looping = Tweens::Value(0.0f, 1.0f, 1.0f, [](float) {}).SetLoops(4).SetDelay(0.5f);
    E().StepFrames(10, 0.25);  // 0.5 delay + 2 loops
    EXPECT_FLOAT_EQ(looping.ElapsedDelay(), 0.5f);
    EXPECT_EQ(looping.CompletedLoops(), 2);
    // Two of four loops are done, so the fraction over all loops is 0.5; with false it covers the
    // current loop alone, which has just begun.
    EXPECT_NEAR(looping.ElapsedFraction(), 0.5f, 1e-5f);
    EXPECT_NEAR(looping.ElapsedFraction(false), 0.0f, 1e-5f);
    EXPECT_EQ(looping.Loops(), 4);
}

TEST_F(TweenTest, HandlesStaySafeAfterTheTweenIsGone) {
    Tween first = Tweens::Value(0.0f, 1.0f, 0.02f, [](float) {});
    Step(2);
    EXPECT_FALSE(first.IsActive());
    Tween second = Tweens::Value(0.0f, 1.0f, 1.0f, [](float) {});  // may take the freed slot
    EXPECT_NE(first, second);
    EXPECT_FALSE(first.IsActive());
    EXPECT_TRUE(second.IsActive());
    // A stale handle must not reach a newer tween, even one that may sit in the same slot.
    first.Kill();
    EXPECT_TRUE(second.IsActive());
    EXPECT_FALSE(Tween{}.IsActive());

    // The reset drops the running tween, and its handle must stay dead after a new tween is made.
    ResetEngine();
    EXPECT_FALSE(second.IsActive());
    EXPECT_EQ(second.Elapsed(), 0.0f);
    Tween third = Tweens::Value(0.0f, 1.0f, 1.0f, [](float) {});
    EXPECT_TRUE(third.IsActive());
    EXPECT_FALSE(second.IsActive());
}

TEST_F(TweenTest, CallbackExceptionsAreLoggedAndTheTweenGoesOn) {
    // Must exist before the callback throws, to catch the entry.
    LogCapture log;
    int completes = 0;
    Tweens::Value(0.0f, 1.0f, 0.1f, [](float) {
    }).OnUpdate([] {
          throw std::runtime_error("boom");
      }).OnComplete([&] { ++completes; });
    // The callback throws on each update, and the tween still runs its 0.1 s and completes.
    Step(10);
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Exception, "boom"));
}

TEST_F(TweenTest, ValueTypes) {
    int number = 0;
    Color color;
    Vector2 point;
    Tweens::Value(0, 10, 1.0f, [&](int v) { number = v; }).SetEase(Ease::Linear);
    Tweens::Value(Color::White(), Color::Red().WithAlpha(0.0f), 1.0f, [&](Color c) {
        color = c;
    }).SetEase(Ease::Linear);
    Tweens::Value(Vector2{0, 0}, Vector2{2, 4}, 1.0f, [&](Vector2 p) { point = p; }).SetEase(Ease::Linear);
    // The int stands at 2.6 and arrives as 3, rounded and not cut off. White to red with alpha 0
    // keeps the red channel at 1 and takes the others to 1 - 0.26 = 0.74. The point is 0.26 of (2,
    // 4).
    Step(13);  // 0.26 s
    EXPECT_EQ(number, 3);
    EXPECT_TRUE(Approx(color, Color{1.0f, 0.74f, 0.74f, 0.74f}, 1e-4f));
    EXPECT_TRUE(Approx(point, Vector2{0.52f, 1.04f}, 1e-4f));
}

}  // namespace
}  // namespace engine::test
