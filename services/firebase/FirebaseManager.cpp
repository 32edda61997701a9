/*
 * Brings up the cloud SDK once per manager and publishes the outcome through wtInit. OnCreate
 * claims the single-instance slot and calls Init, which starts a routine that waits for the
 * dependency check, fetches the default app and sets initStatus_. Success and failure both end in
 * OnInitFinished, so code waiting on wtInit must look at the status it receives. A failed start is
 * not retried: Init only logs once the status has left NotInit.
 */
#include "services/firebase/FirebaseManager.h"

#include <exception>
#include <string>

#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "framework/common/FirstInstance.h"
#include "framework/common/RunScope.h"
#include "framework/rx/WaitForTaskEnd.h"
#include "runtime/TaskCompletionSource.h"

namespace Nimbo::FirebaseSystem {
namespace {

using sdk::cloud::Dependencies;

// The manager Instance() made, while its creation hook has not run yet (inside a scene build).
PerRun<engine::Ref<FirebaseManager>> gMade;

// Rethrows the stored exception to reach its text. A null pointer, an empty what() and a type not
// derived from std::exception all give the same fallback, so the log line never ends blank.
std::string MessageOf(const std::exception_ptr& error) {
    if (!error) return "unknown error message";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return *e.what() == '\0' ? "unknown error message" : e.what();
    } catch (...) {
        return "unknown error message";
    }
}

}  // namespace

FirebaseManager* FirebaseManager::Instance() {
    // The claimed instance comes first, then one made earlier but not yet claimed. Without the
    // second lookup, two calls inside one scene build would each create a manager.
    if (FirebaseManager* live = FirstInstance<FirebaseManager>::Get()) return live;
    if (FirebaseManager* made = gMade.Get().Get()) return made;
    engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Firebase Manager");
    if (!object.IsAlive()) return nullptr;
    engine::Ref<FirebaseManager> added = object->AddComponent<FirebaseManager>();
    gMade.Get() = added;
    return added.Get();
}

void FirebaseManager::OnCreate() {
    // A manager that fails the claim stops here, so a duplicate never starts a second
    // initialization. The winner is kept across scene loads.
    if (!FirstInstance<FirebaseManager>::Claim(*this, {.keepAcrossLoads = true})) return;
    // Init may already have been called on this object before its hook ran; the test avoids a
    // needless log line then.
    if (initStatus_ == FirebaseSystem::InitStatus::NotInit) Init();
}

void FirebaseManager::OnDestroy() {
    FirstInstance<FirebaseManager>::Release(*this);
}

void FirebaseManager::Init() {
    switch (initStatus_) {
        case FirebaseSystem::InitStatus::NotInit:
            (void)StartRoutine(InitRoutine(), "FirebaseManager.Init");
            return;
        case FirebaseSystem::InitStatus::Initing:
            engine::Log::Info("FirebaseManager initing before");
            return;
        case FirebaseSystem::InitStatus::InitSuccess:
            engine::Log::Info("FirebaseManager init success before");
            return;
        case FirebaseSystem::InitStatus::InitFailed:
            engine::Log::Info("FirebaseManager init failed before");
            return;
    }
}

// Turns an exception thrown while starting the check into a completed task with UnavailableOther,
// so the caller handles it as an ordinary unavailable status. A fault inside the task itself is
// passed on untouched.
runtime::Task<Dependencies> FirebaseManager::CheckAndFixDependenciesAsync() {
    try {
        runtime::Task<Dependencies> check = sdk::cloud::CloudApp::Get().CheckDependencies();
        // The continuation runs where the check ends (possibly a worker thread) and only logs; a check
        // that faulted or was canceled has no status to log.
        (void)check.ContinueWith([](const runtime::Task<Dependencies>& done) {
            if (!done.IsCompletedSuccessfully()) return;
            const Dependencies status = done.Result();
            if (status == Dependencies::Available) {
                engine::Log::Info("<color=green>CheckAndFixDependenciesAsync success!</color>");
            } else {
                engine::Log::Error(engine::Concat({"<color=red>CheckAndFixDependenciesAsync failed: ",
                                                   sdk::cloud::Name(status), "</color>"}));
            }
        });
        // The check itself is returned, not its continuation, so the caller does not wait for the
        // logging.
        return check;
    } catch (...) {
        engine::Log::Exception(std::current_exception());
        runtime::TaskCompletionSource<Dependencies> other;
        other.TrySetResult(Dependencies::UnavailableOther);
        return other.GetTask();
    }
}

engine::Routine FirebaseManager::InitRoutine() {
    // Set before the first wait, so an Init call arriving while the check runs only logs.
    initStatus_ = FirebaseSystem::InitStatus::Initing;
    engine::Log::Info("FirebaseManager init...");
    std::exception_ptr failure;
    try {
        runtime::Task<Dependencies> check = CheckAndFixDependenciesAsync();
        co_await WaitForTaskEnd(check, false);
        // Tested before Result() is read, so a fault is logged with its own message. If Result()
        // throws for another reason, the catch below still leads to InitFailed.
        if (check.IsFaulted()) {
            engine::Log::Error(engine::Concat(
                {"FirebaseManager initialize failed, checkAndFixDependenciesAsync task is faulted: ",
                 MessageOf(check.Exception())}));
            initStatus_ = FirebaseSystem::InitStatus::InitFailed;
        } else if (check.Result() != Dependencies::Available) {
            engine::Log::Error("FirebaseManager initialize failed: DependencyStatus is not available");
            initStatus_ = FirebaseSystem::InitStatus::InitFailed;
        } else {
            // The app is stored before the status changes, so code that sees InitSuccess finds
            // firebaseApp already assigned.
            firebaseApp = sdk::cloud::CloudApp::DefaultInstance();
            initStatus_ = FirebaseSystem::InitStatus::InitSuccess;
            engine::Log::Info("<color=green>FirebaseManager initialize success</color>");
        }
    } catch (...) {
        failure = std::current_exception();
    }
    // Covers whatever the block above threw, including a failure to get the default app after a
    // good check.
    if (failure) {
        engine::Log::Error(engine::Concat({"FirebaseManager initialize failed: ", MessageOf(failure)}));
        initStatus_ = FirebaseSystem::InitStatus::InitFailed;
    }
    // Reached from every branch, so waiters are released on failure too. The status must be final
    // by now, because this call hands it out.
    OnInitFinished();
}

void FirebaseManager::OnInitFinished() {
    wtInit->SetResult(initStatus_);
}

}  // namespace Nimbo::FirebaseSystem
