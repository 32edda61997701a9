// The dispatcher: load-time set-up, the order of its frame work, delayed actions on both clocks, clocks
// across pause, the scene-load sweep, routines, functions and its wait objects.
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/App.h"
#include "engine/Component.h"
#include "engine/Object.h"
#include "engine/SceneObject.h"
#include "engine/Time.h"
#include "framework/rx/DisposableAction.h"
#include "framework/rx/NimboRx.h"
#include "framework/rx/ObserverAction.h"
#include "framework/rx/WaitForActionInvoke.h"
#include "framework/rx/WaitForButtonClick.h"
#include "framework/rx/WaitForSecondsUnscaledTime.h"
#include "runtime/Exceptions.h"
#include "runtime/MulticastCallback.h"
#include "tests/framework/RxFixture.h"

namespace Nimbo::RxSystem::test {
namespace {

using engine::LogKind;

class NimboRxTest : public RxTest {
protected:
    // Builds an action that adds text@frame to the journal. The frame is read when the action
    // runs, not when it is built, so comparing the journal checks both order and timing.
    Action Note(std::string text) {
        return [this, text] { journal_.push_back(text + "@" + std::to_string(engine::Time::FrameCount())); };
    }
    // The notes mark where in a frame the update stream fires in relation to queued and delayed
    // work.
    DisposablePtr NoteUpdates() {
        return NimboRx::onUpdate()->Subscribe(std::make_shared<ObserverAction<>>(Note("update")));
    }
};

class NimboRxBeforeStartTest : public NimboRxTest {
protected:
    // Leaves the start to the test, which can then queue work first and call StartDispatcher
    // itself.
    bool StartsDispatcher() const override { return false; }
};

// Notes its first update.
class FirstUpdate final : public engine::Component {
public:
    explicit FirstUpdate(std::vector<std::string>& journal) : journal_(journal) {}

protected:
    void OnUpdate() override {
        if (!noted_) journal_.push_back("component@" + std::to_string(engine::Time::FrameCount()));
        noted_ = true;
    }

private:
    std::vector<std::string>& journal_;
    bool noted_ = false;
};

TEST_F(NimboRxBeforeStartTest, WorkQueuedBeforeTheDispatcherRunsInItsFirstFrames) {
    // Until the dispatcher has started no thread counts as the main one, so the calls below queue
    // although the test's own thread makes them.
    EXPECT_FALSE(NimboRx::IsMainThread());
    NimboRx::RunAction(Note("posted1"));
    NimboRx::RunActionDelay(Note("delayed0"), 0.0f, true);  // not the main thread yet: queued
    NimboRx::RunAction(Note("posted2"));
    // The journal is a parameter and not a capture: a coroutine keeps its parameters in its frame,
    // while the temporary lambda is gone before the routine runs. The handle is null because
    // nothing has started yet, but the routine stays queued.
    EXPECT_TRUE(NimboRx::RunRoutine([](std::vector<std::string>& j) -> engine::Routine {
                    j.push_back("routine");
                    co_return;
                }(journal_))
                    .IsNull());
    EXPECT_TRUE(journal_.empty());

    StartDispatcher();
    EXPECT_TRUE(log_.Contains(LogKind::Log, "Auto Initialize NimboRx")) << log_.Dump();
    EXPECT_TRUE(NimboRx::IsMainThread());
    engine::Ref<engine::SceneObject> host = engine::SceneObject::Find("NimboRx");
    ASSERT_TRUE(host.IsAlive());
    auto updates = NoteUpdates();
    Frames(2);
    // Frame 1 runs the posted actions in posting order, then the routine, then the update stream.
    // The queued zero delay comes a frame later than the plain posts, yet still ahead of that
    // frame's update.
    EXPECT_EQ(journal_, (std::vector<std::string>{"posted1@1", "posted2@1", "routine", "update@1",
                                                  "delayed0@2", "update@2"}));

    // The object survives scene loads.
    engine::Scenes::Load("Other");
    EXPECT_TRUE(host.IsAlive());
}

TEST_F(NimboRxTest, RunActionOnTheMainThreadRunsAtOnceAlsoInsideItsOwnPasses) {
    NimboRx::RunAction(Note("now"));
    // The inner calls are made from within the pass that runs due actions. They still run on the
    // spot, so both notes carry frame 2 and not the frame after it.
    NimboRx::RunActionDelay(
        [this] {
            NimboRx::RunAction(Note("nested"));
            NimboRx::RunActionDelay(Note("nested0"), 0.0f, false);
        },
        0.25f, false);
    // The exception ends up in the log and does not reach the caller, so the lines after it still
    // run.
    NimboRx::RunAction([] { throw std::runtime_error("action failed"); });
    EXPECT_EQ(journal_, (std::vector<std::string>{"now@0"}));
    EXPECT_TRUE(log_.ContainsSubstring(LogKind::Exception, "action failed"));
    Frames(2);  // seen in frame 1 (t = 0.25, due 0.5), run in frame 2
    EXPECT_EQ(journal_, (std::vector<std::string>{"now@0", "nested@2", "nested0@2"}));
}

// A delayed action scheduled between frames: on which frame (of quarter-second frames) it runs.
struct DelayCase {
    const char* name;
    float delay;
    bool unscaled;
    float timeScale;
    int expectedFrame;  // 0: not within 12 frames
};

class DelayTest : public NimboRxTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayTest, DelayCountsFromTheFirstPassThatSeesIt) {
    const DelayCase& c = GetParam();
    // One frame at normal speed passes first, so scheduling happens at t = 0.25 and the pass of
    // frame 2 is the first to see the action, already under the case's time scale.
    Frames(1);
    engine::Time::SetScale(c.timeScale);
    // Stays 0 when the action does not run, which is what the frozen case expects.
    int ranAt = 0;
    NimboRx::RunActionDelay([&] { ranAt = engine::Time::FrameCount(); }, c.delay, c.unscaled);
    Frames(12);
    EXPECT_EQ(ranAt, c.expectedFrame);
}

// At half speed a frame adds 0.125 s of scaled time: frame 2 sees the action at 0.375, so it is
// due at 0.875, which frame 6 reaches. With scale 0 the scaled clock stands at 0.25 and the action
// stays waiting, while the unscaled one still ends at frame 4.
INSTANTIATE_TEST_SUITE_P(Clocks, DelayTest,
                         ::testing::Values(
                             // seen in frame 2 (t = 0.5), due at 1.0
                             DelayCase{"Unscaled", 0.5f, true, 1.0f, 4},
                             DelayCase{"Scaled", 0.5f, false, 1.0f, 4},
                             DelayCase{"ScaledAtHalfSpeed", 0.5f, false, 0.5f, 6},
                             DelayCase{"ScaledFrozen", 0.5f, false, 0.0f, 0},
                             DelayCase{"UnscaledWhileFrozen", 0.5f, true, 0.0f, 4},
                             DelayCase{"ZeroRunsAtOnce", 0.0f, false, 0.0f, 1}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(NimboRxTest, ZeroDelayOnTheMainThreadRunsAtOnceAndDueActionsRunInSchedulingOrder) {
    NimboRx::RunActionDelay(Note("zero"), 0.0f, false);
    EXPECT_EQ(journal_, (std::vector<std::string>{"zero@0"}));
    // Equal delays on two different clocks. Both are seen at 0.25 and due at 0.75 in frame 3, so
    // the order in which they then run can only come from the order of scheduling.
    NimboRx::RunActionDelayUnscaledTime(Note("first"), 0.5f);
    NimboRx::RunActionDelayScaledTime(Note("second"), 0.5f);
    NimboRx::RunAction(Note("posted"));
    auto updates = NoteUpdates();
    Frames(3);
    // In frame 3 the due actions come before the update stream of that frame.
    EXPECT_EQ(journal_, (std::vector<std::string>{"zero@0", "posted@0", "update@1", "update@2", "first@3",
                                                  "second@3", "update@3"}));
}

TEST_F(NimboRxTest, ClocksStandStillWhilePausedAndSkipTheFirstFrameAfterAResume) {
    std::vector<bool> pauses;
    auto h = NimboRx::onApplicationPause()->Subscribe(
        std::make_shared<ObserverAction<bool>>([&](const bool& p) { pauses.push_back(p); }));
    Frames(4);
    EXPECT_FLOAT_EQ(NimboRx::AppTime(), 1.0f);
    EXPECT_FLOAT_EQ(NimboRx::UnscaledAppTime(), 1.0f);
    // From here the clocks part: two frames add 0.125 s each to AppTime, giving 1.25, and 0.25 s
    // each to UnscaledAppTime, giving 1.5.
    engine::Time::SetScale(0.5f);
    Frames(2);
    EXPECT_FLOAT_EQ(NimboRx::AppTime(), 1.25f);
    EXPECT_FLOAT_EQ(NimboRx::UnscaledAppTime(), 1.5f);

    engine::App::Pause(true);
    // Without the skipped frame after the resume, these 30 s would land in the unscaled clock at
    // once.
    E().AdvanceRealTime(30.0);
    Frames(2);  // no frames run while paused
    engine::App::Pause(false);
    Frames(1);  // carries the whole gap: skipped
    EXPECT_FLOAT_EQ(NimboRx::UnscaledAppTime(), 1.5f);
    // The second frame after the resume counts again with its usual 0.25 s: 1.5 + 0.25 = 1.75.
    Frames(1);
    EXPECT_FLOAT_EQ(NimboRx::UnscaledAppTime(), 1.75f);
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));
}

TEST_F(NimboRxTest, QuitStreamIsEmittedWhenTheAppQuits) {
    int quits = 0;
    auto h = NimboRx::onApplicationQuit()->Subscribe(std::make_shared<ObserverAction<>>([&] { ++quits; }));
    // The stream fires inside this call; no frame runs before the count is read.
    engine::App::Quit();
    EXPECT_EQ(quits, 1);
}

TEST_F(NimboRxTest, SceneLoadDisposesTheRegistrationsOfDestroyedObjects) {
    engine::Ref<engine::SceneObject> doomed = engine::SceneObject::Create("Doomed");
    engine::Ref<engine::SceneObject> kept = engine::SceneObject::Create("Kept");
    // Keeps the object alive through the first load, so that its registration can be seen to
    // survive the sweep.
    kept->KeepAcrossLoads();
    int disposedDoomed = 0;
    int disposedKept = 0;
    auto forDoomed = std::make_shared<DisposableAction>([&] { ++disposedDoomed; });
    auto throwing = std::make_shared<DisposableAction>([] { throw std::runtime_error("dispose failed"); });
    auto forKept = std::make_shared<DisposableAction>([&] { ++disposedKept; });
    // Shares its object with forDoomed, so one sweep has to dispose both: the exception is logged
    // and must not keep forDoomed from its turn.
    NimboRx::DisposeWhenObjectDestroyed(throwing, doomed);
    NimboRx::DisposeWhenObjectDestroyed(forDoomed, doomed);
    NimboRx::DisposeWhenObjectDestroyed(forKept, kept);
    NimboRx::DisposeWhenObjectDestroyed(nullptr, doomed);  // ignored
    // A disposable can be registered once at a time, whatever the object: forKept already belongs
    // to kept, so tying it to doomed as well is refused.
    EXPECT_THROW(NimboRx::DisposeWhenObjectDestroyed(forKept, doomed), runtime::ArgumentException);

    // The destruction is complete after the next frame, but that alone disposes nothing; the sweep
    // belongs to the scene load.
    engine::Destroy(doomed);
    Frames(1);
    EXPECT_FALSE(doomed.IsAlive());
    EXPECT_EQ(disposedDoomed, 0);  // not before the next scene load

    engine::Scenes::Load("Other");
    EXPECT_EQ(disposedDoomed, 1);
    EXPECT_EQ(disposedKept, 0);
    EXPECT_TRUE(log_.ContainsSubstring(LogKind::Exception, "dispose failed"));
    // Swept entries are gone, also the one whose disposal threw; the kept object's record stays.
    NimboRx::DisposeWhenObjectDestroyed(forDoomed, kept);
    NimboRx::CancelDisposeWhenObjectDestroyed(forKept);
    // Null is accepted and changes nothing.
    NimboRx::CancelDisposeWhenObjectDestroyed(nullptr);
    engine::Destroy(kept);
    Frames(1);
    // This sweep meets forDoomed a second time, now through kept. Its action already ran in the
    // first sweep and does not repeat, so the count stays at 1.
    engine::Scenes::Load("Main");
    EXPECT_EQ(disposedDoomed, 1);  // spent DisposableAction
    EXPECT_EQ(disposedKept, 0);    // canceled
}

// Notes once when started and then once per frame until stopped. The name is taken by value
// because the routine outlives the call that made it; the journal is a reference and must outlive
// the routine.
engine::Routine Ticker(std::vector<std::string>& journal, std::string name) {
    for (;;) {
        journal.push_back(name + "@" + std::to_string(engine::Time::FrameCount()));
        co_await engine::NextFrame{};
    }
}

TEST_F(NimboRxTest, RoutinesOnTheDispatcherSurviveSceneLoadsUntilStopped) {
    // The routine runs up to its first wait inside this call, hence the entry t@0.
    engine::RoutineHandle ticker = NimboRx::RunRoutine(Ticker(journal_, "t"));
    ASSERT_TRUE(ticker.IsRunning());
    engine::Scenes::Load("Other");
    Frames(1);
    EXPECT_TRUE(ticker.IsRunning());
    NimboRx::StopRunRoutine(ticker);
    // An empty handle is accepted and stops nothing.
    NimboRx::StopRunRoutine({});
    // Would add t@2 if the routine were still running.
    Frames(1);
    EXPECT_EQ(journal_, (std::vector<std::string>{"t@0", "t@1"}));

    // The token delivers the handle of the started routine, not its end: on the main thread it has
    // a result at once, although this routine goes on without end.
    auto token = NimboRx::RunRoutineAsync(Ticker(journal_, "u"));
    ASSERT_TRUE(token->HasResulted());
    EXPECT_TRUE(token->Result().IsRunning());
}

TEST_F(NimboRxTest, RunFuncOnTheMainThreadFinishesAtOnceOrFaults) {
    auto ok = NimboRx::RunFunc([] { return 7; });
    ASSERT_TRUE(ok->HasResulted());
    EXPECT_EQ(ok->Result(), 7);

    // The return type is spelled out because a body that just throws would be deduced as void.
    auto failed = NimboRx::RunFunc([]() -> int { throw std::runtime_error("func failed"); });
    EXPECT_TRUE(failed->IsFaulted());
    EXPECT_TRUE(log_.ContainsSubstring(LogKind::Exception, "func failed"));
    // The exception goes two ways: it is logged when the function fails, and kept in the token, to
    // be thrown again when the result is read.
    EXPECT_THROW((void)failed->Result(), std::runtime_error);

    auto later = NimboRx::RunFuncDelay([] { return std::string("late"); }, 0.5f, true);
    EXPECT_FALSE(later->IsFinished());
    Frames(3);  // seen in frame 1 (t = 0.25), due at 0.75
    ASSERT_TRUE(later->HasResulted());
    EXPECT_EQ(later->Result(), "late");
    // With no delay the function runs inside the call, even on the scaled clock.
    EXPECT_TRUE(NimboRx::RunFuncDelay([] { return 1; }, 0.0f, false)->HasResulted());
}

// ---- wait objects ----

engine::Routine WaitTwice(WaitForSecondsUnscaledTime& wait, std::vector<int>& frames) {
    co_await wait;
    frames.push_back(engine::Time::FrameCount());
    // Awaits the same object again. It must measure a new half second here; holding on to the
    // first deadline would end this wait at once.
    co_await wait;
    frames.push_back(engine::Time::FrameCount());
}

TEST_F(NimboRxTest, UnscaledSecondsWaitCanBeReusedForSuccessiveWaits) {
    WaitForSecondsUnscaledTime wait(0.5f);
    std::vector<int> frames;
    engine::Time::SetScale(0.0f);                        // unscaled time goes on
    (void)NimboRx::RunRoutine(WaitTwice(wait, frames));  // first check at t = 0: ends at 0.5
    Frames(6);
    // The first wait ends at t = 0.5 in frame 2; the second counts from there to 1.0, which is
    // frame 4.
    EXPECT_EQ(frames, (std::vector<int>{2, 4}));
}

// Leaves endedAt untouched while the wait goes on, so 0 means not ended yet. The wait and the
// number are references and must outlive the routine.
engine::Routine WaitOn(engine::CustomWait& wait, int& endedAt) {
    co_await wait;
    endedAt = engine::Time::FrameCount();
}

TEST_F(NimboRxTest, ActionInvokeWaitEndsAfterTheCallbackVariableRuns) {
    runtime::MulticastCallback<void()> onDone;
    int before = 0;
    // Added before the wait is built, to show that the wait joins the callbacks already in the
    // variable and does not replace them.
    onDone += [&] { ++before; };
    WaitForActionInvoke wait(onDone);
    int endedAt = 0;
    (void)NimboRx::RunRoutine(WaitOn(wait, endedAt));
    Frames(2);
    EXPECT_EQ(endedAt, 0);
    (void)onDone.Invoke();
    // The invocation between frames lets the wait end; the routine goes on at the next frame,
    // which is frame 3.
    Frames(1);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(endedAt, 3);
}

TEST_F(NimboRxTest, ButtonClickWaitCountsClicksAndEndsWithTheButton) {
    auto button = std::make_shared<FakeButton>();
    WaitForButtonClick threeClicks(button, 3);
    int endedAt = 0;
    (void)NimboRx::RunRoutine(WaitOn(threeClicks, endedAt));
    // Both clicks fall between two frames and count separately, so the wait does not depend on
    // checking the button once per frame.
    button->Click();
    button->Click();
    Frames(1);
    EXPECT_EQ(endedAt, 0);
    button->Click();
    EXPECT_EQ(button->ListenerCount(), 0u);  // removed itself at the third click
    Frames(1);
    EXPECT_EQ(endedAt, 2);

    // Given no count and never clicked here, so that nothing but the button's end can finish it.
    WaitForButtonClick untilGone(button);
    int goneAt = 0;
    (void)NimboRx::RunRoutine(WaitOn(untilGone, goneAt));
    Frames(1);
    // The wait was still open in frame 3; frame 4 finds the button gone and the routine goes on.
    button->Destroy();
    Frames(1);
    EXPECT_EQ(goneAt, 4);

    // The error is logged on construction. The wait then counts as over, so a routine awaiting it
    // would not hang on a button that does not exist.
    WaitForButtonClick none(nullptr);
    EXPECT_TRUE(log_.Contains(LogKind::Error, "Button to wait is null!"));
    EXPECT_FALSE(none.KeepWaiting());
}

}  // namespace
}  // namespace Nimbo::RxSystem::test
