#pragma once
// FirebaseManager: starts the cloud platform once per run. Its dependency check ends the start-up, whose
// outcome the start-up token `wtInit` carries to the analytics sink, the remote-config service and the
// boot timeline.
//
// Life cycle: the first manager of a run becomes the instance and is kept across scene loads; a later
// copy destroys its object at once. The instance runs the check when it is created: InitStatus() goes
// NotInit -> Initing -> InitSuccess or InitFailed (final), and wtInit is then resolved once with it.
// Instance() makes the manager (an object "Firebase Manager") when there is none.
//
// The check is polled once per frame by a routine on the manager; the platform's own continuation of the
// check (which only logs) may run on a worker thread. Main thread only otherwise.
#include <memory>

#include "engine/Component.h"
#include "engine/Routine.h"
#include "framework/rx/WaitToken.h"
#include "runtime/Task.h"
#include "sdk/cloud/CloudApp.h"

namespace Nimbo::FirebaseSystem {

enum class InitStatus { NotInit = 0, Initing = 1, InitSuccess = 2, InitFailed = 3 };

class FirebaseManager final : public engine::Component {
public:
    // The live manager; made when there is none. For immediate use.
    static FirebaseManager* Instance();

    FirebaseSystem::InitStatus InitStatus() const { return initStatus_; }

    // The platform's app, once the check found its services available; null before and after a failure.
    sdk::cloud::CloudApp* firebaseApp = nullptr;
    // Resolved once with the final status. Made with the manager.
    const std::shared_ptr<WaitToken<FirebaseSystem::InitStatus>> wtInit =
        std::make_shared<WaitToken<FirebaseSystem::InitStatus>>();

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    void Init();
    engine::Routine InitRoutine();
    // The platform's check, with a continuation that logs its outcome; a check that throws is logged and
    // answers UnavailableOther.
    static runtime::Task<sdk::cloud::Dependencies> CheckAndFixDependenciesAsync();
    void OnInitFinished();

    FirebaseSystem::InitStatus initStatus_ = FirebaseSystem::InitStatus::NotInit;
};

}  // namespace Nimbo::FirebaseSystem
