#pragma once
// AutoShowBannerAds: the collapsible banner once per run. When it starts (while no copy has shown one yet
// and forceShow is on), or on ForceShow(), a routine waits in steps of 0.5 s of real time for the facade
// to exist and be initialised, then asks the collapsible-banner manager for a show with the where tag of
// the current scene and the reason "auto_show". Only a Success marks the run as shown, so copies in later
// scenes try again until one succeeds. Main thread; the routine runs on this component.
#include "engine/Component.h"
#include "engine/Routine.h"

namespace Nimbo::AdsSystem {

class AutoShowBannerAds final : public engine::Component {
public:
    static constexpr const char* reason = "auto_show";

    void ForceShow();
    // A collapsible banner was shown by one of the copies in this run.
    static bool Showed();

    bool forceShow = true;

protected:
    void OnStart() override;

private:
    engine::Routine ShowRoutine();
};

}  // namespace Nimbo::AdsSystem
