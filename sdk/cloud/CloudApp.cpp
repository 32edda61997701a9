/*
 * Answers the platform dependency check from a script and remembers whether it ever came out as
 * Available. CheckDependencies returns a task that the reply completes, and DefaultInstance gives
 * out the app only after such an answer.
 */
#include "sdk/cloud/CloudApp.h"

#include <utility>
#include <vector>

#include "engine/Engine.h"
#include "sdk/cloud/detail/CloudSettings.h"
#include "sdk/core/Answer.h"
#include "sdk/core/Calls.h"

namespace sdk::cloud {

const std::vector<std::pair<std::string_view, Dependencies>>& DependencyNames() {
    // Built once, on the first call; the returned reference stays valid afterwards.
    static const std::vector<std::pair<std::string_view, Dependencies>> kNames = {
        {"Available", Dependencies::Available},         {"ServiceDisabled", Dependencies::ServiceDisabled},
        {"BrokenInstall", Dependencies::BrokenInstall}, {"NotInstalled", Dependencies::NotInstalled},
        {"NotPermitted", Dependencies::NotPermitted},   {"NeedsUpdate", Dependencies::NeedsUpdate},
        {"Updating", Dependencies::Updating},           {"UnavailableOther", Dependencies::UnavailableOther},
    };
    return kNames;
}

std::string_view Name(Dependencies state) {
    for (const auto& [name, value] : DependencyNames())
        if (value == state) return name;
    // Reached when a state has no row in the table, so a new enumerator needs one there.
    return "Unknown";
}

CloudApp::CloudApp() : check_(detail::CloudSettings::Get().check) {}

CloudApp& CloudApp::Get() {
    return engine::Engine::Instance().GetSystem<CloudApp>();
}

CloudApp* CloudApp::DefaultInstance() {
    CloudApp& app = Get();
    // Null until a check has answered Available. A later answer such as Updating does not take the
    // app away again.
    return app.ready_ ? &app : nullptr;
}

runtime::Task<Dependencies> CloudApp::CheckDependencies() {
    Calls::Report("cloud.app", "CheckDependencies");
    runtime::TaskCompletionSource<Dependencies> source;
    // Each handler owns a copy of the source, since it may run after this method has returned. A
    // value, an error and the third outcome end the task as result, exception or cancellation.
    Answer<Dependencies>(
        check_.Take(),
        [this, source](const Dependencies& state) mutable {
            // Ready from the moment the answer lands (a worker-thread answer is joined before the frame
            // goes on, so the main thread sees it).
            if (state == Dependencies::Available) ready_ = true;
            // Completed after ready_ is set, so code resumed by the task already gets the app from
            // DefaultInstance.
            source.TrySetResult(state);
        },
        [source](const SdkError& error) mutable {
            source.TrySetException(std::make_exception_ptr(SdkException(error)));
        },
        [source]() mutable { source.TrySetCanceled(); });
    return source.GetTask();
}

}  // namespace sdk::cloud
