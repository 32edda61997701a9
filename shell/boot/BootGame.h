#pragma once
// BootGame: the app's start-up, one component of the boot scene (build index 0). Nothing else runs this
// sequence; it runs once per launch and ends by loading the merge scene "Game" behind the loading window.
//
// When created it sets the invariant culture for number and date texts. When it starts it runs the
// timeline below and, beside it, starts AdMob (its app-open placements load once it reports ready). The
// timeline awaits each step in turn:
//   1. Init: 5 frames, then the target frame rate from the display (FrameRateOptimizer).
//   2. ShowUI: the loading window opens; waits until it reports opened.
//   3. SetCustomHostAppsflyer (a host that is not blank goes to the attribution service), then AskATT:
//      AppLovin MAX starts; waits until it reports initialised.
//   4. RunProgressFake (not awaited: the bar fills over 7 s of real time, never set to exactly 1 by it),
//      then ActiveListObjectAfterAskATT: one frame, the held-back objects on in list order, the end of
//      that frame.
//   5. The ads manager initialises, then IEShowAOA: every 0.5 s of real time, once the manager reports
//      initialised, a ready app-open ad is shown and awaited; with none ready 5 s after the step began,
//      "Auto Show AppOpenAds When Open App Timeout" and the step ends.
//   6. InitAndWaitSdk: Firebase's start-up, the analytics manager's, then the remote-config fetch (5 frames
//      and at most 3 s of unscaled time); then "GameConfigId: <id>".
//   7. Without waiting: InitUserData (login into the default save database, the opening counted, then
//      DataManager::LoadData), SomeAnalytics (user properties, "open_app", "Retention: <days>"),
//      StopRunProgressFake, LoadNextScene ("Game" behind the loading window), ScheduleNotifications
//      (nothing).
// The opening is counted after the launch app-open step: the app-open rules refuse a first launch by that
// count.
//
// The two ad networks' start-up goes through the seam AppAds (shipped: NetworkAppAds over the adapters).
// Waits that the platform may never end (MAX in step 3, the ads manager in
// step 5, Firebase and analytics in step 6) give up after `sdkWaitLimitSeconds` of real time with the error "BootGame: <what> did not
// report within <n> s; the boot goes on", so an SDK that never answers cannot hold the game on its loading
// screen. Damaged opening statistics in the save ("openGame") are logged and the boot goes on.
//
// Every wait is on the engine clocks (frames, real time as the engine's time source counts it), so a boot
// on a manual clock runs headless and the same every time. Main thread only.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/SceneObject.h"
#include "framework/rx/WaitToken.h"
#include "shell/scenes/GameScenes.h"

namespace Nimbo::SceneTransitionerSystem {
class SceneTransitioner;
}

class BootGame final : public engine::Component {
public:
    static constexpr int kInitFrames = 5;
    static constexpr float kProgressFakeSeconds = 7.0f;
    static constexpr float kAppOpenPollSeconds = 0.5f;
    static constexpr float kAppOpenTimeoutSeconds = 5.0f;
    static constexpr int kRemoteConfigTimeoutSeconds = 3;
    static constexpr std::string_view kNextScene = GameScenes::kMergeScene;

    // Scene settings. The loading window and its bar, and the scene load behind it.
    engine::Ref<Nimbo::SceneTransitionerSystem::SceneTransitioner> sceneTransitioner;
    // Objects kept inactive until MAX has started (turned on in list order): the ads manager's.
    std::vector<engine::Ref<engine::SceneObject>> listObjectActiveAfterAskATT;
    // The attribution service's host; blank or white space keeps the service's own.
    std::string appsflyerCustomHost;
    float sdkWaitLimitSeconds = 15.0f;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Routine Timeline();
    engine::Routine Init();
    engine::Routine ShowUI();
    void SetCustomHostAppsflyer();
    engine::Routine AskATT();
    void RunProgressFake();
    engine::Routine ProgressFake();
    engine::Routine ActiveListObjectAfterAskATT();
    engine::Routine IEShowAOA();
    engine::Routine InitAndWaitSdk();
    void InitUserData();
    void SomeAnalytics();
    void StopRunProgressFake();
    void LoadNextScene();
    void ScheduleNotifications();

    // Waits until `token` finishes, or logs and returns after sdkWaitLimitSeconds of real time.
    engine::Routine WaitBounded(std::shared_ptr<WaitTokenBase<void>> token, std::string what);
    engine::Routine WaitAdsManagerInitialized();
    engine::Routine WaitWindowOpened();

    engine::RoutineHandle routineRunProgressFake;
};
