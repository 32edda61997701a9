// Worker threads feeding the toolkit: emissions and posts from other threads are delivered on the main
// thread in order; tokens finished off the main thread post their callbacks; concurrent finishes leave one
// outcome; concurrent emissions on a subject never nest. Workers are joined (or signal an event with a
// generous timeout) before the main thread steps the frame that serves their work.
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "framework/rx/CustomAwaiterWaitToken.h"
#include "framework/rx/NimboRx.h"
#include "framework/rx/ObserverAction.h"
#include "framework/rx/Subject.h"
#include "framework/rx/VariableRx.h"
#include "framework/rx/WaitToken.h"
#include "runtime/ManualResetEvent.h"
#include "tests/framework/RxFixture.h"

namespace Nimbo::RxSystem::test {
namespace {

using engine::LogKind;
// An upper bound for waits, not a delay: a wait returns as soon as it is signalled, so the full
// time is spent only when something has failed.
constexpr auto kGenerous = std::chrono::seconds(30);

// Joining inside OnWorker means the work has ended, and its writes are visible, when the call
// returns. What the worker posted still waits for the next frame, which lets the tests look at the
// state between the two.
class RxThreadTest : public RxTest {
protected:
    // Runs `work` on a new thread and waits for it to end.
    template <class F>
    static void OnWorker(F&& work) {
        std::thread worker(std::forward<F>(work));
        worker.join();
    }
};

// The handler touches plain locals without a lock, which holds only because delivery happens on
// the main thread while it steps the frame.
TEST_F(RxThreadTest, EmissionFromAWorkerIsDeliveredOnTheMainThreadWithItsValue) {
    auto subject = std::make_shared<Subject<std::string>>();
    std::vector<std::string> seen;
    bool onMain = true;
    auto h = subject->Subscribe(std::make_shared<ObserverAction<std::string>>([&](const std::string& v) {
        seen.push_back(v);
        onMain = onMain && NimboRx::IsMainThread();
    }));
    OnWorker([&] {
        std::string value = "first";
        subject->Emit(value);
        value = "changed";  // the request captured its value
        subject->Emit("second");
    });
    // Both emissions have returned on the worker, yet nothing has arrived: they are queued until
    // the frame.
    EXPECT_TRUE(seen.empty());
    Frames(1);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
    EXPECT_TRUE(onMain);

    // Disposed, or gone, before the posted delivery runs: nothing is delivered.
    auto dropped = std::make_shared<Subject<std::string>>();
    auto h2 = dropped->Subscribe(std::make_shared<ObserverAction<std::string>>(
        [&](const std::string& v) { seen.push_back("dropped " + v); }));
    OnWorker([&] {
        subject->Emit("late");
        dropped->Emit("late");
    });
    // Both subjects were alive when the worker emitted, so the deliveries are already queued.
    // Disposing one and releasing the other now shows that the state is checked when the delivery
    // runs, not when it is posted.
    subject->Dispose();
    dropped.reset();
    Frames(1);
    EXPECT_EQ(seen.size(), 2u);
}

// From a worker, changes to the subscriber list are queued and applied in the next frame, so an
// emission from the main thread in between still sees the old list.
TEST_F(RxThreadTest, SubscribingAndDisposingFromAWorkerTakeEffectOnTheMainThreadNextFrame) {
    auto subject = std::make_shared<Subject<int>>();
    std::vector<std::string> seen;
    auto stays = subject->Subscribe(
        std::make_shared<ObserverAction<int>>([&](const int& v) { seen.push_back("stays" + std::to_string(v)); }));
    auto leaves = std::make_shared<ObserverAction<int>>([&](const int& v) { seen.push_back("leaves" + std::to_string(v)); });
    auto leavesHandle = subject->Subscribe(leaves);
    // Written by the worker and read here only after the join, so it needs no lock.
    DisposablePtr joins;
    OnWorker([&] {
        joins = subject->Subscribe(std::make_shared<ObserverAction<int>>(
            [&](const int& v) { seen.push_back("joins" + std::to_string(v)); }));
        // Removal goes by the observer object itself, not by the handle that Subscribe returned.
        subject->UnSubscribe(leaves);
    });
    ASSERT_NE(joins, nullptr) << "the handle comes at once";
    subject->Emit(1);  // before the posted pass: as it was
    Frames(1);
    subject->Emit(2);
    // "joins" missed 1 because its subscription was still queued, and "leaves" still got 1 because
    // its removal was; the frame then applied both before 2.
    EXPECT_EQ(seen, (std::vector<std::string>{"stays1", "leaves1", "stays2", "joins2"}));

    OnWorker([&] {
        joins->Dispose();
        subject->Dispose();
    });
    subject->Emit(3);  // before the posted pass: as it was
    Frames(1);
    subject->Emit(4);
    EXPECT_EQ(seen, (std::vector<std::string>{"stays1", "leaves1", "stays2", "joins2", "stays3", "joins3"}));
    // Emitting 4 on the disposed subject logs an error and reaches no one; it does not throw.
    EXPECT_TRUE(log_.ContainsSubstring(LogKind::Error, "Cannot Emit because disposed")) << log_.Dump();
}

TEST_F(RxThreadTest, PostedActionsRunNextFrameInOrderBeforeDelayedOnesAndTheFrameStream) {
    std::vector<std::string> order;
    NimboRx::RunActionDelay([&] { order.push_back("delayed"); }, 0.0f, false);  // main: at once
    Frames(1);
    // Drops what the warm-up recorded, so the final list holds only what follows.
    order.clear();
    NimboRx::RunActionDelay([&] { order.push_back("delayed"); }, 0.25f, true);
    Frames(1);  // seen: due at the next frame
    // Subscribed after the previous frame has run, so the stream adds exactly one entry, from the
    // frame under test.
    auto updates = NimboRx::onUpdate()->Subscribe(
        std::make_shared<ObserverAction<>>([&] { order.push_back("update"); }));
    // The delayed action is already due in the coming frame, so all three kinds of work compete in
    // it: posted actions go first, then the delayed one, then the update stream.
    OnWorker([&] {
        for (int i = 1; i <= 3; ++i)
            NimboRx::RunAction([&order, i] { order.push_back("p" + std::to_string(i)); });
    });
    Frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"p1", "p2", "p3", "delayed", "update"}));
}

// The order is promised within each posting thread, not between threads, so every thread gets its
// own list. The lists need no lock because all the actions run one after another on the main
// thread.
TEST_F(RxThreadTest, ActionsPostedFromManyThreadsAllRunOnTheMainThreadInEachThreadsOrder) {
    constexpr int kThreads = 8;
    constexpr int kEach = 200;
    std::vector<std::vector<int>> perThread(kThreads);
    std::atomic<int> offMain{0};
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value, since the loop variable moves on while the
        // workers run.
        workers.emplace_back([&, t] {
            for (int i = 0; i < kEach; ++i) {
                NimboRx::RunAction([&, t, i] {
                    if (!NimboRx::IsMainThread()) ++offMain;
                    perThread[static_cast<size_t>(t)].push_back(i);
                });
            }
        });
    }
    for (auto& w : workers) w.join();
    // One frame has to drain all 8 * 200 = 1600 queued actions; nothing may be left for a later
    // one.
    Frames(1);
    EXPECT_EQ(offMain.load(), 0);
    for (const auto& list : perThread) {
        ASSERT_EQ(list.size(), static_cast<size_t>(kEach));
        for (int i = 0; i < kEach; ++i) EXPECT_EQ(list[static_cast<size_t>(i)], i);
    }
}

// Finishing has two parts: the state of the token and its children changes at once on the calling
// thread, while OnFinish callbacks wait for the main thread's next frame.
TEST_F(RxThreadTest, TokenFinishedOffTheMainThreadPostsItsCallbacksAndFinishesChildrenAtOnce) {
    auto token = std::make_shared<WaitToken<int>>();
    auto child = token->CreateChild();
    std::vector<std::string> order;
    token->OnFinish([&](const auto& t) { order.push_back("parent" + std::to_string(t->Result())); });
    child->OnFinish([&](const auto&) { order.push_back("child"); });
    auto task = CustomAwaiterWaitToken::GetAwaiter(*token);
    bool childDoneOnWorker = false;
    OnWorker([&] {
        token->SetResult(6);
        childDoneOnWorker = child->HasResulted();
    });
    EXPECT_TRUE(childDoneOnWorker);
    // The awaiter's task completes without a frame. Were it posted like the callbacks, this wait
    // would block the very thread that has to serve it and time out.
    ASSERT_TRUE(task.WaitFor(kGenerous));
    EXPECT_TRUE(order.empty());  // posted, not run
    Frames(1);
    // The parent's callback is queued before the child's, although the child had already finished
    // on the worker.
    EXPECT_EQ(order, (std::vector<std::string>{"parent6", "child"}));

    // Registered from a worker on a finished token: posted too.
    OnWorker([&] { token->OnFinish([&](const auto&) { order.push_back("late"); }); });
    EXPECT_EQ(order.size(), 2u);
    Frames(1);
    EXPECT_EQ(order.back(), "late");
}

// Even-numbered threads set a result and odd ones cancel, all racing for one token. The first to
// arrive decides the outcome, and callbacks run once whether that was a result or a cancel.
TEST_F(RxThreadTest, ConcurrentFinishesLeaveExactlyOneOutcome) {
    constexpr int kThreads = 6;
    auto token = std::make_shared<WaitToken<int>>();
    // A plain int is enough, because the callbacks are posted and run on the main thread.
    int callbacks = 0;
    token->OnFinish([&](const auto&) { ++callbacks; });
    // Holds the workers back until all of them have been created, so that their calls overlap
    // instead of running one by one.
    runtime::ManualResetEvent go;
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&, t] {
            go.WaitFor(kGenerous);
            if (t % 2 == 0) {
                token->SetResult(t);
            } else {
                token->Cancel();
            }
        });
    }
    go.Set();
    for (auto& w : workers) w.join();
    Frames(1);
    EXPECT_TRUE(token->IsFinished());
    EXPECT_EQ(callbacks, 1);
    const size_t refusals = log_.Count(LogKind::Error, "WaitToken finished, cannot set result!") +
                            log_.Count(LogKind::Warning, "WaitToken finished, cannot cancel!");
    // Each loser logs one refusal, but the kind depends on its call, so both are summed. If a
    // result wins, there are 2 errors and 3 warnings; if a cancel wins, 3 and 2. Either way it is
    // 5.
    EXPECT_EQ(refusals, static_cast<size_t>(kThreads - 1));
}

// With deliveries running on the emitting threads, the subject itself must let them through one at
// a time.
TEST_F(RxThreadTest, EmissionsFromManyThreadsOnAnAnyThreadSubjectNeverNest) {
    constexpr int kThreads = 4;
    constexpr int kEach = 300;
    auto subject = std::make_shared<Subject<int>>(false);  // delivers on the emitting thread
    std::atomic<bool> inDelivery{false};
    std::atomic<int> nested{0};
    std::atomic<int> received{0};
    auto h = subject->Subscribe(std::make_shared<ObserverAction<int>>([&](const int&) {
        // The exchange returns the previous value, so true means another delivery had entered and
        // not yet left. The counters are atomic so that they stay correct even if that happens.
        if (inDelivery.exchange(true)) ++nested;
        ++received;
        inDelivery.store(false);
    }));
    std::vector<std::thread> workers;
    for (int t = 0; t < kThreads; ++t) {
        workers.emplace_back([&] {
            for (int i = 0; i < kEach; ++i) subject->Emit(i);
        });
    }
    // Adding and removing other observers during the emissions must not make the lasting one lose
    // or repeat a value.
    for (int i = 0; i < 50; ++i) {  // subscriptions churn meanwhile
        auto extra = subject->Subscribe(std::make_shared<ObserverAction<int>>([](const int&) {}));
        extra->Dispose();
    }
    for (auto& w : workers) w.join();
    EXPECT_EQ(nested.load(), 0);
    // All 4 * 300 = 1200 values have arrived once the workers are joined; no frame is needed
    // because nothing was posted.
    EXPECT_EQ(received.load(), kThreads * kEach);
}

TEST_F(RxThreadTest, FunctionsRoutinesAndVariablesFromAWorkerEndUpOnTheMainThread) {
    std::shared_ptr<WaitToken<int>> func;
    std::shared_ptr<WaitToken<engine::RoutineHandle>> routine;
    IntRx score;
    std::vector<int> seen;
    // Subscribing does not replay the current value: the list is still empty after the worker's
    // change and ends up holding just 12.
    auto h = score.Subscribe([&](const int& v) { seen.push_back(v); });
    OnWorker([&] {
        // The function reports where it ran: 1 on the main thread, -1 elsewhere.
        func = NimboRx::RunFunc([] { return NimboRx::IsMainThread() ? 1 : -1; });
        // The lambda has no captures, so the coroutine does not depend on the temporary closure,
        // which is gone before the routine first runs.
        routine = NimboRx::RunRoutineAsync([]() -> engine::Routine { co_await engine::NextFrame{}; }());
        // RunRoutine would have to return a live handle at once, which it does not do off the main
        // thread: it gives a null handle and logs an error that names RunRoutineAsync.
        EXPECT_TRUE(NimboRx::RunRoutine([]() -> engine::Routine { co_return; }()).IsNull());
        score.SetValue(12);
    });
    EXPECT_TRUE(log_.ContainsSubstring(LogKind::Error, "RunRoutineAsync")) << log_.Dump();
    EXPECT_FALSE(func->IsFinished());
    EXPECT_FALSE(routine->IsFinished());
    EXPECT_EQ(score.Value(), 12);  // stored at once
    EXPECT_TRUE(seen.empty());
    Frames(1);
    EXPECT_EQ(func->Result(), 1);
    ASSERT_TRUE(routine->HasResulted());
    // The token finishes when the routine has started, not when it ends. Its wait for the next
    // frame keeps the routine running at this point.
    EXPECT_TRUE(routine->Result().IsRunning());
    EXPECT_EQ(seen, (std::vector<int>{12}));
}

}  // namespace
}  // namespace Nimbo::RxSystem::test
