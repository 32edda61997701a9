/*
 * Carries work from any thread to the main thread. EnsureSetUp creates the executor there and
 * publishes its lists in gLists; other threads use only that pointer, under gListsLock. Queued
 * calls go through Queue and ListsForCaller to the executor's Add, while Run executes directly on
 * the main thread and elsewhere waits for its entry.
 */
#include "framework/pryne/MainThreadTask.h"

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <utility>

#include "engine/LoadHooks.h"
#include "engine/detail/MainThread.h"
#include "framework/pryne/Utils.h"
#include "runtime/ThisThread.h"

namespace Pryne::Tasks {
namespace {

constexpr const char* kWrongThread = "Initialize the class on the main thread, please!";

std::atomic<std::thread::id> gMainThread{};
engine::Ref<engine::SceneObject> gRunnerObject;              // main thread only
engine::Ref<MainThreadExecutorComponent> gExecutor;          // main thread only
std::mutex gListsLock;                                       // guards gLists
std::shared_ptr<MainThreadExecutorComponent::Lists> gLists;  // the current run's lists, for every thread

// Initialising this constant registers the load hook as a side effect; Initialize names it only so
// that it counts as used.
const bool kRegistered =
    engine::RegisterLoadHook("Pryne::Tasks::MainThreadTask", &MainThreadTask::Initialize);

// The static set-up: once per run, on the main thread.
void EnsureSetUp() {
    if (gExecutor.IsAlive()) return;
    if (!engine::detail::IsMainThread() || runtime::ThisThread::IsPoolThread())
        throw std::runtime_error(kWrongThread);
    gMainThread.store(std::this_thread::get_id());
    gRunnerObject = Pryne::Utils::UtilityObject();
    // Without a utility object there is no executor: ListsForCaller then returns null on the main
    // thread, and Queue releases the runner instead of storing it.
    if (!gRunnerObject.IsAlive()) return;
    gExecutor = gRunnerObject->AddComponent<MainThreadExecutorComponent>();
    if (MainThreadExecutorComponent* executor = gExecutor.Get()) {
        std::lock_guard lock(gListsLock);
        gLists = executor->SharedLists();
    }
}

}  // namespace

void MainThreadTask::Initialize() {
    (void)kRegistered;
    if (!engine::detail::IsMainThread()) {
        // Off the main thread only a set-up that already ran in this run is acceptable.
        std::lock_guard lock(gListsLock);
        // A non-null gLists may stem from an executor already destroyed, so the lists must also
        // still be open.
        if (gLists && MainThreadExecutorComponent::IsOpen(*gLists)) return;
        throw std::runtime_error(kWrongThread);
    }
    EnsureSetUp();
}

bool MainThreadTask::IsMainThread() {
    const std::thread::id main = gMainThread.load();
    // A default id means the set-up has not run yet, and the answer is then false on every thread.
    return main != std::thread::id{} && main == std::this_thread::get_id();
}

engine::Ref<engine::SceneObject> MainThreadTask::MainThreadRunnerObject() {
    return gRunnerObject;
}

MainThreadExecutorComponent* MainThreadTask::Executor() {
    return gExecutor.Get();
}

std::shared_ptr<MainThreadExecutorComponent::Lists> MainThreadTask::ListsForCaller() {
    if (engine::detail::IsMainThread()) {
        EnsureSetUp();
        MainThreadExecutorComponent* executor = gExecutor.Get();
        return executor != nullptr ? executor->SharedLists() : nullptr;
    }
    std::lock_guard lock(gListsLock);
    if (!gLists) throw std::runtime_error(kWrongThread);  // the set-up never ran
    return gLists;
}

void MainThreadTask::Queue(const ActionRunner& runner, bool late, bool ignoreIfExists) {
    const std::shared_ptr<MainThreadExecutorComponent::Lists> lists = ListsForCaller();
    if (!lists) {
        runner.Release();
        return;
    }
    (void)MainThreadExecutorComponent::Add(*lists, late, runner, ignoreIfExists);
}

void MainThreadTask::Run(ActionRunner runner) {
    // Queueing and waiting here would block the very thread that drains the list.
    if (engine::detail::IsMainThread()) {
        EnsureSetUp();
        runner.Run();
        return;
    }
    // The event must be set before queueing, because the list stores a copy of the runner and both
    // copies have to share it. A duplicate test could skip the entry and leave Wait with an event
    // nobody sets.
    runner.mres = std::make_shared<runtime::ManualResetEvent>();
    Queue(runner, false, false);
    runner.Wait();
}

void MainThreadTask::RunTask(Action action) {
    Run(ActionRunner(std::move(action), nullptr));
}

void MainThreadTask::RunTask(std::shared_ptr<IRunnable> runnable) {
    Run(ActionRunner({}, std::move(runnable)));
}

void MainThreadTask::AddTask(Action action, bool ignoreIfExists) {
    Queue(ActionRunner(std::move(action), nullptr), false, ignoreIfExists);
}

void MainThreadTask::AddTask(std::shared_ptr<IRunnable> runnable, bool ignoreIfExists) {
    Queue(ActionRunner({}, std::move(runnable)), false, ignoreIfExists);
}

// The late list is tested for duplicates on its own, so the same task can wait in both lists.
void MainThreadTask::AddTaskToLateFrame(Action action, bool ignoreIfExists) {
    Queue(ActionRunner(std::move(action), nullptr), true, ignoreIfExists);
}

void MainThreadTask::AddTaskToLateFrame(std::shared_ptr<IRunnable> runnable, bool ignoreIfExists) {
    Queue(ActionRunner({}, std::move(runnable)), true, ignoreIfExists);
}

}  // namespace Pryne::Tasks
