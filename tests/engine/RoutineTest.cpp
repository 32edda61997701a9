// Routines: every wait kind's timing, stopping, nesting, and safety while running.
#include <functional>
#include <memory>
#include <stdexcept>

#include "engine/Routine.h"
#include "engine/Time.h"
#include "tests/engine/EngineFixture.h"

namespace engine::test {
namespace {

// Starts coroutines on a Host component, steps the engine frame by frame and records the frame and
// phase of each resume, so that timing can be compared exactly. StartRoutine runs a routine up to
// its first wait inside the call; later steps run while Step advances the frames. The fixture
// leaves the engine after frame 1, at 0.02 s, and the expected frame numbers count from there.
// Routines report through pointers to locals of the test, so one that is still waiting must not be
// resumed after those locals are gone.
struct Resume {
    int frame;
    FramePhase phase;
    friend bool operator==(const Resume&, const Resume&) = default;
};

// Lets the test framework print a readable value when a comparison fails; it has to live in the
// namespace of Resume to be found.
std::ostream& operator<<(std::ostream& os, const Resume& r) {
    return os << "{frame " << r.frame << ", phase " << static_cast<int>(r.phase) << "}";
}

Resume Now() {
    return {Time::FrameCount(), Engine::Instance().Phase()};
}

// Hosts routines; its StartRoutine is public for the tests.
struct Host : Component {
    using Component::StartRoutine;
};

// Sets *flag when destroyed: shows that a routine's frame (and its locals) went away.
struct Sentinel {
    // Not owned. The destructor writes through it, so the flag must outlive the routine's frame.
    bool* flag;
    ~Sentinel() { *flag = true; }
};

// Keeps waiting for `waitAsks` asks; counts the asks.
struct CountingWait : CustomWait {
    int waitAsks = 0;
    int asks = 0;
    // Counts the ask that ends the wait too: with waitAsks at 3 the first three asks return true,
    // the fourth returns false, and asks ends at 4.
    bool KeepWaiting() override { return asks++ < waitAsks; }
};

// Stateful wait on the unscaled clock whose end time is fixed at its first ask and which resets
// itself when over, so one object serves successive waits (the framework's unscaled-seconds wait).
struct UnscaledSecondsWait : CustomWait {
    explicit UnscaledSecondsWait(float s) : seconds(s) {}
    float seconds;
    // A negative value means that no wait is under way and the next ask starts one.
    double until = -1.0;
    bool KeepWaiting() override {
        if (until < 0.0) until = Time::UnscaledNowAsDouble() + seconds;
        // The tolerance absorbs rounding. 0.1f is slightly more than 0.1, so a wait begun at 0.02
        // s ends a few billionths after 0.12 s, and without the margin frame 6 would just miss it.
        if (Time::UnscaledNowAsDouble() + 1e-6 < until) return true;
        // Without this reset, a second wait on the same object would find its end time already
        // past and be over at its first ask.
        until = -1.0;
        return false;
    }
};

template <class W>
Routine AwaitOnce(W wait, std::vector<Resume>* out) {
    // The wait was passed by value, so it lives in the routine's frame and stays valid while
    // suspended, even when the caller passed a temporary.
    co_await wait;
    out->push_back(Now());
}

// Takes a pointer, unlike AwaitOnce, so that the test can read the count of asks on its own object
// afterwards. That object must outlive the routine.
Routine AwaitCustom(CountingWait* wait, std::vector<Resume>* out) {
    co_await *wait;
    out->push_back(Now());
}

// Has no end of its own, so it goes away by being stopped or with its host. The first tick is
// recorded inside the start call and one more at each resume.
Routine Forever(std::vector<int>* ticks, bool* frameDestroyed) {
    Sentinel sentinel{frameDestroyed};
    for (;;) {
        ticks->push_back(Time::FrameCount());
        co_yield nullptr;
    }
}

class RoutineTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        object_ = SceneObject::Create("host");
        host_ = object_->AddComponent<Host>();
        Step();  // frame 1 done: routines below start between frames 1 and 2
    }
    Ref<SceneObject> object_;
    Ref<Host> host_;
};

struct WaitCase {
    const char* name;
    float timeScale;
    // A function rather than a ready routine, because the routine needs the result vector of the
    // test that runs it.
    std::function<Routine(std::vector<Resume>*)> make;
    Resume expected;  // with 0.02 s frames, started after frame 1
};

class RoutineWaitTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesInTheDocumentedFrameAndPhase) {
    const WaitCase& c = GetParam();
    // Set before the start, so that the whole wait runs at this speed.
    Time::SetScale(c.timeScale);
    std::vector<Resume> resumes;
    (void)host_->StartRoutine(c.make(&resumes));
    EXPECT_TRUE(resumes.empty()) << "no wait resumes inside the start call";
    // The slowest case resumes in frame 11; twelve steps run up to frame 13 and would also reveal
    // a second resume.
    Step(12);
    ASSERT_EQ(resumes.size(), 1u);
    EXPECT_EQ(resumes[0], c.expected);
}

// At half speed a frame adds 0.01 s of scaled time, so 0.1 s takes ten frames and ends in frame
// 11. The real and unscaled waits still gain 0.02 s per frame at scale 0, hence five frames and
// frame 6. The end-of-frame and fixed-step waits resume in frame 2 like a plain yield, but in
// phases of their own.
INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineWaitTest,
    ::testing::Values(WaitCase{"NullYield",
                               1.0f,
                               [](auto* out) { return AwaitOnce(nullptr, out); },
                               {2, FramePhase::Routines}},
                      WaitCase{"NextFrame",
                               1.0f,
                               [](auto* out) { return AwaitOnce(NextFrame{}, out); },
                               {2, FramePhase::Routines}},
                      WaitCase{"ZeroSeconds",
                               1.0f,
                               [](auto* out) { return AwaitOnce(WaitSeconds{0.0f}, out); },
                               {2, FramePhase::Routines}},
                      // started at 0.02 s: 0.1 s later is 0.12 s, reached by frame 6
                      WaitCase{"ScaledSeconds",
                               1.0f,
                               [](auto* out) { return AwaitOnce(WaitSeconds{0.1f}, out); },
                               {6, FramePhase::Routines}},
                      WaitCase{"ScaledSecondsAtHalfSpeed",
                               0.5f,
                               [](auto* out) { return AwaitOnce(WaitSeconds{0.1f}, out); },
                               {11, FramePhase::Routines}},
                      WaitCase{"RealSeconds",
                               1.0f,
                               [](auto* out) { return AwaitOnce(WaitRealSeconds{0.1f}, out); },
                               {6, FramePhase::Routines}},
                      WaitCase{"RealSecondsWhileFrozen",
                               0.0f,
                               [](auto* out) { return AwaitOnce(WaitRealSeconds{0.1f}, out); },
                               {6, FramePhase::Routines}},
                      WaitCase{"EndOfFrame",
                               1.0f,
                               [](auto* out) { return AwaitOnce(WaitEndOfFrame{}, out); },
                               {2, FramePhase::EndOfFrame}},
                      WaitCase{"EndOfFixedStep",
                               1.0f,
                               [](auto* out) { return AwaitOnce(WaitEndOfFixedStep{}, out); },
                               {2, FramePhase::FixedStep}},
                      WaitCase{"UntilAlreadyTrue",
                               1.0f,
                               [](auto* out) { return AwaitOnce(WaitUntil([] { return true; }), out); },
                               {2, FramePhase::Routines}},
                      WaitCase{"UnscaledSecondsCustomWait",
                               0.0f,
                               [](auto* out) { return AwaitOnce(UnscaledSecondsWait(0.1f), out); },
                               {6, FramePhase::Routines}}),
    [](const auto& param) { return std::string(param.param.name); });

// The fixed-step wait is held up as well, since no fixed step completes while scaled time stands
// still. One frame at normal speed then adds 0.02 s, enough for the 0.01 s wait, and brings a
// fixed step for the other.
TEST_F(RoutineTest, ScaledWaitsNeverElapseWhileTheTimeScaleIsZero) {
    Time::SetScale(0.0f);
    std::vector<Resume> resumes;
    (void)host_->StartRoutine(AwaitOnce(WaitSeconds{0.01f}, &resumes));
    (void)host_->StartRoutine(AwaitOnce(WaitEndOfFixedStep{}, &resumes));
    Step(50);
    EXPECT_TRUE(resumes.empty());
    Time::SetScale(1.0f);
    Step();
    EXPECT_EQ(resumes.size(), 2u);
}

// With waitAsks at 3, the ask at the yield and those in frames 2 and 3 say wait; the one in frame
// 4 ends it, so four asks and a resume in frame 4. With 0 the wait is over at the yield, yet the
// routine still resumes in frame 2, without another ask.
struct AskCase {
    int waitAsks;
    int expectedFrame;
    int expectedAsks;
};

class CustomWaitTest : public RoutineTest, public ::testing::WithParamInterface<AskCase> {};

TEST_P(CustomWaitTest, IsAskedAtTheYieldThenOncePerFrame) {
    const AskCase& c = GetParam();
    CountingWait wait;
    wait.waitAsks = c.waitAsks;
    std::vector<Resume> resumes;
    (void)host_->StartRoutine(AwaitCustom(&wait, &resumes));
    EXPECT_EQ(wait.asks, 1) << "first ask at the yield";
    // Runs well past the resume, so the count below also shows that a finished wait is not asked
    // again.
    Step(10);
    ASSERT_EQ(resumes.size(), 1u);
    EXPECT_EQ(resumes[0].frame, c.expectedFrame);
    EXPECT_EQ(wait.asks, c.expectedAsks);
}

// An already-over wait resumes next frame without a second ask; otherwise one ask per frame.
INSTANTIATE_TEST_SUITE_P(Asks, CustomWaitTest,
                         ::testing::Values(AskCase{0, 2, 1}, AskCase{1, 2, 2}, AskCase{3, 4, 4}));

Routine Reuse(UnscaledSecondsWait* wait, std::vector<Resume>* out) {
    co_await *wait;
    out->push_back(Now());
    // Awaited in the same step that ended the first wait, so its first ask comes in that frame.
    co_await *wait;
    out->push_back(Now());
}

TEST_F(RoutineTest, AStatefulWaitIsReusableForSuccessiveWaits) {
    UnscaledSecondsWait wait(0.1f);
    std::vector<Resume> resumes;
    (void)host_->StartRoutine(Reuse(&wait, &resumes));
    Step(20);
    ASSERT_EQ(resumes.size(), 2u);
    EXPECT_EQ(resumes[0].frame, 6);
    // The first wait ends at 0.12 s in frame 6, and the second runs from there to 0.22 s, which is
    // frame 11.
    EXPECT_EQ(resumes[1].frame, 11) << "the second wait starts at its own first ask";
}

TEST_F(RoutineTest, OneSharedSecondsWaitServesRoutinesStartedAtDifferentTimes) {
    // Holds a duration, not an end time. Each routine awaits its own copy, and the 0.1 s counts
    // from that await, not from the moment this object was made.
    static const WaitSeconds kShared{0.1f};
    std::vector<Resume> first;
    std::vector<Resume> second;
    (void)host_->StartRoutine(AwaitOnce(kShared, &first));  // at 0.02 s
    Step(3);                                                // 0.08 s
    (void)host_->StartRoutine(AwaitOnce(kShared, &second));
    Step(10);
    ASSERT_EQ(first.size(), 1u);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_EQ(first[0].frame, 6);   // 0.12 s
    EXPECT_EQ(second[0].frame, 9);  // 0.18 s
}

Routine FirstStep(bool* ran, std::vector<Resume>* out) {
    *ran = true;
    out->push_back(Now());
    // Nothing here waits, so this statement is what makes the function a coroutine.
    co_return;
}

TEST_F(RoutineTest, TheFirstStepRunsInsideTheStartCall) {
    bool ran = false;
    std::vector<Resume> resumes;
    RoutineHandle h = host_->StartRoutine(FirstStep(&ran, &resumes), "once");
    EXPECT_TRUE(ran);
    EXPECT_FALSE(h.IsRunning()) << "ended in its first step";
    // A routine that has ended keeps a non-null handle; a null one means that the start was
    // refused, as on an inactive object.
    EXPECT_FALSE(h.IsNull());
}

struct StopCase {
    const char* name;
    // Receives every way to reach the routine; each case uses the one it needs.
    std::function<void(Ref<SceneObject>, Ref<Host>, RoutineHandle)> stop;
    bool keepsRunning;
};

class RoutineStopTest : public RoutineTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(RoutineStopTest, StoppedRoutinesNeverResumeAndTheirFramesAreDestroyed) {
    const StopCase& c = GetParam();
    std::vector<int> ticks;
    bool destroyed = false;
    RoutineHandle h = host_->StartRoutine(Forever(&ticks, &destroyed), "forever");
    Step();
    c.stop(object_, host_, h);
    Step(3);  // end-of-frame destroys take effect at the first of these frames' destroy point
    if (c.keepsRunning) {
        EXPECT_TRUE(h.IsRunning());
        // One tick in the start call, one in the step before the stop and three after it.
        EXPECT_EQ(ticks.size(), 5u);
        EXPECT_FALSE(destroyed);
    } else {
        EXPECT_FALSE(h.IsRunning());
        EXPECT_TRUE(destroyed);
        // Two ticks come before the stop. A destroy at the end of the frame lets frame 3 run its
        // routines first, which allows a third.
        EXPECT_LE(ticks.size(), 3u);
    }
    // Some cases destroy the host, so it is checked before use.
    if (host_.IsAlive()) host_->StopAllRoutines();  // the locals it points at die with this test
}

// Stopping by name affects matching names only. Deactivating the object, directly or through a
// parent, ends its routines, while disabling just the component leaves them running.
INSTANTIATE_TEST_SUITE_P(
    Stops, RoutineStopTest,
    ::testing::Values(
        StopCase{"ByHandle", [](auto, auto host, auto h) { host->StopRoutine(h); }, false},
        StopCase{"ByName", [](auto, auto host, auto) { host->StopRoutines("forever"); }, false},
        StopCase{"OtherName", [](auto, auto host, auto) { host->StopRoutines("other"); }, true},
        StopCase{"All", [](auto, auto host, auto) { host->StopAllRoutines(); }, false},
        StopCase{"DeactivateObject", [](auto o, auto, auto) { o->SetActive(false); }, false},
        StopCase{"DeactivateParent",
                 [](auto o, auto, auto) {
                     // The parent is attached after the routine has started, and the object's own
                     // active setting is not touched, so the stop has to come down from the
                     // parent.
                     Ref<SceneObject> parent = SceneObject::Create("parent");
                     o->GetTransform().SetParent(&parent->GetTransform());
                     parent->SetActive(false);
                 },
                 false},
        StopCase{"DestroyObjectEndOfFrame", [](auto o, auto, auto) { Destroy(o); }, false},
        StopCase{"DestroyObjectNow", [](auto o, auto, auto) { DestroyImmediate(o); }, false},
        StopCase{"DestroyComponent", [](auto, auto host, auto) { DestroyImmediate(host); }, false},
        StopCase{"DisableComponentOnly", [](auto, auto host, auto) { host->SetEnabled(false); }, true}),
    [](const auto& param) { return std::string(param.param.name); });

// The token is taken by value, so the routine's frame holds a share of it and the use count tells
// whether that frame still exists.
Routine Holding(std::shared_ptr<int> token) {
    for (;;) {
        ++*token;
        co_yield nullptr;
    }
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefusedWithAnError) {
    LogCapture log;
    object_->SetActive(false);
    auto token = std::make_shared<int>(0);
    RoutineHandle h = host_->StartRoutine(Holding(token), "late");
    EXPECT_TRUE(h.IsNull());
    EXPECT_EQ(token.use_count(), 1) << "the refused routine's frame (holding a copy) is destroyed";
    EXPECT_TRUE(log.ContainsSubstring(LogKind::Error, "Routine \"late\" not started"));
}

// Stops itself, then keeps running its current step until the next wait.
Routine StopSelf(Host* host, RoutineHandle* self, int* stepsAfterStop, bool* destroyed) {
    Sentinel sentinel{destroyed};
    // The first step runs inside StartRoutine, before the caller has stored the returned handle.
    // Waiting one frame makes *self valid for the stop below.
    co_yield nullptr;
    host->StopRoutine(*self);
    ++*stepsAfterStop;
    // The stop takes effect here: the frame is destroyed at this wait, which sets the sentinel's
    // flag.
    co_yield nullptr;
    ++*stepsAfterStop;  // never reached
}

TEST_F(RoutineTest, ARoutineThatStopsItselfEndsAtItsNextWait) {
    RoutineHandle self;
    int steps = 0;
    bool destroyed = false;
    self = host_->StartRoutine(StopSelf(host_.Get(), &self, &steps, &destroyed));
    Step(3);
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(destroyed);
    EXPECT_FALSE(self.IsRunning());
}

// Stops `victim` and starts a new routine while running.
Routine Meddler(Host* host, const RoutineHandle* victim, std::vector<Resume>* started) {
    // Waits a frame because the victim is started after this routine, so its handle is not yet set
    // during the first step.
    co_yield nullptr;
    host->StopRoutine(*victim);
    (void)host->StartRoutine(AwaitOnce(nullptr, started));
    co_yield nullptr;
}

TEST_F(RoutineTest, ARoutineMayStopAnotherAndStartANewOneWhileRunning) {
    RoutineHandle victim;
    std::vector<int> ticks;
    bool destroyed = false;
    std::vector<Resume> started;
    // The meddler began waiting first, so frame 2 resumes it before the victim.
    (void)host_->StartRoutine(Meddler(host_.Get(), &victim, &started));
    victim = host_->StartRoutine(Forever(&ticks, &destroyed));
    Step();
    // The single tick is from the start call in frame 1; the victim was due in frame 2, but the
    // meddler ran ahead of it.
    EXPECT_EQ(ticks, std::vector<int>{1}) << "stopped before its turn in the same pass";
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(started.empty()) << "the new routine waits for the next frame";
    Step();
    // The new routine reached its yield during frame 2, so its resume comes in frame 3 and not
    // later in the pass that started it.
    EXPECT_EQ(started, (std::vector<Resume>{{3, FramePhase::Routines}}));
}

// The number of frames is the number of waits: with 0 the loop is skipped and the routine ends in
// its first step.
Routine Child(int frames, std::vector<std::string>* journal, bool* destroyed) {
    Sentinel sentinel{destroyed};
    for (int i = 0; i < frames; ++i) {
        journal->push_back("child " + std::to_string(Time::FrameCount()));
        co_yield nullptr;
    }
    journal->push_back("child done " + std::to_string(Time::FrameCount()));
}

Routine Parent(std::vector<std::string>* journal, bool* childDestroyed) {
    journal->push_back("parent " + std::to_string(Time::FrameCount()));
    // The child's first step runs at once, within the parent's own step, and the parent stays
    // suspended until the child ends.
    co_await Child(2, journal, childDestroyed);
    journal->push_back("parent after " + std::to_string(Time::FrameCount()));
    co_await Child(0, journal, childDestroyed);  // ends without waiting: no frame lost
    journal->push_back("parent end " + std::to_string(Time::FrameCount()));
}

TEST_F(RoutineTest, ANestedRoutineRunsLikeACallAndItsCallerContinuesWhenItEnds) {
    std::vector<std::string> journal;
    bool destroyed = false;
    RoutineHandle h = host_->StartRoutine(Parent(&journal, &destroyed));
    Step(3);
    // The start call gives the first two entries in frame 1. Frame 2 resumes the child for its
    // second round; in frame 3 its loop ends, and the parent goes on in the same frame through the
    // child that does not wait.
    EXPECT_EQ(journal, (std::vector<std::string>{"parent 1", "child 1", "child 2", "child done 3",
                                                 "parent after 3", "child done 3", "parent end 3"}));
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, StoppingTheCallerStopsItsNestedRoutine) {
    std::vector<std::string> journal;
    bool childDestroyed = false;
    RoutineHandle h = host_->StartRoutine(Parent(&journal, &childDestroyed));
    Step();
    host_->StopRoutine(h);
    // Checked before another frame is stepped, so the nested frame must be destroyed within the
    // StopRoutine call itself.
    EXPECT_TRUE(childDestroyed);
    Step(3);
    EXPECT_EQ(journal.back(), "child 2");
}

Routine AwaitHandle(RoutineHandle other, std::vector<Resume>* out) {
    // Suspends until the routine behind the handle has ended; the handle is a copy, so the
    // caller's may go away.
    co_await other;
    out->push_back(Now());
}

TEST_F(RoutineTest, WaitingOnAnotherRoutinesHandleResumesInThePassThatSeesItEnded) {
    std::vector<Resume> ticks;
    // Started at 0.02 s, it is due at 0.07 s: frame 3 is at 0.06 s, too early, and frame 4 at 0.08
    // s. It also began waiting before the waiter, so it is resumed ahead of it.
    RoutineHandle slow = host_->StartRoutine(AwaitOnce(WaitSeconds{0.05f}, &ticks));  // ends in frame 4
    std::vector<Resume> waiter;
    (void)host_->StartRoutine(AwaitHandle(slow, &waiter));
    Step(6);
    ASSERT_EQ(waiter.size(), 1u);
    EXPECT_EQ(ticks[0].frame, 4);
    EXPECT_EQ(waiter[0].frame, 4) << "asked after the other ended in the same pass";
}

Routine Throws() {
    // Moves the throw out of the start call and into a later frame, so the test covers an
    // exception raised while the engine is stepping.
    co_yield nullptr;
    throw std::logic_error("bad step");
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLoggedWithItsName) {
    LogCapture log;
    RoutineHandle h = host_->StartRoutine(Throws(), "fragile");
    // Returns normally: the exception stays with the routine and is turned into a log entry.
    Step();
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(log.Contains(LogKind::Exception,
                             "Routine \"fragile\" ended by an exception: std::logic_error: bad step"))
        << log.Dump();
}

}  // namespace
}  // namespace engine::test
