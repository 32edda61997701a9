#pragma once
// Fixture of the ads tests: the game-layer fixture (fresh engine on a manual clock, shipped resources,
// fresh save database) with a loaded scene (so the dispatcher runs), scripted networks and a facade built
// by code, a log capture and journals of the phase events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/core/ParametersWhereReason.h"
#include "engine/LogCapture.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/camera/Screen.h"
#include "engine/input/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "framework/rx/SubscribeExtension.h"
#include "tests/ads/ScriptedNetwork.h"
#include "tests/services/GameDataFixture.h"

namespace ads::test {

inline constexpr double kFrame = 1.0 / 60.0;

class AdsTest : public services::test::GameDataTest {
protected:
    void SetUp() override {
        GameDataTest::SetUp();
        LoadScene();
    }

    // A phone screen with an event system, then the scene.
    void LoadScene() {
        engine::Screen::SetSize(1080, 1920);
        (void)engine::EventSystem::Create();
        engine::Scenes::Register({"Boot", 0, [](engine::Scene) {}});
        ASSERT_TRUE(engine::Scenes::Load("Boot"));
    }

    // A network on its own persistent object.
    ScriptedNetwork& AddNetwork(const std::string& id) {
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Network " + id);
        object->KeepAcrossLoads();
        ScriptedNetwork& network = *object->AddComponent<ScriptedNetwork>();
        network.id = id;
        network.SetPlacements({"default", "p2"});
        return network;
    }

    // The facade over `networks` (priority order), not initialised.
    AdsManager& MakeManager(const std::vector<AdsService*>& networks, bool autoInitialize = false) {
        engine::Ref<engine::SceneObject> object = engine::SceneObject::Create("Ads Manager");
        AdsManager& manager = *object->AddComponent<AdsManager>();
        manager.autoInitializeOnStart = autoInitialize;
        for (AdsService* network : networks) manager.listAdsService.emplace_back(network);
        return manager;
    }

    // MakeManager, Initialize, then frames until initialised.
    AdsManager& InitializedManager(const std::vector<AdsService*>& networks) {
        AdsManager& manager = MakeManager(networks);
        manager.Initialize();
        for (int i = 0; i < 10 && !AdsManager::IsInitialized(); ++i) Frame();
        EXPECT_TRUE(AdsManager::IsInitialized());
        return manager;
    }

    void Frame(int frames = 1, double delta = kFrame) { Step(frames, delta); }

    // A finger on the middle of the button (overlay canvases: world space is screen pixels).
    void Tap(const engine::Button& button) {
        const auto corners = button.GetComponent<engine::RectTransform>()->GetWorldCorners();
        const engine::Vector2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        engine::InputInjector::TouchDown(0, at);
        Frame();
        engine::InputInjector::TouchUp(0);
        Frame();
    }
    // Frames of `delta` until `seconds` of real time have passed.
    void Seconds(double seconds, double delta = kFrame) {
        Frame(static_cast<int>(seconds / delta + 0.5), delta);
    }

    // Records the phase events of a full-screen manager as "validate:<result>:<service>:<placement>" and
    // "show:<result>:<service>:<placement>" (results by number).
    template <class Manager>
    void Journal(Manager& manager) {
        using namespace Nimbo::RxSystem;
        handles_.push_back(
            SubscribeExtension::Subscribe(*manager.PhaseEvents.OnAfterValidate, [this](const auto& e) {
                journal.push_back("validate:" + std::to_string(static_cast<int>(e.validateResult)) + ":" +
                                  e.adsServiceIdWillShow + ":" + e.adsPlacementNameWillShow);
            }));
        handles_.push_back(
            SubscribeExtension::Subscribe(*manager.PhaseEvents.OnAfterShow, [this](const auto& e) {
                journal.push_back("show:" + std::to_string(static_cast<int>(e.showResult)) + ":" +
                                  e.adsServiceIdShowed + ":" + e.adsPlacementNameShowed);
            }));
    }

    engine::LogCapture log;
    std::vector<std::string> journal;

private:
    std::vector<Nimbo::RxSystem::DisposablePtr> handles_;
};

}  // namespace ads::test
