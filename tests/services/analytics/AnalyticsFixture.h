#pragma once
// Fixture of the catalogue and tracker tests: the cloud fixture's boot scene with the analytics manager
// over the cloud sink (and, when asked, the ads facade with no networks and the ad trackers), the shipped
// resources, a fresh default save database, and a restart that keeps the save.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "data/SaveGame/Database.h"
#include "data/SaveGame/SaveGame.h"
#include "engine/Preferences.h"
#include "ads/tracking/Tavik_Tracking_Ads.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/FirebaseAnalyticsService.h"
#include "tests/services/firebase/CloudFixture.h"

namespace services::test {

class AnalyticsTest : public CloudTest {
protected:
    using AnalyticsManager = Nimbo::AnalyticsSystem::AnalyticsManager;
    using SaveGame = Nimbo::SaveGameSystem::SaveGame;

    void SetUp() override {
        CloudTest::SetUp();
        config_.resourcesRoot = NIMBO_TEST_RESOURCES_DIR;
        ResetEngine();
        SaveGame::Logout(SaveGame::DefaultDatabaseId());
    }
    void TearDown() override {
        SaveGame::Logout(SaveGame::DefaultDatabaseId());
        CloudTest::TearDown();
    }

    // The boot scene with the analytics manager (and the ads facade with the trackers when `ads`), stepped
    // until everything has started; the calls seen so far are cleared.
    void Start(bool ads = false) {
        buildBoot = [this, ads](engine::SceneObject&) {
            engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Analytics Manager");
            engine::Ref<Nimbo::AnalyticsSystem::AnalyticsService> sink =
                object->AddComponent<Nimbo::AnalyticsSystem::FirebaseAnalyticsService::FirebaseAnalyticsService>();
            analytics = object->AddComponent<AnalyticsManager>();
            analytics->listAnalyticsService = {sink};
            if (ads) {
                engine::Ref<engine::SceneObject> adsObject = engine::SceneObject::Create("Ads Manager");
                (void)adsObject->AddComponent<Nimbo::AdsSystem::AdsManager>();
                (void)adsObject->AddComponent<Nimbo::AnalyticsSystem::Tavik_Tracking_Ads>();
            }
        };
        Boot();
        ASSERT_GT(StepUntil([this, ads] {
                      return analytics->wtInit->IsFinished() && (!ads || Nimbo::AdsSystem::AdsManager::IsInitialized());
                  }),
                  0);
        Step(2);
        calls.Clear();
    }
    // What the next launch reads: the save written, a new engine instance over the same folders.
    void Restart(bool ads = false) {
        ASSERT_TRUE(engine::Preferences::Flush());
        SaveGame::Default()->SaveAllChangesImmediately();
        SaveGame::Logout(SaveGame::DefaultDatabaseId());
        ResetEngine();
        Start(ads);
    }

    // The calls of a vendor, without the user-property refreshes.
    std::vector<std::string> Events(std::string_view vendor) const {
        std::vector<std::string> texts;
        for (const std::string& text : calls.Texts(vendor))
            if (text.rfind("SetUserProperty", 0) != 0) texts.push_back(text);
        return texts;
    }
    std::vector<std::string> Properties() const {
        std::vector<std::string> texts;
        for (const std::string& text : calls.Texts("cloud.analytics"))
            if (text.rfind("SetUserProperty", 0) == 0) texts.push_back(text);
        return texts;
    }

    engine::Ref<AnalyticsManager> analytics;
};

}  // namespace services::test
