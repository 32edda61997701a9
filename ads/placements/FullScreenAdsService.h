#pragma once
// The placement services of the full-screen formats, one family per format (F: InterstitialFormat,
// RewardedFormat, AppOpenFormat):
//
// - FullScreenAdsService<F> (InterstitialAdsService, RewardedAdsService, AppOpenAdsService): the format
//   service. Declares the operations and implements the ones built on them: placement names, any ready,
//   load every placement that is not ready.
// - FullScreenAdsServiceQuickStart<F> (InterstitialAdsServiceQuickStart, ...): one cell per placement
//   name; a network derives it and adds only CreateAdsCell.
// - FullScreenAdsServiceNotSupport<F> (InterstitialAdsService_NotSupport, ...): what a network keeps for
//   a format it does not serve: no placement, never ready, every show Failed at once.
//
// Names are compared as exact, case-sensitive text. Main thread.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ads/SubAdsService.h"
#include "ads/cells/AdsCellStatus.h"
#include "ads/core/AdsErrorLogger.h"
#include "ads/core/AdsFormats.h"
#include "ads/core/AdsParameters.h"
#include "ads/core/AdsPlacement.h"
#include "framework/rx/WaitToken.h"
#include "runtime/OrderedDictionary.h"

namespace engine {
class Routine;
}  // namespace engine

namespace Nimbo::AdsSystem {

template <class F>
class FullScreenAdsService : public SubAdsService {
public:
    using ShowResult = typename F::ShowResult;
    using ShowToken = std::shared_ptr<WaitToken<ShowResult>>;

    virtual std::vector<AdsPlacement> GetListPlacement() = 0;
    virtual bool AddPlacement(std::string_view placementName, std::string_view placementKey) = 0;
    virtual bool RemovePlacement(std::string_view placementName) = 0;
    virtual void ClearListPlacement() = 0;
    virtual bool IsReady(std::string_view placementName) = 0;
    virtual void Load(std::string_view placementName) = 0;
    // The show's token; it always ends with a result (never canceled or faulted).
    virtual ShowToken Show(std::string_view placementName, AdsParametersPtr parameters) = 0;

    // The names of GetListPlacement(), in list order.
    std::vector<std::string> GetListPlacementName();
    // Some placement is ready (asked in list order up to the first ready one).
    bool IsAnyReady();
    // Load(name) for every placement name, in order, that is not ready.
    void LoadAllPlacementNotReady();
};

// A ready placement has a cell that waits to be shown.
template <class F>
class FullScreenAdsServiceQuickStart : public FullScreenAdsService<F> {
public:
    using Cell = typename F::Cell;
    using typename FullScreenAdsService<F>::ShowToken;
    using typename FullScreenAdsService<F>::ShowResult;

    std::vector<AdsPlacement> GetListPlacement() override { return listPlacementAndroid; }
    // False with the error "Cannot add <word> placement because exist: <name>" for a taken name.
    bool AddPlacement(std::string_view placementName, std::string_view placementKey) override;
    // Removes every placement of that name; its cell, if any, stays in the table.
    bool RemovePlacement(std::string_view placementName) override;
    void ClearListPlacement() override { listPlacementAndroid.clear(); }
    bool IsReady(std::string_view placementName) override;
    // A cell waiting to load loads; a failed cell is replaced by a new one that loads; a loading, loaded
    // or showing cell is left alone. A placement not in the list, or with a blank key, loads nothing.
    void Load(std::string_view placementName) override;
    // Failed at once unless the placement's cell waits to show; otherwise the show routine runs on the
    // network's component: its first step (the cell's Show) runs in this call, then it checks once per
    // frame until the cell leaves Showing, removes and destroys the cell and ends the token: interstitial
    // ShowSuccess -> Skipped, app-open ShowSuccess -> Success, rewarded Skipped/Finished as they are,
    // anything else Failed. A routine torn down before the end (the network's object deactivated or
    // destroyed) ends the token Failed, so no show waits for ever.
    ShowToken Show(std::string_view placementName, AdsParametersPtr parameters) override;

    // The placements in priority order (scene data of the network). Starts as one "default" placement
    // with an empty key, which never loads.
    std::vector<AdsPlacement> listPlacementAndroid{AdsPlacement::CreateDefault("")};
    // Kept for another mobile platform; never read.
    std::vector<AdsPlacement> listPlacementIos{AdsPlacement::CreateDefault("")};
    // The live cells, at most one per placement name, in the order stored.
    runtime::OrderedDictionary<std::string, std::shared_ptr<Cell>> dictAdsCell;

protected:
    virtual std::shared_ptr<Cell> CreateAdsCell(const AdsPlacement& placement) = 0;

private:
    engine::Routine ShowRoutine(std::shared_ptr<Cell> cell, std::string placementName,
                                AdsParametersPtr parameters, ShowToken token);
};

template <class F>
class FullScreenAdsServiceNotSupport final : public FullScreenAdsService<F> {
public:
    using typename FullScreenAdsService<F>::ShowToken;
    using typename FullScreenAdsService<F>::ShowResult;

    std::vector<AdsPlacement> GetListPlacement() override;
    bool AddPlacement(std::string_view placementName, std::string_view placementKey) override;
    bool RemovePlacement(std::string_view placementName) override;
    void ClearListPlacement() override;
    bool IsReady(std::string_view placementName) override;
    void Load(std::string_view placementName) override;
    ShowToken Show(std::string_view placementName, AdsParametersPtr parameters) override;

private:
    void Report();
};

using InterstitialAdsService = FullScreenAdsService<InterstitialFormat>;
using RewardedAdsService = FullScreenAdsService<RewardedFormat>;
using AppOpenAdsService = FullScreenAdsService<AppOpenFormat>;
using InterstitialAdsServiceQuickStart = FullScreenAdsServiceQuickStart<InterstitialFormat>;
using RewardedAdsServiceQuickStart = FullScreenAdsServiceQuickStart<RewardedFormat>;
using AppOpenAdsServiceQuickStart = FullScreenAdsServiceQuickStart<AppOpenFormat>;
using InterstitialAdsService_NotSupport = FullScreenAdsServiceNotSupport<InterstitialFormat>;
using RewardedAdsService_NotSupport = FullScreenAdsServiceNotSupport<RewardedFormat>;
using AppOpenAdsService_NotSupport = FullScreenAdsServiceNotSupport<AppOpenFormat>;

extern template class FullScreenAdsService<InterstitialFormat>;
extern template class FullScreenAdsService<RewardedFormat>;
extern template class FullScreenAdsService<AppOpenFormat>;
extern template class FullScreenAdsServiceQuickStart<InterstitialFormat>;
extern template class FullScreenAdsServiceQuickStart<RewardedFormat>;
extern template class FullScreenAdsServiceQuickStart<AppOpenFormat>;
extern template class FullScreenAdsServiceNotSupport<InterstitialFormat>;
extern template class FullScreenAdsServiceNotSupport<RewardedFormat>;
extern template class FullScreenAdsServiceNotSupport<AppOpenFormat>;

}  // namespace Nimbo::AdsSystem
