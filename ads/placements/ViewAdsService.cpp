/*
 * Implements the part of the view ad services that is common to the formats: choosing a placement,
 * starting its load, and showing, hiding or destroying its cell. The base template builds its
 * selections and bulk operations on virtual calls, so a network changes them by overriding Load,
 * IsReady, Show and the listings. The quick start keeps two separate stores, the placement list
 * and a table from name to cell, and Load is where a listed name gains its cell. Show succeeds
 * only for a cell that is Hiding or already Showing. The not-supported variant reports the call
 * and returns failure or an empty result.
 */
#include "ads/placements/ViewAdsService.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "ads/AdsService.h"
#include "ads/core/AdsErrorLogger.h"
#include "ads/core/AdsText.h"
#include "engine/Concat.h"
#include "engine/Log.h"

namespace Nimbo::AdsSystem {

namespace {

// Clears AdsErrorLogger::stopLogNotSupportAds when it goes, whatever the walk did.
class StopLogNotSupportScope {
public:
    StopLogNotSupportScope() { AdsErrorLogger::stopLogNotSupportAds = true; }
    // Writes false rather than restoring an earlier value, so these scopes must not be nested: the
    // inner one would end the silence of the outer.
    ~StopLogNotSupportScope() { AdsErrorLogger::stopLogNotSupportAds = false; }
    StopLogNotSupportScope(const StopLogNotSupportScope&) = delete;
    StopLogNotSupportScope& operator=(const StopLogNotSupportScope&) = delete;
};

// One difference is enough: the same position with another size still counts as elsewhere. Load
// uses this to decide on replacing a cell, the any-name selection to pick one worth moving.
template <class Cell, class Size>
bool IsElsewhere(const Cell& cell, typename Cell::Position position, const Size& size) {
    return cell.ViewPosition() != position || !cell.ViewSize().IsSame(size);
}

}  // namespace

// ---- format service ----

template <class F>
std::vector<std::string> ViewAdsService<F>::GetListPlacementName() {
    std::vector<std::string> names;
    for (const AdsPlacement& placement : GetListPlacement()) names.push_back(placement.name);
    return names;
}

template <class F>
auto ViewAdsService<F>::GetListAdsCellShowing() -> std::vector<CellPtr> {
    std::vector<CellPtr> showing;
    for (const CellPtr& cell : GetListAdsCell())
        if (cell->AdsStatus() == F::CellStatus::Showing) showing.push_back(cell);
    return showing;
}

template <class F>
bool ViewAdsService<F>::IsAnyCellShowing() {
    for (const CellPtr& cell : GetListAdsCell())
        if (cell->AdsStatus() == F::CellStatus::Showing) return true;
    return false;
}

template <class F>
bool ViewAdsService<F>::IsAnyReady(Position position, const Size& size) {
    for (const std::string& name : GetListPlacementName())
        if (IsReady(name, position, size)) return true;
    return false;
}

template <class F>
bool ViewAdsService<F>::HasCell(const std::vector<CellPtr>& cells, std::string_view placementName) const {
    return std::any_of(cells.begin(), cells.end(),
                       [&](const CellPtr& cell) { return cell->AdsPlacement().name == placementName; });
}

template <class F>
std::optional<std::string> ViewAdsService<F>::SelectPlacementReadyOrLoadIfNot_WithSpecific_PlacementName(
    std::string_view placementName, Position position, const Size& size) {
    const std::vector<std::string> names = GetListPlacementName();
    // Checked before Load, so that a cell left over from a removed placement is neither returned
    // nor replaced through this path.
    if (std::find(names.begin(), names.end(), placementName) == names.end()) return std::nullopt;
    if (IsReady(placementName, position, size)) return std::string(placementName);
    Load(placementName, position, size);
    return std::nullopt;
}

// Suited to repeated calls, each moving one step. With names A, B and C, where A is loading and B
// and C have no cell, the first call loads B and the next loads C. A third, with all of them still
// loading, starts nothing.
template <class F>
std::optional<std::string> ViewAdsService<F>::SelectPlacementReadyOrLoadIfNot_WithAny_PlacementName(
    Position position, const Size& size) {
    const std::vector<std::string> names = GetListPlacementName();
    for (const std::string& name : names)
        if (IsReady(name, position, size)) return name;
    const std::vector<CellPtr> cells = GetListAdsCell();
    for (const std::string& name : names) {
        if (!HasCell(cells, name)) {
            Load(name, position, size);
            return std::nullopt;
        }
    }
    // Loads the first cell that pick accepts and tells whether it did, so a later, more disruptive
    // choice is tried only after an earlier one found nothing. The cells vector holds its own
    // pointers, so the cell outlives its replacement inside Load.
    const auto reloadFirst = [&](auto&& pick) {
        for (const CellPtr& cell : cells) {
            if (pick(*cell)) {
                Load(cell->AdsPlacement().name, position, size);
                return true;
            }
        }
        return false;
    };
    if (reloadFirst([](const Cell& cell) { return cell.AdsStatus() == F::CellStatus::Failed; }))
        return std::nullopt;
    // A hidden cell is given up before a visible one, because replacing a showing cell takes an ad
    // off the screen.
    if (reloadFirst([&](const Cell& cell) {
            return cell.AdsStatus() == F::CellStatus::Hiding && IsElsewhere(cell, position, size);
        }))
        return std::nullopt;
    (void)reloadFirst([&](const Cell& cell) {
        return cell.AdsStatus() == F::CellStatus::Showing && IsElsewhere(cell, position, size);
    });
    return std::nullopt;
}

// Spreads the preload over several calls: with three listed names and no cells, the first three
// calls load one name each, provided each load leaves a cell behind.
template <class F>
void ViewAdsService<F>::LoadAllPlacementNotReady(Position position, const Size& size) {
    const std::vector<CellPtr> cells = GetListAdsCell();
    for (const std::string& name : GetListPlacementName()) {
        if (!HasCell(cells, name)) {
            Load(name, position, size);
            return;
        }
    }
    for (const CellPtr& cell : cells) {
        if (cell->AdsStatus() == F::CellStatus::Failed) {
            Load(cell->AdsPlacement().name, position, size);
            return;
        }
    }
}

template <class F>
void ViewAdsService<F>::Hide(Position position) {
    for (const CellPtr& cell : GetListAdsCell())
        if (cell->ViewPosition() == position) Hide(cell->AdsPlacement().name);
}

template <class F>
void ViewAdsService<F>::Destroy(Position position) {
    // The copied pointer keeps the cell alive while Destroy(name) drops it from the service, so
    // the name passed as a view stays valid.
    for (const CellPtr& cell : GetListAdsCell())
        if (cell->ViewPosition() == position) Destroy(cell->AdsPlacement().name);
}

// Only the listing is muted: an unsupported format reports from GetListPlacement, returns no names
// and so does nothing here. The scope closes before the loop, leaving any error from Hide(name) to
// be logged.
template <class F>
void ViewAdsService<F>::HideAll() {
    std::vector<std::string> names;
    {
        StopLogNotSupportScope scope;
        names = GetListPlacementName();
    }
    for (const std::string& name : names) Hide(name);
}

template <class F>
void ViewAdsService<F>::DestroyAll() {
    std::vector<std::string> names;
    {
        StopLogNotSupportScope scope;
        names = GetListPlacementName();
    }
    for (const std::string& name : names) Destroy(name);
}

template <class F>
void ViewAdsService<F>::TempHide(std::string_view placementName) {
    for (const CellPtr& cell : GetListAdsCell())
        if (cell->AdsPlacement().name == placementName) cell->TempHide();
}

template <class F>
void ViewAdsService<F>::ResumeFromTempHide(std::string_view placementName) {
    for (const CellPtr& cell : GetListAdsCell())
        if (cell->AdsPlacement().name == placementName) cell->ResumeFromTempHide();
}

template <class F>
void ViewAdsService<F>::ClearTempHide(std::string_view placementName) {
    for (const CellPtr& cell : GetListAdsCell())
        if (cell->AdsPlacement().name == placementName) cell->ClearTempHide();
}

// Goes by cells, not by listed names, so unlike HideAll it also reaches a cell whose placement has
// been removed.
template <class F>
void ViewAdsService<F>::TempHideAll() {
    for (const CellPtr& cell : GetListAdsCell()) cell->TempHide();
}

template <class F>
void ViewAdsService<F>::ResumeFromTempHideAll() {
    for (const CellPtr& cell : GetListAdsCell()) cell->ResumeFromTempHide();
}

template <class F>
void ViewAdsService<F>::ClearTempHideAll() {
    for (const CellPtr& cell : GetListAdsCell()) cell->ClearTempHide();
}

// ---- quick start ----

template <class F>
bool ViewAdsServiceQuickStart<F>::AddPlacement(std::string_view placementName,
                                               std::string_view placementKey) {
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

// Takes the placement off the list but leaves its cell in the table, where IsReady and Show still
// find it until Destroy is called. The result is false when the name was not listed.
template <class F>
bool ViewAdsServiceQuickStart<F>::RemovePlacement(std::string_view placementName) {
    return std::erase_if(listPlacementAndroid,
                         [&](const AdsPlacement& placement) { return placement.name == placementName; }) > 0;
}

template <class F>
auto ViewAdsServiceQuickStart<F>::GetListAdsCell() -> std::vector<CellPtr> {
    std::vector<CellPtr> cells;
    cells.reserve(dictAdsCell.Count());
    for (const auto& [name, cell] : dictAdsCell) cells.push_back(cell);
    return cells;
}

template <class F>
bool ViewAdsServiceQuickStart<F>::IsAnyCellShowing() {
    for (const auto& [name, cell] : dictAdsCell)
        if (cell->AdsStatus() == F::CellStatus::Showing) return true;
    return false;
}

template <class F>
bool ViewAdsServiceQuickStart<F>::IsReady(std::string_view placementName, Position position,
                                          const Size& size) {
    const CellPtr* found = dictAdsCell.Find(std::string(placementName));
    if (found == nullptr) return false;
    const Cell& cell = **found;
    return cell.ViewPosition() == position && cell.ViewSize().IsSame(size) &&
           (cell.AdsStatus() == F::CellStatus::Hiding || cell.AdsStatus() == F::CellStatus::Showing);
}

template <class F>
void ViewAdsServiceQuickStart<F>::Load(std::string_view placementName, Position position, const Size& size) {
    const std::string name(placementName);
    if (CellPtr* found = dictAdsCell.Find(name)) {
        // Own the cell before touching the table: found points into it and is of no use after
        // Remove.
        const CellPtr cell = *found;
        if (cell->AdsStatus() != F::CellStatus::Failed && !IsElsewhere(*cell, position, size)) {
            cell->Load();
            return;
        }
        // Taken out of the table first, so a lookup made while Destroy runs does not find a dying
        // cell. The list is searched only afterwards, so a name no longer listed ends with no cell
        // at all.
        dictAdsCell.Remove(name);
        cell->Destroy();
    }
    for (const AdsPlacement& placement : listPlacementAndroid) {
        if (placement.name != name) continue;
        if (IsBlank(placement.key)) {
            if constexpr (std::is_same_v<F, MRecFormat>) engine::Log::Error("Placement key empty");
            return;
        }
        CellPtr cell = CreateAdsCell(placement, position, size);
        // A null cell is not recorded, so the name still counts as having no cell and a later
        // selection tries it again.
        if (!cell) return;
        dictAdsCell.Set(name, cell);
        cell->Load();
        return;
    }
}

// Position and size are ignored: the cell is shown as it was built, so a caller who cares about
// them asks IsReady first.
template <class F>
auto ViewAdsServiceQuickStart<F>::Show(std::string_view placementName, Position /*position*/,
                                       const Size& /*size*/, AdsParametersPtr parameters) -> ShowToken {
    const CellPtr* found = dictAdsCell.Find(std::string(placementName));
    if (found == nullptr) return WaitToken<ShowResult>::CreateHasResulted(ShowResult::Failed);
    const CellPtr cell = *found;
    if (cell->AdsStatus() == F::CellStatus::Showing)
        return WaitToken<ShowResult>::CreateHasResulted(ShowResult::Success);
    if (cell->AdsStatus() != F::CellStatus::Hiding)
        return WaitToken<ShowResult>::CreateHasResulted(ShowResult::Failed);
    cell->Parameters = std::move(parameters);
    cell->Show();
    // The outcome is taken from the status, which is therefore read again after the call: a cell
    // still Hiding, for example, ends as Failed.
    return WaitToken<ShowResult>::CreateHasResulted(
        cell->AdsStatus() == F::CellStatus::Showing ? ShowResult::Success : ShowResult::Failed);
}

template <class F>
void ViewAdsServiceQuickStart<F>::Hide(std::string_view placementName) {
    if (const CellPtr* found = dictAdsCell.Find(std::string(placementName))) {
        const CellPtr cell = *found;
        cell->Hide();
    }
}

template <class F>
void ViewAdsServiceQuickStart<F>::Destroy(std::string_view placementName) {
    // A copy, since placementName may be a view of text that goes away with the cell.
    const std::string name(placementName);
    if (const CellPtr* found = dictAdsCell.Find(name)) {
        const CellPtr cell = *found;
        cell->Destroy();
        dictAdsCell.Remove(name);
    }
}

// ---- not supported ----

template <class F>
void ViewAdsServiceNotSupport<F>::Report() {
    AdsErrorLogger::NotSupportAdsFormat(
        this->AdsService != nullptr ? this->AdsService->ServiceId() : std::string(), F::format);
}

template <class F>
std::vector<AdsPlacement> ViewAdsServiceNotSupport<F>::GetListPlacement() {
    Report();
    return {};
}

template <class F>
bool ViewAdsServiceNotSupport<F>::AddPlacement(std::string_view, std::string_view) {
    Report();
    return false;
}

template <class F>
bool ViewAdsServiceNotSupport<F>::RemovePlacement(std::string_view) {
    Report();
    return false;
}

template <class F>
void ViewAdsServiceNotSupport<F>::ClearListPlacement() {
    Report();
}

template <class F>
bool ViewAdsServiceNotSupport<F>::IsReady(std::string_view, Position, const Size&) {
    Report();
    return false;
}

template <class F>
void ViewAdsServiceNotSupport<F>::Load(std::string_view, Position, const Size&) {
    Report();
}

template <class F>
auto ViewAdsServiceNotSupport<F>::Show(std::string_view, Position, const Size&, AdsParametersPtr)
    -> ShowToken {
    Report();
    // Already finished, so a caller waiting on the token continues at once with Failed.
    return WaitToken<ShowResult>::CreateHasResulted(ShowResult::Failed);
}

template <class F>
void ViewAdsServiceNotSupport<F>::Destroy(std::string_view) {
    Report();
}

// The member bodies live in this source, so each format must be instantiated here to match the
// extern declarations in the header. A new format needs its line in both places for all three
// templates, or code that uses it does not link.
template class ViewAdsService<BannerFormat>;
template class ViewAdsService<CollapsibleBannerFormat>;
template class ViewAdsService<MRecFormat>;
template class ViewAdsServiceQuickStart<BannerFormat>;
template class ViewAdsServiceQuickStart<CollapsibleBannerFormat>;
template class ViewAdsServiceQuickStart<MRecFormat>;
template class ViewAdsServiceNotSupport<BannerFormat>;
template class ViewAdsServiceNotSupport<CollapsibleBannerFormat>;
template class ViewAdsServiceNotSupport<MRecFormat>;

}  // namespace Nimbo::AdsSystem
