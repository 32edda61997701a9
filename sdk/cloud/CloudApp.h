#pragma once
// CloudApp: the cloud platform's app, which must check (and, on a phone, repair) the services it depends
// on before its remote config and analytics may be used. One per engine instance.
//
// CheckDependencies() answers with the next reply of DependencyScript() as a task: a value is the
// dependency state (Available when usable), an error faults the task with SdkException, a cancel
// cancels it, a throw reply throws SdkException from the call. Once a check has answered Available,
// Ready() is true and DefaultInstance() gives the app.
//
// Settings ("cloud" section): "dependencies": one of the names below (default "available"), "check": a
// reply (default: at the next frame).
#include <string_view>
#include <utility>
#include <vector>

#include "engine/EngineSystem.h"
#include "runtime/Task.h"
#include "sdk/core/Script.h"

namespace sdk::cloud {

enum class Dependencies {
    Available = 0,
    ServiceDisabled = 1,
    BrokenInstall = 2,
    NotInstalled = 3,
    NotPermitted = 4,
    NeedsUpdate = 5,
    Updating = 6,
    UnavailableOther = 7,
};
// "Available", "ServiceDisabled", ...; "Unknown" for another value.
std::string_view Name(Dependencies state);
// Every state with its name.
const std::vector<std::pair<std::string_view, Dependencies>>& DependencyNames();

class CloudApp final : public engine::EngineSystem {
public:
    CloudApp();

    // The current engine instance's app (made on first use). Main thread.
    static CloudApp& Get();
    // The app once a check answered Available, else null. Main thread.
    static CloudApp* DefaultInstance();

    runtime::Task<Dependencies> CheckDependencies();
    bool Ready() const { return ready_; }

    Script<Dependencies>& DependencyScript() { return check_; }

private:
    Script<Dependencies> check_;
    bool ready_ = false;
};

}  // namespace sdk::cloud
