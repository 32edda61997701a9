#pragma once
// ViewAdsManager<F>: puts view ads on screen and takes them off (BannerAdsManager,
// CollapsibleBannerAdsManager, MRecAdsManager), over every network's view sub-service of the format in
// priority order (AdsManager::ListAdsService()).
//
// Show(placementName, position, size, parameters), in order:
//   1. a pending show at this position and size (whatever its placement) gives its token, no event;
//   2. the showing check over the format's showing views on every network. Single view (allowMultiple
//      false): none showing: go on; one showing: Success when it is at this position and size, else it is
//      hidden and the show goes on; several: Success when the first one at this position has this size,
//      else Pending (nothing changes). Multiple views: Success when the first view at this position has
//      this size; else the first showing view at each position of this position's row (top or bottom) is
//      hidden and the show goes on ("Not code for <word> pos: <position>" for a position in no row). A
//      result here emits OnAfterValidate and OnAfterShow (no names) and returns a finished token;
//   3. conditions as the full-screen managers: "Not enough condition to show <word>", NotEnoughCondition;
//   4. OnAfterValidate(Success);
//   5. a new pending process: its retry routine, on the facade's component, selects at once and then every
//      5 s of real time until an ad is selected (no limit, loads asked meanwhile); then the process leaves
//      the list, the network shows the view and, when its token ends, OnAfterShow carries the network's
//      result, id and placement, and the process token ends with the same result (Success also stamps
//      LastRealTimeStartShowSuccess).
// A hide or destroy by name (exact text; an empty name matches an empty one), by position or all stops and
// removes the matching pending processes first; their tokens never finish. The view managers never answer
// NoAdsServiceReady. Each frame (once the facade is initialised) a view that failed while showing is
// destroyed and asked for again, at most every 5 s of unscaled time ("Reload <word> failed while
// showing"). Main thread.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/AdsCondition.h"
#include "ads/SubAdsManager.h"
#include "ads/cells/ViewAdsCell.h"
#include "ads/core/AdsFormats.h"
#include "ads/core/AdsParameters.h"
#include "ads/core/AdsReadyData.h"
#include "ads/events/BannerEvents.h"
#include "ads/events/CollapsibleBannerEvents.h"
#include "ads/events/MRecEvents.h"
#include "ads/managers/ViewAdsSelector.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "framework/rx/WaitToken.h"

namespace Nimbo::AdsSystem {

template <class F>
struct ViewShowProcess {
    std::string placementName;
    typename F::Position position{};
    typename F::Size size;
    engine::RoutineHandle routine;
    std::shared_ptr<::WaitToken<typename F::ShowResult>> WaitToken;
    AdsParametersPtr parameters;
};

using ShowBannerProcess = ViewShowProcess<BannerFormat>;
using ShowCollapsibleBannerProcess = ViewShowProcess<CollapsibleBannerFormat>;
using ShowMRecProcess = ViewShowProcess<MRecFormat>;

template <class F>
class ViewAdsManager : public SubAdsManager {
public:
    using Position = typename F::Position;
    using Size = typename F::Size;
    using ShowResult = typename F::ShowResult;
    using ValidateResult = typename F::ValidateResult;
    using ShowToken = std::shared_ptr<WaitToken<ShowResult>>;
    using CellPtr = std::shared_ptr<typename F::Cell>;
    using Process = ViewShowProcess<F>;

    // The eighteen overloads; each forwards to the first (a missing name is empty, a missing position or
    // size the defaults read at call time, where/reason become ParametersWhereReason::CreateOrNull).
    ShowToken Show(std::string_view placementName, Position position, const Size& size,
                   AdsParametersPtr parameters);
    ShowToken Show(std::string_view placementName, Position position, const Size& size,
                   std::string_view where, std::string_view reason);
    ShowToken Show(std::string_view placementName, Position position, const Size& size);
    ShowToken Show(std::string_view placementName, Position position, AdsParametersPtr parameters);
    ShowToken Show(std::string_view placementName, Position position, std::string_view where,
                   std::string_view reason);
    ShowToken Show(std::string_view placementName, Position position);
    ShowToken Show(std::string_view placementName, AdsParametersPtr parameters);
    ShowToken Show(std::string_view placementName, std::string_view where, std::string_view reason);
    ShowToken Show(std::string_view placementName);
    ShowToken Show(Position position, const Size& size, AdsParametersPtr parameters);
    ShowToken Show(Position position, const Size& size, std::string_view where, std::string_view reason);
    ShowToken Show(Position position, const Size& size);
    ShowToken Show(Position position, AdsParametersPtr parameters);
    ShowToken Show(Position position, std::string_view where, std::string_view reason);
    ShowToken Show(Position position);
    ShowToken Show(AdsParametersPtr parameters);
    ShowToken Show(std::string_view where, std::string_view reason);
    ShowToken Show();

    void Hide(std::string_view placementName);
    void Hide(Position position);
    void HideAll();
    void Destroy(std::string_view placementName);
    void Destroy(Position position);
    void DestroyAll();
    // Forwarded to every network; pending shows are left alone.
    void TempHide(std::string_view placementName);
    void ResumeFromTempHide(std::string_view placementName);
    void ClearTempHide(std::string_view placementName);
    void TempHideAll();
    void ResumeFromTempHideAll();
    void ClearTempHideAll();

    bool IsAnyShowing();
    bool IsReady(std::string_view placementName, Position position, const Size& size);
    bool IsAnyReady(Position position, const Size& size);
    // All cells (showing cells) of every network, in network order.
    std::vector<CellPtr> GetListAdsCell();
    std::vector<CellPtr> GetListAdsCellShowing();
    std::optional<AdsReadyData> SelectAdsReadyOrLoadIfNot(std::string_view placementName, Position position,
                                                          const Size& size);
    bool IsEnoughConditionShow();

    // Real time (s) at which the last show of the format ended Success; -999 until then. One value per
    // format for the run.
    static float LastRealTimeStartShowSuccess();

    // Banner and MRec: every network preloads at the default position and size. Collapsible banner:
    // nothing (it loads only for a show).
    void LoadAllPlacementNotReady() override;
    void OnUpdate() override;

    // Scene data.
    bool allowMultiple = false;
    Position defaultPosition = Position::BottomCenter;
    Size defaultSize = DefaultSize();
    engine::Ref<typename F::Selector> adsSelector;
    std::vector<engine::Ref<AdsCondition>> listCondition;

    typename F::PhaseEvents PhaseEvents;
    typename F::Events Events;
    std::vector<std::shared_ptr<Process>> listShowProcess;
    float lastUnscaledTimeCheckAdsCellShowing = 0.0f;

private:
    static Size DefaultSize();
    static void SetLastRealTimeStartShowSuccess(float value);

    ShowToken Finished(ShowResult result, ValidateResult validate, const AdsParametersPtr& parameters);
    // Step 2; a result when the check ends the call.
    std::optional<std::pair<ShowResult, ValidateResult>> CheckShowing(Position position, const Size& size);
    engine::Routine RetryRoutine(std::shared_ptr<Process> process);
    void StopProcess(Process& process);
    // Stops and drops every show process `matches` picks, in list order.
    template <class Match>
    void StopProcesses(Match matches);
    void CheckAndReloadAdsCellFailedShowing();
    void EmitValidate(ValidateResult result, const AdsParametersPtr& parameters);
    void EmitShow(ShowResult result, const std::string& serviceId, const std::string& placementName,
                  const AdsParametersPtr& parameters);
};

class BannerAdsManager final : public ViewAdsManager<BannerFormat> {};
class CollapsibleBannerAdsManager final : public ViewAdsManager<CollapsibleBannerFormat> {};
class MRecAdsManager final : public ViewAdsManager<MRecFormat> {};

extern template class ViewAdsManager<BannerFormat>;
extern template class ViewAdsManager<CollapsibleBannerFormat>;
extern template class ViewAdsManager<MRecFormat>;

}  // namespace Nimbo::AdsSystem
