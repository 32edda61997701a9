/*
 * Moves work from other threads onto the engine's thread and keeps the clocks and streams that go
 * with it. Callers append to lists in one lazily built state under its lock; the component's
 * update calls RunFrame, which takes entries out under that lock and runs them after releasing it.
 * The main thread's id sits in a separate atomic, and an epoch bump after each change expires the
 * answers cached per thread. Destroying the component empties the lists and swaps in new streams.
 */
#include "framework/rx/NimboRx.h"

#include <string>
#include <thread>
#include <vector>

#include "engine/Component.h"
#include "engine/LoadHooks.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "framework/rx/DelayAction.h"
#include "runtime/Exceptions.h"
#include "runtime/OrderedDictionary.h"
#include "runtime/RecursiveLock.h"

namespace Nimbo::RxSystem {

namespace detail {

// The dispatcher's persistent component: it hands the engine's frame and life-cycle hooks to NimboRx.
class NimboRxComponent final : public engine::Component {
public:
    // Its frame work runs before every other component's update, so results posted from workers are seen
    // by the game in the frame that serves them.
    static constexpr int kExecutionOrder = -1'000'000;

protected:
    void OnCreate() override { NimboRx::OnComponentCreated(*this); }
    void OnUpdate() override { NimboRx::RunFrame(); }
    void OnAppPause(bool paused) override { NimboRx::OnAppPaused(paused); }
    void OnAppQuit() override { NimboRx::OnAppQuitting(); }
    void OnDestroy() override { NimboRx::OnComponentDestroyed(*this); }
};

}  // namespace detail

namespace {

// Set up on first use, from any thread.
struct DispatcherState {
    runtime::RecursiveLock objectLock;
    // Guarded by objectLock.
    std::vector<Action> listActionExecuteInMainThread;
    std::vector<DelayAction> listDelayActionExecuteInMainThread;
    runtime::OrderedDictionary<DisposablePtr, engine::Ref<engine::Object>> dictDisposableWhenObjectDestroyed;
    std::shared_ptr<Subject<>> onUpdate = std::make_shared<Subject<>>();
    std::shared_ptr<Subject<bool>> onApplicationPause = std::make_shared<Subject<bool>>();
    std::shared_ptr<Subject<>> onApplicationQuit = std::make_shared<Subject<>>();

    // Main thread only.
    engine::Ref<engine::Component> instance;
    engine::SubscriptionId sceneLoadedSubscription = 0;
    // Summed in double and narrowed to float only in the getters: in float, from 524288 s on
    // neighbouring values are 0.0625 s apart, so adding a 0.016 s frame would leave the clock
    // unchanged.
    double appTime = 0.0;
    double unscaledAppTime = 0.0;
    bool applicationPauseStatus = false;
    bool skipUpdateAppTimeOnce = false;

    // Any thread.
    std::atomic<bool> hasInstance{false};
};

// The dispatcher's thread (none before it exists), outside State() because every main-thread emission
// asks for it. It is set only once the dispatcher component is created, long after static
// initialisation.
std::atomic<std::thread::id> gMainThread{};

DispatcherState& State() {
    static DispatcherState state;
    return state;
}

// Lets an exception of an action reach the log instead of the caller.
void RunGuarded(const Action& action) {
    // RunActionDelay does not filter out empty actions, so one can arrive here and has to pass as
    // a no-op.
    if (!action) return;
    try {
        action();
    } catch (...) {
        engine::Log::Exception(std::current_exception());
    }
}

// Returns a copy of the pointer taken under the lock, because OnComponentDestroyed replaces the
// streams; the caller then emits or subscribes unlocked, and its copy keeps the subject alive even
// if it is replaced meanwhile.
template <class T>
std::shared_ptr<T> ReadStream(std::shared_ptr<T> DispatcherState::*stream) {
    DispatcherState& s = State();
    runtime::Lock hold(s.objectLock);
    return s.*stream;
}

void OnSceneLoaded(engine::Scene /*scene*/) {
    DispatcherState& s = State();
    std::vector<DisposablePtr> destroyed;
    {
        runtime::Lock hold(s.objectLock);
        if (s.dictDisposableWhenObjectDestroyed.IsEmpty()) return;
        for (const auto& [disposable, object] : s.dictDisposableWhenObjectDestroyed)
            if (!object.IsAlive()) destroyed.push_back(disposable);
        // A second loop, since erasing during the walk above would disturb the iteration. Removal
        // comes before disposal, so a Dispose that records the same disposable again does not hit
        // the duplicate check.
        for (const DisposablePtr& disposable : destroyed)
            s.dictDisposableWhenObjectDestroyed.Remove(disposable);
    }
    // Outside the lock, each on its own: a throwing disposal is logged and does not keep the others (or
    // itself) recorded.
    for (const DisposablePtr& disposable : destroyed) {
        try {
            disposable->Dispose();
        } catch (...) {
            engine::Log::Exception(std::current_exception());
        }
    }
}

[[maybe_unused]] const bool kAutoInitializeRegistered =
    engine::RegisterLoadHook("NimboRx", &NimboRx::AutoInitialize);

}  // namespace

// The caller read `epoch` before this reads the thread id. If the dispatcher's thread changes in
// between, the answer is filed under the outdated epoch and the next query works it out again.
bool detail::RememberIsMainThread(std::uint64_t epoch) {
    const std::thread::id main = gMainThread.load(std::memory_order_acquire);
    const bool isMain = main != std::thread::id() && main == std::this_thread::get_id();
    tMainThreadMemo = {epoch, isMain};
    return isMain;
}

bool NimboRx::HasMainThread() {
    return gMainThread.load(std::memory_order_acquire) != std::thread::id();
}

void NimboRx::RunAction(Action action) {
    if (!action) return;
    if (IsMainThread()) {
        RunGuarded(action);
        return;
    }
    DispatcherState& s = State();
    runtime::Lock hold(s.objectLock);
    s.listActionExecuteInMainThread.push_back(std::move(action));
}

// A zero delay from another thread is still queued: one delayed pass sets its due time and a later
// one runs it. Example: a 0.5 s delay first seen at 10.0 is due at 10.5; with passes at 10.3 and
// 10.6 it runs at 10.6.
void NimboRx::RunActionDelay(Action action, float delayTime, bool useUnscaledTime) {
    if (delayTime <= 0.0f && IsMainThread()) {
        RunGuarded(action);
        return;
    }
    DispatcherState& s = State();
    runtime::Lock hold(s.objectLock);
    s.listDelayActionExecuteInMainThread.emplace_back(std::move(action), delayTime, useUnscaledTime);
}

void NimboRx::RunActionDelayScaledTime(Action action, float delayTime) {
    RunActionDelay(std::move(action), delayTime, false);
}

void NimboRx::RunActionDelayUnscaledTime(Action action, float delayTime) {
    RunActionDelay(std::move(action), delayTime, true);
}

engine::RoutineHandle NimboRx::RunRoutine(engine::Routine routine) {
    DispatcherState& s = State();
    // Asks the atomic flag, because `instance` itself may be read on the main thread only and this
    // call can come from any.
    if (!s.hasInstance.load(std::memory_order_acquire)) {
        RunAction([routine = std::move(routine)]() mutable {
            DispatcherState& state = State();
            if (engine::Component* host = state.instance.Get()) (void)host->StartRoutine(std::move(routine));
        });
        return {};
    }
    if (!IsMainThread()) {
        engine::Log::Error(
            "NimboRx::RunRoutine can only be called on the main thread; use NimboRx::RunRoutineAsync from "
            "other "
            "threads");
        return {};
    }
    engine::Component* host = s.instance.Get();
    return host != nullptr ? host->StartRoutine(std::move(routine)) : engine::RoutineHandle{};
}

void NimboRx::StopRunRoutine(engine::RoutineHandle handle) {
    if (handle.IsNull()) return;
    if (!IsMainThread()) {
        // Posting keeps the order: a stop sent after a start from the same thread is queued behind
        // it, and the rerun on the main thread takes the direct path below.
        RunAction([handle] { StopRunRoutine(handle); });
        return;
    }
    if (engine::Component* host = State().instance.Get()) host->StopRoutine(handle);
}

std::shared_ptr<::WaitToken<engine::RoutineHandle>> NimboRx::RunRoutineAsync(engine::Routine routine) {
    using Token = ::WaitToken<engine::RoutineHandle>;
    if (IsMainThread()) {
        engine::Component* host = State().instance.Get();
        // Without a host the token still finishes, with a null handle, so a waiter is not left
        // hanging.
        return Token::CreateHasResulted(host != nullptr ? host->StartRoutine(std::move(routine))
                                                        : engine::RoutineHandle{});
    }
    auto token = std::make_shared<Token>();
    RunAction([token, routine = std::move(routine)]() mutable {
        engine::Component* host = State().instance.Get();
        token->SetResult(host != nullptr ? host->StartRoutine(std::move(routine)) : engine::RoutineHandle{});
    });
    return token;
}

void NimboRx::DisposeWhenObjectDestroyed(DisposablePtr disposable, engine::Ref<engine::Object> object) {
    if (!disposable) return;
    DispatcherState& s = State();
    runtime::Lock hold(s.objectLock);
    // The disposable is the key, so it can be tied to one object at a time; a second record throws
    // even if it names another object.
    if (!s.dictDisposableWhenObjectDestroyed.TryAdd(std::move(disposable), object))
        throw runtime::ArgumentException("An item with the same key has already been added.");
}

void NimboRx::CancelDisposeWhenObjectDestroyed(const DisposablePtr& disposable) {
    if (!disposable) return;
    DispatcherState& s = State();
    runtime::Lock hold(s.objectLock);
    s.dictDisposableWhenObjectDestroyed.Remove(disposable);
}

float NimboRx::AppTime() {
    return static_cast<float>(State().appTime);
}

float NimboRx::UnscaledAppTime() {
    return static_cast<float>(State().unscaledAppTime);
}

std::shared_ptr<Subject<>> NimboRx::onUpdate() {
    return ReadStream(&DispatcherState::onUpdate);
}

std::shared_ptr<Subject<bool>> NimboRx::onApplicationPause() {
    return ReadStream(&DispatcherState::onApplicationPause);
}

std::shared_ptr<Subject<>> NimboRx::onApplicationQuit() {
    return ReadStream(&DispatcherState::onApplicationQuit);
}

void NimboRx::AutoInitialize() {
    DispatcherState& s = State();
    runtime::Lock hold(s.objectLock);
    if (s.instance.IsAlive()) return;
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("NimboRx");
    object->KeepAcrossLoads();
    s.instance = object->AddComponent<detail::NimboRxComponent>();
    s.hasInstance.store(s.instance.IsAlive(), std::memory_order_release);
    engine::Log::Info("Auto Initialize NimboRx");
}

void NimboRx::OnComponentCreated(engine::Component& /*component*/) {
    DispatcherState& s = State();
    gMainThread.store(std::this_thread::get_id(), std::memory_order_release);
    // Must follow the id store. Bumped first, a thread could read the new epoch with the old id
    // and keep that wrong answer until the next bump.
    detail::gMainThreadEpoch.fetch_add(1, std::memory_order_acq_rel);
    s.sceneLoadedSubscription = engine::Scenes::SubscribeLoaded(&OnSceneLoaded);
}

void NimboRx::OnComponentDestroyed(const engine::Component& component) {
    DispatcherState& s = State();
    std::shared_ptr<Subject<>> oldUpdate;
    std::shared_ptr<Subject<bool>> oldPause;
    std::shared_ptr<Subject<>> oldQuit;
    {
        runtime::Lock hold(s.objectLock);
        if (s.instance.Id() != component.Id()) return;
        engine::Scenes::UnsubscribeLoaded(s.sceneLoadedSubscription);
        s.sceneLoadedSubscription = 0;
        s.instance = {};
        s.hasInstance.store(false, std::memory_order_release);
        gMainThread.store(std::thread::id(), std::memory_order_release);
        detail::gMainThreadEpoch.fetch_add(1, std::memory_order_acq_rel);
        // Waiting actions are dropped, not run, so tokens that depend on them get no result from
        // here.
        s.listActionExecuteInMainThread.clear();
        s.listDelayActionExecuteInMainThread.clear();
        s.dictDisposableWhenObjectDestroyed.Clear();
        s.appTime = 0.0;
        s.unscaledAppTime = 0.0;
        s.applicationPauseStatus = false;
        s.skipUpdateAppTimeOnce = false;
        // Swapped under the lock, so ReadStream returns either the old subject or the new one,
        // never a half-written pointer.
        oldUpdate = std::exchange(s.onUpdate, std::make_shared<Subject<>>());
        oldPause = std::exchange(s.onApplicationPause, std::make_shared<Subject<bool>>());
        oldQuit = std::exchange(s.onApplicationQuit, std::make_shared<Subject<>>());
    }
    // Whoever still holds an old stream finds it disposed.
    oldUpdate->Dispose();
    oldPause->Dispose();
    oldQuit->Dispose();
}

void NimboRx::RunFrame() {
    DispatcherState& s = State();

    // 1. application clocks
    if (!s.applicationPauseStatus) {
        // Tested only while not paused, so a resume and a new pause between two frames keep the
        // skip pending. Example: a clock at 5.0 still reads 5.0 after the first frame following
        // the resume.
        if (s.skipUpdateAppTimeOnce) {
            s.skipUpdateAppTimeOnce = false;
        } else {
            s.appTime += static_cast<double>(engine::Time::Delta());
            s.unscaledAppTime += static_cast<double>(engine::Time::UnscaledDelta());
        }
    }

    // 2. posted pass: the list is swapped out, so actions run without the lock and what other threads post
    // meanwhile waits for the next frame.
    std::vector<Action> posted;
    {
        runtime::Lock hold(s.objectLock);
        posted.swap(s.listActionExecuteInMainThread);
    }
    // RunAction called from one of these runs its action on the spot, inside the caller, not at
    // the end of this list.
    for (const Action& action : posted) RunGuarded(action);

    // 3. delayed pass: the lock is held only to look at one entry at a time, so that entries scheduled by
    // the actions run here are seen by this same pass.
    for (std::size_t i = 0;;) {
        Action due;
        {
            runtime::Lock hold(s.objectLock);
            auto& list = s.listDelayActionExecuteInMainThread;
            if (i >= list.size()) break;
            DelayAction& entry = list[i];
            if (!entry.initialized) {
                entry.Initialize();
                ++i;
                continue;
            }
            if (!entry.IsTimeToExecute()) {
                ++i;
                continue;
            }
            // Moved out before the erase destroys the entry; `entry` must not be used after that
            // or outside the lock, where another thread's append may reallocate the list.
            due = std::move(entry.action);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        }
        RunGuarded(due);
    }

    // 4. per-frame stream
    onUpdate()->Emit();
}

void NimboRx::OnAppPaused(bool paused) {
    DispatcherState& s = State();
    s.applicationPauseStatus = paused;
    // Each false report arms the skip, even when no pause came before it.
    if (!paused) s.skipUpdateAppTimeOnce = true;
    onApplicationPause()->Emit(paused);
}

void NimboRx::OnAppQuitting() {
    onApplicationQuit()->Emit();
}

}  // namespace Nimbo::RxSystem
