// Pryne::Tasks::MainThreadTask: tasks from any thread onto the main thread's update and late-update
// drains; blocking RunTask; set-up rules. Also Qv::Excutor fed from another thread.
#include <atomic>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Engine.h"
#include "framework/pryne/MainThreadTask.h"
#include "framework/qv/Excutor.h"
#include "runtime/Thread.h"
#include "tests/framework/FrameworkFixture.h"
#include "tests/framework/WaitFor.h"

namespace framework::test {
namespace {

using Pryne::Tasks::IRunnable;
using Pryne::Tasks::MainThreadTask;
using Action = MainThreadTask::Action;

// Checks that work offered from any thread ends up on the main thread, in the update or
// late-update drain of a frame. The tests queue tasks directly or from worker threads, then call
// Step to drain the queues, since nothing runs them between steps. Tests with a blocked worker
// follow a fixed order: wait until its task is queued, drain or shut down, then join. The last
// test feeds a separate executor in the same way.
class MainThreadTaskTest : public FrameworkTest {
protected:
    size_t Pending() { return MainThreadTask::Executor()->PendingCount(false); }
    std::vector<std::string> ran;
};

// Target for a task made from an object and a method, whose equality rests on that pair. `out`
// must be set before Run, which uses it unchecked.
struct Note {
    std::vector<std::string>* out = nullptr;
    void Run() { out->push_back("method"); }
};
// Counts its own runs, because a runnable is queued as an object and has no closure that could
// write to `ran`.
struct CountingRunnable : IRunnable {
    int runs = 0;
    void Run() override { ++runs; }
};

TEST_F(MainThreadTaskTest, SetUpAtLoadGivesAHiddenPersistentExecutor) {
    // No test code calls Initialize before this; the scene load in the base fixture has already
    // done the set-up.
    ASSERT_NE(MainThreadTask::Executor(), nullptr);
    EXPECT_TRUE(MainThreadTask::IsMainThread());
    engine::SceneObject* object = MainThreadTask::MainThreadRunnerObject().Get();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetHideFlags(), engine::HideFlags::HideAndDontSave);
    EXPECT_TRUE(object->GetScene().IsPersistentScene());
}

TEST_F(MainThreadTaskTest, RunTaskOnTheMainThreadRunsAtOnceWithoutQueuing) {
    // Queuing here and waiting for the drain would block the very thread that has to do the
    // draining, so the task runs inside the call.
    MainThreadTask::RunTask(Action([this] { ran.push_back("now"); }));
    EXPECT_EQ(ran, (std::vector<std::string>{"now"}));
    EXPECT_EQ(Pending(), 0u);
}

TEST_F(MainThreadTaskTest, IgnoreIfExistsSkipsAnEqualQueuedTask) {
    Note note{&ran};
    // Made once and added repeatedly, because the equality under test is that between copies of
    // one Action.
    const Action closure([this] { ran.push_back("closure"); });
    auto runnable = std::make_shared<CountingRunnable>();
    struct Case {
        bool ignoreIfExists;
        size_t expectedRuns;
    };
    // Three kinds of task are offered twice each. With the flag off all six are queued and each
    // kind runs twice; with it on, the second offer of each is skipped and each runs once.
    for (const Case c : {Case{false, 2}, Case{true, 1}}) {
        ran.clear();
        runnable->runs = 0;
        for (int i = 0; i < 2; ++i) {
            MainThreadTask::AddTask(closure, c.ignoreIfExists);                    // copies are equal
            MainThreadTask::AddTask(Action(&note, &Note::Run), c.ignoreIfExists);  // same method and target
            MainThreadTask::AddTask(runnable, c.ignoreIfExists);                   // same object
        }
        Step();
        EXPECT_EQ(std::count(ran.begin(), ran.end(), "closure"), static_cast<long>(c.expectedRuns));
        EXPECT_EQ(std::count(ran.begin(), ran.end(), "method"), static_cast<long>(c.expectedRuns));
        EXPECT_EQ(static_cast<size_t>(runnable->runs), c.expectedRuns)
            << "ignoreIfExists=" << c.ignoreIfExists;
    }
}

TEST_F(MainThreadTaskTest, UpdateAndLateQueuesDrainInTheirStepsAndTasksAddedWhileDrainingRunInTheSameDrain) {
    // Added first but expected third: the queue decides the step, not the order of adding.
    MainThreadTask::AddTaskToLateFrame(Action([this] { ran.push_back("late"); }));
    // The update drain runs this task and then the one it adds, as it goes on until the queue is
    // empty. The late task it adds joins the late queue behind "late". The exception comes after
    // both additions and stops neither of them.
    MainThreadTask::AddTask(Action([this] {
        ran.push_back("update");
        MainThreadTask::AddTask(Action([this] { ran.push_back("update, added while draining"); }));
        MainThreadTask::AddTaskToLateFrame(Action([this] { ran.push_back("late, added in update"); }));
        throw std::runtime_error("boom");
    }));
    Step();
    EXPECT_EQ(ran, (std::vector<std::string>{"update", "update, added while draining", "late",
                                             "late, added in update"}));
    EXPECT_TRUE(logs.ContainsSubstring(engine::LogKind::Warning, "boom")) << "logged as a warning";
}

TEST_F(MainThreadTaskTest, RunTaskFromAWorkerBlocksUntilTheNextDrainHasRunIt) {
    struct Case {
        bool throws;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        // Set after RunTask returns, so it shows whether the worker is still blocked. In the
        // throwing case it also shows that the exception stays on the main thread, where it is
        // logged as a warning, and does not come out of RunTask.
        std::atomic<bool> returned{false};
        std::thread::id ranOn;
        runtime::Thread worker("worker", [&](std::stop_token) {
            MainThreadTask::RunTask(Action([&] {
                ranOn = std::this_thread::get_id();
                if (c.throws) throw std::runtime_error("task failed");
            }));
            returned = true;
        });
        // The task must be queued before the step. Otherwise Step could drain an empty queue, and
        // Join would then wait for a worker that nobody releases.
        ASSERT_TRUE(WaitFor([&] { return Pending() == 1; }));
        EXPECT_FALSE(returned.load()) << "the worker waits for the main thread";
        Step();
        worker.Join();
        EXPECT_TRUE(returned.load());
        EXPECT_EQ(ranOn, std::this_thread::get_id()) << "ran on the main thread";
    }
    EXPECT_TRUE(logs.ContainsSubstring(engine::LogKind::Warning, "task failed"));
}

TEST_F(MainThreadTaskTest, AWorkerWaitingWhenTheEngineShutsDownIsReleasedWithoutTheTask) {
    std::atomic<bool> taskRan{false};
    runtime::Thread worker(
        "worker", [&](std::stop_token) { MainThreadTask::RunTask(Action([&] { taskRan = true; })); });
    // Makes sure the worker's task is in the queue when the engine goes down; the "1 queued
    // task(s)" in the warning depends on it.
    ASSERT_TRUE(WaitFor([&] { return Pending() == 1; }));
    engine::Engine::Shutdown();
    // Returns only if the shutdown released the blocked RunTask call; the flag below shows that
    // the task itself was dropped.
    worker.Join();
    EXPECT_FALSE(taskRan.load());
    EXPECT_TRUE(logs.Contains(engine::LogKind::Warning,
                              "Pryne::MainThreadTask: executor destroyed; 1 queued task(s) dropped"));

    // With the executor gone, a later offer is answered with a logged error.
    runtime::Thread late("late",
                         [&](std::stop_token) { MainThreadTask::AddTask(Action([&] { taskRan = true; })); });
    late.Join();
    EXPECT_TRUE(logs.ContainsSubstring(engine::LogKind::Error, "the main-thread executor is gone"));
}

// Leaves out the first scene load, so the test starts before any set-up has taken place.
class MainThreadSetUpTest : public FrameworkTest {
protected:
    bool LoadFirstScene() override { return false; }
};

TEST_F(MainThreadSetUpTest, SetUpOffTheMainThreadThrowsAndEarlyWorkerTasksDoNotLeakIntoTheRun) {
    std::vector<std::string> errors;
    // Runs one call on a fresh thread and adds one entry to `errors`: the exception text or "no
    // exception". The join before returning lets the test read the vector without a lock.
    auto onWorker = [&](std::function<void()> call) {
        runtime::Thread worker("worker", [&](std::stop_token) {
            try {
                call();
                errors.emplace_back("no exception");
            } catch (const std::runtime_error& e) {
                errors.emplace_back(e.what());
            }
        });
        worker.Join();
    };
    onWorker([] { MainThreadTask::Initialize(); });
    EXPECT_EQ(errors, (std::vector<std::string>{"Initialize the class on the main thread, please!"}));
    std::atomic<bool> early{false};
    // Whether this throws or logs is left open, so its entry in `errors` is not compared and is
    // cleared further down.
    onWorker([&] { MainThreadTask::AddTask(Action([&] { early = true; })); });  // refused (thrown or logged)

    MainThreadTask::Initialize();
    errors.clear();
    onWorker([] { MainThreadTask::Initialize(); });
    EXPECT_EQ(errors, (std::vector<std::string>{"no exception"}))
        << "once set up, the hook is harmless anywhere";
    // Drains the queue once after set-up; an early task that had been kept would run here.
    Step();
    EXPECT_FALSE(early.load()) << "a task offered before this run's set-up never runs in it";
}

TEST_F(MainThreadTaskTest, ExcutorTakesTasksFromAnotherThreadOnceItExists) {
    std::atomic<int> runs{0};
    // Offered before any executor exists: the task is refused with an error and not kept for
    // later.
    runtime::Thread early("early", [&](std::stop_token) { Qv::Excutor::Schedule([&] { ++runs; }); });
    early.Join();
    EXPECT_TRUE(logs.ContainsSubstring(engine::LogKind::Error, "no executor exists yet"));

    // Asking for the instance on the main thread brings the executor into being, before the feeder
    // thread starts.
    ASSERT_NE(Qv::Excutor::Instance(), nullptr);
    runtime::Thread feeder("feeder", [&](std::stop_token) {
        for (int i = 0; i < 100; ++i) Qv::Excutor::Schedule([&] { ++runs; });
    });
    feeder.Join();
    Step();
    // One step runs the whole batch. The exact count also shows that the early task was lost, as
    // it would otherwise make 101.
    EXPECT_EQ(runs.load(), 100);
}

}  // namespace
}  // namespace framework::test
