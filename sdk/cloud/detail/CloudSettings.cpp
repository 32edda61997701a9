/*
 * Fills the default replies from the settings, for the app and the remote config to start from.
 */
#include "sdk/cloud/detail/CloudSettings.h"

#include "engine/Engine.h"
#include "sdk/core/Settings.h"

namespace sdk::cloud::detail {

CloudSettings::CloudSettings() {
    SettingsSection cloud("cloud");
    cloud.ReadReply("check", check);
    cloud.ReadName("dependencies", check.value, DependencyNames());
    cloud.ReadReply("fetch", fetch);
    cloud.ReadName("fetchStatus", fetch.value.status, FetchStatusNames());
    cloud.ReadName("fetchFailure", fetch.value.failure, FetchFailureNames());
    Timing pendingFor;
    // Set only when a timing was read; otherwise the optional stays empty and a Pending fetch
    // stays Pending for ever.
    if (cloud.ReadTiming("pendingFor", pendingFor)) fetch.value.pendingFor = pendingFor;
    cloud.ReadReply("activate", activate);
    cloud.ReportUnknown();
}

const CloudSettings& CloudSettings::Get() {
    return engine::Engine::Instance().GetSystem<CloudSettings>();
}

}  // namespace sdk::cloud::detail
