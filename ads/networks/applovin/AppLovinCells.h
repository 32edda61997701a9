#pragma once
// The second network's cells. Each listens to its format's SDK event lists from its creation until it is
// destroyed (the handlers it added, exactly) and acts only on events of its own ad unit (the placement's
// key, exact text), on the main thread: loaded -> loaded, load failed -> load failed (code, message),
// displayed -> displayed, display failed -> display failed, hidden -> closed, received reward -> reward
// (rewarded), expanded / collapsed -> displayed / closed (views). A load asks the SDK by unit id (views:
// make the SDK view at the converted anchor); a show shows that unit. A destroyed view cell also hides and
// releases its SDK view, so no view stays on screen without a cell to hide it.
#include <memory>
#include <string>
#include <vector>

#include "ads/cells/FullScreenAdsCell.h"
#include "ads/cells/RewardedAdsCell.h"
#include "ads/cells/ViewAdsCell.h"
#include "sdk/adnet/EventList.h"
#include "sdk/adnet_b/Sdk.h"

namespace Nimbo::AdsSystem::AdsServices::AppLovin {

class AppLovinAdsService;

template <class Base>
class AppLovinFullScreenAdsCell : public Base {
public:
    AppLovinFullScreenAdsCell(engine::Ref<Nimbo::AdsSystem::AdsService> service,
                              Nimbo::AdsSystem::AdsPlacement placement)
        : Base(service, placement), adUnitId(placement.key) {}

    AppLovinAdsService* CastedAdsService() const;
    // Adds the handlers to the format's event lists (right after the cell is made).
    void Subscribe();

    std::string adUnitId;

protected:
    void ExecuteLoad() override;
    void ExecuteShow() override;
    void ExecuteDestroy() override;

private:
    std::vector<std::function<void()>> unsubscribe_;
};

using AppLovinInterstitialAdsCell = AppLovinFullScreenAdsCell<InterstitialAdsCell>;
using AppLovinAppOpenAdsCell = AppLovinFullScreenAdsCell<AppOpenAdsCell>;
using AppLovinRewardedAdsCell = AppLovinFullScreenAdsCell<RewardedAdsCell>;

template <class Base>
class AppLovinViewAdsCell : public Base {
public:
    using typename Base::Position;
    using typename Base::Size;

    AppLovinViewAdsCell(engine::Ref<Nimbo::AdsSystem::AdsService> service,
                        Nimbo::AdsSystem::AdsPlacement placement, Position cellPosition, Size size)
        : Base(service, placement, cellPosition, size),
          adsPlacementKey(placement.key),
          position(cellPosition) {}

    AppLovinAdsService* CastedAdsService() const;
    void Subscribe();
    // Banner: the like-placed SDK anchor (another value logs "Not code for banner position: <name>");
    // MRec: the SDK anchor of the same name ("Not code for mRec position: <name>"); both fall back to
    // bottom-centre.
    static sdk::adnet_b::Anchor ConvertPosition(Position position);

    std::string adsPlacementKey;
    Position position;

protected:
    void ExecuteLoad() override;
    void ExecuteShow() override;
    void ExecuteHide() override;
    void ExecuteDestroy() override;

private:
    std::vector<std::function<void()>> unsubscribe_;
};

using AppLovinBannerAdsCell = AppLovinViewAdsCell<BannerAdsCell>;
using AppLovinMRecAdsCell = AppLovinViewAdsCell<MRecAdsCell>;

extern template class AppLovinFullScreenAdsCell<InterstitialAdsCell>;
extern template class AppLovinFullScreenAdsCell<AppOpenAdsCell>;
extern template class AppLovinFullScreenAdsCell<RewardedAdsCell>;
extern template class AppLovinViewAdsCell<BannerAdsCell>;
extern template class AppLovinViewAdsCell<MRecAdsCell>;

}  // namespace Nimbo::AdsSystem::AdsServices::AppLovin
