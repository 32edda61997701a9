#pragma once
// The "cloud" section of the settings file, read once per engine instance for the app and its remote
// config (so that a misspelt member is reported once).
#include "engine/EngineSystem.h"
#include "sdk/cloud/CloudApp.h"
#include "sdk/cloud/RemoteConfig.h"
#include "sdk/core/Reply.h"

namespace sdk::cloud::detail {

class CloudSettings final : public engine::EngineSystem {
public:
    CloudSettings();
    static const CloudSettings& Get();

    Reply<Dependencies> check = Reply<Dependencies>::Ok(Dependencies::Available);
    Reply<FetchOutcome> fetch = Reply<FetchOutcome>::Ok({});
    Reply<> activate = Reply<>::Ok();
};

}  // namespace sdk::cloud::detail
