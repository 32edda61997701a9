// Sample: the fake network as a player meets it. A rewarded ad opens its placeholder screen over the
// blocking overlay; the player taps Finish and the reward is granted; then an MRec box and a banner box
// sit on screen; then a delayed interstitial shows its notice.
//
//   ads_sample_fake_ads [--screenshot PREFIX] [--size WxH]
// draws PREFIX-rewarded.png, PREFIX-views.png and PREFIX-notice.png offscreen on the way.
#include <filesystem>
#include <string>

#include "ads/AdsManager.h"
#include "ads/networks/fake/FakeAdsScreens.h"
#include "ads/networks/fake/FakeAdsService.h"
#include "ads/overlays/NotifyShowAdsDelay.h"
#include "ads/overlays/ShowingAdsOverlay.h"
#include "data/SaveGame/SaveGame.h"
#include "engine/Engine.h"
#include "engine/SceneObject.h"
#include "engine/Scenes.h"
#include "engine/input/InputInjector.h"
#include "engine/samples/SampleCheck.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "ui/samples/SampleArgs.h"

using namespace Nimbo::AdsSystem;
using namespace Nimbo::AdsSystem::AdsServices::Fake;
using engine::samples::Check;

namespace {

// One simulated frame. The sample advances time only through Seconds, in fixed steps of this
// length, so its waits do not depend on how fast the machine runs.
constexpr double kFrame = 1.0 / 60.0;
std::string prefix;

// Turns a duration into whole frames. Adding 0.5 rounds to the nearest count, so a quotient that
// lands just under a whole number does not lose a frame: 0.8 s gives 48 frames, and kFrame itself
// gives exactly one.
void Seconds(double seconds) {
    engine::Engine::Instance().StepFrames(static_cast<int>(seconds / kFrame + 0.5), kFrame);
}

// Presses the middle of the button, the mean of two opposite corners. Touch down and touch up each
// get a frame of their own, so the press has been processed before the release arrives.
void Tap(const engine::Button& button) {
    const auto corners = button.GetComponent<engine::RectTransform>()->GetWorldCorners();
    engine::InputInjector::TouchDown(0,
                                     {(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2});
    Seconds(kFrame);
    engine::InputInjector::TouchUp(0);
    Seconds(kFrame);
}

// Without a prefix this does nothing, so the checks run the same with or without pictures.
void Shot(const char* name) {
    if (prefix.empty()) return;
    (void)ui::samples::SaveScreenshot(prefix + "-" + name + ".png", "the screen is drawn");
}

// Set by BuildScene while the Boot scene loads and null before that, so main may use it only after
// the load.
FakeAdsService* fake = nullptr;

void BuildScene(engine::Scene) {
    (void)engine::EventSystem::Create();
    engine::Ref<engine::SceneObject> network = engine::SceneObject::Create("Fake Ads");
    fake = network->AddComponent<FakeAdsService>().Get();
    fake->activeMode = FakeAdsActiveMode::On;
    engine::Ref<engine::SceneObject> ads = engine::SceneObject::Create("Ads Manager");
    AdsManager& manager = *ads->AddComponent<AdsManager>();
    manager.listAdsService.emplace_back(fake);
    (void)ads->AddComponent<ShowingAdsOverlayManager>();
}

}  // namespace

int main(int argc, char** argv) {
    ui::samples::Args args;
    if (!ui::samples::ParseArgs(argc, argv, args, "--screenshot", "PREFIX")) return 2;
    prefix = args.screenshot;
    engine::EngineConfig config;
    // A data folder of its own keeps saved state from earlier runs out of the checks; it is
    // removed at the end.
    config.dataPath = ui::samples::FreshDataPath("fake-ads");
    ui::samples::StartEngine(args, config);
    engine::Scenes::Register({"Boot", 0, &BuildScene});
    engine::Scenes::Load("Boot");
    Seconds(2);
    Check(AdsManager::IsInitialized(), "the facade starts with the fake network");

    bool granted = false;
    // The callback writes to granted by reference, and it stays false for any result other than
    // Finished.
    AdsManager::Rewarded()->Show("sample", "revive")->OnFinish([&](const auto& token) {
        granted = token->HasResulted() && token->Result() == ShowRewardedResult::Finished;
    });
    Seconds(1);
    FakeAdsFullScreenUI* screen = fake->FakeAdsFullScreenUI();
    Check(screen != nullptr && screen->IsOpen(), "the rewarded placeholder is on screen");
    Shot("rewarded");
    if (screen != nullptr) Tap(*screen->buttonFinish);
    Check(granted, "the Finish button grants the reward");

    (void)AdsManager::MRec()->Show(MRecPosition::BottomCenter);
    (void)AdsManager::Banner()->Show(BannerPosition::TopCenter);
    Seconds(0.5);
    Check(AdsManager::MRec()->IsAnyShowing() && AdsManager::Banner()->IsAnyShowing(),
          "an MRec and a banner show");
    Shot("views");
    AdsManager::MRec()->HideAll();
    AdsManager::Banner()->HideAll();

    Seconds(1);
    auto delayed = AdsManager::Interstitial()->ShowDelay(2.0f);
    Seconds(0.8);
    Shot("notice");
    // The shot at 0.8 s falls inside the 2 s delay. These further 2 s bring the total to 2.8 s,
    // past the delay, so the interstitial's screen can be skipped.
    Seconds(2);
    screen = fake->FakeAdsFullScreenUI();
    if (screen != nullptr) Tap(*screen->buttonSkip);
    Check(delayed->HasResulted() && delayed->Result() == ShowInterstitialResult::Skipped,
          "the delayed interstitial ends Skipped");

    Nimbo::SaveGameSystem::SaveGame::Logout(Nimbo::SaveGameSystem::SaveGame::DefaultDatabaseId());
    engine::Engine::Shutdown();
    // Removed only after the logout and the engine shutdown, the last users of the folder here.
    std::filesystem::remove_all(config.dataPath);
    return engine::samples::ExitCode();
}
