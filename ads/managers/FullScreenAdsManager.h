#pragma once
// FullScreenAdsManager<F>: the show process of a full-screen format (InterstitialAdsManager,
// RewardedAdsManager, AppOpenAdsManager), reached through AdsManager::Interstitial() and the like.
//
// Show(placementName, parameters), the steps in order; the first that refuses ends the request:
//   1. guard: while any full-screen ad shows (or an interstitial's delay runs): log "Another ads is
//      showing", emit OnAfterValidate(Pending) then OnAfterShow(Pending), return a token finished Pending;
//   2. conditions: the first condition of listCondition that answers false: log "Not enough condition to
//      show <word>", emit both events with NotEnoughCondition, return NotEnoughCondition (no load starts);
//   3. selection: nothing ready: log "No ads ready", emit both with NoAdsServiceReady, return
//      NoAdsServiceReady (the placements passed over were asked to load);
//   4. IsShowing set, the start timestamps written, the network's sub-service shows the chosen placement;
//   5. OnAfterValidate(Success, or SuccessButFailedOnShow when the network's token already ended Failed);
//   6. the end step is added to the caller's token, which is returned: the network's own when it has
//      ended already, else one that ends with the network's answer, or Failed (logged) when the network
//      says nothing of the show (no display report, no failure, no close: NotifyShowOnScreen) for
//      AdsConst::silentShowLimitSeconds of real time; an answer after that is ignored, and an ad reported
//      on screen waits for its answer however long the player takes.
// End step, when the network's token finishes: end timestamps (and the success ones when an ad was
// displayed: Skipped/Finished, or Success for app-open), IsShowing cleared, OnAfterShow with the result,
// and 10 frames plus 3 s later a reload of the shown placement when it is not ready. Since the end step
// is registered first, a caller's own finish callback runs after it and may start another full-screen
// show. Events of a refused request carry empty network and placement names and the caller's parameters.
//
// Selection without a placement name: networks in priority order, each one's placements in list order;
// the first ready wins, every placement passed over is asked to load. With a name: the networks that list
// it, in order; the first that has it ready wins, those passed over load it. A selector replaces both.
// Main thread.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "ads/AdsCondition.h"
#include "ads/AdsSelector.h"
#include "ads/SubAdsManager.h"
#include "ads/core/AdsFormats.h"
#include "ads/core/AdsParameters.h"
#include "ads/core/AdsReadyData.h"
#include "ads/events/AppOpenEvents.h"
#include "ads/events/InterstitialEvents.h"
#include "ads/events/RewardedEvents.h"
#include "engine/Ref.h"
#include "framework/rx/Disposable.h"
#include "framework/rx/RxFwd.h"
#include "framework/rx/WaitToken.h"

namespace Nimbo::AdsSystem {

template <class F>
class FullScreenAdsManager : public SubFullScreenAdsManager {
public:
    using ShowResult = typename F::ShowResult;
    using ValidateResult = typename F::ValidateResult;
    using ShowToken = std::shared_ptr<WaitToken<ShowResult>>;

    FullScreenAdsManager() = default;
    ~FullScreenAdsManager() override {
        if (displayWatch_) displayWatch_->Dispose();
    }

    // The show overloads: a missing placement name lets the selection take any placement; where and
    // reason become ParametersWhereReason::CreateOrNull(where, reason).
    ShowToken Show();
    ShowToken Show(std::string_view placementName);
    ShowToken Show(AdsParametersPtr parameters);
    ShowToken Show(std::string_view where, std::string_view reason);
    ShowToken Show(std::string_view placementName, std::string_view where, std::string_view reason);
    ShowToken Show(std::string_view placementName, AdsParametersPtr parameters);

    // Some network reports that placement (any placement) ready.
    bool IsReady(std::string_view placementName);
    bool IsAnyReady();
    // Every network that does not report the placement ready is asked to load it.
    void Load(std::string_view placementName);
    void LoadAllPlacementNotReady() override;
    // Every non-null condition answers true (a null entry logs "There is null <word> condition in the
    // list" and is skipped; the walk stops at the first false).
    bool IsEnoughConditionShow();
    std::optional<AdsReadyData> SelectAdsReadyOrLoadIfNot(std::string_view placementName);

    // Scene data.
    engine::Ref<AdsSelector> adsSelector;
    std::vector<engine::Ref<AdsCondition>> listCondition;

    typename F::PhaseEvents PhaseEvents;
    typename F::Events Events;

protected:
    void EmitValidate(ValidateResult result, const std::string& serviceId, const std::string& placementName,
                      const AdsParametersPtr& parameters);
    void EmitShow(ShowResult result, const std::string& serviceId, const std::string& placementName,
                  const AdsParametersPtr& parameters);
    // Whether the guard, the conditions and the selection let a show through; logs the refusal. Used by
    // the delayed interstitial's checks (no events).
    std::optional<ShowResult> PreCheck(std::string_view placementName);

private:
    // Reports of this format's cells that their ad is on screen.
    RxSystem::DisposablePtr displayWatch_;

    void OnShowEnded(const engine::Ref<AdsService>& service, const std::string& placementName,
                     const AdsParametersPtr& parameters, ShowResult result);
};

class InterstitialAdsManager;
class RewardedAdsManager;
class AppOpenAdsManager;

extern template class FullScreenAdsManager<InterstitialFormat>;
extern template class FullScreenAdsManager<RewardedFormat>;
extern template class FullScreenAdsManager<AppOpenFormat>;

}  // namespace Nimbo::AdsSystem
