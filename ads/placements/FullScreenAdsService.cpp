/*
 * Keeps full-screen ads by placement name and carries each from load to the end of its show. The
 * placement list supplies names and keys, while the cell table holds what is live: Load puts a
 * cell there, IsReady reads its status, and Show hands it to a routine that takes it out when the
 * show ends. A cell therefore serves one show, and the next needs another Load.
 */
#include "ads/placements/FullScreenAdsService.h"

#include <utility>

#include "ads/AdsService.h"
#include "ads/cells/FullScreenAdsCell.h"
#include "ads/cells/RewardedAdsCell.h"
#include "ads/core/AdsText.h"
#include "ads/placements/ShowTokenGuard.h"
#include "engine/Concat.h"
#include "engine/Log.h"
#include "engine/Routine.h"
#include "engine/Waits.h"

namespace Nimbo::AdsSystem {

// ---- format service ----

template <class F>
std::vector<std::string> FullScreenAdsService<F>::GetListPlacementName() {
    std::vector<std::string> names;
    for (const AdsPlacement& placement : GetListPlacement()) names.push_back(placement.name);
    return names;
}

// An empty list gives false without an IsReady call, so over an unsupported format this makes one
// report, from GetListPlacement.
template <class F>
bool FullScreenAdsService<F>::IsAnyReady() {
    for (const std::string& name : GetListPlacementName())
        if (IsReady(name)) return true;
    return false;
}

// The names are copied before the first Load, so a Load that changes the placement list cannot
// upset the walk.
template <class F>
void FullScreenAdsService<F>::LoadAllPlacementNotReady() {
    for (const std::string& name : GetListPlacementName())
        if (!IsReady(name)) Load(name);
}

// ---- quick start ----

template <class F>
bool FullScreenAdsServiceQuickStart<F>::AddPlacement(std::string_view placementName,
                                                     std::string_view placementKey) {
    // A taken name is refused because Load stops at the first match. The key is stored unchecked;
    // a blank one makes Load return later.
    for (const AdsPlacement& placement : listPlacementAndroid) {
        if (placement.name == placementName) {
            engine::Log::Error(
                engine::Concat({"Cannot add ", F::word, " placement because exist: ", placementName}));
            return false;
        }
    }
    listPlacementAndroid.emplace_back(std::string(placementName), std::string(placementKey));
    return true;
}

// Changes only the list. IsReady and Show look in the cell table, so a cell already waiting there
// can still be shown, but no new one can be created.
template <class F>
bool FullScreenAdsServiceQuickStart<F>::RemovePlacement(std::string_view placementName) {
    const auto removed = std::erase_if(
        listPlacementAndroid, [&](const AdsPlacement& placement) { return placement.name == placementName; });
    return removed > 0;
}

template <class F>
bool FullScreenAdsServiceQuickStart<F>::IsReady(std::string_view placementName) {
    const std::shared_ptr<Cell>* cell = dictAdsCell.Find(std::string(placementName));
    return cell != nullptr && (*cell)->AdsStatus() == F::CellStatus::WaitToShow;
}

template <class F>
void FullScreenAdsServiceQuickStart<F>::Load(std::string_view placementName) {
    const std::string name(placementName);
    if (std::shared_ptr<Cell>* found = dictAdsCell.Find(name)) {
        // This copy keeps the cell alive after Remove drops the table's pointer, so Destroy can
        // still run on it.
        const std::shared_ptr<Cell> cell = *found;
        if (cell->AdsStatus() == F::CellStatus::WaitToLoad) {
            cell->Load();
            return;
        }
        if (cell->AdsStatus() != F::CellStatus::Failed) return;
        dictAdsCell.Remove(name);
        cell->Destroy();
    }
    for (const AdsPlacement& placement : listPlacementAndroid) {
        if (placement.name != name) continue;
        // A failed cell has been removed by now, so a blank key leaves the name with no cell.
        if (IsBlank(placement.key)) return;
        std::shared_ptr<Cell> cell = CreateAdsCell(placement);
        if (!cell) return;
        dictAdsCell.Set(name, cell);
        cell->Load();
        return;
    }
}

template <class F>
auto FullScreenAdsServiceQuickStart<F>::Show(std::string_view placementName, AdsParametersPtr parameters)
    -> ShowToken {
    const std::string name(placementName);
    const std::shared_ptr<Cell>* found = dictAdsCell.Find(name);
    // A cell that is already Showing is refused too, so one cell cannot run two show routines.
    if (found == nullptr || (*found)->AdsStatus() != F::CellStatus::WaitToShow)
        return WaitToken<ShowResult>::CreateHasResulted(ShowResult::Failed);
    if (this->AdsService == nullptr) {
        engine::Log::Error(
            engine::Concat({"Cannot show ", F::word, " ads because the service is not initialized"}));
        return WaitToken<ShowResult>::CreateHasResulted(ShowResult::Failed);
    }
    auto token = std::make_shared<WaitToken<ShowResult>>();
    // The routine gets its own cell pointer and name, as it can outlive the caller's text and the
    // table entry. Its first step runs inside this call, so the token may already be finished at
    // the check below.
    const engine::RoutineHandle routine = this->AdsService->StartRoutine(
        ShowRoutine(*found, name, std::move(parameters), token), engine::Concat({"Show ", F::word, " ads"}));
    // Refused (the network's object is inactive): the show cannot run.
    if (!token->IsFinished() && !routine.IsRunning()) token->SetResult(ShowResult::Failed);
    return token;
}

template <class F>
engine::Routine FullScreenAdsServiceQuickStart<F>::ShowRoutine(std::shared_ptr<Cell> cell,
                                                               std::string placementName,
                                                               AdsParametersPtr parameters, ShowToken token) {
    // The callback repeats the clean-up of the normal end for a frame destroyed during the wait.
    // After Finish the guard's destructor returns early, so the cell is not destroyed twice.
    // Comparing pointers spares a different cell stored under the same name meanwhile.
    detail::ShowTokenGuard<ShowResult> guard(token, ShowResult::Failed, [this, cell, placementName] {
        if (std::shared_ptr<Cell>* stored = dictAdsCell.Find(placementName);
            stored != nullptr && *stored == cell)
            dictAdsCell.Remove(placementName);
        cell->Destroy();
    });
    cell->Parameters = std::move(parameters);
    cell->Show();
    if (cell->AdsStatus() == F::CellStatus::Showing) {
        // A named wait: a temporary in a co_await expression is not safe with every compiler we build with.
        engine::WaitWhile showing([&cell] { return cell->AdsStatus() == F::CellStatus::Showing; });
        co_await showing;
    }
    // The entry goes before the token ends, so code that answers the result with Load does not
    // find the used cell and can build a new one.
    if (std::shared_ptr<Cell>* stored = dictAdsCell.Find(placementName); stored != nullptr && *stored == cell)
        dictAdsCell.Remove(placementName);
    cell->Destroy();
    // The status is read after Destroy, so the end status has to survive that call. A status not
    // matched below stays Failed.
    ShowResult result = ShowResult::Failed;
    if constexpr (std::is_same_v<F, RewardedFormat>) {
        if (cell->AdsStatus() == RewardedAdsCellStatus::Skipped) result = ShowResult::Skipped;
        if (cell->AdsStatus() == RewardedAdsCellStatus::Finished) result = ShowResult::Finished;
    } else {
        if (cell->AdsStatus() == F::CellStatus::ShowSuccess) result = F::successResult;
    }
    guard.Finish(result);
}

// ---- not supported ----

template <class F>
void FullScreenAdsServiceNotSupport<F>::Report() {
    AdsErrorLogger::NotSupportAdsFormat(
        this->AdsService != nullptr ? this->AdsService->ServiceId() : std::string(), F::format);
}

// The empty list keeps the inherited helpers short: each causes this one report and does not reach
// IsReady or Load.
template <class F>
std::vector<AdsPlacement> FullScreenAdsServiceNotSupport<F>::GetListPlacement() {
    Report();
    return {};
}

template <class F>
bool FullScreenAdsServiceNotSupport<F>::AddPlacement(std::string_view, std::string_view) {
    Report();
    return false;
}

template <class F>
bool FullScreenAdsServiceNotSupport<F>::RemovePlacement(std::string_view) {
    Report();
    return false;
}

template <class F>
void FullScreenAdsServiceNotSupport<F>::ClearListPlacement() {
    Report();
}

template <class F>
bool FullScreenAdsServiceNotSupport<F>::IsReady(std::string_view) {
    Report();
    return false;
}

template <class F>
void FullScreenAdsServiceNotSupport<F>::Load(std::string_view) {
    Report();
}

template <class F>
auto FullScreenAdsServiceNotSupport<F>::Show(std::string_view, AdsParametersPtr) -> ShowToken {
    Report();
    return WaitToken<ShowResult>::CreateHasResulted(ShowResult::Failed);
}

// The template bodies are here and the header declares these instances extern, so a new format
// needs its lines in both places or the link fails.
template class FullScreenAdsService<InterstitialFormat>;
template class FullScreenAdsService<RewardedFormat>;
template class FullScreenAdsService<AppOpenFormat>;
template class FullScreenAdsServiceQuickStart<InterstitialFormat>;
template class FullScreenAdsServiceQuickStart<RewardedFormat>;
template class FullScreenAdsServiceQuickStart<AppOpenFormat>;
template class FullScreenAdsServiceNotSupport<InterstitialFormat>;
template class FullScreenAdsServiceNotSupport<RewardedFormat>;
template class FullScreenAdsServiceNotSupport<AppOpenFormat>;

}  // namespace Nimbo::AdsSystem
