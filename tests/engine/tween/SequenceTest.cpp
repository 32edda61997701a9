// Sequences: layout of items, big frame deltas over several items, loops of whole timelines, nesting,
// kills from inside and by target.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tests/engine/tween/TweenFixture.h"

namespace engine::test {
namespace {

using SequenceTest = TweenTest;

TEST_F(SequenceTest, AnyFrameStepAppliesEverySkippedItemInTimeOrder) {
    // At 0.1 s three things meet: "a" ends, cb1 fires and "b" starts, in the order they were
    // appended. "c" ends at 0.15, before "b" at 0.2, although it was inserted later.
    const std::vector<std::string> expected{"a", "cb1", "b start", "c", "b", "cb2", "d", "complete"};
    // The steps run from many frames per item (0.01) to one frame that covers the whole 0.6 s
    // timeline (5.0). The events and the end state must not depend on the step.
    for (const double step : {0.01, 0.07, 0.45, 0.6, 5.0}) {
        // The tweens start from the current values, so position and scale go back to their
        // defaults before each run.
        T().SetLocalPosition({});
        T().SetLocalScale(Vector3::One());
        events_.clear();
        // a [0, 0.1] x, c [0.05, 0.15] scale, cb1 at 0.1, b [0.1, 0.2] y, gap, cb2 at 0.3, d [0.3, 0.6] z.
        Tweens::NewSequence()
            .Append(Tweens::LocalMoveX(T(), 1.0f, 0.1f).OnComplete(Note("a")))
            .AppendCallback(Note("cb1"))
            .Append(Tweens::LocalMoveY(T(), 2.0f, 0.1f).OnStart(Note("b start")).OnComplete(Note("b")))
            .Insert(0.05f, Tweens::Scale(T(), 3.0f, 0.1f).OnComplete(Note("c")))
            .AppendInterval(0.1f)
            .AppendCallback(Note("cb2"))
            .Append(Tweens::LocalMoveZ(T(), 4.0f, 0.3f).OnComplete(Note("d")))
            .SetIgnoreTimeScale()
            .OnComplete(Note("complete"));
        // A single frame of 0.45 s ends half way through "d" (0.3 to 0.6), with six events behind
        // it. OutQuad at one half is 0.75, so z is 0.75 of 4, or 3.
        if (step == 0.45) {
            E().Step(step);
            EXPECT_EQ(events_, (std::vector<std::string>(expected.begin(), expected.begin() + 6)));
            EXPECT_EQ(T().LocalPosition().x, 1.0f);
            EXPECT_EQ(T().LocalPosition().y, 2.0f);
            EXPECT_EQ(T().LocalScale(), (Vector3{3.0f, 3.0f, 3.0f}));
            EXPECT_NEAR(T().LocalPosition().z, 3.0f, 1e-4f);  // OutQuad at half of d
        }
        // The limit of 100 frames makes a sequence that never completes fail the test instead of
        // hanging it; the smallest step needs about 60.
        for (int i = 0; i < 100 && Count("complete") == 0; ++i) E().Step(step);
        EXPECT_EQ(events_, expected) << "step " << step;
        EXPECT_EQ(T().LocalPosition(), (Vector3{1.0f, 2.0f, 4.0f})) << "step " << step;
        EXPECT_EQ(Tweens::ActiveCount(), 0);
    }
}

// The x move takes 0 to 0.2 and the joined y move starts with it. Prepending the z move (0.1) and
// then a gap (0.05) shifts both to 0.15, with z at 0.05. The x move then ends at 0.35, and the
// appended gap brings the length to 0.45. The callback inserted at 0.3 falls inside that and adds
// nothing.
TEST_F(SequenceTest, JoinInsertPrependAndIntervalsPlaceItems) {
    float startA = -1.0f;
    float startB = -1.0f;
    float startC = -1.0f;
    float callbackAt = -1.0f;
    // Declared before it is filled, because the callbacks capture it by reference to read its
    // elapsed time.
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::LocalMoveX(T(), 1.0f, 0.2f).OnStart([&] { startA = seq.Elapsed(); }))
        .Join(Tweens::LocalMoveY(T(), 1.0f, 0.1f).OnStart([&] { startB = seq.Elapsed(); }))
        .Prepend(Tweens::LocalMoveZ(T(), 1.0f, 0.1f).OnStart([&] { startC = seq.Elapsed(); }))
        .PrependInterval(0.05f)
        .AppendInterval(0.1f)
        .InsertCallback(0.3f, [&] { callbackAt = seq.Elapsed(); });
    EXPECT_NEAR(seq.Duration(), 0.45f, 1e-6f);
    E().StepFrames(50, 0.01);
    // A start is seen on the frame that reaches it, so the tolerance is just over one 0.01 s
    // frame. A callback that never ran would leave -1 and fail.
    EXPECT_NEAR(startC, 0.05f, 0.0101f);
    EXPECT_NEAR(startA, 0.15f, 0.0101f);
    EXPECT_NEAR(startB, 0.15f, 0.0101f);
    EXPECT_NEAR(callbackAt, 0.3f, 0.0101f);
    // The 50 frames cover 0.5 s, past the end at 0.45, and a completed sequence is removed unless
    // auto-kill is turned off.
    EXPECT_FALSE(seq.IsActive());
}

TEST_F(SequenceTest, LoopsRestartOrYoyoTheWholeTimeline) {
    struct Case {
        LoopType type;
        int loops;
        float endX;
        int atStart;  // callback at 0
        int atEnd;    // callback at the end
    };
    // Restart passes both callbacks on every loop. Yoyo passes the timeline's ends as it turns:
    // with two loops, "start" fires at the beginning and on the return to 0, and "end" once at the
    // turn. A third loop reaches the end again, giving two of each and x at 2.
    for (const Case c : {Case{LoopType::Restart, 3, 2.0f, 3, 3}, Case{LoopType::Yoyo, 2, 0.0f, 2, 1},
                         Case{LoopType::Yoyo, 3, 2.0f, 2, 2}}) {
        T().SetLocalPosition({});
        events_.clear();
        float midSecondLoop = -1.0f;
        Tweens::NewSequence()
            .AppendCallback(Note("start"))
            .Append(Tweens::LocalMoveX(T(), 1.0f, 0.1f).SetEase(Ease::Linear))
            .Append(Tweens::LocalMoveX(T(), 2.0f, 0.1f).SetEase(Ease::Linear))
            .AppendCallback(Note("end"))
            .SetLoops(c.loops, c.type)
            .OnUpdate([&](Tween s) {
                // Takes only the first frame that is clearly inside the second loop; a frame
                // landing on the loop boundary has an elapsed time near 0 and is passed over.
                // Elapsed(false) counts within the current loop.
                if (midSecondLoop < 0.0f && s.CompletedLoops() == 1 && s.Elapsed(false) > 0.01f)
                    midSecondLoop = T().LocalPosition().x;
            });
        // 35 frames of 0.02 s make 0.7 s, enough for the longest case of three 0.2 s loops.
        Step(3 * 10 + 5);
        EXPECT_EQ(T().LocalPosition().x, c.endX);
        EXPECT_EQ(Count("start"), c.atStart) << static_cast<int>(c.type) << " x" << c.loops;
        EXPECT_EQ(Count("end"), c.atEnd) << static_cast<int>(c.type) << " x" << c.loops;
        // One frame (0.02 s) into the second loop: restart begins again from 0, yoyo comes back from 2.
        EXPECT_NEAR(midSecondLoop, c.type == LoopType::Restart ? 0.2f : 1.8f, 1e-4f);
    }
}

TEST_F(SequenceTest, NestedLoopingSequenceInsideAnEndlessOne) {
    int innerSteps = 0;
    Sequence inner = Tweens::NewSequence()
                         .Append(Tweens::LocalMoveX(T(), 1.0f, 0.1f))
                         .Append(Tweens::LocalMoveX(T(), 0.0f, 0.1f))
                         .SetLoops(3)
                         .OnStepComplete([&] { ++innerSteps; });
    // The inner sequence takes 3 x 0.2 s and the gap 0.4 s, so one outer loop is 1 s. From here
    // the outer sequence drives the inner one.
    Sequence outer = Tweens::NewSequence().Append(inner).AppendInterval(0.4f).SetLoops(-1).SetId("hint");
    EXPECT_NEAR(outer.Duration(false), 1.0f, 1e-6f);
    E().StepFrames(49, 0.05);  // 2.45 s: two outer loops, then 0.45 s into the third
    EXPECT_EQ(outer.CompletedLoops(), 2);
    // Two full outer loops give six inner steps. At 0.45 s into the third, the inner loops ending
    // at 0.2 and 0.4 add two more.
    EXPECT_EQ(innerSteps, 2 * 3 + 2);
    EXPECT_NEAR(T().LocalPosition().x, 0.75f, 1e-4f);  // OutQuad half way through the first move
    // The inner sequence has run to its end twice by now, but it stays alive because the outer one
    // plays it again on each loop.
    EXPECT_TRUE(inner.IsActive());
    Tweens::Kill("hint");
    EXPECT_FALSE(outer.IsActive());
    EXPECT_FALSE(inner.IsActive());  // nested tweens die with their sequence
    // Killing neither completes nor rewinds: x stays where the last frame left it.
    Step(10);
    EXPECT_NEAR(T().LocalPosition().x, 0.75f, 1e-4f);
}

TEST_F(SequenceTest, RestartAndGotoReplayAKeptSequence) {
    // Without auto-kill the sequence outlives its completion, which the Goto and Restart below
    // rely on.
    Sequence seq =
        Tweens::NewSequence()
            .AppendCallback(Note("at 0"))
            .Append(Tweens::LocalMoveX(T(), 2.0f, 0.2f).SetEase(Ease::Linear).OnStart(Note("move start")))
            .AppendCallback(Note("at end"))
            .SetAutoKill(false)
            .OnComplete(Note("complete"));
    Step(15);
    EXPECT_TRUE(seq.IsComplete());
    EXPECT_EQ(events_, (std::vector<std::string>{"at 0", "move start", "at end", "complete"}));

    // Half of a linear 0.2 s move to 2 puts x at 1. Going back over "at end" adds no event, so the
    // count stays at 4.
    seq.Goto(0.1f);  // backward: the state at 0.1, paused, nothing fired
    EXPECT_NEAR(T().LocalPosition().x, 1.0f, 1e-5f);
    EXPECT_FALSE(seq.IsPlaying());
    EXPECT_EQ(events_.size(), 4u);

    seq.Restart();  // back to the start values; the items at 0 run again on the next update
    EXPECT_EQ(T().LocalPosition().x, 0.0f);
    Step(15);
    // The second run adds "at 0", "at end" and "complete" but no second "move start": a tween's
    // OnStart does not fire again on a restart.
    EXPECT_EQ(events_, (std::vector<std::string>{"at 0", "move start", "at end", "complete", "at 0", "at end",
                                                 "complete"}));
    EXPECT_EQ(T().LocalPosition().x, 2.0f);
    // Completing does not remove this sequence, so it is ended by hand.
    seq.Kill();
}

TEST_F(SequenceTest, KillFromAnItemCallbackStopsTheRest) {
    Sequence seq = Tweens::NewSequence();
    seq.Append(Tweens::LocalMoveX(T(), 1.0f, 0.1f).OnComplete(Note("first")))
        .AppendCallback([&] { seq.Kill(); })
        .Append(Tweens::LocalMoveY(T(), 1.0f, 0.1f).OnStart(Note("second start")))
        .OnComplete(Note("complete"))
        .OnKill(Note("kill"));
    // One frame spans the whole 0.2 s timeline, so the kill happens while the frame is still
    // working through the items. The second move must not start even though its time is already
    // covered, and OnKill runs but OnComplete does not.
    E().Step(0.3);
    EXPECT_EQ(events_, (std::vector<std::string>{"first", "kill"}));
    EXPECT_EQ(T().LocalPosition().y, 0.0f);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(SequenceTest, TakesTheTargetOfItsFirstTweenForKillsAndDeath) {
    Ref<SceneObject> item = SceneObject::Create("Item");
    Transform& t = item->GetTransform();
    Sequence flight = Tweens::NewSequence()
                          .Append(Tweens::Scale(t, 1.25f, 0.2f).SetEase(Ease::OutBack))
                          .Append(Tweens::Scale(t, 1.0f, 0.2f).SetEase(Ease::Linear))
                          .Append(Tweens::Move(t, Vector3{5, 0, 0}, 0.3f).SetEase(Ease::InOutSine))
                          .OnKill(Note("kill"));
    // No target was set by hand: the sequence took the object of its first tween, which is how the
    // kill by transform below finds it.
    EXPECT_TRUE(flight.Target() == TweenTarget(item));
    Step(5);
    // The kill counts the sequence as one, not the three tweens inside it.
    EXPECT_EQ(Tweens::Kill(t), 1);
    EXPECT_FALSE(flight.IsActive());
    EXPECT_EQ(Count("kill"), 1);

    // A sequence whose target dies ends without any callback.
    events_.clear();
    Sequence blink = Tweens::NewSequence()
                         .Append(Tweens::Scale(t, 2.0f, 0.1f))
                         .Append(Tweens::Scale(t, 1.0f, 0.1f))
                         .OnComplete(Note("complete"))
                         .OnKill(Note("kill"));
    Step(2);
    // The object dies 0.04 s into a 0.2 s sequence. The 20 frames after that would have completed
    // it, so the empty event list shows that neither OnComplete nor OnKill ran.
    DestroyImmediate(item);
    Step(20);
    EXPECT_FALSE(blink.IsActive());
    EXPECT_TRUE(events_.empty());
}

// A sequence that ends (completed or killed) frees every tween it holds, nested sequences' too: what their
// callbacks hold is let go.
TEST_F(SequenceTest, AnEndedSequenceFreesTheTweensItHolds) {
    for (const bool kill : {false, true}) {
        SCOPED_TRACE(kill ? "killed" : "completed");
        const auto held = std::make_shared<int>(0);
        Sequence inner = Tweens::NewSequence()
                             .Append(Tweens::LocalMoveX(T(), 1.0f, 0.1f).OnComplete([held] {}))
                             .Append(Tweens::LocalMoveZ(T(), 1.0f, 0.1f).OnStart([held] {}));
        Sequence outer = Tweens::NewSequence()
                             .Append(Tweens::LocalMoveY(T(), 1.0f, 0.1f).OnComplete([held] {}))
                             .Append(inner)
                             .OnComplete([held] {});
        // The local pointer is one owner, and the four callbacks that captured it are the others:
        // two in the inner sequence and two in the outer.
        EXPECT_EQ(held.use_count(), 5);
        E().Step(0.05);
        // The kill comes half way through the first move, so the inner sequence has not begun; the
        // callbacks of tweens that never ran must be released as well.
        if (kill) outer.Kill();
        for (int i = 0; i < 10; ++i) E().Step(0.05);
        EXPECT_FALSE(outer.IsActive());
        // Only the local pointer is left. The handles "inner" and "outer" are still in scope here,
        // so holding a handle does not keep the callbacks alive.
        EXPECT_EQ(held.use_count(), 1);
    }
}

}  // namespace
}  // namespace engine::test
