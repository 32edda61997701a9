/*
 * Shows, hides and reloads banner, collapsible banner and MRec ads through one template. The Show
 * overloads fill in defaults and meet in one method, which first reuses a waiting request or an ad
 * already up, then asks the conditions and queues a Process whose RetryRoutine selects again and
 * again until a network has an ad. listShowProcess holds only requests still waiting; once an ad
 * is handed to a network the entry is removed and the network's sub-service deals with the cell.
 * Hide and Destroy therefore act on both places. OnUpdate regularly replaces cells that failed
 * while on screen.
 */
#include "ads/managers/ViewAdsManager.h"

#include <array>
#include <utility>

#include "ads/AdsManager.h"
#include "ads/AdsService.h"
#include "ads/core/AdsText.h"
#include "ads/core/ParametersWhereReason.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/Waits.h"
#include "framework/common/RunScope.h"

namespace Nimbo::AdsSystem {

using Core::ParametersWhereReason;

namespace {

// Collects the registered networks as plain pointers, in list order and without null entries, so
// callers can walk them untested even if the registered list changes meanwhile.
std::vector<AdsService*> Networks() {
    std::vector<AdsService*> networks;
    for (const engine::Ref<AdsService>& entry : AdsManager::ListAdsService())
        if (AdsService* service = entry.Get()) networks.push_back(service);
    return networks;
}

// Gives the three positions that share a screen edge with the one asked for, or nothing when it is
// in neither row. TopLeft, for example, yields TopCenter, TopLeft and TopRight. CheckShowing uses
// this to clear the whole edge.
template <class P>
std::optional<std::array<P, 3>> RowOf(P position) {
    if (position == P::TopCenter || position == P::TopLeft || position == P::TopRight)
        return std::array<P, 3>{P::TopCenter, P::TopLeft, P::TopRight};
    if (position == P::BottomCenter || position == P::BottomLeft || position == P::BottomRight)
        return std::array<P, 3>{P::BottomCenter, P::BottomLeft, P::BottomRight};
    return std::nullopt;
}

// Time of the last successful show, one value per format. A field keeps its starting value until a
// show of that format ends with Success or the setter is called.
struct LastStartShowSuccess {
    float banner = -999.0f;
    float collapsibleBanner = -999.0f;
    float mRec = -999.0f;
};

// A function-local static is built on first use, so access does not depend on the order in which
// static objects of other source files are initialised.
PerRun<LastStartShowSuccess>& LastStartShow() {
    static PerRun<LastStartShowSuccess> value;
    return value;
}

// Returns a reference so that the getter and the setter below work on the same field. The last
// branch takes every format that is not one of the two named, so a new format needs its own branch
// or it would share the MRec value.
template <class F>
float& LastStartShowOf() {
    LastStartShowSuccess& value = LastStartShow().Get();
    if constexpr (std::is_same_v<F, BannerFormat>) {
        return value.banner;
    } else if constexpr (std::is_same_v<F, CollapsibleBannerFormat>) {
        return value.collapsibleBanner;
    } else {
        return value.mRec;
    }
}

}  // namespace

// MRec sizes have a named default; the other formats use whatever a default-constructed Size is.
template <class F>
auto ViewAdsManager<F>::DefaultSize() -> Size {
    if constexpr (std::is_same_v<F, MRecFormat>) {
        return MRecSize::Default;
    } else {
        return Size();
    }
}

// The value is kept outside the manager object, so it belongs to the format and not to one
// instance.
template <class F>
float ViewAdsManager<F>::LastRealTimeStartShowSuccess() {
    return LastStartShowOf<F>();
}

template <class F>
void ViewAdsManager<F>::SetLastRealTimeStartShowSuccess(float value) {
    LastStartShowOf<F>() = value;
}

// ---- overloads ----

template <class F>
auto ViewAdsManager<F>::Show(std::string_view placementName, Position position, const Size& size,
                             std::string_view where, std::string_view reason) -> ShowToken {
    // Where and reason are folded into one parameters object here, so the main Show handles a
    // single form.
    return Show(placementName, position, size, ParametersWhereReason::CreateOrNull(where, reason));
}
template <class F>
auto ViewAdsManager<F>::Show(std::string_view placementName, Position position, const Size& size)
    -> ShowToken {
    return Show(placementName, position, size, AdsParametersPtr{});
}
template <class F>
auto ViewAdsManager<F>::Show(std::string_view placementName, Position position, AdsParametersPtr parameters)
    -> ShowToken {
    // Without a size argument the manager's defaultSize is used, read at the time of the call.
    return Show(placementName, position, defaultSize, std::move(parameters));
}
template <class F>
auto ViewAdsManager<F>::Show(std::string_view placementName, Position position, std::string_view where,
                             std::string_view reason) -> ShowToken {
    return Show(placementName, position, defaultSize, ParametersWhereReason::CreateOrNull(where, reason));
}
template <class F>
auto ViewAdsManager<F>::Show(std::string_view placementName, Position position) -> ShowToken {
    return Show(placementName, position, defaultSize, AdsParametersPtr{});
}
template <class F>
auto ViewAdsManager<F>::Show(std::string_view placementName, AdsParametersPtr parameters) -> ShowToken {
    return Show(placementName, defaultPosition, defaultSize, std::move(parameters));
}
template <class F>
auto ViewAdsManager<F>::Show(std::string_view placementName, std::string_view where, std::string_view reason)
    -> ShowToken {
    // With three strings the first is the placement name; with two, in the overload further down,
    // both are where and reason.
    return Show(placementName, defaultPosition, defaultSize,
                ParametersWhereReason::CreateOrNull(where, reason));
}
template <class F>
auto ViewAdsManager<F>::Show(std::string_view placementName) -> ShowToken {
    return Show(placementName, defaultPosition, defaultSize, AdsParametersPtr{});
}
template <class F>
auto ViewAdsManager<F>::Show(Position position, const Size& size, AdsParametersPtr parameters) -> ShowToken {
    // An empty name travels with the request and is read as "any placement" at each selection.
    return Show(std::string_view{}, position, size, std::move(parameters));
}
template <class F>
auto ViewAdsManager<F>::Show(Position position, const Size& size, std::string_view where,
                             std::string_view reason) -> ShowToken {
    return Show(std::string_view{}, position, size, ParametersWhereReason::CreateOrNull(where, reason));
}
template <class F>
auto ViewAdsManager<F>::Show(Position position, const Size& size) -> ShowToken {
    return Show(std::string_view{}, position, size, AdsParametersPtr{});
}
template <class F>
auto ViewAdsManager<F>::Show(Position position, AdsParametersPtr parameters) -> ShowToken {
    return Show(std::string_view{}, position, defaultSize, std::move(parameters));
}
template <class F>
auto ViewAdsManager<F>::Show(Position position, std::string_view where, std::string_view reason)
    -> ShowToken {
    return Show(std::string_view{}, position, defaultSize,
                ParametersWhereReason::CreateOrNull(where, reason));
}
template <class F>
auto ViewAdsManager<F>::Show(Position position) -> ShowToken {
    return Show(std::string_view{}, position, defaultSize, AdsParametersPtr{});
}
template <class F>
auto ViewAdsManager<F>::Show(AdsParametersPtr parameters) -> ShowToken {
    return Show(std::string_view{}, defaultPosition, defaultSize, std::move(parameters));
}
template <class F>
auto ViewAdsManager<F>::Show(std::string_view where, std::string_view reason) -> ShowToken {
    // Two strings alone never name a placement, so the request takes any placement at the default
    // position and size.
    return Show(std::string_view{}, defaultPosition, defaultSize,
                ParametersWhereReason::CreateOrNull(where, reason));
}
template <class F>
auto ViewAdsManager<F>::Show() -> ShowToken {
    return Show(std::string_view{}, defaultPosition, defaultSize, AdsParametersPtr{});
}

// ---- show ----

template <class F>
void ViewAdsManager<F>::EmitValidate(ValidateResult result, const AdsParametersPtr& parameters) {
    using Data =
        typename detail::SubjectPayload<std::remove_cvref_t<decltype(PhaseEvents.OnAfterValidate)>>::Type;
    // The service and placement names are empty even for Success, because this event is sent
    // before the selection has run.
    PhaseEvents.OnAfterValidate->Emit(Data(result, {}, {}, parameters));
}

template <class F>
void ViewAdsManager<F>::EmitShow(ShowResult result, const std::string& serviceId,
                                 const std::string& placementName, const AdsParametersPtr& parameters) {
    using Data =
        typename detail::SubjectPayload<std::remove_cvref_t<decltype(PhaseEvents.OnAfterShow)>>::Type;
    PhaseEvents.OnAfterShow->Emit(Data(result, serviceId, placementName, parameters));
}

// Ends a request without queuing it: validate event, show event, then a token that already holds
// the result. It also serves the case where a matching ad is already up, so OnAfterShow(Success)
// can carry empty names.
template <class F>
auto ViewAdsManager<F>::Finished(ShowResult result, ValidateResult validate,
                                 const AdsParametersPtr& parameters) -> ShowToken {
    EmitValidate(validate, parameters);
    EmitShow(result, {}, {}, parameters);
    return WaitToken<ShowResult>::CreateHasResulted(result);
}

// Compares the request with the cells on screen. A returned pair ends the request with that
// result; an empty optional lets it go on. This is more than a query, since it may hide cells to
// make room, and it runs before the conditions are asked, so a hidden cell stays hidden if they
// then refuse.
template <class F>
auto ViewAdsManager<F>::CheckShowing(Position position, const Size& size)
    -> std::optional<std::pair<ShowResult, ValidateResult>> {
    const std::vector<CellPtr> showing = GetListAdsCellShowing();
    // Looks only at the first cell found at a position, in network order; a second cell at the
    // same place is not compared.
    const auto firstAt = [&showing](Position at) -> CellPtr {
        for (const CellPtr& cell : showing)
            if (cell->ViewPosition() == at) return cell;
        return nullptr;
    };
    const auto success = std::make_pair(ShowResult::Success, ValidateResult::Success);
    // With a single ad allowed, one cell showing is either the requested one, which gives Success,
    // or is hidden to make room. With two or more showing nothing is hidden: a match at the
    // position gives Success, otherwise the answer is Pending.
    if (!allowMultiple) {
        if (showing.empty()) return std::nullopt;
        if (showing.size() == 1) {
            const CellPtr& only = showing.front();
            if (only->ViewPosition() == position && only->ViewSize().IsSame(size)) return success;
            only->Hide();
            return std::nullopt;
        }
        const CellPtr here = firstAt(position);
        if (here && here->ViewSize().IsSame(size)) return success;
        return std::make_pair(ShowResult::Pending, ValidateResult::Pending);
    }
    if (const CellPtr here = firstAt(position); here && here->ViewSize().IsSame(size)) return success;
    // Several ads may show, but only one per screen edge. Example: a request for TopLeft while
    // TopCenter and BottomCenter are up hides TopCenter and leaves BottomCenter.
    if (const auto row = RowOf(position)) {
        for (Position at : *row)
            if (const CellPtr cell = firstAt(at)) cell->Hide();
    } else {
        // For a position outside both rows nothing is hidden, and the request goes on after the
        // log line.
        engine::Log::Error(engine::Concat({"Not code for ", F::word, " pos: ", ToString(position)}));
    }
    return std::nullopt;
}

template <class F>
auto ViewAdsManager<F>::Show(std::string_view placementName, Position position, const Size& size,
                             AdsParametersPtr parameters) -> ShowToken {
    // A request for the position and size of one still waiting joins it: the caller gets the same
    // token, no event is sent, and the new placement name and parameters are not used. A different
    // size at the same position does not match and continues below.
    for (const std::shared_ptr<Process>& process : listShowProcess)
        if (process->position == position && process->size.IsSame(size)) return process->WaitToken;

    if (const auto ended = CheckShowing(position, size))
        return Finished(ended->first, ended->second, parameters);

    if (!IsEnoughConditionShow()) {
        engine::Log::Info(engine::Concat({"Not enough condition to show ", F::word}));
        return Finished(ShowResult::NotEnoughCondition, ValidateResult::NotEnoughCondition, parameters);
    }
    // Success here means that the request was accepted. No ad has been chosen yet, and it may take
    // many passes of the routine before one is.
    EmitValidate(ValidateResult::Success, parameters);

    auto process = std::make_shared<Process>();
    // The view is only good for the duration of the call while the process lives on, so the name
    // is stored as a string of its own.
    process->placementName = std::string(placementName);
    process->position = position;
    process->size = size;
    process->parameters = parameters;
    process->WaitToken = std::make_shared<WaitToken<ShowResult>>();
    // Listed before the routine starts, because the routine removes the entry once it finds an ad.
    // An entry added after that would stay and hand its old token to later requests.
    listShowProcess.push_back(process);
    if (AdsManager != nullptr) {
        process->routine =
            AdsManager->StartRoutine(RetryRoutine(process), engine::Concat({"Show ", F::word, " ads"}));
    } else {
        engine::Log::Error(engine::Concat({"Cannot show ", F::word, " ads before the AdsManager exists"}));
    }
    return process->WaitToken;
}

// Selects an ad for one waiting request until one is ready, with no limit on the number of passes.
// Holding the process by shared pointer keeps it alive after it leaves the list. Example: if an ad
// becomes ready 12 s after the first pass, the passes at about 0, 5 and 10 s find nothing and the
// one at about 15 s shows it.
template <class F>
engine::Routine ViewAdsManager<F>::RetryRoutine(std::shared_ptr<Process> process) {
    for (;;) {
        const std::optional<AdsReadyData> selected =
            SelectAdsReadyOrLoadIfNot(process->placementName, process->position, process->size);
        // A selection whose network is gone counts as nothing ready, and the loop tries again.
        AdsService* network = selected ? selected->adsService.Get() : nullptr;
        if (network != nullptr) {
            // Removed before the network is called. From here a new request for the same place no
            // longer joins this token, and Hide or Destroy reach the ad through the network
            // instead of stopping a routine.
            std::erase(listShowProcess, process);
            // Copied now because the finish callback may run long after this pass, when the
            // network object may be gone.
            const std::string serviceId = network->ServiceId();
            const std::string name = selected->placementName;
            ShowToken shown =
                F::ServiceOf(*network).Show(name, process->position, process->size, process->parameters);
            const engine::Ref<Nimbo::AdsSystem::AdsManager> owner = AdsManager;
            // The callback captures this, so it uses the manager only while the facade exists. The
            // process is captured too, since its token and parameters are needed at the end.
            shown->OnFinish([this, owner, process, serviceId, name](const ShowToken& finished) {
                const ShowResult result = finished->HasResulted() ? finished->Result() : ShowResult::Failed;
                if (owner != nullptr) {
                    // Only a successful show moves the format's last start time; a failed one
                    // leaves it as it was.
                    if (result == ShowResult::Success)
                        SetLastRealTimeStartShowSuccess(Nimbo::AdsSystem::AdsManager::CurrentRealTime());
                    EmitShow(result, serviceId, name, process->parameters);
                }
                // Outside the facade test, so the caller gets an answer even when the manager is
                // gone. It follows the event, so OnAfterShow listeners are told before the
                // caller's token finishes.
                process->WaitToken->SetResult(result);
            });
            // The network's answer is final: a show that fails after the hand-over is not tried
            // again by this routine.
            co_return;
        }
        co_await engine::WaitRealSeconds{5.0f};
    }
}

// Stops the retry routine only. It neither removes the list entry, which is left to the caller,
// nor gives the token a result.
template <class F>
void ViewAdsManager<F>::StopProcess(Process& process) {
    if (AdsManager != nullptr) AdsManager->StopRoutine(process.routine);
}

template <class F>
template <class Match>
void ViewAdsManager<F>::StopProcesses(Match matches) {
    // The index moves on only past entries that stay, since erase shifts the next one into the
    // freed slot. With A, B and C listed and A and B matching, both are erased at index 0, then C
    // is kept and the loop ends at 1.
    for (size_t i = 0; i < listShowProcess.size();) {
        if (matches(*listShowProcess[i])) {
            // Stopped before the erase, which may drop the last reference to the process held
            // here.
            StopProcess(*listShowProcess[i]);
            listShowProcess.erase(listShowProcess.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

// ---- hide, destroy ----

template <class F>
void ViewAdsManager<F>::Hide(std::string_view placementName) {
    // Waiting shows must be stopped as well as cells hidden, or a retry would put the ad up a few
    // seconds later. The comparison is with the requested name, so a show started without one is
    // not stopped here, though Hide by position does reach it.
    StopProcesses([placementName](const Process& process) { return process.placementName == placementName; });
    for (AdsService* network : Networks()) F::ServiceOf(*network).Hide(placementName);
}

template <class F>
void ViewAdsManager<F>::Hide(Position position) {
    // Here the waiting shows are matched by position, whatever placement they asked for.
    StopProcesses([position](const Process& process) { return process.position == position; });
    for (AdsService* network : Networks()) F::ServiceOf(*network).Hide(position);
}

template <class F>
void ViewAdsManager<F>::HideAll() {
    // No filter is needed, so the routines are stopped in one pass and the list is emptied
    // afterwards.
    for (const std::shared_ptr<Process>& process : listShowProcess) StopProcess(*process);
    listShowProcess.clear();
    for (AdsService* network : Networks()) F::ServiceOf(*network).HideAll();
}

template <class F>
void ViewAdsManager<F>::Destroy(std::string_view placementName) {
    // Cancels waiting shows by the same rule as Hide, so a destroyed placement is not brought back
    // by a retry; the networks then destroy their cells.
    StopProcesses([placementName](const Process& process) { return process.placementName == placementName; });
    for (AdsService* network : Networks()) F::ServiceOf(*network).Destroy(placementName);
}

template <class F>
void ViewAdsManager<F>::Destroy(Position position) {
    StopProcesses([position](const Process& process) { return process.position == position; });
    for (AdsService* network : Networks()) F::ServiceOf(*network).Destroy(position);
}

template <class F>
void ViewAdsManager<F>::DestroyAll() {
    for (const std::shared_ptr<Process>& process : listShowProcess) StopProcess(*process);
    listShowProcess.clear();
    for (AdsService* network : Networks()) F::ServiceOf(*network).DestroyAll();
}

template <class F>
void ViewAdsManager<F>::TempHide(std::string_view placementName) {
    // The temporary hide calls go to the networks only. Waiting shows are not stopped, and their
    // routines keep selecting.
    for (AdsService* network : Networks()) F::ServiceOf(*network).TempHide(placementName);
}
template <class F>
void ViewAdsManager<F>::ResumeFromTempHide(std::string_view placementName) {
    for (AdsService* network : Networks()) F::ServiceOf(*network).ResumeFromTempHide(placementName);
}
template <class F>
void ViewAdsManager<F>::ClearTempHide(std::string_view placementName) {
    for (AdsService* network : Networks()) F::ServiceOf(*network).ClearTempHide(placementName);
}
template <class F>
void ViewAdsManager<F>::TempHideAll() {
    for (AdsService* network : Networks()) F::ServiceOf(*network).TempHideAll();
}
template <class F>
void ViewAdsManager<F>::ResumeFromTempHideAll() {
    for (AdsService* network : Networks()) F::ServiceOf(*network).ResumeFromTempHideAll();
}
template <class F>
void ViewAdsManager<F>::ClearTempHideAll() {
    for (AdsService* network : Networks()) F::ServiceOf(*network).ClearTempHideAll();
}

// ---- queries ----

template <class F>
bool ViewAdsManager<F>::IsAnyShowing() {
    // Asked every frame by each popup's clearance: with no cell of the format on screen anywhere, no
    // network can have one.
    if (!F::Cell::AnyShowing()) return false;
    // Walks the registered list directly and not through Networks(), which would build a vector on
    // each of these frequent calls.
    for (const engine::Ref<AdsService>& entry : AdsManager::ListAdsService())
        if (AdsService* network = entry.Get(); network != nullptr && F::ServiceOf(*network).IsAnyCellShowing())
            return true;
    return false;
}

template <class F>
bool ViewAdsManager<F>::IsReady(std::string_view placementName, Position position, const Size& size) {
    for (AdsService* network : Networks())
        if (F::ServiceOf(*network).IsReady(placementName, position, size)) return true;
    return false;
}

template <class F>
bool ViewAdsManager<F>::IsAnyReady(Position position, const Size& size) {
    // Asks about the given position and size with no placement name; one network with a match is
    // enough.
    for (AdsService* network : Networks())
        if (F::ServiceOf(*network).IsAnyReady(position, size)) return true;
    return false;
}

template <class F>
auto ViewAdsManager<F>::GetListAdsCell() -> std::vector<CellPtr> {
    std::vector<CellPtr> cells;
    // The result keeps network priority order. The pointers are moved out, which relies on each
    // sub-service returning a list made for the caller and not a reference to its stored one.
    for (AdsService* network : Networks())
        for (CellPtr& cell : F::ServiceOf(*network).GetListAdsCell()) cells.push_back(std::move(cell));
    return cells;
}

template <class F>
auto ViewAdsManager<F>::GetListAdsCellShowing() -> std::vector<CellPtr> {
    std::vector<CellPtr> cells;
    // CheckShowing depends on this order too: its search by position takes the first match.
    for (AdsService* network : Networks())
        for (CellPtr& cell : F::ServiceOf(*network).GetListAdsCellShowing()) cells.push_back(std::move(cell));
    return cells;
}

// Finds an ad for one pass of RetryRoutine. Networks are asked in priority order and the walk
// stops at the first that names a placement, so those after it are not asked to load.
template <class F>
std::optional<AdsReadyData> ViewAdsManager<F>::SelectAdsReadyOrLoadIfNot(std::string_view placementName,
                                                                         Position position,
                                                                         const Size& size) {
    const bool anyPlacement = IsBlank(placementName);
    // When a selector is set its answer stands, even an empty one; the network walk is then
    // skipped.
    if (auto* selector = adsSelector.Get()) {
        return anyPlacement ? selector->SelectAdsReadyOrLoadIfNot(position, size)
                            : selector->SelectAdsReadyOrLoadIfNot(placementName, position, size);
    }
    for (AdsService* network : Networks()) {
        auto& sub = F::ServiceOf(*network);
        // Choosing among a network's placements, and loading those not ready, is left to its
        // sub-service, which gets the position and size as well.
        const std::optional<std::string> name =
            anyPlacement ? sub.SelectPlacementReadyOrLoadIfNot_WithAny_PlacementName(position, size)
                         : sub.SelectPlacementReadyOrLoadIfNot_WithSpecific_PlacementName(placementName,
                                                                                          position, size);
        // An empty name is treated like no name, so the walk goes on to the next network.
        if (name && !name->empty()) return AdsReadyData(network, *name);
    }
    return std::nullopt;
}

template <class F>
bool ViewAdsManager<F>::IsEnoughConditionShow() {
    // The loop runs over a copy, which lets a condition edit listCondition while it is being
    // asked.
    for (const engine::Ref<AdsCondition>& entry : std::vector<engine::Ref<AdsCondition>>(listCondition)) {
        AdsCondition* condition = entry.Get();
        if (condition == nullptr) {
            engine::Log::Error(engine::Concat({"There is null ", F::word, " condition in the list"}));
            continue;
        }
        if (!condition->CanShow()) return false;
    }
    // Reached when no condition objected, which includes an empty list.
    return true;
}

// ---- per frame ----

template <class F>
void ViewAdsManager<F>::LoadAllPlacementNotReady() {
    if constexpr (F::showOnLoaded) {
        return;  // the collapsible banner loads only for a show
    } else {
        // Loads ahead for the default position and size only; ads for other places are first asked
        // for by the selection of a show.
        for (AdsService* network : Networks())
            F::ServiceOf(*network).LoadAllPlacementNotReady(defaultPosition, defaultSize);
    }
}

// Called with the frame but does its work only when more than 5 s of unscaled time have passed
// since the last check. The next period counts from the frame that ran the check: one at 15.02 s
// puts the next on the first frame after 20.02 s.
template <class F>
void ViewAdsManager<F>::OnUpdate() {
    const float now = engine::Time::UnscaledNow();
    if (now - lastUnscaledTimeCheckAdsCellShowing <= 5.0f) return;
    lastUnscaledTimeCheckAdsCellShowing = now;
    CheckAndReloadAdsCellFailedShowing();
}

template <class F>
void ViewAdsManager<F>::CheckAndReloadAdsCellFailedShowing() {
    // Works on a list of shared pointers taken beforehand, so destroying a cell below neither
    // breaks the loop nor frees the cell while its position, size and parameters are still to be
    // read.
    for (const CellPtr& cell : GetListAdsCellShowing()) {
        if (!cell->FailedWhileShowing) continue;
        AdsService* network = cell->AdsService().Get();
        if (network == nullptr) continue;
        // A copy, so the name stays valid after the cell's placement is destroyed.
        const std::string name = cell->AdsPlacement().name;
        // Must come before Show. With the failed cell still showing, CheckShowing would find the
        // same position and size and answer Success without loading anything. The new show asks
        // the conditions again and may pick another network that has the placement.
        F::ServiceOf(*network).Destroy(name);
        (void)Show(name, cell->ViewPosition(), cell->ViewSize(), cell->Parameters);
        engine::Log::Info(engine::Concat({"Reload ", F::word, " failed while showing"}));
    }
}

// The member bodies are in this source file, so a format is usable elsewhere only if it is
// instantiated here; a new view format needs its own line.
template class ViewAdsManager<BannerFormat>;
template class ViewAdsManager<CollapsibleBannerFormat>;
template class ViewAdsManager<MRecFormat>;

}  // namespace Nimbo::AdsSystem
