/*
 * Runs the launch as one coroutine, Timeline, that awaits smaller ones, so a step begins only when
 * the awaited one before it has ended. AdMob's start-up and the fake progress bar run beside it.
 * The steps share the transitioner reference, resolved again at each use because its object can go
 * away between frames, and the handle of the progress routine. A missing loading window, ads
 * manager or analytics manager is logged and passed over, and waits on SDKs are bounded, so the
 * timeline can still reach the scene load.
 */
#include "shell/boot/BootGame.h"

#include <clocale>
#include <locale>
#include <string>
#include <string_view>

#include "ads/AdsManager.h"
#include "shell/DataManager.h"
#include "shell/boot/AppAds.h"
#include "data/SaveGame/SaveGame.h"
#include "data/SaveGame/SaveGameException.h"
#include "data/stats/OpenGameDI.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Scenes.h"
#include "engine/Time.h"
#include "framework/common/Seam.h"
#include "framework/components/FrameRateOptimizer.h"
#include "runtime/Exceptions.h"
#include "sdk/attribution/Attribution.h"
#include "services/analytics/AnalyticsLogEventLibrary.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsSetUserProperty.h"
#include "services/firebase/FirebaseManager.h"
#include "services/firebase/GameConfigLibrary.h"
#include "services/firebase/RemoteConfigManager.h"
#include "ui/progress/Progressor.h"
#include "ui/transition/SceneTransitioner.h"
#include "ui/window/Window.h"

namespace {

using DataSystem::OpenGame::OpenGameDI;
using Nimbo::AdsSystem::AdsManager;

// An empty text counts as blank too, because the search then finds nothing: "" and " \t" are
// blank, " a" is not.
bool IsBlank(std::string_view text) {
    return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
}

// The cast drops the fraction, so 15.0 gives "15" and 2.9 gives "2"; the result is used only in
// log texts.
std::string Seconds(float seconds) {
    return std::to_string(static_cast<int>(seconds));
}

// Runs `step` over the opening statistics; the save tree's refusal of a damaged value there (a date that
// does not parse, a value of another type) is logged with `outcome` and the boot goes on.
template <class Step>
void OverOpenGame(Step step, std::string_view outcome) {
    // Only these two exception types are absorbed; another one leaves this function. A step that
    // throws halfway is not rolled back, so whatever it did before the throw stands.
    try {
        step();
    } catch (const runtime::FormatException& error) {
        engine::Log::Error(engine::Concat({"BootGame: the opening statistics in \"openGame\" are damaged (",
                                           error.what(), "); ", outcome}));
    } catch (const Nimbo::SaveGameSystem::SaveGameException& error) {
        engine::Log::Error(engine::Concat({"BootGame: the opening statistics in \"openGame\" are damaged (",
                                           error.what(), "); ", outcome}));
    }
}

}  // namespace

void BootGame::OnCreate() {
    // Numbers and dates are written and read alike on every device.
    std::setlocale(LC_ALL, "C");
    // setlocale covers the C functions such as printf; this call covers C++ streams, and only
    // those constructed afterwards, which is why it belongs at creation, before the timeline runs.
    std::locale::global(std::locale::classic());
}

void BootGame::OnStart() {
    (void)StartRoutine(Timeline(), "Timeline");
    // AdMob starts beside the timeline; its app-open placements load once it is ready. The callback runs
    // on the main thread and needs nothing of this object, which may be gone by then.
    AppAds& ads = Nimbo::Seam<AppAds>::Get();
    (void)ads.InitializeAdmob()->OnFinish([](const std::shared_ptr<WaitToken<bool>>& token) {
        // HasResulted is tested first, so Result is read only from a token that has one. The seam
        // is looked up again rather than capturing `ads`, so the callback holds no reference from
        // OnStart.
        if (token->HasResulted() && token->Result()) Nimbo::Seam<AppAds>::Get().LoadAdmobAppOpenNotReady();
    });
}

// Calls without co_await finish within the same frame or, like RunProgressFake, only start
// something that goes on beside the timeline. Moving a step changes what the later ones can rely
// on.
engine::Routine BootGame::Timeline() {
    co_await Init();
    co_await ShowUI();
    SetCustomHostAppsflyer();
    co_await AskATT();
    RunProgressFake();
    co_await ActiveListObjectAfterAskATT();
    // The step above has switched on the held-back objects, the ads manager's among them, so
    // Initialize is called on an active object. Without a manager the later waits still run and
    // end by their limits.
    if (AdsManager* ads = AdsManager::Instance()) {
        ads->Initialize();
    } else {
        engine::Log::Error("BootGame: the boot scene has no ads manager; the game starts without ads");
    }
    co_await IEShowAOA();
    co_await InitAndWaitSdk();
    InitUserData();
    SomeAnalytics();
    StopRunProgressFake();
    LoadNextScene();
    ScheduleNotifications();
}

engine::Routine BootGame::Init() {
    // Each yield gives up one frame, so the frame rate is set after five of them.
    for (int i = 0; i < kInitFrames; ++i) co_yield nullptr;
    Nimbo::Utilities::FrameRateOptimizer::Optimize();
}

engine::Routine BootGame::ShowUI() {
    Nimbo::SceneTransitionerSystem::SceneTransitioner* transitioner = sceneTransitioner.Get();
    Nimbo::WindowSystem::Window* window = transitioner != nullptr ? transitioner->Window() : nullptr;
    // One test covers both a missing transitioner and a transitioner without a window. Returning
    // here also skips the wait for a window that would never open.
    if (window == nullptr) {
        engine::Log::Error("BootGame: no loading window; the boot goes on without one");
        co_return;
    }
    window->Open();
    co_await WaitWindowOpened();
}

engine::Routine BootGame::WaitWindowOpened() {
    while (true) {
        // Resolved every frame, since the object may be destroyed between two yields. A window
        // that has gone ends the wait instead of holding the boot.
        const Nimbo::SceneTransitionerSystem::SceneTransitioner* transitioner = sceneTransitioner.Get();
        const Nimbo::WindowSystem::Window* window = transitioner != nullptr ? transitioner->Window() : nullptr;
        if (window == nullptr || window->IsOpened()) co_return;
        co_yield nullptr;
    }
}

void BootGame::SetCustomHostAppsflyer() {
    if (IsBlank(appsflyerCustomHost)) return;
    sdk::attribution::Attribution::Get().SetHost(appsflyerCustomHost);
}

engine::Routine BootGame::AskATT() {
    co_await WaitBounded(Nimbo::Seam<AppAds>::Get().InitializeAppLovinFromExternal(), "AppLovin MAX");
}

void BootGame::RunProgressFake() {
    // Stopping a routine that still runs keeps a second call from leaving two routines writing the
    // same bar from different start times.
    if (routineRunProgressFake.IsRunning()) StopRoutine(routineRunProgressFake);
    routineRunProgressFake = StartRoutine(ProgressFake(), "RunProgressFake");
}

engine::Routine BootGame::ProgressFake() {
    const double start = engine::Time::RealSinceStartAsDouble();
    while (true) {
        co_await engine::WaitEndOfFrame{};
        const double elapsed = engine::Time::RealSinceStartAsDouble() - start;
        // Tested before the bar is written, so the value stays below 1: 3.5 s of 7 sets 0.5, while
        // at 7 s the routine ends without a write. It measures time only, not the progress of the
        // steps.
        if (elapsed >= kProgressFakeSeconds) co_return;
        if (Nimbo::SceneTransitionerSystem::SceneTransitioner* transitioner = sceneTransitioner.Get())
            if (Nimbo::UI::ProgressSystem::Progressor* bar = transitioner->Progressor())
                bar->SetProgress(static_cast<float>(elapsed / kProgressFakeSeconds));
    }
}

engine::Routine BootGame::ActiveListObjectAfterAskATT() {
    co_yield nullptr;
    for (const engine::Ref<engine::SceneObject>& object : listObjectActiveAfterAskATT)
        if (engine::SceneObject* live = object.Get()) live->SetActive(true);
    co_await engine::WaitEndOfFrame{};
}

engine::Routine BootGame::IEShowAOA() {
    // Taken before the wait for the ads manager, so that wait uses up the five seconds too. If the
    // manager reports after 6 s, a ready ad is still shown, because readiness is tested before the
    // timeout; with none ready the step ends without another poll.
    const double start = engine::Time::RealSinceStartAsDouble();
    const engine::WaitRealSeconds poll{kAppOpenPollSeconds};
    co_await WaitAdsManagerInitialized();
    while (true) {
        Nimbo::AdsSystem::AppOpenAdsManager* appOpen = AdsManager::AppOpen();
        if (appOpen != nullptr && appOpen->IsAnyReady()) {
            const auto shown = appOpen->Show();
            co_await shown;
            co_return;
        }
        if (engine::Time::RealSinceStartAsDouble() - start > kAppOpenTimeoutSeconds) {
            engine::Log::Info("Auto Show AppOpenAds When Open App Timeout");
            co_return;
        }
        co_await poll;
    }
}

engine::Routine BootGame::WaitAdsManagerInitialized() {
    const double start = engine::Time::RealSinceStartAsDouble();
    const engine::WaitRealSeconds poll{kAppOpenPollSeconds};
    // A manager that does not exist counts as one not yet initialised, so a scene without one
    // waits out the whole limit, 15 s by default. The limit is looked at once per poll, so the
    // wait can overrun it by about one poll interval.
    while (AdsManager::Instance() == nullptr || !AdsManager::IsInitialized()) {
        if (engine::Time::RealSinceStartAsDouble() - start >= sdkWaitLimitSeconds) {
            engine::Log::Error(engine::Concat({"BootGame: the ads manager did not report within ",
                                               Seconds(sdkWaitLimitSeconds), " s; the boot goes on"}));
            co_return;
        }
        co_await poll;
    }
}

engine::Routine BootGame::InitAndWaitSdk() {
    co_await WaitBounded(Nimbo::FirebaseSystem::FirebaseManager::Instance()->wtInit, "Firebase");
    if (Nimbo::AnalyticsSystem::AnalyticsManager* analytics = Nimbo::AnalyticsSystem::AnalyticsManager::Instance()) {
        co_await WaitBounded(analytics->wtInit, "the analytics manager");
    } else {
        engine::Log::Error("BootGame: the boot scene has no analytics manager");
    }
    const auto fetched =
        Nimbo::RemoteConfigSystem::RemoteConfigManager::GetWaitTokenFetchConfig(kRemoteConfigTimeoutSeconds);
    // Awaited without WaitBounded, because the fetch is given its own timeout. The config id is
    // read afterwards, so the log shows the value in force once the fetch has ended.
    co_await fetched;
    engine::Log::Info("GameConfigId: " + GameConfigLibrary::gameConfigId());
}

// Both parameters are taken by value so that the coroutine owns them across its yields; a
// reference could outlive the caller's temporary. A null or already finished token returns without
// spending a frame, and a finished token is not asked how it ended.
engine::Routine BootGame::WaitBounded(std::shared_ptr<WaitTokenBase<void>> token, std::string what) {
    const double start = engine::Time::RealSinceStartAsDouble();
    while (token != nullptr && !token->IsFinished()) {
        if (engine::Time::RealSinceStartAsDouble() - start >= sdkWaitLimitSeconds) {
            engine::Log::Error(engine::Concat(
                {"BootGame: ", what, " did not report within ", Seconds(sdkWaitLimitSeconds), " s; the boot goes on"}));
            co_return;
        }
        co_yield nullptr;
    }
}

void BootGame::InitUserData() {
    (void)Nimbo::SaveGameSystem::SaveGame::Login();
    // Counted after the login, which selects the save database, and before LoadData. Damage in
    // these statistics is absorbed here, so the game's data is still loaded.
    OverOpenGame([] { OpenGameDI::IncreaseNumberOfTimeOpenGame(); }, "this opening is not counted in full");
    if (DataManager* data = DataManager::Instance()) data->LoadData();
}

void BootGame::SomeAnalytics() {
    AnalyticsSetUserProperty::SetAll();
    AnalyticsLogEventLibrary::OpenApp();
    // GetRetention reads the saved statistics and may throw, so it is called inside the guarded
    // step; the two analytics calls above have already been made by then.
    OverOpenGame([] { engine::Log::Info(engine::Concat({"Retention: ", std::to_string(OpenGameDI::GetRetention())})); },
                 "no retention is logged");
}

void BootGame::StopRunProgressFake() {
    // Called before LoadNextScene, so the fake progress no longer writes the bar once the scene
    // load begins. After seven seconds the routine has ended by itself and there is nothing to
    // stop.
    if (routineRunProgressFake.IsRunning()) StopRoutine(routineRunProgressFake);
}

void BootGame::LoadNextScene() {
    if (Nimbo::SceneTransitionerSystem::SceneTransitioner* transitioner = sceneTransitioner.Get()) {
        transitioner->LoadSceneAsync(std::string(kNextScene));
        return;
    }
    // Without the loading window the merge scene still comes, at once.
    (void)engine::Scenes::Load(kNextScene);
}

void BootGame::ScheduleNotifications() {
    // The game sets up no local notifications and asks for no notification permission.
}
