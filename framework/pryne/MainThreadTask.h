#pragma once
// Pryne::Tasks::MainThreadTask: hands work from any thread to the main thread.
//
// Set-up (Initialize, the load-time hook; again in every engine instance): must run on the engine's main
// thread and not on a pool thread, else it throws std::runtime_error "Initialize the class on the main
// thread, please!". It records the calling thread as the main thread and attaches a
// MainThreadExecutorComponent to the hidden utility object (Pryne::Utils).
//
// - AddTask / AddTaskToLateFrame (any thread): queue for the executor's next update / late-update drain;
//   with ignoreIfExists an already queued equal task (same action identity and same runnable object)
//   makes the call do nothing.
// - RunTask (any thread): on the main thread the task runs at once, before the call returns; on another
//   thread the task is queued (no duplicate test) and the caller blocks until the main thread's next
//   drain has run it, also when it throws. A worker must not call RunTask while the main thread waits for
//   that worker. If the executor is destroyed first, the caller is released without the task running.
// Calling any of these from a worker before the set-up ran throws the set-up's exception.
#include <memory>
#include <thread>

#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "framework/pryne/ActionRunner.h"
#include "framework/pryne/MainThreadExecutorComponent.h"

namespace Pryne::Tasks {

class MainThreadTask {
public:
    using Action = ActionRunner::Action;

    static void Initialize();
    static bool IsMainThread();

    static void RunTask(Action action);
    static void RunTask(std::shared_ptr<IRunnable> runnable);
    static void AddTask(Action action, bool ignoreIfExists = false);
    static void AddTask(std::shared_ptr<IRunnable> runnable, bool ignoreIfExists = false);
    static void AddTaskToLateFrame(Action action, bool ignoreIfExists = false);
    static void AddTaskToLateFrame(std::shared_ptr<IRunnable> runnable, bool ignoreIfExists = false);

    // Main thread only: the hidden utility object and the executor of this run (null before set-up).
    static engine::Ref<engine::SceneObject> MainThreadRunnerObject();
    static MainThreadExecutorComponent* Executor();

private:
    static void Run(ActionRunner runner);
    static void Queue(const ActionRunner& runner, bool late, bool ignoreIfExists);
    static std::shared_ptr<MainThreadExecutorComponent::Lists> ListsForCaller();
};

}  // namespace Pryne::Tasks
