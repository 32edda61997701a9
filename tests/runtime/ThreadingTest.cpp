// Threaded tests: run under ThreadSanitizer by the tsan preset. Waits block on events with a generous
// timeout (so a broken build fails instead of hanging); nothing sleeps to wait.
#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <thread>
#include <vector>

#include "runtime/CancellationToken.h"
#include "runtime/ManualResetEvent.h"
#include "runtime/RecursiveLock.h"
#include "runtime/Task.h"
#include "runtime/TaskCompletionSource.h"
#include "runtime/ThisThread.h"
#include "runtime/Thread.h"
#include "runtime/ThreadPool.h"

namespace {

using namespace std::chrono_literals;
using runtime::CancellationTokenSource;
using runtime::ManualResetEvent;
using runtime::OperationCanceledException;
using runtime::RecursiveLock;
using runtime::Task;
using runtime::TaskCompletionSource;
using runtime::TaskStatus;
using runtime::ThisThread;
using runtime::Thread;
using runtime::ThreadPool;

// An upper bound only: a wait returns as soon as its event is set or its task ends, so the full
// time is spent only when a test is about to fail.
constexpr auto kGenerous = std::chrono::milliseconds(30s);

TEST(RecursiveLock, ReentersOnItsOwnerAndExcludesOthers) {
    RecursiveLock lock;
    {
        // The same thread takes the lock twice, which would block forever on a lock that is not
        // recursive.
        runtime::Lock outer(lock);
        runtime::Lock inner(lock);
        EXPECT_TRUE(lock.IsHeldByCurrentThread());
        // Both flags start as true, so reading false proves that the probe ran and wrote them.
        bool otherHeld = true;
        bool otherGot = true;
        Thread other("probe", [&](const std::stop_token&) {
            otherHeld = lock.IsHeldByCurrentThread();
            otherGot = lock.try_lock();
        });
        // Joining inside the scope keeps the lock held for the whole probe and makes the plain
        // bools safe to read.
        other.Join();
        EXPECT_FALSE(otherHeld);
        EXPECT_FALSE(otherGot);
    }
    EXPECT_FALSE(lock.IsHeldByCurrentThread());

    // A plain int on purpose of the check: four threads add 1000 each, and a lock that let two in
    // at once could lose updates or show up as a data race.
    int counter = 0;
    std::vector<Thread> threads;
    threads.reserve(4);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back("adder", [&](const std::stop_token&) {
            for (int i = 0; i < 1000; ++i) {
                // The standard guard and the runtime one are nested on the same lock, so each
                // increment happens at depth two and the lock is free again only after both have
                // gone.
                std::lock_guard outer(lock);
                runtime::Lock inner(lock);
                ++counter;
            }
        });
    }
    for (auto& thread : threads) thread.Join();
    EXPECT_EQ(counter, 4000);
}

TEST(ManualResetEvent, ReleasesEveryWaiterUntilReset) {
    ManualResetEvent event;
    EXPECT_FALSE(event.WaitFor(1ms));
    std::atomic<int> released{0};
    std::vector<Thread> waiters;
    waiters.reserve(3);
    for (int i = 0; i < 3; ++i) {
        waiters.emplace_back("waiter", [&](const std::stop_token&) {
            event.Wait();
            ++released;
        });
    }
    // A waiter may reach Wait before or after this call; both get through because the event stays
    // set. If it released just one waiter, the joins below would not return.
    event.Set();
    for (auto& waiter : waiters) waiter.Join();
    EXPECT_EQ(released.load(), 3);
    EXPECT_TRUE(event.WaitFor(0ms)) << "stays set for later waiters";
    event.Reset();
    EXPECT_FALSE(event.IsSet());
    EXPECT_FALSE(event.WaitFor(1ms));
}

TEST(Task, EndsCompletedFaultedOrCanceled) {
    // Completed, on a pool thread.
    auto value = Task<int>::Run([] { return ThisThread::IsPoolThread() ? 42 : -1; });
    // Result() blocks until the task ends, so the status read next is final. A body run off the
    // pool would give -1.
    EXPECT_EQ(value.Result(), 42);
    EXPECT_EQ(value.Status(), TaskStatus::Completed);
    EXPECT_EQ(value.Exception(), nullptr);

    // Faulted: the body's own exception object is kept and rethrown.
    auto fault = Task<>::Run([] { throw std::runtime_error("disk full"); });
    // Waiting on a faulted task reports that it ended and does not throw; only Result() brings the
    // exception out.
    ASSERT_TRUE(fault.WaitFor(kGenerous));
    EXPECT_TRUE(fault.IsFaulted());
    // IsCompleted covers faulted tasks too, unlike the status Completed, which means success.
    EXPECT_TRUE(fault.IsCompleted());
    try {
        fault.Result();
        FAIL() << "Result() of a faulted task must throw";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "disk full");
    }

    // Canceled before it started: the body never runs.
    CancellationTokenSource early;
    bool ran = false;
    Task<> skipped([&ran] { ran = true; }, early.Token());
    EXPECT_EQ(skipped.Status(), TaskStatus::Created);
    EXPECT_FALSE(skipped.WaitFor(1ms)) << "a created task does not run by itself";
    // The order matters: the token is canceled before Start, so the task goes from Created to
    // Canceled without entering its body.
    early.Cancel();
    skipped.Start();
    ASSERT_TRUE(skipped.WaitFor(kGenerous));
    EXPECT_TRUE(skipped.IsCanceled());
    EXPECT_FALSE(ran);
    EXPECT_THROW(skipped.Result(), OperationCanceledException);

    // Canceled by the body observing its token; the same throw without a cancel request is a fault.
    CancellationTokenSource late;
    ManualResetEvent started;
    ManualResetEvent canceled;
    auto observed = Task<int>::Run(
        [&, token = late.Token()] {
            // Two events fix the order. The first shows the body is running, so the cancel cannot
            // hit the path that skips it; the second holds the body until the cancel is made, so
            // its check must throw.
            started.Set();
            canceled.Wait();
            token.ThrowIfCancellationRequested();
            return 1;
        },
        late.Token());
    ASSERT_TRUE(started.WaitFor(kGenerous));
    late.Cancel();
    canceled.Set();
    ASSERT_TRUE(observed.WaitFor(kGenerous));
    EXPECT_EQ(observed.Status(), TaskStatus::Canceled);

    // No token is passed here, so the same exception type counts as an ordinary fault.
    auto stray = Task<>::Run([] { throw OperationCanceledException(); });
    ASSERT_TRUE(stray.WaitFor(kGenerous));
    EXPECT_EQ(stray.Status(), TaskStatus::Faulted);
}

TEST(Task, ContinuationsRunOnceTheAntecedentIsFinalAndKeepTheirFaults) {
    TaskCompletionSource<int> source;
    const Task<int> antecedent = source.GetTask();
    EXPECT_EQ(antecedent.Status(), TaskStatus::Scheduled);
    std::thread::id ranOn;
    // Attached while the antecedent is still pending, so it has to be stored and run later by
    // whichever thread sets the result.
    auto doubled = antecedent.ContinueWith([&ranOn](const Task<int>& t) {
        ranOn = std::this_thread::get_id();
        return t.Result() * 2;
    });
    EXPECT_FALSE(doubled.IsCompleted());

    std::thread::id finisher;
    Thread producer("producer", [&](const std::stop_token&) {
        finisher = std::this_thread::get_id();
        EXPECT_TRUE(source.TrySetResult(21));
    });
    producer.Join();
    // The producer set 21, and the continuation doubled it to 42 on that thread.
    EXPECT_EQ(doubled.Result(), 42);
    EXPECT_EQ(ranOn, finisher) << "runs on the thread that finished the antecedent";

    // On a finished task the continuation runs at once on the caller's thread, whatever the outcome.
    TaskCompletionSource<> failed;
    failed.TrySetException(std::make_exception_ptr(std::logic_error("no file")));
    std::thread::id inlineOn;
    auto status = failed.GetTask().ContinueWith([&inlineOn](const Task<>& t) {
        inlineOn = std::this_thread::get_id();
        return t.Status();
    });
    EXPECT_EQ(inlineOn, std::this_thread::get_id());
    // Reading the status does not rethrow, so the continuation succeeds with Faulted as its value.
    // Had it called Result(), its own task would have faulted as well.
    EXPECT_EQ(status.Result(), TaskStatus::Faulted);

    // A continuation that throws faults its own task.
    auto broken = antecedent.ContinueWith([](const Task<int>&) -> int { throw std::runtime_error("late"); });
    // Needs no wait: the antecedent is already final, so the body has thrown before ContinueWith
    // returns.
    EXPECT_TRUE(broken.IsFaulted());
    EXPECT_THROW(broken.Result(), std::runtime_error);
}

TEST(TaskCompletionSource, ExactlyOneOfConcurrentFinishersWins) {
    TaskCompletionSource<int> source;
    std::atomic<int> winners{0};
    std::atomic<int> winner{-1};
    ManualResetEvent go;
    std::vector<Thread> racers;
    racers.reserve(8);
    for (int i = 0; i < 8; ++i) {
        racers.emplace_back("racer", [&, i](const std::stop_token&) {
            // Holds the racers back until all eight have been created, so their attempts overlap.
            go.Wait();
            // The remainder picks the outcome: 0, 3 and 6 set a result, 1, 4 and 7 cancel, 2 and 5
            // set an exception.
            const bool won = i % 3 == 0   ? source.TrySetResult(i)
                             : i % 3 == 1 ? source.TrySetCanceled()
                                          : source.TrySetException(std::make_exception_ptr(i));
            if (won) {
                ++winners;
                winner = i;
            }
        });
    }
    go.Set();
    for (auto& racer : racers) racer.Join();
    EXPECT_EQ(winners.load(), 1);
    const Task<int> task = source.GetTask();
    const int w = winner.load();
    // Works the outcome back from the winner's number: if 4 won, 4 % 3 is 1 and the task must be
    // Canceled.
    const TaskStatus expected = w % 3 == 0   ? TaskStatus::Completed
                                : w % 3 == 1 ? TaskStatus::Canceled
                                             : TaskStatus::Faulted;
    EXPECT_EQ(task.Status(), expected);
    if (expected == TaskStatus::Completed) {
        EXPECT_EQ(task.Result(), w);
    }
    EXPECT_FALSE(source.TrySetResult(99));
}

TEST(ThreadPool, GrowsWhenWorkBlocksAndDrainsInOrderOnDestruction) {
    {
        ManualResetEvent allArrived;
        ManualResetEvent gate;
        std::atomic<int> arrived{0};
        ThreadPool pool("Grow", 6);  // declared last: joined before the events go
        for (int i = 0; i < 6; ++i) {
            pool.Post([&] {
                EXPECT_TRUE(ThisThread::IsPoolThread());
                // The increment is atomic and its own result is tested, so exactly one item sees 6
                // and sets the event.
                if (++arrived == 6) allArrived.Set();
                gate.Wait();
            });
        }
        // Six blocked items can only all arrive if the pool started a worker for each.
        EXPECT_TRUE(allArrived.WaitFor(kGenerous));
        EXPECT_EQ(pool.ThreadCount(), 6u);
        // Must come before the scope ends, because the pool's destructor joins workers that are
        // blocked on this gate. The checks above are EXPECT, not ASSERT, so a failure there still
        // gets here.
        gate.Set();
    }
    // Needs no lock, as a single worker does the writing and the reads come after it was joined.
    // It is declared outside the scope so that it outlives the queued items.
    std::vector<int> order;
    {
        ThreadPool single("Single", 1);
        for (int i = 0; i < 50; ++i) single.Post([&order, i] { order.push_back(i); });
    }  // destruction runs what is queued, then joins
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
    EXPECT_FALSE(ThisThread::IsPoolThread());
}

TEST(Thread, IsNamedStopsCooperativelyAndKeepsWhatEscaped) {
    std::string name;
    std::string osName;
    bool stopSeen = false;
    ManualResetEvent running;
    {
        Thread worker("GameDataLoopThread", [&](const std::stop_token& stop) {
            name = ThisThread::Name();
            char buffer[32] = {};
            pthread_getname_np(pthread_self(), buffer, sizeof buffer);
            osName = buffer;
            ManualResetEvent wake;
            // Declared after the event it sets, so it is unregistered before that event is
            // destroyed. If stop was already requested, the callback runs right here and the wait
            // below still ends.
            const std::stop_callback onStop(stop, [&wake] { wake.Set(); });
            running.Set();
            wake.Wait();
            stopSeen = stop.stop_requested();
        });
        EXPECT_EQ(worker.Name(), "GameDataLoopThread");
        EXPECT_TRUE(worker.Joinable());
        // Without this wait the stop request could come before the body has begun waiting, and the
        // test would not show a running thread being woken.
        ASSERT_TRUE(running.WaitFor(kGenerous));
    }  // destruction requests stop and joins
    EXPECT_EQ(name, "GameDataLoopThread");
    // The name has 18 characters, and Linux allows 16 bytes including the terminator, so the last
    // three are cut while ThisThread::Name() keeps them all.
    EXPECT_EQ(osName, "GameDataLoopThr") << "the OS keeps 15 bytes";
    EXPECT_TRUE(stopSeen);

    Thread failing("failing", [](const std::stop_token&) { throw std::runtime_error("boom"); });
    // Join returns normally although the body threw; the exception is kept in Error() for the
    // owner to look at.
    failing.Join();
    ASSERT_NE(failing.Error(), nullptr);
    EXPECT_THROW(std::rethrow_exception(failing.Error()), std::runtime_error);
}

TEST(ThisThread, KnowsTheRecordedMainThread) {
    // Records the calling thread, here the one running the test, so the checks do not depend on
    // which thread was recorded before.
    ThisThread::RecordMainThread();
    EXPECT_TRUE(ThisThread::IsMainThread());
    bool onWorker = true;
    bool onPool = true;
    Thread worker("worker", [&onWorker](const std::stop_token&) { onWorker = ThisThread::IsMainThread(); });
    worker.Join();
    // The temporary task is waited on before the flag is read; both flags start as true so that
    // false can only come from the other threads.
    Task<>::Run([&onPool] { onPool = ThisThread::IsMainThread(); }).Wait();
    EXPECT_FALSE(onWorker);
    EXPECT_FALSE(onPool);
}

}  // namespace
