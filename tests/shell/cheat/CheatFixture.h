#pragma once
// Fixture of the cheat panel's tests: the UI kit's fixture (shipped resources, a 1080 x 1920 screen, an
// event system, a scene) over a remote config whose values come from a settings file named as the host's
// --sdk-config names it (sdk::Settings::UseFile), fetched before the test goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/Scenes.h"
#include "engine/ui/Text.h"
#include "sdk/core/Settings.h"
#include "services/firebase/FirebaseRemoteConfigService.h"
#include "services/firebase/RemoteConfigManager.h"
#include "tests/ui/UiKitFixture.h"

namespace cheat::test {

class CheatTest : public ui::test::UiKitTest {
protected:
    using RemoteConfigManager = Nimbo::RemoteConfigSystem::RemoteConfigManager;

    void TearDown() override {
        sdk::Settings::UseFile({});
        UiKitTest::TearDown();
    }

    // A fresh run whose remote config holds `password` as "cheat_password" (none: the key is absent), read
    // from the file `--sdk-config` would name; returns when the fetch has ended.
    void StartWithRemotePassword(const std::optional<std::string>& password) {
        const std::filesystem::path file = dataDir_.string() + "-sdk.json";
        std::ofstream(file, std::ios::binary)
            << (password ? "{\"remoteConfig\": {\"cheat_password\": \"" + *password + "\"}}" : std::string("{}"));
        sdk::Settings::UseFile(file);
        UiKitTest::SetUp();
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Remote Config Manager");
        auto service = object->AddComponent<Nimbo::RemoteConfigSystem::RemoteConfigServices::FirebaseRemoteConfigService>();
        object->AddComponent<RemoteConfigManager>()->remoteConfigService = service;
        for (int i = 0; i < 600 && RemoteConfigManager::FetchConfigStatus() !=
                                        Nimbo::RemoteConfigSystem::FetchConfigStatus::FetchSuccess;
             ++i)
            Step();
        ASSERT_EQ(RemoteConfigManager::FetchConfigStatus(), Nimbo::RemoteConfigSystem::FetchConfigStatus::FetchSuccess);
    }

    // A toast with that text is on screen.
    static bool ToastShows(const std::string& text) {
        for (const engine::Text* label : engine::Scenes::FindComponents<engine::Text>())
            if (label->GetText() == text) return true;
        return false;
    }
};

}  // namespace cheat::test
