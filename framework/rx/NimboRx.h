#pragma once
// NimboRx: the framework's main-thread dispatcher and scheduler (static; backed by one persistent engine
// component named "NimboRx" that it creates for itself at load time).
//
// Main thread. The thread that created the dispatcher component. Until the component exists, no thread is
// the main thread: everything posted, scheduled or emitted (by main-thread subjects) before then waits in
// the queues and is served from the dispatcher's first frame on.
//
// Each frame, in the component's update (it runs before every other component's update):
//   1. application clocks: nothing while the app is paused; nothing in the first frame after a resume;
//      otherwise AppTime += the engine's scaled delta and UnscaledAppTime += its unscaled delta;
//   2. posted pass: the actions posted from other threads, in posting order (an action posted during the
//      pass, from another thread, runs in the next frame);
//   3. delayed pass: walks the delayed actions in scheduling order. An entry seen for the first time gets
//      its due time (now + delay on its clock) and is not run in that pass; an entry that is due is removed
//      and run. Entries added by actions of this pass or of the posted pass are seen in this same pass.
//   4. emits onUpdate.
// So posted actions run before delayed ones, each group in order; a delay counts from the first delayed
// pass that sees its entry; a positive delay on the scaled clock never falls due while the time scale is 0.
// Actions run without the dispatcher's lock held, so they may post, schedule or emit freely, and a thread
// that posts never waits for the main thread's actions.
//
// Exceptions of posted, delayed and at-once actions are written to the engine log as exceptions; the
// caller and the other actions are not affected.
//
// Engine instances. The dispatcher belongs to the engine instance whose load hook created it: when that
// instance ends (Engine::Reset/Shutdown) the dispatcher forgets its queues, registrations, clocks and
// stream subscribers (the three streams are replaced by fresh subjects), and no thread is the main thread
// until the next instance's first scene load creates a new component.
#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

#include "engine/Log.h"
#include "engine/Object.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "framework/rx/RxFwd.h"

namespace engine {
class Component;
}  // namespace engine

namespace Nimbo::RxSystem {

namespace detail {
class NimboRxComponent;

// Every main-thread emission asks whether it runs on the main thread; each thread remembers its answer
// until the dispatcher's thread changes, which bumps the epoch.
inline std::atomic<std::uint64_t> gMainThreadEpoch{1};
struct MainThreadMemo {
    std::uint64_t epoch = 0;
    bool isMain = false;
};
inline thread_local MainThreadMemo tMainThreadMemo;
// Answers for the calling thread and remembers the answer under `epoch`.
bool RememberIsMainThread(std::uint64_t epoch);
}  // namespace detail

class NimboRx final {
public:
    NimboRx() = delete;

    // True on the thread that created the dispatcher component; false everywhere before it exists. Any
    // thread.
    static bool IsMainThread();
    // True once the dispatcher exists (some thread is the main thread). Any thread.
    static bool HasMainThread();

    // On the main thread runs `action` at once; elsewhere queues it for the next dispatcher frame. An empty
    // action does nothing. Any thread.
    static void RunAction(Action action);
    // On the main thread with delayTime <= 0 runs `action` at once (as RunAction); otherwise schedules it
    // for the first delayed pass, from the next one that sees it, whose clock (unscaled or scaled engine
    // time) has moved delayTime seconds on. Any thread.
    static void RunActionDelay(Action action, float delayTime, bool useUnscaledTime);
    static void RunActionDelayScaledTime(Action action, float delayTime);
    static void RunActionDelayUnscaledTime(Action action, float delayTime);

    // Calls `func` on the main thread and delivers its result through a token: on the main thread at once
    // (a finished token); elsewhere through RunAction (an unfinished token, finished on a later frame).
    // An exception of `func` is logged and faults the token; it is never passed on. Any thread.
    template <class F>
    static std::shared_ptr<::WaitToken<std::invoke_result_t<F&>>> RunFunc(F func);
    // As RunFunc, with the call scheduled through RunActionDelay (on the main thread with delay <= 0 it
    // behaves as RunFunc).
    template <class F>
    static std::shared_ptr<::WaitToken<std::invoke_result_t<F&>>> RunFuncDelay(F func, float delay,
                                                                               bool ignoreTimeScale);

    // Starts `routine` on the dispatcher's component, where it survives scene loads; its first step runs
    // in this call. Before the component exists the start is posted (RunAction) and a null handle returned.
    // Main thread only: from another thread it logs an error, does not start the routine and returns null
    // (use RunRoutineAsync there).
    static engine::RoutineHandle RunRoutine(engine::Routine routine);
    // Stops a routine started on the dispatcher (a null handle does nothing); from another thread the stop
    // is posted. Any thread.
    static void StopRunRoutine(engine::RoutineHandle handle);
    // Starts `routine` on the dispatcher from any thread: on the main thread at once (a finished token with
    // the handle); elsewhere posted, and the token gets the handle when the routine starts.
    static std::shared_ptr<::WaitToken<engine::RoutineHandle>> RunRoutineAsync(engine::Routine routine);

    // Records `disposable` to be disposed at the first scene load after `object` has been destroyed. A null
    // disposable is ignored; recording one twice throws runtime::ArgumentException (the first record
    // stays). Any thread.
    static void DisposeWhenObjectDestroyed(DisposablePtr disposable, engine::Ref<engine::Object> object);
    // Forgets the record of `disposable` (none, or null: nothing changes). Any thread.
    static void CancelDisposeWhenObjectDestroyed(const DisposablePtr& disposable);

    // Application clocks in seconds: they stand still while the app is in the background and skip the
    // first frame after a resume. Main thread.
    static float AppTime();
    static float UnscaledAppTime();

    // Streams (main-thread subjects): every dispatcher frame, after the delayed pass; the app going to the
    // background (true) or coming back (false); the app quitting.
    static std::shared_ptr<Subject<>> onUpdate();
    static std::shared_ptr<Subject<bool>> onApplicationPause();
    static std::shared_ptr<Subject<>> onApplicationQuit();

    // The load-time hook: creates the persistent "NimboRx" object with the dispatcher component (once per
    // engine instance) and logs "Auto Initialize NimboRx". Main thread.
    static void AutoInitialize();

private:
    friend class detail::NimboRxComponent;

    static void OnComponentCreated(engine::Component& component);
    static void OnComponentDestroyed(const engine::Component& component);
    static void RunFrame();
    static void OnAppPaused(bool paused);
    static void OnAppQuitting();
};

inline bool NimboRx::IsMainThread() {
    const std::uint64_t epoch = detail::gMainThreadEpoch.load(std::memory_order_acquire);
    const detail::MainThreadMemo& memo = detail::tMainThreadMemo;
    if (memo.epoch == epoch) return memo.isMain;
    return detail::RememberIsMainThread(epoch);
}

// ---- templates ----

namespace detail {

// Calls `func` now: a finished token with its result, or a faulted one (logged) when it throws.
template <class Token, class F>
std::shared_ptr<Token> CallForToken(F& func) {
    try {
        return Token::CreateHasResulted(func());
    } catch (...) {
        engine::Log::Exception(std::current_exception());
        return Token::CreateFaulted(std::current_exception());
    }
}

// An action that calls `func` and finishes `token` with its result or its (logged) exception.
template <class Token, class F>
Action FinishTokenAction(std::shared_ptr<Token> token, F func) {
    return Action([token = std::move(token), func = std::move(func)]() mutable {
        try {
            token->SetResult(func());
        } catch (...) {
            engine::Log::Exception(std::current_exception());
            token->SetFault(std::current_exception());
        }
    });
}

}  // namespace detail

template <class F>
std::shared_ptr<::WaitToken<std::invoke_result_t<F&>>> NimboRx::RunFunc(F func) {
    using Token = ::WaitToken<std::invoke_result_t<F&>>;
    static_assert(!std::is_void_v<std::invoke_result_t<F&>>, "RunFunc needs a function that returns a value");
    if (IsMainThread()) return detail::CallForToken<Token>(func);
    auto token = std::make_shared<Token>();
    RunAction(detail::FinishTokenAction(token, std::move(func)));
    return token;
}

template <class F>
std::shared_ptr<::WaitToken<std::invoke_result_t<F&>>> NimboRx::RunFuncDelay(F func, float delay,
                                                                             bool ignoreTimeScale) {
    using Token = ::WaitToken<std::invoke_result_t<F&>>;
    static_assert(!std::is_void_v<std::invoke_result_t<F&>>,
                  "RunFuncDelay needs a function that returns a value");
    if (delay <= 0.0f && IsMainThread()) return detail::CallForToken<Token>(func);
    auto token = std::make_shared<Token>();
    RunActionDelay(detail::FinishTokenAction(token, std::move(func)), delay, ignoreTimeScale);
    return token;
}

}  // namespace Nimbo::RxSystem

// The types NimboRx hands out, complete for every file that includes it.
#include "framework/rx/Subject.h"
#include "framework/rx/WaitToken.h"
