// The instances of the cell templates.
#include "ads/cells/FullScreenAdsCell.h"
#include "ads/cells/RewardedAdsCell.h"
#include "ads/cells/ViewAdsCell.h"

namespace Nimbo::AdsSystem {

// These pair with the extern template declarations in the headers, which stop other sources from
// instantiating the members themselves; a new format needs both.
template class FullScreenAdsCell<InterstitialFormat>;
template class FullScreenAdsCell<AppOpenFormat>;
template class FullScreenAdsCell<RewardedFormat>;
template class ViewAdsCell<BannerFormat>;
template class ViewAdsCell<CollapsibleBannerFormat>;
template class ViewAdsCell<MRecFormat>;

}  // namespace Nimbo::AdsSystem
