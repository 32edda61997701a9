#pragma once
// AutoShowAppOpenAds: the app-open ad at launch and every time the app returns from the background. One
// instance for the run (the first copy wins and is kept across scene loads; a later copy destroys itself).
//
// Launch (when the instance starts, with showWhenOpenApp): a routine waits, in steps of 0.5 s of real
// time and without a limit, for the facade to exist and be initialised; then every 0.5 s of real time it
// shows an app-open ad as soon as one is ready, or gives up with "Auto Show AppOpenAds When Open App
// Timeout" once showWhenOpenAppTimeout s of unscaled time have passed since it began.
// Background: with showEveryTimeResumeApp the launch routine stops; a resume routine still running stops.
// Return: unless the return comes from a full-screen ad (AdsManager::IsApplicationResumeFromFullScreenAds,
// which holds while one shows and for 30 frames after one was displayed), a new resume routine waits three
// frames and 0.5 s of real time, then asks the app-open manager to show (no readiness check, no limit).
// The shows' results are not looked at. Main thread; the routines run on this component.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace Nimbo::AdsSystem {

class AutoShowAppOpenAds final : public engine::Component {
public:
    static AutoShowAppOpenAds* Instance();

    void CheckAndShowAds_OnceWhenOpenApp();
    void CheckAndShowAds_EveryTimeResumeApp();
    bool IsIgnore() const { return false; }

    // Settings.
    bool showWhenOpenApp = true;
    float showWhenOpenAppTimeout = 10.0f;  // s of unscaled time
    bool showEveryTimeResumeApp = true;

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;
    void OnAppPause(bool paused) override;

private:
    engine::Routine LaunchRoutine();
    engine::Routine ResumeRoutine();

    bool isInstance_ = false;
    engine::RoutineHandle crShowWhenOpenApp_;
    engine::RoutineHandle crShowWhenResume_;
};

}  // namespace Nimbo::AdsSystem
