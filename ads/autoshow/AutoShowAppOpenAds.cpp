/*
 * Runs two routines that end in an app-open show, one for launch and one for a return to the app,
 * and keeps a handle to each so that a pause can stop it. OnStart and OnAppPause do nothing on a
 * copy that did not win the instance slot.
 */
#include "ads/autoshow/AutoShowAppOpenAds.h"

#include "ads/AdsManager.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Waits.h"
#include "framework/common/FirstInstance.h"

namespace Nimbo::AdsSystem {

AutoShowAppOpenAds* AutoShowAppOpenAds::Instance() {
    return FirstInstance<AutoShowAppOpenAds>::Get();
}

void AutoShowAppOpenAds::OnCreate() {
    if (!FirstInstance<AutoShowAppOpenAds>::Claim(*this, {.keepAcrossLoads = true})) return;
    isInstance_ = true;
}

void AutoShowAppOpenAds::OnDestroy() {
    if (isInstance_) FirstInstance<AutoShowAppOpenAds>::Release(*this);
}

void AutoShowAppOpenAds::OnStart() {
    if (isInstance_) CheckAndShowAds_OnceWhenOpenApp();
}

void AutoShowAppOpenAds::CheckAndShowAds_OnceWhenOpenApp() {
    if (!showWhenOpenApp) return;
    crShowWhenOpenApp_ = StartRoutine(LaunchRoutine(), "AutoShowAppOpenAds.Launch");
}

engine::Routine AutoShowAppOpenAds::LaunchRoutine() {
    // Taken before the wait for the facade, which therefore uses up the timeout: if initialisation
    // takes 12 s against the default 10, one readiness check follows and then the routine gives
    // up.
    const float start = engine::Time::UnscaledNow();
    const engine::WaitRealSeconds step{0.5f};
    while (AdsManager::Instance() == nullptr || !AdsManager::IsInitialized()) co_await step;
    for (;;) {
        if (AppOpenAdsManager* appOpen = AdsManager::AppOpen(); appOpen != nullptr && appOpen->IsAnyReady()) {
            crShowWhenOpenApp_ = {};
            (void)appOpen->Show();
            co_return;
        }
        if (engine::Time::UnscaledNow() - start > showWhenOpenAppTimeout) {
            engine::Log::Info("Auto Show AppOpenAds When Open App Timeout", this);
            co_return;
        }
        co_await step;
    }
}

void AutoShowAppOpenAds::OnAppPause(bool paused) {
    if (!isInstance_) return;
    if (paused) {
        if (showEveryTimeResumeApp) StopRoutine(crShowWhenOpenApp_);
        StopRoutine(crShowWhenResume_);
        return;
    }
    CheckAndShowAds_EveryTimeResumeApp();
}

void AutoShowAppOpenAds::CheckAndShowAds_EveryTimeResumeApp() {
    // Asked at the moment of return, not after the delay: at 60 frames per second 0.5 s is already
    // 30 frames, so the window after an ad would have closed.
    if (!showEveryTimeResumeApp || AdsManager::IsApplicationResumeFromFullScreenAds()) return;
    // A second return during the delay replaces the pending show instead of adding another.
    StopRoutine(crShowWhenResume_);
    crShowWhenResume_ = StartRoutine(ResumeRoutine(), "AutoShowAppOpenAds.Resume");
}

engine::Routine AutoShowAppOpenAds::ResumeRoutine() {
    for (int i = 0; i < 3; ++i) co_await engine::NextFrame{};
    co_await engine::WaitRealSeconds{0.5f};
    crShowWhenResume_ = {};
    if (AppOpenAdsManager* appOpen = AdsManager::AppOpen()) (void)appOpen->Show();
}

}  // namespace Nimbo::AdsSystem
