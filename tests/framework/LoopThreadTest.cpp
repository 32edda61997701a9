// Pryne loop threads: order, thread names, failing actions, cooperative exit, the game's data loop.
#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/LogCapture.h"
#include "framework/pryne/GameDataLoopThread.h"
#include "framework/pryne/PryneLoopThread.h"
#include "runtime/ManualResetEvent.h"
#include "runtime/ThisThread.h"

namespace framework::test {
namespace {

using namespace std::chrono_literals;
using Pryne::Lib::PryneLoopThread;

// Drives worker threads that run posted actions one after another, and checks order, thread name,
// failures and exit. The test thread posts closures through the loop's handler, and events tell it
// when the worker has reached a point. Data written by the worker is read after an event or after
// Exit, which joins the thread, so the plain variables need no lock.
TEST(LoopThreadTest, PostedActionsRunInOrderOnTheNamedWorkerAndAFailureDoesNotStopTheLoop) {
    engine::LogCapture logs;
    PryneLoopThread loop;
    loop.Start("Worker A");
    std::vector<int> order;  // touched by the worker only until the join below
    std::string name;
    runtime::ManualResetEvent done;
    loop.Handler()->Post([&] { name = runtime::ThisThread::Name(); });
    for (int i = 0; i < 50; ++i) {
        loop.Handler()->Post([&order, i] { order.push_back(i); });
        // Thrown between numbers 25 and 26; the remaining actions must still run, so all 50
        // numbers are expected below.
        if (i == 25) loop.Handler()->Post([] { throw std::runtime_error("boom"); });
    }
    loop.Handler()->Post([&] { done.Set(); });
    ASSERT_TRUE(done.WaitFor(20s));
    loop.Exit();
    EXPECT_FALSE(loop.IsRunning());
    EXPECT_EQ(name, "Worker A");
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(order[static_cast<size_t>(i)], i);
    EXPECT_NE(loop.ThreadId(), std::this_thread::get_id());
    // One failure leaves two error entries: the prefixed message and a second one with "boom" and
    // a line break.
    EXPECT_TRUE(logs.Contains(engine::LogKind::Error, "temp_error LoopThread Execute Failed : boom"));
    EXPECT_TRUE(logs.Contains(engine::LogKind::Error, "boom\n"));
}

TEST(LoopThreadTest, ExitFinishesWhatWasPostedAndMayBeRequestedFromTheWorkerItself) {
    PryneLoopThread loop;
    loop.Start();
    runtime::ManualResetEvent started;
    runtime::ManualResetEvent release;
    int after = 0;
    // Holds the worker inside the first action, so the three posts that follow are queued before
    // any of them can run.
    loop.Handler()->Post([&] {
        started.Set();
        release.Wait();
    });
    ASSERT_TRUE(started.WaitFor(20s));
    loop.Handler()->Post([&] { ++after; });
    loop.Handler()->Post([&] { loop.Exit(); });  // from the worker: only a request
    // Queued behind the worker's own exit request. A final count of 2 shows that the request
    // neither drops later actions nor makes the worker wait for itself.
    loop.Handler()->Post([&] { ++after; });
    release.Set();
    loop.Exit();  // joins once the queue is empty
    EXPECT_EQ(after, 2);

    loop.Start("again");  // a loop can be started anew after its exit
    runtime::ManualResetEvent ran;
    loop.Handler()->Post([&] { ran.Set(); });
    EXPECT_TRUE(ran.WaitFor(20s));
}

TEST(LoopThreadTest, AsyncThreadPostsToTheOneGameDataLoopThread) {
    EXPECT_EQ(&GameDataLoopThread::Instance(), &GameDataLoopThread::Instance());
    std::string name;
    runtime::ManualResetEvent done;
    Pryne::AsyncThread::AddTask([&] {
        name = runtime::ThisThread::Name();
        done.Set();
    });
    // The shared loop is not stopped here, so this event alone guarantees that `name` is written
    // before it is read.
    ASSERT_TRUE(done.WaitFor(20s));
    EXPECT_EQ(name, "GameDataLoopThread");
}

}  // namespace
}  // namespace framework::test
