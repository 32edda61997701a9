#pragma once
// NativeAdsManager: the native format's show, reached through AdsManager::Native().
//
// Show(placementName, layout, parameters):
//   1. conditions (as the other managers; "Not enough condition to show native"): NotEnoughCondition;
//   2. selection as the full-screen managers; nothing ready: "No ads ready", NoAdsServiceReady (loads
//      asked for the placements passed over);
//   3. the chosen network fills the layout: OnAfterValidate(Success, or SuccessButFailedOnShow when its
//      token already ended Failed), and the network's own token is returned;
//   4. when it ends: OnAfterShow with its result, then 10 frames plus 3 s later a reload of that placement
//      when it is not ready.
// No pending shows, no retry. Only the fake network serves native ads; with real networks only, every
// show ends NoAdsServiceReady. Main thread.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "ads/AdsCondition.h"
#include "ads/AdsSelector.h"
#include "ads/SubAdsManager.h"
#include "ads/core/AdsParameters.h"
#include "ads/core/AdsReadyData.h"
#include "ads/events/NativeEvents.h"
#include "ads/native/NativeLayout.h"
#include "framework/rx/WaitToken.h"

namespace Nimbo::AdsSystem {

class NativeAdsManager final : public SubAdsManager {
public:
    using ShowToken = std::shared_ptr<WaitToken<ShowNativeResult>>;
    using LayoutPtr = std::shared_ptr<NativeLayout>;

    ShowToken Show(std::string_view placementName, LayoutPtr layout, AdsParametersPtr parameters);
    ShowToken Show(std::string_view placementName, LayoutPtr layout, std::string_view where,
                   std::string_view reason);
    ShowToken Show(std::string_view placementName, LayoutPtr layout);
    ShowToken Show(LayoutPtr layout, AdsParametersPtr parameters);
    ShowToken Show(LayoutPtr layout, std::string_view where, std::string_view reason);
    ShowToken Show(LayoutPtr layout);

    bool IsReady(std::string_view placementName);
    bool IsAnyReady();
    void Load(std::string_view placementName);
    std::optional<AdsReadyData> SelectAdsReadyOrLoadIfNot(std::string_view placementName);
    bool IsEnoughConditionShow();
    void LoadAllPlacementNotReady() override;

    // Scene data.
    engine::Ref<AdsSelector> adsSelector;
    std::vector<engine::Ref<AdsCondition>> listCondition;

    NativePhaseEvents PhaseEvents;
    // Never emits: no network has native cells.
    NativeEvents Events;

private:
    ShowToken Refuse(ShowNativeResult result, ValidateNativeResult validate,
                     const AdsParametersPtr& parameters);
};

}  // namespace Nimbo::AdsSystem
