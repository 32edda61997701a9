#pragma once
// Fixture of the cloud services' tests: a fresh engine on a manual clock with a boot-like scene (the
// remote-config manager with its cloud service) loaded, so the load-time hooks ran; a call recorder; a
// log capture; and sdk.json written into the data folder before the scene loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/App.h"
#include "engine/LogCapture.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "sdk/core/Settings.h"
#include "services/firebase/FirebaseRemoteConfigService.h"
#include "services/firebase/RemoteConfigManager.h"
#include "tests/engine/EngineFixture.h"
#include "tests/sdk/CallRecorder.h"

namespace services::test {

class CloudTest : public engine::test::EngineTest {
protected:
    using RemoteConfigManager = Nimbo::RemoteConfigSystem::RemoteConfigManager;
    using FirebaseRemoteConfigService =
        Nimbo::RemoteConfigSystem::RemoteConfigServices::FirebaseRemoteConfigService;
    using FetchConfigStatus = Nimbo::RemoteConfigSystem::FetchConfigStatus;

    void SetUp() override { EngineTest::SetUp(); }

    // Writes sdk.json (when given) and loads the boot scene; `script` runs before the scene's objects start,
    // so it can script the stand-ins' first answers.
    void Boot(const std::string& settings = {}, const std::function<void()>& script = {}) {
        if (!settings.empty()) {
            std::ofstream(engine::App::DataPath() / sdk::Settings::kFileName, std::ios::binary) << settings;
            ResetEngine();
        }
        if (script) script();
        engine::Scenes::Register({"Boot", 0, [this](engine::Scene) {
                                      engine::Ref<engine::SceneObject> object =
                                          engine::SceneObject::Create("Remote Config Manager");
                                      engine::Ref<FirebaseRemoteConfigService> service =
                                          object->AddComponent<FirebaseRemoteConfigService>();
                                      manager = object->AddComponent<RemoteConfigManager>();
                                      manager->remoteConfigService = service;
                                      if (buildBoot) buildBoot(*object);
                                  }});
        ASSERT_TRUE(engine::Scenes::Load("Boot"));
    }

    // Steps frames until `done` holds (at most `limit`); the frame count when it first held, or -1.
    int StepUntil(const std::function<bool()>& done, int limit = 10000) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return engine::Time::FrameCount();
            Step(1);
        }
        return done() ? engine::Time::FrameCount() : -1;
    }

    std::function<void(engine::SceneObject&)> buildBoot;
    engine::Ref<RemoteConfigManager> manager;
    sdk::test::CallRecorder calls;
    engine::LogCapture log;
};

}  // namespace services::test
