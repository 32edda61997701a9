#pragma once
// The placement services of the view formats, one family per format (F: BannerFormat,
// CollapsibleBannerFormat, MRecFormat):
//
// - ViewAdsService<F> (BannerAdsService, CollapsibleBannerAdsService, MRecAdsService): the format service.
//   Declares the operations and implements the selections, the preload and the hide helpers on them.
// - ViewAdsServiceQuickStart<F> (BannerAdsServiceQuickStart, ...): one cell per placement name, at one
//   position and size at a time; a network derives it and adds only CreateAdsCell.
// - ViewAdsServiceNotSupport<F> (BannerAdsService_NotSupport, ...): for a format the network does not
//   serve.
//
// A placement is ready at a position and size when its cell sits at that position, its size IsSame as
// the one asked, and it is Hiding or Showing. The operations over cells walk a fresh copy of the cell list,
// so Destroy may remove entries while they run. Names are compared as exact text. Main thread.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/SubAdsService.h"
#include "ads/cells/AdsCellStatus.h"
#include "ads/cells/ViewAdsCell.h"
#include "ads/core/AdsFormats.h"
#include "ads/core/AdsParameters.h"
#include "ads/core/AdsPlacement.h"
#include "framework/rx/WaitToken.h"
#include "runtime/OrderedDictionary.h"

namespace Nimbo::AdsSystem {

template <class F>
class ViewAdsService : public SubAdsService {
public:
    using Cell = typename F::Cell;
    using CellPtr = std::shared_ptr<Cell>;
    using Position = typename F::Position;
    using Size = typename F::Size;
    using ShowResult = typename F::ShowResult;
    using ShowToken = std::shared_ptr<WaitToken<ShowResult>>;

    virtual std::vector<AdsPlacement> GetListPlacement() = 0;
    virtual bool AddPlacement(std::string_view placementName, std::string_view placementKey) = 0;
    virtual bool RemovePlacement(std::string_view placementName) = 0;
    virtual void ClearListPlacement() = 0;
    virtual std::vector<CellPtr> GetListAdsCell() = 0;
    // A cell of this service is on screen (asked every frame: nothing is copied). True only while one of
    // its cells is Showing: the manager answers false without asking while no cell of the format is.
    virtual bool IsAnyCellShowing();
    virtual bool IsReady(std::string_view placementName, Position position, const Size& size) = 0;
    // The name when that placement is ready here; otherwise Load(name, position, size) (which keeps, starts
    // or replaces its cell) and null. Null, loading nothing, for a name that is not listed.
    virtual std::optional<std::string> SelectPlacementReadyOrLoadIfNot_WithSpecific_PlacementName(
        std::string_view placementName, Position position, const Size& size);
    // The first of, ending the call: (1) the first listed name ready here, returned; (2) the first listed
    // name without a cell, loaded; (3) the first failed cell (table order), reloaded; (4) the first cell
    // hiding at another position or size, reloaded here; (5) the same for a showing cell; (6) nothing.
    // At most one load per call; null unless (1).
    virtual std::optional<std::string> SelectPlacementReadyOrLoadIfNot_WithAny_PlacementName(
        Position position, const Size& size);
    virtual void Load(std::string_view placementName, Position position, const Size& size) = 0;
    virtual ShowToken Show(std::string_view placementName, Position position, const Size& size,
                           AdsParametersPtr parameters) = 0;
    virtual void Hide(std::string_view placementName) = 0;
    virtual void Destroy(std::string_view placementName) = 0;

    std::vector<std::string> GetListPlacementName();
    std::vector<CellPtr> GetListAdsCellShowing();
    bool IsAnyReady(Position position, const Size& size);
    // One load at most: the first listed name without a cell, else the first failed cell. Cells that are
    // loading, hidden or showing are never touched, whatever their position or size.
    void LoadAllPlacementNotReady(Position position, const Size& size);
    void Hide(Position position);
    void Destroy(Position position);
    // Hide(name) / Destroy(name) for every listed name: cells whose placement left the list are not reached.
    void HideAll();
    void DestroyAll();
    void TempHide(std::string_view placementName);
    void ResumeFromTempHide(std::string_view placementName);
    void ClearTempHide(std::string_view placementName);
    void TempHideAll();
    void ResumeFromTempHideAll();
    void ClearTempHideAll();

private:
    bool HasCell(const std::vector<CellPtr>& cells, std::string_view placementName) const;
};

template <class F>
class ViewAdsServiceQuickStart : public ViewAdsService<F> {
public:
    using typename ViewAdsService<F>::Cell;
    using typename ViewAdsService<F>::CellPtr;
    using typename ViewAdsService<F>::Position;
    using typename ViewAdsService<F>::Size;
    using typename ViewAdsService<F>::ShowResult;
    using typename ViewAdsService<F>::ShowToken;
    using ViewAdsService<F>::Hide;
    using ViewAdsService<F>::Destroy;

    std::vector<AdsPlacement> GetListPlacement() override { return listPlacementAndroid; }
    // False with the error "Cannot add <word> placement because exist: <name>" for a taken name.
    bool AddPlacement(std::string_view placementName, std::string_view placementKey) override;
    bool RemovePlacement(std::string_view placementName) override;
    void ClearListPlacement() override { listPlacementAndroid.clear(); }
    std::vector<CellPtr> GetListAdsCell() override;
    bool IsAnyCellShowing() override;
    bool IsReady(std::string_view placementName, Position position, const Size& size) override;
    // A live cell at this position and size loads when it waits to load and is otherwise kept; a failed
    // cell, or one at another position or size, is destroyed and replaced. A placement not listed, or with
    // a blank key, loads nothing (the MRec service logs "Placement key empty").
    void Load(std::string_view placementName, Position position, const Size& size) override;
    // Finished at once: Success when the cell was hidden and is now on screen, or already on screen (its
    // parameters then stay those of the earlier show); Failed without a cell, or when it waits to load, is
    // loading or has failed, or failed to show.
    ShowToken Show(std::string_view placementName, Position position, const Size& size,
                   AdsParametersPtr parameters) override;
    void Hide(std::string_view placementName) override;
    void Destroy(std::string_view placementName) override;

    std::vector<AdsPlacement> listPlacementAndroid{AdsPlacement::CreateDefault("")};
    std::vector<AdsPlacement> listPlacementIos{AdsPlacement::CreateDefault("")};
    runtime::OrderedDictionary<std::string, CellPtr> dictAdsCell;

protected:
    virtual CellPtr CreateAdsCell(const AdsPlacement& placement, Position position, const Size& size) = 0;
};

template <class F>
class ViewAdsServiceNotSupport final : public ViewAdsService<F> {
public:
    using typename ViewAdsService<F>::CellPtr;
    using typename ViewAdsService<F>::Position;
    using typename ViewAdsService<F>::Size;
    using typename ViewAdsService<F>::ShowResult;
    using typename ViewAdsService<F>::ShowToken;
    using ViewAdsService<F>::Hide;
    using ViewAdsService<F>::Destroy;

    std::vector<AdsPlacement> GetListPlacement() override;
    bool AddPlacement(std::string_view placementName, std::string_view placementKey) override;
    bool RemovePlacement(std::string_view placementName) override;
    void ClearListPlacement() override;
    std::vector<CellPtr> GetListAdsCell() override { return {}; }
    bool IsAnyCellShowing() override { return false; }
    bool IsReady(std::string_view placementName, Position position, const Size& size) override;
    void Load(std::string_view placementName, Position position, const Size& size) override;
    ShowToken Show(std::string_view placementName, Position position, const Size& size,
                   AdsParametersPtr parameters) override;
    void Hide(std::string_view) override {}
    void Destroy(std::string_view placementName) override;

private:
    void Report();
};

using BannerAdsService = ViewAdsService<BannerFormat>;
using CollapsibleBannerAdsService = ViewAdsService<CollapsibleBannerFormat>;
using MRecAdsService = ViewAdsService<MRecFormat>;
using BannerAdsServiceQuickStart = ViewAdsServiceQuickStart<BannerFormat>;
using CollapsibleBannerAdsServiceQuickStart = ViewAdsServiceQuickStart<CollapsibleBannerFormat>;
using MRecAdsServiceQuickStart = ViewAdsServiceQuickStart<MRecFormat>;
using BannerAdsService_NotSupport = ViewAdsServiceNotSupport<BannerFormat>;
using CollapsibleBannerAdsService_NotSupport = ViewAdsServiceNotSupport<CollapsibleBannerFormat>;
using MRecAdsService_NotSupport = ViewAdsServiceNotSupport<MRecFormat>;

extern template class ViewAdsService<BannerFormat>;
extern template class ViewAdsService<CollapsibleBannerFormat>;
extern template class ViewAdsService<MRecFormat>;
extern template class ViewAdsServiceQuickStart<BannerFormat>;
extern template class ViewAdsServiceQuickStart<CollapsibleBannerFormat>;
extern template class ViewAdsServiceQuickStart<MRecFormat>;
extern template class ViewAdsServiceNotSupport<BannerFormat>;
extern template class ViewAdsServiceNotSupport<CollapsibleBannerFormat>;
extern template class ViewAdsServiceNotSupport<MRecFormat>;

}  // namespace Nimbo::AdsSystem
