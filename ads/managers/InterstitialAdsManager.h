#pragma once
// InterstitialAdsManager: the interstitial format's show process (FullScreenAdsManager.h), plus the
// delayed show.
//
// ShowDelay(placementName, delayDuration, parameters):
//   - a delay below 0 or equal to 0 (within float precision) is exactly Show(placementName, parameters);
//   - otherwise the guard, the conditions and the selection are checked first, with their log lines and
//     no event (Pending, NotEnoughCondition or NoAdsServiceReady at once; loads the selection started go
//     on);
//   - otherwise a new token is returned and a dispatcher routine (it outlives scene loads) sets IsShowing
//     (every other full-screen request is then Pending), emits OnStartDelayShow, waits the delay in real
//     time, emits OnEndDelayShow, clears IsShowing, runs the whole Show (conditions asked again) and ends
//     the token with that show's result.
// The overloads without a delay use defaultShowDelayDuration. Main thread.
#include <memory>
#include <string_view>

#include "ads/managers/FullScreenAdsManager.h"
#include "engine/Routine.h"

namespace Nimbo::AdsSystem {

class InterstitialAdsManager final : public FullScreenAdsManager<InterstitialFormat> {
public:
    ShowToken ShowDelay();
    ShowToken ShowDelay(std::string_view placementName);
    ShowToken ShowDelay(AdsParametersPtr parameters);
    ShowToken ShowDelay(std::string_view where, std::string_view reason);
    ShowToken ShowDelay(std::string_view placementName, AdsParametersPtr parameters);
    ShowToken ShowDelay(std::string_view placementName, std::string_view where, std::string_view reason);
    ShowToken ShowDelay(float delayDuration);
    ShowToken ShowDelay(std::string_view placementName, float delayDuration);
    ShowToken ShowDelay(float delayDuration, AdsParametersPtr parameters);
    ShowToken ShowDelay(float delayDuration, std::string_view where, std::string_view reason);
    ShowToken ShowDelay(std::string_view placementName, float delayDuration, std::string_view where,
                        std::string_view reason);
    ShowToken ShowDelay(std::string_view placementName, float delayDuration, AdsParametersPtr parameters);

    // Scene data: the delay of the overloads that take none (s).
    float defaultShowDelayDuration = 1.5f;

private:
    static engine::Routine DelayShowRoutine(engine::Ref<Nimbo::AdsSystem::AdsManager> owner,
                                            std::string placementName, float delayDuration,
                                            AdsParametersPtr parameters, ShowToken token);
};

}  // namespace Nimbo::AdsSystem
